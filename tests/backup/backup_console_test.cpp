// velantrix-update --backup: the dialog's logic on a terminal.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <set>
#include <thread>

#include "platform/system/system.h"
#include "tests/backup/backup_fixture.h"

namespace backuptest {
namespace {

class ConsoleBackup : public BackupTest {
protected:
    struct Outcome {
        int status;
        std::vector<std::string> out;
        std::string err;
    };
    Outcome run(const std::vector<std::string>& args, const std::string& password = "", const std::string& input = "",
                const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        std::vector<std::string> argv{VELANTRIX_UPDATE_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        if (!input.empty()) {
            std::ofstream(tools.path() / "stdin") << input;
            std::string line = "exec";
            for (const std::string& arg : argv) line += " " + backup::shellQuote(arg);
            argv = {"/bin/sh", "-c", line + " < " + backup::shellQuote((tools.path() / "stdin").string())};
        }
        sys::RunOptions options;
        options.environment = {{"PGPASSWORD", password}};
        options.environment.insert(options.environment.end(), environment.begin(), environment.end());
        options.standardOutput = tools.path() / "out";
        options.standardError = tools.path() / "err";
        const sys::RunResult result = sys::run(argv, options);
        return {result.exitStatus, readLines(tools.path() / "out"), readFile(tools.path() / "err")};
    }
    std::vector<std::string> successLines(const std::string& file) const {
        return successLinesIn("db123456", file, work.path());
    }
    std::vector<std::string> successLinesIn(const std::string& db, const std::string& file,
                                            const fs::path& folder) const {
        return {"Salvarea bazei de date " + db + " s-a efectuat cu SUCCES!",
                "S-a creat fisierul '" + file + "' in directorul '" + folder.string() + "'", dataSourceLine(db),
                "Restaurare (intr-o baza de date noua, goala): createdb --maintenance-db=" + db +
                    " BAZA_NOUA && psql -d BAZA_NOUA -f " + backup::shellQuote((folder / file).string())};
    }
    // Companies in the register, each with its database and data source.
    void addCompanies(const std::vector<std::string>& entries) {
        for (const std::string& entry : entries) addCompany(entry);
        writeRegister(entries);
    }
    static fs::perms modeOf(const fs::path& file) { return fs::symlink_status(file).permissions() & fs::perms::all; }
    static constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    // The one backup file in the work folder.
    std::string backupFile() const {
        std::set<std::string> names = work.names();
        return names.size() == 1 ? *names.begin() : std::string("?");
    }
};

// The reason of a failed dump on a terminal: the line after "NU este salvata".
std::string reasonLine(const std::vector<std::string>& out) {
    for (const std::string& line : out)
        if (line.rfind("Motivul: ", 0) == 0) return line;
    return "(no reason line)";
}

TEST_F(ConsoleBackup, SavesOneCompanyWithThePasswordFromTheEnvironmentOrStandardInput) {
    addCompany("RO123456");
    writeRegister({"RO1"});
    Outcome saved = run({"--console", "--backup", "RO123456", "--user", "demo", "--pg-dump", pgDump}, "lynx");
    EXPECT_EQ(saved.status, 0) << saved.err;
    const std::string file = backupFile();
    EXPECT_EQ(saved.out, successLines(file));
    EXPECT_TRUE(backup::dumpComplete(work.path() / file));
    fs::remove(work.path() / file);

    saved = run({"--backup=RO123456", "--user=demo", "--pg-dump=" + pgDump, "--password-stdin"}, "gresita", "lynx\n");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, successLines(backupFile()));
}

// On a terminal a failed dump says why first, then what the tool said, the
// server it went to and the command to run by hand: none of the window's
// advice about its password field and buttons.
TEST_F(ConsoleBackup, ReportsAFailedDumpWithItsReasonFirst) {
    addCompany("RO123456");
    const Outcome failed = run({"--console", "--backup", "RO123456", "--user", "demo", "--pg-dump", pgDump}, "gresita");
    EXPECT_EQ(failed.status, 1);
    const std::string command = readFile(work.path() / "err.err");
    EXPECT_EQ(work.names(), (std::set<std::string>{"err.err"}));
    ASSERT_GE(failed.out.size(), 5u);
    EXPECT_EQ(failed.out[0], "Baza de date db123456  NU este salvata! ");
    EXPECT_EQ(failed.out[1].rfind("Motivul: serverul nu a acceptat parola utilizatorului; pg_dump spune: \"pg_dump: "
                                  "error: ",
                                  0),
              0u)
        << failed.out[1];
    EXPECT_EQ(failed.out[2], "Mesajele programului pg_dump:");
    EXPECT_NE(failed.out[3].find("password authentication failed"), std::string::npos);
    EXPECT_EQ(failed.out.back(), "Comanda pentru o salvare manuala: " + command);
    for (const std::string& line : failed.out) {
        EXPECT_EQ(line.find("parola introdusa"), std::string::npos) << line;
        EXPECT_EQ(line.find("Deschideti command promptul"), std::string::npos) << line;
    }
    EXPECT_NE(failed.err.find("EXEC: pg_dump s-a terminat cu codul 1\n"), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("ATENTIONARE: Baza de date nu a fost salvata! \n"), std::string::npos) << failed.err;
    EXPECT_EQ(command.find("gresita"), std::string::npos);
}

TEST_F(ConsoleBackup, RefusesWhatTheDialogRefuses) {
    addCompany("RO123456");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"no user", {"--backup", "RO123456"}, 2, "--backup cere --user"},
        {"a blank user", {"--backup", "RO123456", "--user", "  "}, 1, "Atentionare: Nu ati preluat utilizatorul\n"},
        {"no such company",
         {"--backup", "RO999", "--user", "demo"},
         2,
         "'RO999' is not in the company register; its entries: RO123456"},
        {"one of several unknown",
         {"--backup", "RO123456", "RO999", "--user", "demo"},
         2,
         "'RO999' is not in the company register; its entries: RO123456"},
        {"both --backup and --backup-all",
         {"--backup", "RO123456", "--backup-all", "--user", "demo"},
         2,
         "--backup si --backup-all nu merg impreuna"},
        {"an output folder alone", {"--output", "/tmp"}, 2, "--output merge doar cu --backup"},
        {"no dump tool",
         {"--backup", "RO123456", "--user", "demo", "--pg-dump", "/nu/exista/pg_dump"},
         1,
         "ATENTIONARE: Atentie! Fisierul pg_dump.exe nu se gaseste la locatia specificata.\n"
         "Selectati calea corecta spre fisierul pg_dump.exe \n"},
        {"the dump tool alone", {"--pg-dump", "/usr/bin/pg_dump"}, 2, "--pg-dump merge doar cu --backup"},
        {"a format alone", {"--format", "custom"}, 2, "--format merge doar cu --backup"},
        {"an unknown format",
         {"--backup", "RO123456", "--user", "demo", "--format", "tar"},
         2,
         "--format cere plain sau custom"},
        {"a value missing", {"--backup"}, 2, "--backup cere o valoare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome refused = run(c.args, "lynx");
        EXPECT_EQ(refused.status, c.status);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.out.empty());
        EXPECT_TRUE(work.names().empty());
    }
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    std::string text;
    for (const std::string& line : help.out) text += line + "\n";
    for (const char* option : {"--backup ENTRY", "--user NAME", "--pg-dump PATH", "--password-stdin", "PGPASSWORD",
                               "--format plain|custom", "pg_restore -d DB FILE", "psql -d DB -f FILE", "130", "143",
                               "--backup-all", "--output DIR"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

TEST_F(ConsoleBackup, SavesACustomArchiveWithItsOwnNameAndRestoreNote) {
    addCompany("RO123456");
    const Outcome saved =
        run({"--console", "--backup", "RO123456", "--user", "demo", "--pg-dump", pgDump, "--format", "custom"}, "lynx");
    EXPECT_EQ(saved.status, 0) << saved.err;
    const std::string file = backupFile();
    EXPECT_EQ(fs::path(file).extension(), ".dump");
    EXPECT_EQ(readFile(work.path() / file).substr(0, 5), "PGDMP");
    ASSERT_EQ(saved.out.size(), 4u);
    EXPECT_EQ(saved.out[3],
              "Restaurare (intr-o baza de date noua, goala): createdb --maintenance-db=db123456 BAZA_NOUA && "
              "pg_restore -d BAZA_NOUA " +
                  backup::shellQuote((work.path() / file).string()));
}

// Ctrl-C or SIGTERM during the dump stops the dump tool and what it started,
// removes the partial file and ends with the shell's status for the signal.
TEST_F(ConsoleBackup, AStopSignalEndsTheDumpAndLeavesNothingBehind) {
    addCompany("RO123456");
    const fs::path pidFile = tools.path() / "pid";
    const fs::path tool = tools.script(
        "pg_dump", "echo $$ > '" + pidFile.string() + "'\nwhile :; do echo '-- o linie'; sleep 0.05; done\n");
    for (const int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        fs::remove(pidFile);
        sys::Child program;
        sys::RunOptions options;
        options.environment = {{"PGPASSWORD", "lynx"}};
        options.standardOutput = tools.path() / "out";
        options.standardError = tools.path() / "err";
        ASSERT_TRUE(program.start(
            {VELANTRIX_UPDATE_EXE, "--console", "--backup", "RO123456", "--user", "demo", "--pg-dump", tool.string()},
            options));
        // Until the dump has written something (bounded, in case it never starts).
        auto partialWritten = [&] {
            for (const std::string& name : work.names()) {
                std::error_code ec;
                if (name.find(".partial") != std::string::npos && fs::file_size(work.path() / name, ec) > 0)
                    return true;
            }
            return false;
        };
        for (int i = 0; i < 600 && !partialWritten() && !program.wait(std::chrono::milliseconds(50));) ++i;
        ASSERT_TRUE(partialWritten()) << readFile(tools.path() / "err");
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), number), 0);
        EXPECT_EQ(program.waitForExit(), 128 + number) << readFile(tools.path() / "err");
        EXPECT_TRUE(work.names().empty());
        EXPECT_FALSE(groupAlive(std::stoi(readFile(pidFile))));
        EXPECT_EQ(readLines(tools.path() / "out"),
                  (std::vector<std::string>{
                      "Salvarea bazei de date db123456 a fost anulata; fisierul partial a fost sters."}));
    }
}

