// The update run with credentials of its own, the cause of every failure,
// the run log: the program itself on a terminal, and the window through the
// component model, against the test cluster.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <libpq-fe.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "app/run_log.h"
#include "app/texts.h"
#include "app/windows.h"
#include "companies/company_register.h"
#include "companies/naming.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "script/builder.h"
#include "tests/app/fake_application.h"
#include "tests/support/files.h"
#include "tests/support/test_cluster.h"

namespace {

namespace fs = std::filesystem;

const std::string kRunIntro =
    "Update-ul poate dura de la cateva secunde la cateva minute, nu inchideti aceasta fereastra pana la finalizarea "
    "operatiunii pentru toate firmele din lista.";
// The console's, which has no window.
const std::string kConsoleRunIntro =
    "Update-ul poate dura de la cateva secunde la cateva minute, nu opriti programul pana la finalizarea "
    "operatiunii pentru toate firmele din lista.";

std::string credentialBlock(const std::string& entry) {
    return "Utilizator sau parola incorecte!\nConectarea la baza de date a firmei " + entry +
           " esuata!\n\nReincercati introducand userul si parola administratorului aplicatiei.\n";
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The parts appear in the line in this order.
void expectInOrder(const std::string& line, const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const std::string& part : parts) {
        at = line.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << "\n in: " << line;
        at += part.size();
    }
}

// The lines of a text that start with `prefix`.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// How the program is started: our environment with variables replaced or
// (empty value) removed, its streams as given.
sys::RunOptions options(const std::map<std::string, std::string>& changes, sys::Stream input = {},
                        sys::Stream output = {}, sys::Stream errors = {}) {
    sys::RunOptions options;
    options.withheld.clear();
    for (const auto& [name, value] : changes) {
        if (value.empty())
            options.withheld.push_back(name);
        else
            options.environment.emplace_back(name, value);
    }
    options.input = std::move(input);
    options.output = std::move(output);
    options.errors = std::move(errors);
    options.endWithParent = true;
    return options;
}

// A TCP listener that takes connections and never answers: a server that
// has stopped answering. The thread and its descriptors end with it.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen");
        port_ = ntohs(address.sin_port);
        ::pipe2(stop_, O_CLOEXEC);
        thread_ = std::thread([this] {
            for (;;) {
                pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
                if (::poll(fds, 2, -1) < 0 || fds[1].revents) return;
                if (const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); client >= 0)
                    clients_.push_back(client);
            }
        });
    }
    ~SilentServer() {
        ::write(stop_[1], "x", 1);
        thread_.join();
        for (int fd : clients_) ::close(fd);
        for (int fd : {fd_, stop_[0], stop_[1]}) ::close(fd);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1, port_ = 0;
    int stop_[2] = {-1, -1};
    std::vector<int> clients_;
    std::thread thread_;
};

class DiagnosisTest : public ::testing::Test {
protected:
    testsupport::TestCluster& cluster = testsupport::TestCluster::get();
    std::vector<std::string> databases;

    ~DiagnosisTest() override {
        for (const std::string& db : databases) cluster.dropDatabase(db);
    }

    // A company in the register of the store VELANTRIX_REGISTRY names, its
    // database owned by `owner` (none when empty) and its data source record.
    void addCompany(const std::string& entry, const std::string& owner = "demo") {
        const std::string db = companies::numeBaza(entry);
        cluster.dropDatabase(db);
        if (!owner.empty()) {
            cluster.createDatabase(db, owner);
            databases.push_back(db);
        }
        testsupport::writeDataSource(companies::numeSursaDate(entry), db);
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza(entry), "");
    }

    static fs::path logFile() { return std::getenv("VELANTRIX_LOG"); }

    struct Outcome {
        int status;
        std::string out, err;
    };
    // Runs the program with standard input from `input`, and the environment
    // changed as told (PGPASSWORD removed unless given).
    Outcome run(const std::vector<std::string>& args, const std::string& input = "",
                std::map<std::string, std::string> env = {}) {
        const fs::path folder = logFile().parent_path();
        std::ofstream(folder / "stdin") << input;
        env.emplace("PGPASSWORD", "");
        env.emplace("VELANTRIX_SYSTEM_DIR", folder.string());
        std::vector<std::string> argv{VELANTRIX_UPDATE_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        const sys::RunResult ran = sys::run(argv, options(env, sys::Stream::toFile(folder / "stdin"),
                                                          sys::Stream::toFile(folder / "out"),
                                                          sys::Stream::toFile(folder / "err")));
        if (!ran.started) return {-1, "", "cannot start: " + ran.error};
        return {ran.exitStatus >= 128 ? -1 : ran.exitStatus, testsupport::readFile(folder / "out"),
                testsupport::readFile(folder / "err")};
    }
};

// ---- the update run's own credentials ---------------------------------------------------------------------------

class CredentialsTest : public DiagnosisTest {
protected:
    static constexpr const char* kPassword = "Sef-Parola-73";
    testsupport::TempRegistryStore store;

    // A company that only `sef` may open: demo may not even connect.
    void SetUp() override {
        cluster.execute("postgres",
                        "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'sef') THEN "
                        "CREATE ROLE sef LOGIN; END IF; END $$; "
                        "ALTER ROLE sef PASSWORD '" +
                            std::string(kPassword) + "'; GRANT grupadmin TO sef");
        addCompany("RO5150", "sef");
        // An older installation's database: nothing for the administrator to check after its pass.
        cluster.execute("db5150", "SET ROLE sef; " + testsupport::readFile(OLDER_TABLES_SQL));
        cluster.execute("postgres",
                        "REVOKE CONNECT ON DATABASE db5150 FROM PUBLIC; "
                        "GRANT CONNECT ON DATABASE db5150 TO sef");
    }
};

