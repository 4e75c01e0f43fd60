#pragma once

#include <istream>
#include <string>

namespace app {

// One line of `in`, without its line end. When `in` is standard input on a
// terminal, `prompt` goes to standard error first and the typing is not
// echoed; the terminal's settings come back on every way out.
std::string readPasswordLine(std::istream& in, const std::string& prompt);

}  // namespace app
