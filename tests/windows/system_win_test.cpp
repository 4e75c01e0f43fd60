// The system layer on Windows (under Wine): child programs in job objects,
// their streams, private files, and what the program reads of its system.
// The children are child_helper.exe, beside this suite.
#include <windows.h>
#include <aclapi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/system/system.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string helper() { return sys::programDirectory() + "child_helper.exe"; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool alive(unsigned long pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// What the waits below allow: far more than a loaded machine needs, since
// each returns as soon as what it waits for is there.
constexpr auto kPatience = 60s;
constexpr DWORD kPatienceMs = 60000;

// Waits (bounded) for a process to be gone.
bool gone(unsigned long pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return true;
    const bool ended = WaitForSingleObject(process, kPatienceMs) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// The process ids a helper wrote, its own first, once there are `count`.
std::vector<unsigned long> pidsIn(const fs::path& file, std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    std::vector<unsigned long> pids;
    while (true) {
        pids.clear();
        std::istringstream in(readFile(file));
        for (unsigned long pid; in >> pid;) pids.push_back(pid);
        if (pids.size() >= count || std::chrono::steady_clock::now() >= end) return pids;
        std::this_thread::sleep_for(10ms);
    }
}

// Whether the access list of a file lets in nobody but our user and the
// system (the owner-only mode of Linux; Wine keeps the access list as a mode
// and reads it back with the system's entry added).
bool privateToUs(const fs::path& path) {
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    unsigned char user[256];
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, user, sizeof user, &size);
    CloseHandle(token);
    unsigned char system[SECURITY_MAX_SID_SIZE];
    size = sizeof system;
    CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &size);
    bool onlyUs = acl && acl->AceCount > 0;
    for (DWORD i = 0; onlyUs && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        GetAce(acl, i, &ace);
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        onlyUs = allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE ||
                 EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user)->User.Sid) || EqualSid(sid, system);
    }
    LocalFree(descriptor);
    return onlyUs;
}

// Wine keeps no memory counters of an ended process, and keeps a file's
// access list as a mode that a later change of the list opens wider: those
// two checks are for Windows itself.
bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velantrix-system-" + sys::unpredictableName());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

