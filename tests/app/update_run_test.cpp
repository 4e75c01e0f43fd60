/*
 * Drives whole update runs through the scripted main window and checks the report lines, status
 * lines, flags and panels each outcome leaves behind. Each test writes company entries into the
 * register, then calls Shown and Activated, or clicks the update button, to start a run.
 * Per-company results are scripted through the form's hooks: failing connections, thrown errors,
 * lock holders and a legacy rename. The run probes the legacy velantrix database first and then
 * visits each company in sorted order. report() is compared entry by entry, so the exact text and
 * order of the messages are part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/db/db_error.h"

#include "tests/app/main_window_fixture.h"

namespace {

// The report starts with this text on every run; kAllDone and kClosing follow it only when no
// company failed.
const std::string kOpening =
    "Update-ul poate dura de la cateva secunde la cateva minute, nu inchideti aceasta fereastra pana la finalizarea "
    "operatiunii pentru toate firmele din lista.\r\n\r\n";
const std::string kAllDone = "\r\nUpdate-ul s-a efectuat cu SUCCES pentru toate firmele";
const std::string kClosing =
    "\r\nIn 10 secunde se va inchide automat aeasta fereastra! Puteti utiliza aplicatia Velantrix.";

using UpdateRunTest = MainWindowTest;

// With no register entries there is no company to fail, so the run takes the all-success path. The
// report holds only the opening and the two closing entries, the auto-close timer starts and the
// credentials panel stays hidden.
TEST_F(UpdateRunTest, EmptyListCountsAsFullySuccessful) {
    form.Shown();
    form.Activated();
    EXPECT_EQ(report(), (std::vector<std::string>{kOpening, kAllDone, kClosing}));
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Panel1.Visible());
}

TEST_F(UpdateRunTest, VisitsCompaniesInSortedOrderWithTheirDatabaseAndDataSource) {
    // The entries mix case and order, yet the run visits them as RO100, ro200, RO300. A plain byte
    // comparison would put ro200 last, so the sort is not byte order.
    writeRegister({"RO300", "ro200", "RO100"});
    form.Shown();
    form.Activated();

    // There are four attempts: the legacy velantrix probe, then one per company. Each attempt
    // rewrites only parameter entries 0 and 1 of the shared connection.
    ASSERT_EQ(form.attempts.size(), 4u);
    EXPECT_EQ(form.attempts[0].name, "velantrix");
    EXPECT_EQ(form.attempts[0].line0, "DATABASE NAME=velantrix");
    EXPECT_EQ(form.attempts[0].line1, "ODBC DSN=velantrixPGSQLDSN");
    EXPECT_EQ(form.attempts[1].name, "RO100");
    EXPECT_EQ(form.attempts[2].name, "ro200");
    // The database and data-source names come from the entry's digits, so ro200 gives db200 and
    // db200PGSQLDSN whatever its prefix or case.
    EXPECT_EQ(form.attempts[2].line0, "DATABASE NAME=db200");
    EXPECT_EQ(form.attempts[2].line1, "ODBC DSN=db200PGSQLDSN");
    EXPECT_EQ(form.attempts[3].name, "RO300");
    EXPECT_EQ(form.updated, (std::vector<std::string>{"RO100", "ro200", "RO300"}));
    // Lines other than 0 and 1 stay as they were, the credentials included.
    EXPECT_EQ(form.bazaDB.Params.Count(), 17);
    EXPECT_EQ(form.bazaDB.Params[15], "USER NAME=demo");
    EXPECT_EQ(form.bazaDB.Params[16], "PASSWORD=lynx");

    EXPECT_EQ(report(),
              (std::vector<std::string>{kOpening, "\r\nFac update la firma RO100...",
                                        "UPDATE finalizat cu SUCCES pentru RO100", "\r\nFac update la firma ro200...",
                                        "UPDATE finalizat cu SUCCES pentru ro200", "\r\nFac update la firma RO300...",
                                        "UPDATE finalizat cu SUCCES pentru RO300", kAllDone, kClosing}));
    // The status memo gets two entries per company, a start notice and a result, so three
    // companies give six.
    const auto& status = windows.status.statusUpdateMM.Lines.lines();
    ASSERT_EQ(status.size(), 6u);
    EXPECT_EQ(status[0],
              "Fac update la firma RO100...\r\nAceasta operatiune poate dura de la cateva secunde la cateva minute, va "
              "rog nu inchideti aceasta fereastra pana la finalizarea operatiunii.");
    EXPECT_EQ(status[1], "UPDATE finalizat cu SUCCES pentru RO100");
}

TEST_F(UpdateRunTest, ASecondCompanyFailingShowsThePanelAndListsIt) {
    writeRegister({"RO1", "RO2", "RO3"});
    // Only RO2's connection fails, so actualizeazaBaza is never called for it, while RO1 and RO3
    // are still updated.
    form.failing = {"RO2"};
    form.Shown();
    form.Activated();

    const auto lines = report();
    ASSERT_GE(lines.size(), 3u);
    // A run with a failure ends with the error header and the failing names in place of kAllDone
    // and kClosing.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Update ERROR !",
                                        "Update-ul NU s-a efectuat pentru firmele urmatoare :", "\r\nRO2"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NU S-A FACUT UPDATE pentru RO2"), lines.end());
    EXPECT_EQ(form.updated, (std::vector<std::string>{"RO1", "RO3"}));
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_FALSE(form.succesToateFirmele);
    // A failed connection shows the panel with the user field and the database list so that other
    // credentials can be given, and it leaves the auto-close timer off.
    EXPECT_TRUE(form.Panel1.Visible());
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_TRUE(form.utilizatorEB.Showing());
    EXPECT_TRUE(form.bazaCB.Showing());

    // The update button runs everything again, the successful ones included.
    form.failing.clear();
    // updated is not cleared between runs, so the 2 companies of the first run plus the 3 of the
    // retry give 5.
    form.actualizeazaVersiuneaBB.Click();
    EXPECT_EQ(report().front(), kOpening);
    EXPECT_EQ(report().back(), kClosing);
    EXPECT_EQ(form.updated.size(), 5u);
    EXPECT_FALSE(form.Panel1.Visible());
    EXPECT_TRUE(form.Timer1.Enabled());
}

// A company whose pass lock another session holds fails like a company that
// could not be opened, without asking for other credentials.
TEST_F(UpdateRunTest, ACompanyBeingUpdatedElsewhereFailsWithoutTheCredentialFields) {
    writeRegister({"RO1", "RO2"});
    // RO1's pass is made to end as LockedElsewhere. ScriptedForm then hands holders to the pass's
    // lockedElsewhere callback, and the report entry naming that session comes from it.
    form.onUpdate = [&](const std::string& name) {
        if (name != "RO1") return;
        form.outcome = engine::PassOutcome::LockedElsewhere;
        form.holders = {{4242, "velantrix-update", "demo", "127.0.0.1", "2026-12-12 15:40:02", "active"}};
    };
    form.Shown();
    form.Activated();

    const auto lines = report();
    // The three entries after kOpening are the start notice, the holder's session as it was passed
    // (its state shown as activ) and the failure entry.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4),
              (std::vector<std::string>{"\r\nFac update la firma RO1...",
                                        "Update-ul firmei RO1 este in curs din alta sesiune (velantrix-update, "
                                        "utilizator demo, 127.0.0.1, din 2026-12-12 15:40:02, activ)",
                                        "NU S-A FACUT UPDATE pentru RO1"}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Update ERROR !",
                                        "Update-ul NU s-a efectuat pentru firmele urmatoare :", "\r\nRO1"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "UPDATE finalizat cu SUCCES pentru RO2"), lines.end());
    EXPECT_FALSE(form.succesToateFirmele);
    EXPECT_TRUE(form.Panel1.Visible());
    // Unlike a failed connection, a held lock keeps the credential fields hidden, though the panel
    // still shows.
    EXPECT_FALSE(form.utilizatorEB.Showing());
    EXPECT_FALSE(form.Timer1.Enabled());
}

// The close box during a run asks first; Yes stops the run at the company
// under way (the engine ends its pass as interrupted), reports nothing done
// and closes the window once the run has stopped; No lets the run go on.
TEST_F(UpdateRunTest, TheCloseBoxDuringARunAsksAndStopsIt) {
    writeRegister({"RO1", "RO2"});
    // The same form runs twice, No first and then Yes. questions and updated are cleared so that
    // each pass counts only its own entries, and Shown is called again before the button starts
    // the run.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        app.answerYes = yes;
        app.questions.clear();
        form.updated.clear();
        form.onUpdate = [&](const std::string& name) {
            if (name != "RO1") return;
            // The close box, on the window thread while the pass goes on.
            ui::application().Call([&] { EXPECT_FALSE(form.OnCloseQuery()); });  // the window stays while the run is stopped
            if (form.oprireCeruta) form.outcome = engine::PassOutcome::Interrupted;
        };
        form.Shown();
        form.actualizeazaVersiuneaBB.Click();
        ASSERT_EQ(app.questions.size(), 1u);
        EXPECT_EQ(app.questions[0].text, "Update-ul este in curs. Opriti update-ul?");
        const auto lines = report();
        // With No the run carries on to RO2 and the window stays open.
        if (!yes) {
            EXPECT_EQ(form.updated, (std::vector<std::string>{"RO1", "RO2"}));
            EXPECT_FALSE(form.closed());
            continue;
        }
        EXPECT_EQ(form.updated, (std::vector<std::string>{"RO1"}));
        EXPECT_EQ(lines.back(), "Update-ul firmei RO1 a fost intrerupt.");
        // No entry may contain SUCCES, so neither a per-company success nor kAllDone is reported
        // for a stopped run.
        for (const std::string& line : lines) EXPECT_EQ(line.find("SUCCES"), std::string::npos) << line;
        EXPECT_FALSE(form.succesToateFirmele);
        EXPECT_TRUE(form.closed());
    }
    // Once the run is over, the close box closes at once.
    EXPECT_TRUE(form.OnCloseQuery());
}

TEST_F(UpdateRunTest, LegacyRenameRefillsTheListBeforeTheCompanies) {
    // The register holds the legacy entry RO0000000, stored reversed as 0000000OR, together with
    // RO5. The rename deletes that value, so the list refilled after it holds only RO5.
    writeRegister({"RO0000000", "RO5"});
    form.legacyPresent = true;
    form.onRename = [] {
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.DeleteValue("0000000OR");
    };
    form.Shown();
    // Before the run the list still shows both entries. The refill happens during the run, after
    // the rename and before any company is visited.
    EXPECT_EQ(form.bazaCB.Count(), 2);
    form.Activated();
    EXPECT_EQ(form.updated, (std::vector<std::string>{"RO5"}));
}

TEST_F(UpdateRunTest, FailedLegacyRenameEndsTheRunAndSaysSoBesideItsBox) {
    writeRegister({"RO5"});
    form.legacyPresent = true;
    // The rename throws, so no company is visited. updated stays empty, a box is shown, and the
    // report ends with the rename failure instead of the failure list.
    form.onRename = [] { throw std::runtime_error("database \"db5\" already exists"); };
    form.Shown();
    form.Activated();
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].text,
              "A aparut o eroare la redenumirea bazei de date Velantrix!\r\nActualizarea NU S-A EFECTUAT! ");
    EXPECT_EQ(app.boxes[0].caption, "Eroare");
    EXPECT_EQ(app.boxes[0].flags, 16);
    EXPECT_TRUE(form.updated.empty());
    EXPECT_EQ(report().back(),
              "Redenumirea bazei de date velantrix a esuat (vezi cauza); nicio firma nu a fost actualizata.");
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_FALSE(form.succesToateFirmele);
    EXPECT_TRUE(form.Panel1.Visible());
}

// An error of a company's step fails that company, named, without a box;
// the run goes on, and a retry passes it again.
TEST_F(UpdateRunTest, AnEngineErrorFailsThatCompanyAndTheRunGoesOn) {
    writeRegister({"RO1", "RO2"});
    form.onUpdate = [](const std::string& name) {
        // An exception from a company's pass fails only that company: RO1 fails without a box, and
        // RO2 still gets its pass.
        if (name == "RO1") throw std::runtime_error("relation \"logupdate\" does not exist");
    };
    form.Shown();
    ui::dispatch([&] { form.Activated(); });
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_FALSE(form.succesToateFirmele);
    EXPECT_EQ(form.updated, (std::vector<std::string>{"RO1", "RO2"}));
    const std::vector<std::string> lines = report();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NU S-A FACUT UPDATE pentru RO1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "UPDATE finalizat cu SUCCES pentru RO2"), lines.end());
    // The failure list ends the report, so RO1's entry in it comes last.
    EXPECT_EQ(lines.back(), "\r\nRO1");

    // With the hook cleared the retry passes every company, so the report ends with kClosing and
    // the all-success flag is set.
    form.onUpdate = nullptr;
    ui::dispatch([&] { form.actualizeazaVersiuneaBB.Click(); });
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_EQ(report().back(), kClosing);
}

// A connection lost during a pass fails that company, not the run: the
// other companies are updated and the run ends with the failure list.
TEST_F(UpdateRunTest, AConnectionLostDuringAPassFailsThatCompanyAndTheRunGoesOn) {
    writeRegister({"RO1", "RO2", "RO3"});
    form.onUpdate = [](const std::string& name) {
        // A lost connection gets its own entry naming the company, placed just before the usual
        // failure entry. RO3 is still updated after it.
        if (name == "RO2") throw db::ConnectionLost("server closed the connection unexpectedly", "08006");
    };
    form.Shown();
    ui::dispatch([&] { form.Activated(); });
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(form.updated, (std::vector<std::string>{"RO1", "RO2", "RO3"}));
    const auto lines = report();
    const auto lost = std::find(lines.begin(), lines.end(),
                                "Conexiunea cu baza de date a firmei RO2 s-a pierdut; update-ul nu s-a finalizat si se "
                                "va relua la urmatoarea rulare.");
    ASSERT_NE(lost, lines.end());
    EXPECT_EQ(*(lost + 1), "NU S-A FACUT UPDATE pentru RO2");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "UPDATE finalizat cu SUCCES pentru RO3"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "UPDATE finalizat cu SUCCES pentru RO2"), lines.end());
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Update ERROR !",
                                        "Update-ul NU s-a efectuat pentru firmele urmatoare :", "\r\nRO2"}));
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_FALSE(form.succesToateFirmele);
    EXPECT_FALSE(form.utilizatorEB.Showing());  // not a credentials problem
}

TEST_F(UpdateRunTest, AnActivationDuringARunDoesNotStartASecondRun) {
    writeRegister({"RO1", "RO2"});
    // Each company's pass asks the window thread to run Activated again. updated still lists each
    // company once, so the nested call starts no second run, and runInProgress is false once the
    // run ends.
    form.onUpdate = [&](const std::string&) { ui::application().Call([&] { form.Activated(); }); };
    form.Shown();
    form.Activated();
    EXPECT_EQ(form.updated, (std::vector<std::string>{"RO1", "RO2"}));
    EXPECT_FALSE(form.runInProgress());
}

TEST_F(UpdateRunTest, TwoEntriesWithTheSameDigitsUseTheSameDatabase) {
    // 123 and RO123 share the digits 123, so both attempts set the same database entry; the bare
    // entry sorts first.
    writeRegister({"RO123", "123"});
    form.Shown();
    form.Activated();
    ASSERT_EQ(form.attempts.size(), 3u);
    EXPECT_EQ(form.attempts[1].name, "123");
    EXPECT_EQ(form.attempts[2].name, "RO123");
    EXPECT_EQ(form.attempts[1].line0, form.attempts[2].line0);
}

}  // namespace