TEST_F(CredentialsTest, TheGivenAdministratorUpdatesACompanyTheDefaultOneMayNotOpen) {
    const std::string target =
        " (server 127.0.0.1, port " + std::to_string(cluster.port()) + ", baza db5150, utilizator ";
    const std::string secondAttempt =
        "; incercarea 2 prin sursa de date db5150PGSQLDSN_IP: nu exista inregistrarea sursei de date db5150PGSQLDSN_IP";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::map<std::string, std::string> env;
        int status;
        std::vector<std::string> cause;  // parts of the stderr line, empty when updated
    };
    const Case cases[] = {
        {"the default administrator",
         {"--console"},
         "",
         {},
         1,
         {"Cauza pentru RO5150: incercarea 1 prin sursa de date db5150PGSQLDSN" + target + "demo): ",
          "permission denied for database \"db5150\"", "[SQLSTATE 42501]", secondAttempt}},
        {"a wrong password",
         {"--console", "--user", "sef", "--password-stdin"},
         "gresita\n",
         {},
         1,
         {"Cauza pentru RO5150: incercarea 1 prin sursa de date db5150PGSQLDSN" + target + "sef): ",
          "password authentication failed for user \"sef\"", "[SQLSTATE 28P01]", secondAttempt}},
        {"the password on standard input",
         {"--console", "--user", "sef", "--password-stdin"},
         std::string(kPassword) + "\r\n",
         {{"PGPASSWORD", "gresita"}},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.args, c.input, c.env);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        if (c.cause.empty()) {
            EXPECT_TRUE(contains(outcome.out, "UPDATE finalizat cu SUCCES pentru RO5150\n")) << outcome.out;
            EXPECT_TRUE(linesStarting(outcome.err, "Cauza").empty()) << outcome.err;
            continue;
        }
        // The report as before (a right to connect missing is no wrong
        // password: its own headline), the cause once on standard error right after it.
        const std::string block = c.status == 1 && c.args.size() == 1
                                      ? "Utilizatorul nu are drept de conectare la baza de date a firmei!\nConectarea "
                                        "la baza de date a firmei RO5150 esuata!\n\nReincercati introducand userul "
                                        "si parola administratorului aplicatiei.\n"
                                      : credentialBlock("RO5150");
        EXPECT_TRUE(contains(outcome.out, block + "NU S-A FACUT UPDATE pentru RO5150\n")) << outcome.out;
        const auto causes = linesStarting(outcome.err, "Cauza pentru");
        ASSERT_EQ(causes.size(), 1u) << outcome.err;
        EXPECT_EQ(causes[0].rfind(c.cause[0], 0), 0u) << causes[0];
        expectInOrder(causes[0], c.cause);
        EXPECT_TRUE(contains(outcome.err, "Jurnalul rularii: " + logFile().string())) << outcome.err;
    }
    EXPECT_EQ(cluster.query("db5150", "SELECT count(*) FROM logupdate WHERE executat = 'Y'")[0][0], "1");
    EXPECT_EQ(cluster.query("db5150", "SELECT tableowner FROM pg_tables WHERE tablename = 'logupdate'")[0][0], "sef");
}

TEST_F(CredentialsTest, OnATerminalThePasswordIsAskedForWithEchoOff) {
    sys::RunOptions terminal =
        options({{"PGPASSWORD", ""}, {"VELANTRIX_SYSTEM_DIR", logFile().parent_path().string()}});
    terminal.terminal = true;
    sys::Child program;
    ASSERT_TRUE(program.start({VELANTRIX_UPDATE_EXE, "--console", "--user", "sef"}, terminal)) << program.error();
    // Reads what the terminal shows until `until` appears or the program
    // ends (30 s without a byte: a safety net, not a measure).
    std::string shown;
    auto readUntil = [&](const std::string& until) {
        while (until.empty() || !contains(shown, until)) {
            const std::string more = program.readSome(std::chrono::seconds(30));
            if (more.empty()) return;
            shown += more;
        }
    };
    readUntil("Parola pentru sef: ");
    ASSERT_TRUE(contains(shown, "Parola pentru sef: ")) << shown;
    ASSERT_TRUE(program.write(std::string(kPassword) + "\n"));
    readUntil("");
    EXPECT_EQ(program.waitForExit(), 0) << shown;
    EXPECT_FALSE(contains(shown, kPassword)) << shown;
    EXPECT_TRUE(contains(shown, "UPDATE finalizat cu SUCCES pentru RO5150")) << shown;
}

