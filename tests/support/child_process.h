#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"

namespace testsupport {

// A program started from a test, talked to through its standard input and
// output, and ended by its process id: its group killed and the program
// waited for when the object goes, and killed by the system when the test
// program dies first. Its standard error is the test program's.
class ChildProcess {
public:
    // Starts argv[0] (a path) with the arguments; std::runtime_error when it
    // cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);

    int pid() const { return static_cast<int>(child_.processId()); }

    // Writes to its standard input; std::runtime_error when it has gone.
    void write(std::string_view text);
    // The next line of its standard output, without the line end.
    // std::runtime_error when none comes within `limit` (a safety net for a
    // program that hangs, not a measure) or the output ends.
    std::string readLine(std::chrono::milliseconds limit = std::chrono::seconds(30));

    void signal(int number) { child_.signal(number); }
    // Kills it (SIGKILL) and waits for it; nothing when already ended.
    void kill() { child_.kill(); }

private:
    sys::Child child_;
};

}  // namespace testsupport
