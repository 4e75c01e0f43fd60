/*
 * Reads and writes the regedit text format, and keeps the in-memory key tree that the text is
 * loaded into. Bytes pass through decodeText and Lines to parseInto, which hands each key line and
 * value line to a SectionSink. parseRegText collects these into Section lists that applySections
 * merges into root trees, while loadRootText builds one root's tree as it reads. Each key keeps
 * its subkeys and values in insertion order. Once a list reaches kIndexFrom names, a
 * case-insensitive NameIndex over it is kept in step with every add and remove. formatSections,
 * hexText and encodeHex1 write trees and data back out, and typedBytesOf and stringOf decode
 * stored raw data.
 */
#include "platform/registry/regtext.h"

#include <algorithm>
#include <cstdint>

namespace reg::detail {

namespace {

// Folds ASCII letters only: bytes of multi-byte UTF-8 sequences are 0x80 or above and pass through
// unchanged.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only space and tab are blanks; a CR before LF is removed by Lines, not by the trims.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

// Compares without case, so "HEX(2):" matches the prefix "hex(".
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The caller must pass a hex digit; for 'B', lowerAscii gives 'b', and 'b' - 'a' + 10 is 11.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return lowerAscii(c) - 'a' + 10;
}

bool isPrintableName(std::string_view s) {
    // A plain loop: find_first_of would search the set once per character.
    for (char c : s)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// The message reads "source:line: what"; the throw ends the parse of the whole file.
[[noreturn]] void fail(const std::string& source, int line, const std::string& what) {
    throw RegistryError(source + ":" + std::to_string(line) + ": " + what);
}

// Encodes one code point as 1 to 4 bytes; for example U+00E9 is below 0x800, so it gives 0xC0|0x03
// = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE bytes to UTF-8. `where` reports the line reached when a bad unit
// is found, so a damaged export points at its damage.
bool utf16leToUtf8(std::string_view bytes, std::string& out, int& where) {
    where = 1;
    // An odd byte count cannot be whole 16-bit units.
    if (bytes.size() % 2 != 0) return false;
    // Little-endian units: the bytes 0x41 0x00 give the unit 0x0041.
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    for (size_t i = 0; i < bytes.size(); i += 2) {
        char16_t u = unit(i);
        char32_t cp = u;
        // A high surrogate needs a low one after it; D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return false;
            char16_t lo = unit(i + 2);
            if (lo < 0xDC00 || lo > 0xDFFF) return false;
            cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (lo - 0xDC00);
            // Steps over the low unit; the loop's own += 2 then moves past the whole pair.
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
        // Counts LFs as they are converted, so on failure `where` is the number of the line that
        // holds the bad unit.
        if (cp == '\n') ++where;
        appendUtf8(out, cp);
    }
    return true;
}

// The file's text as UTF-8 without a byte order mark: a view of `bytes`, or
// of `converted` when it was UTF-16.
std::string_view decodeText(std::string_view bytes, const std::string& source, std::string& converted) {
    // An FF FE mark means UTF-16LE; the mark itself is skipped before conversion.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        int line = 1;
        if (!utf16leToUtf8(bytes.substr(2), converted, line)) fail(source, line, "invalid UTF-16LE text");
        // No name or text may hold U+0000: the store could not be read back.
        if (size_t nul = converted.find('\0'); nul != std::string::npos) {
            // The line of the first NUL is one more than the number of LFs before it.
            line = 1 + static_cast<int>(std::count(converted.begin(), converted.begin() + nul, '\n'));
            fail(source, line, "NUL character (U+0000) in text");
        }
        return converted;
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
        static_cast<unsigned char>(bytes[1]) == 0xFF)
        fail(source, 1, "UTF-16 big-endian text is not supported (save it as UTF-16LE or UTF-8)");
    // The UTF-8 mark EF BB BF is dropped; text with no mark is taken as UTF-8 as it stands.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Any NUL is refused. In UTF-16 text without a mark, each ASCII character carries a zero byte,
    // which is why the message suggests that cause.
    if (size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + nul, '\n'));
        fail(source, line, "NUL byte in text (UTF-16 without a byte order mark?)");
    }
    return bytes;
}

// The lines of a text one at a time (LF or CR LF), with their numbers.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    // Returns the next line without its LF and without one trailing CR. A final line with no LF is
    // still returned, but text that ends in LF yields no empty last line, because pos_ then equals
    // the size.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // When the last line has no LF, pos_ passes the size by one, and the next call stops.
        pos_ = end + 1;
        ++number_;
        return true;
    }
    // This is the number of the line last returned, counting from 1; it is 0 before the first
    // call.
    int number() const { return number_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int number_ = 0;
};

