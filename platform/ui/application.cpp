/*
 * Runs work on a single window thread. Other threads `Post` tasks into a mutex-guarded queue, and
 * `RunLocalLoop` drains that queue on the window thread until its condition holds. `Call` blocks
 * its caller until its task has run there. `RunAside` runs work on a worker thread while the
 * window thread keeps draining. `setApplication` must be called on the thread that is to become
 * the window thread.
 */
#include "platform/ui/application.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>

namespace ui {

namespace {

// Used until a front end installs itself: reports boxes on standard error.
class StandardErrorApplication : public Application {
public:
    int MessageBox(const std::string& text, const std::string& caption, int) override {
        std::cerr << caption << ": " << text << '\n';
        return 1;
    }
    int ShowModal(Form&) override { return 0; }
};

// Starts as the thread that initialises this file's statics; `setApplication` replaces it with its
// own caller's thread.
std::atomic<std::thread::id> windowThread{std::this_thread::get_id()};
StandardErrorApplication fallback;
Application* current = &fallback;

}  // namespace

Application::Application() = default;

void Application::ShowException(const std::exception& error) { MessageBox(error.what(), "Error", MB_ICONERROR); }

void Application::Post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    queued_.notify_one();
}

void Application::RunLocalLoop(const std::function<bool()>& done) {
    requireWindowThread("the local event loop");
    while (!done()) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            // `done` is checked only between tasks, so a condition that becomes true must be
            // followed by a posted task to wake the loop.
            queued_.wait(lock, [this] { return !tasks_.empty(); });
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        dispatch(task);
    }
}

void Application::Call(const std::function<void()>& task) {
    // On the window thread the task runs directly, since waiting on the queue would block the only
    // thread that drains it.
    if (onWindowThread()) return task();
    std::promise<void> ended;
    Post([&] {
        try {
            task();
            ended.set_value();
        } catch (...) {
            ended.set_exception(std::current_exception());
        }
    });
    ended.get_future().get();
}

void Application::RunAside(const std::function<void()>& work) {
    std::atomic<bool> ended{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued after every task the work queued: the loop ends only once
        // they have all run.
        Post([&ended] { ended = true; });
    });
    // Joins the worker on every way out, including an exception from the loop.
    struct Join {
        std::thread& thread;
        ~Join() { thread.join(); }
    } join{worker};
    RunLocalLoop([&] { return ended.load(); });
    // `failure` is written before the worker posts the task that sets `ended`, so it is complete
    // once the loop has seen `ended`.
    if (failure) std::rethrow_exception(failure);
}

Application& application() { return *current; }

void setApplication(Application* app) {
    current = app ? app : &fallback;
    windowThread = std::this_thread::get_id();
}

bool onWindowThread() { return std::this_thread::get_id() == windowThread.load(); }

void requireWindowThread(const char* what) {
    if (onWindowThread()) return;
    std::fprintf(stderr, "velantrix: %s touched off the window thread\n", what);
    std::abort();
}

// Only `std::exception` is caught; anything else propagates to the caller.
void dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        application().ShowException(error);
    }
}

}  // namespace ui
