#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/app/main_window_fixture.h"

namespace {

namespace fs = std::filesystem;

using MainWindowBehaviour = MainWindowTest;

TEST_F(MainWindowBehaviour, StartsWithTheLayoutAndStatesOfTheMainWindow) {
    EXPECT_EQ(form.Caption(), "Update Velantrix");
    EXPECT_EQ(form.clientWidth, 544);
    EXPECT_EQ(form.clientHeight, 452);
    EXPECT_FALSE(form.Panel1.Visible());
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.Timer1.interval, 10000);
    EXPECT_EQ(form.versiuneUpdateLL.Caption(), "Update la versiunea Velantrix - E-Factura E-Ttransport 2024.10.19.01");
    for (ui::Control* c : {static_cast<ui::Control*>(&form.utilizatorEB), static_cast<ui::Control*>(&form.parolaNouaEB),
                           static_cast<ui::Control*>(&form.bazaCB), static_cast<ui::Control*>(&form.Label2)}) {
        EXPECT_FALSE(c->Visible()) << c->Name();
        EXPECT_FALSE(c->Enabled()) << c->Name();
    }
    EXPECT_TRUE(form.backupBB.Visible());
    EXPECT_TRUE(form.backupBB.Enabled());
    EXPECT_EQ(form.parolaNouaEB.passwordChar, '*');
    EXPECT_EQ(form.bazaDB.Params.Count(), 17);
    // The hidden report memo and its labels lie below the fixed client area.
    for (const ui::Control* c : {static_cast<ui::Control*>(&form.mesajeMM), static_cast<ui::Control*>(&form.Label1),
                                 static_cast<ui::Control*>(&form.eroriLL)})
        EXPECT_GE(c->bounds.top, form.clientHeight) << c->Name();
}

TEST_F(MainWindowBehaviour, BackupButtonNeedsAUserName) {
    form.utilizatorEB.SetText("   ");
    form.backupBB.Click();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].text, "Nu ati preluat utilizatorul");
    EXPECT_EQ(app.boxes[0].caption, "Atentionare");
    EXPECT_EQ(app.boxes[0].flags, 48);
    EXPECT_TRUE(form.utilizatorEB.Focused());
    EXPECT_TRUE(app.modal.empty());

    form.utilizatorEB.SetText("admin");
    form.backupBB.Click();
    EXPECT_EQ(app.modal, (std::vector<std::string>{"backupDatabaseFM"}));
}

// The failure panel always leads to a backup: after a run whose connections
// all opened (its company failed because another updater holds its pass),
// the dialog gets the credentials the run connected with; after a failed
// connection the user types them into the fields the panel shows.
TEST_F(MainWindowBehaviour, TheBackupIsReachableFromEveryFailurePanel) {
    writeRegister({"RO1", "RO2"});
    form.onUpdate = [&](const std::string& entry) {
        if (entry == "RO2") form.outcome = engine::PassOutcome::LockedElsewhere;
    };
    form.Shown();
    form.Activated();
    ASSERT_TRUE(form.Panel1.Visible());
    EXPECT_FALSE(form.utilizatorEB.Visible());
    form.backupBB.Click();
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(app.modal, (std::vector<std::string>{"backupDatabaseFM"}));
    EXPECT_EQ(windows.backup.utilizatorAdministrator(), "demo");
    EXPECT_EQ(windows.backup.parolaAdministrator(), "lynx");
    // A name typed in wins.
    form.utilizatorEB.SetText("admin");
    form.parolaNouaEB.SetText("secret");
    EXPECT_EQ(windows.backup.utilizatorAdministrator(), "admin");
    EXPECT_EQ(windows.backup.parolaAdministrator(), "secret");
    form.utilizatorEB.SetText("");
    form.parolaNouaEB.SetText("");

    // A connection failed: its credentials are no good for a backup. While
    // the retry runs, the panel it was pressed on is disabled.
    bool panelEnabledDuringRetry = true;
    form.onUpdate = [&](const std::string&) { panelEnabledDuringRetry = form.Panel1.Enabled(); };
    form.failing = {"RO1"};
    form.actualizeazaVersiuneaBB.Click();
    EXPECT_FALSE(panelEnabledDuringRetry);
    ASSERT_TRUE(form.Panel1.Visible());
    EXPECT_TRUE(form.Panel1.Enabled());
    app.modal.clear();
    form.backupBB.Click();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].text, "Nu ati preluat utilizatorul");
    EXPECT_TRUE(app.modal.empty());
    EXPECT_TRUE(form.utilizatorEB.Showing());
    EXPECT_TRUE(form.utilizatorEB.Focused());
}