// Killed outright, the program cannot clean up; its dump tool still ends with
// it, and the next backup removes the private partial file it left.
TEST_F(ConsoleBackup, TheDumpToolEndsWhenTheProgramIsKilledAndTheNextBackupRemovesItsPartial) {
    const mode_t umask = ::umask(022);
    addCompany("RO123456");
    const fs::path pidFile = tools.path() / "pid";
    const fs::path tool = tools.script(
        "pg_dump", "echo $$ > '" + pidFile.string() + "'\nwhile :; do echo '-- o linie'; sleep 0.05; done\n");
    sys::Child program;
    sys::RunOptions options;
    options.environment = {{"PGPASSWORD", "lynx"}};
    options.standardOutput = tools.path() / "out";
    options.standardError = tools.path() / "err";
    ASSERT_TRUE(program.start(
        {VELANTRIX_UPDATE_EXE, "--console", "--backup", "RO123456", "--user", "demo", "--pg-dump", tool.string()},
        options));
    for (int i = 0; i < 600 && readFile(pidFile).empty() && !program.wait(std::chrono::milliseconds(50));) ++i;
    ASSERT_FALSE(readFile(pidFile).empty()) << readFile(tools.path() / "err");
    const pid_t group = std::stoi(readFile(pidFile));
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGKILL), 0);
    EXPECT_EQ(program.waitForExit(), 128 + SIGKILL);
    // The kernel's signal to the orphan is not instantaneous (bounded wait).
    for (int i = 0; i < 500 && groupAlive(group); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(groupAlive(group));
    ::kill(-group, SIGKILL);  // should it have outlived the program

    const std::set<std::string> left = work.names();
    ASSERT_EQ(left.size(), 1u);
    const fs::path partial = work.path() / *left.begin();
    EXPECT_EQ(partial.extension(), ".partial");
    EXPECT_EQ(modeOf(partial), kPrivate);
    const Outcome saved = run({"--backup", "RO123456", "--user", "demo", "--pg-dump", pgDump}, "lynx");
    EXPECT_EQ(saved.status, 0) << saved.err;
    ASSERT_FALSE(saved.out.empty());
    EXPECT_EQ(saved.out.front(),
              "S-a sters fisierul partial '" + partial.string() + "' ramas de la o salvare intrerupta.");
    ASSERT_EQ(work.names().size(), 1u);
    EXPECT_EQ(modeOf(work.path() / backupFile()), kPrivate);
    EXPECT_FALSE(fs::exists(partial));
    ::umask(umask);
}

