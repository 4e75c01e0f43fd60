// The child program primitive that the dump, the exit registration, the
// tests and the benches run on.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Both ways of ending: with its owner only, and with us however we end.
    for (const bool endWithParent : {false, true}) {
        SCOPED_TRACE(endWithParent);
        sys::RunOptions options;
        options.endWithParent = endWithParent;
        options.environment = {{"VELANTRIX_PROBA", "da"}};
        options.standardOutput = tools.path() / "out";
        options.standardError = tools.path() / "err";
        sys::Child child;
        ASSERT_TRUE(child.start({"sh", "-c", "echo $VELANTRIX_PROBA; echo eroare >&2; exit 7"}, options));
        EXPECT_GT(child.processId(), 0);
        EXPECT_EQ(child.waitForExit(), 7);
        EXPECT_FALSE(child.running());
        EXPECT_GT(child.peakMemoryKilobytes(), 0);
        EXPECT_EQ(readFile(tools.path() / "out"), "da\n");
        EXPECT_EQ(readFile(tools.path() / "err"), "eroare\n");
    }
    // Why a program did not start, told apart from what it exits with.
    std::ofstream(tools.path() / "text") << "not a program\n";
    fs::permissions(tools.path() / "text", fs::perms::owner_all);
    const struct {
        std::string program;
        sys::StartFailure failure;
    } cases[] = {
        {"/nu/exista", sys::StartFailure::NotFound},
        {"nu-exista-in-path", sys::StartFailure::NotFound},
        {(tools.path() / "text").string(), sys::StartFailure::NotExecutable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        sys::Child missing;
        EXPECT_FALSE(missing.start({c.program}));
        EXPECT_EQ(missing.failure(), c.failure);
        EXPECT_FALSE(missing.error().empty());
        EXPECT_EQ(missing.processId(), 0);
    }
}

TEST_F(ChildTest, WaitsWithATimeLimitAndStopsTheWholeGroup) {
    sys::Child child;
    ASSERT_TRUE(child.start(sleeper()));
    EXPECT_FALSE(child.wait(50ms));
    EXPECT_TRUE(child.running());
    EXPECT_EQ(child.exitStatus(), -1);
    child.stop(5s);
    EXPECT_FALSE(child.running());
    EXPECT_EQ(child.exitStatus(), 128 + SIGTERM);
    // The sleep the shell waited on went with it.
    EXPECT_FALSE(groupAlive(static_cast<pid_t>(child.processId())));
}

TEST_F(ChildTest, AChildThatIgnoresTheRequestIsKilledAfterTheGrace) {
    sys::Child child;
    ASSERT_TRUE(child.start(sleeper("trap '' TERM; ")));
    recordedPid();
    child.stop(200ms);
    EXPECT_EQ(child.exitStatus(), 128 + SIGKILL);
}

TEST_F(ChildTest, TheDestructorKillsTheGroupAndReapsARunningChild) {
    pid_t pid = 0;
    {
        sys::Child child;
        ASSERT_TRUE(child.start(sleeper()));
        pid = static_cast<pid_t>(child.processId());
        EXPECT_EQ(recordedPid(), pid);
    }
    // Reaped, not a zombie: the pid is gone, and so is its group.
    EXPECT_FALSE(alive(pid));
    EXPECT_TRUE(groupEndsWithin(pid, std::chrono::seconds(10)));
}

// A wait in one thread ends when another thread stops the child.
TEST_F(ChildTest, AnotherThreadCanEndAWait) {
    sys::Child child;
    ASSERT_TRUE(child.start(sleeper()));
    recordedPid();
    std::thread stopper([&] { child.terminate(); });
    EXPECT_EQ(child.waitForExit(), 128 + SIGTERM);
    stopper.join();
}

// Whatever the child writes, we keep its last lines, each cut, and read them
// while it runs, so that it never blocks on a full pipe.
TEST_F(ChildTest, ACapturedStreamKeepsItsLastLinesEachCut) {
    sys::RunOptions options;
    options.errors = sys::Stream::capture();
    options.output = sys::Stream::capture();
    options.capture = {3, 8};
    const sys::RunResult result = sys::run(
        {"/bin/sh", "-c",
         "i=0; while [ $i -lt 5000 ]; do echo linia$i >&2; i=$((i+1)); done; "
         "printf 'scurt\\r\\n0123456789abcdef\\nfara sfarsit'; exit 4"},
        options);
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_EQ(result.errors, (std::vector<std::string>{"linia499", "linia499", "linia499"}));
    EXPECT_EQ(result.output, (std::vector<std::string>{"scurt", "01234567", "fara sfa"}));
    EXPECT_EQ(result.output.size(), 3u);

    sys::LineTail tail({2, 4});
    tail.append("ab");
    tail.append("cdef\ng");
    tail.append("h\n\nxyz");
    // The last two lines, the one being written among them.
    EXPECT_EQ(tail.lines(), (std::vector<std::string>{"", "xyz"}));
    EXPECT_TRUE(tail.shortened());
}

