// What a hostile user could put in the program's way when an administrator
// runs it as root: a name planted where the program writes, a stop while it
// waits, a database name the server would cut short, settings out of range.
// The program itself runs, against the test cluster.
#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "app/run_log.h"
#include "app/texts.h"
#include "companies/company_register.h"
#include "companies/naming.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "tests/support/files.h"
#include "tests/support/relay.h"
#include "tests/support/temp_registry_store.h"
#include "tests/support/test_cluster.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A folder of the test's own, removed with it.
class Folder {
public:
    Folder() {
        char name[] = "/tmp/velantrix-own-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What may be found at a name the program writes.
enum class Plant { LinkToOurFile, DanglingLink, Fifo, Folder, AnothersFile };

const char* nameOf(Plant plant) {
    switch (plant) {
        case Plant::LinkToOurFile: return "a link to a file of ours";
        case Plant::DanglingLink: return "a dangling link";
        case Plant::Fifo: return "a FIFO";
        case Plant::Folder: return "a folder";
        case Plant::AnothersFile: return "another user's file";
    }
    return "";
}

sys::Refusal refusalOf(Plant plant) {
    switch (plant) {
        case Plant::LinkToOurFile:
        case Plant::DanglingLink: return sys::Refusal::Link;
        case Plant::Fifo: return sys::Refusal::Fifo;
        case Plant::Folder: return sys::Refusal::Folder;
        case Plant::AnothersFile: return sys::Refusal::OtherOwner;
    }
    return sys::Refusal::Exists;
}

class OwnFilesTest : public ::testing::Test {
protected:
    testsupport::TestCluster& cluster = testsupport::TestCluster::get();
    testsupport::TempRegistryStore store;
    Folder work, aside;
    std::vector<std::string> databases;

    ~OwnFilesTest() override {
        for (const std::string& db : databases) cluster.dropDatabase(db);
    }

    fs::path logFile() const { return store.path() / "update.log"; }

    void addCompany(const std::string& entry) {
        const std::string db = companies::numeBaza(entry);
        cluster.dropDatabase(db);
        cluster.createDatabase(db, "demo");
        databases.push_back(db);
        // An older installation's tables: its pass leaves no row to look at.
        cluster.execute(db, "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
        testsupport::writeDataSource(companies::numeSursaDate(entry), db);
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza(entry), "");
    }

    // Puts `plant` at `path`; what it must look like afterwards is checked by unchanged().
    void plant(const fs::path& path, Plant what) {
        const fs::path ours = aside.path() / "victima";
        switch (what) {
            case Plant::LinkToOurFile:
                std::ofstream(ours) << "date\n";
                fs::permissions(ours, fs::perms(0644));
                fs::create_symlink(ours, path);
                break;
            case Plant::DanglingLink:
                fs::create_symlink(aside.path() / "nicaieri", path);
                break;
            case Plant::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                break;
            case Plant::Folder:
                fs::create_directory(path);
                break;
            case Plant::AnothersFile:
                std::ofstream(path) << "date\n";
                fs::permissions(path, fs::perms(0644));
                ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
                break;
        }
    }
    void expectUnchanged(const fs::path& path, Plant what) {
        const fs::path ours = aside.path() / "victima";
        const fs::file_status status = fs::symlink_status(path);
        switch (what) {
            case Plant::LinkToOurFile:
                EXPECT_TRUE(fs::is_symlink(status));
                EXPECT_EQ(testsupport::readFile(ours), "date\n");
                EXPECT_EQ(fs::status(ours).permissions() & fs::perms::all, fs::perms(0644));
                break;
            case Plant::DanglingLink:
                EXPECT_TRUE(fs::is_symlink(status));
                EXPECT_FALSE(fs::exists(fs::symlink_status(aside.path() / "nicaieri")));
                break;
            case Plant::Fifo:
                EXPECT_TRUE(fs::is_fifo(status));
                break;
            case Plant::Folder:
                EXPECT_TRUE(fs::is_directory(status));
                EXPECT_TRUE(fs::is_empty(path));
                break;
            case Plant::AnothersFile:
                EXPECT_EQ(testsupport::readFile(path), "date\n");
                EXPECT_EQ(status.permissions() & fs::perms::all, fs::perms(0644));
                break;
        }
    }

    struct Outcome {
        int status = -1;  // -1: still running after the limit, then killed
        std::string out, err;
    };
    // The program in the work folder, with the environment changed as told.
    Outcome run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
        sys::Child program;
        EXPECT_TRUE(program.start(argv(args), options(env))) << program.error();
        Outcome outcome;
        // A program that waits on a FIFO never ends by itself: far past any honest run.
        if (program.wait(std::chrono::seconds(60)))
            outcome.status = program.exitStatus();
        else
            program.kill();
        outcome.out = testsupport::readFile(aside.path() / "out");
        outcome.err = testsupport::readFile(aside.path() / "err");
        return outcome;
    }
    std::vector<std::string> argv(const std::vector<std::string>& args) const {
        std::vector<std::string> all{VELANTRIX_UPDATE_EXE};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
    sys::RunOptions options(const std::map<std::string, std::string>& env) const {
        sys::RunOptions options;
        options.withheld.clear();
        options.environment = {{"PGPASSWORD", "lynx"}, {"VELANTRIX_SYSTEM_DIR", aside.path().string()}};
        for (const auto& [name, value] : env) options.environment.emplace_back(name, value);
        options.workingDirectory = work.path();
        options.standardOutput = aside.path() / "out";
        options.standardError = aside.path() / "err";
        options.endWithParent = true;
        return options;
    }
};

// The backup names of the next seconds, where the dump of `database` will go.
std::vector<std::string> backupNamesSoon(const std::string& database) {
    std::vector<std::string> names;
    const auto now = std::chrono::system_clock::now();
    for (int second = 0; second < 5; ++second) {
        const std::time_t at = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(second));
        std::tm local{};
        localtime_r(&at, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
        names.push_back(database + "_backup_" + stamp);
    }
    return names;
}

// Every file the program writes, each with every kind of name a hostile
// user could plant there first: the program neither follows nor waits on
// it, nothing it points at changes, and the refusal is named.
TEST_F(OwnFilesTest, NothingPlantedAtANameTheProgramWritesLeadsItElsewhere) {
    addCompany("RO7301");
    const std::string db = "db7301";
    struct Row {
        const char* file;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        // Where the plant goes (one or more names), and what else to prepare.
        std::function<std::vector<fs::path>()> names;
        int status;
        // What says the refusal, given the refusal's words; empty: nothing
        // is refused (the plant is left alone).
        std::function<std::string(const std::string&)> cause;
        bool onStandardError;
        bool anothersFileAllowed = true;
    };
    const std::string log = logFile().string();
    const std::string logRefused = "Jurnalul rularii nu a putut fi scris in " + log + ": ";
    const Row rows[] = {
        {"the run log", {"--console", "--only", "RO7301"}, {}, [&] { return std::vector<fs::path>{logFile()}; }, 0,
         [&](const std::string& why) { return logRefused + why; }, true},
        {"the run log's lock", {"--console", "--only", "RO7301"}, {},
         [&] { return std::vector<fs::path>{log + ".lock"}; }, 0,
         [&](const std::string& why) { return logRefused + log + ".lock: " + why; }, true},
        {"a rotated run log", {"--console", "--only", "RO7301"}, {},
         [&] {
             std::ofstream(logFile()) << std::string(app::RunLogFile::kMaxSize + 1, 'x');
             return std::vector<fs::path>{log + ".1"};
         },
         0, [&](const std::string& why) { return logRefused + log + ".1 -> " + log + ".2: " + why; }, true},
        {"a dump", {"--backup", "RO7301", "--user", "demo", "--pg-dump", cluster.binDir() + "/pg_dump"}, {},
         [&] {
             std::vector<fs::path> names;
             for (const std::string& name : backupNamesSoon(db)) names.push_back(work.path() / name);
             return names;
         },
         1, [](const std::string& why) { return "fisierul de backup nu a putut primi numele final (" + why + ")"; },
         false},
        {"a partial dump", {"--backup", "RO7301", "--user", "demo", "--pg-dump", cluster.binDir() + "/pg_dump"}, {},
         [&] {
             return std::vector<fs::path>{work.path() / ("." + db + "_backup_2020-01-01-00-00-00.0123456789abcdef.partial")};
         },
         0, nullptr, false},
        {"err.err", {"--backup", "RO7301", "--user", "demo", "--pg-dump", cluster.binDir() + "/pg_dump"},
         {{"PGPASSWORD", "gresita"}}, [&] { return std::vector<fs::path>{work.path() / "err.err"}; }, 1,
         [&](const std::string& why) { return "Fisierul " + (work.path() / "err.err").string() + " nu a putut fi scris: " + why; },
         true},
        {"the registry store", {"--console"}, {},
         [&] {
             const fs::path file = store.path() / "HKEY_CLASSES_ROOT.reg";
             fs::remove(file);
             return std::vector<fs::path>{file};
         },
         1, [&](const std::string& why) { return (store.path() / "HKEY_CLASSES_ROOT.reg").string() + ": " + why; },
         true, false},
    };
    for (const Row& row : rows) {
        for (const Plant what : {Plant::LinkToOurFile, Plant::DanglingLink, Plant::Fifo, Plant::Folder, Plant::AnothersFile}) {
            if (what == Plant::AnothersFile && !row.anothersFileAllowed) continue;
            SCOPED_TRACE(std::string(row.file) + ", " + nameOf(what));
            // The register's file goes with its row: its own store, rewritten each time.
            if (std::string(row.file) == "the registry store") {
                fs::remove_all(store.path());
                fs::create_directories(store.path());
            } else {
                fs::remove_all(work.path());
                fs::create_directories(work.path());
                for (const fs::path& old : {logFile(), fs::path(log + ".lock"), fs::path(log + ".1")})
                    fs::remove_all(old);
            }
            fs::remove_all(aside.path());
            fs::create_directories(aside.path());
            const std::vector<fs::path> names = row.names();
            for (const fs::path& name : names) plant(name, what);
            const Clock::time_point started = Clock::now();
            const Outcome outcome = run(row.args, row.env);
            EXPECT_LT(Clock::now() - started, std::chrono::seconds(30)) << "the program waited on the plant";
            EXPECT_EQ(outcome.status, row.status) << outcome.out << outcome.err;
            for (const fs::path& name : names) expectUnchanged(name, what);
            if (!row.cause) {
                EXPECT_FALSE(contains(outcome.out, "S-a sters fisierul partial")) << outcome.out;
                continue;
            }
            const std::string cause = row.cause(sys::refusedFile(refusalOf(what)));
            EXPECT_TRUE(contains(row.onStandardError ? outcome.err : outcome.out, cause))
                << cause << "\n--- out:\n" << outcome.out << "--- err:\n" << outcome.err;
        }
    }
}

// A stop while the program waits where it never looks at the stop (here the
// register's lock, held by another process; before, a FIFO's open) ends it
// with the signal's status within about a second: nothing of a pass is at
// stake yet. A connect to a server that does not answer ends as quickly.
TEST_F(OwnFilesTest, AStopEndsTheProgramWhereverItWaitsBeforeAPass) {
    addCompany("RO7302");
    testsupport::Relay silent("127.0.0.1", cluster.port());
    silent.stall();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int signal;
        bool holdRegister;
    };
    const Case cases[] = {
        {"the register locked, SIGTERM", {"--console"}, SIGTERM, true},
        {"the register locked, SIGINT", {"--console"}, SIGINT, true},
        {"--status, the register locked", {"--status"}, SIGTERM, true},
        {"a connect to a silent server", {"--status"}, SIGTERM, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writeDataSource(companies::numeSursaDate("RO7302"), "db7302");
        if (!c.holdRegister) {
            reg::Registry odbc(reg::RootKey::LocalMachine);
            ASSERT_TRUE(odbc.OpenKey("Software\\ODBC\\ODBC.INI\\db7302PGSQLDSN", false));
            odbc.WriteString("Port", std::to_string(silent.port()));
        }
        const int lock = ::open((store.path() / "registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(lock, 0);
        if (c.holdRegister) {
            ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        }
        sys::Child program;
        ASSERT_TRUE(program.start(argv(c.args), options({{"PGCONNECT_TIMEOUT", "120"}})));
        // Long enough to be waiting, far less than any wait of its own.
        EXPECT_FALSE(program.wait(std::chrono::seconds(2))) << testsupport::readFile(aside.path() / "err");
        const Clock::time_point stopped = Clock::now();
        ::kill(static_cast<pid_t>(program.processId()), c.signal);
        const bool ended = program.wait(std::chrono::seconds(10));
        EXPECT_TRUE(ended);
        EXPECT_EQ(program.exitStatus(), 128 + c.signal);
        EXPECT_LT(Clock::now() - stopped, std::chrono::seconds(3));
        ::close(lock);
    }
}

// The server keeps 63 bytes of a database name and cuts the rest: a longer
// name would open another company's database (here the one of the first 63
// bytes). Such a company is refused by every command, with the cause.
TEST_F(OwnFilesTest, ADatabaseNameTheServerWouldCutShortIsRefused) {
    const std::string entry = "RO" + std::string(61, '9') + std::string(37, 'Z');
    const std::string longName = companies::numeBaza(entry);
    ASSERT_EQ(longName.size(), 100u);
    const std::string cut = longName.substr(0, 63);
    cluster.dropDatabase(cut);
    cluster.createDatabase(cut, "demo");
    databases.push_back(cut);
    testsupport::writeDataSource(companies::numeSursaDate(entry), longName);
    {
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza(entry), "");
    }
    const std::string cause = "numele bazei de date " + longName + " are 100 de octeti, cu 37 peste cei 63 pe care ii "
                              "pastreaza PostgreSQL: serverul l-ar scurta si ar deschide alta baza de date";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string line;  // on standard output
    };
    const Case cases[] = {
        {"the update", {"--console"}, "NU S-A FACUT UPDATE pentru " + entry},
        {"--status", {"--status"}, cause},
        {"--status --json", {"--status", "--json"}, "\"state\": \"unknown\", \"cause\": \"" + cause + "\""},
        {"--backup", {"--backup", entry, "--user", "demo", "--pg-dump", cluster.binDir() + "/pg_dump"}, "Motivul: " + cause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
        EXPECT_TRUE(contains(outcome.out, c.line)) << outcome.out;
        EXPECT_TRUE(contains(outcome.out + outcome.err, cause)) << outcome.out << outcome.err;
    }
    EXPECT_TRUE(cluster.query(cut, "SELECT 1 FROM pg_tables WHERE tablename = 'logupdate'").empty());
    EXPECT_FALSE(contains(testsupport::readFile(logFile()), cut + " ")) << "no pass reached the shorter name";
}

// A connect timeout that cannot be one is named, with the default taken instead.
TEST_F(OwnFilesTest, AConnectTimeoutOutOfRangeIsNamedAndTheDefaultUsed) {
    for (const char* value : {"0", "abc", "99999", "-5", "10s", "3601"}) {
        SCOPED_TRACE(value);
        const Outcome outcome = run({"--status"}, {{"PGCONNECT_TIMEOUT", value}});
        EXPECT_TRUE(contains(outcome.err, std::string("Atentie: PGCONNECT_TIMEOUT='") + value +
                                              "' nu este un numar intreg de secunde intre 1 si 3600; se foloseste 10 "
                                              "secunde.\n"))
            << outcome.err;
    }
    for (const char* value : {"1", "3600", "25"}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(contains(run({"--status"}, {{"PGCONNECT_TIMEOUT", value}}).err, "PGCONNECT_TIMEOUT")) << value;
    }
}

// err.err names host, port, user and database: private under a usual umask,
// and gone once a dump succeeds. The manual command's dump is private too.
TEST_F(OwnFilesTest, TheFailedDumpsCommandFileIsPrivateAndGoesWithASuccess) {
    addCompany("RO7303");
    const mode_t previous = ::umask(022);
    const std::vector<std::string> backup{"--backup", "RO7303", "--user", "demo", "--pg-dump",
                                          cluster.binDir() + "/pg_dump"};
    const Outcome failed = run(backup, {{"PGPASSWORD", "gresita"}});
    EXPECT_EQ(failed.status, 1);
    const fs::path err = work.path() / "err.err";
    EXPECT_EQ(fs::symlink_status(err).permissions() & fs::perms::all, fs::perms(0600));
    const std::string command = testsupport::readFile(err);
    EXPECT_EQ(command.rfind("umask 077 && ", 0), 0u) << command;
    // The manual command, run as a user would: its file is private.
    sys::RunOptions asAUser;
    asAUser.environment = {{"PGPASSWORD", "lynx"}};
    asAUser.workingDirectory = work.path();
    const sys::RunResult manual = sys::run({"/bin/sh", "-c", command}, asAUser);
    EXPECT_EQ(manual.exitStatus, 0);
    int dumps = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path())) {
        if (entry.path().filename().string().rfind("db7303_backup_", 0) != 0) continue;
        ++dumps;
        EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms(0600)) << entry.path();
    }
    EXPECT_EQ(dumps, 1);
    const Outcome saved = run(backup);
    EXPECT_EQ(saved.status, 0) << saved.out << saved.err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(err)));
    ::umask(previous);
}

