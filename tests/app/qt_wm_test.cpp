// The program itself on a real X server (Xvfb) with a real window manager
// (openbox), driven by xdotool as a person drives it: a run ended by its own
// error box does not start again when the box goes and the window manager
// makes the main window active again, and the close box (the window
// manager's Close) then ends the program. Skipped, saying why, where the
// three programs are missing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "companies/company_register.h"
#include "companies/naming.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_registry_store.h"
#include "tests/support/test_cluster.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool installed(const char* program) { return sys::resolveProgram(program).has_value(); }

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "openbox", "xdotool"})
            if (!installed(program))
                GTEST_SKIP() << program << " is not installed: the window under a real window manager is not tested "
                             << "(scripts/setup installs Xvfb, openbox and xdotool)";
        // The X server picks a free display and tells its number.
        xserver_.emplace(std::vector<std::string>{*sys::resolveProgram("Xvfb"), "-displayfd", "1", "-nolisten", "tcp",
                                                  "-screen", "0", "1024x768x24"});
        display_ = ":" + xserver_->readLine();
        const fs::path config = store.path() / "openbox.xml";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n"
                                 "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                 "  <keyboard><keybind key=\"A-F4\"><action name=\"Close\"/></keybind></keyboard>\n"
                                 "</openbox_config>\n";
        setenv("DISPLAY", display_.c_str(), 1);
        // Its start-up command runs once it manages the screen.
        wm_.emplace(std::vector<std::string>{*sys::resolveProgram("openbox"), "--sm-disable", "--config-file",
                                             config.string(), "--startup", "/bin/echo ready"});
        ASSERT_EQ(wm_->readLine(), "ready");
    }

    void TearDown() override {
        // Ended by their process ids: the window manager, then the server.
        if (wm_) wm_->kill();
        if (xserver_) xserver_->kill();
        unsetenv("DISPLAY");
    }

    // xdotool's output lines; its failures leave them empty.
    std::vector<std::string> xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), *sys::resolveProgram("xdotool"));
        sys::RunOptions options;
        options.environment = {{"DISPLAY", display_}};
        options.output = sys::Stream::capture();
        options.errors = sys::Stream::null();
        return sys::run(args, options).output;
    }
    // The windows whose title is exactly `title`.
    std::vector<std::string> windows(const std::string& title) const {
        return xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
    }
    // Waits for a window of that title (a safety net, not a measure).
    std::string awaitWindow(const std::string& title) const {
        for (int i = 0; i < 300; ++i) {
            if (const auto found = windows(title); !found.empty()) return found.front();
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    // Runs started, as the run log counts them.
    int runsLogged() const {
        std::ifstream in(std::getenv("VELANTRIX_LOG"));
        int runs = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(" inceput rulare: ") != std::string::npos) ++runs;
        return runs;
    }

    // The legacy database and the first company's database both exist: the
    // rename is refused and the run ends with its error box.
    void legacyRenameRefused() {
        cluster.dropDatabase("velantrix");
        cluster.dropDatabase("db5");
        cluster.createDatabase("velantrix");
        cluster.createDatabase("db5");
        testsupport::writeDataSource("velantrixPGSQLDSN", "velantrix");
        testsupport::writeDataSource("db5PGSQLDSN", "db5");
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza("RO5"), "");
    }

    // The program, with no arguments: its window on our display.
    void start(sys::Child& program) {
        sys::RunOptions options;
        options.environment = {{"DISPLAY", display_}, {"VELANTRIX_SYSTEM_DIR", store.path().string()}};
        options.withheld = {"PG*", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"};
        options.output = sys::Stream::null();
        options.endWithParent = true;
        ASSERT_TRUE(program.start({VELANTRIX_UPDATE_EXE}, options)) << program.error();
    }

    testsupport::TestCluster& cluster = testsupport::TestCluster::get();
    testsupport::TempRegistryStore store;
    std::optional<testsupport::ChildProcess> xserver_, wm_;
    std::string display_;
};

