#pragma once

#include <string>
#include <string_view>

namespace script {

// A row's text on one line, as the listings print it: backslash, TAB, CR
// and LF written as \\, \t, \r and \n.
std::string escapedRow(std::string_view text);

}  // namespace script
