#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A program started from a test, talked to through its standard input and
// output, and ended by its pid: killed and waited for when the object goes,
// and killed by the system when the test program dies first. Its standard
// error is the test program's.
class ChildProcess {
public:
    // Starts argv[0] (a path) with the arguments; std::runtime_error when it
    // cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Writes to its standard input; std::runtime_error when it has gone.
    void write(std::string_view text);
    // The next line of its standard output, without the line end.
    // std::runtime_error when none comes within `limit` (a safety net for a
    // program that hangs, not a measure) or the output ends.
    std::string readLine(std::chrono::milliseconds limit = std::chrono::seconds(30));

    void signal(int number);
    // Kills it (SIGKILL) and waits for it; nothing when already ended.
    void kill();

private:
    pid_t pid_ = -1;
    int input_ = -1;   // its standard input
    int output_ = -1;  // its standard output
    std::string pending_;
};

}  // namespace testsupport
