// The console's stop events on Windows, where there are no signals: Ctrl-C
// and Ctrl-Break count as SIGINT, the console's closing, the logoff and the
// shutdown as SIGTERM, so that the exit status is the one of Linux.
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "app/stop_signals.h"
#include "platform/system/system.h"

namespace app {

namespace {

std::atomic<std::atomic<bool>*> stopFlag{nullptr};
std::atomic<int> firstSignal{0};

// Runs on a thread the system starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event) {
    int number = 0;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            number = SIGINT;
            break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            number = SIGTERM;
            break;
        default:
            return FALSE;
    }
    std::atomic<bool>* stop = stopFlag.load();
    if (!stop) return FALSE;
    int none = 0;
    firstSignal.compare_exchange_strong(none, number);
    stop->store(true);
    // The system ends the program as soon as this returns from a close,
    // logoff or shutdown: it does not return, so that the run has the few
    // seconds the system allows to cancel its statement and end its session;
    // the program's own end ends this thread. A stop not carried out within
    // about a second while no orderly stop lives (a call that waits and
    // never looks at the flag) ends the program here.
    auto since = std::chrono::steady_clock::now();
    for (;;) {
        Sleep(100);
        if (sys::OrderlyStop::inProgress())
            since = std::chrono::steady_clock::now();
        else if (std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(900))
            break;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(static_cast<UINT>(128 + firstSignal.load()));
    return TRUE;
}

}  // namespace

StopOnSignals::StopOnSignals(std::atomic<bool>& stop) {
    firstSignal = 0;
    stopFlag = &stop;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

StopOnSignals::~StopOnSignals() {
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    stopFlag = nullptr;
}

int StopOnSignals::received() const { return firstSignal.load(); }

}  // namespace app
