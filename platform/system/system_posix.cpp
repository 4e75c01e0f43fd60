// Folders and child processes on Linux.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "platform/system/system.h"

extern char** environ;

namespace sys {

std::string localTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

std::filesystem::path systemDirectory() {
    if (const char* dir = std::getenv("VELANTRIX_SYSTEM_DIR"); dir && *dir) return dir;
    return "/usr/lib/velantrix/system";
}

std::string programDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string dir = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::optional<std::filesystem::path> resolveProgram(const std::string& program) {
    namespace fs = std::filesystem;
    if (program.empty()) return std::nullopt;
    std::error_code ec;
    if (program.find('/') != std::string::npos) return fs::absolute(program, ec).lexically_normal();
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t colon = std::min(folders.find(':', at), folders.size());
        const std::string folder = folders.substr(at, colon - at);
        at = colon + 1;
        const fs::path candidate =
            fs::absolute(fs::path(folder.empty() ? "." : folder) / program, ec).lexically_normal();
        if (!ec && fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

bool removeIfAbandoned(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat about {};
    bool removed = false;
    if (::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(file.c_str()) == 0;
    ::close(fd);
    return removed;
}

std::string unpredictableName() {
    unsigned char bytes[8] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    static const char digits[] = "0123456789abcdef";
    std::string name;
    for (unsigned char b : bytes) {
        name += digits[b >> 4];
        name += digits[b & 15];
    }
    return name;
}

std::string accountName() {
    const uid_t uid = ::geteuid();
    const passwd* pw = ::getpwuid(uid);
    std::string name = (pw && pw->pw_name ? std::string(pw->pw_name) : "?") + " (uid " + std::to_string(uid) + ")";
    if (const char* by = std::getenv("SUDO_USER"); by && *by) name += ", prin sudo de " + std::string(by);
    return name;
}

std::filesystem::path stateDirectory() {
    // XDG says a relative XDG_STATE_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::filesystem::path(home) / ".local" / "state";
}

std::optional<std::string> environmentVariable(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

std::optional<std::string> makePrivateFolders(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at)
        if (::mkdir(at->c_str(), 0700) != 0 && errno != EEXIST) return std::string(std::strerror(errno));
    return std::nullopt;
}

long long currentProcessId() { return ::getpid(); }

void FileLock::close() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));  // the lock goes with the descriptor
    handle_ = -1;
}

std::optional<std::string> FileLock::open(const std::filesystem::path& file) {
    close();
    if (file.has_parent_path())
        if (std::optional<std::string> failure = makePrivateFolders(file.parent_path())) return failure;
    OwnFile lockFile;
    if (std::optional<std::string> failure = lockFile.open(file, WriteMode::Append)) return failure;
    handle_ = lockFile.release();
    return std::nullopt;
}

namespace {

int lockFile(std::intptr_t fd, int operation) {
    int result;
    do result = ::flock(static_cast<int>(fd), operation);
    while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

bool FileLock::tryAlone() { return handle_ >= 0 && lockFile(handle_, LOCK_EX | LOCK_NB) == 0; }

std::optional<std::string> FileLock::share() {
    if (handle_ < 0) return std::string("no lock file");
    if (lockFile(handle_, LOCK_SH) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

namespace {

std::optional<Refusal> refusalOf(const struct stat& about) {
    if (S_ISREG(about.st_mode)) return std::nullopt;
    if (S_ISLNK(about.st_mode)) return Refusal::Link;
    if (S_ISDIR(about.st_mode)) return Refusal::Folder;
    if (S_ISFIFO(about.st_mode)) return Refusal::Fifo;
    if (S_ISSOCK(about.st_mode)) return Refusal::Socket;
    return Refusal::Device;
}

// What stops us writing to a file we reached: anything but a regular file of
// ours (or of `owner`) with this one name.
std::optional<Refusal> unfitToWrite(const struct stat& about, std::optional<std::uint32_t> owner = std::nullopt) {
    if (std::optional<Refusal> kind = refusalOf(about)) return kind;
    if (about.st_uid != owner.value_or(::geteuid())) return Refusal::OtherOwner;
    if (about.st_nlink > 1) return Refusal::OtherNames;
    return std::nullopt;
}

// A descriptor closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        reset(other.release());
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// The folder a file of ours goes into, opened as checked: the file is then
// opened relative to this descriptor, so that the folder cannot be swapped
// between the check and the open.
std::optional<std::string> openFolderOf(const std::filesystem::path& file, Fd& folder, std::string& leaf) {
    leaf = file.filename().string();
    if (leaf.empty() || leaf == "." || leaf == "..") return refusedFile(Refusal::NoName);
    const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    Fd fd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return std::string(std::strerror(errno));
    struct stat about {};
    if (::fstat(fd.get(), &about) != 0) return std::string(std::strerror(errno));
    // In a folder anyone may write, anyone may also rename or remove what we
    // write there, unless the sticky bit keeps each file to its owner.
    if ((about.st_mode & S_IWOTH) && !(about.st_mode & S_ISVTX)) return refusedFile(Refusal::OpenFolder);
    folder = std::move(fd);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> OwnFile::open(const std::filesystem::path& file, WriteMode mode,
                                         std::optional<std::uint32_t> owner) {
    close();
    Fd folder;
    std::string leaf;
    if (std::optional<std::string> failure = openFolderOf(file, folder, leaf)) return failure;
    // Never waits: a FIFO would block the open until a reader came.
    const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : 0);
    Fd fd;
    struct stat before {};
    bool made = false;
    // A name that appears or goes between the look and the open is looked at again.
    for (int attempt = 0; attempt < 5 && fd.get() < 0; ++attempt) {
        if (::fstatat(folder.get(), leaf.c_str(), &before, AT_SYMLINK_NOFOLLOW) == 0) {
            // Looked at before it is opened: opening a device may act on it.
            if (mode == WriteMode::New) return refusedFile(refusalOf(before).value_or(Refusal::Exists));
            if (std::optional<Refusal> unfit = unfitToWrite(before, owner)) return refusedFile(*unfit);
            fd.reset(::openat(folder.get(), leaf.c_str(), flags));
            if (fd.get() < 0 && errno == ENOENT) continue;
        } else if (errno == ENOENT) {
            // O_EXCL with O_CREAT follows no link and opens nothing that is
            // there: only a new regular file of ours comes out of it.
            fd.reset(::openat(folder.get(), leaf.c_str(), flags | O_CREAT | O_EXCL, 0600));
            made = fd.get() >= 0;
            if (fd.get() < 0 && errno == EEXIST && mode != WriteMode::New) continue;
            if (fd.get() < 0 && errno == EEXIST) {
                struct stat there {};
                const bool seen = ::fstatat(folder.get(), leaf.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
                return refusedFile(seen ? refusalOf(there).value_or(Refusal::Exists) : Refusal::Exists);
            }
        } else {
            return std::string(std::strerror(errno));
        }
        if (fd.get() < 0) {
            // O_NOFOLLOW's refusal of a link, a FIFO without a reader, a folder.
            if (errno == ELOOP) return refusedFile(Refusal::Link);
            if (errno == ENXIO) return refusedFile(Refusal::Fifo);
            if (errno == EISDIR) return refusedFile(Refusal::Folder);
            return std::string(std::strerror(errno));
        }
    }
    if (fd.get() < 0) return std::string(std::strerror(EAGAIN));
    // What was opened is what was looked at: a regular file of ours with one name.
    struct stat about {};
    if (::fstat(fd.get(), &about) != 0) return std::string(std::strerror(errno));
    if (std::optional<Refusal> unfit = unfitToWrite(about, made ? std::nullopt : owner)) return refusedFile(*unfit);
    if (!made && (about.st_dev != before.st_dev || about.st_ino != before.st_ino))
        return std::string(std::strerror(EAGAIN));
    // Private whatever the umask, and a file an older release left readable
    // by others becomes private too.
    if ((about.st_mode & 0777) != 0600 && about.st_uid == ::geteuid() && ::fchmod(fd.get(), 0600) != 0)
        return std::string(std::strerror(errno));
    // Written with the usual blocking writes from here on.
    if (const int now = ::fcntl(fd.get(), F_GETFL); now < 0 || ::fcntl(fd.get(), F_SETFL, now & ~O_NONBLOCK) != 0)
        return std::string(std::strerror(errno));
    if (mode == WriteMode::Replace && ::ftruncate(fd.get(), 0) != 0) return std::string(std::strerror(errno));
    handle_ = fd.release();
    return std::nullopt;
}

std::optional<std::string> OwnFile::write(std::string_view text) {
    if (handle_ < 0) return std::string(std::strerror(EBADF));
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(static_cast<int>(handle_), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::string(std::strerror(n < 0 ? errno : ENOSPC));
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

std::optional<std::string> OwnFile::close() {
    if (handle_ < 0) return std::nullopt;
    const int fd = static_cast<int>(std::exchange(handle_, -1));
    if (::close(fd) != 0 && errno != EINTR) return std::string(std::strerror(errno));
    return std::nullopt;
}

namespace {

// Whether `file` names a regular file of ours with one name; false with
// `why` when it names something else, false without when it names nothing.
bool ownFileThere(const std::filesystem::path& file, std::optional<std::string>& why) {
    struct stat about {};
    if (::lstat(file.c_str(), &about) != 0) {
        if (errno != ENOENT) why = std::strerror(errno);
        return false;
    }
    if (std::optional<Refusal> unfit = unfitToWrite(about)) {
        why = refusedFile(*unfit);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> removeOwnFile(const std::filesystem::path& file) {
    std::optional<std::string> why;
    if (!ownFileThere(file, why)) return why;
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return std::string(std::strerror(errno));
    return std::nullopt;
}

std::optional<std::string> renameOwnFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::optional<std::string> why;
    if (!ownFileThere(from, why)) return why ? why : std::string(std::strerror(ENOENT));
    // Never over what is there: a link or a FIFO planted at the name stays
    // as it is, and so does its target.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
    if (errno != EEXIST) return std::string(std::strerror(errno));
    struct stat there {};
    if (::lstat(to.c_str(), &there) != 0) return std::string(std::strerror(errno));
    if (std::optional<Refusal> unfit = unfitToWrite(there)) return refusedFile(*unfit);
    // A regular file of ours (an older file of the same name) is replaced.
    if (::rename(from.c_str(), to.c_str()) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

std::optional<std::string> appendPrivately(const std::filesystem::path& file, std::string_view text) {
    // The folders we make are private: the file quotes company data.
    if (file.has_parent_path())
        if (std::optional<std::string> failure = makePrivateFolders(file.parent_path())) return failure;
    // One write with O_APPEND: blocks of two writers at once do not mix.
    OwnFile out;
    if (std::optional<std::string> failure = out.open(file, WriteMode::Append)) return failure;
    std::optional<std::string> failure = out.write(text);
    if (std::optional<std::string> closing = out.close(); closing && !failure) failure = closing;
    return failure;
}

bool folderWritable(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

bool inputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }
bool errorsAreTerminal() { return ::isatty(STDERR_FILENO) == 1; }
bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

int outputTerminalColumns() {
    struct winsize size {};
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

bool outputsShared() {
    struct stat out {}, err {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(STDERR_FILENO, &err) == 0 && out.st_dev == err.st_dev &&
           out.st_ino == err.st_ino;
}

namespace {

// The terminal the prompt goes to: the controlling terminal when it can be
// opened, else standard input and standard error.
class Terminal {
public:
    Terminal() : own_(::open("/dev/tty", O_RDWR | O_CLOEXEC)) {
        in_ = out_ = own_;
        if (own_ < 0) in_ = STDIN_FILENO, out_ = STDERR_FILENO;
    }
    ~Terminal() {
        if (own_ >= 0) ::close(own_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    int in() const { return in_; }
    void write(const std::string& text) const {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(out_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int own_;
    int in_, out_;
};

// Echo off on a terminal for as long as it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd), saved_(::tcgetattr(fd, &old_) == 0) {
        if (!saved_) return;
        termios quiet = old_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        // Before the prompt shows: what is typed after it must not be flushed.
        ::tcsetattr(fd_, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (saved_) ::tcsetattr(fd_, TCSANOW, &old_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    termios old_{};
    bool saved_;
};

// Ctrl-C or SIGTERM during a prompt: the prompt ends, and once the echo is
// back the signal does what it would have done (the caller's handler runs,
// or by default the program ends). Ignored signals stay ignored.
class PromptSignals {
public:
    PromptSignals() {
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        writeFd = pipe_[1];
        for (int i = 0; i < 2; ++i) {
            struct sigaction previous {};
            if (::sigaction(kSignals[i], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = onSignal;
            sigemptyset(&action.sa_mask);
            installed_[i] = ::sigaction(kSignals[i], &action, &previous_[i]) == 0;
        }
    }
    ~PromptSignals() {
        for (int i = 0; i < 2; ++i)
            if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
        writeFd = -1;
        for (int fd : pipe_)
            if (fd >= 0) ::close(fd);
        if (const int number = received.exchange(0)) ::raise(number);
    }
    PromptSignals(const PromptSignals&) = delete;
    PromptSignals& operator=(const PromptSignals&) = delete;
    // Readable once a signal came.
    int fd() const { return pipe_[0]; }

private:
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    static inline std::atomic<int> writeFd{-1};
    static inline std::atomic<int> received{0};
    static void onSignal(int number) {
        int none = 0;
        received.compare_exchange_strong(none, number);
        if (const int fd = writeFd.load(); fd >= 0) {
            const int saved = errno;
            const char byte = 1;
            (void)!::write(fd, &byte, 1);
            errno = saved;
        }
    }
    int pipe_[2] = {-1, -1};
    bool installed_[2] = {false, false};
    struct sigaction previous_[2] {};
};

}  // namespace

std::string promptHidden(const std::string& prompt) {
    const Terminal terminal;
    std::string line;
    {
        // Made before the echo goes off, so that it acts after the echo is back.
        const PromptSignals signals;
        const EchoOff quiet(terminal.in());
        terminal.write(prompt);
        char c;
        for (;;) {
            pollfd ready[2] = {{terminal.in(), POLLIN, 0}, {signals.fd(), POLLIN, 0}};
            const int n = ::poll(ready, signals.fd() >= 0 ? 2 : 1, -1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (ready[1].revents) {
                terminal.write("\n");
                break;
            }
            const ssize_t got = ::read(terminal.in(), &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0 || c == '\n') break;
            line += c;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

void abortAsOnLinux() {}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

namespace {

bool withheld(const std::string& name, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        if (!pattern.empty() && pattern.back() == '*') {
            if (name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0) return true;
        } else if (name == pattern) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> childEnvironment(const RunOptions& options) {
    std::map<std::string, std::string> vars;
    std::vector<std::string> order;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        std::string name = entry.substr(0, entry.find('='));
        if (withheld(name, options.withheld)) continue;
        if (!vars.count(name)) order.push_back(name);
        vars[name] = entry;
    }
    for (const auto& [name, value] : options.environment) {
        if (!vars.count(name)) order.push_back(name);
        vars[name] = name + "=" + value;
    }
    std::vector<std::string> result;
    for (const std::string& name : order) result.push_back(vars[name]);
    return result;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& t : texts) result.push_back(t.data());
    result.push_back(nullptr);
    return result;
}

StartFailure failureOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return StartFailure::NotFound;
        case EACCES:
        case EPERM:
            return StartFailure::NotPermitted;
        case ENOEXEC:
        case ELIBBAD:
        case EISDIR:
            return StartFailure::NotExecutable;
        default:
            return StartFailure::Other;
    }
}

void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

Child::Child() = default;

Child::~Child() {
    if (pid_ > 0) kill();
    closeAll();
}

void Child::closeAll() {
    closeQuietly(handle_);
    closeQuietly(inputFd_);
    closeQuietly(outputFd_);
    closeQuietly(errorsFd_);
}

bool Child::start(const std::vector<std::string>& argv, const RunOptions& options) {
    if (!startAfresh(options)) return false;
    auto fail = [&](StartFailure failure, const std::string& error) {
        failure_ = failure;
        error_ = error;
        return false;
    };
    if (argv.empty() || argv[0].empty()) return fail(StartFailure::NotFound, "no program given");

    // Everything is prepared here: between fork and exec only calls that are
    // safe in a copy of a threaded process.
    const std::optional<std::filesystem::path> program = resolveProgram(argv[0]);
    if (!program) return fail(StartFailure::NotFound, std::strerror(ENOENT));
    std::string programText = program->string();
    std::vector<std::string> args = argv;
    std::vector<std::string> env = childEnvironment(options);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);

    Stream streams[3] = {options.input, options.output, options.errors};
    if (!options.standardOutput.empty()) streams[1] = Stream::toFile(options.standardOutput);
    if (!options.standardError.empty()) streams[2] = Stream::toFile(options.standardError);
    Fd childEnds[3], ourEnds[3];
    for (int fd = 0; fd < 3; ++fd) {
        const Stream& stream = streams[fd];
        switch (stream.kind) {
            case Stream::Kind::Inherit:
                break;
            case Stream::Kind::Null:
                childEnds[fd].reset(::open("/dev/null", (fd == 0 ? O_RDONLY : O_WRONLY) | O_CLOEXEC));
                if (childEnds[fd].get() < 0) return fail(StartFailure::Other, std::strerror(errno));
                break;
            case Stream::Kind::File: {
                int flags = O_CLOEXEC;
                if (fd == 0) {
                    flags |= O_RDONLY;
                    childEnds[fd].reset(::open(stream.file.c_str(), flags));
                    if (childEnds[fd].get() < 0)
                        return fail(StartFailure::OutputFile, stream.file.string() + ": " + std::strerror(errno));
                } else {
                    // Private whatever the umask: what children write is company data.
                    OwnFile out;
                    const WriteMode mode = stream.append      ? WriteMode::Append
                                           : stream.exclusive ? WriteMode::New
                                                              : WriteMode::Replace;
                    const std::optional<std::uint32_t> owner =
                        options.account ? std::optional<std::uint32_t>(options.account->user) : std::nullopt;
                    if (std::optional<std::string> failure = out.open(stream.file, mode, owner))
                        return fail(StartFailure::OutputFile, stream.file.string() + ": " + *failure);
                    childEnds[fd].reset(static_cast<int>(out.release()));
                }
                // The lock belongs to the open file: it lasts while any copy
                // of the descriptor, the child's included, stays open.
                if (stream.locked && ::flock(childEnds[fd].get(), LOCK_EX | LOCK_NB) != 0)
                    return fail(StartFailure::OutputFile, stream.file.string() + ": " + std::strerror(errno));
                break;
            }
            case Stream::Kind::Capture:
            case Stream::Kind::Pipe: {
                int ends[2];
                if (::pipe2(ends, O_CLOEXEC) != 0) return fail(StartFailure::Other, std::strerror(errno));
                childEnds[fd].reset(ends[fd == 0 ? 0 : 1]);
                ourEnds[fd].reset(ends[fd == 0 ? 1 : 0]);
                break;
            }
        }
    }
    // A terminal: our end (the master) takes every stream's place, the
    // child's end (the slave) becomes its three standard streams.
    Fd terminalOurs, terminalChild;
    if (options.terminal) {
        terminalOurs.reset(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        char name[128];
        if (terminalOurs.get() < 0 || ::grantpt(terminalOurs.get()) != 0 || ::unlockpt(terminalOurs.get()) != 0 ||
            ::ptsname_r(terminalOurs.get(), name, sizeof name) != 0)
            return fail(StartFailure::Other, std::string("terminal: ") + std::strerror(errno));
        // The name the master gave, opened only if it still is that terminal:
        // no link followed, nothing but a terminal device taken.
        terminalChild.reset(::open(name, O_RDWR | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
        if (terminalChild.get() < 0) return fail(StartFailure::Other, std::string("terminal: ") + std::strerror(errno));
        struct stat slave {};
        if (::fstat(terminalChild.get(), &slave) != 0 || !S_ISCHR(slave.st_mode) || !::isatty(terminalChild.get()))
            return fail(StartFailure::Other, std::string("terminal: ") + name + " nu este un terminal");
        for (Fd& end : childEnds) end.reset();
        for (Fd& end : ourEnds) end.reset();
    }
    const int terminal = terminalChild.get();
    const char* workdir = options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();
    int childFds[3] = {childEnds[0].get(), childEnds[1].get(), childEnds[2].get()};
    if (terminal >= 0) childFds[0] = childFds[1] = childFds[2] = terminal;

    int reportEnds[2];
    if (::pipe2(reportEnds, O_CLOEXEC) != 0) return fail(StartFailure::Other, std::strerror(errno));
    Fd reportRead(reportEnds[0]), reportWrite(reportEnds[1]);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return fail(StartFailure::Other, std::strerror(errno));
    if (pid == 0) {
        const int report = reportWrite.get();
        auto die = [report](int error) {
            [[maybe_unused]] ssize_t ignored = ::write(report, &error, sizeof error);
            ::_exit(127);
        };
        if (terminal >= 0) {
            // A session of its own (its group too), the terminal its controlling one.
            if (::setsid() < 0 || ::ioctl(terminal, TIOCSCTTY, 0) != 0) die(errno);
        } else if (::setpgid(0, 0) != 0) {
            die(errno);
        }
        if (options.endWithParent) {
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) die(errno);
            if (::getppid() != parent) ::_exit(127);  // gone already, before the signal was set
        }
        // Signals we ignore or block would stay ignored or blocked in the program.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (int number = 1; number < NSIG; ++number) ::sigaction(number, &standard, nullptr);
        for (int fd = 0; fd < 3; ++fd)
            if (childFds[fd] >= 0 && ::dup2(childFds[fd], fd) < 0) die(errno);
        // None of our other descriptors (connections, sockets, files) goes on.
        ::syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */);
        if (options.account) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(options.account->group) != 0 ||
                ::setuid(options.account->user) != 0)
                die(errno);
        }
        if (workdir && ::chdir(workdir) != 0) die(errno);
        ::execve(programText.c_str(), argp.data(), envp.data());
        die(errno);
    }
    reportWrite.reset();
    for (Fd& end : childEnds) end.reset();
    int error = 0;
    ssize_t got;
    while ((got = ::read(reportRead.get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof error)) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return fail(failureOf(error), std::strerror(error));
    }
    pid_ = pid;
    // Ready (readable) once the child has ended: every wait sleeps on it.
    handle_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (handle_ < 0) {
        const int openError = errno;
        kill();
        pid_ = 0;
        return fail(StartFailure::Other, std::string("pidfd_open: ") + std::strerror(openError));
    }
    inputFd_ = ourEnds[0].release();
    outputFd_ = ourEnds[1].release();
    errorsFd_ = ourEnds[2].release();
    outputPiped_ = streams[1].kind == Stream::Kind::Pipe;
    if (terminal >= 0) {
        terminalChild.reset();
        outputFd_ = ::fcntl(terminalOurs.get(), F_DUPFD_CLOEXEC, 0);
        inputFd_ = terminalOurs.release();
        outputPiped_ = true;
    }
    if (inputFd_ >= 0) ::signal(SIGPIPE, SIG_IGN);  // a child that stopped reading is an error, not our death
    return true;
}

void Child::readCaptured(int& fd, LineTail& tail) {
    char buffer[16384];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        tail.append(std::string_view(buffer, static_cast<std::size_t>(got)));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        closeQuietly(fd);
    }
}

bool Child::reap() {
    if (ended_) return true;
    int status = 0;
    rusage usage{};
    pid_t done;
    while ((done = ::wait4(static_cast<pid_t>(pid_), &status, WNOHANG, &usage)) < 0 && errno == EINTR) {
    }
    if (done == 0) return false;
    if (done > 0) {
        if (WIFEXITED(status))
            exitStatus_ = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            exitStatus_ = 128 + WTERMSIG(status);
        peakMemoryKb_ = usage.ru_maxrss;
        auto microseconds = [](const timeval& t) {
            return std::chrono::microseconds(static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec);
        };
        userTime_ = microseconds(usage.ru_utime);
        systemTime_ = microseconds(usage.ru_stime);
    }
    ended_ = true;  // or not ours to wait for any more
    return true;
}

bool Child::await(int timeoutMs) {
    if (pid_ <= 0 || ended_) return true;
    if (handle_ < 0) {
        // No handle to sleep on (it could not be opened): only the end of an
        // unlimited wait is waited for.
        if (timeoutMs >= 0) return reap();
        int status = 0;
        while (::waitpid(static_cast<pid_t>(pid_), &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {handle_, POLLIN, 0};
        const int captured[2] = {outputPiped_ ? -1 : outputFd_, errorsFd_};
        for (int fd : captured)
            if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
        int left = -1;
        if (timeoutMs >= 0) {
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            left = static_cast<int>(std::max<long long>(rest.count(), 0));
        }
        const int ready = ::poll(fds, count, left);
        if (ready < 0 && errno != EINTR) return reap();
        if (ready > 0) {
            for (nfds_t i = 1; i < count; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                if (fds[i].fd == outputFd_)
                    readCaptured(outputFd_, outputTail_);
                else
                    readCaptured(errorsFd_, errorsTail_);
            }
            if (fds[0].revents & POLLIN) {
                // What the child wrote before it ended; a grandchild that keeps
                // the pipe open is not waited for.
                for (int* fd : {&outputFd_, &errorsFd_}) {
                    if (*fd < 0 || (fd == &outputFd_ && outputPiped_)) continue;
                    ::fcntl(*fd, F_SETFL, ::fcntl(*fd, F_GETFL) | O_NONBLOCK);
                    LineTail& tail = fd == &outputFd_ ? outputTail_ : errorsTail_;
                    while (*fd >= 0) {
                        char buffer[16384];
                        const ssize_t got = ::read(*fd, buffer, sizeof buffer);
                        if (got > 0) {
                            tail.append(std::string_view(buffer, static_cast<std::size_t>(got)));
                            continue;
                        }
                        if (got < 0 && errno == EINTR) continue;
                        if (got == 0) closeQuietly(*fd);
                        break;
                    }
                }
                return reap();
            }
        }
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
    }
}

bool Child::write(std::string_view text) {
    while (!text.empty()) {
        if (inputFd_ < 0) return false;
        const ssize_t written = ::write(inputFd_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void Child::closeInput() { closeQuietly(inputFd_); }

std::optional<std::string> Child::readLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        if (outputFd_ < 0 || !outputPiped_) return std::nullopt;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd fd{outputFd_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(outputFd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            closeQuietly(outputFd_);
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string Child::readSome(std::chrono::milliseconds limit) {
    if (!pending_.empty()) return std::exchange(pending_, {});
    if (outputFd_ < 0 || !outputPiped_) return {};
    pollfd fd{outputFd_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(std::clamp<long long>(limit.count(), 0, 1LL << 30))) <= 0) return {};
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(outputFd_, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    // A terminal whose child has ended reads as an error (EIO), a pipe as its end.
    if (got <= 0) {
        closeQuietly(outputFd_);
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(got));
}

void Child::signal(int number) {
    if (pid_ <= 0) return;
    // The group first: a shell script's own children go with it. The
    // group's id is not reused while any of its members lives.
    if (::kill(-static_cast<pid_t>(pid_), number) == 0) return;
    if (!ended_ && handle_ >= 0) ::syscall(SYS_pidfd_send_signal, handle_, number, nullptr, 0);
}

void Child::terminate() { signal(SIGTERM); }

void Child::kill() {
    if (pid_ <= 0) return;
    signal(SIGKILL);
    await(-1);
    // What the child left behind goes too.
    ::kill(-static_cast<pid_t>(pid_), SIGKILL);
}

void Child::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    terminate();
    if (!wait(grace)) signal(SIGKILL);
    kill();
}

void Child::release() {
    closeQuietly(handle_);
    pid_ = 0;
    inputFd_ = outputFd_ = errorsFd_ = -1;  // left open on purpose
}

}  // namespace sys
