#include "app/win32/win32_frontend.h"

#include "platform/ui/components.h"
#include "platform/ui/strings.h"

// After the program's headers: <windows.h> makes macros of MB_OK and MessageBox.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shobjidl.h>

#undef MessageBox

#include <algorithm>
#include <chrono>
#include <vector>
#include <cwchar>
#include <string_view>
#include <tuple>

namespace win32front {

namespace {

constexpr wchar_t kFormClass[] = L"VelantrixWindow";
constexpr wchar_t kPanelClass[] = L"VelantrixPanel";
constexpr wchar_t kTasksClass[] = L"VelantrixTasks";
// A queued task is waiting; the main window was activated from outside.
constexpr UINT kTaskMessage = WM_APP + 1;
constexpr UINT kActivatedMessage = WM_APP + 2;
constexpr UINT kStopMessage = WM_APP + 3;
// The controls' identifiers, clear of IDOK and IDCANCEL, which the dialog
// keys send to the window.
constexpr int kFirstControlId = 1000;

HWND hwnd(Handle h) { return static_cast<HWND>(h); }

COLORREF toColorRef(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Appends lines (CR LF between them) to a memo: the last line in view from
// its start (a long line does not leave the report scrolled sideways), or
// the first lines.
void appendToMemo(HWND h, const std::wstring& lines, bool keepsEndInView) {
    const int end = ::GetWindowTextLengthW(h);
    const std::wstring text = (end > 0 ? L"\r\n" : L"") + lines;
    ::SendMessageW(h, EM_SETSEL, end, end);
    ::SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    const LRESULT last = keepsEndInView ? ::SendMessageW(h, EM_GETLINECOUNT, 0, 0) - 1 : 0;
    const LRESULT start = ::SendMessageW(h, EM_LINEINDEX, static_cast<WPARAM>(last), 0);
    ::SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(start), start);
    ::SendMessageW(h, EM_SCROLLCARET, 0, 0);
}

// Lines added while a posted task runs reach their memo in one piece when
// the task ends, or sooner when the thread goes back to its messages (a
// local loop, or a box the task shows): the edit control lays out its wrapped lines again on
// every append, and a report of thousands of lines took minutes line by line.
struct MemoBatch {
    int tasks = 0;  // posted tasks running, one inside another's local loop
    struct Pending {
        HWND memo;
        std::wstring lines;
        bool keepsEndInView;
    };
    std::vector<Pending> pending;

    void add(HWND memo, std::wstring line, bool keepsEndInView) {
        if (tasks == 0) {
            appendToMemo(memo, line, keepsEndInView);
            return;
        }
        for (Pending& p : pending)
            if (p.memo == memo) {
                p.lines += L"\r\n" + line;
                return;
            }
        pending.push_back({memo, std::move(line), keepsEndInView});
    }
    void cleared(HWND memo) {
        std::erase_if(pending, [memo](const Pending& p) { return p.memo == memo; });
    }
    void flush() {
        std::vector<Pending> out;
        out.swap(pending);
        for (const Pending& p : out) appendToMemo(p.memo, p.lines, p.keepsEndInView);
    }
};

MemoBatch& memoBatch() {
    static MemoBatch batch;  // the window thread's
    return batch;
}

// One font object per face, height and weight, for the life of the program.
HFONT fontFor(const ui::Font& font) {
    static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
    auto key = std::make_tuple(font.name, font.height, font.bold);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    HFONT made = ::CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, widen(font.name).c_str());
    fonts.emplace(key, made);
    return made;
}

// The size a text takes in a font: on one line per line break, or wrapped
// within `width` when it is given.
SIZE textExtent(HWND window, const ui::Font& font, const std::string& text, int width) {
    HDC dc = ::GetDC(window);
    HGDIOBJ previous = ::SelectObject(dc, fontFor(font));
    const std::wstring wide = widen(withCrLf(text.empty() ? " " : text));
    RECT r{0, 0, width > 0 ? width : 0, 0};
    ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (width > 0 ? DT_WORDBREAK : 0));
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    return {r.right - r.left, r.bottom - r.top};
}

