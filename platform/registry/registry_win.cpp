// The registry accessor on the real Windows registry.

#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/registry/registry.h"
#include "platform/registry/win_registry.h"

namespace reg {

namespace detail {

// Works in two passes: the sizing call with no buffer returns the UTF-16 length, and the second
// call fills the buffer. Empty input returns early because its length of zero would otherwise look
// like a failed conversion.
std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // Throws RegistryError, which OpenKey and CreateKey turn into false.
    if (n <= 0) throw RegistryError("text that is not UTF-8 cannot go into the registry");
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The same two-pass scheme from UTF-16 back to UTF-8, with the same early return for empty input.
std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// With two roots, anything other than ClassesRoot is LocalMachine.
HKEY rootHandle(RootKey root) { return root == RootKey::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE; }

// Full name for messages, such as "HKEY_LOCAL_MACHINE\Software\ODBC"; the same form the store's
// keyName builds.
std::string keyText(RootKey root, const KeyPath& path) {
    std::string name(rootName(root));
    for (const std::string& part : path) name += "\\" + part;
    return name;
}

// The path relative to the root handle, without a leading backslash: {Software, ODBC} gives
// L"Software\ODBC". The empty path gives an empty string, which opens the root handle itself.
std::wstring pathText(const KeyPath& path) {
    std::string joined;
    for (const std::string& part : path) joined += (joined.empty() ? "" : "\\") + part;
    return widen(joined);
}

std::string errorText(LONG code) {
    wchar_t* buffer = nullptr;
    // The system allocates the message buffer, which is why the pointer's address goes in and
    // LocalFree follows. When no message is found, n stays zero.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer), 0,
        nullptr);
    std::string text = n ? narrow(std::wstring_view(buffer, n)) : std::string();
    if (buffer) ::LocalFree(buffer);
    // Trailing newlines, spaces and periods are stripped so the number can follow: "Access is
    // denied.\r\n" for code 5 becomes "Access is denied (error 5)".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    char code_text[32];
    std::snprintf(code_text, sizeof code_text, "error %ld", static_cast<long>(code));
    // Without any text, only the "error 5" form is returned.
    return text.empty() ? code_text : text + " (" + code_text + ")";
}

// kView is added to every access asked for. out changes only on success, and the raw status comes
// back so callers can treat ERROR_FILE_NOT_FOUND apart from other failures.
LONG openExisting(RootKey root, const KeyPath& path, REGSAM access, OpenedKey& out) {
    HKEY key = nullptr;
    const LONG r = ::RegOpenKeyExW(rootHandle(root), pathText(path).c_str(), 0, access | kView, &key);
    if (r == ERROR_SUCCESS) out = OpenedKey(key);
    return r;
}

// Creates the key and any missing parents, non-volatile so they outlive a restart, and opens it
// for reading and writing. An existing key is only opened.
LONG openOrCreate(RootKey root, const KeyPath& path, OpenedKey& out) {
    HKEY key = nullptr;
    const LONG r = ::RegCreateKeyExW(rootHandle(root), pathText(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_READ | KEY_WRITE | kView, nullptr, &key, nullptr);
    if (r == ERROR_SUCCESS) out = OpenedKey(key);
    return r;
}

LONG deleteKeyTree(RootKey root, const KeyPath& path) {
    OpenedKey key;
    // DELETE is needed for removing the key itself further down.
    LONG r = openExisting(root, path, KEY_READ | KEY_WRITE | DELETE, key);
    if (r != ERROR_SUCCESS) return r;
    // With no subkey name, RegDeleteTreeW empties the key of its values and subkeys but leaves the
    // key in place.
    r = ::RegDeleteTreeW(key.get(), nullptr);
    if (r != ERROR_SUCCESS) return r;
    // The now empty key is then removed by its full path from the root, in the same view.
    return ::RegDeleteKeyExW(rootHandle(root), pathText(path).c_str(), kView, 0);
}

std::vector<RawValue> readValues(HKEY key, const std::string& what) {
    DWORD count = 0, maxName = 0, maxData = 0;
    // Fetches the value count, the longest value name in characters without its NUL, and the
    // largest data size in bytes.
    LONG r = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxName, &maxData,
                                nullptr, nullptr);
    if (r != ERROR_SUCCESS) throw RegistryError("cannot read " + what + ": " + errorText(r));
    std::vector<RawValue> values;
    std::wstring name;
    std::string data;
    for (DWORD i = 0;; ++i) {
        // Sized afresh each time: another process may add a longer one meanwhile.
        name.assign(maxName + 1, L'\0');
        data.assign(maxData + 2, '\0');
        // The name buffer takes one more character for the NUL; the data buffer gets two spare
        // bytes.
        DWORD nameLength = maxName + 1, dataLength = maxData + 2, type = 0;
        r = ::RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                            &dataLength);
        if (r == ERROR_NO_MORE_ITEMS) break;
        // The value grew since the sizing call, so the maxima are fetched again and --i makes the
        // loop retry the same index.
        if (r == ERROR_MORE_DATA) {
            r = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                                   &maxData, nullptr, nullptr);
            if (r != ERROR_SUCCESS) throw RegistryError("cannot read " + what + ": " + errorText(r));
            --i;
            continue;
        }
        if (r != ERROR_SUCCESS) throw RegistryError("cannot read " + what + ": " + errorText(r));
        // nameLength is the number of characters written without the NUL, and dataLength is the
        // number of bytes, so nothing past the value is kept.
        values.push_back({narrow(std::wstring_view(name.data(), nameLength)), type, data.substr(0, dataLength)});
    }
    return values;
}

