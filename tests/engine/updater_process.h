#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"

extern char** environ;

namespace testsupport {

// A real `velantrix-update --console` process on the store in `folder`,
// its report and messages in files there. Killed and reaped by its pid if
// the test ends before it does.
class UpdaterProcess {
public:
    UpdaterProcess(const std::filesystem::path& folder, const std::string& name)
        : out_(folder / (name + ".out")), err_(folder / (name + ".err")) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("VELANTRIX_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
        }
        env.push_back("VELANTRIX_REGISTRY=" + folder.string());
        env.push_back("VELANTRIX_SYSTEM_DIR=" + folder.string());
        std::vector<std::string> argv{UPDATER, "--console"};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> p;
            for (std::string& t : texts) p.push_back(t.data());
            p.push_back(nullptr);
            return p;
        };
        std::vector<char*> args = pointers(argv), vars = pointers(env);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), vars.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~UpdaterProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    UpdaterProcess(const UpdaterProcess&) = delete;
    UpdaterProcess& operator=(const UpdaterProcess&) = delete;

    pid_t pid() const { return pid_; }
    void signal(int number) const {
        if (pid_ > 0) kill(pid_, number);
    }
    // The exit code, or 128 + the signal that ended it; -1 when it never started.
    int wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string out() const { return readFile(out_); }
    std::string err() const { return readFile(err_); }

private:
    std::filesystem::path out_, err_;
    pid_t pid_ = 0;
};

// Polls until `condition` holds; false after a minute, for a test that would
// otherwise hang when its process never gets there.
inline bool eventually(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace testsupport
