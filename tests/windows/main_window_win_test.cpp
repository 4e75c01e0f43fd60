// The main window on the system's own controls under Wine, its run
// scripted (the company connection and the engine answer as the test
// says), the company register in Wine's registry: the window is driven by
// messages to its controls and its texts are read back from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/texts.h"
#include "app/win32/win32_frontend.h"
#include "companies/company_register.h"
#include "platform/registry/registry.h"
#include "tests/app/scripted_form.h"
#include "tests/windows/window_driver.h"

namespace {

using namespace windowdriver;
using Clock = std::chrono::steady_clock;

// Refuses the companies in `failing` unless the typed credentials are
// admin / secret, as a server whose default administrator is not theirs.
class CredentialForm : public ScriptedForm {
public:
    engine::ConnectResult deschideFirma(db::Database& connection, const std::string& name,
                                        const engine::Credentials& typed) override {
        engine::ConnectResult result = ScriptedForm::deschideFirma(connection, name, typed);
        if (name != "velantrix" && typed.user == "admin" && typed.password == "secret") result.opened = true;
        return result;
    }
};

class MainWindowWinTest : public ::testing::Test {
protected:
    MainWindowWinTest() { clearRegister(); }
    ~MainWindowWinTest() override { clearRegister(); }
    static void clearRegister() { reg::Registry(reg::RootKey::ClassesRoot).DeleteKey("\\VelantrixFirme"); }

    HWND handle(const ui::Control& control) { return static_cast<HWND>(app.view(form)->handleFor(&control)); }
    HWND window() { return static_cast<HWND>(app.view(form)->window()); }
    std::string report() { return text(handle(form.executateMM)); }
    bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    bool runEnded() { return form.updateFinalizat && !form.runInProgress(); }
    // The control with the keyboard focus, in the model and on the screen
    // alike. The window manager of the test display may take the window's
    // activation away for a moment; the focus is the window's again with it.
    const ui::Control* focused() {
        if (::GetActiveWindow() != window()) {
            ::SetActiveWindow(window());
            spin(app, 50);
        }
        const ui::Control* native = app.view(form)->controlFor(::GetFocus());
        return native == form.ActiveControl() ? native : nullptr;
    }

