#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The readers of many companies (--status, --schema-check, --dry-run) work
// on several at once and report as if one at a time.
namespace app {

// Runs `work(i)` for each i below `count`, on up to `jobs` threads, each
// taking the next i of the list as it is free (one job: on this thread, each
// reported before the next starts). `report(i, result)` runs on this
// thread, in the list's order, each as soon as it and every one before it
// are done; what a work let escape is thrown here in its turn, once the
// threads have ended. After `stop` no work starts, and the report ends at
// the first that did not.
template <class Result>
void inListOrder(std::size_t count, int jobs, const std::function<Result(std::size_t)>& work,
                 const std::function<void(std::size_t, Result&)>& report, std::atomic<bool>& stop) {
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count && !stop; ++i) {
            Result result = work(i);
            report(i, result);
        }
        return;
    }
    struct Done {
        std::optional<Result> result;
        std::exception_ptr error;
    };
    std::vector<Done> done(count);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    int working = 0;
    std::vector<std::thread> threads;
    auto take = [&] {
        for (;;) {
            std::size_t i;
            {
                const std::lock_guard<std::mutex> hold(mutex);
                if (stop || next >= count) break;
                i = next++;
            }
            Done d;
            try {
                d.result.emplace(work(i));
            } catch (...) {
                d.error = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> hold(mutex);
                done[i] = std::move(d);
            }
            changed.notify_all();
        }
        {
            const std::lock_guard<std::mutex> hold(mutex);
            --working;
        }
        changed.notify_all();
    };
    // The threads end before this returns, on every way out: an error stops
    // the work under way from being followed by more.
    struct Joined {
        std::vector<std::thread>& threads;
        std::atomic<bool>& stop;
        ~Joined() {
            if (std::uncaught_exceptions() > 0) stop = true;
            for (std::thread& t : threads) t.join();
        }
    } joined{threads, stop};
    const int started = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(jobs), count));
    working = started;
    for (int t = 0; t < started; ++t) threads.emplace_back(take);
    for (std::size_t i = 0; i < count; ++i) {
        Done d;
        {
            std::unique_lock<std::mutex> hold(mutex);
            changed.wait(hold, [&] { return done[i].result || done[i].error || working == 0; });
            if (!done[i].result && !done[i].error) break;  // never started: stopped before
            d = std::move(done[i]);
            done[i] = {};
        }
        if (d.error) std::rethrow_exception(d.error);
        report(i, *d.result);
    }
}

}  // namespace app
