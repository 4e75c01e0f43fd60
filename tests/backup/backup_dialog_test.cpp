// The backup dialog against the test cluster with the real dump tool.
#include <sys/time.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <thread>

#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "tests/backup/backup_fixture.h"
#include "tests/engine/other_session.h"

namespace backuptest {
namespace {

// Formats a time in local time as year, month, day, hour, minute and second joined by dashes, the
// suffix the dialog gives its backup file names; localtime_r fills a local struct instead of
// shared static storage, and the 32-byte buffer holds the 19 characters plus the terminator.
std::string timestamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

// Checks the fixture's dialog before it is ever opened: layout, captions and fonts, and that the
// result fields fisierBackup and comandaDump and the report start empty with the command button
// hidden.
TEST_F(BackupTest, StartsWithItsComponentsAndStates) {
    EXPECT_EQ(dialog.Name(), "backupDatabaseFM");
    EXPECT_EQ(dialog.Caption(), "Backup baza de date");
    EXPECT_EQ(dialog.clientWidth, 833);
    EXPECT_EQ(dialog.clientHeight, 577);
    EXPECT_EQ(dialog.borderStyle, ui::BorderStyle::Dialog);
    EXPECT_TRUE(dialog.centred);
    EXPECT_EQ(dialog.Label1.Caption(), "Selectati calea spre fisierul pg_dump.exe");
    EXPECT_EQ(dialog.Label6.Caption(), "Lista firme");
    EXPECT_EQ(dialog.Label2.Caption(), "Rezultatul operatiunii de salvare a bazei de date");
    EXPECT_EQ(dialog.BitBtn1.Caption(), "Salveaza baza de date (backup)");
    EXPECT_EQ(dialog.cmdBB.Caption(), "Deschide command prompt");
    EXPECT_EQ(dialog.BitBtn2.Caption(), "IESIRE");
    EXPECT_EQ(dialog.Label4.Caption(), "Dosarul in care se salveaza copia bazei de date");
    EXPECT_EQ(dialog.caleBB.Caption(), "...");
    EXPECT_EQ(dialog.dosarBB.Caption(), "...");
    EXPECT_TRUE(dialog.dosarEB.Text().empty());
    // The picker shows the dump tool's own file, by its name on this system.
    EXPECT_EQ(dialog.OpenDialog1.filterDescription, "pg_dump");
    // Pattern and description are both the bare tool name, with no extension.
    EXPECT_EQ(dialog.OpenDialog1.filterPattern, "pg_dump");
    // Fonts compare by name, height, a flag and colour; the flag is true for the dialog and its
    // labels but false for the company combo box.
    EXPECT_EQ(dialog.font, (ui::Font{"MS Sans Serif", -11, true, ui::kNavy}));
    EXPECT_EQ(dialog.Label1.font, dialog.font);
    EXPECT_EQ(dialog.bazaCB.font, (ui::Font{"MS Sans Serif", -11, false, ui::kNavy}));
    EXPECT_EQ(dialog.Label3.font, (ui::Font{"MS Sans Serif", -11, true, ui::kRed}));
    EXPECT_TRUE(dialog.Label3.wordWrap);
    EXPECT_EQ(dialog.rezultatMM.font, (ui::Font{"MS Sans Serif", -11, true, ui::kRed}));
    EXPECT_TRUE(dialog.rezultatMM.verticalScrollBar);
    EXPECT_FALSE(dialog.rezultatMM.wordWrap);
    EXPECT_TRUE(dialog.rezultatMM.readOnly);
    EXPECT_TRUE(dialog.rezultatMM.Lines.lines().empty());
    EXPECT_FALSE(dialog.cmdBB.Visible());
    EXPECT_TRUE(dialog.fisierBackup.empty());
    EXPECT_TRUE(dialog.comandaDump.empty());
    // A fresh dialog proposes this machine's dump tool.
    TbackupDatabaseFM fresh;
    EXPECT_EQ(fresh.caleFisierDumpEB.Text(), backup::defaultDumpToolPath().string());
}

TEST_F(BackupTest, ShowingClosesAndRepointsTheMainConnectionAndKeepsTheLastReport) {
    addCompany("RO123456");
    // Index 0 holds the database name and index 1 the data source, both pointing at a company
    // database so that opening the dialog has something to repoint.
    form.bazaDB.Params.Set(0, "DATABASE NAME=db123456");
    form.bazaDB.Params.Set(1, "ODBC DSN=db123456PGSQLDSN");
    // Connected first, so that the check below proves opening the dialog disconnects it.
    form.bazaDB.Open();
    dialog.cmdBB.SetVisible(true);
    dialog.rezultatMM.Lines.Add("raportul anterior");
    dialog.caleFisierDumpEB.SetText("/ultima/cale/pg_dump");

    // The same dialog object is shown again, so state set above survives unless opening resets it:
    // the command button is hidden again while the report and tool path are kept.
    open();
    EXPECT_EQ(app.modal, (std::vector<std::string>{"backupDatabaseFM"}));
    EXPECT_FALSE(form.bazaDB.Connected());
    // The main connection is moved to db0000000 in both parameters, away from the company database
    // that will be dumped.
    EXPECT_EQ(form.bazaCurenta, "db0000000");
    EXPECT_EQ(form.bazaDB.Params[0], "DATABASE NAME=db0000000");
    EXPECT_EQ(form.bazaDB.Params[1], "ODBC DSN=db0000000PGSQLDSN");
    EXPECT_EQ(dialog.bazaCB.Items(), (std::vector<std::string>{"RO123456"}));
    EXPECT_EQ(dialog.bazaCB.Text(), "RO123456");
    EXPECT_FALSE(dialog.cmdBB.Visible());
    EXPECT_EQ(report(), (std::vector<std::string>{"raportul anterior"}));
    EXPECT_EQ(dialog.caleFisierDumpEB.Text(), "/ultima/cale/pg_dump");
    EXPECT_TRUE(app.boxes.empty());

    // The exit button closes the dialog.
    dialog.BitBtn2.Click();
    EXPECT_TRUE(dialog.closed());
}

TEST_F(BackupTest, SavesTheSelectedCompanyIntoAFileThatRestores) {
    addCompany("RO123456");
    // RO777 is in the register but has no database; only the selected entry may be dumped.
    writeRegister({"RO777"});  // listed, not selected: never dumped
    open();
    select("RO123456");
    dialog.rezultatMM.Lines.Add("raportul anterior");
    // Clicks are bracketed by wall-clock reads; every second in that range yields an accepted
    // name, so a dump that crosses a second boundary still matches one of two candidates.
    const std::time_t before = std::time(nullptr);
    dialog.BitBtn1.Click();
    const std::time_t after = std::time(nullptr);

    EXPECT_TRUE(app.boxes.empty());
    std::set<std::string> names;
    for (std::time_t t = before; t <= after; ++t) names.insert("db123456_backup_" + timestamp(t));
    EXPECT_TRUE(names.count(dialog.fisierBackup)) << dialog.fisierBackup;
    EXPECT_EQ(report(), savedReport("db123456"));
    // The work folder holds the dump and nothing else, so no error file was left behind.
    EXPECT_EQ(work.names(), (std::set<std::string>{dialog.fisierBackup}));
    // The shown command starts with umask 077 so a copy made by pasting it gets owner-only
    // permissions; the tool path is shell-quoted and the file name is relative to the work folder.
    EXPECT_EQ(dialog.comandaDump,
              "umask 077 && " + backup::shellQuote(pgDump) + " -h 127.0.0.1 -p " + port + " -U demo -f " +
                  dialog.fisierBackup + " db123456");
    EXPECT_FALSE(dialog.cmdBB.Visible());

    // Dropped first in case an earlier run left it, then recreated empty and owned by postgres.
    cluster.dropDatabase("restaurat");
    cluster.createDatabase("restaurat", "postgres");
    // Output goes to files so the test log stays quiet; the error file is printed only when the
    // restore fails.
    sys::RunOptions quiet;
    quiet.standardOutput = tools.path() / "psql.out";
    quiet.standardError = tools.path() / "psql.err";
    const sys::RunResult restore =
        sys::run({cluster.binDir() + "/psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", cluster.host(), "-p", port,
                  "-U", "postgres", "-d", "restaurat", "-f", (work.path() / dialog.fisierBackup).string()},
                 quiet);
    ASSERT_EQ(restore.exitStatus, 0) << readFile(tools.path() / "psql.err");
    // Both rows come back and the table is still owned by demo, so the dump carried data and
    // ownership.
    EXPECT_EQ(cluster.query("restaurat",
                            "SELECT numar, total, pg_get_userbyid(relowner) FROM facturi, pg_class "
                            "WHERE relname = 'facturi' ORDER BY idfacturi"),
              (std::vector<std::vector<std::string>>{{"F1", "100.50", "demo"}, {"F2", "20.00", "demo"}}));
    // Removed again so the next run starts without it.
    cluster.dropDatabase("restaurat");
}

// The folder field starts with the folder copies went to so far (the
// current one); a folder typed or chosen there takes the copy instead.
TEST_F(BackupTest, SavesIntoTheFolderOfItsField) {
    addCompany("RO123456");
    open();
    // The field starts with the folder copies went to so far, the work folder.
    EXPECT_EQ(dialog.dosarEB.Text(), work.path().string());
    const fs::path chosen = tools.path() / "copii de siguranta";
    fs::create_directories(chosen);
    // The app stub returns this value as the folder the picker chose; resetting it below acts as a
    // cancelled picker.
    app.folderChosen = chosen.string();
    dialog.dosarBB.Click();
    EXPECT_EQ(dialog.dosarEB.Text(), chosen.string());
    select("RO123456");
    dialog.BitBtn1.Click();

    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(dialog.dosarBackup(), chosen);
    EXPECT_TRUE(fs::is_regular_file(chosen / dialog.fisierBackup)) << dialog.fisierBackup;
    // Nothing went to the default folder once another was chosen.
    EXPECT_TRUE(work.names().empty());
    EXPECT_EQ(report().front(), backup::texts::saved("db123456", dialog.fisierBackup, chosen.string()));
    // Cancelled, the picker changes nothing.
    app.folderChosen.reset();
    dialog.dosarBB.Click();
    EXPECT_EQ(dialog.dosarEB.Text(), chosen.string());
    // A saved copy is said in the ordinary colour, a failure in red.
    EXPECT_EQ(dialog.rezultatMM.font.color, dialog.font.color);
    // A tool path that does not exist forces a failure, which must turn the report red.
    dialog.caleFisierDumpEB.SetText((tools.path() / "nu-exista").string());
    dialog.BitBtn1.Click();
    EXPECT_EQ(dialog.rezultatMM.font.color, ui::kRed);
}

// One failing dump: the entry is the register key, createDatabase says whether a real database
// exists behind it, and the password is typed into the main form.
struct FailureCase {
    const char* name;
    const char* entry;
    bool createDatabase;
    const char* password;
    const char* toolMessage;  // what the dump tool says on its standard error
    const char* reason;       // what the report says it means
};

// Lets gtest print a case by its name alone in failure messages.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class BackupFailure : public BackupTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BackupFailure, LeavesNoBackupButTheFailedCommandAndTheTroubleshootingSteps) {
    const FailureCase& c = GetParam();
    if (c.createDatabase) {
        addCompany(c.entry);
    } else {
        // Only the register entry and its data source are written, after dropping any database of
        // that name, so the dump reaches the server and fails there.
        writeRegister({c.entry});
        cluster.dropDatabase(companies::numeBaza(c.entry));
        testsupport::writeDataSource(companies::numeSursaDate(c.entry), companies::numeBaza(c.entry));
    }
    form.parolaNouaEB.SetText(c.password);
    open();
    const auto started = std::chrono::steady_clock::now();
    // The dialog writes the failed command's status and the tool's message to standard error,
    // captured here to check both.
    testing::internal::CaptureStderr();
    dialog.BitBtn1.Click();
    const std::string errors = testing::internal::GetCapturedStderr();
    // Nothing waits for a password that nobody can type.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

