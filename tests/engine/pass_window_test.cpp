// The main window during a pass that waits for another session: the wait
// shows in the progress line with the holder's name, and the window is
// painted all through the wait.
#include <gtest/gtest.h>

#include "script/builder.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"

namespace {

using PassWindowTest = MainWindowDbTest;

TEST_F(PassWindowTest, AWaitShowsInTheProgressLineAndTheWindowKeepsPainting) {
    createCompany("RO8");
    testsupport::OtherSession holder(cluster, "db8", "velantrix-blocare");
    std::string second(script::rowsInOrder().at(1).text);
    for (std::size_t at = 0; (at = second.find('\'', at)) != std::string::npos; at += 2) second.insert(at, 1, '\'');
    holder.exec("BEGIN");
    holder.exec("INSERT INTO frazeupgrade (fraza) VALUES ('" + second + "')");

    ASSERT_TRUE(open("RO8"));
    form.progresLL.SetCaption("Firma 1 din 1: RO8");
    std::vector<std::string> captions;
    int paintsBeforeTheWaitShowed = -1;
    form.OnAsteptare = [&](const std::string& what) {
        captions.push_back(form.progresLL.Caption());
        if (what.empty()) return;
        paintsBeforeTheWaitShowed = app.paints;
        holder.exec("ROLLBACK");
    };
    form.actualizeazaBaza("RO8");

    EXPECT_EQ(form.ultimaTrecere, engine::PassOutcome::Completed);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_NE(captions[0].find("Se asteapta"), std::string::npos) << captions[0];
    EXPECT_NE(captions[0].find("velantrix-blocare"), std::string::npos) << captions[0];
    EXPECT_EQ(captions[1], "Firma 1 din 1: RO8");
    // The wait is looked at after a few quiet seconds; the window was
    // painted about every 100 ms meanwhile, not left frozen.
    EXPECT_GE(paintsBeforeTheWaitShowed, 20);
    EXPECT_EQ(value("RO8", "SELECT executat FROM logupdate"), "Y");
}

}  // namespace