// Ctrl-C at the password prompt gives the terminal its echo back: the
// program ends as Ctrl-C ends it, and the shell it was started from then
// finds the echo on.
TEST_F(CredentialsTest, CtrlCAtThePasswordPromptGivesTheTerminalItsEchoBack) {
    sys::RunOptions terminal =
        options({{"PGPASSWORD", ""}, {"VELANTRIX_SYSTEM_DIR", logFile().parent_path().string()}});
    terminal.terminal = true;
    for (const char* command : {"--console", "--status"}) {
        SCOPED_TRACE(command);
        sys::Child shell;
        // The shell outlives the Ctrl-C (a trap of its own) and shows the terminal's settings after the program.
        ASSERT_TRUE(shell.start({"bash", "-c", "trap : INT; \"$0\" \"$1\" --user sef; echo \"stare $?\"; stty -a; echo gata-stty",
                                 VELANTRIX_UPDATE_EXE, command},
                                terminal))
            << shell.error();
        std::string shown;
        auto readUntil = [&](const std::string& until) {
            while (!contains(shown, until)) {
                const std::string more = shell.readSome(std::chrono::seconds(30));
                if (more.empty()) return;
                shown += more;
            }
        };
        readUntil("Parola pentru sef: ");
        ASSERT_TRUE(contains(shown, "Parola pentru sef: ")) << shown;
        ASSERT_TRUE(shell.write("\x03"));
        readUntil("gata-stty");
        EXPECT_EQ(shell.waitForExit(), 0) << shown;
        EXPECT_TRUE(contains(shown, "stare 130")) << shown;
        std::istringstream settings(shown.substr(shown.find("stare")));
        bool echo = false;
        for (std::string word; settings >> word;) echo = echo || word == "echo";
        EXPECT_TRUE(echo) << shown;
    }
}

// ---- the cause of each failure -----------------------------------------------------------------------------------