std::wstring windowText(HWND window) {
    const int n = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(window, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

// The pictures on the buttons: the system's own icons, at the small size.
HICON glyphIcon(ui::Glyph glyph) {
    LPCWSTR id = nullptr;
    switch (glyph) {
        case ui::Glyph::Close:
            id = IDI_HAND;
            break;
        case ui::Glyph::Terminal:
            id = IDI_APPLICATION;
            break;
        case ui::Glyph::Update:
            id = IDI_INFORMATION;
            break;
        case ui::Glyph::None:
            return nullptr;
    }
    return static_cast<HICON>(::LoadImageW(nullptr, id, IMAGE_ICON, 16, 16, LR_SHARED));
}

bool isUserInput(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) ||
           message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_DEADCHAR;
}

FormView* viewOf(HWND window) { return reinterpret_cast<FormView*>(::GetWindowLongPtrW(window, GWLP_USERDATA)); }

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (FormView* view = viewOf(window)) {
        bool done = false;
        const LRESULT result = view->handle(window, message, wParam, lParam, done);
        if (done) return result;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* view = reinterpret_cast<FormView*>(data);
    bool done = false;
    const LRESULT result = view->handleControl(window, message, wParam, lParam, done);
    if (done) return result;
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(window, controlProc, 1);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK tasksProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* app = reinterpret_cast<Win32Application*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (app) switch (message) {
            case kTaskMessage:
                app->runTask();
                return 0;
            case WM_TIMER:
                app->runTimer(wParam);
                return 0;
            case kStopMessage:
                if (app->onStopFromOutside) ui::dispatch(app->onStopFromOutside);
                return 0;
            default:
                break;
        }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void registerClasses(HINSTANCE instance) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = formProc;
    form.hInstance = instance;
    form.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (!form.hIcon) form.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    form.lpszClassName = kFormClass;
    ::RegisterClassExW(&form);
    WNDCLASSEXW panel = form;
    panel.hIcon = nullptr;
    panel.lpszClassName = kPanelClass;
    ::RegisterClassExW(&panel);
    WNDCLASSEXW tasks{};
    tasks.cbSize = sizeof tasks;
    tasks.lpfnWndProc = tasksProc;
    tasks.hInstance = instance;
    tasks.lpszClassName = kTasksClass;
    ::RegisterClassExW(&tasks);
}

}  // namespace

std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string withCrLf(const std::string& text) {
    std::string joined;
    bool first = true;
    for (const std::string& line : ui::splitDisplayLines(text)) {
        if (!first) joined += "\r\n";
        joined += line;
        first = false;
    }
    return joined;
}

// ---------------------------------------------------------------- FormView

FormView::FormView(Win32Application& app, ui::Form& form, bool main, Handle owner)
    : app_(app), form_(form), main_(main) {
    DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (form.borderStyle == ui::BorderStyle::Sizeable) style |= WS_THICKFRAME;
    if (form.minimizeBox && main) style |= WS_MINIMIZEBOX;
    if (form.maximizeBox && main && form.borderStyle == ui::BorderStyle::Sizeable) style |= WS_MAXIMIZEBOX;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (!main) exStyle |= WS_EX_DLGMODALFRAME;
    RECT outer{0, 0, form.clientWidth, form.clientHeight};
    ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // Centred on the screen's work area, as both windows are.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.left + std::max(0L, (work.right - work.left - width) / 2);
    const int y = work.top + std::max(0L, (work.bottom - work.top - height) / 2);
    window_ = ::CreateWindowExW(exStyle, kFormClass, widen(form.Caption()).c_str(), style, x, y, width, height,
                                hwnd(owner), nullptr, ::GetModuleHandleW(nullptr), this);
    ::SendMessageW(hwnd(window_), WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(form.font)), FALSE);
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(window_), nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    build();
    form.changed.connect([this] { applyFocus(); });
    relayout();
}

FormView::~FormView() {
    detach();
    if (window_) ::DestroyWindow(hwnd(window_));
}

void FormView::detach() {
    // The window procedures no longer reach the view and its model (which
    // may be gone: nothing of it is touched here).
    for (Handle container : containers_) ::SetWindowLongPtrW(hwnd(container), GWLP_USERDATA, 0);
    controls_.clear();
    if (window_) ::SetWindowLongPtrW(hwnd(window_), GWLP_USERDATA, 0);
}

Handle FormView::handleFor(const ui::Control* control) const {
    if (control == &form_) return window_;
    auto it = handles_.find(control);
    return it == handles_.end() ? nullptr : it->second;
}

ui::Control* FormView::controlFor(Handle handle) const {
    auto it = controls_.find(handle);
    return it == controls_.end() ? nullptr : it->second;
}

void FormView::build() {
    int id = kFirstControlId;
    for (ui::Control* control : form_.controls()) {
        Handle parent = control->Parent() == &form_ ? window_ : handleFor(control->Parent());
        if (!parent) parent = window_;
        Handle handle = makeControl(*control, parent, id++);
        handles_[control] = handle;
        controls_[handle] = control;
        bind(*control, handle);
    }
}

