#include "app/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace app {

namespace {

// Only lock-free atomics: all a signal handler may touch.
std::atomic<std::atomic<bool>*> stopFlag{nullptr};
std::atomic<int> firstSignal{0};
std::atomic<int> wakeWriteFd{-1};
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

extern "C" void onStopSignal(int number) {
    int none = 0;
    firstSignal.compare_exchange_strong(none, number);
    if (std::atomic<bool>* stop = stopFlag.load()) stop->store(true);
    if (const int fd = wakeWriteFd.load(); fd >= 0) {
        const int saved = errno;
        const char byte = 1;
        (void)!::write(fd, &byte, 1);
        errno = saved;
    }
}

}  // namespace

StopOnSignals::StopOnSignals(std::atomic<bool>& stop) {
    firstSignal = 0;
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) == 0) wakeWriteFd = wake_[1];
    stopFlag = &stop;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

StopOnSignals::~StopOnSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    stopFlag = nullptr;
    wakeWriteFd = -1;
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

int StopOnSignals::received() const { return firstSignal.load(); }

}  // namespace app
