// The Windows front end on its own: a small window of the component model
// on the system's controls under Wine, driven by messages to its controls,
// their texts read back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/win32_frontend.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "tests/windows/window_driver.h"

namespace {

using namespace windowdriver;

class SampleForm : public ui::Form {
public:
    SampleForm() : ui::Form("sample", "Fereastra de proba", ui::Font{"MS Sans Serif", -11, true, ui::kNavy}) {
        clientWidth = 400;
        clientHeight = 300;
        borderStyle = ui::BorderStyle::Single;
        top.align = ui::Align::Top;
        top.bounds.height = 60;
        top.SetVisible(false);
        name.bounds = {8, 8, 120, 21};
        password.bounds = {8, 32, 120, 21};
        password.passwordChar = '*';
        go.bounds = {140, 8, 100, 25};
        report.align = ui::Align::Client;
        report.wordWrap = true;
        bottom.align = ui::Align::Bottom;
        bottom.bounds.height = 40;
        exit.bounds = {8, 8, 100, 25};
        status.bounds = {120, 12, 0, 0};
        list.bounds = {200, 8, 120, 21};
        bar.bounds = {8, 0, 0, 0};
    }
    ui::Panel top{"top", this};
    ui::Edit name{"name", &top};
    ui::Edit password{"password", &top};
    ui::Button go{"go", &top, "Porneste"};
    ui::Memo report{"report", this};
    ui::Panel bottom{"bottom", this};
    ui::Button exit{"exit", &bottom, "IESIRE"};
    ui::Label status{"status", &bottom, "Gata"};
    ui::ComboBox list{"list", &bottom};
    ui::ProgressBar bar{"bar", &bottom};
};

class SampleDialog : public ui::Form {
public:
    SampleDialog() : ui::Form("dialog", "Dialog de proba") {
        clientWidth = 300;
        clientHeight = 120;
        path.bounds = {8, 8, 280, 21};
        ok.bounds = {8, 40, 100, 25};
    }
    ui::Edit path{"path", this};
    ui::Button ok{"ok", this, "Salveaza"};
};

class Win32FrontendTest : public ::testing::Test {
protected:
    HWND handle(const ui::Control& control) { return static_cast<HWND>(app.view(form)->handleFor(&control)); }