std::vector<std::string> readSubkeyNames(HKEY key, const std::string& what) {
    DWORD maxName = 0;
    LONG r = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &maxName, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    if (r != ERROR_SUCCESS) throw RegistryError("cannot read " + what + ": " + errorText(r));
    std::vector<std::string> names;
    std::wstring name;
    for (DWORD i = 0;; ++i) {
        name.assign(maxName + 1, L'\0');
        DWORD length = maxName + 1;
        r = ::RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r == ERROR_MORE_DATA) {
            // Here the buffer grows instead of asking again: a maxName of 10 becomes 276
            // characters, and the same index is tried anew.
            maxName = maxName * 2 + 256;
            --i;
            continue;
        }
        if (r != ERROR_SUCCESS) throw RegistryError("cannot read " + what + ": " + errorText(r));
        names.push_back(narrow(std::wstring_view(name.data(), length)));
    }
    return names;
}

namespace {

// The text of REG_SZ or REG_EXPAND_SZ data, up to its terminating NUL.
std::string textOf(const std::string& bytes) {
    // Bytes are read as UTF-16 units, with an odd last byte dropped, and cut at the first NUL: six
    // bytes for 'a', 'b' and NUL give "ab".
    std::wstring text(bytes.size() / 2, L'\0');
    if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * 2);
    const size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos) text.resize(nul);
    return narrow(text);
}

}  // namespace

// Turns raw data into regedit's text forms. REG_SZ becomes plain text, or hex(1) when it holds a
// line break. A four-byte REG_DWORD becomes "dword:" with eight hex digits. Every other case,
// REG_EXPAND_SZ and a DWORD of another size included, goes through hexText.
Value toValue(const RawValue& raw) {
    Value v{raw.name, true, {}};
    if (raw.type == REG_SZ) {
        v.data = textOf(raw.bytes);
        // A line break would end the value's line: regedit's hex(1) then.
        if (v.data.find_first_of("\r\n") != std::string::npos) {
            v.isString = false;
            v.data = encodeHex1(v.data);
        }
        return v;
    }
    v.isString = false;
    if (raw.type == REG_DWORD && raw.bytes.size() == 4) {
        DWORD n = 0;
        // Copied out, since the string's bytes need not be aligned for a DWORD.
        std::memcpy(&n, raw.bytes.data(), 4);
        // "dword:" plus eight digits plus NUL is 15 characters; 255 gives "dword:000000ff".
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08lx", static_cast<unsigned long>(n));
        v.data = text;
        return v;
    }
    v.data = hexText(raw.type, raw.bytes);
    return v;
}

}  // namespace detail

using detail::KeyPath;
using detail::OpenedKey;

// The registry itself holds the keys: there is no store folder.
std::filesystem::path storeFolder() { return {}; }

// Keeps no handle: each call opens the key again by path, so the open key is whatever the registry
// holds under that path at the time.
struct Registry::Impl {
    RootKey root;
    std::optional<KeyPath> current;  // the open key, as a path from the root

    const KeyPath& openPath() const {
        if (!current) throw RegistryError("no registry key is open");
        return *current;
    }

    // The open key as it is now; another process may have deleted it.
    OpenedKey openCurrent(REGSAM access) const {
        // Opened with only the access the caller asks for, so reads need KEY_READ and writes need
        // KEY_SET_VALUE alone. The OpenedKey returned owns the handle.
        const KeyPath& path = openPath();
        OpenedKey key;
        const LONG r = detail::openExisting(root, path, access, key);
        if (r == ERROR_FILE_NOT_FOUND)
            throw RegistryError("the registry key " + detail::keyText(root, path) + " no longer exists");
        if (r != ERROR_SUCCESS)
            throw RegistryError("cannot open " + detail::keyText(root, path) + ": " + detail::errorText(r));
        return key;
    }