// After a run whose connections all opened, the user it connected as typed
// without a password gives the backup the password that worked; any other
// user, or a password typed, is taken as typed (an empty password: the
// dialog asks for it).
TEST_F(MainWindowBehaviour, TheRunsUserTypedAloneTakesTheRunsPassword) {
    writeRegister({"RO1"});
    form.onUpdate = [&](const std::string&) { form.outcome = engine::PassOutcome::LockedElsewhere; };
    struct Case {
        const char *user, *password, *backupPassword;
    };
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.user) + "/" + c.password);
            form.utilizatorEB.SetText(c.user);
            form.parolaNouaEB.SetText(c.password);
            EXPECT_EQ(windows.backup.parolaAdministrator(), c.backupPassword);
        }
    };
    // Before any run nothing is known.
    check({{"demo", "", ""}});
    form.utilizatorEB.SetText("");
    form.parolaNouaEB.SetText("");
    form.Shown();
    form.Activated();
    ASSERT_TRUE(form.Panel1.Visible());
    check({{"demo", "", "lynx"}, {" demo ", "", "lynx"}, {"admin", "", ""}, {"demo", "alta", "alta"}});
    // A run with typed credentials connected as those.
    form.utilizatorEB.SetText("admin");
    form.parolaNouaEB.SetText("secret");
    form.actualizeazaVersiuneaBB.Click();
    check({{"admin", "", "secret"}, {"demo", "", ""}});
    // A run with a failed connection vouches for nothing.
    form.failing = {"RO1"};
    form.utilizatorEB.SetText("");
    form.parolaNouaEB.SetText("");
    form.actualizeazaVersiuneaBB.Click();
    check({{"demo", "", ""}});
}

TEST_F(MainWindowBehaviour, EnterMovesFromUserToPasswordToBackupButton) {
    form.utilizatorEB.KeyUp('A');
    EXPECT_FALSE(form.parolaNouaEB.Focused());
    form.utilizatorEB.KeyUp(13);
    EXPECT_TRUE(form.parolaNouaEB.Focused());
    form.parolaNouaEB.KeyUp(13);
    EXPECT_TRUE(form.backupBB.Focused());
}

// A registration tool that records its arguments, in a system folder of the test's own.
class ExitRegistrationTest : public MainWindowTest {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velantrix-system-" + std::to_string(getpid()));
        fs::create_directories(folder);
        setenv("VELANTRIX_SYSTEM_DIR", folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VELANTRIX_SYSTEM_DIR");
        fs::remove_all(folder);
    }
    void installRecordingTool() {
        const fs::path tool = folder / "Regsvr32.exe";
        std::ofstream(tool) << "#!/bin/sh\nprintf '%s|' \"$@\" >> \"" << (folder / "calls").string() << "\"\n";
        fs::permissions(tool, fs::perms::owner_all);
    }
    std::string calls() const {
        std::ifstream in(folder / "calls");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    fs::path folder;
};

TEST_F(ExitRegistrationTest, EveryWayOfClosingRegistersTheControlFile) {
    installRecordingTool();
    form.Close();  // the close box
    EXPECT_EQ(calls(), "/s|RU260Vude.ocx|");

    form.reopen();
    form.Timer1Timer();  // the timed close clicks the exit button
    EXPECT_TRUE(form.closed());
    EXPECT_EQ(calls(), "/s|RU260Vude.ocx|/s|RU260Vude.ocx|");
}

TEST_F(ExitRegistrationTest, AMissingRegistrationToolIsNotReported) {
    form.iesireBB.Click();
    EXPECT_TRUE(form.closed());
    EXPECT_TRUE(app.boxes.empty());
}

// The windows belong to the window thread: a memo, label or progress bar
// touched from another thread ends the program at once instead of racing
// the front end.
TEST(WindowThreadDeathTest, AWidgetTouchedFromAnotherThreadEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto offThread = [](auto touch) {
        return [touch] {
            FakeApplication app;
            Windows<ScriptedForm> windows;
            std::thread([&] { touch(windows.form1); }).join();
        };
    };
    EXPECT_DEATH(offThread([](TForm1& form) { form.executateMM.Lines.Add("x"); })(),
                 "a memo touched off the window thread");
    EXPECT_DEATH(offThread([](TForm1& form) { form.progresLL.SetCaption("x"); })(), "a label touched off");
    EXPECT_DEATH(offThread([](TForm1& form) { form.progresPB.SetPosition(1); })(), "a progress bar touched off");
}

}  // namespace
