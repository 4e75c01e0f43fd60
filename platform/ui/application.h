#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace ui {

class Form;
class Control;

// Message box flags as the program passes them.
constexpr int MB_OK = 0;
constexpr int MB_ICONERROR = 16;
constexpr int MB_ICONWARNING = 48;

// The application object of a front end: message boxes, modal showing,
// the standard exception display, and the window thread's queue of work
// that other threads hand it. The windows belong to the thread that
// installed the application (the window thread): only it touches them.
class Application {
public:
    Application();
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
    virtual int ShowModal(Form& form) = 0;
    // The open-file dialog: the chosen file's full path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFile(const std::string& filterDescription, const std::string& pattern,
                                                const std::string& startPath) {
        (void)filterDescription, (void)pattern, (void)startPath;
        return std::nullopt;
    }
    // The folder picker: the chosen folder's full path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& startFolder) {
        (void)caption, (void)startFolder;
        return std::nullopt;
    }
    // A question with the answers Yes and No: true for Yes. Where nobody can
    // be asked (a terminal run), the answer is Yes.
    virtual bool Confirm(const std::string& text, const std::string& caption) {
        (void)text, (void)caption;
        return true;
    }
    // The standard exception display: shows the message, the program goes on.
    virtual void ShowException(const std::exception& error);

    // Queues `task` for the window thread, after everything queued before
    // it; safe from any thread. The task runs as an event handler does
    // (dispatch): an exception goes to the standard exception display.
    virtual void Post(std::function<void()> task);
    // Runs the window thread's events and queued tasks until `done` is true;
    // `done` is looked at after every task. Called on the window thread;
    // the one place, besides the message loop, where events are handled.
    virtual void RunLocalLoop(const std::function<bool()>& done);
    // Runs `task` on the window thread and waits for it to end (at once
    // when called there). For another thread that needs the windows: a
    // message box, the company list. Lets the task's exception through.
    void Call(const std::function<void()>& task);
    // Runs `work` on a thread of its own while the window thread goes on
    // handling events; returns on the window thread once the work has ended
    // and every task it queued has run, with the work's exception. Long
    // work started by a window's handler (a run, a backup) goes through here.
    void RunAside(const std::function<void()>& work);

private:
    // The queue of the front ends without an event loop of their own.
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> tasks_;
};

Application& application();
// Installs the application; the calling thread becomes the window thread.
void setApplication(Application* app);

// True on the window thread.
bool onWindowThread();
// Ends the program with a message when called off the window thread: a
// widget touched from another thread is a fault that must not go unseen.
void requireWindowThread(const char* what);

// Runs an event handler the way the message loop does: an exception that
// escapes it goes to the standard exception display.
void dispatch(const std::function<void()>& handler);

}  // namespace ui