// Reads "..." with regedit's two escapes (\\ and \") starting at s[0] == '"';
// returns the position after the closing quote, or npos when unterminated.
size_t readQuoted(std::string_view s, std::string& out, std::string& error) {
    // Each pass copies a run of plain characters up to the next quote or backslash, then deals
    // with that one character.
    for (size_t i = 1;;) {
        size_t stop = i;
        while (stop < s.size() && s[stop] != '"' && s[stop] != '\\') ++stop;
        if (stop == s.size()) break;
        out.append(s.substr(i, stop - i));
        // The return is the index just after the closing quote; for the six characters "a\"b", out
        // becomes a"b and the return is 6.
        if (s[stop] == '"') return stop + 1;
        if (stop + 1 < s.size() && (s[stop + 1] == '\\' || s[stop + 1] == '"')) {
            out += s[stop + 1];
            i = stop + 2;
            continue;
        }
        error = "backslash in quoted text must be written as \\\\ (or \\\" for a quote)";
        return std::string_view::npos;
    }
    error = "unterminated quoted text";
    return std::string_view::npos;
}

// Bytes of a hex list such as "00,4a, 0b" (continuations already removed).
bool parseHexBytes(std::string_view list, std::string* bytes) {
    // Decodes into *bytes, or only checks the list when bytes is null. An empty list is valid and
    // holds zero bytes.
    list = trimLeft(trimRight(list));
    if (list.empty()) return true;
    size_t pos = 0;
    while (true) {
        size_t comma = list.find(',', pos);
        std::string_view item = trimLeft(
            trimRight(list.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos)));
        // Each item must be one or two hex digits, so "a" is accepted as 0x0a.
        if (item.empty() || item.size() > 2 || !std::all_of(item.begin(), item.end(), isHexDigit)) {
            // regedit ends a wrapped list with a comma; tolerate one at the very end
            return item.empty() && comma == std::string_view::npos && pos > 0;
        }
        if (bytes) {
            int v = 0;
            // For example "4a" gives 4 * 16 + 10 = 74.
            for (char c : item) v = v * 16 + hexValue(c);
            *bytes += static_cast<char>(v);
        }
        if (comma == std::string_view::npos) return true;
        pos = comma + 1;
    }
}

// The raw text with continuation backslashes and the indentation after them removed.
std::string joinContinued(std::string_view raw) {
    std::string out;
    size_t start = 0;
    bool first = true;
    // Uses <= so that text ending in LF still yields a final, empty piece.
    while (start <= raw.size()) {
        size_t end = raw.find('\n', start);
        std::string_view line = raw.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only lines after the first lose their leading blanks, which is the indentation of
        // continuation lines.
        if (!first) line = trimLeft(line);
        line = trimRight(line);
        // A trailing backslash is removed only when another line follows; "hex:01,\\\n  02"
        // becomes "hex:01,02".
        if (end != std::string_view::npos && !line.empty() && line.back() == '\\') line.remove_suffix(1);
        out += line;
        first = false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// Splits "hex(2):..." / "hex:..." into type and byte list; false if not hex.
bool splitHexType(std::string_view joined, unsigned& type, std::string_view& list) {
    if (startsWithNoCase(joined, "hex:")) {
        type = 3;  // REG_BINARY
        list = joined.substr(4);
        return true;
    }
    if (!startsWithNoCase(joined, "hex(")) return false;
    // The type text must be 1 to 8 characters long. close == 4 means it is empty, and close > 12
    // means it has more than 8 digits, so the type always fits in 32 bits.
    size_t close = joined.find("):", 4);
    if (close == std::string_view::npos || close == 4 || close > 12) return false;
    std::string_view t = joined.substr(4, close - 4);
    if (!std::all_of(t.begin(), t.end(), isHexDigit)) return false;
    type = 0;
    // For example "hex(7):" gives 7 and "hex(a):" gives 10.
    for (char c : t) type = type * 16 + static_cast<unsigned>(hexValue(c));
    list = joined.substr(close + 2);
    return true;
}

// Accepts only the unquoted forms: "dword:" with 1 to 8 hex digits, or a hex list, checked after
// continuations are joined.
bool validRawData(std::string_view raw) {
    std::string joined = joinContinued(raw);
    std::string_view j = joined;
    if (startsWithNoCase(j, "dword:")) {
        // Only trailing blanks are trimmed, so "dword: 1" fails on its space.
        std::string_view digits = trimRight(j.substr(6));
        return !digits.empty() && digits.size() <= 8 && std::all_of(digits.begin(), digits.end(), isHexDigit);
    }
    unsigned type = 0;
    std::string_view list;
    return splitHexType(j, type, list) && parseHexBytes(list, nullptr);
}

// Reverses readQuoted: only a backslash or a quote gains a backslash, so a"b becomes "a\"b".
std::string escapeQuoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string rootNameOf(RootKey root) { return std::string(rootName(root)); }

// Decodes UTF-8 for hex(1) encoding; false on malformed input.
bool decodeUtf8(std::string_view s, std::u32string& out) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra;
        char32_t cp;
        // The lead byte sets the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three and
        // 11110xxx four; any other lead byte fails.
        if (c < 0x80) {
            extra = 0;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else
            return false;
        // Every continuation byte must lie inside s.
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values above U+10FFFF,
        // and surrogates.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out += cp;
        i += extra + 1;
    }
    return true;
}

}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Different lengths never match, because folding here never changes a length.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