Handle FormView::makeControl(ui::Control& control, Handle parent, int id) {
    const ui::Bounds& b = control.bounds;
    const wchar_t* windowClass = L"STATIC";
    std::wstring text;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    int height = b.height;
    if (auto* label = dynamic_cast<ui::Label*>(&control)) {
        style |= SS_NOPREFIX | (label->wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
        text = widen(withCrLf(label->Caption()));
    } else if (auto* memo = dynamic_cast<ui::Memo*>(&control)) {
        windowClass = L"EDIT";
        exStyle |= WS_EX_CLIENTEDGE;
        style |= WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
        if (memo->readOnly) style |= ES_READONLY;
        if (memo->verticalScrollBar) style |= WS_VSCROLL;
        if (!memo->wordWrap) style |= ES_AUTOHSCROLL | (memo->horizontalScrollBar ? WS_HSCROLL : 0);
        std::string lines;
        for (const std::string& line : memo->Lines.lines()) lines += (lines.empty() ? "" : "\r\n") + withCrLf(line);
        text = widen(lines);
    } else if (auto* edit = dynamic_cast<ui::Edit*>(&control)) {
        windowClass = L"EDIT";
        exStyle |= WS_EX_CLIENTEDGE;
        style |= WS_TABSTOP | ES_AUTOHSCROLL | (edit->passwordChar ? ES_PASSWORD : 0);
        text = widen(edit->Text());
    } else if (dynamic_cast<ui::ComboBox*>(&control)) {
        windowClass = L"COMBOBOX";
        style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        // The height of a drop-down list is that of its open list.
        height = 240;
    } else if (auto* button = dynamic_cast<ui::Button*>(&control)) {
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        text = widen(withCrLf(button->Caption()));
    } else if (dynamic_cast<ui::ProgressBar*>(&control)) {
        windowClass = PROGRESS_CLASSW;
    } else if (b.height > 0 && b.height <= 3) {
        // A panel a few pixels high is a separator line.
        style |= SS_ETCHEDHORZ;
    } else {
        windowClass = kPanelClass;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    HWND handle = ::CreateWindowExW(exStyle, windowClass, text.c_str(), style, b.left, b.top, std::max(b.width, 0),
                                    std::max(height, 0), hwnd(parent), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    ::GetModuleHandleW(nullptr), windowClass == kPanelClass ? this : nullptr);
    ::SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(control.font)), FALSE);
    if (windowClass == kPanelClass) containers_.push_back(handle);
    if (style & WS_TABSTOP) tabStops_.insert(handle);
    if (windowClass != kPanelClass) ::SetWindowSubclass(handle, controlProc, 1, reinterpret_cast<DWORD_PTR>(this));
    if (b.width <= 0 || b.height <= 0) {
        // Sized to its caption, as a label that sizes itself.
        if (auto* label = dynamic_cast<ui::Label*>(&control)) {
            const SIZE size = textExtent(handle, control.font, label->Caption(), 0);
            ::SetWindowPos(handle, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return handle;
}

void FormView::fitLabel(ui::Label& label) {
    if (label.bounds.width > 0 && label.bounds.height > 0) return;
    if (label.align != ui::Align::None) return relayout();
    HWND h = hwnd(handleFor(&label));
    const SIZE size = textExtent(h, label.font, label.Caption(), 0);
    ::SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormView::bind(ui::Control& control, Handle handle) {
    HWND h = hwnd(handle);
    if (!control.hint.empty() && tooltip_) {
        // The tool tip keeps a copy of the text.
        std::wstring hint = widen(control.hint);
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V1_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd(window_);
        tool.uId = reinterpret_cast<UINT_PTR>(h);
        tool.lpszText = hint.data();
        ::SendMessageW(hwnd(tooltip_), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // A disabled panel disables what it holds, and it looks so: the system
    // greys only the controls disabled themselves.
    auto enabled = [&control] {
        for (const ui::Control* c = &control; c; c = c->Parent())
            if (!c->Enabled()) return false;
        return true;
    };
    ::EnableWindow(h, enabled());
    ::ShowWindow(h, control.Visible() ? SW_SHOWNA : SW_HIDE);
    for (ui::Control* parent = control.Parent(); parent; parent = parent->Parent())
        parent->changed.connect([h, enabled] { ::EnableWindow(h, enabled()); });
    control.changed.connect([this, &control, h, enabled, color = control.font.color]() mutable {
        // The colour is asked for at every painting: painted again.
        if (control.font.color != color) {
            color = control.font.color;
            ::InvalidateRect(h, nullptr, TRUE);
        }
        ::EnableWindow(h, enabled());
        const bool shown = (::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0;
        if (shown != control.Visible()) {
            ::ShowWindow(h, control.Visible() ? SW_SHOWNA : SW_HIDE);
            relayout();
        }
    });
    if (auto* label = dynamic_cast<ui::Label*>(&control)) {
        label->changed.connect([this, label, h] {
            const std::wstring text = widen(withCrLf(label->Caption()));
            if (windowText(h) == text) return;
            ::SetWindowTextW(h, text.c_str());
            fitLabel(*label);
        });
    } else if (auto* memo = dynamic_cast<ui::Memo*>(&control)) {
        // No limit but memory on what the report may hold.
        ::SendMessageW(h, EM_SETLIMITTEXT, 0, 0);
        memo->Lines.added.connect([h, memo](const std::string& line) {
            memoBatch().add(h, widen(withCrLf(line)), memo->keepsEndInView);
        });
        memo->Lines.cleared.connect([h] {
            memoBatch().cleared(h);
            ::SetWindowTextW(h, L"");
        });
    } else if (auto* edit = dynamic_cast<ui::Edit*>(&control)) {
        if (edit->passwordChar) ::SendMessageW(h, EM_SETPASSWORDCHAR, static_cast<WPARAM>(edit->passwordChar), 0);
        edit->changed.connect([this, edit, h] {
            const std::wstring text = widen(edit->Text());
            if (windowText(h) == text) return;
            syncing_ = true;
            ::SetWindowTextW(h, text.c_str());
            syncing_ = false;
        });
    } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
        auto refill = [this, combo, h] {
            syncing_ = true;
            const int count = static_cast<int>(::SendMessageW(h, CB_GETCOUNT, 0, 0));
            bool same = count == combo->Count();
            for (int i = 0; same && i < count; ++i) {
                const int n = static_cast<int>(::SendMessageW(h, CB_GETLBTEXTLEN, i, 0));
                std::wstring item(static_cast<std::size_t>(std::max(n, 0)) + 1, L'\0');
                ::SendMessageW(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
                item.resize(static_cast<std::size_t>(std::max(n, 0)));
                same = item == widen(combo->Item(i));
            }
            if (!same) {
                ::SendMessageW(h, CB_RESETCONTENT, 0, 0);
                for (const std::string& item : combo->Items())
                    ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
            }
            ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(combo->ItemIndex()), 0);
            syncing_ = false;
        };
        refill();
        combo->changed.connect(refill);
    } else if (auto* button = dynamic_cast<ui::Button*>(&control)) {
        if (button->hasGlyph)
            if (HICON icon = glyphIcon(button->glyph))
                ::SendMessageW(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    } else if (auto* bar = dynamic_cast<ui::ProgressBar*>(&control)) {
        auto apply = [bar, h] {
            ::SendMessageW(h, PBM_SETRANGE32, 0, std::max(bar->Max(), 1));
            ::SendMessageW(h, PBM_SETPOS, static_cast<WPARAM>(bar->Position()), 0);
        };
        apply();
        bar->changed.connect(apply);
    }
}

void FormView::keyPressed(Handle control, std::uintptr_t key) {
    if (dynamic_cast<ui::Edit*>(controlFor(control))) pressed_.insert({control, key});
}

void FormView::focusNextAnswering(Handle from, bool backwards) {
    ui::Control* next = form_.nextAnswering(controlFor(from), backwards, [this](const ui::Control& c) {
        HWND h = hwnd(handleFor(&c));
        return h && ::IsWindowVisible(h) && ::IsWindowEnabled(h);
    });
    if (next) ::SetFocus(hwnd(handleFor(next)));
}

void FormView::applyFocus() {
    HWND target = hwnd(handleFor(form_.ActiveControl()));
    if (!target || ::GetFocus() == target) return;
    // Focus given while the window is not the active one waits for its
    // activation: taking it now would activate the window.
    if (::GetActiveWindow() != hwnd(window_)) return;
    ::SetFocus(target);
}

// Aligned controls take the edges of their parent in declaration order,
// the client-aligned one takes what is left; hidden ones take no space.
void FormView::relayout() {
    std::map<HWND, RECT> free;
    for (ui::Control* control : form_.controls()) {
        if (control->align == ui::Align::None) continue;
        HWND h = hwnd(handleFor(control));
        HWND parent = ::GetParent(h);
        if (!free.count(parent)) {
            int margin = 0;
            if (auto* panel = dynamic_cast<ui::Panel*>(control->Parent())) margin = panel->innerMargin;
            if (parent == hwnd(window_)) margin = 3;
            RECT r{};
            ::GetClientRect(parent, &r);
            ::InflateRect(&r, -margin, -margin);
            free[parent] = r;
        }
        if (!control->Visible()) continue;
        RECT& area = free[parent];
        const int width = area.right - area.left;
        int h2 = control->bounds.height;
        if (auto* label = dynamic_cast<ui::Label*>(control); label && (h2 <= 0 || label->wordWrap))
            h2 = textExtent(h, control->font, label->Caption(), label->wordWrap ? width : 0).cy;
        if (h2 <= 0) h2 = 21;
        switch (control->align) {
            case ui::Align::Top:
                ::MoveWindow(h, area.left, area.top, width, h2, TRUE);
                area.top += h2;
                break;
            case ui::Align::Bottom:
                ::MoveWindow(h, area.left, area.bottom - h2, width, h2, TRUE);
                area.bottom -= h2;
                break;
            default:
                break;
        }
    }
    for (ui::Control* control : form_.controls()) {
        if (control->align != ui::Align::Client) continue;
        HWND h = hwnd(handleFor(control));
        auto it = free.find(::GetParent(h));
        RECT r{};
        if (it != free.end()) {
            r = it->second;
        } else {
            ::GetClientRect(::GetParent(h), &r);
            ::InflateRect(&r, -3, -3);
        }
        ::MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    // A control placed outside the window is never seen: Tab must not give
    // it the focus, nor what is typed next.
    RECT client{};
    ::GetClientRect(hwnd(window_), &client);
    for (Handle handle : tabStops_) {
        HWND h = hwnd(handle);
        RECT r{}, common{};
        ::GetWindowRect(h, &r);
        ::MapWindowPoints(nullptr, hwnd(window_), reinterpret_cast<POINT*>(&r), 2);
        const bool inside = ::IntersectRect(&common, &client, &r) != 0;
        const LONG style = ::GetWindowLongW(h, GWL_STYLE);
        ::SetWindowLongW(h, GWL_STYLE, inside ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

std::intptr_t FormView::handle(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                               bool& done) {
    HWND h = hwnd(window);
    const bool top = h == hwnd(window_);
    switch (message) {
        case WM_COMMAND: {
            HWND from = reinterpret_cast<HWND>(lParam);
            const int code = HIWORD(wParam);
            ui::Control* control = from ? controlFor(from) : nullptr;
            done = true;
            if (!control) {
                // The dialog keys: Escape closes a dialog as its close box
                // does, through the model, whose closing may have work to stop.
                if (top && !main_ && LOWORD(wParam) == IDCANCEL && !form_.inputBlocked)
                    ui::dispatch([&] { form_.Close(); });
                return 0;
            }
            if (syncing_ || (form_.inputBlocked && !control->answersWhileBlocked)) return 0;
            if (auto* button = dynamic_cast<ui::Button*>(control); button && code == BN_CLICKED) {
                if (::IsWindowEnabled(from)) ui::dispatch([&] { button->Click(); });
            } else if (auto* edit = dynamic_cast<ui::Edit*>(control); edit && code == EN_CHANGE) {
                edit->SetText(narrow(windowText(from)));
            } else if (auto* combo = dynamic_cast<ui::ComboBox*>(control); combo && code == CBN_SELCHANGE) {
                const int index = static_cast<int>(::SendMessageW(from, CB_GETCURSEL, 0, 0));
                ui::dispatch([&] { combo->Pick(index); });
            }
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            HWND child = reinterpret_cast<HWND>(lParam);
            ui::Control* control = controlFor(child);
            if (!control) break;
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, toColorRef(control->font.color));
            const bool field = dynamic_cast<ui::Memo*>(control) || dynamic_cast<ui::Edit*>(control);
            const int colour = field ? COLOR_WINDOW : COLOR_BTNFACE;
            ::SetBkColor(dc, ::GetSysColor(colour));
            done = true;
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(colour));
        }
        default:
            break;
    }
    if (!top) return 0;
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Another window of the program (a box, a dialog) takes over.
                HWND next = reinterpret_cast<HWND>(lParam);
                if (main_ && next && ::GetWindowThreadProcessId(next, nullptr) == ::GetCurrentThreadId())
                    app_.anotherWindowActivated = true;
                break;
            }
            done = true;
            ::DefWindowProcW(h, message, wParam, lParam);
            // The focus goes back where it was, or to the first control that takes it.
            if (HWND focus = hwnd(handleFor(form_.ActiveControl())); focus && ::IsWindowVisible(focus))
                ::SetFocus(focus);
            else if (HWND first = ::GetNextDlgTabItem(h, nullptr, FALSE))
                ::SetFocus(first);
            if (main_) {
                // The return from the program's own box is no activation: a
                // run ended early by its box would start again at once.
                HWND previous = reinterpret_cast<HWND>(lParam);
                const bool fromOurs =
                    previous && ::GetWindowThreadProcessId(previous, nullptr) == ::GetCurrentThreadId();
                if (app_.anotherWindowActivated || fromOurs) {
                    app_.anotherWindowActivated = false;
                    return 0;
                }
                // Acted on once the activation is over, outside its message.
                ::PostMessageW(h, kActivatedMessage, 0, 0);
            }
            return 0;
        case kActivatedMessage:
            done = true;
            ui::dispatch([&] { form_.Activated(); });
            return 0;
        case WM_QUERYENDSESSION:
            // The system ends the session: a run stops as after the close
            // box's "Yes" (its statement cancelled, its session ended).
            done = true;
            if (main_ && app_.onStopFromOutside) ui::dispatch(app_.onStopFromOutside);
            return TRUE;
        case WM_ENDSESSION:
            // The system may end the program as soon as this returns: a run
            // stopped above first gets the seconds it needs to cancel its
            // statement and end its session, and the window closes.
            if (wParam && main_) {
                done = true;
                app_.letTheWorkEnd(std::chrono::seconds(5));
                return 0;
            }
            break;
        case WM_CLOSE:
            done = true;
            // The window may refuse (a run in progress is stopped first).
            if (form_.OnCloseQuery && !form_.OnCloseQuery()) return 0;
            ui::dispatch([&] { form_.Close(); });
            return 0;
        default:
            break;
    }
    return 0;
}

std::intptr_t FormView::handleControl(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                      bool& done) {
    HWND h = hwnd(window);
    ui::Control* control = controlFor(window);
    if (!control) return 0;
    // While the window's work runs, its controls take no clicks and keys
    // (but for the one that asks before it stops anything).
    if (form_.inputBlocked && !control->answersWhileBlocked && isUserInput(message)) {
        done = true;
        return 0;
    }
    switch (message) {
        case WM_SETFOCUS:
            form_.SetActiveControl(control);
            break;
        case WM_GETDLGCODE:
            // Enter on a button clicks it, in every window; the window's
            // default-button handling is not wanted.
            if (dynamic_cast<ui::Button*>(control) && lParam) {
                const MSG* msg = reinterpret_cast<const MSG*>(lParam);
                if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
                    done = true;
                    return ::DefSubclassProc(h, message, wParam, lParam) | DLGC_WANTMESSAGE;
                }
            }
            break;
        case WM_KEYDOWN:
            // Escape closes a dialog from any of its controls, the report
            // memo too, which takes every other key.
            if (wParam == VK_ESCAPE && !main_) {
                done = true;
                ui::dispatch([&] { form_.Close(); });
                return 0;
            }
            if (auto* button = dynamic_cast<ui::Button*>(control); button && wParam == VK_RETURN) {
                done = true;
                if (::IsWindowEnabled(h)) ui::dispatch([&] { button->Click(); });
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            std::erase_if(pressed_, [window](const auto& entry) { return entry.first == window; });
            break;
        case WM_CHAR:
            if (dynamic_cast<ui::Button*>(control) && wParam == '\r') {
                done = true;
                return 0;
            }
            break;
        case WM_KEYUP:
            if (auto* edit = dynamic_cast<ui::Edit*>(control); edit && pressed_.erase({window, wParam}) > 0) {
                const int key = wParam < 0x100 ? static_cast<int>(wParam) : 0;
                int shift = 0;
                if (::GetKeyState(VK_SHIFT) < 0) shift |= 1;
                if (::GetKeyState(VK_MENU) < 0) shift |= 2;
                if (::GetKeyState(VK_CONTROL) < 0) shift |= 4;
                ui::dispatch([&] { edit->KeyUp(key, shift); });
            }
            break;
        case WM_LBUTTONUP:
            if (auto* edit = dynamic_cast<ui::Edit*>(control); edit && edit->OnClick) {
                done = true;
                const LRESULT result = ::DefSubclassProc(h, message, wParam, lParam);
                ui::dispatch([&] { edit->Click(); });
                return result;
            }
            break;
        default:
            break;
    }
    return 0;
}

// --------------------------------------------------------- Win32Application

Win32Application::Win32Application() {
    ui::setApplication(this);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    registerClasses(instance);
    // Posted tasks and timers go to a window of their own, which every
    // message loop of the thread serves, a message box's included.
    tasksWindow_ =
        ::CreateWindowExW(0, kTasksClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
}

Win32Application::~Win32Application() {
    for (auto& [id, timer] : timers_) ::KillTimer(hwnd(tasksWindow_), id);
    // The models may be gone already (they often go first); destroying one
    // window sends messages to others (the dialogs it owns).
    for (auto& [form, view] : views_) view->detach();
    views_.clear();
    if (tasksWindow_) ::DestroyWindow(hwnd(tasksWindow_));
    ui::setApplication(nullptr);
}

Handle Win32Application::ownerWindow() const {
    if (!modal_.empty()) return modal_.back();
    if (main_ && ::IsWindowVisible(hwnd(main_))) return main_;
    return nullptr;
}

int Win32Application::MessageBox(const std::string& text, const std::string& caption, int flags) {
    // The system's box runs its own loop: what the task added shows first.
    memoBatch().flush();
    // The program's flags are the system's own: 0, 16 (error), 48 (warning).
    return ::MessageBoxW(hwnd(ownerWindow()), widen(withCrLf(text)).c_str(), widen(caption).c_str(),
                         static_cast<UINT>(flags));
}

void Win32Application::ShowException(const std::exception& error) {
    MessageBox(error.what(), "Eroare", MB_ICONERROR);
}

bool Win32Application::Confirm(const std::string& text, const std::string& caption) {
    memoBatch().flush();
    return ::MessageBoxW(hwnd(ownerWindow()), widen(withCrLf(text)).c_str(), widen(caption).c_str(),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::optional<std::string> Win32Application::OpenFile(const std::string& filterDescription, const std::string& pattern,
                                                      const std::string& startPath) {
    memoBatch().flush();
    // "description\0pattern\0\0"
    std::wstring filter = widen(filterDescription);
    filter.push_back(L'\0');
    filter += widen(pattern);
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    std::wstring start = widen(startPath);
    std::wstring folder = start;
    const DWORD attributes = ::GetFileAttributesW(start.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const std::size_t slash = start.find_last_of(L"\\/");
        folder = slash == std::wstring::npos ? std::wstring() : start.substr(0, slash);
    }
    std::wstring file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = hwnd(ownerWindow());
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // The current folder stays the one the program started in: backups go there.
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    file.resize(std::wcslen(file.c_str()));
    return narrow(file);
}

std::optional<std::string> Win32Application::ChooseFolder(const std::string& caption, const std::string& startFolder) {
    memoBatch().flush();
    // The system's own folder picker; COM for as long as it is up.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    struct ComScope {
        bool ours;
        ~ComScope() {
            if (ours) ::CoUninitialize();
        }
    } scope{SUCCEEDED(com)};
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                  reinterpret_cast<void**>(&dialog))))
        return std::nullopt;
    struct Release {
        IUnknown* object;
        ~Release() {
            if (object) object->Release();
        }
    } releaseDialog{dialog};
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // The current folder stays the one the program started in.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
    dialog->SetTitle(widen(caption).c_str());
    IShellItem* start = nullptr;
    if (!startFolder.empty() &&
        SUCCEEDED(::SHCreateItemFromParsingName(widen(startFolder).c_str(), nullptr, IID_IShellItem,
                                                reinterpret_cast<void**>(&start)))) {
        dialog->SetFolder(start);
        start->Release();
    }
    if (FAILED(dialog->Show(hwnd(ownerWindow())))) return std::nullopt;
    IShellItem* chosen = nullptr;
    if (FAILED(dialog->GetResult(&chosen))) return std::nullopt;
    const Release releaseChosen{chosen};
    wchar_t* path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::nullopt;
    std::string folder = narrow(path);
    ::CoTaskMemFree(path);
    return folder;
}

void Win32Application::Post(std::function<void()> task) {
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake = !wakePosted_;
        wakePosted_ = true;
    }
    // One message stands for the whole queue, so that a busy worker never
    // fills the thread's message queue.
    if (wake) ::PostMessageW(hwnd(tasksWindow_), kTaskMessage, 0, 0);
}

bool Win32Application::runTask() {
    std::function<void()> task;
    {
        const std::lock_guard lock(mutex_);
        wakePosted_ = false;
        if (tasks_.empty()) return false;
        task = std::move(tasks_.front());
        tasks_.pop_front();
        // One task per message: the loops look at their condition after each.
        if (!tasks_.empty()) {
            wakePosted_ = true;
            ::PostMessageW(hwnd(tasksWindow_), kTaskMessage, 0, 0);
        }
    }
    MemoBatch& batch = memoBatch();
    struct Running {
        MemoBatch& batch;
        ~Running() {
            if (--batch.tasks == 0) batch.flush();
        }
    } running{batch};
    ++batch.tasks;
    ui::dispatch(task);
    return true;
}

void Win32Application::runTimer(std::uintptr_t id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    ui::Timer& timer = *it->second;
    ui::dispatch([&] {
        if (timer.OnTimer) timer.OnTimer();
    });
}

void Win32Application::bindTimer(ui::Timer& timer) {
    const std::uintptr_t id = timers_.size() + 1;
    timers_[id] = &timer;
    auto apply = [this, id, &timer] {
        if (timer.Enabled())
            ::SetTimer(hwnd(tasksWindow_), id, static_cast<UINT>(timer.interval), nullptr);
        else
            ::KillTimer(hwnd(tasksWindow_), id);
    };
    apply();
    timer.changed.connect(apply);
}

void Win32Application::stopFromOutside() { ::PostMessageW(hwnd(tasksWindow_), kStopMessage, 0, 0); }

bool Win32Application::pumpOne() {
    // What a running task added is seen before anything else happens.
    memoBatch().flush();
    MSG msg;
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
        // Kept for the outermost loop, which ends on it.
        quit_ = true;
        return false;
    }
    if (got < 0) return false;
    HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    FormView* view = nullptr;
    if (root) {
        wchar_t name[32] = {};
        ::GetClassNameW(root, name, 32);
        if (std::wstring_view(name) == kFormClass) view = viewOf(root);
    }
    if (view) {
        // While the window's work runs, its controls take no clicks and keys
        // (the dialog keys included); its close box still answers.
        if (view->form().inputBlocked && msg.hwnd != root && isUserInput(msg.message)) {
            // Tab goes only among the controls that still answer (the exit
            // button): the keyboard reaches them from wherever the focus is.
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
                view->focusNextAnswering(msg.hwnd, ::GetKeyState(VK_SHIFT) < 0);
                return true;
            }
            const ui::Control* control = view->controlFor(msg.hwnd);
            if (!control || !control->answersWhileBlocked) return true;
        }
        // Seen here: the dialog keys (Enter, Tab) never reach the control.
        if (msg.message == WM_KEYDOWN) view->keyPressed(msg.hwnd, msg.wParam);
        if (::IsDialogMessageW(root, &msg)) return true;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

void Win32Application::letTheWorkEnd(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The loop this message came in waits for the work (the run's worker);
    // it cannot end before this returns, but its condition tells.
    const std::function<bool()>* work = localLoops_.empty() ? nullptr : localLoops_.back();
    // A thread timer wakes the loop to look at the clock.
    const UINT_PTR wake = ::SetTimer(nullptr, 0, 100, nullptr);
    RunLocalLoop([&] {
        return mainClosed_ || (work && (*work)()) || std::chrono::steady_clock::now() >= deadline;
    });
    ::KillTimer(nullptr, wake);
}

void Win32Application::RunLocalLoop(const std::function<bool()>& done) {
    ui::requireWindowThread("the local event loop");
    localLoops_.push_back(&done);
    struct Pop {
        std::vector<const std::function<bool()>*>& loops;
        ~Pop() { loops.pop_back(); }
    } pop{localLoops_};
    while (!done() && !quit_) pumpOne();
}

void Win32Application::run() {
    ui::requireWindowThread("the message loop");
    while (!mainClosed_ && !quit_) pumpOne();
}

int Win32Application::ShowModal(ui::Form& form) {
    FormView* existing = view(form);
    HWND owner = hwnd(ownerWindow());
    if (!existing) {
        views_[&form] = std::make_unique<FormView>(*this, form, false, owner);
        existing = views_[&form].get();
    }
    HWND window = hwnd(existing->window());
    form.reopen();
    ui::dispatch([&] { form.Shown(); });
    if (owner) ::EnableWindow(owner, FALSE);
    modal_.push_back(window);
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
    RunLocalLoop([&] { return form.closed(); });
    modal_.pop_back();
    // The owner first, so that the activation goes back to it.
    if (owner) ::EnableWindow(owner, TRUE);
    ::ShowWindow(window, SW_HIDE);
    if (owner) ::SetActiveWindow(owner);
    return 0;
}

FormView* Win32Application::view(const ui::Form& form) const {
    auto it = views_.find(&form);
    return it == views_.end() ? nullptr : it->second.get();
}

FormView& Win32Application::showMain(ui::Form& form) {
    views_[&form] = std::make_unique<FormView>(*this, form, true, nullptr);
    FormView& view = *views_[&form];
    main_ = view.window();
    anotherWindowActivated = false;
    mainClosed_ = false;
    // The exit button and the timer close the window through the model.
    form.closing.connect([this, window = hwnd(main_)] {
        ::ShowWindow(window, SW_HIDE);
        mainClosed();
    });
    ui::dispatch([&] { form.Shown(); });
    ::ShowWindow(hwnd(main_), SW_SHOW);
    ::UpdateWindow(hwnd(main_));
    ::SetForegroundWindow(hwnd(main_));
    return view;
}

}  // namespace win32front