// --backup-before says, as --backup does, that it removed what a killed dump
// of the company left behind: in the report and in the run log.
TEST_F(OwnFilesTest, ABackupBeforeThePassReportsTheAbandonedPartialItRemoved) {
    addCompany("RO7304");
    const fs::path left = work.path() / ".db7304_backup_2020-01-01-00-00-00.0123456789abcdef.partial";
    std::ofstream(left) << "jumatate";
    const Outcome outcome = run({"--console", "--backup-before", work.path().string(), "--pg-dump",
                                 cluster.binDir() + "/pg_dump"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_FALSE(fs::exists(left));
    const std::string line = "S-a sters fisierul partial '" + left.string() + "' ramas de la o salvare intrerupta.";
    EXPECT_TRUE(contains(outcome.out, line + "\n")) << outcome.out;
    EXPECT_TRUE(contains(testsupport::readFile(logFile()), line)) << testsupport::readFile(logFile());
}

// Where the name is not the only way in: a folder anyone may write without
// the sticky bit (anyone could swap the file), a file with a second name
// elsewhere (the write would show there too). In a folder like /tmp a file
// of ours is written as anywhere else.
TEST(OwnFileTest, AFolderOpenToAllAndAFileWithAnotherNameAreRefused) {
    Folder folder;
    const fs::path open = folder.path() / "deschis", sticky = folder.path() / "sticky";
    fs::create_directories(open);
    fs::create_directories(sticky);
    ::chmod(open.c_str(), 0777);
    ::chmod(sticky.c_str(), 01777);
    EXPECT_EQ(sys::appendPrivately(open / "jurnal", "linie\n"), sys::refusedFile(sys::Refusal::OpenFolder));
    EXPECT_FALSE(fs::exists(open / "jurnal"));
    EXPECT_EQ(sys::appendPrivately(sticky / "jurnal", "linie\n"), std::nullopt);
    EXPECT_EQ(testsupport::readFile(sticky / "jurnal"), "linie\n");

    fs::create_hard_link(sticky / "jurnal", folder.path() / "alt-nume");
    EXPECT_EQ(sys::appendPrivately(sticky / "jurnal", "inca una\n"), sys::refusedFile(sys::Refusal::OtherNames));
    EXPECT_EQ(sys::writePrivately(folder.path() / "alt-nume", "nou\n"), sys::refusedFile(sys::Refusal::OtherNames));
    EXPECT_EQ(testsupport::readFile(folder.path() / "alt-nume"), "linie\n");
}

// A device at the name is refused in every way of writing, before it is
// opened (opening one may act on it); /dev/null is one every system has.
TEST(OwnFileTest, ADeviceIsRefusedInEveryWriteMode) {
    for (const sys::WriteMode mode : {sys::WriteMode::Append, sys::WriteMode::Replace, sys::WriteMode::New}) {
        sys::OwnFile file;
        EXPECT_EQ(file.open("/dev/null", mode), sys::refusedFile(sys::Refusal::Device)) << static_cast<int>(mode);
    }
}

}  // namespace