    const std::string db = companies::numeBaza(c.entry);
    expectFailureReport(db, c.reason, c.toolMessage);
    // Exactly one message box, with flags 0, reports the failure.
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].text, "Baza de date nu a fost salvata! ");
    EXPECT_EQ(app.boxes[0].caption, "ATENTIONARE");
    EXPECT_EQ(app.boxes[0].flags, 0);
    EXPECT_TRUE(dialog.cmdBB.Visible());
    // Only err.err remains, no partial dump, and it holds exactly the command shown to the
    // operator.
    EXPECT_EQ(work.names(), (std::set<std::string>{"err.err"}));
    EXPECT_EQ(readFile(work.path() / "err.err"), dialog.comandaDump);
    EXPECT_NE(errors.find("EXEC: pg_dump s-a terminat cu codul 1\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.toolMessage), std::string::npos) << errors;
    // A non-empty password must never appear in the shown command; the empty case has nothing to
    // search for.
    if (*c.password) {
        EXPECT_EQ(dialog.comandaDump.find(c.password), std::string::npos);
    }
}

// Three failures: a wrong password, no password, and a data source naming a database absent from
// the server; the lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupFailure,
    ::testing::Values(FailureCase{"WrongPassword", "RO123456", true, "gresita", "password authentication failed",
                                  "serverul nu a acceptat parola utilizatorului"},
                      FailureCase{"NoPassword", "RO123456", true, "", "no password supplied",
                                  "serverul cere o parola, dar nu a fost data niciuna"},
                      FailureCase{"UnknownDatabase", "RO404", false, "lynx", "\"db404\" does not exist",
                                  "baza de date nu exista pe server"}),
    [](const auto& info) { return std::string(info.param.name); });

