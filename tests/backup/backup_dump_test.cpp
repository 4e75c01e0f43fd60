// The dump as a child of the dialog: what it is given, what it said, its
// cancelling, the tool it runs and the two formats.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "script/builder.h"
#include "tests/backup/backup_fixture.h"

namespace backuptest {
namespace {

// A port of 127.0.0.1 where nothing listens.
int unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

void setDataSourceValue(const std::string& dsn, const std::string& name, const std::string& value) {
    reg::Registry registry(reg::RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + dsn, false));
    registry.WriteString(name, value);
    registry.CloseKey();
}

class DumpTest : public BackupTest {
protected:
    void TearDown() override { setenv("PATH", path_.c_str(), 1); }
    // Clicks the backup button with the dump tool's messages kept off the test's output.
    std::string clickBackup() {
        testing::internal::CaptureStderr();
        dialog.BitBtn1.Click();
        return testing::internal::GetCapturedStderr();
    }
    std::string path_ = std::getenv("PATH");
};

TEST_F(DumpTest, AFailedDumpShowsTheToolsOwnMessagesAndTheReason) {
    addCompany("RO123456");
    setDataSourceValue("db123456PGSQLDSN", "Port", std::to_string(unusedPort()));
    open();
    const std::string errors = clickBackup();
    expectFailureReport("db123456", "serverul bazei de date nu a putut fi contactat", "Connection refused");
    // The console (standard error) gets them too.
    EXPECT_NE(errors.find("Connection refused"), std::string::npos) << errors;
    EXPECT_NE(errors.find("EXEC: pg_dump s-a terminat cu codul 1"), std::string::npos) << errors;
}

// A company the update reaches only through its alternative data source
// (<name>_IP) is dumped from that source's server, and the report names it.
TEST_F(DumpTest, TheDumpFollowsTheDataSourceThatOpens) {
    addCompany("RO123456");
    testsupport::writeDataSource("db123456PGSQLDSN_IP", "db123456");
    setDataSourceValue("db123456PGSQLDSN", "Port", std::to_string(unusedPort()));
    open();
    const std::string errors = clickBackup();
    ASSERT_EQ(dialog.ultimaSalvare, std::optional<bool>(true)) << errors;
    EXPECT_EQ(report().at(1), dataSourceLine("db123456", "PGSQLDSN_IP"));
    EXPECT_NE(dialog.comandaDump.find(" -p " + port + " "), std::string::npos) << dialog.comandaDump;
    EXPECT_TRUE(backup::dumpComplete(work.path() / dialog.fisierBackup));

    // When neither opens, the company's own record is the one the tool is
    // pointed at, and named.
    setDataSourceValue("db123456PGSQLDSN_IP", "Port", std::to_string(unusedPort()));
    clickBackup();
    EXPECT_EQ(dialog.ultimaSalvare, std::optional<bool>(false));
    const std::vector<std::string> lines = report();
    EXPECT_EQ(lines.at(lines.size() - 2).rfind("Sursa de date folosita: db123456PGSQLDSN (", 0), 0u);
}

// The updater's connection settings reach the dump tool through its environment.
TEST_F(DumpTest, TheToolGetsTheDataSourcesSslModeAndTheUpdatersConnectionSettings) {
    addCompany("RO123456");
    const fs::path env = tools.path() / "env";
    dialog.caleFisierDumpEB.SetText(tools.script("pg_dump", "env > '" + env.string() + "'\nexit 1\n").string());
    unsetenv("PGSSLMODE");
    open();
    dialog.caleFisierDumpEB.SetText((tools.path() / "pg_dump").string());
    struct Case {
        const char* sslmode;   // in the record; "" for none
        const char* expected;  // the PGSSLMODE line, "" for none
    };
    for (const Case& c : {Case{"", ""}, Case{"require", "PGSSLMODE=require"}, Case{"disable", "PGSSLMODE=disable"}}) {
        SCOPED_TRACE(c.sslmode);
        setDataSourceValue("db123456PGSQLDSN", "SSLmode", c.sslmode);
        clickBackup();
        const std::vector<std::string> lines = readLines(env);
        const std::set<std::string> vars(lines.begin(), lines.end());
        EXPECT_TRUE(vars.count("PGCONNECT_TIMEOUT=10"));
        EXPECT_TRUE(vars.count("PGAPPNAME=velantrix-update"));
        EXPECT_TRUE(vars.count("PGPASSWORD=lynx"));
        const bool anySslMode = std::any_of(lines.begin(), lines.end(),
                                            [](const std::string& line) { return line.rfind("PGSSLMODE=", 0) == 0; });
        if (*c.expected)
            EXPECT_TRUE(vars.count(c.expected));
        else
            EXPECT_FALSE(anySslMode);
    }
}

TEST_F(DumpTest, ACompanyWithoutADataSourceRecordIsRefusedAndNothingRuns) {
    writeRegister({"RO555"});
    const fs::path calls = tools.path() / "calls";
    const fs::path tool = tools.script("pg_dump", "echo called >> '" + calls.string() + "'\n");
    open();
    dialog.caleFisierDumpEB.SetText(tool.string());
    dialog.BitBtn1.Click();
    EXPECT_EQ(report(), (std::vector<std::string>{"Firma RO555 nu are inregistrare de sursa de date (ODBC DSN) "
                                                  "db555PGSQLDSN; backup-ul nu se poate face."}));
    EXPECT_FALSE(fs::exists(calls));
    EXPECT_EQ(dialog.ultimaSalvare, std::optional<bool>(false));
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_TRUE(work.names().empty());
    EXPECT_FALSE(dialog.cmdBB.Visible());
}

// The dump keeps the dialog alive; its cancel button stops it and leaves nothing behind.
TEST_F(DumpTest, CancellingStopsTheToolAndItsChildrenAndRemovesThePartialFile) {
    addCompany("RO123456");
    const fs::path pidFile = tools.path() / "pid";
    const fs::path calls = tools.path() / "calls";
    const fs::path tool =
        tools.script("pg_dump", "echo $$ > '" + pidFile.string() + "'\necho called >> '" + calls.string() +
                                    "'\nwhile :; do echo '-- o linie'; sleep 0.05; done\n");
    open();
    dialog.caleFisierDumpEB.SetText(tool.string());
    int ticks = 0;
    std::string progress;
    std::set<std::string> during;
    dialog.laProgres = [&] {
        ++ticks;
        EXPECT_TRUE(dialog.ruleaza());
        EXPECT_FALSE(dialog.BitBtn1.Enabled());
        EXPECT_FALSE(dialog.BitBtn2.Enabled());
        EXPECT_FALSE(dialog.caleFisierDumpEB.Enabled());
        EXPECT_TRUE(dialog.anulareBB.Enabled());
        // Pressed again while it runs: nothing starts, nothing closes.
        dialog.BitBtn1.Click();
        dialog.BitBtn2.Click();
        std::error_code ec;
        const std::set<std::string> names = work.names();
        if (names.size() == 1 && fs::file_size(work.path() / *names.begin(), ec) > 0 && !ec) {
            progress = dialog.progresLL.Caption();
            during = work.names();
            dialog.anulareBB.Click();
        }
    };
    dialog.BitBtn1.Click();

    EXPECT_GT(ticks, 0);
    // Hidden, beside the backup's name, with a part no one can guess.
    ASSERT_EQ(during.size(), 1u);
    const std::string partial = *during.begin();
    EXPECT_EQ(partial.rfind("." + dialog.fisierBackup + ".", 0), 0u) << partial;
    EXPECT_EQ(partial.size(), dialog.fisierBackup.size() + 1 + 1 + 16 + 8) << partial;
    EXPECT_NE(progress.find(" MB scrisi in "), std::string::npos) << progress;
    EXPECT_EQ(report(), (std::vector<std::string>{"Salvarea bazei de date db123456 a fost anulata; fisierul partial a "
                                                  "fost sters."}));
    EXPECT_TRUE(work.names().empty());
    EXPECT_TRUE(dialog.ultimaAnulata);
    EXPECT_EQ(dialog.ultimaSalvare, std::optional<bool>(false));
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(readLines(calls).size(), 1u);
    // The shell and the sleep it waited on are both gone.
    const pid_t group = std::stoi(readFile(pidFile));
    // Killed already; on a busy machine the last of them may take a moment
    // to be reaped by the system.
    for (int tenth = 0; tenth < 100 && groupAlive(group); ++tenth)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(groupAlive(group));
    // Back to rest.
    EXPECT_FALSE(dialog.ruleaza());
    EXPECT_TRUE(dialog.BitBtn1.Enabled());
    EXPECT_TRUE(dialog.BitBtn2.Enabled());
    EXPECT_FALSE(dialog.anulareBB.Enabled());
    EXPECT_EQ(dialog.progresLL.Caption(), "");
}

// "pg_dump" is found as a shell finds it, and the file checked is the file run.
TEST_F(DumpTest, ABareToolNameIsLookedUpInPathAndTheFileCheckedIsTheFileRun) {
    addCompany("RO123456");
    const fs::path bin = tools.path() / "bin";
    fs::create_directories(bin);
    const fs::path ran = tools.path() / "ran";
    auto fake = [&](const fs::path& file, const std::string& who) {
        std::ofstream(file) << "#!/bin/sh\necho " << who << " >> '" << ran.string() << "'\nexit 1\n";
        fs::permissions(file, fs::perms::owner_all);
    };
    struct Case {
        const char* name;
        bool onPath, inCurrentFolder;
        std::string typed;
        std::vector<std::string> ran;  // empty: refused as missing
        fs::path shown;                // the tool the command names
    };
    const Case cases[] = {
        {"only on PATH", true, false, "pg_dump", {"path"}, bin / "pg_dump"},
        {"on PATH and in the current folder", true, true, "pg_dump", {"path"}, bin / "pg_dump"},
        {"only in the current folder", false, true, "pg_dump", {}, {}},
        {"a relative path", true, true, "./pg_dump", {"cwd"}, work.path() / "pg_dump"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(bin / "pg_dump");
        fs::remove(work.path() / "pg_dump");
        fs::remove(work.path() / "err.err");
        fs::remove(ran);
        app.boxes.clear();
        if (c.onPath) fake(bin / "pg_dump", "path");
        if (c.inCurrentFolder) fake(work.path() / "pg_dump", "cwd");
        setenv("PATH", bin.c_str(), 1);
        dialog.caleFisierDumpEB.SetText(c.typed);
        clickBackup();
        setenv("PATH", path_.c_str(), 1);
        EXPECT_EQ(readLines(ran), c.ran);
        ASSERT_EQ(app.boxes.size(), 1u);
        if (c.ran.empty()) {
            EXPECT_EQ(app.boxes[0].caption, "ATENTIONARE");
            EXPECT_EQ(app.boxes[0].flags, 48);
        } else {
            EXPECT_EQ(dialog.comandaDump.rfind("umask 077 && " + c.shown.string() + " -h ", 0), 0u) << dialog.comandaDump;
        }
    }
}

// The statement that undoes what the release's row 2738 did to the server's
// other databases, run from a company database, as the manual gives it.
constexpr const char* kReopenDatabases =
    "UPDATE pg_database SET datallowconn = true WHERE datname IN ('postgres', 'template1')";

// Each format saves a file that the recipe printed with it puts back into a
// new database, also on a server where the release's first pass as a
// superuser (its row 2738) has closed every database but the companies'.
TEST_F(DumpTest, BothFormatsRestoreByTheirPrintedRecipeAfterTheReleaseClosedTheServersOtherDatabases) {
    addCompany("RO123456");
    const auto& rows = script::rowsInOrder();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const script::ScriptRow& r) { return r.number == 2738; });
    ASSERT_NE(row, rows.end());
    ASSERT_NE(row->text.find("datallowconn = false"), std::string_view::npos) << row->text;
    cluster.execute("db123456", std::string(row->text));
    struct Reopen {
        testsupport::TestCluster& cluster;
        ~Reopen() { cluster.execute("db123456", kReopenDatabases); }
    } reopen{cluster};
    ASSERT_EQ(cluster.query("db123456", "SELECT datallowconn FROM pg_database WHERE datname = 'postgres'"),
              (std::vector<std::vector<std::string>>{{"f"}}));

