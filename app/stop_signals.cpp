#include "app/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>

#include "platform/system/system.h"

namespace app {

namespace {

// Only lock-free atomics: all a signal handler may touch.
std::atomic<std::atomic<bool>*> stopFlag{nullptr};
std::atomic<int> firstSignal{0};
std::atomic<int> wakeWriteFd{-1};
std::atomic<int> watchWriteFd{-1};
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

extern "C" void onStopSignal(int number) {
    int none = 0;
    firstSignal.compare_exchange_strong(none, number);
    if (std::atomic<bool>* stop = stopFlag.load()) stop->store(true);
    const int saved = errno;
    const char byte = 1;
    for (const int fd : {wakeWriteFd.load(), watchWriteFd.load()})
        if (fd >= 0) (void)!::write(fd, &byte, 1);
    errno = saved;
}

constexpr char kQuit = 0;
// How long a stop may wait, outside every orderly stop, before the program ends.
constexpr auto kStopLimit = std::chrono::milliseconds(900);

// What was printed goes out before the end, unless the stream is held by a
// thread that waits in a write: then it is lost rather than waited for.
void flushWithoutWaiting(std::FILE* stream) {
    if (::ftrylockfile(stream) != 0) return;
    ::fflush_unlocked(stream);
    ::funlockfile(stream);
}

}  // namespace

StopOnSignals::StopOnSignals(std::atomic<bool>& stop) {
    firstSignal = 0;
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) == 0) wakeWriteFd = wake_[1];
    if (::pipe2(watch_, O_CLOEXEC | O_NONBLOCK) == 0) {
        watchWriteFd = watch_[1];
        watcher_ = std::thread([this] { watch(); });
    }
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
    watchWriteFd = -1;
    if (watcher_.joinable()) {
        (void)!::write(watch_[1], &kQuit, 1);
        watcher_.join();
    }
    for (int fd : {wake_[0], wake_[1], watch_[0], watch_[1]})
        if (fd >= 0) ::close(fd);
}

void StopOnSignals::watch() {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> since;  // the stop, or the end of the last orderly stop
    for (;;) {
        pollfd ready{watch_[0], POLLIN, 0};
        const int slice = since ? 100 : -1;
        if (::poll(&ready, 1, slice) > 0) {
            char bytes[16];
            const ssize_t n = ::read(watch_[0], bytes, sizeof bytes);
            for (ssize_t i = 0; i < n; ++i)
                if (bytes[i] == kQuit) return;
            if (n > 0 && !since) since = Clock::now();
        }
        if (!since) continue;
        if (sys::OrderlyStop::inProgress()) {
            since = Clock::now();
            continue;
        }
        if (Clock::now() - *since < kStopLimit) continue;
        flushWithoutWaiting(stdout);
        flushWithoutWaiting(stderr);
        ::_exit(128 + firstSignal.load());
    }
}

int StopOnSignals::received() const { return firstSignal.load(); }

}  // namespace app