TEST_F(DiagnosisTest, EveryFailureHasItsCauseOnStandardErrorAndInTheLog) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<std::string> causes;  // parts of the one cause line, in order
        std::function<void()> tearDown = [] {};
        // The report's headline and advice for a company that could not be
        // opened (none for an error that stops the pass).
        std::string headline = {}, advice = {};
    };
    const std::string port = std::to_string(cluster.port());
    std::optional<SilentServer> silent;
    const Case cases[] = {
        {"no data source record",
         [&] {
             addCompany("RO61");
             reg::Registry registry(reg::RootKey::LocalMachine);
             ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI", false));
             registry.DeleteKey("db61PGSQLDSN");
         },
         {"Cauza pentru RO61: incercarea 1 prin sursa de date db61PGSQLDSN: nu exista inregistrarea sursei de date "
          "db61PGSQLDSN; incercarea 2 prin sursa de date db61PGSQLDSN_IP: nu exista inregistrarea sursei de date "
          "db61PGSQLDSN_IP"},
         [] {},
         app::texts::kNoDataSource,
         app::texts::createDataSource("db61PGSQLDSN")},
        {"database missing",
         [&] { addCompany("RO62", ""); },
         {"Cauza pentru RO62: incercarea 1 prin sursa de date db62PGSQLDSN (server 127.0.0.1, port " + port +
              ", baza db62, utilizator demo): ",
          "database \"db62\" does not exist", "[SQLSTATE 3D000]",
          "; incercarea 2 prin sursa de date db62PGSQLDSN_IP: nu exista"},
         [] {},
         app::texts::kDatabaseMissing,
         app::texts::checkDatabaseOn("db62PGSQLDSN")},
        {"server stopped",
         [&] {
             addCompany("RO63");
             cluster.stop();
         },
         {"Cauza pentru RO63: incercarea 1 prin sursa de date db63PGSQLDSN (server 127.0.0.1, port " + port +
              ", baza db63, utilizator demo): ",
          "Connection refused", "[SQLSTATE 08001]; incercarea 2"},
         [&] { cluster.start(); },
         app::texts::kServerUnreachable,
         app::texts::kCheckServer},
        {"server full",
         [&] {
             addCompany("RO66");
             cluster.execute("postgres", "ALTER DATABASE db66 CONNECTION LIMIT 0");
         },
         {"Cauza pentru RO66: incercarea 1 prin sursa de date db66PGSQLDSN (server 127.0.0.1, port " + port +
              ", baza db66, utilizator demo): ",
          "too many connections", "[SQLSTATE 53300]; incercarea 2"},
         [] {},
         app::texts::kServerFull,
         app::texts::kRetryLater},
        {"server silent",
         [&] {
             addCompany("RO64", "");
             silent.emplace();
             reg::Registry registry(reg::RootKey::LocalMachine);
             ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\db64PGSQLDSN", false));
             registry.WriteString("Port", std::to_string(silent->port()));
         },
         {"Cauza pentru RO64: incercarea 1 prin sursa de date db64PGSQLDSN (server 127.0.0.1, port ",
          ", baza db64, utilizator demo): serverul nu a raspuns, timpul de asteptare a expirat dupa 1 s",
          "[SQLSTATE 08001]; incercarea 2"},
         [&] { silent.reset(); },
         app::texts::kServerSilent,
         app::texts::kCheckServer},
        {"damaged registry store",
         [&] { std::ofstream(logFile().parent_path() / "HKEY_CLASSES_ROOT.reg") << "Windows Registry Editor\n[HKEY_"; },
         {"Cauza pentru 1: registrul de configurare nu a putut fi citit: ", "/HKEY_CLASSES_ROOT.reg",
          "; incercarea 1 prin sursa de date db1PGSQLDSN: nu exista inregistrarea sursei de date db1PGSQLDSN"},
         [] {},
         // The placeholder companies of an unreadable register have no record.
         app::texts::kNoDataSource,
         app::texts::createDataSource("db1PGSQLDSN")},
        {"an error that stops the pass",
         [&] {
             addCompany("RO65");
             cluster.execute("db65", "SET ROLE demo; CREATE TABLE logupdate (x int)");
         },
         {"Cauza pentru RO65: actualizarea s-a oprit cu eroarea: tabelele de jurnal ale update-ului (logupdate, "
          "frazeupgrade) nu au forma asteptata: column \"versiuneupdate\" does not exist [SQLSTATE 42703]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempRegistryStore store;
        c.setUp();
        // The silent server is waited for a second, as the client library's variable asks.
        const Outcome outcome = run({"--console"}, "", {{"PGCONNECT_TIMEOUT", "1"}});
        c.tearDown();
        EXPECT_EQ(outcome.status, 1);
        const auto causes = linesStarting(outcome.err, "Cauza pentru");
        const std::string log = testsupport::readFile(logFile());
        ASSERT_GE(causes.size(), 1u) << outcome.err;
        EXPECT_EQ(causes[0].rfind(c.causes[0], 0), 0u) << causes[0];
        expectInOrder(causes[0], c.causes);
        // The log holds the same cause for the company, and names it.
        const std::string cause = causes[0].substr(causes[0].find(": ") + 2);
        EXPECT_TRUE(contains(log, "; cauza: " + cause + "\n")) << log;
        // The run's summary names the company under its outcome.
        const std::string entry = causes[0].substr(13, causes[0].find(": ") - 13);
        const std::size_t end = log.find(" sfarsit rulare: ");
        ASSERT_NE(end, std::string::npos) << log;
        const std::size_t summary = log.find('\n', end) + 1;
        const std::string first = log.substr(summary, log.find('\n', summary) - summary);
        EXPECT_TRUE(contains(first, "(" + entry + ")") || contains(first, "(" + entry + ", ")) << log;
        EXPECT_TRUE(contains(outcome.err, "Jurnalul rularii: " + logFile().string() + "\n")) << outcome.err;
        // The report keeps its texts; an error of the step ends the company
        // with its own line, not the run with the standard error display.
        if (contains(c.name, "stops")) {
            EXPECT_FALSE(contains(outcome.err, "Error: ")) << outcome.err;
            EXPECT_TRUE(contains(outcome.out, "Update-ul firmei RO65 s-a oprit din cauza unei erori (vezi cauza); "
                                              "update-ul nu s-a finalizat.\nNU S-A FACUT UPDATE pentru RO65\n" +
                                                  causes[0] + "\n"))
                << outcome.out;
        } else {
            // Standard output alone says why: the cause right after the company's lines.
            const std::string entry = causes[0].substr(13, causes[0].find(": ") - 13);
            EXPECT_TRUE(contains(outcome.out, "NU S-A FACUT UPDATE pentru " + entry + "\n" + causes[0] + "\n"))
                << outcome.out;
            // The headline names the cause, not the password.
            EXPECT_TRUE(contains(outcome.out, c.headline + "\nConectarea la baza de date a firmei " + entry +
                                                  " esuata!\n\n" + c.advice + "\nNU S-A FACUT UPDATE"))
                << outcome.out;
            EXPECT_FALSE(contains(outcome.out, "Utilizator sau parola incorecte")) << outcome.out;
        }
    }
}

// ---- rows that need attention --------------------------------------------------------------------------------

// An older installation's company whose duplicate data keeps the script from
// making coeficienti.descrcoef unique and NOT NULL (rows 17 and 20).
const std::string kDuplicateDescrcoef =
    "; INSERT INTO coeficienti (procent, descrcoef) VALUES (1, 'transport'), (2, 'transport'), (3, NULL)";

TEST_F(DiagnosisTest, RowsThatNeedAttentionFollowTheirCompanyOnStandardOutputAndTheStatusIsThree) {
    const testsupport::TempRegistryStore store;
    auto companies = [&] {
        addCompany("RO8850");
        cluster.execute("db8850", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) + kDuplicateDescrcoef);
        addCompany("RO8851");
        cluster.execute("db8851", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
    };
    const std::vector<std::string> block{
        "UPDATE finalizat cu SUCCES pentru RO8850",
        "Atentie: 2 randuri fara efect cer verificare pentru RO8850",
        "Verificare pentru RO8850, randul 17: column \"descrcoef\" of relation \"coeficienti\" contains null values "
        "[SQLSTATE 23502]; textul: ALTER TABLE coeficienti ALTER COLUMN descrcoef SET NOT NULL",
        "Verificare pentru RO8850, randul 20: could not create unique index \"descrcoef_idx\" [SQLSTATE 23505]; "
        "textul: CREATE UNIQUE INDEX descrcoef_idx ON coeficienti (descrcoef)",
        "",
        "Fac update la firma RO8851...",
        "UPDATE finalizat cu SUCCES pentru RO8851",
        "",
        "Update-ul s-a efectuat cu SUCCES pentru toate firmele",
        "",
        "Atentie: unele randuri fara efect cer verificare (vezi mai sus liniile \"Verificare pentru\").",
        // The console's last word on them, said whatever else the run did.
        "Randuri fara efect care cer verificare: RO8850 (2)"};
    companies();
    const Outcome serial = run({"--console"});
    EXPECT_EQ(serial.status, 3) << serial.err;
    std::vector<std::string> out;
    std::istringstream lines(serial.out);
    for (std::string line; std::getline(lines, line);) out.push_back(line);
    const auto start = std::find(out.begin(), out.end(), block.front());
    ASSERT_NE(start, out.end()) << serial.out;
    EXPECT_EQ(std::vector<std::string>(start, out.end()), block) << serial.out;
    // The console says console things: there is no window to close.
    EXPECT_FALSE(contains(serial.out + serial.err, "fereastra")) << serial.out << serial.err;
    // Standard error keeps every cause line as it comes.
    EXPECT_TRUE(contains(serial.err, block[2] + "\n")) << serial.err;
    EXPECT_TRUE(contains(serial.err, block[3] + "\n")) << serial.err;

    // Several at once: the same report, the same status.
    companies();
    const Outcome twoAtOnce = run({"--console", "--jobs", "2"});
    EXPECT_EQ(twoAtOnce.status, 3);
    EXPECT_EQ(twoAtOnce.out, serial.out);

    // The release done, a run passes nothing, but the rows its pass kept are
    // still to verify: said after the release's line, and the status stays 3.
    const Outcome again = run({"--console"});
    EXPECT_EQ(again.status, 3) << again.out;
    EXPECT_TRUE(contains(again.out, "UPDATE a fost deja efectuat pentru RO8850\n"
                                    "UPDATE finalizat cu SUCCES pentru RO8850\n"
                                    "Atentie: 2 randuri fara efect ale acestei versiuni cer inca verificare pentru "
                                    "RO8850; dupa corectarea datelor rulati: velantrix-update --rerun --only RO8850\n"))
        << again.out;
    EXPECT_FALSE(contains(again.out, "RO8851 (")) << again.out;
}

// ---- the window's details area --------------------------------------------------------------------------------

class WindowDetailsTest : public DiagnosisTest {
protected:
    testsupport::TempRegistryStore store;
    FakeApplication app;
    Windows<> windows;
    TForm1& form = windows.form1;

    ~WindowDetailsTest() override { form.bazaDB.Close(); }
    void runWindow() {
        form.Shown();
        ui::dispatch([&] { form.Activated(); });
    }
};

TEST_F(WindowDetailsTest, TheCausesShowBelowTheReportWhichKeepsItsTexts) {
    addCompany("RO71");
    cluster.execute("db71", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
    addCompany("RO72", "");  // no database
    EXPECT_FALSE(form.detaliiPanel.Visible());
    runWindow();
    EXPECT_EQ(form.executateMM.Lines.lines(),
              (std::vector<std::string>{kRunIntro + "\r\n\r\n", "\r\nFac update la firma RO71...",
                                        "UPDATE finalizat cu SUCCES pentru RO71",
                                        app::texts::connectionFailed("RO72", app::texts::kDatabaseMissing,
                                                                     app::texts::checkDatabaseOn("db72PGSQLDSN")),
                                        "NU S-A FACUT UPDATE pentru RO72", "Update ERROR !",
                                        "Update-ul NU s-a efectuat pentru firmele urmatoare :", "\r\nRO72"}));
    const auto& details = form.detaliiMM.Lines.lines();
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].rfind("Cauza pentru RO72: incercarea 1 prin sursa de date db72PGSQLDSN (server 127.0.0.1", 0),
              0u);
    EXPECT_TRUE(contains(details[0], "[SQLSTATE 3D000]")) << details[0];
    EXPECT_EQ(details[1], "Jurnalul rularii: " + logFile().string());
    EXPECT_TRUE(form.detaliiPanel.Showing() && form.detaliiMM.readOnly);
    EXPECT_EQ(form.detaliiLL.Caption(), "Detalii despre erori");

    // An error of a company's step ends that company with its lines and its
    // cause, no box: the run goes on, the panel offers the retry.
    cluster.execute("db71", "SET ROLE demo; DROP TABLE logupdate; CREATE TABLE logupdate (x int)");
    ui::dispatch([&] { form.actualizeazaVersiuneaBB.Click(); });
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(form.detaliiMM.Lines[0].rfind("Cauza pentru RO71: actualizarea s-a oprit cu eroarea: tabelele de "
                                            "jurnal ale update-ului",
                                            0),
              0u)
        << form.detaliiMM.Lines[0];
    EXPECT_TRUE(contains(form.executateMM.Lines.Text(), "NU S-A FACUT UPDATE pentru RO71")) << form.executateMM.Lines.Text();
    EXPECT_TRUE(contains(form.executateMM.Lines.Text(), "NU S-A FACUT UPDATE pentru RO72")) << form.executateMM.Lines.Text();
    EXPECT_TRUE(form.Panel1.Visible());

    // Once every company is updated the area is empty and hidden again.
    cluster.execute("db71", "DROP TABLE logupdate");
    cluster.createDatabase("db72");
    databases.push_back("db72");
    cluster.execute("db72", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
    form.actualizeazaVersiuneaBB.Click();
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_EQ(form.detaliiMM.Lines.Count(), 0);
    EXPECT_FALSE(form.detaliiPanel.Visible());
}

TEST_F(WindowDetailsTest, RowsThatNeedAttentionKeepTheWindowOpenWithTheRowsInTheDetails) {
    addCompany("RO8852");
    cluster.execute("db8852", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) + kDuplicateDescrcoef);
    runWindow();
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_FALSE(form.Panel1.Visible());
    // Every company was updated, but the window waits for the administrator.
    EXPECT_FALSE(form.Timer1.Enabled());
    const std::vector<std::string>& report = form.executateMM.Lines.lines();
    const auto success = std::find(report.begin(), report.end(), "UPDATE finalizat cu SUCCES pentru RO8852");
    ASSERT_NE(success, report.end());
    ASSERT_NE(success + 1, report.end());
    EXPECT_EQ(success[1], "Atentie: 2 randuri fara efect cer verificare pentru RO8852");
    EXPECT_EQ(report.back(),
              "\r\nAtentie: unele randuri fara efect cer verificare (vezi detaliile); fereastra nu se inchide "
              "automat.");
    const std::vector<std::string>& details = form.detaliiMM.Lines.lines();
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0].rfind("Verificare pentru RO8852, randul 17: ", 0), 0u) << details[0];
    EXPECT_EQ(details[1].rfind("Verificare pentru RO8852, randul 20: ", 0), 0u) << details[1];
    EXPECT_EQ(details[2], "Jurnalul rularii: " + logFile().string());
    EXPECT_TRUE(form.detaliiPanel.Showing());

    // With the release done nothing is passed, but the rows its pass kept
    // are still to check: the window waits again, with them in the details.
    form.actualizeazaVersiuneaBB.Click();
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_FALSE(form.Timer1.Enabled());
    ASSERT_GE(form.detaliiMM.Lines.Count(), 2);
    EXPECT_EQ(form.detaliiMM.Lines.lines()[0].rfind("Verificare pentru RO8852, randul 17: ", 0), 0u);

    // Mended and passed again (--rerun): nothing left, the window closes by itself as before.
    cluster.execute("db8852", "DELETE FROM coeficienti WHERE descrcoef IS NULL OR procent = 2");
    form.treceDinNou = true;
    form.actualizeazaVersiuneaBB.Click();
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_EQ(form.detaliiMM.Lines.Count(), 0);
}

