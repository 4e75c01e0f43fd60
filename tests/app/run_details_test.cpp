// The details area and the run log of the scripted main window: what the
// run says beside its report when it stops or finds nothing to do.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/main_window_fixture.h"
#include "tests/support/files.h"

namespace {

using RunDetailsTest = MainWindowTest;

std::string logText() { return testsupport::readFile(std::getenv("VELANTRIX_LOG")); }
std::string logLine() { return std::string("Jurnalul rularii: ") + std::getenv("VELANTRIX_LOG"); }

TEST_F(RunDetailsTest, ARunThatStopsSaysWhyBesideTheBoxItShowedBefore) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::string box, cause, logged;
    };
    const Case cases[] = {
        {"the legacy rename",
         [&] {
             form.legacyPresent = true;
             form.onRename = [] { throw std::runtime_error("database \"db5\" already exists"); };
         },
         "A aparut o eroare la redenumirea bazei de date Velantrix!\r\nActualizarea NU S-A EFECTUAT! ",
         "redenumirea bazei de date velantrix a esuat: database \"db5\" already exists",
         // after the run's id
         "]   redenumirea bazei de date velantrix a esuat: database \"db5\" already exists\n"},
        {"the engine",
         [&] {
             form.onUpdate = [](const std::string&) {
                 throw db::DbError("relation \"logupdate\" does not exist", "42P01");
             };
         },
         // No box: the company fails with its cause, the run goes on.
         "",
         "Cauza pentru RO5: actualizarea s-a oprit cu eroarea: relation \"logupdate\" does not exist [SQLSTATE "
         "42P01]",
         "s; cauza: actualizarea s-a oprit cu eroarea: relation "
         "\"logupdate\" does not exist [SQLSTATE 42P01]\n"},
    };
    writeRegister({"RO5"});
    form.Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        app.boxes.clear();
        ui::dispatch([&] { form.actualizeazaVersiuneaBB.Click(); });
        ASSERT_EQ(app.boxes.size(), c.box.empty() ? 0u : 1u);
        if (!c.box.empty()) {
            EXPECT_EQ(app.boxes[0].text, c.box);
        }
        EXPECT_EQ(form.detaliiMM.Lines.lines(), (std::vector<std::string>{c.cause, logLine()}));
        EXPECT_TRUE(form.detaliiPanel.Visible());
        EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
        form.legacyPresent = false;
        form.onUpdate = nullptr;
    }
    // The company the error stopped is counted and named in the summary; the run itself went to its end.
    EXPECT_NE(logText().find(" sfarsit rulare: 0 din 1 firma actualizata\n[20"),
              std::string::npos)
        << logText();
    EXPECT_NE(logText().find("]   oprita de o eroare: 1 (RO5)\n"), std::string::npos) << logText();

    // The next run that goes well clears and hides the area.
    form.actualizeazaVersiuneaBB.Click();
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_EQ(form.detaliiMM.Lines.Count(), 0);
    EXPECT_FALSE(form.detaliiPanel.Visible());
    EXPECT_NE(logText().find(" sfarsit rulare: 1 din 1 firma actualizata\n"), std::string::npos) << logText();
}

TEST_F(RunDetailsTest, AnEmptyRegisterWarnsInTheDetailsAreaAndTheLog) {
    form.Shown();
    form.Activated();
    EXPECT_TRUE(form.succesToateFirmele);
    const std::string warning = "Atentie: registrul de firme din " + store.path().string() +
                                " nu contine nicio firma (folderul exista inainte de rulare); nu s-a actualizat "
                                "nicio baza de date.";
    EXPECT_EQ(form.detaliiMM.Lines.lines(), (std::vector<std::string>{warning, logLine()}));
    EXPECT_NE(logText().find("  " + warning + "\n"), std::string::npos) << logText();
}

}  // namespace