// Several companies in the company list's order, each with its report; every
// company of the register; another folder than the current one. The files
// are private whatever the umask.
TEST_F(ConsoleBackup, SavesSeveralCompaniesOrAllOfThemIntoTheOutputFolder) {
    addCompanies({"RO1111", "RO2222", "RO3333"});
    const mode_t umask = ::umask(022);
    const fs::path output = tools.path() / "copii";
    fs::create_directory(output);
    auto backups = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(output)) {
            names.insert(entry.path().filename().string().substr(0, 6));
            EXPECT_EQ(modeOf(entry.path()), kPrivate) << entry.path();
        }
        return names;
    };
    // Entries in any case and any order.
    Outcome saved = run({"--backup", "ro2222", "RO1111", "--user", "demo", "--pg-dump", pgDump, "--output",
                         output.string()},
                        "lynx");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(backups(), (std::set<std::string>{"db1111", "db2222"}));
    ASSERT_EQ(saved.out.size(), 9u) << saved.err;
    EXPECT_EQ(saved.out[0], "Salvarea bazei de date db1111 s-a efectuat cu SUCCES!");
    EXPECT_EQ(saved.out[4], "");
    EXPECT_EQ(saved.out[5], "Salvarea bazei de date db2222 s-a efectuat cu SUCCES!");
    EXPECT_EQ(saved.out[6].find("in directorul '" + output.string() + "'"), saved.out[6].size() - output.string().size() - 16);
    EXPECT_TRUE(work.names().empty());

    for (const auto& entry : fs::directory_iterator(output)) fs::remove(entry.path());
    saved = run({"--backup-all", "--user", "demo", "--pg-dump", pgDump, "--output", output.string()}, "lynx");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(backups(), (std::set<std::string>{"db1111", "db2222", "db3333"}));

    // One that fails makes the exit status 1; the others are still saved.
    for (const auto& entry : fs::directory_iterator(output)) fs::remove(entry.path());
    cluster.dropDatabase("db2222");
    saved = run({"--backup-all", "--user", "demo", "--pg-dump", pgDump, "--output", output.string()}, "lynx");
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(backups(), (std::set<std::string>{"db1111", "db3333"}));
    ::umask(umask);
}