    struct Case {
        TbackupDatabaseFM::FormatDump format;
        const char* name;
    };
    open();
    for (const Case& c :
         {Case{TbackupDatabaseFM::FormatDump::Plain, "plain"}, Case{TbackupDatabaseFM::FormatDump::Custom, "custom"}}) {
        SCOPED_TRACE(c.name);
        dialog.formatDump = c.format;
        const std::string errors = clickBackup();
        const bool custom = c.format == TbackupDatabaseFM::FormatDump::Custom;
        const fs::path file = work.path() / dialog.fisierBackup;
        const std::string quoted = backup::shellQuote(file.string());
        const std::string recipe = "createdb --maintenance-db=db123456 BAZA_NOUA && " +
                                   (custom ? "pg_restore -d BAZA_NOUA " + quoted : "psql -d BAZA_NOUA -f " + quoted);
        EXPECT_EQ(report(), (std::vector<std::string>{successReport("db123456"), dataSourceLine("db123456"),
                                                      "Restaurare (intr-o baza de date noua, goala): " + recipe}))
            << errors;
        EXPECT_EQ(fs::path(dialog.fisierBackup).extension(), custom ? ".dump" : "");
        EXPECT_EQ(readFile(file).substr(0, 5) == "PGDMP", custom);
        EXPECT_EQ(dialog.comandaDump.find(" -U demo -Fc -f ") != std::string::npos, custom)
            << dialog.comandaDump;

        // The recipe as printed, its tools taken from the server's release and
        // pointed at the test's server by the client's variables.
        sys::RunOptions shell;
        shell.environment = {{"PATH", cluster.binDir() + ":/usr/bin:/bin"},
                             {"PGHOST", cluster.host()},
                             {"PGPORT", port},
                             {"PGUSER", "postgres"}};
        shell.standardOutput = tools.path() / "restore.out";
        shell.standardError = tools.path() / "restore.err";
        std::string line = recipe;
        line.replace(line.find("BAZA_NOUA"), 9, "restaurat");
        line.replace(line.find("BAZA_NOUA"), 9, "restaurat");
        ASSERT_EQ(sys::run({"/bin/sh", "-c", "set -e; " + line}, shell).exitStatus, 0)
            << readFile(tools.path() / "restore.err");
        EXPECT_EQ(cluster.query("restaurat", "SELECT numar, total FROM facturi ORDER BY idfacturi"),
                  (std::vector<std::vector<std::string>>{{"F1", "100.50"}, {"F2", "20.00"}}));
        ASSERT_EQ(sys::run({"/bin/sh", "-c", "dropdb --maintenance-db=db123456 restaurat"}, shell).exitStatus, 0)
            << readFile(tools.path() / "restore.err");
        fs::remove(file);
    }
}