// The progress in megabytes as the file windows count them, with the rate
// once a second has passed.
TEST(BackupProgress, SaysMegabytesAndTheRate) {
    // Each case pairs bytes written and seconds elapsed with the exact text; megabytes are bytes
    // divided by 1048576, shown with one decimal and a comma.
    const struct {
        unsigned long long bytes;
        long long seconds;
        const char* text;
    } cases[] = {
        {0, 0, "Se salveaza: 0,0 MB scrisi in 0 secunde"},
        {52428, 20, "Se salveaza: 0,0 MB scrisi in 20 de secunde (0,0 MB/s)"},
        {1572864, 3, "Se salveaza: 1,5 MB scrisi in 3 secunde (0,5 MB/s)"},
        {115359744, 1, "Se salveaza: 110,0 MB scrisi in 1 secunda (110,0 MB/s)"},
        {5ULL << 30, 101, "Se salveaza: 5120,0 MB scrisi in 101 secunde (50,7 MB/s)"},
    };
    // Worked values: 1572864 bytes is 1,5 MB and over 3 seconds gives 0,5 MB/s; 52428 bytes rounds
    // to 0,0; 5 GiB is 5120,0 MB and over 101 seconds gives 50,7 MB/s; at 0 seconds no rate is
    // shown, and 1 second takes the singular word.
    for (const auto& c : cases) EXPECT_EQ(backup::texts::progress(c.bytes, c.seconds), c.text);
}