TEST_F(WindowDetailsTest, APassHeldByAnotherSessionHasItsCauseLine) {
    addCompany("RO74");
    const std::string conninfo = "host=127.0.0.1 port=" + std::to_string(cluster.port()) +
                                 " dbname=db74 user=demo password=lynx application_name=alt-updater";
    const std::unique_ptr<PGconn, decltype(&PQfinish)> other(PQconnectdb(conninfo.c_str()), &PQfinish);
    ASSERT_EQ(PQstatus(other.get()), CONNECTION_OK);
    PQclear(PQexec(other.get(), "SELECT pg_advisory_lock(7381942051)"));
    runWindow();
    EXPECT_FALSE(form.succesToateFirmele);
    ASSERT_EQ(form.detaliiMM.Lines.Count(), 2);
    expectInOrder(form.detaliiMM.Lines[0],
                  {"Cauza pentru RO74: trecerea versiunii este tinuta de alta sesiune (", "alt-updater", ")"});
    EXPECT_TRUE(
        contains(testsupport::readFile(logFile()), "rezultat: neactualizata (trecere in curs din alta sesiune)"));
}

TEST_F(WindowDetailsTest, EveryConnectionTheRunOpensNamesTheProgram) {
    addCompany("RO73");
    windows.utility.useStatements(
        {"select 0", "CREATE TABLE sesiune AS SELECT current_setting('application_name') AS a"});
    runWindow();
    EXPECT_EQ(cluster.query("db73", "SELECT a FROM sesiune")[0][0], "velantrix-update");
}

}  // namespace

