#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The few operating-system services the program uses: its folders and
// starting other programs.
namespace sys {

// The folder of the system's tools: $VELANTRIX_SYSTEM_DIR, else
// /usr/lib/velantrix/system.
std::filesystem::path systemDirectory();

// The folder of the running program, ending with a path separator.
std::string programDirectory();

// The local date and time now, written with strftime's `format`.
std::string localTime(const char* format);

struct RunOptions {
    // Variables set (or replaced) in the child's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // When set, the child's standard output (error) goes to this file, created or truncated.
    std::filesystem::path standardOutput;
    std::filesystem::path standardError;
    // The child leads a process group of its own: signals sent to it reach
    // the programs it starts in turn, and the terminal's Ctrl-C reaches only
    // us, who decide what to stop.
    bool ownProcessGroup = false;
    // The child is killed when we end, however we end (a kill, a crash, a
    // Ctrl-C in the terminal of a window), not only when an owner stops it.
    bool endWithParent = false;
};

struct RunResult {
    bool started = false;
    int exitStatus = -1;  // the exit code, or 128 + signal number
    std::string error;    // why it did not start
};

// Starts argv[0] (a path, or a name looked up in PATH) with the arguments
// as they are — no shell — and waits for it without a time limit.
RunResult run(const std::vector<std::string>& argv, const RunOptions& options = {});

// The file a shell would run for `program`: a name without a slash is looked
// up in PATH (an empty entry is the current folder), a path is taken as given
// and made absolute. Nothing when PATH has no executable file of that name.
std::optional<std::filesystem::path> resolveProgram(const std::string& program);

// A child program that runs while we go on. The destructor kills and reaps a
// child still running, so that none outlives its owner.
class Child {
public:
    Child() = default;
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Starts argv[0] as run() does; false (and error()) when it could not start.
    bool start(const std::vector<std::string>& argv, const RunOptions& options = {});
    const std::string& error() const { return error_; }
    // The child's process id, 0 before a start.
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && !ended_; }
    // Waits at most `timeout` for the child to end; true once it has ended.
    bool wait(std::chrono::milliseconds timeout);
    bool poll() { return wait(std::chrono::milliseconds(0)); }
    // Waits without a time limit; the exit status.
    int waitForExit();
    // The exit code, or 128 + signal number; -1 while running.
    int exitStatus() const { return exitStatus_; }
    // Asks the child (its process group, when it has one) to end.
    void terminate();
    // SIGTERM, then SIGKILL when it is still running after `grace`; reaps it.
    void stop(std::chrono::milliseconds grace);

private:
    void signal(int number);
    bool reap(bool block);

    pid_t pid_ = 0;
    bool ownGroup_ = false;
    bool ended_ = false;
    int exitStatus_ = -1;
    std::string error_;
};

}  // namespace sys