    win32front::Win32Application app;
    SampleForm form;
};

TEST_F(Win32FrontendTest, TheWindowShowsTheModelAndFollowsIt) {
    int activations = 0;
    form.OnActivate = [&] { ++activations; };
    win32front::FormView& view = app.showMain(form);
    HWND window = static_cast<HWND>(view.window());
    spinUntil(app, [&] { return activations > 0; }, kPatienceMs);
    EXPECT_EQ(text(window), "Fereastra de proba");
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_FALSE(::GetWindowLongW(window, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_EQ(activations, 1);

    // Hidden panels take no space; shown, the report moves below.
    EXPECT_FALSE(::IsWindowVisible(handle(form.top)));
    EXPECT_EQ(rectIn(window, handle(form.report)).top, 3);
    form.top.SetVisible(true);
    EXPECT_TRUE(::IsWindowVisible(handle(form.name)));
    EXPECT_EQ(rectIn(window, handle(form.top)).top, 3);
    EXPECT_EQ(rectIn(window, handle(form.report)).top, 63);
    EXPECT_EQ(rectIn(window, handle(form.report)).bottom, 300 - 3 - 40);
    EXPECT_EQ(rectIn(handle(form.top), handle(form.name)).left, 8);

    // Lines with CR LF inside show as several lines.
    form.report.Lines.Add("unu");
    form.report.Lines.Add("doi\r\ntrei");
    EXPECT_EQ(text(handle(form.report)), "unu\r\ndoi\r\ntrei");
    form.report.Lines.Clear();
    EXPECT_EQ(text(handle(form.report)), "");
    form.status.SetCaption("Firma 1 din 3: RO1");
    EXPECT_EQ(text(handle(form.status)), "Firma 1 din 3: RO1");

    form.password.SetText("lynx");
    EXPECT_EQ(::SendMessageW(handle(form.password), EM_GETPASSWORDCHAR, 0, 0), '*');
    EXPECT_EQ(text(handle(form.password)), "lynx");
    // Typed text reaches the model.
    ::SetWindowTextW(handle(form.name), L"admin");
    EXPECT_EQ(form.name.Text(), "admin");

    form.list.SetItems({"RO3", "ro1", "RO2"});
    form.list.SetItemIndex(1);
    EXPECT_EQ(::SendMessageW(handle(form.list), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(comboText(handle(form.list)), "RO2");
    form.bar.SetRange(10);
    form.bar.SetPosition(4);
    EXPECT_EQ(::SendMessageW(handle(form.bar), PBM_GETPOS, 0, 0), 4);
    form.go.SetEnabled(false);
    EXPECT_FALSE(::IsWindowEnabled(handle(form.go)));
}

// Tasks posted from another thread run on the window thread in their
// order, however many; the local loop ends once its condition holds.
TEST_F(Win32FrontendTest, PostedTasksRunInOrderOnTheWindowThread) {
    app.showMain(form);
    const std::thread::id windowThread = std::this_thread::get_id();
    std::vector<int> seen;
    bool offThread = false;
    std::atomic<bool> ended{false};
    // More than a thread's message queue holds, as a report of many rows.
    constexpr int kTasks = 12000;
    std::thread worker([&] {
        for (int i = 0; i < kTasks; ++i)
            app.Post([&, i] {
                offThread = offThread || std::this_thread::get_id() != windowThread;
                seen.push_back(i);
            });
        int answer = 0;
        app.Call([&] { answer = static_cast<int>(seen.size()); });
        EXPECT_EQ(answer, kTasks);
        app.Post([&] { ended = true; });
    });
    app.RunLocalLoop([&] { return ended.load(); });
    worker.join();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kTasks));
    EXPECT_FALSE(offThread);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// A report of thousands of lines posted as one piece reaches the memo whole
// and in order; a clear within the piece drops what came before it, and a
// box the piece shows sees the lines added before it.
TEST_F(Win32FrontendTest, LinesPostedTogetherReachTheMemoTogether) {
    app.showMain(form);
    spin(app, 100);
    std::string seenByBox;
    bool ended = false;
    app.Post([&] {
        for (int i = 0; i < 3000; ++i) form.report.Lines.Add("randul " + std::to_string(i));
        form.report.Lines.Clear();
        form.report.Lines.Add("unu");
        form.report.Lines.Add("doi\ntrei");
    });
    app.Post([&] {
        form.report.Lines.Add("patru");
        // A nested loop, as a box runs one: what was added is shown first.
        bool inner = false;
        app.Post([&] { inner = true; });
        app.RunLocalLoop([&] { return inner; });
        seenByBox = text(handle(form.report));
        form.report.Lines.Add("cinci");
    });
    app.Post([&] { ended = true; });
    app.RunLocalLoop([&] { return ended; });
    EXPECT_EQ(seenByBox, "unu\r\ndoi\r\ntrei\r\npatru");
    EXPECT_EQ(text(handle(form.report)), "unu\r\ndoi\r\ntrei\r\npatru\r\ncinci");
    EXPECT_EQ(form.report.Lines.Count(), 4);
}

// The boxes carry the program's texts, captions and flags; the main
// window's return from them is no activation.
TEST_F(Win32FrontendTest, BoxesAndTheReturnFromThem) {
    int activations = 0;
    form.OnActivate = [&] { ++activations; };
    app.showMain(form);
    spinUntil(app, [&] { return activations > 0; }, kPatienceMs);
    ASSERT_EQ(activations, 1);
    BoxAnswerer answerer(IDOK);
    app.MessageBox("Atentie!\r\nA doua linie", "ATENTIONARE", 48);
    BoxAnswerer no(IDNO);
    EXPECT_FALSE(app.Confirm("Opriti?", "Confirmare"));
    BoxAnswerer yes(IDYES);
    EXPECT_TRUE(app.Confirm("Opriti?", "Confirmare"));
    spin(app, 200);
    EXPECT_EQ(activations, 1);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, "ATENTIONARE");
    EXPECT_EQ(answerer.seen()[0].text, "Atentie!\r\nA doua linie");
    EXPECT_TRUE(answerer.seen()[0].warningIcon);
    ASSERT_EQ(no.seen().size(), 1u);
    EXPECT_EQ(no.seen()[0].text, "Opriti?");
    // An error nobody caught is shown in the program's language.
    BoxAnswerer error(IDOK);
    app.ShowException(std::runtime_error("conexiune pierduta"));
    ASSERT_EQ(error.seen().size(), 1u);
    EXPECT_EQ(error.seen()[0].caption, "Eroare");
    EXPECT_EQ(error.seen()[0].text, "conexiune pierduta");
}

// Enter on a button clicks it; keys released in a field reach its
// handler; Tab moves along the controls in their order; Escape closes a
// dialog through its model; while input is blocked nothing gets through.
TEST_F(Win32FrontendTest, Keyboard) {
    form.top.SetVisible(true);
    int clicks = 0;
    std::vector<int> keys;
    form.go.OnClick = [&] { ++clicks; };
    form.name.OnKeyUp = [&](int key, int) {
        keys.push_back(key);
        if (key == 13) form.password.SetFocus();
    };
    app.showMain(form);
    spin(app, 200);
    form.name.SetFocus();
    EXPECT_EQ(::GetFocus(), handle(form.name));
    pressKey(app, handle(form.name), 'A');
    pressKey(app, handle(form.name), VK_RETURN);
    EXPECT_EQ(keys, (std::vector<int>{'A', 13}));
    EXPECT_EQ(::GetFocus(), handle(form.password));
    EXPECT_EQ(form.ActiveControl(), &form.password);
    EXPECT_EQ(clicks, 0);  // Enter in a field clicks nothing
    // The release of Enter pressed elsewhere (a message box it closed, the
    // focus then given back here) is not this field's; its own keys are.
    std::vector<int> passwordKeys;
    form.password.OnKeyUp = [&](int key, int) { passwordKeys.push_back(key); };
    ::PostMessageW(handle(form.password), WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
    handled(app);
    pressKey(app, handle(form.password), 'B');
    EXPECT_EQ(passwordKeys, (std::vector<int>{'B'}));
    pressKey(app, handle(form.password), VK_TAB);
    EXPECT_EQ(::GetFocus(), handle(form.go));
    pressKey(app, handle(form.go), VK_RETURN);
    EXPECT_EQ(clicks, 1);
    ::SendMessageW(handle(form.go), BM_CLICK, 0, 0);
    spin(app, 50);
    EXPECT_EQ(clicks, 2);

    form.inputBlocked = true;
    pressKey(app, handle(form.go), VK_RETURN);
    ::SendMessageW(handle(form.go), BM_CLICK, 0, 0);
    spin(app, 50);
    EXPECT_EQ(clicks, 2);
    form.inputBlocked = false;

    SampleDialog dialog;
    int dialogClicks = 0;
    dialog.ok.OnClick = [&] { ++dialogClicks; };
    bool closedByModel = false;
    dialog.OnClose = [&] { closedByModel = true; };
    app.Post([&] {
        HWND window = static_cast<HWND>(app.view(dialog)->window());
        EXPECT_FALSE(::IsWindowEnabled(static_cast<HWND>(app.view(form)->window())));
        EXPECT_EQ(text(window), "Dialog de proba");
        HWND ok = static_cast<HWND>(app.view(dialog)->handleFor(&dialog.ok));
        ::SetFocus(ok);
        pressKey(app, ok, VK_RETURN);
        pressKey(app, ok, VK_ESCAPE);
    });
    dialog.ShowModal();
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_TRUE(closedByModel);
    EXPECT_TRUE(::IsWindowEnabled(static_cast<HWND>(app.view(form)->window())));
    EXPECT_FALSE(::IsWindowVisible(static_cast<HWND>(app.view(dialog)->window())));
}

// The open-file dialog gives the chosen file's full path, or nothing when
// cancelled; the current folder stays the one the program started in.
TEST_F(Win32FrontendTest, TheOpenFileDialog) {
    app.showMain(form);
    spin(app, 100);
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velantrix-pick-" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path tool = folder / "pg_dump.exe";
    std::ofstream(tool) << "MZ";
    std::optional<std::string> chosen;
    {
        BoxAnswerer pick(IDOK, tool.wstring());
        chosen = app.OpenFile("dump file", "pg_dump.exe", tool.string());
        EXPECT_TRUE(pick.answered());
    }
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(std::filesystem::equivalent(*chosen, tool)) << *chosen;
    EXPECT_TRUE(std::filesystem::path(*chosen).is_absolute());
    {
        BoxAnswerer cancel(IDCANCEL);
        EXPECT_FALSE(app.OpenFile("dump file", "pg_dump.exe", tool.string()));
    }
    EXPECT_EQ(std::filesystem::current_path(), here);
    std::filesystem::remove_all(folder);
}

// The folder picker gives the chosen folder's full path, or nothing when
// cancelled; the current folder stays.
TEST_F(Win32FrontendTest, TheFolderPicker) {
    app.showMain(form);
    spin(app, 100);
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velantrix-folder-" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(folder / "copii");
    std::optional<std::string> chosen;
    {
        BoxAnswerer pick(IDOK, (folder / "copii").wstring());
        chosen = app.ChooseFolder("Alegeti dosarul", folder.string());
        EXPECT_TRUE(pick.answered());
    }
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(std::filesystem::equivalent(*chosen, folder / "copii")) << *chosen;
    {
        BoxAnswerer cancel(IDCANCEL);
        EXPECT_FALSE(app.ChooseFolder("Alegeti dosarul", folder.string()));
    }
    EXPECT_EQ(std::filesystem::current_path(), here);
    std::filesystem::remove_all(folder);
}

// The close box asks the model; a model timer runs on the message loop and
// may close the window, which ends the loop.
TEST_F(Win32FrontendTest, CloseBoxAndTimer) {
    bool allow = false;
    form.OnCloseQuery = [&] { return allow; };
    ui::Timer timer;
    timer.SetEnabled(false);
    timer.interval = 100;
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 3) form.Close();
    };
    app.bindTimer(timer);
    win32front::FormView& view = app.showMain(form);
    HWND window = static_cast<HWND>(view.window());
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    spin(app, 100);
    EXPECT_FALSE(form.closed());
    EXPECT_TRUE(::IsWindowVisible(window));
    timer.SetEnabled(true);
    app.run();
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(form.closed());
    EXPECT_FALSE(::IsWindowVisible(window));
}

}  // namespace