    // As in the file store: relative to the open key, or to the root when
    // none is open or the path starts with a backslash.
    std::optional<KeyPath> resolve(std::string_view subkey) const {
        // Unlike the store's version, the base and relative part come back joined into one path
        // from the root.
        KeyPath whole;
        if (current && (subkey.empty() || subkey.front() != '\\')) whole = *current;
        std::optional<KeyPath> rel = detail::splitKeyPath(subkey);
        if (!rel) return std::nullopt;
        whole.insert(whole.end(), rel->begin(), rel->end());
        // Throws RegistryError for a joined path past the limits.
        detail::checkKeyPath(whole);
        return whole;
    }
};

// The store folder argument is unused, since the keys live in the registry.
Registry::Registry(RootKey root, std::filesystem::path) : impl_(new Impl{root, std::nullopt}) {}

Registry::~Registry() = default;

bool Registry::OpenKey(std::string_view key, bool canCreate) {
    impl_->current.reset();
    std::optional<KeyPath> path = detail::splitKeyPath(key);
    if (!path) return false;
    try {
        // A path past the limits makes the call return false rather than throw.
        detail::checkKeyPath(*path);
    } catch (const RegistryError&) {
        return false;
    }
    // An existing key opens without the right to write it, as the store's
    // does: a user who may only read still gets the register listed, and
    // the first write is what is refused.
    try {
        OpenedKey opened;
        LONG r = detail::openExisting(impl_->root, *path, KEY_READ, opened);
        // Only a missing key is created, and only with canCreate; creating it needs write access.
        if (r == ERROR_FILE_NOT_FOUND && canCreate) r = detail::openOrCreate(impl_->root, *path, opened);
        // The handle closes when the block ends; only the path is kept as the open key.
        if (r != ERROR_SUCCESS) return false;
    } catch (const RegistryError&) {
        return false;  // a name that is not UTF-8
    }
    impl_->current = std::move(path);
    return true;
}

void Registry::CloseKey() { impl_->current.reset(); }

bool Registry::hasCurrentKey() const { return impl_->current.has_value(); }

std::vector<std::string> Registry::GetValueNames() const {
    const OpenedKey key = impl_->openCurrent(KEY_READ);
    std::vector<std::string> names;
    // keyText names the key in a read error.
    for (const detail::RawValue& v : detail::readValues(key.get(), detail::keyText(impl_->root, *impl_->current)))
        names.push_back(v.name);
    return names;
}

std::vector<std::string> Registry::GetKeyNames() const {
    // No open key means the empty path, so the root's direct subkeys are listed.
    const KeyPath path = impl_->current.value_or(KeyPath{});
    OpenedKey key;
    const LONG r = detail::openExisting(impl_->root, path, KEY_READ, key);
    if (r != ERROR_SUCCESS)
        throw RegistryError("cannot open " + detail::keyText(impl_->root, path) + ": " + detail::errorText(r));
    return detail::readSubkeyNames(key.get(), detail::keyText(impl_->root, path));
}

bool Registry::ValueExists(std::string_view name) const {
    const OpenedKey key = impl_->openCurrent(KEY_READ);
    // With no buffers passed, the query only tells whether the value is there.
    const LONG r = ::RegQueryValueExW(key.get(), detail::widen(name).c_str(), nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_SUCCESS) return true;
    if (r == ERROR_FILE_NOT_FOUND) return false;
    throw RegistryError("cannot read " + detail::keyText(impl_->root, *impl_->current) + ": " + detail::errorText(r));
}