namespace {

// FNV-1a over the lower-cased bytes: names equal but for case hash alike.
uint32_t hashNoCase(std::string_view s) {
    // These are the 64-bit FNV offset basis and prime; the result is folded to 32 bits by XOR-ing
    // the high half into the low half.
    uint64_t h = 14695981039346656037ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(lowerAscii(c));
        h *= 1099511628211ull;
    }
    return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace

// Uses linear probing from hash & mask, and an empty slot (position 0) ends the search. The slot
// count starts at 64 and doubles, so it stays a power of two, and insert keeps at least half the
// slots empty, so the loop always ends. The stored hash is compared first to avoid most name
// comparisons.
template <class NameAt>
size_t NameIndex::find(std::string_view name, const NameAt& nameAt) const {
    if (slots_.empty()) return npos;
    const uint32_t hash = hashNoCase(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position == 0) return npos;
        if (slot.hash == hash && equalsNoCase(nameAt(slot.position - 1), name)) return slot.position - 1;
    }
}

// Needs at least one empty slot, which insert guarantees.
void NameIndex::place(Slot slot) {
    const size_t mask = slots_.size() - 1;
    size_t i = slot.hash & mask;
    while (slots_[i].position != 0) i = (i + 1) & mask;
    slots_[i] = slot;
}

// Grows before the table would be more than half full: with 32 of 64 slots used, (32 + 1) * 2 = 66
// > 64, so there are 128 slots before the 33rd name goes in. Old slots are placed again by their
// stored hashes, without hashing the names anew. Positions are stored plus one, so 0 can mark an
// empty slot.
void NameIndex::insert(std::string_view name, size_t pos) {
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        for (const Slot& slot : old)
            if (slot.position != 0) place(slot);
    }
    place(Slot{static_cast<uint32_t>(pos + 1), hashNoCase(name)});
    ++used_;
}

namespace {

// Lists shorter than this are scanned; a scan of a few names beats hashing.
constexpr size_t kIndexFrom = 16;
constexpr size_t kNone = NameIndex::npos;

const std::string& nameOf(const Value& v) { return v.name; }
const std::string& nameOf(const std::unique_ptr<Key>& k) { return k->name; }

// Uses the index once it is built and a linear scan otherwise; both compare without case and give
// kNone when the name is absent.
template <class T>
size_t positionOf(const std::vector<T>& items, const NameIndex& index, std::string_view n) {
    if (!index.empty()) return index.find(n, [&](size_t i) -> std::string_view { return nameOf(items[i]); });
    for (size_t i = 0; i < items.size(); ++i)
        if (equalsNoCase(nameOf(items[i]), n)) return i;
    return kNone;
}

// Rebuilds from nothing; a list below kIndexFrom keeps an empty index, so lookups scan it.
template <class T>
void indexAll(const std::vector<T>& items, NameIndex& index) {
    index.clear();
    if (items.size() < kIndexFrom) return;
    for (size_t i = 0; i < items.size(); ++i) index.insert(nameOf(items[i]), i);
}

// Does not check for a name already present. The index is first built when the list reaches 16,
// for example when the 16th name is added.
template <class T>
void appendNamed(std::vector<T>& items, NameIndex& index, T item) {
    items.push_back(std::move(item));
    if (!index.empty())
        index.insert(nameOf(items.back()), items.size() - 1);
    else if (items.size() >= kIndexFrom)
        indexAll(items, index);
}

// The positions after `pos` move down one: the index is made anew, as
// removing a name costs a pass over the list anyway.
template <class T>
void eraseNamed(std::vector<T>& items, NameIndex& index, size_t pos) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(pos));
    // When the list falls below kIndexFrom, indexAll leaves the index empty and lookups go back to
    // scanning.
    if (!index.empty()) indexAll(items, index);
}