// The undo statement, run from a company database, opens them again.
TEST_F(DumpTest, TheDocumentedUndoReopensTheServersDatabases) {
    addCompany("RO123456");
    cluster.execute("db123456", "UPDATE pg_database SET datallowconn = false where datname not like 'db%'");
    cluster.execute("db123456", kReopenDatabases);
    EXPECT_EQ(cluster.query("db123456",
                            "SELECT datname, datallowconn FROM pg_database WHERE datname IN ('postgres', 'template1', "
                            "'template0') ORDER BY datname"),
              (std::vector<std::vector<std::string>>{{"postgres", "t"}, {"template0", "f"}, {"template1", "t"}}));
}

// The custom archive has no completion line: status 0 and its signature make it whole.
TEST_F(DumpTest, ACustomArchiveIsKeptOnlyWithStatusZeroAndItsSignature) {
    addCompany("RO123456");
    struct Case {
        const char* name;
        const char* body;
        bool saved;
    };
    const Case cases[] = {
        {"an archive", "printf 'PGDMP\\001\\016\\000'\n", true},
        {"empty", "exit 0\n", false},
        {"plain text", "printf -- '-- PostgreSQL database dump complete\\n'\n", false},
        {"an archive but failed", "printf 'PGDMP'\nexit 1\n", false},
    };
    open();
    dialog.formatDump = TbackupDatabaseFM::FormatDump::Custom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : work.names()) fs::remove(work.path() / name);
        dialog.caleFisierDumpEB.SetText(tools.script("pg_dump", c.body).string());
        clickBackup();
        EXPECT_EQ(dialog.ultimaSalvare, std::optional<bool>(c.saved));
        EXPECT_EQ(work.names(),
                  c.saved ? std::set<std::string>{dialog.fisierBackup} : std::set<std::string>{"err.err"});
    }
}

}  // namespace
}  // namespace backuptest
