#pragma once

// Internal: the store folder's files, their lock and their atomic replacement.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/registry/regtext.h"

namespace reg::detail {

std::filesystem::path storeFile(const std::filesystem::path& folder, RootKey root);

// Roots as the store holds them; a root not asked for stays null. The trees
// may be shared with other readers in this process: they never change.
struct Snapshot {
    std::shared_ptr<const Key> tree[2];

    const Key& operator[](RootKey r) const { return *tree[static_cast<int>(r)]; }
};

// Roots being changed; a root not asked for stays null.
struct Roots {
    std::shared_ptr<Key> tree[2];
    bool changed[2] = {false, false};

    Key& operator[](RootKey r) { return *tree[static_cast<int>(r)]; }
    void markChanged(RootKey r) { changed[static_cast<int>(r)] = true; }
};

// The roots under a shared lock. A missing folder or file reads as an empty
// root. A file is parsed again only when it is not the one parsed last time
// in this process (its device, inode, size, modification and change times).
// Throws RegistryError for unreadable or malformed files.
Snapshot readStore(const std::filesystem::path& folder, std::initializer_list<RootKey> which);

// Takes the exclusive lock (creating the folder), removes the temporary files
// of writers that died, loads the roots as they are now, runs `change`, and
// replaces the file of every root it marked changed. Throws RegistryError;
// an exception from `change` leaves every file as it was.
void changeStore(const std::filesystem::path& folder, std::initializer_list<RootKey> which,
                 const std::function<void(Roots&)>& change);

}  // namespace reg::detail