// Characters of UTF-8 text: the bytes that do not continue a sequence.
size_t charCount(std::string_view s) {
    // For example "é" is C3 A9; A9 is a continuation byte, so it counts as one character.
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The start of a long name, for a message.
std::string shortened(std::string_view s) {
    if (s.size() <= 40) return std::string(s);
    size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return std::string(s.substr(0, cut)) + "...";
}

}  // namespace

Key::~Key() {
    // Each key taken apart here has had its subkeys moved out, so no
    // destructor below this one goes deeper than one level.
    std::vector<std::unique_ptr<Key>> pending = std::move(subkeys_);
    // The subtree waiting to be freed is held in pending, a vector on the heap, instead of in
    // nested destructor calls.
    while (!pending.empty()) {
        std::unique_ptr<Key> k = std::move(pending.back());
        pending.pop_back();
        for (auto& sub : k->subkeys_) pending.push_back(std::move(sub));
        // k now has no subkeys, so its destructor at the end of this pass does no further work.
        k->subkeys_.clear();
    }
}

// Matches without case and gives null when absent. Each key lives in its own allocation, so the
// pointer stays valid when more subkeys are added.
Key* Key::findSubkey(std::string_view n) const {
    const size_t i = positionOf(subkeys_, subkeyIndex_, n);
    return i == kNone ? nullptr : subkeys_[i].get();
}

// Points into values_ itself, so adding or removing values can move it.
const Value* Key::findValue(std::string_view n) const {
    const size_t i = positionOf(values_, valueIndex_, n);
    return i == kNone ? nullptr : &values_[i];
}

// Adds without looking for an existing name; ensureKey looks first before calling this.
Key& Key::addSubkey(std::string n) {
    appendNamed(subkeys_, subkeyIndex_, std::make_unique<Key>(std::move(n)));
    return *subkeys_.back();
}

// Returns false when a value of the same name already holds the same kind and the same data, so
// callers can tell whether anything changed.
bool Key::setValue(Value v) {
    const size_t i = positionOf(values_, valueIndex_, v.name);
    if (i != kNone) {
        Value& old = values_[i];
        if (old.isString == v.isString && old.data == v.data) return false;
        old.isString = v.isString;  // the name keeps the case it was first written with
        old.data = std::move(v.data);
        return true;
    }
    appendNamed(values_, valueIndex_, std::move(v));
    return true;
}

bool Key::removeValue(std::string_view n) {
    const size_t i = positionOf(values_, valueIndex_, n);
    if (i == kNone) return false;
    eraseNamed(values_, valueIndex_, i);
    return true;
}

bool Key::removeSubkey(std::string_view n) {
    const size_t i = positionOf(subkeys_, subkeyIndex_, n);
    if (i == kNone) return false;
    // Removing a subkey frees its whole subtree.
    eraseNamed(subkeys_, subkeyIndex_, i);
    return true;
}

// Copies with a stack of (source, copy) pairs. Each copy takes its values and both indexes in one
// step, while its subkeys are made empty and filled when their own pair is popped. The subkey
// index stays correct because the copies are appended in the same order.
std::unique_ptr<Key> Key::clone() const {
    auto top = std::make_unique<Key>(name);
    std::vector<std::pair<const Key*, Key*>> pending{{this, top.get()}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->values_ = from->values_;
        to->valueIndex_ = from->valueIndex_;
        to->subkeyIndex_ = from->subkeyIndex_;  // same names at the same places
        to->subkeys_.reserve(from->subkeys_.size());
        for (const auto& sub : from->subkeys_) {
            to->subkeys_.push_back(std::make_unique<Key>(sub->name));
            pending.emplace_back(sub.get(), to->subkeys_.back().get());
        }
    }
    return top;
}

// Walks down one name per level; an empty path gives the root itself.
const Key* findKey(const Key& root, const KeyPath& path) {
    const Key* k = &root;
    for (const std::string& part : path) {
        k = k->findSubkey(part);
        if (!k) return nullptr;
    }
    return k;
}

