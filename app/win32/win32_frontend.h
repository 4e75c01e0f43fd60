#pragma once

// The Windows front end of the component model, on the system's own
// controls. <windows.h> stays out of this header: its macros take the
// application's names (MessageBox, MB_OK).
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace win32front {

// A window handle (HWND) as this header may name it.
using Handle = void*;

class Win32Application;

// Renders one window of the component model as a top-level window with
// child controls and keeps the two in step: model changes update the
// controls, what the user does reaches the model.
class FormView {
public:
    FormView(Win32Application& app, ui::Form& form, bool main, Handle owner);
    ~FormView();
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    ui::Form& form() const { return form_; }
    bool isMain() const { return main_; }
    Handle window() const { return window_; }
    Handle handleFor(const ui::Control* control) const;
    ui::Control* controlFor(Handle handle) const;
    void relayout();
    // Cuts the window off from the view and its model, before either goes.
    void detach();
    // A key went down in one of the window's controls (before the dialog
    // keys are taken): its release there is the control's.
    void keyPressed(Handle control, std::uintptr_t key);
    // Gives the focus to the control after (or before) `from` among those
    // that answer while input is blocked.
    void focusNextAnswering(Handle from, bool backwards);

    // The window procedure's part, called with the message's own words.
    std::intptr_t handle(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& done);
    std::intptr_t handleControl(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                bool& done);

private:
    void build();
    Handle makeControl(ui::Control& control, Handle parent, int id);
    void bind(ui::Control& control, Handle handle);
    void applyFocus();
    void fitLabel(ui::Label& label);

    Win32Application& app_;
    ui::Form& form_;
    bool main_;
    Handle window_ = nullptr;
    Handle tooltip_ = nullptr;
    std::map<const ui::Control*, Handle> handles_;
    std::map<Handle, ui::Control*> controls_;
    std::vector<Handle> containers_;  // the panels, which reach the view as the window does
    std::set<Handle> tabStops_;        // the controls Tab may reach while they are inside the window
    // Set while the view changes a control itself: the control's own
    // notification of the change is not the user's.
    bool syncing_ = false;
    // Keys pressed in a field and not yet released there: the release of a
    // key pressed elsewhere (Enter that closed a message box, the focus then
    // given back here) is not the field's.
    std::set<std::pair<Handle, std::uintptr_t>> pressed_;
};

// The Windows application object of the component model.
class Win32Application : public ui::Application {
public:
    Win32Application();
    ~Win32Application() override;
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    int ShowModal(ui::Form& form) override;
    std::optional<std::string> OpenFile(const std::string& filterDescription, const std::string& pattern,
                                        const std::string& startPath) override;
    std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& startFolder) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    // The window's box in the program's language (the console keeps "Error: ").
    void ShowException(const std::exception& error) override;
    void Post(std::function<void()> task) override;
    void RunLocalLoop(const std::function<bool()>& done) override;

    // Shows the main window; its closing ends run().
    FormView& showMain(ui::Form& form);
    FormView* view(const ui::Form& form) const;
    // Runs a model timer on the window thread's message loop.
    void bindTimer(ui::Timer& timer);
    // The message loop, until the main window has closed.
    void run();
    // Another thread's way to have the main window closed as its close box
    // would, but without the question (a stop from outside: the system
    // ending the session, a console's Ctrl-C).
    std::function<void()> onStopFromOutside;
    void stopFromOutside();
    // Runs the message loop, at most `limit`, until the work the window
    // waits for in a local loop has ended, or the main window has closed:
    // for the end of the session, after which the system may end us.
    void letTheWorkEnd(std::chrono::milliseconds limit);

    // For the window procedures.
    bool runTask();
    void runTimer(std::uintptr_t id);
    void mainClosed() { mainClosed_ = true; }
    // The window a box or dialog of the program belongs to: the innermost
    // modal dialog, else the main window while it is shown.
    Handle ownerWindow() const;
    // Set when a window of the program other than the main window became
    // active: the main window's next activation is only the return from it.
    bool anotherWindowActivated = false;

private:
    // Handles one message; false when the thread was told to quit.
    bool pumpOne();

    Handle tasksWindow_ = nullptr;
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    bool wakePosted_ = false;
    std::map<const ui::Form*, std::unique_ptr<FormView>> views_;
    std::vector<Handle> modal_;
    std::vector<const std::function<bool()>*> localLoops_;  // the conditions of the loops under way, innermost last
    std::map<std::uintptr_t, ui::Timer*> timers_;
    bool mainClosed_ = false;
    bool quit_ = false;
    Handle main_ = nullptr;
};

// UTF-8 to UTF-16 and back, for every text crossing into the system.
std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);

// A model text (CR LF, or a lone LF or CR, between lines) with CR LF between
// its lines, as the system's controls show line breaks.
std::string withCrLf(const std::string& text);

}  // namespace win32front
