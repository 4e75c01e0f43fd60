#pragma once

#include <atomic>
#include <csignal>
#include <thread>

namespace app {

// While it lives, SIGINT and SIGTERM (on Windows the console's Ctrl-C and
// Ctrl-Break, and its closing, logoff and shutdown) stop the run instead of
// killing the program: the handler only sets `stop` (the run checks it between rows and
// in every wait slice, then cancels what the server runs and closes the
// session). A stop that is not carried out within about a second while no
// sys::OrderlyStop lives (a call that waits and never looks at `stop`: an
// open, a prompt, a connect) ends the program there, with 128 + the
// signal's number. The previous handlers come back when it goes.
class StopOnSignals {
public:
    explicit StopOnSignals(std::atomic<bool>& stop);
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // The signal that came (the first one), 0 when none.
    int received() const;
#ifndef _WIN32
    // Becomes readable when a signal comes: for an event loop that must
    // act on it (the window closes).
    int wakeFd() const { return wake_[0]; }

private:
    // Ends the program when a stop is not carried out in time (see above).
    void watch();
    int wake_[2] = {-1, -1};
    int watch_[2] = {-1, -1};  // a signal's byte, or kQuit when we go
    std::thread watcher_;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
#endif
};

}  // namespace app
