/*
 * Doubling the backslash keeps a literal "\t" in the text distinct from an escaped TAB, so every
 * row fits on one line.
 */
#include "script/listing.h"

namespace script {

std::string escapedRow(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace script
