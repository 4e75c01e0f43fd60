#pragma once

#include <string>
#include <string_view>

// A count with the noun (or words) it counts, as Romanian says it.
namespace ro {

// "1 firma", "2 firme", "19 firme", "20 de firme", "101 firme", "120 de
// firme": one takes the singular, every other count the plural, with "de"
// from 20 up unless the last two digits are 01 to 19 (100 and 200 take it:
// "100 de firme"). `one` and `many` may carry the words that agree with the
// count ("rand fara efect cere", "randuri fara efect cer").
inline std::string counted(long long count, std::string_view one, std::string_view many) {
    const unsigned long long size = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                              : static_cast<unsigned long long>(count);
    const unsigned long long lastTwo = size % 100;
    const bool de = size >= 20 && (lastTwo == 0 || lastTwo >= 20);
    std::string text = std::to_string(count);
    text += de ? " de " : " ";
    text += size == 1 ? one : many;
    return text;
}

}  // namespace ro