// A folder that cannot be written is named as such before any dump starts,
// and a tool that cannot be run is told apart from a dump that failed.
TEST_F(ConsoleBackup, TellsAFolderThatCannotBeWrittenFromAToolThatCannotRun) {
    addCompany("RO123456");
    const fs::path calls = tools.path() / "calls";
    const fs::path tool = tools.script("pg_dump", "echo called >> '" + calls.string() + "'\nexit 0\n");
    const fs::path readOnly = tools.path() / "doar-citire";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(readOnly.c_str(), W_OK) != 0) {  // root may write anywhere
        const Outcome refused =
            run({"--backup", "RO123456", "--user", "demo", "--pg-dump", tool.string(), "--output", readOnly.string()},
                "lynx");
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(reasonLine(refused.out), "Motivul: in dosarul '" + readOnly.string() +
                                          "' nu aveti drept de scriere; alegeti alt dosar");
        EXPECT_FALSE(fs::exists(calls));
    }
    const Outcome missingFolder = run(
        {"--backup", "RO123456", "--user", "demo", "--pg-dump", tool.string(), "--output", "/nu/exista"}, "lynx");
    EXPECT_EQ(reasonLine(missingFolder.out), "Motivul: dosarul '/nu/exista' nu exista sau nu este un dosar");
    EXPECT_FALSE(fs::exists(calls));

    // A file that is not a program.
    const fs::path text = tools.path() / "text";
    std::ofstream(text) << "nu este un program\n";
    fs::permissions(text, fs::perms::owner_all);
    const Outcome notAProgram = run({"--backup", "RO123456", "--user", "demo", "--pg-dump", text.string()}, "lynx");
    EXPECT_EQ(notAProgram.status, 1);
    EXPECT_EQ(reasonLine(notAProgram.out),
              "Motivul: fisierul '" + text.string() + "' nu este un program care poate fi pornit");
    EXPECT_EQ(work.names(), (std::set<std::string>{"err.err"}));
}