namespace {

// ---- the run log ---------------------------------------------------------------------------------------------

// A line of the run log without the run's id before it.
std::string withoutRunId(const std::string& line) {
    if (line.rfind("[", 0) != 0) return line;
    const std::size_t end = line.find("] ");
    return end == std::string::npos ? line : line.substr(end + 2);
}

// The log's lines, each without its run id.
std::vector<std::string> logLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(withoutRunId(line));
    return lines;
}

std::vector<std::string> logLinesStarting(const std::string& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : logLines(log))
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// The figure after `name ` in a line ("cu efect 12" gives 12).
long long figure(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(" " + name + " ");
    if (at == std::string::npos) return -1;
    return std::stoll(line.substr(at + name.size() + 2));
}

// The log counts every row of the pass by class, consistently with the
// database, and lists only the rows that need attention, each with its
// number, SQLSTATE, message and the start of its text.
TEST_F(WindowDetailsTest, TheLogCountsTheRowsByClassAndListsThoseThatNeedAttention) {
    const std::size_t all = script::rowsInOrder().size();
    for (const engine::LoopMode loop : {engine::LoopMode::Pipeline, engine::LoopMode::OneByOne}) {
        SCOPED_TRACE(loop == engine::LoopMode::Pipeline ? "pipelined" : "one by one");
        addCompany("RO9990002");
        cluster.execute("db9990002", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
        // Duplicates where the script makes a column unique and required.
        cluster.execute("db9990002", "INSERT INTO coeficienti (procent, descrcoef) VALUES (1, 'd'), (2, 'd'), (3, NULL)");
        fs::remove(logFile());
        form.loopMode = loop;
        form.mesajeMM.Lines.Clear();
        form.Shown();
        form.actualizeazaVersiuneaBB.Click();
        ASSERT_TRUE(form.succesToateFirmele);
        const std::size_t notApplied = form.mesajeMM.Lines.lines().size();

        const std::string log = testsupport::readFile(logFile());
        const auto companyLines = logLinesStarting(log,
                                                   "firma RO9990002: baza db9990002; sursa de date "
                                                   "db9990002PGSQLDSN; rezultat: actualizata; durata ");
        ASSERT_EQ(companyLines.size(), 1u) << log;
        const std::string& line = companyLines[0];
        const long long earlier = figure(line, "anterior"), effect = figure(line, "efect"),
                        inPlace = figure(line, "aplicate"), faults = figure(line, "scriptului"),
                        attention = figure(line, "verificare");
        EXPECT_EQ(earlier + effect + inPlace + faults + attention, static_cast<long long>(all)) << line;
        // The hidden memo holds the rows without effect, not those recorded earlier.
        EXPECT_EQ(static_cast<std::size_t>(all - effect - earlier), notApplied) << line;
        EXPECT_GT(inPlace, 0) << line;
        // What took effect is what the pass recorded, and row 0, which runs unrecorded.
        EXPECT_EQ(effect, std::stoll(cluster.query("db9990002", "SELECT count(*) FROM frazeupgrade")[0][0]) + 1)
            << line;

        const auto rows = logLinesStarting(log, "  rand ");
        EXPECT_EQ(static_cast<long long>(rows.size()), attention) << log;
        std::set<int> numbers;
        for (const std::string& row : rows) {
            numbers.insert(std::stoi(row.substr(7)));
            EXPECT_NE(row.find(" cere verificare: "), std::string::npos) << row;
            EXPECT_NE(row.find(" [SQLSTATE "), std::string::npos) << row;
        }
        EXPECT_TRUE(numbers.count(17) && numbers.count(20)) << log;
        expectInOrder(log, {"rand 17 cere verificare: ", "[SQLSTATE 23502]: ALTER TABLE"});
        // The rows recorded earlier are counted, never listed.
        EXPECT_FALSE(contains(log, "deja inregistrat")) << log;
        form.bazaDB.Close();
    }
}

// Within a run the log only grows; it is moved aside when a run starts
// alone, and the log and four older files are kept.
TEST(RunLogFileTest, TheLogMovesAsideOnlyBetweenRunsKeepingFiveFiles) {
    const testsupport::TempRegistryStore folder;
    const fs::path path = folder.path() / "jurnal" / "update.log";
    const app::RunLogFile log(path, 100);
    auto older = [&](int n) { return fs::path(path.string() + "." + std::to_string(n)); };
    const std::string line(39, 'a');  // 40 bytes a block
    std::optional<std::string> failure;
    {
        const sys::FileLock run = log.beginRun(failure);
        EXPECT_FALSE(failure);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(log.append({line}));
        EXPECT_EQ(fs::file_size(path), 200u);  // past its size, within a run
        EXPECT_FALSE(fs::exists(older(1)));
        // Another run starts while this one writes: nothing moves.
        const sys::FileLock second = app::RunLogFile(path, 100).beginRun(failure);
        EXPECT_FALSE(failure);
        EXPECT_FALSE(fs::exists(older(1)));
    }
    for (int round = 1; round <= 6; ++round) {
        const sys::FileLock run = log.beginRun(failure);
        EXPECT_FALSE(failure);
        EXPECT_FALSE(fs::exists(path));
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(log.append({"runda " + std::to_string(round) + " " + line}));
    }
    EXPECT_EQ(testsupport::readFile(path).substr(0, 8), "runda 6 ");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(testsupport::readFile(older(n)).substr(0, 8), "runda " + std::to_string(6 - n) + " ");
    EXPECT_FALSE(fs::exists(older(5)));
    // A small log stays where it is.
    {
        const app::RunLogFile small(folder.path() / "mic.log", 100);
        EXPECT_FALSE(small.append({"o linie"}));
        const sys::FileLock run = small.beginRun(failure);
        EXPECT_EQ(testsupport::readFile(folder.path() / "mic.log"), "o linie\n");
    }

    std::ofstream(folder.path() / "fisier") << "x";
    const std::optional<std::string> refused = app::RunLogFile(folder.path() / "fisier" / "update.log").append({"x"});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->empty());
}

