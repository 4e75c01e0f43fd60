#include "platform/text/utf8.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace utf8 {

namespace {

using Range = std::pair<char32_t, char32_t>;

// Combining marks and the other characters a terminal draws in no column of
// their own (zero-width spaces and joiners, variation selectors).
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2060, 0x2064}, {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// East Asian wide and full-width characters: two columns.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool within(const Range (&ranges)[N], char32_t code) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const Range& r) { return code >= r.first && code <= r.second; });
}

// The code point of the valid sequence of `length` bytes at the start of `text`.
char32_t decode(std::string_view text, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (length == 1) return byte(0);
    char32_t code = byte(0) & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3Fu);
    return code;
}

// The columns of the character (or stray byte) at the start of `text`, and its length in bytes.
std::pair<std::size_t, std::size_t> next(std::string_view text) {
    const std::size_t length = sequenceLength(text);
    if (length == 0) return {1, 1};
    const char32_t code = decode(text, length);
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || within(kZeroWidth, code)) return {0, length};
    return {within(kWide, code) ? 2 : 1, length};
}

}  // namespace

std::size_t sequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned min = 0, code = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, code = lead & 0x1Fu;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, code = lead & 0x0Fu;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, code = lead & 0x07u;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

std::size_t displayWidth(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [width, length] = next(text.substr(at));
        columns += width;
        at += length;
    }
    return columns;
}

std::string cutToWidth(std::string_view text, std::size_t columns) {
    if (displayWidth(text) <= columns) return std::string(text);
    constexpr std::string_view kEllipsis = "...";
    if (columns <= kEllipsis.size()) return std::string(kEllipsis.substr(0, columns));
    const std::size_t room = columns - kEllipsis.size();
    std::size_t used = 0, at = 0;
    while (at < text.size()) {
        const auto [width, length] = next(text.substr(at));
        // A mark that follows the last character kept stays with it.
        if (used + width > room) break;
        used += width;
        at += length;
    }
    return std::string(text.substr(0, at)) + std::string(kEllipsis);
}

}  // namespace utf8
