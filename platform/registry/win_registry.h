#pragma once

// Internal, Windows only: the real registry under the two roots the program
// uses, reached through the wide-character API, and the conversions between
// the program's UTF-8 and the registry's UTF-16.

#include <windows.h>

#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/registry/regtext.h"

namespace reg::detail {

// The accounting application is a 32-bit program (its database layer exists
// only as such) and keeps its register and its ODBC data sources in the
// registry's 32-bit view; this 64-bit program reads and writes that view too.
inline constexpr REGSAM kView = KEY_WOW64_32KEY;

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

HKEY rootHandle(RootKey root);

// "HKEY_LOCAL_MACHINE\A\B" for error texts.
std::string keyText(RootKey root, const KeyPath& path);
// "A\B" as the API takes it.
std::wstring pathText(const KeyPath& path);

// The system's text for an error code, for RegistryError messages.
std::string errorText(LONG code);

// An open key, closed however the scope ends.
class OpenedKey {
public:
    OpenedKey() = default;
    explicit OpenedKey(HKEY key) : key_(key) {}
    ~OpenedKey() {
        if (key_) ::RegCloseKey(key_);
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    OpenedKey(OpenedKey&& o) noexcept : key_(o.key_) { o.key_ = nullptr; }
    OpenedKey& operator=(OpenedKey&& o) noexcept {
        std::swap(key_, o.key_);
        return *this;
    }
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

// Opens an existing key; gives the API's result.
LONG openExisting(RootKey root, const KeyPath& path, REGSAM access, OpenedKey& out);
// Opens or creates a key (and its parents) for reading and writing.
LONG openOrCreate(RootKey root, const KeyPath& path, OpenedKey& out);

// Deletes the key with its values and subkeys, in our view (RegDeleteTreeW
// has no view of its own: it empties the key through a handle opened in the
// view, then RegDeleteKeyExW removes the key itself). Gives the API's result.
LONG deleteKeyTree(RootKey root, const KeyPath& path);

// A value as the API gives it.
struct RawValue {
    std::string name;  // UTF-8; "" for the default value
    DWORD type = REG_NONE;
    std::string bytes;
};
// Every value of the key in the registry's order. Throws RegistryError.
std::vector<RawValue> readValues(HKEY key, const std::string& what);
// The names of the key's direct subkeys in the registry's order. Throws RegistryError.
std::vector<std::string> readSubkeyNames(HKEY key, const std::string& what);

// The value in the in-memory form the regedit text is made from.
Value toValue(const RawValue& raw);

}  // namespace reg::detail
