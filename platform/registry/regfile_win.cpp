// regedit files against the real Windows registry.

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/registry/regfile.h"
#include "platform/registry/win_registry.h"

namespace reg {

using detail::KeyPath;
using detail::OpenedKey;

namespace {

// What the program reads and writes, and so what an export shows: the
// register's key and the ODBC data sources. All of HKEY_CLASSES_ROOT would
// be every file type and COM class of the machine.
const struct {
    // Root the entry is read under; exportStore takes only the entries whose root matches the root
    // it is formatting at the time.
    RootKey root;
    // Backslash path below that root; exportStore dereferences splitKeyPath's result for it, so
    // each entry has to be a path splitKeyPath accepts.
    const char* path;
} kExported[] = {
    {RootKey::ClassesRoot, "VelantrixFirme"},
    {RootKey::LocalMachine, "Software\\ODBC\\ODBC.INI"},
};

// Always throws, with what, a colon and errorText's wording for the Win32 status as the message,
// so callers need nothing after the call.
void fail(const std::string& what, LONG code) { throw RegistryError(what + ": " + detail::errorText(code)); }

// String values go in as REG_SZ in UTF-16 with the terminating NUL counted: "ab" widens to two
// wchar_t, so (2 + 1) * 2 = 6 bytes are written. Other values take both their type and their bytes
// from typedBytesOf.
void setValue(HKEY key, const std::string& where, const detail::Value& v) {
    const std::wstring name = detail::widen(v.name);
    DWORD type = REG_SZ;
    std::string bytes;
    if (std::optional<std::string> text = v.isString ? std::optional<std::string>(v.data) : std::nullopt) {
        const std::wstring wide = detail::widen(*text);
        bytes.assign(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
    } else {
        unsigned t = 0;
        // An unreadable value stops the whole import here, and the sections before it stay
        // written.
        if (!detail::typedBytesOf(v, t, bytes)) throw RegistryError("unreadable data of \"" + v.name + "\" in " + where);
        type = t;
    }
    const LONG r = ::RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                    static_cast<DWORD>(bytes.size()));
    if (r != ERROR_SUCCESS) fail("cannot write \"" + v.name + "\" in " + where, r);
}

// A missing key counts as deleted, so a removal section for a key that is not there succeeds. An
// empty path would be the root itself and is refused before any call.
void deleteTree(RootKey root, const KeyPath& path) {
    if (path.empty()) throw RegistryError("a whole root cannot be deleted");
    const LONG r = detail::deleteKeyTree(root, path);
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) fail("cannot delete " + detail::keyText(root, path), r);
}

// The key's values and its whole subtree, read into `into`.
void readTree(HKEY top, detail::Key& into, const std::string& topName) {
    struct Frame {
        OpenedKey handle;  // empty for the top, which the caller owns
        HKEY key;
        detail::Key* node;
        std::string name;
    };
    std::vector<Frame> stack;
    stack.push_back({OpenedKey(), top, &into, topName});
    while (!stack.empty()) {
        // Moved out before pop_back, because pushing children below may reallocate the vector and
        // a reference to back() would dangle.
        Frame frame = std::move(stack.back());
        stack.pop_back();
        for (const detail::RawValue& raw : detail::readValues(frame.key, frame.name))
            frame.node->setValue(detail::toValue(raw));
        for (const std::string& sub : detail::readSubkeyNames(frame.key, frame.name)) {
            HKEY child = nullptr;
            const LONG r =
                ::RegOpenKeyExW(frame.key, detail::widen(sub).c_str(), 0, KEY_READ | detail::kView, &child);
            if (r == ERROR_FILE_NOT_FOUND) continue;  // deleted meanwhile
            if (r != ERROR_SUCCESS) fail("cannot open " + frame.name + "\\" + sub, r);
            // Owned at once, so the handle is closed even if a later call in this loop throws.
            OpenedKey owned(child);
            // Each child joins its parent node when it is pushed, so the tree keeps enumeration
            // order although children are visited last first.
            detail::Key& node = frame.node->addSubkey(sub);
            stack.push_back({std::move(owned), child, &node, frame.name + "\\" + sub});
        }
        // The handle closes with the frame; its subkeys hold their own.
    }
}

}  // namespace

