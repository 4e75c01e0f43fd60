#pragma once

#include <signal.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/system.h"
#include "tests/support/files.h"

namespace testsupport {

// A real `velantrix-update --console` process on the store in `folder`,
// its report and messages in files there. Its group is killed and it is
// reaped if the test ends before it does.
class UpdaterProcess {
public:
    UpdaterProcess(const std::filesystem::path& folder, const std::string& name)
        : out_(folder / (name + ".out")), err_(folder / (name + ".err")) {
        sys::RunOptions options;
        options.withheld = {"VELANTRIX_*", "DISPLAY"};
        // The run log too stays in the test's folder, never the user's own.
        options.environment = {{"VELANTRIX_REGISTRY", folder.string()},
                               {"VELANTRIX_SYSTEM_DIR", folder.string()},
                               {"VELANTRIX_LOG", (folder / "update.log").string()}};
        options.input = sys::Stream::null();
        options.output = sys::Stream::toFile(out_);
        options.errors = sys::Stream::toFile(err_);
        started_ = child_.start({UPDATER, "--console"}, options);
    }

    int pid() const { return static_cast<int>(child_.processId()); }
    // To the updater alone, as a terminal or a service manager would send it.
    void signal(int number) const {
        if (started_) ::kill(static_cast<pid_t>(child_.processId()), number);
    }
    // The exit code, or 128 + the signal that ended it; -1 when it never started.
    int wait() { return started_ ? child_.waitForExit() : -1; }
    std::string out() const { return readFile(out_); }
    std::string err() const { return readFile(err_); }

private:
    std::filesystem::path out_, err_;
    sys::Child child_;
    bool started_ = false;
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