    win32front::Win32Application app;
    Windows<CredentialForm> windows;
    CredentialForm& form = windows.form1;
};

// Three companies, all updated: the report says so and the window closes
// itself ten seconds later through its exit button.
TEST_F(MainWindowWinTest, ASuccessfulRunClosesTheWindowTenSecondsLater) {
    writeRegister({"RO3", "RO1", "RO2"});
    app.bindTimer(form.Timer1);
    int exits = 0;
    const auto exitClick = form.iesireBB.OnClick;
    bool progressShown = true;
    form.iesireBB.OnClick = [&] {
        ++exits;
        progressShown = ::IsWindowVisible(handle(form.progresPanel));
        saveBitmap(window(), "main-all-updated.bmp");
        exitClick();
    };
    app.showMain(form);
    Clock::time_point announced{};
    std::string shownReport;
    bool panelShown = true;
    form.executateMM.Lines.added.connect([&](const std::string& line) {
        if (line != app::texts::closingIn(10)) return;
        announced = Clock::now();
        // Read once the piece that added the line has been shown whole.
        app.Post([&] {
            shownReport = report();
            panelShown = ::IsWindowVisible(handle(form.Panel1));
        });
    });
    app.run();  // until the window closes

    std::vector<std::string> updated = form.updated;
    EXPECT_EQ(updated, (std::vector<std::string>{"RO1", "RO2", "RO3"}));
    ASSERT_NE(announced, Clock::time_point{}) << report();
    for (const char* entry : {"RO1", "RO2", "RO3"})
        EXPECT_TRUE(contains(shownReport, app::texts::companyUpdated(entry))) << shownReport;
    EXPECT_TRUE(contains(shownReport, "Update-ul s-a efectuat cu SUCCES pentru toate firmele")) << shownReport;
    EXPECT_TRUE(contains(report(), "In 10 secunde se va inchide automat aeasta fereastra!"));
    EXPECT_FALSE(panelShown);
    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(exits, 1);
    EXPECT_GE(Clock::now() - announced, std::chrono::milliseconds(9500));
    EXPECT_FALSE(::IsWindowVisible(window()));
}

// A company that cannot be opened: the failure panel with the credential
// fields; typed credentials (Enter moving from field to field) and the
// update button make a second run, which updates every company.
TEST_F(MainWindowWinTest, AFailingCompanyShowsThePanelAndARetryWithTypedCredentialsSucceeds) {
    writeRegister({"RO1", "RO2", "RO3"});
    form.failing = {"RO2"};
    app.bindTimer(form.Timer1);
    app.showMain(form);
    ASSERT_TRUE(spinUntil(app, [&] { return runEnded(); }, kPatienceMs));
    spin(app, 100);

    EXPECT_TRUE(::IsWindowVisible(handle(form.Panel1)));
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &form.utilizatorEB, &form.parolaNouaEB, &form.bazaCB, &form.backupBB, &form.actualizeazaVersiuneaBB})
        EXPECT_TRUE(::IsWindowVisible(handle(*c)) && ::IsWindowEnabled(handle(*c))) << c->Name();
    EXPECT_EQ(text(handle(form.Label6)), app::texts::kNotAllUpdated);
    EXPECT_TRUE(::IsWindowVisible(handle(form.Label6)));
    EXPECT_EQ(text(handle(form.Label2)), "Utilizator administrator");
    EXPECT_EQ(comboText(handle(form.bazaCB)).empty(), form.bazaCB.ItemIndex() < 0);
    EXPECT_EQ(::SendMessageW(handle(form.bazaCB), CB_GETCOUNT, 0, 0), 3);
    const std::string shown = report();
    EXPECT_TRUE(contains(shown, app::texts::connectionFailed("RO2"))) << shown;
    EXPECT_TRUE(contains(shown, app::texts::companyNotUpdated("RO2")));
    EXPECT_TRUE(contains(shown, "Update ERROR !\r\nUpdate-ul NU s-a efectuat pentru firmele urmatoare :"));
    EXPECT_FALSE(form.Timer1.Enabled());
    // The details area: shown with what it has to say, between the report and the bottom panel.
    ASSERT_GT(form.detaliiMM.Lines.Count(), 0);
    EXPECT_TRUE(::IsWindowVisible(handle(form.detaliiPanel)));
    EXPECT_TRUE(contains(text(handle(form.detaliiMM)), form.detaliiMM.Lines[0]));
    EXPECT_LE(rectIn(window(), handle(form.executateMM)).bottom, rectIn(window(), handle(form.detaliiPanel)).top);
    EXPECT_LE(rectIn(window(), handle(form.detaliiPanel)).bottom, 452 - 52);
    // The places the window description gives.
    const RECT panel = rectIn(window(), handle(form.Panel1));
    EXPECT_EQ(panel.top, 3);
    EXPECT_EQ(panel.bottom - panel.top, 185);
    const RECT user = rectIn(handle(form.Panel1), handle(form.utilizatorEB));
    EXPECT_EQ(user.left, 176);
    EXPECT_EQ(user.top, 8);
    EXPECT_EQ(user.right - user.left, 129);
    const RECT memo = rectIn(window(), handle(form.executateMM));
    EXPECT_GE(memo.top, panel.bottom);
    EXPECT_LE(memo.bottom, 452 - 52);
    // The hidden memo lies outside the client area.
    RECT client{};
    ::GetClientRect(window(), &client);
    EXPECT_GE(rectIn(window(), handle(form.mesajeMM)).top, client.bottom);
    // Tab goes round the controls in view and never to it.
    HWND next = handle(form.utilizatorEB);
    for (int i = 0; i < 20; ++i) {
        next = ::GetNextDlgTabItem(window(), next, FALSE);
        EXPECT_NE(next, handle(form.mesajeMM));
    }
    saveBitmap(window(), "main-some-failed.bmp");

    // The credentials, typed; Enter moves from the user to the password and on to the backup button.
    ::SetFocus(handle(form.utilizatorEB));
    type(app, handle(form.utilizatorEB), "admin");
    pressKey(app, handle(form.utilizatorEB), VK_RETURN);
    EXPECT_EQ(focused(), &form.parolaNouaEB);
    type(app, handle(form.parolaNouaEB), "secret");
    pressKey(app, handle(form.parolaNouaEB), VK_RETURN);
    EXPECT_EQ(focused(), &form.backupBB);
    EXPECT_EQ(form.utilizatorEB.Text(), "admin");
    EXPECT_EQ(form.parolaNouaEB.Text(), "secret");
    EXPECT_EQ(::SendMessageW(handle(form.parolaNouaEB), EM_GETPASSWORDCHAR, 0, 0), '*');

    // The retry runs with the panel it was pressed on disabled, its button
    // greyed as the system greys a disabled one.
    bool retryEnabledDuringRun = true;
    HWND retry = handle(form.actualizeazaVersiuneaBB);
    form.onUpdate = [&](const std::string&) { retryEnabledDuringRun = ::IsWindowEnabled(retry); };
    form.updateFinalizat = false;  // seen ended only once the second run ends
    click(app, handle(form.actualizeazaVersiuneaBB));
    ASSERT_TRUE(spinUntil(app, [&] { return runEnded(); }, kPatienceMs));
    spin(app, 100);
    EXPECT_FALSE(retryEnabledDuringRun);
    const std::string second = report();
    for (const char* entry : {"RO1", "RO2", "RO3"})
        EXPECT_TRUE(contains(second, app::texts::companyUpdated(entry))) << second;
    EXPECT_TRUE(contains(second, "Update-ul s-a efectuat cu SUCCES pentru toate firmele"));
    EXPECT_FALSE(::IsWindowVisible(handle(form.Panel1)));
    EXPECT_TRUE(form.Timer1.Enabled());

    // No run: the close box closes without a question.
    ::PostMessageW(window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(spinUntil(app, [&] { return form.closed(); }, kPatienceMs));
    EXPECT_FALSE(::IsWindowVisible(window()));
}

