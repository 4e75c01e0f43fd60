// The update run with credentials of its own, the cause of every failure,
// the run log: the program itself on a terminal, and the window through the
// component model, against the test cluster.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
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
#include "app/windows.h"
#include "companies/company_register.h"
#include "companies/naming.h"
#include "platform/registry/registry.h"
#include "script/builder.h"
#include "tests/app/fake_application.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/test_cluster.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kRunIntro =
    "Update-ul poate dura de la cateva secunde la cateva minute, nu inchideti aceasta fereastra pana la finalizarea "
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

// The program's environment: ours, with variables replaced or (empty value) removed.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) env.push_back(name + "=" + value);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& t : texts) result.push_back(t.data());
    result.push_back(nullptr);
    return result;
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
        std::vector<std::string> envp = environmentWith(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (folder / "stdin").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        pid_t pid = -1;
        const int started =
            posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers(argv).data(), pointers(envp).data());
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) return {-1, "", "cannot start"};
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::readFile(folder / "out"),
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
        // The report as before, the cause once on standard error right after it.
        EXPECT_TRUE(contains(outcome.out, credentialBlock("RO5150") + "NU S-A FACUT UPDATE pentru RO5150\n"))
            << outcome.out;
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
    std::vector<std::string> argv{VELANTRIX_UPDATE_EXE, "--console", "--user", "sef"};
    std::vector<std::string> envp =
        environmentWith({{"PGPASSWORD", ""}, {"VELANTRIX_SYSTEM_DIR", logFile().parent_path().string()}});
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        testsupport::closeDescriptorsFrom(3);
        ::execve(argv[0].c_str(), pointers(argv).data(), pointers(envp).data());
        ::_exit(127);
    }
    // Reads what the terminal shows until `until` appears or the program ends.
    std::string shown;
    auto readUntil = [&](const std::string& until) {
        char buffer[4096];
        while (until.empty() || !contains(shown, until)) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) return;  // EIO: the program has ended
            shown.append(buffer, static_cast<std::size_t>(n));
        }
    };
    readUntil("Parola pentru sef: ");
    ASSERT_TRUE(contains(shown, "Parola pentru sef: ")) << shown;
    const std::string typed = std::string(kPassword) + "\n";
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    readUntil("");
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    EXPECT_FALSE(contains(shown, kPassword)) << shown;
    EXPECT_TRUE(contains(shown, "UPDATE finalizat cu SUCCES pentru RO5150")) << shown;
}

// ---- the cause of each failure -----------------------------------------------------------------------------------