Key* findKey(Key& root, const KeyPath& path) { return const_cast<Key*>(findKey(static_cast<const Key&>(root), path)); }

// Creates each missing key on the path. `created` is only ever set to true, so a caller can pass a
// flag that gathers results across calls.
Key& ensureKey(Key& root, const KeyPath& path, bool& created) {
    Key* k = &root;
    for (const std::string& part : path) {
        Key* next = k->findSubkey(part);
        if (!next) {
            next = &k->addSubkey(part);
            created = true;
        }
        k = next;
    }
    return *k;
}

// Drops one leading and one trailing backslash, so "\\a\\b\\" gives {a, b} and empty text gives an
// empty path. Empty parts, or names holding CR, LF or NUL, give nullopt.
std::optional<KeyPath> splitKeyPath(std::string_view text) {
    if (!text.empty() && text.front() == '\\') text.remove_prefix(1);
    if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
    KeyPath path;
    if (text.empty()) return path;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\\', start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || !isPrintableName(part)) return std::nullopt;
        path.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return path;
}

std::string keyPathProblem(const KeyPath& path) {
    if (path.size() > kMaxKeyDepth)
        return "the key path is deeper than " + std::to_string(kMaxKeyDepth) + " levels (" +
               std::to_string(path.size()) + ")";
    // Counts the separators as well: {"ab", "c"} is 1 + 2 + 1 = 4 bytes.
    size_t bytes = path.empty() ? 0 : path.size() - 1;
    for (const std::string& part : path) {
        // The byte size is checked first because it is cheap; a UTF-8 name never has more
        // characters than bytes, so characters are counted only when the byte count is over the
        // limit.
        if (part.size() > kMaxKeyNameChars && charCount(part) > kMaxKeyNameChars)
            return "the key name \"" + shortened(part) + "\" is longer than " + std::to_string(kMaxKeyNameChars) +
                   " characters";
        bytes += part.size();
    }
    if (bytes > kMaxKeyPathBytes)
        return "the key path is longer than " + std::to_string(kMaxKeyPathBytes) + " bytes (" + std::to_string(bytes) +
               ")";
    return {};
}

void checkKeyPath(const KeyPath& path) {
    // An empty string from keyPathProblem means the path is acceptable.
    if (std::string why = keyPathProblem(path); !why.empty()) throw RegistryError(why);
}

std::string valueNameProblem(std::string_view name) {
    if (!isPrintableName(name)) return "a value name cannot hold line breaks or NUL";
    if (name.size() > kMaxValueNameChars && charCount(name) > kMaxValueNameChars)
        return "the value name \"" + shortened(name) + "\" is longer than " + std::to_string(kMaxValueNameChars) +
               " characters";
    return {};
}

// Only these two roots are known, each by its full name or its short name, in any case.
std::optional<RootKey> parseRootName(std::string_view name) {
    if (equalsNoCase(name, "HKEY_CLASSES_ROOT") || equalsNoCase(name, "HKCR")) return RootKey::ClassesRoot;
    if (equalsNoCase(name, "HKEY_LOCAL_MACHINE") || equalsNoCase(name, "HKLM")) return RootKey::LocalMachine;
    return std::nullopt;
}

const char* const kFileHeader = "Windows Registry Editor Version 5.00";