// During a run the window answers: its close box asks whether to stop
// ("No" goes on, "Yes" stops after the company under way and closes), and
// its buttons take no clicks.
TEST_F(MainWindowWinTest, TheCloseBoxDuringARunAsksWhetherToStop) {
    writeRegister({"RO1", "RO2"});
    const DWORD windowThread = ::GetCurrentThreadId();
    int backupClicks = 0;
    form.backupBB.OnClick = [&] { ++backupClicks; };
    std::vector<BoxAnswerer::Box> asked;
    bool stopAfterNo = true, stopAfterYes = false;
    std::string progress;
    bool progressShown = false;
    form.onUpdate = [&](const std::string& name) {
        if (name != "RO1") return;
        HWND main = window();
        // The progress line names the company under way (read through the
        // window thread, which answers all along).
        const auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (progress.rfind("Firma 1 din 2", 0) != 0 && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            progress = text(handle(form.progresLL));
        }
        progressShown = ::IsWindowVisible(handle(form.progresPB));
        ::PostMessageW(handle(form.backupBB), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::PostMessageW(handle(form.backupBB), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        for (int answer : {IDNO, IDYES}) {
            BoxAnswerer answerer(answer, windowThread);
            ::PostMessageW(main, WM_CLOSE, 0, 0);
            const auto until = Clock::now() + std::chrono::milliseconds(kPatienceMs);
            while (!answerer.answered() && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            for (const BoxAnswerer::Box& box : answerer.seen()) asked.push_back(box);
            (answer == IDNO ? stopAfterNo : stopAfterYes) = form.oprireCeruta;
        }
    };
    app.showMain(form);
    app.run();  // until the window closes

    EXPECT_EQ(progress, "Firma 1 din 2: RO1");
    EXPECT_TRUE(progressShown);
    ASSERT_EQ(asked.size(), 2u);
    for (const BoxAnswerer::Box& box : asked) {
        EXPECT_EQ(box.text, app::texts::kStopQuestion);
        EXPECT_EQ(box.caption, app::texts::kStopCaption);
        EXPECT_TRUE(box.questionIcon);
    }
    EXPECT_FALSE(stopAfterNo);
    EXPECT_TRUE(stopAfterYes);
    EXPECT_EQ(form.updated, std::vector<std::string>{"RO1"});
    EXPECT_TRUE(contains(report(), app::texts::companyInterrupted("RO2"))) << report();
    EXPECT_EQ(backupClicks, 0);
    EXPECT_TRUE(form.closed());
    EXPECT_FALSE(::IsWindowVisible(window()));
}

// During a run the keyboard reaches IESIRE and nothing else: Tab from any
// control goes to it and stays there, and its accelerator (Alt+I) asks the
// close box's question from wherever the focus is; "Yes" stops the run and
// the window closes.
TEST_F(MainWindowWinTest, DuringARunTabAndTheAcceleratorReachTheExitButton) {
    writeRegister({"RO1", "RO2"});
    const DWORD windowThread = ::GetCurrentThreadId();
    std::vector<std::string> focusedAfterTab;
    std::vector<BoxAnswerer::Box> asked;
    form.onUpdate = [&](const std::string& name) {
        if (name != "RO1") return;
        // Read and done on the window thread, which answers all along.
        auto onWindowThread = [&](const std::function<void()>& work) {
            std::atomic<bool> done{false};
            app.Post([&] {
                work();
                done = true;
            });
            const auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
            while (!done && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
        auto focusedName = [&] {
            std::string name = "(none)";
            onWindowThread([&] {
                if (const ui::Control* c = app.view(form)->controlFor(::GetFocus())) name = c->Name();
            });
            return name;
        };
        onWindowThread([&] { ::SetFocus(handle(form.executateMM)); });
        for (bool shift : {false, false, true}) {
            onWindowThread([&] {
                HWND focus = ::GetFocus();
                BYTE keys[256] = {};
                ::GetKeyboardState(keys);
                keys[VK_SHIFT] = shift ? 0x80 : 0;
                ::SetKeyboardState(keys);
                ::PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
                ::PostMessageW(focus, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001u));
            });
            // Handled once a task posted after the keys has run.
            onWindowThread([] {});
            focusedAfterTab.push_back(focusedName());
        }
        onWindowThread([&] {
            BYTE keys[256] = {};
            ::GetKeyboardState(keys);
            keys[VK_SHIFT] = 0;
            ::SetKeyboardState(keys);
            ::SetFocus(handle(form.executateMM));
        });
        BoxAnswerer answerer(IDYES, windowThread);
        // Alt+I as the keyboard sends it to the control with the focus.
        ::PostMessageW(handle(form.executateMM), WM_SYSKEYDOWN, 'I', 0x20000001);
        ::PostMessageW(handle(form.executateMM), WM_SYSCHAR, 'i', 0x20000001);
        ::PostMessageW(handle(form.executateMM), WM_SYSKEYUP, 'I', static_cast<LPARAM>(0xE0000001u));
        const auto until = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (!answerer.answered() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        asked = answerer.seen();
    };
    app.showMain(form);
    app.run();  // until the window closes

    EXPECT_EQ(focusedAfterTab, (std::vector<std::string>{"iesireBB", "iesireBB", "iesireBB"}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, app::texts::kStopQuestion);
    EXPECT_TRUE(form.oprireCeruta);
    EXPECT_EQ(form.updated, std::vector<std::string>{"RO1"});
    EXPECT_TRUE(contains(report(), app::texts::companyInterrupted("RO2"))) << report();
    EXPECT_TRUE(form.closed());
    EXPECT_FALSE(::IsWindowVisible(window()));
}

// The system ending the session during a run stops it as the close box's
// "Yes" does, without a question, and the window closes once it stopped. The
// run has ended (its session too) before the end of the session is
// answered, after which the system may end the program.
TEST_F(MainWindowWinTest, TheSessionsEndStopsTheRunWithoutAQuestion) {
    writeRegister({"RO1", "RO2"});
    app.onStopFromOutside = [&] { form.opresteSiInchide(); };
    std::atomic<LRESULT> answer{0};
    std::atomic<Clock::time_point> endAnswered{}, interruptedShown{};
    form.executateMM.Lines.added.connect([&](const std::string& line) {
        if (contains(line, app::texts::companyInterrupted("RO2"))) interruptedShown = Clock::now();
    });
    std::thread system;
    form.onUpdate = [&](const std::string& name) {
        if (name != "RO1") return;
        // As the system does it: the question, then the end, each answered
        // by the window's thread.
        system = std::thread([&] {
            answer = ::SendMessageW(window(), WM_QUERYENDSESSION, 0, 0);
            ::SendMessageW(window(), WM_ENDSESSION, TRUE, 0);
            endAnswered = Clock::now();
        });
        // The company under way ends after the question was answered.
        while (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    BoxAnswerer noQuestion(IDNO);
    app.showMain(form);
    app.run();  // until the window closes
    if (system.joinable()) system.join();
    ASSERT_NE(interruptedShown.load(), Clock::time_point{});
    EXPECT_LT(interruptedShown.load(), endAnswered.load());
    EXPECT_TRUE(answer);
    EXPECT_FALSE(noQuestion.answered());
    EXPECT_TRUE(form.oprireCeruta);
    EXPECT_EQ(form.updated, std::vector<std::string>{"RO1"});
    EXPECT_TRUE(contains(report(), app::texts::companyInterrupted("RO2"))) << report();
    EXPECT_TRUE(form.closed());
}

}  // namespace