TEST_F(BackupTest, AMissingDumpToolStopsBeforeAnyCommand) {
    addCompany("RO123456");
    open();
    // A missing file, a folder instead of a file, and an empty path must all stop before any
    // command is built.
    for (const std::string& path : {std::string("/nu/exista/pg_dump"), tools.path().string(), std::string()}) {
        SCOPED_TRACE(path);
        app.boxes.clear();
        dialog.rezultatMM.Lines.Add("raportul anterior");
        dialog.caleFisierDumpEB.SetText(path);
        // Focus starts on the button, so the check below proves the failure moved it to the path
        // field.
        dialog.BitBtn1.SetFocus();
        dialog.BitBtn1.Click();
        // The report says where the tool comes from.
        EXPECT_EQ(report(), (std::vector<std::string>{backup::texts::kInstallTool}));
        ASSERT_EQ(app.boxes.size(), 1u);
        EXPECT_EQ(app.boxes[0].text,
                  "Atentie! Fisierul pg_dump.exe nu se gaseste la locatia specificata.\r\nSelectati calea corecta "
                  "spre fisierul pg_dump.exe ");
        EXPECT_EQ(app.boxes[0].caption, "ATENTIONARE");
        // The box carries flags 48, unlike the failure box, which has 0.
        EXPECT_EQ(app.boxes[0].flags, 48);
        EXPECT_TRUE(dialog.caleFisierDumpEB.Focused());
        EXPECT_TRUE(dialog.comandaDump.empty());
        EXPECT_FALSE(dialog.cmdBB.Visible());
        EXPECT_TRUE(work.names().empty());
    }
}

TEST_F(BackupTest, AnEmptyCompanyListOnlyClearsTheReport) {
    // The tool script appends to a calls file whenever it runs, so the file's absence proves it
    // never ran.
    const fs::path tool = tools.script("pg_dump", "echo called >> \"" + (tools.path() / "calls").string() + "\"\n");
    open();
    ASSERT_EQ(dialog.bazaCB.Count(), 0);
    dialog.caleFisierDumpEB.SetText(tool.string());
    dialog.rezultatMM.Lines.Add("raportul anterior");
    dialog.BitBtn1.Click();
    // With no company to select, the click only clears the report: no box, no run, no file, no
    // file name.
    EXPECT_TRUE(report().empty());
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_FALSE(fs::exists(tools.path() / "calls"));
    EXPECT_TRUE(work.names().empty());
    EXPECT_TRUE(dialog.fisierBackup.empty());
}

