// The main window during a pass that waits for another session: the wait
// shows above the progress line with the holder's name, told by the run's
// worker to the window thread, which stays free all through the wait.
#include <gtest/gtest.h>

#include <thread>

#include "companies/company_register.h"
#include "platform/registry/registry.h"
#include "script/builder.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"

namespace {

using PassWindowTest = MainWindowDbTest;

TEST_F(PassWindowTest, AWaitShowsInTheProgressLineAndTheWindowStaysFree) {
    createCompany("RO8");
    {
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza("RO8"), "");
    }
    testsupport::OtherSession holder(cluster, "db8", "velantrix-blocare");
    std::string second(script::rowsInOrder().at(1).text);
    for (std::size_t at = 0; (at = second.find('\'', at)) != std::string::npos; at += 2) second.insert(at, 1, '\'');
    holder.exec("BEGIN");
    holder.exec("INSERT INTO frazeupgrade (fraza) VALUES ('" + second + "')");

    std::vector<std::string> captions;
    std::thread::id toldOn;
    form.OnAsteptare = [&](const std::string& what) {
        // The wait in full above the progress line while it lasts; the progress line after it.
        captions.push_back(what.empty() ? form.progresLL.Caption() : form.asteptareLL.Caption());
        toldOn = std::this_thread::get_id();
        if (!what.empty()) holder.exec("ROLLBACK");
    };
    form.Shown();
    form.Activated();

    EXPECT_EQ(form.executateMM.Lines.lines().back(),
              "\r\nIn 10 secunde se va inchide automat aeasta fereastra! Puteti utiliza aplicatia Velantrix.");
    EXPECT_EQ(toldOn, std::this_thread::get_id());
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_NE(captions[0].find("Se asteapta"), std::string::npos) << captions[0];
    EXPECT_NE(captions[0].find("velantrix-blocare"), std::string::npos) << captions[0];
    EXPECT_EQ(captions[1], "Firma 1 din 1: RO8");
    EXPECT_EQ(value("RO8", "SELECT executat FROM logupdate"), "Y");
}

}  // namespace