// Names planted where an attacker expects the partial or the backup (the old
// predictable ones, for the next seconds) change nothing they point at.
TEST_F(ConsoleBackup, APlantedSymbolicLinkIsNeverWrittenThrough) {
    addCompany("RO123456");
    const fs::path victim = tools.path() / "victima";
    std::ofstream(victim) << "neatins\n";
    std::vector<fs::path> planted;
    const auto now = std::chrono::system_clock::now();
    for (int second = 0; second < 4; ++second) {
        const std::time_t at = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(second));
        std::tm local{};
        localtime_r(&at, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
        const std::string name = std::string("db123456_backup_") + stamp;
        for (const std::string& link : {"." + name + ".partial", name}) {
            fs::create_symlink(victim, work.path() / link);
            planted.push_back(work.path() / link);
        }
    }
    const Outcome refused = run({"--backup", "RO123456", "--user", "demo", "--pg-dump", pgDump}, "lynx");
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_EQ(reasonLine(refused.out), "Motivul: fisierul de backup nu a putut primi numele final (este o legatura simbolica; "
                                  "programul nu scrie printr-o legatura)");
    EXPECT_EQ(readFile(victim), "neatins\n");
    // No link was touched, nor replaced: a name planted where the backup is
    // to go fails the backup rather than be taken over.
    int links = 0;
    for (const fs::path& link : planted) links += fs::is_symlink(link) ? 1 : 0;
    EXPECT_EQ(links, static_cast<int>(planted.size()));
}

// A dump tool that floods its standard error costs the updater no memory: its
// peak stays within a few MB of a run whose tool says nothing, and the report
// keeps the last 50 lines, each cut at 1 KB.
TEST_F(ConsoleBackup, AToolFloodingItsErrorsKeepsTheUpdatersMemoryBounded) {
    addCompany("RO123456");
    const fs::path quiet = tools.script("quiet", "exit 1\n");
    const fs::path flood = tools.script(
        "flood", "head -c 20000000 /dev/zero | tr '\\0' x >&2\necho >&2\n"
                 "yes 'o linie de eroare a programului' | head -c 52000000 >&2\n"
                 "head -c 3000 /dev/zero | tr '\\0' y >&2\nexit 1\n");
    auto peak = [&](const fs::path& tool) {
        sys::RunOptions options;
        options.environment = {{"PGPASSWORD", "lynx"}};
        options.standardOutput = tools.path() / "out";
        options.standardError = tools.path() / "err";
        sys::Child program;
        EXPECT_TRUE(program.start({VELANTRIX_UPDATE_EXE, "--backup", "RO123456", "--user", "demo", "--pg-dump",
                                   tool.string()},
                                  options));
        EXPECT_EQ(program.waitForExit(), 1);
        return program.peakMemoryKilobytes();
    };
    const long normal = peak(quiet);
    const long flooded = peak(flood);
    EXPECT_LT(flooded - normal, 4 * 1024) << normal << " KB, then " << flooded << " KB";
    RecordProperty("peak_rss_kb_quiet", std::to_string(normal));
    RecordProperty("peak_rss_kb_flooded", std::to_string(flooded));
    const std::vector<std::string> out = readLines(tools.path() / "out");
    const auto said = std::find(out.begin(), out.end(), "Mesajele programului pg_dump:");
    ASSERT_NE(said, out.end());
    const std::vector<std::string> messages(said + 1, out.end() - 2);
    EXPECT_EQ(messages.size(), 50u);
    for (const std::string& line : messages) EXPECT_LE(line.size(), 1024u);
    EXPECT_EQ(messages.back(), std::string(1024, 'y'));
    // Standard error gets the same bounded lines.
    EXPECT_LT(fs::file_size(tools.path() / "err"), 60u * 1024);
}