// The box dismissed by Enter (its OK button) or by Escape: the window manager
// then makes the main window active again, and no second run starts; the
// close box ends the program.
TEST_F(WindowManagerTest, TheReturnFromTheRunsOwnErrorBoxStartsNoSecondRun) {
    legacyRenameRefused();
    for (const char* dismiss : {"Return", "Escape"}) {
        SCOPED_TRACE(dismiss);
        std::ofstream(std::getenv("VELANTRIX_LOG"), std::ios::trunc).close();
        sys::Child program;
        start(program);
        const std::string box = awaitWindow("Eroare");
        ASSERT_FALSE(box.empty()) << "the run's error box never showed";
        const std::string main = awaitWindow("Update Velantrix");
        ASSERT_FALSE(main.empty());
        EXPECT_EQ(runsLogged(), 1);

        xdotool({"windowactivate", "--sync", box});
        xdotool({"key", dismiss});
        // The main window active again, as the window manager makes it.
        for (int i = 0; i < 100 && xdotool({"getactivewindow"}) != std::vector<std::string>{main}; ++i)
            std::this_thread::sleep_for(100ms);
        EXPECT_EQ(xdotool({"getactivewindow"}), std::vector<std::string>{main});
        // A run started by that activation would show its box again at once;
        // give it the time a run takes to get there.
        for (int i = 0; i < 20 && windows("Eroare").empty(); ++i) std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(windows("Eroare").empty()) << "a second run started";
        EXPECT_EQ(runsLogged(), 1);

        // The close box, through the window manager.
        xdotool({"windowactivate", "--sync", main});
        xdotool({"key", "alt+F4"});
        const bool ended = program.wait(30s);
        if (!ended) program.kill();
        ASSERT_TRUE(ended) << "the close box did not end the program";
        EXPECT_EQ(program.exitStatus(), 0);
        EXPECT_EQ(runsLogged(), 1);
    }
    cluster.dropDatabase("velantrix");
    cluster.dropDatabase("db5");
}

// Runs ended, as the run log counts them.
int runsEnded() {
    std::ifstream in(std::getenv("VELANTRIX_LOG"));
    int runs = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(" sfarsit rulare: ") != std::string::npos) ++runs;
    return runs;
}

// After a failed connection the backup button without a user name shows
// "Nu ati preluat utilizatorul"; Enter closes that box, and its release, in
// the user field the box put the focus into, leaves the focus there: the
// name typed next goes into the user field (the backup dialog then opens),
// not masked into the password field.
TEST_F(WindowManagerTest, EnterThatClosesTheNoUserBoxLeavesTheFocusInTheUserField) {
    cluster.dropDatabase("velantrix");
    cluster.dropDatabase("db404");
    testsupport::writeDataSource("db404PGSQLDSN", "db404");
    {
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza("RO404"), "");
    }
    sys::Child program;
    start(program);
    const std::string main = awaitWindow("Update Velantrix");
    ASSERT_FALSE(main.empty());
    for (int i = 0; i < 300 && runsEnded() == 0; ++i) std::this_thread::sleep_for(100ms);
    ASSERT_EQ(runsEnded(), 1);

    // The backup button: (24, 81, 289, 33) in the panel at the window's margin of 3.
    auto clickBackup = [&] {
        xdotool({"windowactivate", "--sync", main});
        xdotool({"mousemove", "--window", main, "170", "100", "click", "1"});
    };
    clickBackup();
    const std::string box = awaitWindow("Atentionare");
    ASSERT_FALSE(box.empty()) << "no \"Nu ati preluat utilizatorul\" box";
    xdotool({"windowactivate", "--sync", box});
    xdotool({"key", "Return"});
    for (int i = 0; i < 100 && xdotool({"getactivewindow"}) != std::vector<std::string>{main}; ++i)
        std::this_thread::sleep_for(100ms);
    xdotool({"type", "demo"});
    clickBackup();
    std::string shown;
    for (int i = 0; i < 100 && shown.empty(); ++i) {
        if (!windows("Backup baza de date").empty()) shown = "dialog";
        else if (!windows("Atentionare").empty()) shown = "box";
        else std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(shown, "dialog") << "the name went elsewhere than the user field";

    // Out of the dialog (Escape) and out of the program (the close box).
    if (shown == "dialog") {
        xdotool({"windowactivate", "--sync", windows("Backup baza de date").front()});
        xdotool({"key", "Escape"});
    } else if (shown == "box") {
        xdotool({"windowactivate", "--sync", windows("Atentionare").front()});
        xdotool({"key", "Return"});
    }
    for (int i = 0; i < 100 && !windows("Backup baza de date").empty(); ++i) std::this_thread::sleep_for(100ms);
    xdotool({"windowactivate", "--sync", main});
    xdotool({"key", "alt+F4"});
    const bool ended = program.wait(30s);
    if (!ended) program.kill();
    EXPECT_TRUE(ended) << "the close box did not end the program";
}

}  // namespace
