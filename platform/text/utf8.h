#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 texts as a terminal shows them. Company entries, data sources and the
// server's messages may hold letters such as "ș" (two bytes, one column) or
// bytes that are not UTF-8 at all.
namespace utf8 {

// The length of the valid UTF-8 sequence at the start of `text`, 0 when
// there is none (a stray, overlong or surrogate sequence, or past U+10FFFF).
std::size_t sequenceLength(std::string_view text);

// The columns a terminal gives the text: one per character, none for a
// combining mark or other zero-width character, two for an East Asian wide
// one; a byte that is not part of valid UTF-8 takes one (the terminal shows
// a replacement character for it).
std::size_t displayWidth(std::string_view text);

// The text whole when it fits in `columns`, else as much of its start as
// fits with "..." after it, cut between characters.
std::string cutToWidth(std::string_view text, std::size_t columns);

}  // namespace utf8
