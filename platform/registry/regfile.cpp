/*
 * Registry store front end. It imports .reg text into the classes-root and local-machine trees,
 * exports both as one text, and lists a single key. Parsing and formatting come from the regtext
 * helpers, and storage comes from changeStore and readStore. Each function here either reads the
 * store or changes it in a single changeStore call.
 */
#include "platform/registry/regfile.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/registry/regtext.h"
#include "platform/registry/store.h"

namespace reg {

void importRegText(std::string_view bytes, const std::string& source, const std::filesystem::path& store) {
    const std::vector<detail::Section> sections = detail::parseRegText(bytes, source);
    // Both roots are loaded so that sections for either one apply in a single change.
    detail::changeStore(store, {RootKey::ClassesRoot, RootKey::LocalMachine}, [&](detail::Roots& roots) {
        detail::Key* trees[2] = {roots.tree[0].get(), roots.tree[1].get()};
        // Only roots the file touches are rewritten.
        if (!detail::applySections(sections, trees)) return;
        for (const detail::Section& s : sections) roots.markChanged(s.root);
    });
}

void importRegFile(const std::filesystem::path& file, const std::filesystem::path& store) {
    // Binary mode passes the bytes to the parser unaltered, line endings included.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RegistryError("cannot open " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() is checked, since reaching the end of the file is not an error here.
    if (in.bad()) throw RegistryError("cannot read " + file.string());
    importRegText(bytes, file.string(), store);
}

std::string exportStore(const std::filesystem::path& store) {
    const detail::Snapshot roots = detail::readStore(store, {RootKey::ClassesRoot, RootKey::LocalMachine});
    // The header line, then a blank line, then the classes root's sections before the local
    // machine's.
    std::string out = std::string(detail::kFileHeader) + "\n\n";
    detail::formatSections(roots[RootKey::ClassesRoot], RootKey::ClassesRoot, out);
    detail::formatSections(roots[RootKey::LocalMachine], RootKey::LocalMachine, out);
    return out;
}

std::string listKey(std::string_view key, const std::filesystem::path& store) {
    // Example: "HKLM\Software\X" splits into "HKLM" and "Software\X". "HKCR" alone has no
    // backslash, so the whole text is the root name and the path text is empty.
    const size_t slash = key.find('\\');
    const std::optional<RootKey> root = detail::parseRootName(key.substr(0, slash));
    if (!root)
        throw RegistryError("unknown root in \"" + std::string(key) +
                            "\" (use HKEY_CLASSES_ROOT, HKCR, HKEY_LOCAL_MACHINE or HKLM)");
    std::optional<detail::KeyPath> path =
        detail::splitKeyPath(slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1));
    if (!path) throw RegistryError("malformed key name \"" + std::string(key) + "\"");
    detail::checkKeyPath(*path);

    const detail::Snapshot roots = detail::readStore(store, {*root});
    const detail::Key* k = detail::findKey(roots[*root], *path);
    // The name as typed, used only in the error message.
    std::string name(rootName(*root));
    for (const std::string& part : *path) name += "\\" + part;
    if (!k) throw RegistryError("no such key: " + name);

    // The names as stored, so the listing shows their real case.
    std::string shown(rootName(*root));
    const detail::Key* walk = &roots[*root];
    // Walks the path again to take each key's stored name.
    for (const std::string& part : *path) {
        walk = walk->findSubkey(part);
        shown += "\\" + walk->name;
    }
    std::string out;
    detail::formatSection(*k, shown, out);
    // The value section comes first, then the subkey names, one per line and indented by two
    // spaces.
    out += k->subkeys().empty() ? "No subkeys.\n" : "Subkeys:\n";
    for (const auto& sub : k->subkeys()) out += "  " + sub->name + "\n";
    return out;
}

}  // namespace reg