namespace {

// Receives a regedit file's sections and value lines as they are parsed.
class SectionSink {
public:
    // `s` comes without values; those of a deleted key are not passed on.
    virtual void section(Section&& s) = 0;
    // Called only after at least one section; `line` is the first line of the value.
    virtual void value(ValueChange&& v, int line) = 0;

protected:
    // The destructor is protected and not virtual, so a sink is never deleted through this base.
    ~SectionSink() = default;
};

void parseInto(std::string_view bytes, const std::string& source, SectionSink& sink) {
    std::string converted;
    Lines lines(decodeText(bytes, source, converted));
    std::string_view line;
    // The header must match exactly once trailing blanks are removed.
    if (!lines.next(line) || trimRight(line) != kFileHeader)
        fail(source, 1, std::string("the first line must be \"") + kFileHeader + "\"");

    bool inSection = false;
    bool sectionDeleted = false;

    while (lines.next(line)) {
        const int lineNo = lines.number();
        line = trimLeft(line);
        // The line has already lost its indentation, so an indented ';' still starts a comment.
        if (trimRight(line).empty() || line.front() == ';') continue;

        if (line.front() == '[') {
            std::string_view body = trimRight(line);
            // Rejects "[]" as well as lines that do not end in ']'.
            if (body.back() != ']' || body.size() < 3) fail(source, lineNo, "key line must end with ']'");
            body = body.substr(1, body.size() - 2);
            // A '-' just inside the bracket marks a key deletion, as in "[-HKLM\\Software\\X]".
            sectionDeleted = !body.empty() && body.front() == '-';
            if (sectionDeleted) body.remove_prefix(1);
            size_t slash = body.find('\\');
            // With no backslash, the whole body is the root name, and "[HKLM]" addresses the root
            // itself with an empty path.
            std::string_view rootText = body.substr(0, slash);
            std::optional<RootKey> r = parseRootName(rootText);
            if (!r)
                fail(source, lineNo,
                     "unsupported root key \"" + std::string(rootText) +
                         "\" (only HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE are kept)");
            KeyPath p;
            if (slash != std::string_view::npos) {
                std::string_view rest = body.substr(slash + 1);
                // Longer than any path allowed: refused before it is split into its many names.
                if (rest.size() > kMaxKeyPathBytes)
                    fail(source, lineNo,
                         "the key path is longer than " + std::to_string(kMaxKeyPathBytes) + " bytes (" +
                             std::to_string(rest.size()) + ")");
                std::optional<KeyPath> parts;
                // A doubled separator after the root or a trailing backslash is refused here,
                // although splitKeyPath alone would drop it.
                if (!rest.empty() && rest.front() != '\\' && rest.back() != '\\') parts = splitKeyPath(rest);
                if (!parts || parts->empty()) fail(source, lineNo, "malformed key path \"" + std::string(body) + "\"");
                if (std::string why = keyPathProblem(*parts); !why.empty()) fail(source, lineNo, why);
                p = std::move(*parts);
            }
            // A deletion always names a subkey; applySections relies on this when it takes the
            // parent path.
            if (sectionDeleted && p.empty()) fail(source, lineNo, "a root key cannot be deleted");
            inSection = true;
            sink.section(Section{*r, std::move(p), sectionDeleted, lineNo, {}});
            continue;
        }

        if (line.front() != '"' && line.front() != '@') fail(source, lineNo, "unrecognised line");
        if (!inSection) fail(source, lineNo, "value outside of any key");

        ValueChange change;
        Value& value = change.value;
        std::string_view rest;
        // '@' names the default value, whose name is empty.
        if (line.front() == '@') {
            rest = line.substr(1);
        } else {
            std::string error;
            size_t end = readQuoted(line, value.name, error);
            if (end == std::string_view::npos) fail(source, lineNo, "value name: " + error);
            if (std::string why = valueNameProblem(value.name); !why.empty()) fail(source, lineNo, why);
            rest = line.substr(end);
        }
        rest = trimLeft(rest);
        if (rest.empty() || rest.front() != '=') fail(source, lineNo, "expected '=' after the value name");
        rest = trimLeft(rest.substr(1));

        if (!rest.empty() && rest.front() == '"') {
            std::string error;
            size_t end = readQuoted(rest, value.data, error);
            if (end == std::string_view::npos) fail(source, lineNo, "value data: " + error);
            if (!trimRight(rest.substr(end)).empty()) fail(source, lineNo, "unexpected text after the quoted value");
        } else if (!rest.empty() && rest.front() == '-' && trimRight(rest.substr(1)).empty()) {
            change.remove = true;
        } else {
            // Kept as written, continuation lines included.
            std::string raw(rest);
            std::string_view more;
            // Data that ends in a backslash continues on the next line. Those lines are taken from
            // the same Lines object, so the outer loop resumes after them. raw keeps the LFs and
            // indentation, which joinContinued removes when the data is read.
            while (!trimRight(raw).empty() && trimRight(raw).back() == '\\') {
                if (!lines.next(more)) fail(source, lineNo, "file ends inside a continued value");
                raw += '\n';
                raw += more;
            }
            if (!validRawData(raw))
                fail(source, lineNo, "unrecognised value data (expected \"text\", dword:, hex: or hex(N):)");
            // Raw data is checked here but stored as the text it was written in.
            value.isString = false;
            value.data = std::move(raw);
        }
        if (sectionDeleted) continue;  // regedit ignores values of a deleted key
        // Values of a deleted key are still fully checked before they are skipped above.
        sink.value(std::move(change), lineNo);
    }
}

}  // namespace