// The user name reaches the server as one argument, whatever it holds; the
// command shown to the operator does the same when pasted into a shell.
TEST_F(BackupTest, AUserNameWithBlanksAndShellCharactersIsOneArgument) {
    addCompany("RO123456");
    const std::string user = "o'x & touch pwned; $(touch pwned2) `touch pwned3` \"q";
    // Builds an SQL quoted identifier by wrapping the name in double quotes and doubling each
    // double quote inside it.
    std::string quotedIdentifier = "\"";
    for (char ch : user) quotedIdentifier += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    quotedIdentifier += "\"";
    // The role gets the password lynx and membership in demo, so it can connect and read the
    // company database.
    cluster.execute("postgres", "DROP ROLE IF EXISTS " + quotedIdentifier + "; CREATE ROLE " + quotedIdentifier +
                                    " LOGIN PASSWORD 'lynx' IN ROLE demo");
    // First with the role present, so the dump succeeds; then with it dropped, so the server
    // rejects the login.
    for (const bool roleExists : {true, false}) {
        SCOPED_TRACE(roleExists);
        if (!roleExists) cluster.execute("postgres", "DROP ROLE " + quotedIdentifier);
        form.utilizatorEB.SetText(user);
        app.boxes.clear();
        // Clears the error file left by the failing pass so each pass starts clean.
        fs::remove(work.path() / "err.err");
        open();
        testing::internal::CaptureStderr();
        dialog.BitBtn1.Click();
        const std::string errors = testing::internal::GetCapturedStderr();
        // The shown command carries the name as one shell-quoted argument right after -U.
        EXPECT_NE(dialog.comandaDump.find(" -U " + backup::shellQuote(user) + " -f " + dialog.fisierBackup + " db123456"), std::string::npos)
            << dialog.comandaDump;
        if (roleExists) {
            EXPECT_EQ(report(), savedReport("db123456")) << errors;
            EXPECT_TRUE(backup::dumpComplete(work.path() / dialog.fisierBackup));
        } else {
            expectFailureReport("db123456", "serverul nu a acceptat parola utilizatorului",
                                "password authentication failed for user \"" + user + "\"");
            EXPECT_NE(errors.find("password authentication failed for user \"" + user + "\""), std::string::npos)
                << errors;
        }
        // None of the files named in the user name exist, so no shell ran the commands it
        // contains.
        for (const char* planted : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(work.path() / planted));

        // The operator's way: the command typed into a shell.
        fs::remove(work.path() / dialog.fisierBackup);
        sys::RunOptions options;
        options.environment = {{"PGPASSWORD", "lynx"}};
        options.standardError = tools.path() / "shell.err";
        // Runs the shown command through a shell, with the password in the environment, as an
        // operator pasting it would.
        const sys::RunResult typed = sys::run({"/bin/sh", "-c", dialog.comandaDump}, options);
        EXPECT_EQ(typed.exitStatus, roleExists ? 0 : 1) << readFile(tools.path() / "shell.err");
        EXPECT_EQ(backup::dumpComplete(work.path() / dialog.fisierBackup), roleExists);
        for (const char* planted : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(work.path() / planted));
        fs::remove(work.path() / dialog.fisierBackup);
    }
}

// The password travels in the environment, never on the command line, and
// the tool is told not to ask for one.
TEST_F(BackupTest, GivesThePasswordThroughTheEnvironmentAndTheDataSourcesServer) {
    addCompany("RO123456");
    // The script writes each argument on its own line and the password it received, then fails
    // with status 1.
    const fs::path tool = tools.script("pg_dump", "printf '%s\\n' \"$@\" > \"" + (tools.path() / "args").string() +
                                                      "\"\nprintf '%s' \"$PGPASSWORD\" > \"" +
                                                      (tools.path() / "password").string() + "\"\nexit 1\n");
    form.utilizatorEB.SetText("admin firma");
    form.parolaNouaEB.SetText("  parola secreta \t");
    open();
    dialog.caleFisierDumpEB.SetText(tool.string());
    testing::internal::CaptureStderr();
    dialog.BitBtn1.Click();
    testing::internal::GetCapturedStderr();
    // The run gets --no-password first and no -f, and the user name arrives as one argument with
    // no shell quoting, while the shown command carries -f and the quoted name.
    EXPECT_EQ(readLines(tools.path() / "args"), (std::vector<std::string>{"--no-password", "-h", "127.0.0.1", "-p",
                                                                          port, "-U", "admin firma", "db123456"}));
    // Trimmed, as every use of the typed credentials.
    EXPECT_EQ(readFile(tools.path() / "password"), "parola secreta");
    EXPECT_EQ(dialog.comandaDump,
              "umask 077 && " + tool.string() + " -h 127.0.0.1 -p " + port + " -U 'admin firma' -f " +
                  dialog.fisierBackup + " db123456");

    // A record without server and port leaves the tool its own defaults.
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        // Deletes the server and port values of the company's data source, so the next run must
        // omit -h and -p.
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\db123456PGSQLDSN", false));
        registry.DeleteValue("Servername");
        registry.DeleteValue("Port");
        registry.CloseKey();
    }
    testing::internal::CaptureStderr();
    dialog.BitBtn1.Click();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readLines(tools.path() / "args"),
              (std::vector<std::string>{"--no-password", "-U", "admin firma", "db123456"}));
    EXPECT_EQ(dialog.comandaDump, "umask 077 && " + tool.string() + " -U 'admin firma' -f " + dialog.fisierBackup + " db123456");
}

