/*
 * Turns register entries into database and data source names, with the UTF-8 helpers they need.
 * utf8Length checks one character, decodeUtf8 and appendUtf8 convert between bytes and code
 * points, and upperOf maps a code point through the sorted runs of the included table. upperCase
 * and inverseaza walk the text one character at a time and fall back to byte handling once any
 * position is not UTF-8. cifreFirma feeds identityOf, while numeBazaRedenumita builds and checks
 * the rename target on its own.
 */
#include "companies/naming.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace companies {

namespace {

// Only bytes 0x00 to 0x20 count. The unsigned cast keeps each byte of a multi-byte UTF-8 character
// (0x80 and up) out, so trimming never cuts into one.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The byte length of the UTF-8 character starting at `at`, or 0 when the
// bytes there are not one.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The top bits of the lead byte give the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx
    // three and 11110xxx four. A continuation byte (10xxxxxx), or 0xF8 and above, gives 0.
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
    return length;
}

// A run of code points from first to last, where every step-th one counted from first has its
// upper case at offset from it.
struct UpperRun {
    char32_t first, last;
    int step, offset;
};

constexpr UpperRun kUpperRuns[] = {
#include "companies/upper_case_table.inc"
};

char32_t upperOf(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    // The runs are in ascending order: the last one starting at or before c.
    const UpperRun* run = std::upper_bound(std::begin(kUpperRuns), std::end(kUpperRuns), c,
                                           [](char32_t v, const UpperRun& r) { return v < r.first; });
    if (run == std::begin(kUpperRuns)) return c;
    --run;
    // Inside a run only first, first + step, first + 2·step and so on up to last are shifted. The
    // code points between them, and those past last, keep their value.
    if (c > run->last || (c - run->first) % run->step != 0) return c;
    return static_cast<char32_t>(static_cast<int>(c) + run->offset);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t decodeUtf8(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + i])); };
    // Indexed by the length from utf8Length (1 to 4), each mask keeps the payload bits of the lead
    // byte. For bytes C8 99: 0xC8 & 0x1F = 0x08, then (0x08 << 6) | 0x19 = 0x219.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = byte(0) & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(k) & 0x3F);
    return c;
}

}  // namespace

std::string upperCase(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        // One invalid position anywhere throws away what was already converted, and the whole text
        // is redone from its original bytes.
        if (length == 0) {
            // Not UTF-8 (a legacy 8-bit name): ASCII letters only, every other byte kept.
            result.assign(text);
            for (char& c : result)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            return result;
        }
        const char32_t c = decodeUtf8(text, at, length);
        const char32_t upper = upperOf(c);
        // A character without an upper case keeps its bytes as they were.
        if (upper == c)
            result.append(text.substr(at, length));
        else
            appendUtf8(result, upper);
        at += length;
    }
    return result;
}

std::string trim(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlankOrControl(text[first])) ++first;
    while (last > first && isBlankOrControl(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

std::string inverseaza(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        // Any invalid position reverses the whole text byte by byte. Otherwise characters are
        // copied from the last start back, each whole: "aș" gives ș's two bytes in their order,
        // then "a".
        if (length == 0) return std::string(text.rbegin(), text.rend());
        starts.push_back(at);
        at += length;
    }
    std::size_t end = text.size();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        result.append(text.substr(*it, end - *it));
        end = *it;
    }
    return result;
}

std::string cifreFirma(std::string_view entry) {
    // A blank entry gives "0", so its database is db0. For example, "  abc12x " becomes "ABC12X",
    // then "12X". An entry with no digit and no underscore gives an empty string, and so the bare
    // prefix "db".
    if (trim(entry).empty()) return "0";
    std::string text = trim(upperCase(entry));
    std::size_t first = text.find_first_of("0123456789_");
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string dataSourceOf(std::string_view database) { return std::string(database) + std::string(kDataSourceSuffix); }

// An entry "firma 7" gives digits "7", database "db7", data source "db7PGSQLDSN" and alternate
// "db7PGSQLDSN_IP".
Identity identityOf(std::string_view entry) {
    Identity identity;
    identity.digits = cifreFirma(entry);
    identity.database = std::string(kDatabasePrefix) + identity.digits;
    identity.dataSource = dataSourceOf(identity.database);
    identity.alternateDataSource = identity.dataSource + std::string(kAlternateSuffix);
    return identity;
}

std::string numeBaza(std::string_view entry) { return identityOf(entry).database; }

std::string numeSursaDate(std::string_view entry) { return identityOf(entry).dataSource; }

std::string numeBazaRedenumita(std::string_view digits) {
    std::string name(kDatabasePrefix);
    // Only ASCII capitals are folded: digits "12A" give "db12a", and all other bytes pass through
    // unchanged.
    for (char c : digits) name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // The server would silently cut a longer name, or stop at a NUL: the
    // database would get a name that no company entry leads to.
    if (name.size() > kMaxDatabaseName)
        throw std::invalid_argument("the database name " + name + " is longer than " +
                                    std::to_string(kMaxDatabaseName) + " bytes");
    if (name.find('\0') != std::string::npos) throw std::invalid_argument("the database name holds a NUL character");
    return name;
}

}  // namespace companies