std::vector<Section> parseRegText(std::string_view bytes, const std::string& source) {
    struct Collect final : SectionSink {
        std::vector<Section> sections;
        void section(Section&& s) override { sections.push_back(std::move(s)); }
        // sections is never empty here, because parseInto refuses a value outside any key.
        void value(ValueChange&& v, int) override { sections.back().values.push_back(std::move(v)); }
    } collect;
    parseInto(bytes, source, collect);
    return std::move(collect.sections);
}

// roots[i] is the tree for the RootKey whose value is i. Sections are applied in file order, so
// later ones win. Returns true if any key or value was added, removed or changed.
bool applySections(const std::vector<Section>& sections, Key* const roots[2]) {
    bool changed = false;
    for (const Section& s : sections) {
        Key& root = *roots[static_cast<int>(s.root)];
        if (s.remove) {
            KeyPath parentPath(s.path.begin(), s.path.end() - 1);
            // Deleting a key that does not exist is not an error and changes nothing.
            if (Key* parent = findKey(root, parentPath)) changed |= parent->removeSubkey(s.path.back());
            continue;
        }
        // A key created along the path counts as a change.
        Key& k = ensureKey(root, s.path, changed);
        for (const ValueChange& v : s.values) {
            if (v.remove)
                changed |= k.removeValue(v.value.name);
            else
                changed |= k.setValue(v.value);
        }
    }
    return changed;
}

std::unique_ptr<Key> loadRootText(std::string_view bytes, RootKey root, const std::string& source) {
    // Built as the file is read: a large store is never held twice over.
    struct Load final : SectionSink {
        RootKey root;
        std::unique_ptr<Key> tree;
        Key* current = nullptr;
        // A file that is also malformed further on reports that first.
        int misfitLine = 0;
        const char* misfit = nullptr;

        void note(int line, const char* what) {
            if (!misfit) {
                misfitLine = line;
                misfit = what;
            }
        }
        void section(Section&& s) override {
            if (s.root != root) note(s.line, "key of another root in this file");
            if (s.remove) note(s.line, "deletions do not belong in a store file");
            bool created = false;
            // Keys are still built after a misfit has been noted; the whole tree is dropped when
            // fail throws at the end.
            current = s.remove ? nullptr : &ensureKey(*tree, s.path, created);
        }
        void value(ValueChange&& v, int line) override {
            if (v.remove) note(line, "deletions do not belong in a store file");
            if (current && !v.remove) current->setValue(std::move(v.value));
        }
    } load;
    load.root = root;
    load.tree = std::make_unique<Key>(rootNameOf(root));
    // An empty file gives an empty root and needs no header line.
    if (bytes.empty()) return std::move(load.tree);
    parseInto(bytes, source, load);
    // The first misfit is raised only after the whole file has parsed without a syntax error.
    if (load.misfit) fail(source, load.misfitLine, load.misfit);
    return std::move(load.tree);
}

std::string formatValue(const Value& v) {
    // The empty name is written as "@". Raw data is written unchanged, with its continuation
    // lines.
    std::string out = v.name.empty() ? "@" : escapeQuoted(v.name);
    out += '=';
    out += v.isString ? escapeQuoted(v.data) : v.data;
    return out;
}

void formatSection(const Key& key, std::string_view fullName, std::string& out) {
    out += '[';
    out += fullName;
    out += "]\n";
    // A section is the key line, one line per value, then a blank line.
    for (const Value& v : key.values()) {
        out += formatValue(v);
        out += '\n';
    }
    out += '\n';
}

void formatSections(const Key& root, RootKey rootKey, std::string& out) {
    std::string name = rootNameOf(rootKey);
    // The root gets a section only when it holds values. Every subkey gets one, even an empty key,
    // so empty keys survive being written and read back.
    if (!root.values().empty()) formatSection(root, name, out);
    // Parents before their subkeys, walked with a stack of our own rather
    // than by recursion, so no depth of tree can exhaust the call stack.
    struct Frame {
        const Key* key;
        size_t next;        // the subkey to write next
        size_t nameLength;  // of `name` before this key's name was added
    };
    std::vector<Frame> stack{{&root, 0, name.size()}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.key->subkeys().size()) {
            // Once a key's subkeys are all written, name goes back to its parent's path.
            name.resize(top.nameLength);
            stack.pop_back();
            continue;
        }
        // With name "HKEY_LOCAL_MACHINE\\A" and subkey "B", this writes
        // "[HKEY_LOCAL_MACHINE\\A\\B]" and pushes B with the length of the "...\\A" name.
        const Key& sub = *top.key->subkeys()[top.next++];
        const size_t before = name.size();
        name += '\\';
        name += sub.name;
        formatSection(sub, name, out);
        stack.push_back({&sub, 0, before});
    }
}