// A user name typed without its password, and no run that connected as that
// user: the dialog shows a masked password box with the focus. Left empty,
// the dump fails for want of a password and the box takes the focus again;
// the password typed there makes the backup.
TEST_F(BackupTest, AUserWithoutAPasswordHasItAskedForInTheDialog) {
    addCompany("RO123456");
    form.parolaNouaEB.SetText("");
    open();
    // Opening with a user but no password shows the masked password field and gives it focus.
    EXPECT_TRUE(dialog.parolaLL.Visible());
    ASSERT_TRUE(dialog.parolaEB.Visible());
    EXPECT_EQ(dialog.parolaEB.passwordChar, '*');
    EXPECT_TRUE(dialog.parolaEB.Focused());

    // Focus is moved away first, so the check below proves the failure returns it to the password
    // field.
    dialog.bazaCB.SetFocus();
    testing::internal::CaptureStderr();
    dialog.BitBtn1.Click();
    testing::internal::GetCapturedStderr();
    // ultimaSalvare holds the outcome of the last save; value_or(true) being false means it is set
    // and false.
    EXPECT_FALSE(dialog.ultimaSalvare.value_or(true));
    // rfind with position 0 tests that the last report line starts with the missing-password
    // reason.
    EXPECT_EQ(report().back().rfind(backup::texts::failureReason(backup::texts::kPasswordMissing), 0), 0u)
        << report().back();
    EXPECT_TRUE(dialog.parolaEB.Focused());

    // The password typed in the dialog is used for the retry.
    dialog.parolaEB.SetText("lynx");
    dialog.BitBtn1.Click();
    EXPECT_EQ(report(), savedReport("db123456"));

    // With the password given in the main window no box is shown.
    form.parolaNouaEB.SetText("lynx");
    // Closed and reopened so that opening reads the password now set in the main form.
    dialog.Close();
    open();
    EXPECT_FALSE(dialog.parolaEB.Visible());
    EXPECT_FALSE(dialog.parolaLL.Visible());
}

// A dump that waits for another session's lock says so below its progress,
// naming that session, while it waits; once the lock is let go the copy is
// made whole.
TEST_F(BackupTest, ADumpWaitingForAnotherSessionsLockNamesTheHolder) {
    addCompany("RO123456");
    // A second session with its own application name, the name the dialog must report as the lock
    // holder.
    testsupport::OtherSession holder(cluster, "db123456", "velantrix-blocare");
    holder.exec("BEGIN");
    // The exclusive lock is held inside an open transaction, so the dump's reads of facturi wait
    // for it.
    holder.exec("LOCK TABLE facturi IN ACCESS EXCLUSIVE MODE");
    bool held = true;
    std::string seen;
    const auto started = std::chrono::steady_clock::now();
    // Called by the dialog on each progress update; it keeps the first caption that shows the
    // wait, while the lock is held, and then releases the lock with ROLLBACK.
    dialog.laProgres = [&] {
        const std::string caption = dialog.progresLL.Caption();
        if (held && caption.find("asteapta") != std::string::npos) seen = caption;
        // Let go once seen (or after a minute, so that a fault fails the test rather than hangs it).
        if (held && (!seen.empty() || std::chrono::steady_clock::now() - started > std::chrono::minutes(1))) {
            holder.exec("ROLLBACK");
            held = false;
        }
    };
    open();
    dialog.BitBtn1.Click();
    // The caption starts with the progress line; the wait line follows after CRLF, naming the
    // application, user and address.
    EXPECT_EQ(seen.rfind("Se salveaza: ", 0), 0u) << seen;
    EXPECT_NE(seen.find("\r\nasteapta eliberarea datelor blocate de velantrix-blocare, utilizator demo, 127.0.0.1, din "),
              std::string::npos)
        << seen;
    EXPECT_EQ(report(), savedReport("db123456"));
    // The progress caption is emptied once the dump ends.
    EXPECT_EQ(dialog.progresLL.Caption(), "");
}

TEST_F(BackupTest, AnEmptyPasswordFieldLeavesAPasswordFileInForce) {
    addCompany("RO123456");
    const fs::path passfile = tools.path() / "pgpass";
    // A password file entry for this host and port, any database, user demo.
    std::ofstream(passfile) << "127.0.0.1:" << port << ":*:demo:lynx\n";
    // Owner-only permissions, since libpq ignores a password file that others can read.
    fs::permissions(passfile, fs::perms::owner_read | fs::perms::owner_write);
    setenv("PGPASSFILE", passfile.c_str(), 1);
    // A wrong PGPASSWORD is inherited on purpose; success shows it does not reach the tool and the
    // password file supplies the password.
    setenv("PGPASSWORD", "gresita", 1);  // the field, empty, is what counts
    form.parolaNouaEB.SetText("");
    open();
    testing::internal::CaptureStderr();
    dialog.BitBtn1.Click();
    const std::string errors = testing::internal::GetCapturedStderr();
    // Unset before the check so a failed expectation does not leave them set for later tests.
    unsetenv("PGPASSFILE");
    unsetenv("PGPASSWORD");
    EXPECT_EQ(report(), savedReport("db123456")) << errors;
}