TEST_F(ChildTest, TheDatabaseVariablesGoOnlyWhereTheyAreGiven) {
    setenv("PGPASSWORD", "secret", 1);
    setenv("PGHOST", "server", 1);
    setenv("VELANTRIX_PROBA", "da", 1);
    auto environmentOf = [&](sys::RunOptions options) {
        options.output = sys::Stream::capture();
        options.capture = {1000, 1000};
        return sys::run({"/usr/bin/env"}, options).output;
    };
    auto has = [](const std::vector<std::string>& vars, const std::string& var) {
        return std::find(vars.begin(), vars.end(), var) != vars.end();
    };
    const std::vector<std::string> plain = environmentOf({});
    EXPECT_TRUE(has(plain, "VELANTRIX_PROBA=da"));
    EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const std::string& v) { return v.rfind("PG", 0) == 0; }));
    sys::RunOptions given;
    given.environment = {{"PGPASSWORD", "lynx"}};
    const std::vector<std::string> dump = environmentOf(given);
    EXPECT_TRUE(has(dump, "PGPASSWORD=lynx"));
    EXPECT_FALSE(has(dump, "PGHOST=server"));
    given.withheld.clear();
    EXPECT_TRUE(has(environmentOf(given), "PGHOST=server"));
    unsetenv("PGPASSWORD");
    unsetenv("PGHOST");
    unsetenv("VELANTRIX_PROBA");
}

// A new file is private whatever the umask, never an existing one, never
// through a planted symbolic link; locked while the child has it open, it is
// not taken for one left behind.
TEST_F(ChildTest, ANewFileIsPrivateExclusiveAndLockedWhileWritten) {
    const mode_t previous = ::umask(022);
    const fs::path file = tools.path() / "nou";
    sys::RunOptions options;
    options.output = sys::Stream::newFile(file);
    sys::Child writer;
    ASSERT_TRUE(writer.start({"/bin/sh", "-c", "echo scris; sleep 60"}, options));
    for (int i = 0; i < 500 && readFile(file).empty(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(sys::removeIfAbandoned(file));
    EXPECT_TRUE(fs::exists(file));
    // The shell's sleep holds it too: killed outright, the group lets it go.
    ASSERT_EQ(::kill(-static_cast<pid_t>(writer.processId()), SIGKILL), 0);
    writer.waitForExit();
    for (int i = 0; i < 500 && groupAlive(static_cast<pid_t>(writer.processId())); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(sys::removeIfAbandoned(file));
    EXPECT_FALSE(fs::exists(file));

    const fs::path target = tools.path() / "tinta";
    std::ofstream(target) << "neatins\n";
    fs::create_symlink(target, file);
    sys::Child planted;
    EXPECT_FALSE(planted.start({"/bin/echo", "suprascris"}, options));
    EXPECT_EQ(planted.failure(), sys::StartFailure::OutputFile);
    EXPECT_EQ(readFile(target), "neatins\n");
    // Nor removed as if it were a partial left behind.
    EXPECT_FALSE(sys::removeIfAbandoned(file));
    EXPECT_TRUE(fs::is_symlink(file));
    ::umask(previous);
}

TEST_F(ChildTest, PipesCarryInputAndLinesOfOutput) {
    sys::RunOptions options;
    options.input = sys::Stream::pipe();
    options.output = sys::Stream::pipe();
    sys::Child child;
    ASSERT_TRUE(child.start({"/bin/cat"}, options));
    ASSERT_TRUE(child.write("unu\ndoi\n"));
    EXPECT_EQ(child.readLine(30s), std::optional<std::string>("unu"));
    EXPECT_EQ(child.readLine(30s), std::optional<std::string>("doi"));
    child.closeInput();
    EXPECT_EQ(child.readLine(30s), std::nullopt);
    EXPECT_EQ(child.waitForExit(), 0);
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