TEST_F(SystemTest, ReportsItsStatusAndWhatKeptItFromStarting) {
    // Both ways of ending: with its owner only, and with us however we end.
    for (const bool endWithParent : {false, true}) {
        SCOPED_TRACE(endWithParent);
        sys::RunOptions options;
        options.endWithParent = endWithParent;
        options.environment = {{"VELANTRIX_PROBA", "da"}};
        options.standardOutput = folder_ / "out";
        options.standardError = folder_ / "err";
        sys::Child child;
        ASSERT_TRUE(child.start({helper(), "--env=VELANTRIX_PROBA", "--err=eroare", "--exit=7"}, options))
            << child.error();
        EXPECT_GT(child.processId(), 0);
        EXPECT_EQ(child.waitForExit(), 7);
        EXPECT_FALSE(child.running());
        if (!underWine()) {
            EXPECT_GT(child.peakMemoryKilobytes(), 0);
        }
        EXPECT_EQ(readFile(folder_ / "out"), "da\r\n");
        EXPECT_EQ(readFile(folder_ / "err"), "eroare\r\n");
        // What a child writes is company data: private, as 0600 is on Linux.
        EXPECT_TRUE(privateToUs(folder_ / "out"));
    }
    // Why a program did not start, told apart from what it exits with; a
    // batch file would need the command interpreter, which is never used.
    std::ofstream(folder_ / "text.exe") << "not a program\r\n";
    std::ofstream(folder_ / "script.bat") << "@echo off\r\n";
    fs::create_directories(folder_ / "folder.exe");
    const struct {
        std::string program;
        sys::StartFailure failure;
    } cases[] = {
        {"C:\\nu\\exista.exe", sys::StartFailure::NotFound},
        {"nu-exista-in-path", sys::StartFailure::NotFound},
        {(folder_ / "text.exe").string(), sys::StartFailure::NotExecutable},
        {(folder_ / "script.bat").string(), sys::StartFailure::NotExecutable},
        {(folder_ / "folder.exe").string(), sys::StartFailure::NotExecutable},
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

TEST_F(SystemTest, ArgumentsArriveAsTheyWereGivenWithoutAShell) {
    const std::vector<std::string> args = {"simplu", "cu spatii", "", "ghilimele \"in\" text", "sfarsit\\",
                                           "\\\\server\\cale cu spatiu\\", "a\\\"b", "%PATH% & | > <", "\xc8\x99i \xc8\x9b"};
    sys::RunOptions options;
    options.output = sys::Stream::capture();
    std::vector<std::string> argv = {helper(), "--args"};
    argv.insert(argv.end(), args.begin(), args.end());
    const sys::RunResult result = sys::run(argv, options);
    ASSERT_TRUE(result.started) << result.error;
    std::vector<std::string> expected;
    for (const std::string& arg : args) expected.push_back("[" + arg + "]");
    EXPECT_EQ(result.output, expected);
}

TEST_F(SystemTest, TheDatabaseVariablesGoOnlyWhereTheyAreGiven) {
    SetEnvironmentVariableW(L"PGPASSWORD", L"secret");
    SetEnvironmentVariableW(L"PgHost", L"server");
    sys::RunOptions options;
    options.output = sys::Stream::capture();
    sys::RunResult result = sys::run({helper(), "--env=PGPASSWORD", "--env=PGHOST", "--env=PATH"}, options);
    ASSERT_TRUE(result.started) << result.error;
    ASSERT_EQ(result.output.size(), 3u);
    EXPECT_EQ(result.output[0], "(none)");
    EXPECT_EQ(result.output[1], "(none)");  // names know no letter case here
    EXPECT_NE(result.output[2], "(none)");
    options.environment = {{"PGPASSWORD", "dat"}};
    result = sys::run({helper(), "--env=PGPASSWORD"}, options);
    EXPECT_EQ(result.output, std::vector<std::string>{"dat"});
    SetEnvironmentVariableW(L"PGPASSWORD", nullptr);
    SetEnvironmentVariableW(L"PgHost", nullptr);
}

TEST_F(SystemTest, StopEndsTheWholeJobAndTheDestructorToo) {
    const fs::path pids = folder_ / "pids";
    {
        sys::Child child;
        ASSERT_TRUE(child.start({helper(), "--spawn", "--pidfile=" + pids.string(), "--sleep"}));
        const std::vector<unsigned long> started = pidsIn(pids, 2);
        ASSERT_EQ(started.size(), 2u);
        EXPECT_EQ(started[0], static_cast<unsigned long>(child.processId()));
        EXPECT_FALSE(child.wait(50ms));
        EXPECT_TRUE(child.running());
        EXPECT_EQ(child.exitStatus(), -1);
        child.stop(5s);
        EXPECT_FALSE(child.running());
        EXPECT_EQ(child.exitStatus(), 143);
        // The grandchild went with it.
        EXPECT_TRUE(gone(started[1]));
    }
    fs::remove(pids);
    unsigned long grandchild = 0, pid = 0;
    {
        sys::Child child;
        ASSERT_TRUE(child.start({helper(), "--spawn", "--pidfile=" + pids.string(), "--sleep"}));
        const std::vector<unsigned long> started = pidsIn(pids, 2);
        ASSERT_EQ(started.size(), 2u);
        pid = started[0];
        grandchild = started[1];
        EXPECT_TRUE(alive(grandchild));
    }
    EXPECT_TRUE(gone(pid));
    EXPECT_TRUE(gone(grandchild));
}

TEST_F(SystemTest, AnotherThreadCanEndAWait) {
    sys::Child child;
    ASSERT_TRUE(child.start({helper(), "--sleep"}));
    std::thread stopper([&] {
        std::this_thread::sleep_for(200ms);
        child.signal(2);
    });
    EXPECT_EQ(child.waitForExit(), 130);
    stopper.join();
}

TEST_F(SystemTest, WhatAChildStartsEndsWithUsHoweverWeEnd) {
    // The helper starts its own sleeper with endWithParent, then is ended
    // from outside, its destructors never run: the sleeper goes too.
    const fs::path pids = folder_ / "pids";
    sys::Child child;
    ASSERT_TRUE(child.start({helper(), "--pidfile=" + pids.string(), "--own-child", "--sleep"}));
    const std::vector<unsigned long> started = pidsIn(pids, 2);
    ASSERT_EQ(started.size(), 2u);
    ASSERT_NE(started[1], 0u);
    EXPECT_TRUE(alive(started[1]));
    HANDLE parent = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, started[0]);
    ASSERT_TRUE(parent);
    TerminateProcess(parent, 9);
    WaitForSingleObject(parent, kPatienceMs);
    CloseHandle(parent);
    EXPECT_TRUE(gone(started[1]));
}

TEST_F(SystemTest, ACapturedStreamKeepsItsLastLinesEachCut) {
    sys::RunOptions options;
    options.errors = sys::Stream::capture();
    options.output = sys::Stream::capture();
    options.capture = {5, 100};
    // Far more than a pipe holds: read while the child writes.
    const sys::RunResult result = sys::run({helper(), "--out=inceput", "--lines=400", "--exit=3"}, options);
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_EQ(result.output, std::vector<std::string>{"inceput"});
    ASSERT_EQ(result.errors.size(), 5u);
    EXPECT_EQ(result.errors.back(), "1" + std::string(99, 'x'));
    EXPECT_EQ(result.errors.front(), "5" + std::string(99, 'x'));
}

// An abort ends with 134 and says so, as on Linux; the C library's own 3
// would read as the updater's "updated, rows to verify".
TEST_F(SystemTest, AnAbortEndsWith134AndSaysSo) {
    sys::RunOptions options;
    options.errors = sys::Stream::capture();
    const sys::RunResult result = sys::run({helper(), "--out=inceput", "--abort"}, options);
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_EQ(result.exitStatus, 134);
    EXPECT_EQ(result.errors, std::vector<std::string>{"oprire anormala a programului (abort)"});
}

TEST_F(SystemTest, PipesCarryInputAndLinesOfOutput) {
    sys::RunOptions options;
    options.input = sys::Stream::pipe();
    options.output = sys::Stream::pipe();
    sys::Child child;
    ASSERT_TRUE(child.start({helper(), "--echo", "--exit=4"}, options));
    EXPECT_EQ(child.readLine(100ms), std::nullopt);
    ASSERT_TRUE(child.write("unu\ndoi\n"));
    EXPECT_EQ(child.readLine(kPatience), "ecou unu");
    EXPECT_EQ(child.readLine(kPatience), "ecou doi");
    child.closeInput();
    EXPECT_EQ(child.readLine(kPatience), std::nullopt);
    EXPECT_EQ(child.waitForExit(), 4);
    EXPECT_FALSE(child.write("prea tarziu\n"));
}

TEST_F(SystemTest, ANewFileIsPrivateExclusiveAndHeldWhileWritten) {
    const fs::path partial = folder_ / ".db1.abc.partial";
    sys::RunOptions options;
    options.output = sys::Stream::newFile(partial);
    {
        sys::Child child;
        ASSERT_TRUE(child.start({helper(), "--out=date", "--sleep"}, options)) << child.error();
        EXPECT_TRUE(privateToUs(partial));
        // Being written: not taken for one left behind.
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (fs::file_size(partial) == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(sys::removeIfAbandoned(partial));
        EXPECT_TRUE(fs::exists(partial));
        // Never through a file that is there already.
        sys::Child second;
        EXPECT_FALSE(second.start({helper(), "--exit=0"}, options));
        EXPECT_EQ(second.failure(), sys::StartFailure::OutputFile);
        child.kill();
    }
    // Left behind by a killed writer: removed.
    EXPECT_EQ(readFile(partial), "date\r\n");
    EXPECT_TRUE(sys::removeIfAbandoned(partial));
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_FALSE(sys::removeIfAbandoned(folder_ / "nu-exista"));
}

TEST_F(SystemTest, AppendedFilesAndTheFoldersMadeForThemArePrivate) {
    const fs::path log = folder_ / "stare" / "velantrix" / "update.log";
    ASSERT_EQ(sys::appendPrivately(log, "unu\n"), std::nullopt);
    ASSERT_EQ(sys::appendPrivately(log, "doi\n"), std::nullopt);
    EXPECT_EQ(readFile(log), "unu\ndoi\n");
    EXPECT_TRUE(privateToUs(log));
    EXPECT_TRUE(privateToUs(log.parent_path()));
    EXPECT_TRUE(privateToUs(log.parent_path().parent_path()));
    // A file an older release left open to all becomes private.
    const fs::path old = folder_ / "vechi.log";
    std::ofstream(old) << "vechi\n";  // text mode: CR LF
    EXPECT_FALSE(privateToUs(old));
    ASSERT_EQ(sys::appendPrivately(old, "nou\n"), std::nullopt);
    if (!underWine()) {
        EXPECT_TRUE(privateToUs(old));
    }
    EXPECT_EQ(readFile(old), "vechi\r\nnou\n");
    // A file that cannot be made says why.
    EXPECT_NE(sys::appendPrivately(folder_ / "vechi.log" / "sub.log", "x\n"), std::nullopt);

    EXPECT_TRUE(sys::folderWritable(folder_));
    EXPECT_FALSE(sys::folderWritable(folder_ / "nu-exista"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

// A password with letters beyond the ANSI code page arrives whole.
TEST_F(SystemTest, EnvironmentVariablesArriveInUtf8) {
    ASSERT_TRUE(::SetEnvironmentVariableW(L"VELANTRIX_PROBA", L"par\u0103l\u0103-\u0219i-\u03c0"));
    EXPECT_EQ(sys::environmentVariable("VELANTRIX_PROBA"), std::optional<std::string>("par\u0103l\u0103-\u0219i-\u03c0"));
    ASSERT_TRUE(::SetEnvironmentVariableW(L"VELANTRIX_PROBA", L""));
    EXPECT_EQ(sys::environmentVariable("VELANTRIX_PROBA"), std::optional<std::string>(""));
    ASSERT_TRUE(::SetEnvironmentVariableW(L"VELANTRIX_PROBA", nullptr));
    EXPECT_EQ(sys::environmentVariable("VELANTRIX_PROBA"), std::nullopt);
}

// The run log's lock: one run alone moves the log aside, runs at once share.
TEST_F(SystemTest, AFileLockIsHeldAloneOrSharedAndGoesWithItsObject) {
    const fs::path file = folder_ / "stare" / "update.log.lock";
    sys::FileLock first, second;
    ASSERT_EQ(first.open(file), std::nullopt);
    ASSERT_EQ(second.open(file), std::nullopt);
    EXPECT_TRUE(privateToUs(file));
    EXPECT_TRUE(privateToUs(file.parent_path()));
    ASSERT_TRUE(first.tryAlone());
    EXPECT_FALSE(second.tryAlone());
    ASSERT_EQ(first.share(), std::nullopt);
    ASSERT_EQ(second.share(), std::nullopt);  // shared with the first
    {
        sys::FileLock third;
        ASSERT_EQ(third.open(file), std::nullopt);
        EXPECT_FALSE(third.tryAlone());
    }
    first = sys::FileLock();
    second = sys::FileLock();
    sys::FileLock last;
    ASSERT_EQ(last.open(file), std::nullopt);
    EXPECT_TRUE(last.tryAlone());
    EXPECT_NE(sys::FileLock().share(), std::nullopt);
}

TEST_F(SystemTest, TheFoldersOfTheSystemAndTheProgram) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(sys::systemDirectory().wstring(), system);
    EXPECT_TRUE(fs::exists(sys::systemDirectory() / "regsvr32.exe"));
    const std::string program = sys::programDirectory();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), '\\');
    EXPECT_TRUE(fs::exists(program + "child_helper.exe"));
    const fs::path state = sys::stateDirectory();
    EXPECT_TRUE(state.is_absolute()) << state;
    EXPECT_TRUE(fs::is_directory(state)) << state;
    // A program by its name in PATH, its extension found; a path made absolute.
    const std::wstring path = L"PATH=" + fs::path(program).wstring();
    wchar_t saved[32768] = {};
    GetEnvironmentVariableW(L"PATH", saved, 32768);
    SetEnvironmentVariableW(L"PATH", fs::path(program).wstring().c_str());
    const std::optional<fs::path> found = sys::resolveProgram("child_helper");
    SetEnvironmentVariableW(L"PATH", saved);
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, program + "child_helper.exe"));
    EXPECT_FALSE(sys::resolveProgram("nu-exista-in-path"));
    const std::optional<fs::path> relative = sys::resolveProgram(".\\nu-exista.exe");
    ASSERT_TRUE(relative);
    EXPECT_TRUE(relative->is_absolute());
}

}  // namespace