// Exit status 0 alone does not make a backup: the output must be complete.
TEST_F(BackupTest, KeepsOnlyACompleteDumpWithStatusZero) {
    addCompany("RO123456");
    struct Case {
        const char* name;
        const char* body;
        bool saved;
        const char* reason;
    };
    // Complete output ends with the dump-complete marker; the others lack it, exit with status 1,
    // or die from signal 9, each with its own reason in the report.
    const Case cases[] = {
        {"complete",
         "printf -- '-- PostgreSQL database dump\\n\\n--\\n-- PostgreSQL database dump complete\\n--\\n\\n'\n", true,
         ""},
        {"cut short", "printf -- '-- PostgreSQL database dump\\n\\nCOPY public.facturi (idfacturi'\n", false,
         "fisierul de backup este incomplet"},
        {"complete but failed", "printf -- '--\\n-- PostgreSQL database dump complete\\n--\\n\\n'\nexit 1\n", false,
         "pg_dump s-a terminat cu codul 1"},
        {"killed", "printf -- '-- PostgreSQL database dump\\n'\nkill -9 $$\n", false, "pg_dump a fost oprit fortat (semnalul 9)"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.boxes.clear();
        fs::remove(work.path() / "err.err");
        // A fresh tool script for each case; printf -- keeps the leading dashes of the text from
        // being read as options.
        dialog.caleFisierDumpEB.SetText(tools.script("pg_dump", c.body).string());
        testing::internal::CaptureStderr();
        dialog.BitBtn1.Click();
        const std::string errors = testing::internal::GetCapturedStderr();
        if (c.saved) {
            EXPECT_EQ(report(), savedReport("db123456"));
            EXPECT_EQ(work.names(), (std::set<std::string>{dialog.fisierBackup}));
            fs::remove(work.path() / dialog.fisierBackup);
        } else {
            // A failure leaves only err.err, one box, and an EXEC line on standard error.
            expectFailureReport("db123456", c.reason);
            EXPECT_EQ(work.names(), (std::set<std::string>{"err.err"}));
            EXPECT_NE(errors.find("EXEC: "), std::string::npos);
            EXPECT_EQ(app.boxes.size(), 1u);
        }
    }
}

TEST_F(BackupTest, TwoBackupsInOneSecondShareTheNameAndTheSecondReplacesTheFirst) {
    addCompany("RO123456");
    open();
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Start right after a second begins, so that both dumps fit in it.
        timeval now{};
        gettimeofday(&now, nullptr);
        // Sleeps until 10 ms past the next second boundary; at 300000 microseconds into a second
        // it sleeps 1000000 - 300000 + 10000 = 710000.
        std::this_thread::sleep_for(std::chrono::microseconds(1000000 - now.tv_usec + 10000));
        dialog.BitBtn1.Click();
        const std::string first = dialog.fisierBackup;
        // A marker appended to the first copy must be gone after the second run, so the second
        // replaces the file rather than appending.
        std::ofstream(work.path() / first, std::ios::app) << "-- semn al primei salvari\n";
        dialog.BitBtn1.Click();
        // The two dumps fell in different seconds: remove both copies and retry, up to five
        // attempts, then skip.
        if (dialog.fisierBackup != first) {
            for (const std::string& name : work.names()) fs::remove(work.path() / name);
            continue;
        }
        EXPECT_EQ(work.names(), (std::set<std::string>{first}));
        EXPECT_EQ(readFile(work.path() / first).find("semn al primei salvari"), std::string::npos);
        EXPECT_TRUE(backup::dumpComplete(work.path() / first));
        EXPECT_EQ(report(), savedReport("db123456"));
        return;
    }
    GTEST_SKIP() << "no two dumps fitted in one second on this machine";
}