std::string Registry::ReadString(std::string_view name) const {
    const OpenedKey key = impl_->openCurrent(KEY_READ);
    const std::string where = detail::keyText(impl_->root, *impl_->current);
    const std::wstring wide = detail::widen(name);
    DWORD type = 0, size = 0;
    LONG r = ERROR_MORE_DATA;
    std::string bytes;
    // Sized first, then read. If the value grew between the two calls, the read gives
    // ERROR_MORE_DATA and both calls run again. resize keeps only the bytes returned, in case the
    // value shrank.
    while (r == ERROR_MORE_DATA) {
        r = ::RegQueryValueExW(key.get(), wide.c_str(), nullptr, &type, nullptr, &size);
        if (r != ERROR_SUCCESS) break;
        bytes.assign(size, '\0');
        r = ::RegQueryValueExW(key.get(), wide.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (r == ERROR_SUCCESS) bytes.resize(size);
    }
    if (r == ERROR_FILE_NOT_FOUND) throw RegistryError("no value \"" + std::string(name) + "\" in " + where);
    if (r != ERROR_SUCCESS) throw RegistryError("cannot read " + where + ": " + detail::errorText(r));
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw RegistryError("the value \"" + std::string(name) + "\" in " + where + " is not a string");
    // Bytes are read as UTF-16 units and cut at the first NUL, as textOf does for toValue.
    std::wstring text(bytes.size() / 2, L'\0');
    if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * 2);
    if (const size_t nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
    return detail::narrow(text);
}

void Registry::WriteString(std::string_view name, std::string_view value) {
    if (std::string why = detail::valueNameProblem(name); !why.empty()) throw RegistryError(why);
    if (value.find('\0') != std::string_view::npos) throw RegistryError("a string value cannot hold NUL");
    // Name and value are checked before the key is opened, so refused input needs no access;
    // KEY_SET_VALUE is the only right asked for.
    const OpenedKey key = impl_->openCurrent(KEY_SET_VALUE);
    const std::wstring wide = detail::widen(value);
    // The size counts the terminating NUL, so "ab" is written as 6 bytes. Line breaks go in as
    // they are; the hex(1) form belongs only to the text files.
    const LONG r = ::RegSetValueExW(key.get(), detail::widen(name).c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(wide.c_str()),
                                    static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    if (r != ERROR_SUCCESS)
        throw RegistryError("cannot write \"" + std::string(name) + "\" in " +
                            detail::keyText(impl_->root, *impl_->current) + ": " + detail::errorText(r));
}

bool Registry::DeleteValue(std::string_view name) {
    // Deleting what is not there needs no right to write.
    if (!ValueExists(name)) return false;
    const OpenedKey key = impl_->openCurrent(KEY_SET_VALUE);
    const LONG r = ::RegDeleteValueW(key.get(), detail::widen(name).c_str());
    // Removed by another process between the check and here: still false.
    if (r == ERROR_FILE_NOT_FOUND) return false;
    if (r != ERROR_SUCCESS)
        throw RegistryError("cannot delete \"" + std::string(name) + "\" in " +
                            detail::keyText(impl_->root, *impl_->current) + ": " + detail::errorText(r));
    return true;
}

bool Registry::KeyExists(std::string_view subkey) const {
    const std::optional<KeyPath> path = impl_->resolve(subkey);
    if (!path) return false;
    OpenedKey key;
    // KEY_QUERY_VALUE is the least right that opens the key.
    const LONG r = detail::openExisting(impl_->root, *path, KEY_QUERY_VALUE, key);
    if (r == ERROR_SUCCESS) return true;
    if (r == ERROR_FILE_NOT_FOUND) return false;
    // A key we may not look into is there all the same.
    if (r == ERROR_ACCESS_DENIED) return true;
    throw RegistryError("cannot open " + detail::keyText(impl_->root, *path) + ": " + detail::errorText(r));
}

bool Registry::CreateKey(std::string_view subkey) {
    try {
        const std::optional<KeyPath> path = impl_->resolve(subkey);
        if (!path) return false;
        // Relative to an open key that went away meanwhile: nothing is created.
        if (impl_->current && (subkey.empty() || subkey.front() != '\\')) {
            OpenedKey base;
            if (detail::openExisting(impl_->root, *impl_->current, KEY_READ, base) != ERROR_SUCCESS) return false;
        }
        OpenedKey key;
        // An existing key gives true from a read-only open, needing no right to write.
        if (detail::openExisting(impl_->root, *path, KEY_READ, key) == ERROR_SUCCESS) return true;
        // Creates any missing parents as well.
        return detail::openOrCreate(impl_->root, *path, key) == ERROR_SUCCESS;
    } catch (const RegistryError&) {
        return false;
    }
}

bool Registry::DeleteKey(std::string_view subkey) {
    const std::optional<KeyPath> path = impl_->resolve(subkey);
    // The empty path would be the root itself and is refused.
    if (!path || path->empty()) return false;
    {
        // Deleting what is not there needs no right to write.
        OpenedKey target;
        // Only a missing key ends here. Any other open failure goes on, and deleteKeyTree reports
        // its own error.
        if (detail::openExisting(impl_->root, *path, KEY_READ, target) == ERROR_FILE_NOT_FOUND) return false;
    }
    const LONG r = detail::deleteKeyTree(impl_->root, *path);
    // Removed by another process meanwhile: false, as for a key that was never there.
    if (r == ERROR_FILE_NOT_FOUND) return false;
    if (r != ERROR_SUCCESS)
        throw RegistryError("cannot delete " + detail::keyText(impl_->root, *path) + ": " + detail::errorText(r));
    return true;
}

}  // namespace reg