// Two updaters start at once on a log past its size: one moves it aside,
// and no line of it or of either run is lost; each run is whole in one file.
TEST_F(DiagnosisTest, TwoRunsStartingAtOnceOnAFullLogLoseNoLine) {
    const testsupport::TempRegistryStore store;  // an empty register: the runs are short
    const fs::path folder = logFile().parent_path();
    auto start = [&](sys::Child& program, const std::string& name) {
        sys::RunOptions run = options({{"VELANTRIX_SYSTEM_DIR", folder.string()}, {"PGPASSWORD", ""}});
        run.standardOutput = folder / (name + ".out");
        run.standardError = folder / (name + ".err");
        EXPECT_TRUE(program.start({VELANTRIX_UPDATE_EXE, "--console"}, run)) << program.error();
    };
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A log past its size, of lines this round alone writes.
        std::string full;
        for (int i = 0; full.size() <= app::RunLogFile::kMaxSize; ++i)
            full += "runda " + std::to_string(round) + " linia " + std::to_string(i) + "\n";
        { std::ofstream(logFile(), std::ios::trunc) << full; }
        sys::Child first, second;
        start(first, "a");
        start(second, "b");
        EXPECT_EQ(first.waitForExit(), 0);
        EXPECT_EQ(second.waitForExit(), 0);

        std::vector<std::string> files;
        for (int n = 0; n < app::RunLogFile::kFilesKept; ++n) {
            const fs::path file = n == 0 ? logFile() : fs::path(logFile().string() + "." + std::to_string(n));
            files.push_back(fs::exists(file) ? testsupport::readFile(file) : "");
        }
        // The full log moved aside whole, once.
        int whole = 0;
        for (const std::string& text : files) whole += contains(text, full) ? 1 : 0;
        EXPECT_EQ(whole, 1);
        // Each run (its id ends with its process id): its start, its
        // warning and its end, all in one file.
        for (const long long pid : {first.processId(), second.processId()}) {
            const std::string id = "-" + std::to_string(pid) + "] ";
            int holding = 0;
            for (const std::string& text : files) {
                std::vector<std::string> lines;
                std::istringstream in(text);
                for (std::string line; std::getline(in, line);)
                    if (line.rfind("[", 0) == 0 && contains(line.substr(0, line.find("] ") + 2), id)) lines.push_back(line);
                if (lines.empty()) continue;
                ++holding;
                // Its start, command, account, register, warning, end and exit status.
                ASSERT_EQ(lines.size(), 7u) << text;
                EXPECT_TRUE(contains(lines.front(), " inceput rulare: ")) << lines.front();
                EXPECT_TRUE(contains(lines[5], " sfarsit rulare: 0 din 0 firme actualizate")) << lines[5];
                EXPECT_TRUE(contains(lines.back(), "]   stare la iesire: 0"))
                    << lines.back();
            }
            EXPECT_EQ(holding, 1) << id;
        }
    }
}