// Sections apply in file order, each straight to the live registry; the store path is not used.
// Only parsing is all or nothing: a failure while applying throws with the earlier sections
// already written.
void importRegText(std::string_view bytes, const std::string& source, const std::filesystem::path&) {
    // Parsed whole first: a malformed file changes nothing.
    const std::vector<detail::Section> sections = detail::parseRegText(bytes, source);
    for (const detail::Section& s : sections) {
        detail::checkKeyPath(s.path);
        if (s.remove) {
            deleteTree(s.root, s.path);
            continue;
        }
        const std::string where = detail::keyText(s.root, s.path);
        OpenedKey key;
        // A section for the bare root only opens it; any other path is created together with its
        // missing parents.
        if (s.path.empty()) {
            const LONG r = detail::openExisting(s.root, s.path, KEY_READ | KEY_WRITE, key);
            if (r != ERROR_SUCCESS) fail("cannot open " + where, r);
        } else if (const LONG r = detail::openOrCreate(s.root, s.path, key); r != ERROR_SUCCESS) {
            fail("cannot create " + where, r);
        }
        for (const detail::ValueChange& change : s.values) {
            if (change.remove) {
                const LONG r = ::RegDeleteValueW(key.get(), detail::widen(change.value.name).c_str());
                if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND)
                    fail("cannot delete \"" + change.value.name + "\" in " + where, r);
            } else {
                setValue(key.get(), where, change.value);
            }
        }
    }
}

void importRegFile(const std::filesystem::path& file, const std::filesystem::path& store) {
    // Binary mode, so the parser sees the bytes exactly as stored, line endings included.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RegistryError("cannot open " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw RegistryError("cannot read " + file.string());
    importRegText(bytes, file.string(), store);
}

// Reads only the kExported keys from the live registry, one root at a time in a fixed order. Each
// root gets an in-memory tree, which is then formatted as sections after the header and a blank
// line. A listed key that does not exist is skipped rather than reported.
std::string exportStore(const std::filesystem::path&) {
    std::string out = std::string(detail::kFileHeader) + "\n\n";
    for (RootKey root : {RootKey::ClassesRoot, RootKey::LocalMachine}) {
        detail::Key tree{std::string(rootName(root))};
        for (const auto& e : kExported) {
            if (e.root != root) continue;
            const KeyPath path = *detail::splitKeyPath(e.path);
            OpenedKey key;
            const LONG r = detail::openExisting(root, path, KEY_READ, key);
            if (r == ERROR_FILE_NOT_FOUND) continue;
            if (r != ERROR_SUCCESS) fail("cannot open " + detail::keyText(root, path), r);
            bool created = false;
            // ensureKey adds the nodes down to the entry's path, so the subtree read here sits at
            // its full name; whether it created them does not matter.
            readTree(key.get(), detail::ensureKey(tree, path, created), detail::keyText(root, path));
        }
        detail::formatSections(tree, root, out);
    }
    return out;
}

std::string listKey(std::string_view key, const std::filesystem::path&) {
    // "HKLM\Software\ODBC" splits at the first backslash into "HKLM" and "Software\ODBC"; without
    // a backslash, substr up to npos takes the whole text as the root and the path stays empty.
    const size_t slash = key.find('\\');
    const std::optional<RootKey> root = detail::parseRootName(key.substr(0, slash));
    if (!root)
        throw RegistryError("unknown root in \"" + std::string(key) +
                            "\" (use HKEY_CLASSES_ROOT, HKCR, HKEY_LOCAL_MACHINE or HKLM)");
    std::optional<KeyPath> path =
        detail::splitKeyPath(slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1));
    if (!path) throw RegistryError("malformed key name \"" + std::string(key) + "\"");
    detail::checkKeyPath(*path);
    OpenedKey opened;
    const LONG r = detail::openExisting(*root, *path, KEY_READ, opened);
    if (r == ERROR_FILE_NOT_FOUND) throw RegistryError("no such key: " + detail::keyText(*root, *path));
    if (r != ERROR_SUCCESS) fail("cannot open " + detail::keyText(*root, *path), r);

    const std::string name = detail::keyText(*root, *path);
    detail::Key k{name};
    for (const detail::RawValue& raw : detail::readValues(opened.get(), name)) k.setValue(detail::toValue(raw));
    const std::vector<std::string> subkeys = detail::readSubkeyNames(opened.get(), name);
    std::string out;
    // Only the key's own values are formatted. Subkeys follow as bare names indented by two
    // spaces, or "No subkeys." when it has none.
    detail::formatSection(k, name, out);
    out += subkeys.empty() ? "No subkeys.\n" : "Subkeys:\n";
    for (const std::string& sub : subkeys) out += "  " + sub + "\n";
    return out;
}

}  // namespace reg