TEST_F(DiagnosisTest, EveryFailureHasItsCauseOnStandardErrorAndInTheLog) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<std::string> causes;  // parts of the one cause line, in order
        std::function<void()> tearDown = [] {};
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
          "db61PGSQLDSN_IP"}},
        {"database missing",
         [&] { addCompany("RO62", ""); },
         {"Cauza pentru RO62: incercarea 1 prin sursa de date db62PGSQLDSN (server 127.0.0.1, port " + port +
              ", baza db62, utilizator demo): ",
          "database \"db62\" does not exist", "[SQLSTATE 3D000]",
          "; incercarea 2 prin sursa de date db62PGSQLDSN_IP: nu exista"}},
        {"server stopped",
         [&] {
             addCompany("RO63");
             cluster.stop();
         },
         {"Cauza pentru RO63: incercarea 1 prin sursa de date db63PGSQLDSN (server 127.0.0.1, port " + port +
              ", baza db63, utilizator demo): ",
          "Connection refused", "[SQLSTATE 08001]; incercarea 2"},
         [&] { cluster.start(); }},
        {"server silent",
         [&] {
             addCompany("RO64", "");
             silent.emplace();
             reg::Registry registry(reg::RootKey::LocalMachine);
             ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\db64PGSQLDSN", false));
             registry.WriteString("Port", std::to_string(silent->port()));
         },
         {"Cauza pentru RO64: incercarea 1 prin sursa de date db64PGSQLDSN (server 127.0.0.1, port ",
          ", baza db64, utilizator demo): serverul nu a raspuns, timpul de asteptare a expirat dupa 10 s",
          "[SQLSTATE 08001]; incercarea 2"},
         [&] { silent.reset(); }},
        {"damaged registry store",
         [&] { std::ofstream(logFile().parent_path() / "HKEY_CLASSES_ROOT.reg") << "Windows Registry Editor\n[HKEY_"; },
         {"Cauza pentru 1: registrul de configurare nu a putut fi citit: ", "/HKEY_CLASSES_ROOT.reg",
          "; incercarea 1 prin sursa de date db1PGSQLDSN: nu exista inregistrarea sursei de date db1PGSQLDSN"}},
        {"an error that stops the pass",
         [&] {
             addCompany("RO65");
             cluster.execute("db65", "SET ROLE demo; CREATE TABLE logupdate (x int)");
         },
         {"Cauza pentru RO65: actualizarea s-a oprit cu eroarea: ", "[SQLSTATE 42703]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempRegistryStore store;
        c.setUp();
        const Outcome outcome = run({"--console"});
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
        EXPECT_TRUE(contains(outcome.err, "Jurnalul rularii: " + logFile().string() + "\n")) << outcome.err;
        // The report keeps its texts: the credential block, or the standard error display.
        if (contains(c.name, "stops")) {
            EXPECT_TRUE(contains(outcome.err, "Error: ")) << outcome.err;
        } else {
            // Standard output alone says why: the cause right after the company's lines.
            const std::string entry = causes[0].substr(13, causes[0].find(": ") - 13);
            EXPECT_TRUE(contains(outcome.out, "NU S-A FACUT UPDATE pentru " + entry + "\n" + causes[0] + "\n"))
                << outcome.out;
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
        "Atentie: unele randuri fara efect cer verificare (vezi detaliile); fereastra nu se inchide automat."};
    companies();
    const Outcome serial = run({"--console"});
    EXPECT_EQ(serial.status, 3) << serial.err;
    std::vector<std::string> out;
    std::istringstream lines(serial.out);
    for (std::string line; std::getline(lines, line);) out.push_back(line);
    const auto start = std::find(out.begin(), out.end(), block.front());
    ASSERT_NE(start, out.end()) << serial.out;
    EXPECT_EQ(std::vector<std::string>(start, out.end()), block) << serial.out;
    // Standard error keeps every cause line as it comes.
    EXPECT_TRUE(contains(serial.err, block[2] + "\n")) << serial.err;
    EXPECT_TRUE(contains(serial.err, block[3] + "\n")) << serial.err;

    // Several at once: the same report, the same status.
    companies();
    const Outcome twoAtOnce = run({"--console", "--jobs", "2"});
    EXPECT_EQ(twoAtOnce.status, 3);
    EXPECT_EQ(twoAtOnce.out, serial.out);

    // The release done, a run passes nothing: nothing to check.
    const Outcome again = run({"--console"});
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(contains(again.out, "Atentie")) << again.out;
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
    addCompany("RO72", "");  // no database
    EXPECT_FALSE(form.detaliiPanel.Visible());
    runWindow();
    EXPECT_EQ(form.executateMM.Lines.lines(),
              (std::vector<std::string>{kRunIntro + "\r\n\r\n", "\r\nFac update la firma RO71...",
                                        "UPDATE finalizat cu SUCCES pentru RO71",
                                        "Utilizator sau parola incorecte!\r\nConectarea la baza de date a firmei RO72 "
                                        "esuata!\r\n\r\nReincercati introducand userul si parola administratorului "
                                        "aplicatiei.",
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

    // A run that stops on an error keeps the standard display and adds its cause.
    cluster.execute("db71", "SET ROLE demo; DROP TABLE logupdate; CREATE TABLE logupdate (x int)");
    ui::dispatch([&] { form.actualizeazaVersiuneaBB.Click(); });
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(form.detaliiMM.Lines[0].rfind("Cauza pentru RO71: actualizarea s-a oprit cu eroarea: ", 0), 0u)
        << form.detaliiMM.Lines[0];
    const std::string shown = app.boxes[0].text.substr(0, app.boxes[0].text.find('\n'));
    EXPECT_TRUE(contains(form.detaliiMM.Lines[0], shown)) << form.detaliiMM.Lines[0];

    // Once every company is updated the area is empty and hidden again.
    cluster.execute("db71", "DROP TABLE logupdate");
    cluster.createDatabase("db72");
    databases.push_back("db72");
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

    // With the release done nothing is passed, nothing is to check: the
    // window closes by itself as before.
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

TEST_F(WindowDetailsTest, TheLogHoldsEveryRowThatDidNotTakeEffectWithItsSqlState) {
    std::map<int, std::string_view> textOf;
    for (const script::ScriptRow& row : script::rowsInOrder()) textOf[row.number] = row.text;
    for (const engine::LoopMode loop : {engine::LoopMode::Pipeline, engine::LoopMode::OneByOne}) {
        SCOPED_TRACE(loop == engine::LoopMode::Pipeline ? "pipelined" : "one by one");
        addCompany("RO9990002");
        cluster.execute("db9990002", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
        fs::remove(logFile());
        form.loopMode = loop;
        form.mesajeMM.Lines.Clear();
        form.Shown();
        form.actualizeazaVersiuneaBB.Click();
        ASSERT_TRUE(form.succesToateFirmele);
        const std::vector<std::string>& notApplied = form.mesajeMM.Lines.lines();
        ASSERT_GT(notApplied.size(), 10u);

        const std::string log = testsupport::readFile(logFile());
        std::vector<std::string> logged;
        std::set<std::string> states;
        for (const std::string& line : linesStarting(log, "  rand ")) {
            const int number = std::stoi(line.substr(7));
            ASSERT_TRUE(textOf.count(number)) << line;
            logged.emplace_back(textOf[number]);
            EXPECT_NE(line.find(" fara efect: "), std::string::npos) << line;
            const std::size_t at = line.rfind(" [SQLSTATE ");
            ASSERT_NE(at, std::string::npos) << line;
            ASSERT_EQ(line.size(), at + 17) << line;
            states.insert(line.substr(at + 11, 5));
        }
        EXPECT_EQ(logged, notApplied);
        EXPECT_TRUE(states.count("42P07") || states.count("42701")) << log;
        const auto companyLines = linesStarting(log,
                                                "firma RO9990002: baza db9990002; sursa de date "
                                                "db9990002PGSQLDSN; rezultat: actualizata; durata ");
        ASSERT_EQ(companyLines.size(), 1u) << log;
        EXPECT_TRUE(contains(companyLines[0], "; randuri cu efect " +
                                                  std::to_string(script::rowsInOrder().size() - notApplied.size()) +
                                                  ", fara efect " + std::to_string(notApplied.size())))
            << companyLines[0];
        // Nothing went wrong: the details area stays hidden.
        EXPECT_FALSE(form.detaliiPanel.Visible());
        form.bazaDB.Close();
    }
}

TEST(RunLogFileTest, PastItsSizeTheLogMovesToOneOlderFile) {
    const testsupport::TempRegistryStore folder;
    const fs::path path = folder.path() / "jurnal" / "update.log";
    const app::RunLogFile log(path, 100);
    const std::string line(39, 'a');  // 40 bytes a block
    for (char c : {'1', '2', '3', '4', '5'}) EXPECT_FALSE(log.append({std::string(1, c) + line.substr(1)}));
    EXPECT_EQ(testsupport::readFile(path), "5" + line.substr(1) + "\n");
    EXPECT_EQ(testsupport::readFile(path.string() + ".1"), "3" + line.substr(1) + "\n4" + line.substr(1) + "\n");

    std::ofstream(folder.path() / "fisier") << "x";
    const std::optional<std::string> failure = app::RunLogFile(folder.path() / "fisier" / "update.log").append({"x"});
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->empty());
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
    const std::vector<std::string> report{
        kRunIntro,
        "",
        "",
        "",
        "Update-ul s-a efectuat cu SUCCES pentru toate firmele",
        "",
        "In 10 secunde se va inchide automat aeasta fereastra! Puteti utiliza aplicatia Velantrix."};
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
            EXPECT_TRUE(contains(testsupport::readFile(logFile()), "  " + warning));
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
        {"a password without a user", {"--console", "--password-stdin"}, "--password-stdin needs --user"},
        {"the dump tool without a backup",
         {"--user", "sef", "--pg-dump", "/usr/bin/pg_dump"},
         "--pg-dump goes with --backup"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(contains(outcome.err, "velantrix-update: " + c.message + "\n")) << outcome.err;
    }
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* text :
         {"[--console] [--user NAME [--password-stdin]]", "for the update run", "(demo, password lynx)", "<name>_IP",
          "PGPASSWORD", "with echo off", "update.log.1", "VELANTRIX_LOG", "$XDG_STATE_HOME/velantrix/update.log"})
        EXPECT_TRUE(contains(help.out, text)) << text;
}

}  // namespace