class CommandWindow : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        // PATH is saved so tests may narrow it to chosen folders and TearDown restores it.
        previousPath_ = std::getenv("PATH");
    }
    void TearDown() override { setenv("PATH", previousPath_.c_str(), 1); }
    // A stand-in terminal that records its arguments and runs the program
    // it is given without input, so that the shell at the end returns.
    fs::path fakeTerminal(const fs::path& folder, const std::string& name) {
        fs::create_directories(folder);
        const fs::path file = folder / name;
        // The script records its first argument, the option that starts a program, then runs the
        // remaining arguments with output captured in the screen file.
        std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" << (tools.path() / "flag").string()
                            << "\"\nshift\n\"$@\" < /dev/null > \"" << (tools.path() / "screen").string()
                            << "\" 2>/dev/null\n";
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }
    // Causes one failed backup with a wrong password so the command button is shown, then clears
    // the boxes so later checks see only those from the button.
    void failOnce() {
        addCompany("RO123456");
        form.parolaNouaEB.SetText("gresita");
        open();
        testing::internal::CaptureStderr();
        dialog.BitBtn1.Click();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(dialog.cmdBB.Visible());
        app.boxes.clear();
    }
    // The nine lines the operator is shown, with the failed command between quotes.
    std::vector<std::string> instructions() const {
        return {"Executati instructiunile urmatoare ",
                "------------------------------------",
                "1 - scrieti comanda dintre ghilimele ",
                "\" " + dialog.comandaDump + " \" ",
                "2 - apasati tasta ENTER ",
                "3 - introduceti parola cu care intrati in aplicatia Velantrix ",
                "3 - daca nu a aparut nici un mesaj pe ecran inseamna ca salvarea bazei de date s-a efectuat OK ",
                "    puteti sa inchideti aceasta fereastra ",
                "    daca au aparut mesaje pe ecran inseamna ca nu ati tastat corect calea se fisierul pg_dump.exe . "
                "Verificati acest lucru si reincercati. "};
    }
    std::string previousPath_;
};

TEST_F(CommandWindow, OpensATerminalWithTheInstructionsAndTheQuotedCommand) {
    failOnce();
    const fs::path bin = tools.path() / "bin";
    fakeTerminal(bin, "xterm");
    setenv("PATH", bin.c_str(), 1);
    dialog.cmdBB.Click();
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(readLines(tools.path() / "flag"), (std::vector<std::string>{"-e"}));
    // Only the first nine lines are compared; anything after them comes from running what follows
    // the instructions.
    std::vector<std::string> screen = readLines(tools.path() / "screen");
    ASSERT_GE(screen.size(), 9u);
    screen.resize(9);
    EXPECT_EQ(screen, instructions());
}

TEST_F(CommandWindow, TakesTheFirstTerminalOfThePlatformAndItsWayOfRunningAProgram) {
    // Terminals in order of preference, each with the option it uses to run a program.
    const std::pair<const char*, const char*> terminals[] = {{"x-terminal-emulator", "-e"},
                                                             {"gnome-terminal", "--"},
                                                             {"konsole", "-e"},
                                                             {"xfce4-terminal", "-x"},
                                                             {"xterm", "-e"}};
    // Each one alone, and each one found before all those after it.
    for (std::size_t i = 0; i < std::size(terminals); ++i) {
        SCOPED_TRACE(terminals[i].first);
        const fs::path alone = tools.path() / ("alone" + std::to_string(i));
        const fs::path all = tools.path() / ("from" + std::to_string(i));
        fakeTerminal(alone, terminals[i].first);
        for (std::size_t j = i; j < std::size(terminals); ++j) fakeTerminal(all, terminals[j].first);
        for (const fs::path& folder : {alone, all}) {
            // A missing folder first in PATH checks that the search skips it; among several
            // present, the earliest in this list must win.
            setenv("PATH", ("/nonexistent:" + folder.string()).c_str(), 1);
            EXPECT_EQ(backup::findTerminal(), (folder / terminals[i].first).string());
            fs::remove(tools.path() / "flag");
            dialog.cmdBB.Click();
            EXPECT_EQ(readLines(tools.path() / "flag"), (std::vector<std::string>{terminals[i].second}));
        }
    }
}

TEST_F(CommandWindow, ShowsTheInstructionsInAMessageBoxWithoutATerminal) {
    failOnce();
    // PATH holds no terminal, so the instructions go to a message box joined by CRLF.
    setenv("PATH", tools.path().c_str(), 1);
    dialog.cmdBB.Click();
    ASSERT_EQ(app.boxes.size(), 1u);
    std::string text;
    for (const std::string& line : instructions()) text += (text.empty() ? "" : "\r\n") + line;
    EXPECT_EQ(app.boxes[0].text, text);
    EXPECT_EQ(app.boxes[0].caption, "Backup baza de date");
    EXPECT_EQ(app.boxes[0].flags, 0);
    // The button leaves the work folder as the failure left it, with only err.err.
    EXPECT_EQ(work.names(), (std::set<std::string>{"err.err"}));
}

}  // namespace
}  // namespace backuptest
