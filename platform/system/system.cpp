#include "platform/system/system.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <map>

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

namespace {

std::vector<std::string> childEnvironment(const RunOptions& options) {
    std::map<std::string, std::string> vars;
    std::vector<std::string> order;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        std::string name = entry.substr(0, entry.find('='));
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

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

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

namespace {

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// fork and exec with the parent-death signal set, which posix_spawn cannot
// do. Between fork and exec only async-signal-safe calls. Returns 0 or the
// errno of what failed, in the child included (through a close-on-exec pipe).
int spawnEndingWithParent(pid_t& pid, char* const* argp, char* const* envp, const RunOptions& options,
                          bool searchPath) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t parent = ::getpid();
    const char* out = options.standardOutput.empty() ? nullptr : options.standardOutput.c_str();
    const char* err = options.standardError.empty() ? nullptr : options.standardError.c_str();
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (child == 0) {
        ::close(report[0]);
        auto fail = [&](int error) {
            [[maybe_unused]] ssize_t ignored = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        };
        if (options.ownProcessGroup && ::setpgid(0, 0) != 0) fail(errno);
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail(errno);
        if (::getppid() != parent) ::_exit(127);  // gone already, before the signal was set
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const auto& [fd, file] : {std::pair{STDOUT_FILENO, out}, std::pair{STDERR_FILENO, err}}) {
            if (!file) continue;
            const int opened = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (opened < 0 || ::dup2(opened, fd) < 0) fail(errno);
            ::close(opened);
        }
        if (searchPath)
            ::execvpe(argp[0], argp, envp);
        else
            ::execve(argp[0], argp, envp);
        fail(errno);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        return error;
    }
    pid = child;
    return 0;
}

}  // namespace

Child::~Child() {
    if (running()) {
        signal(SIGKILL);
        reap(true);
        if (ownGroup_) ::kill(-pid_, SIGKILL);
    }
}

bool Child::start(const std::vector<std::string>& argv, const RunOptions& options) {
    if (running()) {
        error_ = "a child is running";
        return false;
    }
    pid_ = 0;
    ended_ = false;
    exitStatus_ = -1;
    error_.clear();
    if (argv.empty() || argv[0].empty()) {
        error_ = "no program given";
        return false;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> env = childEnvironment(options);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);

    FileActions actions;
    if (!options.standardOutput.empty())
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, options.standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!options.standardError.empty())
        posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, options.standardError.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    SpawnAttributes attributes;
    if (options.ownProcessGroup) {
        posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(attributes.get(), 0);
    }

    pid_t pid = 0;
    const bool searchPath = argv[0].find('/') == std::string::npos;
    int rc = 0;
    if (options.endWithParent)
        rc = spawnEndingWithParent(pid, argp.data(), envp.data(), options, searchPath);
    else if (searchPath)
        rc = posix_spawnp(&pid, argp[0], actions.get(), attributes.get(), argp.data(), envp.data());
    else
        rc = posix_spawn(&pid, argp[0], actions.get(), attributes.get(), argp.data(), envp.data());
    if (rc != 0) {
        error_ = std::strerror(rc);
        return false;
    }
    pid_ = pid;
    ownGroup_ = options.ownProcessGroup;
    return true;
}

bool Child::reap(bool block) {
    if (pid_ <= 0) return true;
    if (ended_) return true;
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid_, &status, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done == 0) return false;
    ended_ = true;
    if (done < 0) return true;  // not ours to wait for any more
    if (WIFEXITED(status))
        exitStatus_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitStatus_ = 128 + WTERMSIG(status);
    return true;
}

bool Child::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (reap(false)) return true;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return false;
        const auto nap = std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(10));
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(nap).count();
        timespec pause{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        nanosleep(&pause, nullptr);
    }
}

int Child::waitForExit() {
    reap(true);
    return exitStatus_;
}

void Child::signal(int number) {
    if (!running()) return;
    // The group first: a shell script's own children end with it.
    if (ownGroup_ && ::kill(-pid_, number) == 0) return;
    ::kill(pid_, number);
}

void Child::terminate() { signal(SIGTERM); }

void Child::stop(std::chrono::milliseconds grace) {
    if (!running()) return;
    terminate();
    if (!wait(grace)) {
        signal(SIGKILL);
        reap(true);
    }
    // What the child started and left behind goes too; the group's id
    // cannot be reused while any of them lives.
    if (ownGroup_) ::kill(-pid_, SIGKILL);
}

RunResult run(const std::vector<std::string>& argv, const RunOptions& options) {
    RunResult result;
    Child child;
    if (!child.start(argv, options)) {
        result.error = child.error();
        return result;
    }
    result.started = true;
    result.exitStatus = child.waitForExit();
    // glibc reports a failed exec as exit status 127 from the child.
    if (result.exitStatus == 127 && argv[0].find('/') != std::string::npos && access(argv[0].c_str(), X_OK) != 0) {
        result.started = false;
        result.error = std::strerror(ENOENT);
    }
    return result;
}

}  // namespace sys