// The database client's variables and the password reach the dump tool and
// no other child: not the exit's registration tool, not the terminal.
TEST_F(ConsoleBackup, OnlyTheDumpToolGetsTheDatabaseVariables) {
    addCompany("RO123456");
    const fs::path seen = tools.path() / "env";
    const fs::path tool = tools.script("pg_dump", "env > '" + seen.string() + "'\nexit 1\n");
    run({"--backup", "RO123456", "--user", "demo", "--pg-dump", tool.string()}, "lynx", "",
        {{"PGSERVICEFILE", "/nu/exista"}});
    std::set<std::string> dumpVars;
    for (const std::string& line : readLines(seen)) dumpVars.insert(line);
    EXPECT_TRUE(dumpVars.count("PGPASSWORD=lynx"));
    EXPECT_TRUE(dumpVars.count("PGSERVICEFILE=/nu/exista"));

    // The exit's registration tool, after an update run over an empty register.
    // The company cannot be opened: the run ends at once, and the window's
    // close registers the control all the same.
    cluster.dropDatabase("db123456");
    const fs::path system = tools.path() / "system";
    fs::create_directory(system);
    const fs::path registrationSaw = tools.path() / "regsvr-env";
    tools.script("system/Regsvr32.exe", "env > '" + registrationSaw.string() + "'\n");
    run({"--console", "--user", "demo"}, "lynx", "",
        {{"PGSERVICEFILE", "/nu/exista"}, {"VELANTRIX_SYSTEM_DIR", system.string()}});
    const std::vector<std::string> registration = readLines(registrationSaw);
    EXPECT_FALSE(registration.empty());
    for (const std::string& line : registration) EXPECT_NE(line.rfind("PG", 0), 0u) << line;
}

// On a terminal the password is asked for and what is typed is not shown.
TEST_F(ConsoleBackup, ThePasswordFromATerminalIsAskedForAndNotEchoed) {
    addCompany("RO123456");
    sys::RunOptions options;
    options.withheld.clear();
    options.terminal = true;
    options.endWithParent = true;
    sys::Child program;
    ASSERT_TRUE(program.start({VELANTRIX_UPDATE_EXE, "--console", "--backup", "RO123456", "--user", "demo",
                               "--pg-dump", pgDump, "--password-stdin"},
                              options))
        << program.error();
    // Reads what the terminal shows until `until` appears or the program
    // ends (30 s without a byte: a safety net, not a measure).
    std::string screen;
    auto readUntil = [&](const std::string& until) {
        while (screen.find(until) == std::string::npos) {
            const std::string more = program.readSome(std::chrono::seconds(30));
            if (more.empty()) return;
            screen += more;
        }
    };
    readUntil("Parola pentru demo: ");
    EXPECT_NE(screen.find("Parola pentru demo: "), std::string::npos) << screen;
    ASSERT_TRUE(program.write("lynx\n"));
    readUntil("\x01never");  // to the end
    EXPECT_EQ(program.waitForExit(), 0) << screen;
    EXPECT_EQ(screen.find("lynx"), std::string::npos) << screen;
    EXPECT_NE(screen.find("s-a efectuat cu SUCCES!"), std::string::npos) << screen;
}

}  // namespace
}  // namespace backuptest
