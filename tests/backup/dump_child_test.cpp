// The child program API the dump runs on.
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <thread>

#include "platform/system/system.h"
#include "tests/backup/backup_fixture.h"

namespace backuptest {
namespace {

using namespace std::chrono_literals;

bool alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

class ChildTest : public ::testing::Test {
protected:
    ToolFolder tools;
    // A shell that records its pid, then waits on a child of its own.
    std::vector<std::string> sleeper(const std::string& extra = "") {
        return {"/bin/sh", "-c", extra + "echo $$ > '" + (tools.path() / "pid").string() + "'; sleep 60; exit 3"};
    }
    pid_t recordedPid() {
        for (int i = 0; i < 500 && readFile(tools.path() / "pid").empty(); ++i) std::this_thread::sleep_for(10ms);
        return std::stoi(readFile(tools.path() / "pid"));
    }
};

TEST_F(ChildTest, ReportsItsStatusAndWhatKeptItFromStarting) {
    // Both ways of starting: spawned, and forked to end with us.
    for (const bool endWithParent : {false, true}) {
        SCOPED_TRACE(endWithParent);
        sys::RunOptions options;
        options.endWithParent = endWithParent;
        options.ownProcessGroup = endWithParent;
        options.environment = {{"VELANTRIX_PROBA", "da"}};
        options.standardOutput = tools.path() / "out";
        options.standardError = tools.path() / "err";
        sys::Child child;
        ASSERT_TRUE(child.start({"sh", "-c", "echo $VELANTRIX_PROBA; echo eroare >&2; exit 7"}, options));
        EXPECT_GT(child.pid(), 0);
        EXPECT_EQ(child.waitForExit(), 7);
        EXPECT_FALSE(child.running());
        EXPECT_EQ(readFile(tools.path() / "out"), "da\n");
        EXPECT_EQ(readFile(tools.path() / "err"), "eroare\n");

        sys::Child missing;
        EXPECT_FALSE(missing.start({"/nu/exista"}, options));
        EXPECT_EQ(missing.error(), std::strerror(ENOENT));
        EXPECT_EQ(missing.pid(), 0);
    }
}

TEST_F(ChildTest, WaitsWithATimeLimitAndStopsTheWholeGroup) {
    sys::Child child;
    sys::RunOptions options;
    options.ownProcessGroup = true;
    ASSERT_TRUE(child.start(sleeper(), options));
    EXPECT_FALSE(child.wait(50ms));
    EXPECT_TRUE(child.running());
    EXPECT_EQ(child.exitStatus(), -1);
    child.stop(5s);
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.exitStatus(), 128 + SIGTERM);
    // The sleep the shell waited on went with it.
    EXPECT_FALSE(groupAlive(child.pid()));
}

TEST_F(ChildTest, AChildThatIgnoresTheRequestIsKilledAfterTheGrace) {
    sys::Child child;
    sys::RunOptions options;
    options.ownProcessGroup = true;
    ASSERT_TRUE(child.start(sleeper("trap '' TERM; "), options));
    recordedPid();
    child.stop(200ms);
    EXPECT_EQ(child.exitStatus(), 128 + SIGKILL);
}

TEST_F(ChildTest, TheDestructorKillsAndReapsARunningChild) {
    pid_t pid = 0;
    {
        sys::Child child;
        // In a group of its own, so that the shell's sleep goes too and holds
        // no inherited output open after the test.
        sys::RunOptions options;
        options.ownProcessGroup = true;
        ASSERT_TRUE(child.start(sleeper(), options));
        pid = child.pid();
        EXPECT_EQ(recordedPid(), pid);
    }
    // Reaped, not a zombie: the pid is gone, and so is its group.
    EXPECT_FALSE(alive(pid));
    EXPECT_FALSE(groupAlive(pid));
}

TEST(ResolveProgram, FindsANameAsAShellWouldAndMakesAPathAbsolute) {
    ToolFolder tools;
    const fs::path bin = tools.path() / "bin";
    fs::create_directories(bin);
    const fs::path tool = tools.script("bin/unealta", "exit 0\n");
    std::ofstream(bin / "neexecutabil") << "";
    const std::string previous = std::getenv("PATH");
    setenv("PATH", ("/nonexistent:" + bin.string()).c_str(), 1);
    EXPECT_EQ(sys::resolveProgram("unealta"), std::optional<fs::path>(tool));
    EXPECT_EQ(sys::resolveProgram("neexecutabil"), std::nullopt);
    EXPECT_EQ(sys::resolveProgram("lipsa"), std::nullopt);
    // An empty PATH entry is the current folder.
    setenv("PATH", ":/nonexistent", 1);
    const fs::path before = fs::current_path();
    fs::current_path(bin);
    EXPECT_EQ(sys::resolveProgram("unealta"), std::optional<fs::path>(tool));
    EXPECT_EQ(sys::resolveProgram("./unealta"), std::optional<fs::path>(tool));
    fs::current_path(before);
    setenv("PATH", previous.c_str(), 1);
    EXPECT_EQ(sys::resolveProgram("/x/y"), std::optional<fs::path>("/x/y"));
    EXPECT_EQ(sys::resolveProgram(""), std::nullopt);
}

}  // namespace
}  // namespace backuptest
