#pragma once

// Drives windows of the program the way a user would, through messages to
// their controls, and reads their texts back. Included after the program's
// headers: <windows.h> makes macros of MB_OK and MessageBox.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/win32_frontend.h"

#include <windows.h>

#include <commctrl.h>

#undef MessageBox

namespace windowdriver {

// Runs the window thread's messages for `ms` milliseconds.
inline void spin(win32front::Win32Application& app, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // A thread timer wakes the loop to look at the clock.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
    app.RunLocalLoop([&] { return std::chrono::steady_clock::now() >= end; });
    ::KillTimer(nullptr, timer);
}

// How long a wait for the window lasts at most: far more than a loaded
// machine needs, since a wait ends as soon as what it waits for is there.
inline constexpr int kPatienceMs = 60000;

// Runs the window thread's messages until `done`, at most `ms` milliseconds;
// true when `done` came.
template <typename Done>
bool spinUntil(win32front::Win32Application& app, Done done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
    app.RunLocalLoop([&] { return done() || std::chrono::steady_clock::now() >= end; });
    ::KillTimer(nullptr, timer);
    return done();
}

inline std::string text(HWND window) {
    const int n = ::GetWindowTextLengthW(window);
    std::wstring wide(static_cast<std::size_t>(n) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(std::max(::GetWindowTextW(window, wide.data(), n + 1), 0)));
    return win32front::narrow(wide);
}

inline std::string comboText(HWND combo) {
    const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return {};
    const LRESULT n = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring wide(static_cast<std::size_t>(n) + 1, L'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(static_cast<std::size_t>(n));
    return win32front::narrow(wide);
}

// A child's rectangle in its parent's (or another window's) client coordinates.
inline RECT rectIn(HWND parent, HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Returns once the messages posted before it are handled (a task posted
// now runs after them), and a little more for what they posted in turn.
inline void handled(win32front::Win32Application& app) {
    bool reached = false;
    app.Post([&] { reached = true; });
    spinUntil(app, [&] { return reached; }, 30000);
    spin(app, 30);
}

// A key pressed and released on a control, as the keyboard sends it to the
// control with the focus; the messages are handled before it returns.
inline void pressKey(win32front::Win32Application& app, HWND control, WPARAM key) {
    ::PostMessageW(control, WM_KEYDOWN, key, 1);
    ::PostMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    handled(app);
}

// Characters typed into a field with the focus.
inline void type(win32front::Win32Application& app, HWND control, const std::string& text) {
    for (char c : text) ::PostMessageW(control, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    handled(app);
}

// A left click, as the mouse sends it.
inline void click(win32front::Win32Application& app, HWND control) {
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    handled(app);
}

// Saves what a window shows as a bitmap file, for a person to look at.
inline bool saveBitmap(HWND window, const std::string& path) {
    // What is waiting to be painted, painted first.
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r{};
    ::GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(memory, previous);
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) & ~3u), size = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    bool saved = false;
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        saved = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                std::fwrite(bits, 1, size, out) == size;
        std::fclose(out);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return saved;
}

// Answers the next message box of the window thread (the thread that makes
// it) with `answer`, from a thread of its own, after reading what it says.
class BoxAnswerer {
public:
    struct Box {
        std::string caption, text;
        bool warningIcon = false, errorIcon = false, questionIcon = false;
    };
    // The boxes of `thread` (the calling thread by default).
    explicit BoxAnswerer(int answer, DWORD thread = ::GetCurrentThreadId(), int delayMs = 0)
        : answer_(answer), delayMs_(delayMs), thread_(thread), worker_([this] { watch(); }) {}
    // For a file dialog: the file name typed before the answer.
    BoxAnswerer(int answer, std::wstring fileName)
        : answer_(answer), delayMs_(0), thread_(::GetCurrentThreadId()), fileName_(std::move(fileName)),
          worker_([this] { watch(); }) {}
    ~BoxAnswerer() {
        stop_ = true;
        worker_.join();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    std::vector<Box> seen() {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    bool answered() const { return answered_; }

private:
    static BOOL CALLBACK findBox(HWND window, LPARAM found) {
        wchar_t name[16] = {};
        ::GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK readChild(HWND child, LPARAM into) {
        auto* box = reinterpret_cast<Box*>(into);
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"Static") != 0) return TRUE;
        if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            HICON icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
            box->warningIcon = box->warningIcon || icon == ::LoadIconW(nullptr, IDI_WARNING);
            box->errorIcon = box->errorIcon || icon == ::LoadIconW(nullptr, IDI_ERROR);
            box->questionIcon = box->questionIcon || icon == ::LoadIconW(nullptr, IDI_QUESTION);
        } else if (box->text.empty()) {
            box->text = text(child);
        }
        return TRUE;
    }
    void watch() {
        while (!stop_ && !answered_) {
            HWND box = nullptr;
            ::EnumThreadWindows(thread_, findBox, reinterpret_cast<LPARAM>(&box));
            if (box) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50 + delayMs_));
                Box read;
                read.caption = text(box);
                ::EnumChildWindows(box, readChild, reinterpret_cast<LPARAM>(&read));
                {
                    const std::lock_guard lock(mutex_);
                    seen_.push_back(read);
                }
                // The file name field of the system's file dialogs (edt1, or
                // the combo box cmb13 of the newer layout).
                if (!fileName_.empty())
                    for (int field : {0x480, 0x47C}) ::SetDlgItemTextW(box, field, fileName_.c_str());
                ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer_), 0);
                answered_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    int answer_;
    int delayMs_;
    DWORD thread_;
    std::wstring fileName_;
    std::atomic<bool> stop_{false}, answered_{false};
    std::mutex mutex_;
    std::vector<Box> seen_;
    std::thread worker_;
};

}  // namespace windowdriver