// The log quotes company data: it and the folders made for it are private
// whatever the umask, and a log an older release left readable becomes private.
TEST(RunLogFileTest, TheLogAndTheFoldersMadeForItArePrivate) {
    const testsupport::TempRegistryStore folder;
    const mode_t umask = ::umask(022);
    const fs::path path = folder.path() / "stare" / "velantrix" / "update.log";
    EXPECT_FALSE(app::RunLogFile(path).append({"o linie"}));
    auto mode = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(path), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(path.parent_path()), fs::perms::owner_all);
    EXPECT_EQ(mode(path.parent_path().parent_path()), fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    EXPECT_FALSE(app::RunLogFile(path).append({"inca una"}));
    EXPECT_EQ(mode(path), fs::perms::owner_read | fs::perms::owner_write);
    ::umask(umask);
}

// ---- the empty register ----------------------------------------------------------------------------------------

TEST_F(DiagnosisTest, AnEmptyRegisterIsStillASuccessButSaysWhereItLooked) {
    const testsupport::TempRegistryStore store;
    // On the console: no window to keep open, none that closes by itself.
    const std::vector<std::string> report{kConsoleRunIntro,
                                          "",
                                          "",
                                          "",
                                          "Update-ul s-a efectuat cu SUCCES pentru toate firmele",
                                          "",
                                          "Puteti utiliza aplicatia Velantrix."};
    struct Case {
        const char* name;
        fs::path folder;
        bool existed;
        std::string log;
    };
    fs::create_directories(store.path() / "gol");
    const Case cases[] = {
        {"a missing folder", store.path() / "absent", false, logFile().string()},
        {"an empty folder", store.path() / "gol", true, logFile().string()},
        {"a log that cannot be written", store.path() / "absent2", false,
         (store.path() / "err" / "update.log").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome =
            run({"--console"}, "", {{"VELANTRIX_REGISTRY", c.folder.string()}, {"VELANTRIX_LOG", c.log}});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::vector<std::string> out;
        std::istringstream lines(outcome.out);
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        EXPECT_EQ(out, report);
        const std::string warning = "Atentie: registrul de firme din " + c.folder.string() +
                                    " nu contine nicio firma (folderul " + (c.existed ? "exista" : "nu exista") +
                                    " inainte de rulare); nu s-a actualizat nicio baza de date.\n";
        EXPECT_TRUE(contains(outcome.err, warning)) << outcome.err;
        EXPECT_TRUE(contains(outcome.err, "Jurnalul rularii: " + c.log + "\n")) << outcome.err;
        if (c.log == logFile().string()) {
            const std::string log = testsupport::readFile(logFile());
            EXPECT_TRUE(contains(log, "  " + warning));
            // What an audit needs: what was asked, by whom, and how it ended.
            EXPECT_TRUE(contains(log, "]   comanda: velantrix-update --console\n")) << log;
            const passwd* account = ::getpwuid(::geteuid());
            ASSERT_NE(account, nullptr);
            EXPECT_TRUE(contains(log, "]   utilizator: " + std::string(account->pw_name) + " (uid " +
                                          std::to_string(::geteuid()) + ")"))
                << log;
            EXPECT_TRUE(contains(log, "]   stare la iesire: 0\n")) << log;
        } else {
            // Reported once; the run goes on.
            EXPECT_EQ(linesStarting(outcome.err, "Jurnalul rularii nu a putut fi scris in " + c.log + ": ").size(), 1u)
                << outcome.err;
        }
    }
}

// ---- the command line ------------------------------------------------------------------------------------------

TEST_F(DiagnosisTest, TheCommandLineTakesCredentialsForTheUpdateRunAndSaysSo) {
    const testsupport::TempRegistryStore store;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    };
    const Case refused[] = {
        {"a password without a user", {"--console", "--password-stdin"}, "--password-stdin cere --user"},
        {"the dump tool without a backup",
         {"--user", "sef", "--pg-dump", "/usr/bin/pg_dump"},
         "--pg-dump merge doar cu --backup sau --backup-before"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "velantrix-update: " + c.message + "; incercati --help\n");
    }
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* text :
         {"[--console] [--user NAME [--password-stdin]]", "for the update run", "(demo, password lynx)", "<name>_IP",
          "PGPASSWORD", "with echo off", "update.log.1", "VELANTRIX_LOG", "$XDG_STATE_HOME/velantrix/update.log"})
        EXPECT_TRUE(contains(help.out, text)) << text;
}

}  // namespace
