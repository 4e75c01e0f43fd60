#pragma once

// Internal: the in-memory key tree and the regedit text format it is kept in.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace reg::detail {

// ASCII-only, like the registry's own comparison of names we care about.
bool equalsNoCase(std::string_view a, std::string_view b);

// Where each name of a list stands, found whatever its case: open
// addressing over the positions, each with its name's hash, so that a
// lookup among a hundred thousand names costs about one comparison and
// the index takes no allocation per name.
class NameIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    bool empty() const { return slots_.empty(); }
    // The position of `name`, or npos; `nameAt(i)` is the name at position i.
    template <class NameAt>
    size_t find(std::string_view name, const NameAt& nameAt) const;
    // Adds position `pos` for `name`, which is not there yet.
    void insert(std::string_view name, size_t pos);
    void clear() {
        slots_.clear();
        used_ = 0;
    }

private:
    struct Slot {
        uint32_t position = 0;  // the position plus one; 0 while free
        uint32_t hash = 0;
    };
    void place(Slot slot);

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t used_ = 0;
};

struct Value {
    std::string name;      // "" is the default value (@)
    bool isString = true;  // REG_SZ written as "..."
    // For a string: the decoded text. Otherwise the text after '=' exactly as
    // it stood in the file (continuation lines joined with '\n'), so types we
    // do not interpret survive untouched.
    std::string data;

    bool operator==(const Value&) const = default;
};

// A key with its values and subkeys, each in the order first written. Names
// are found case-insensitively; long lists keep an index for that, so a key
// with a hundred thousand subkeys is no slower to search than one with ten.
class Key {
public:
    Key() = default;
    explicit Key(std::string n) : name(std::move(n)) {}
    // Takes deep trees apart without recursion.
    ~Key();
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    std::string name;  // set before the key is added to its parent, never after

    const std::vector<Value>& values() const { return values_; }
    const std::vector<std::unique_ptr<Key>>& subkeys() const { return subkeys_; }

    Key* findSubkey(std::string_view n) const;
    const Value* findValue(std::string_view n) const;
    // Appends a subkey; the caller has made sure there is none of that name.
    Key& addSubkey(std::string n);

    // Each returns whether anything changed, so callers can skip a rewrite.
    bool setValue(Value v);  // replaces in place, else appends
    bool removeValue(std::string_view n);
    bool removeSubkey(std::string_view n);

    // A deep copy, made without recursion.
    std::unique_ptr<Key> clone() const;

private:
    std::vector<Value> values_;
    std::vector<std::unique_ptr<Key>> subkeys_;
    NameIndex valueIndex_;   // empty while the list is short
    NameIndex subkeyIndex_;  // likewise
};

using KeyPath = std::vector<std::string>;

const Key* findKey(const Key& root, const KeyPath& path);
Key* findKey(Key& root, const KeyPath& path);
// Creates the missing keys of `path`; sets `created` when any was missing.
Key& ensureKey(Key& root, const KeyPath& path, bool& created);

// Splits a backslash-separated path. One leading and one trailing backslash
// are allowed; empty components and names that cannot be written to a
// section line (CR, LF, NUL) are not. The size limits are checked apart.
std::optional<KeyPath> splitKeyPath(std::string_view text);

// What makes a path too deep or too long for the store (the limits in
// registry.h), or "" when it is within them.
std::string keyPathProblem(const KeyPath& path);
// Throws RegistryError with keyPathProblem's text.
void checkKeyPath(const KeyPath& path);
// What makes a name unusable as a value name (a line break, a NUL, too
// many characters), or "" when it can be written and read back.
std::string valueNameProblem(std::string_view name);

// Accepts "HKEY_CLASSES_ROOT"/"HKCR" and "HKEY_LOCAL_MACHINE"/"HKLM", any case.
std::optional<RootKey> parseRootName(std::string_view name);

// A value line of a regedit file: a value to set, or with `remove` ("Name"=-)
// one to delete (only value.name counts then).
struct ValueChange {
    Value value;
    bool remove = false;
};

// One section of a regedit file, in file order: a key to create with the
// value lines under it, or with `remove` ([-KEY]) a key to delete.
struct Section {
    RootKey root;
    KeyPath path;
    bool remove = false;
    int line = 0;
    std::vector<ValueChange> values;  // regedit ignores the values of a deleted key; so do we
};

// Parses regedit text (UTF-8, UTF-8 with BOM, or UTF-16LE with BOM; CR LF or
// LF). Errors name `source` and the line. Roots other than ours are errors.
std::vector<Section> parseRegText(std::string_view bytes, const std::string& source);

// Loads one root's store file content into a tree. Deletions and sections of
// another root make the file malformed.
std::unique_ptr<Key> loadRootText(std::string_view bytes, RootKey root, const std::string& source);

// Applies sections to the trees (indexed by RootKey); true when anything changed.
bool applySections(const std::vector<Section>& sections, Key* const roots[2]);

extern const char* const kFileHeader;

// The value's line(s) as regedit writes them, without the final line end.
std::string formatValue(const Value& v);
// All sections of one root (not the file header), each followed by a blank line.
void formatSections(const Key& root, RootKey rootKey, std::string& out);
// One section and its values (no subkeys), e.g. for listing a key.
void formatSection(const Key& key, std::string_view fullName, std::string& out);

// REG_SZ text that cannot stand on one line is stored as hex(1): UTF-16LE.
std::string encodeHex1(std::string_view utf8);
// Data of another type in regedit's spelling: "hex:" for REG_BINARY (3),
// "hex(N):" for any other type, wrapped as regedit wraps it.
std::string hexText(unsigned type, std::string_view bytes);
// The registry type and bytes of a value kept in regedit's spelling (dword:,
// hex:, hex(N):); false for a quoted string or data that does not parse.
bool typedBytesOf(const Value& v, unsigned& type, std::string& bytes);
// The text of a string-like value (REG_SZ or REG_EXPAND_SZ, quoted or hex);
// nothing for other types.
std::optional<std::string> stringOf(const Value& v);

}  // namespace reg::detail