// Writes UTF-8 text as UTF-16LE units plus a zero unit, as hex(1) data, so "A" gives
// "hex(1):41,00,00,00".
std::string encodeHex1(std::string_view utf8) {
    std::u32string cps;
    if (!decodeUtf8(utf8, cps)) throw RegistryError("text that spans lines must be valid UTF-8");
    std::string bytes;
    auto put16 = [&](char32_t u) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>((u >> 8) & 0xFF);
    };
    for (char32_t cp : cps) {
        if (cp >= 0x10000) {
            // U+1F600 minus 0x10000 is 0xF600, which gives units D83D and DE00.
            cp -= 0x10000;
            put16(0xD800 + (cp >> 10));
            put16(0xDC00 + (cp & 0x3FF));
        } else {
            put16(cp);
        }
    }
    put16(0);
    return hexText(1, bytes);
}

std::string hexText(unsigned type, std::string_view bytes) {
    // Wrapped like regedit's export: lines under 80 columns, ",\" continuations.
    static const char* const digits = "0123456789abcdef";
    std::string out = "hex";
    // Type 3 is written as "hex:". Other types drop their leading zero digits, so 2 gives
    // "hex(2):", and 0 gives "hex(0):" because the last digit is always written.
    if (type != 3) {
        out += '(';
        bool any = false;
        for (int shift = 28; shift >= 0; shift -= 4) {
            const unsigned d = (type >> shift) & 0xF;
            if (d || any || shift == 0) {
                out += digits[d];
                any = true;
            }
        }
        out += ')';
    }
    out += ':';
    size_t lineStart = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 0xF];
        if (i + 1 < bytes.size()) {
            out += ',';
            // After a comma, once the current line has 76 or more characters, a backslash, an LF
            // and a two-space indent follow.
            if (out.size() - lineStart >= 76) {
                out += "\\\n  ";
                // lineStart marks the start of the indent, so those two spaces count toward the
                // new line's width.
                lineStart = out.size() - 2;
            }
        }
    }
    return out;
}

// Decodes unquoted data into a type and its bytes; it returns false for quoted strings and
// malformed data.
bool typedBytesOf(const Value& v, unsigned& type, std::string& bytes) {
    bytes.clear();
    if (v.isString) return false;
    const std::string joined = joinContinued(v.data);
    std::string_view j = joined;
    if (startsWithNoCase(j, "dword:")) {
        std::string_view digits = trimRight(j.substr(6));
        if (digits.empty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), isHexDigit)) return false;
        uint32_t n = 0;
        for (char c : digits) n = n * 16 + static_cast<uint32_t>(hexValue(c));
        type = 4;  // REG_DWORD, little-endian
        // Bytes are written low first, so "dword:00000102" gives 02 01 00 00.
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
        return true;
    }
    std::string_view list;
    return splitHexType(j, type, list) && parseHexBytes(list, &bytes);
}

// Returns quoted strings as they are and decodes hex(1) and hex(2) data from UTF-16LE; for any
// other data it returns nullopt.
std::optional<std::string> stringOf(const Value& v) {
    if (v.isString) return v.data;
    std::string joined = joinContinued(v.data);
    unsigned type = 0;
    std::string_view list;
    if (!splitHexType(joined, type, list) || (type != 1 && type != 2)) return std::nullopt;
    std::string bytes;
    if (!parseHexBytes(list, &bytes)) return std::nullopt;
    // An odd last byte cannot form a unit and is dropped.
    if (bytes.size() % 2 != 0) bytes.pop_back();
    // Stop at the terminating NUL, as the platform's string reads do.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Only a zero unit at an even offset ends the text: the bytes 41 00 00 00 give "A".
        if (bytes[i] == 0 && bytes[i + 1] == 0) {
            bytes.resize(i);
            break;
        }
    }
    std::string out;
    int line = 0;
    if (!utf16leToUtf8(bytes, out, line)) return std::nullopt;
    return out;
}

}  // namespace reg::detail

namespace reg {

// The roots' names, as regedit writes them; the same in both backends.
std::string_view rootName(RootKey root) {
    // Gives the empty string for a value outside the two roots.
    switch (root) {
        case RootKey::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RootKey::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

}  // namespace reg
