#include "platform/registry/store.h"

#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/system.h"

namespace reg::detail {

namespace fs = std::filesystem;

namespace {

const char* const kLockName = "registry.lock";

[[noreturn]] void failErrno(const std::string& what, const fs::path& p, int err) {
    throw RegistryError(what + " " + p.string() + ": " + std::strerror(err));
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    // Closes now and reports the result, for files whose close must succeed.
    int close() {
        int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

void lockFd(const Fd& fd, int how, const fs::path& p) {
    while (::flock(fd.get(), how) != 0) {
        if (errno != EINTR) failErrno("cannot lock", p, errno);
    }
}

// A store file or its lock, opened only when it is a regular file: a link
// planted at its name is not followed (the program may run as root), and a
// FIFO never blocks the open. -1 with errno as open() leaves it.
int openRegular(const fs::path& p, int flags, mode_t mode = 0) {
    Fd fd(::open(p.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (fd.get() < 0) {
        if (errno == ELOOP) throw RegistryError("cannot use " + p.string() + ": " + sys::refusedFile(sys::Refusal::Link));
        return -1;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) failErrno("cannot read", p, errno);
    if (!S_ISREG(st.st_mode))
        throw RegistryError("cannot use " + p.string() + ": " +
                            sys::refusedFile(S_ISDIR(st.st_mode)    ? sys::Refusal::Folder
                                             : S_ISFIFO(st.st_mode) ? sys::Refusal::Fifo
                                             : S_ISSOCK(st.st_mode) ? sys::Refusal::Socket
                                                                    : sys::Refusal::Device));
    const int flagsNow = ::fcntl(fd.get(), F_GETFL);
    if (flagsNow < 0 || ::fcntl(fd.get(), F_SETFL, flagsNow & ~O_NONBLOCK) != 0) failErrno("cannot read", p, errno);
    return fd.release();
}

// The lock is released when the descriptor closes.
Fd lockShared(const fs::path& folder) {
    const fs::path lockPath = folder / kLockName;
    Fd fd(openRegular(lockPath, O_RDONLY));
    if (fd.get() < 0 && errno == ENOENT) fd = Fd(openRegular(lockPath, O_RDWR | O_CREAT, 0644));
    // Without a lock file nobody can have written here since we looked: a
    // folder that does not exist or cannot take the lock file cannot take
    // the temporary files of a writer either. Read unlocked then.
    if (fd.get() < 0) return Fd();
    lockFd(fd, LOCK_SH, lockPath);
    return fd;
}

Fd lockExclusive(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw RegistryError("cannot create the registry store folder " + folder.string() + ": " + ec.message());
    if (!fs::is_directory(folder, ec))
        throw RegistryError("the registry store " + folder.string() + " is not a folder");
    const fs::path lockPath = folder / kLockName;
    Fd fd(openRegular(lockPath, O_RDWR | O_CREAT, 0644));
    if (fd.get() < 0) failErrno("cannot open the lock file", lockPath, errno);
    lockFd(fd, LOCK_EX, lockPath);
    return fd;
}

std::string readAll(const Fd& fd, const fs::path& p, off_t expected) {
    std::string data;
    if (expected > 0) data.reserve(static_cast<size_t>(expected));
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            failErrno("cannot read", p, errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    return data;
}

// What tells one version of a store file from another without reading it.
// Our writers replace the file by rename, which gives a new inode; an edit
// in place changes the size or the times.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    static FileId of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }
    bool operator==(const FileId& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// The file's status; nothing when it does not exist.
std::optional<struct stat> statFile(const fs::path& p) {
    struct stat st;
    // The name itself: a link there is refused when the file is opened.
    if (::lstat(p.c_str(), &st) == 0) return st;
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    failErrno("cannot read", p, errno);
}

// A store file as parsed. The open descriptor keeps the inode alive, so its
// number cannot be handed to a later file while we compare against it.
struct Loaded {
    std::string path;
    Fd pin;
    FileId id;
    std::shared_ptr<Key> tree;
};

std::shared_ptr<Key> emptyRoot(RootKey r) { return std::make_shared<Key>(std::string(rootName(r))); }

Loaded loadFile(const fs::path& file, RootKey r) {
    Loaded l;
    l.path = file.string();
    Fd fd(openRegular(file, O_RDONLY));
    if (fd.get() < 0) {
        if (errno != ENOENT && errno != ENOTDIR) failErrno("cannot read", file, errno);
        l.tree = emptyRoot(r);
        return l;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) failErrno("cannot read", file, errno);
    const std::string bytes = readAll(fd, file, st.st_size);
    l.tree = loadRootText(bytes, r, l.path);
    l.id = FileId::of(st);
    l.pin = std::move(fd);
    return l;
}

// The store files parsed last in this process, shared by every Registry.
// A registry call then costs a stat of the file rather than a parse of it.
class TreeCache {
public:
    std::shared_ptr<const Key> find(const std::string& path, const FileId& id) {
        std::lock_guard<std::mutex> guard(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->path != path) continue;
            if (!(it->id == id)) return nullptr;
            entries_.splice(entries_.begin(), entries_, it);
            return it->tree;
        }
        return nullptr;
    }

    // Removes the entry for a writer, so no reader is handed a tree while it changes.
    std::optional<Loaded> take(const std::string& path) {
        std::lock_guard<std::mutex> guard(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->path != path) continue;
            Loaded l = std::move(*it);
            entries_.erase(it);
            return l;
        }
        return std::nullopt;
    }

    void put(Loaded l) {
        if (l.pin.get() < 0) return;  // a missing file: nothing worth keeping
        std::lock_guard<std::mutex> guard(mutex_);
        entries_.remove_if([&](const Loaded& e) { return e.path == l.path; });
        entries_.push_front(std::move(l));
        if (entries_.size() > kEntries) entries_.pop_back();
    }

private:
    // A process uses one store, two files; tests use many stores one after another.
    static constexpr size_t kEntries = 8;
    std::mutex mutex_;
    std::list<Loaded> entries_;  // the most recently used first
};

TreeCache& treeCache() {
    // Never destroyed: the end of the process need not take the trees apart.
    static TreeCache* const cache = new TreeCache;
    return *cache;
}

std::shared_ptr<const Key> currentTree(const fs::path& file, RootKey r) {
    const std::optional<struct stat> st = statFile(file);
    if (!st) return emptyRoot(r);
    if (std::shared_ptr<const Key> tree = treeCache().find(file.string(), FileId::of(*st))) return tree;
    Loaded l = loadFile(file, r);
    std::shared_ptr<const Key> tree = l.tree;
    treeCache().put(std::move(l));
    return tree;
}

const char* const kTempInfix = ".reg.tmp.";

// The pid in a temporary file's name "<root>.reg.tmp.<pid>.<random>"; 0 for
// a name without one.
pid_t writerOf(std::string_view name) {
    const size_t at = name.find(kTempInfix);
    if (at == std::string_view::npos) return 0;
    std::string_view rest = name.substr(at + std::strlen(kTempInfix));
    const size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9) return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dot)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// A writer killed half way leaves its temporary file behind. Called under
// the exclusive lock, when no writer of ours can be at work; still, only
// files whose writer is gone are removed (and those named before writers put
// their pid in the name, which only ever wrote under this lock).
void removeStaleTemporaries(const fs::path& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.find(kTempInfix) == std::string_view::npos) continue;
        const pid_t pid = writerOf(name);
        if (pid == 0 || (::kill(pid, 0) != 0 && errno == ESRCH)) stale.emplace_back(name);
    }
    // What cannot be removed now is tried again at the next write.
    for (const std::string& name : stale) ::unlinkat(::dirfd(dir.get()), name.c_str(), 0);
}

struct Written {
    Fd pin;
    FileId id;
};

// A store file that its owner made read-only refuses the write, as the
// registry refuses a key the user may not write. A rename would replace it
// all the same: the folder, not the file, decides whether a rename may be
// done. No write bit at all counts for root too, as the read-only attribute
// on Windows stops administrators. Gives the mode the new file is to keep.
mode_t checkWritable(const fs::path& target) {
    const std::optional<struct stat> st = statFile(target);
    if (!st) return 0644;
    if ((st->st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw RegistryError("the registry store file " + target.string() + " is read-only");
    return st->st_mode & 0777;
}

// Temporary file in the same folder, flushed to disk, renamed over the old
// file, then the folder flushed so the rename itself survives a crash.
Written replaceFile(const fs::path& folder, const fs::path& target, const std::string& content, mode_t mode) {
    std::string tmpl = target.string() + kTempInfix + std::to_string(::getpid()) + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    Fd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) failErrno("cannot write a temporary file in", folder, errno);
    const fs::path tmpPath(name.data());
    Written written;
    try {
        if (::fchmod(fd.get(), mode) != 0) failErrno("cannot set the mode of", tmpPath, errno);
        size_t done = 0;
        while (done < content.size()) {
            ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                failErrno("cannot write", tmpPath, errno);
            }
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd.get()) != 0) failErrno("cannot flush", tmpPath, errno);
        written.pin = Fd(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
        if (written.pin.get() < 0) failErrno("cannot keep open", tmpPath, errno);
        if (fd.close() != 0) failErrno("cannot close", tmpPath, errno);
        if (::rename(tmpPath.c_str(), target.c_str()) != 0) failErrno("cannot replace", target, errno);
    } catch (...) {
        ::unlink(tmpPath.c_str());
        throw;
    }
    // After the rename, which may have changed the inode's change time.
    struct stat st;
    if (::fstat(written.pin.get(), &st) != 0) failErrno("cannot read", target, errno);
    written.id = FileId::of(st);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) failErrno("cannot flush the folder", folder, errno);
    return written;
}

}  // namespace

fs::path storeFile(const fs::path& folder, RootKey root) { return folder / (std::string(rootName(root)) + ".reg"); }

Snapshot readStore(const fs::path& folder, std::initializer_list<RootKey> which) {
    Fd lock = lockShared(folder);
    Snapshot snapshot;
    for (RootKey r : which) snapshot.tree[static_cast<int>(r)] = currentTree(storeFile(folder, r), r);
    return snapshot;
}

void changeStore(const fs::path& folder, std::initializer_list<RootKey> which,
                 const std::function<void(Roots&)>& change) {
    Fd lock = lockExclusive(folder);
    removeStaleTemporaries(folder);
    // Each root as it is now, looked at again under the lock: another
    // process may have written since this one last read. What is taken from
    // the cache goes back only when it still matches its file, so a change
    // that fails half way leaves no half-changed tree behind.
    Roots roots;
    std::optional<Loaded> loaded[2];
    for (RootKey r : which) {
        const int i = static_cast<int>(r);
        const fs::path file = storeFile(folder, r);
        std::optional<Loaded> cached = treeCache().take(file.string());
        const std::optional<struct stat> st = statFile(file);
        if (!st) {
            roots.tree[i] = emptyRoot(r);
            continue;
        }
        if (cached && cached->id == FileId::of(*st)) {
            // A reader still holding the tree keeps it as it was.
            if (cached->tree.use_count() > 1) cached->tree = std::shared_ptr<Key>(cached->tree->clone());
            loaded[i] = std::move(cached);
        } else {
            loaded[i] = loadFile(file, r);
        }
        roots.tree[i] = loaded[i]->tree;
    }
    change(roots);
    // What was not changed goes back first, whatever becomes of the writes.
    for (RootKey r : which) {
        const int i = static_cast<int>(r);
        if (!roots.changed[i] && loaded[i]) treeCache().put(std::move(*loaded[i]));
    }
    // Every file to be replaced may be written, or none is.
    mode_t modes[2] = {0644, 0644};
    for (RootKey r : which) {
        const int i = static_cast<int>(r);
        if (roots.changed[i]) modes[i] = checkWritable(storeFile(folder, r));
    }
    for (RootKey r : which) {
        const int i = static_cast<int>(r);
        if (!roots.changed[i]) continue;
        std::string content = std::string(kFileHeader) + "\n\n";
        formatSections(*roots.tree[i], r, content);
        const fs::path file = storeFile(folder, r);
        Written w = replaceFile(folder, file, content, modes[i]);
        treeCache().put(Loaded{file.string(), std::move(w.pin), w.id, roots.tree[i]});
    }
}

}  // namespace reg::detail
