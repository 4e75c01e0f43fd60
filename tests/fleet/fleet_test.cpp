// The program started as a process over company databases in every state:
// --status and --pending change nothing and tell each state, --only chooses
// companies, and --jobs leaves the databases and the report as the serial
// run does.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <memory>
#include <chrono>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "companies/company_register.h"
#include "engine/log_statements.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "platform/text/utf8.h"
#include "script/listing.h"
#include "tests/fleet/fleet_fixture.h"
#include "tests/support/files.h"
#include "tests/support/relay.h"

namespace {

using fleettest::Finished;
using fleettest::FleetTest;
using fleettest::Session;

TEST_F(FleetTest, StatusTellsEachStateInListOrderAndChangesNothing) {
    // Entries registered out of order: the list sorts them.
    createCompany("RO7006", false);  // no statement log at all
    createCompany("RO7001");         // done
    createCompany("RO7002");         // never run, a few rows recorded
    createCompany("RO7003");         // interrupted
    createCompany("RO7004");         // in progress
    createCompany("RO7007");         // in progress, its pass not written yet
    for (const char* entry : {"RO7007", "RO7006", "RO7005", "RO7004", "RO7003", "RO7002", "RO7001"})
        registerCompany(entry);
    // RO7005 has no data source record: unreachable.

    pass("RO7001");
    connection.Close();
    // Done with nothing to verify: the rows an empty database keeps from its pass let go.
    cluster.execute("db7001", "DROP TABLE logverificare");
    useStatements({statements.begin(), statements.begin() + 10});
    pass("RO7002");
    connection.Close();
    cluster.execute("db7002", "DROP TABLE logupdate");
    openPass("RO7003");
    openPass("RO7004");
    Session holder(cluster, "db7004", "alt-updater");
    holder.execute("SELECT pg_advisory_lock(7381942051)");
    Session starting(cluster, "db7007", "alt-updater");
    starting.execute("SELECT pg_advisory_lock(7381942051)");

    std::map<std::string, std::string> before;
    for (const char* entry : {"RO7001", "RO7002", "RO7003", "RO7004", "RO7006", "RO7007"}) before[entry] = dump(entry);

    const Finished json = updater({"--status", "--json"});
    const Finished table = updater({"--status"});
    const Finished one = updater({"--status", "--only", "RO7001"});

    for (const auto& [entry, text] : before) EXPECT_TRUE(dump(entry) == text) << entry << " changed";
    EXPECT_EQ(json.status, 1) << json.err;
    EXPECT_EQ(table.status, 1) << table.err;
    EXPECT_EQ(one.status, 0) << one.out << one.err;
    EXPECT_EQ(one.out.find("RO7002"), std::string::npos) << one.out;

    const std::vector<std::string> order{"RO7001", "RO7002", "RO7003", "RO7004", "RO7005", "RO7006", "RO7007"};
    std::size_t last = 0;
    for (const std::string& entry : order) {
        const std::size_t at = json.out.find("\"entry\": \"" + entry + "\"");
        ASSERT_NE(at, std::string::npos) << entry << json.out;
        EXPECT_GT(at, last) << entry << " out of the list's order";
        last = at;
    }

    const std::string all = std::to_string(script::rowsInOrder().size());
    struct Case {
        std::string entry;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"RO7001",
         {"\"data_source\": \"db7001PGSQLDSN\"", "\"ok\": true", "\"action\": \"none\"", "\"state\": \"done\"",
          "\"holder\": null", "\"outcome\": \"done\"", "\"label\": \"" + label + "\""}},
        {"RO7002",
         {"\"action\": \"update\"", "\"state\": \"never\"", "\"last_pass\": null", "\"logupdate\": false",
          "\"frazeupgrade\": true"}},
        {"RO7003",
         {"\"action\": \"resume\"", "\"state\": \"interrupted\"", "\"holder\": null", "\"outcome\": \"open\"",
          "\"ended_at\": null", "\"started_at\": \"20"}},
        {"RO7004",
         {"\"action\": \"wait\"", "\"state\": \"in_progress\"", "\"application_name\": \"alt-updater\"",
          "\"user\": \"postgres\"", "\"started_at\": \"20"}},
        {"RO7005",
         {"\"ok\": false", "\"action\": \"check_connection\"", "\"data_source\": null", "\"release\": null",
          "\"data_source\": \"db7005PGSQLDSN\"", "\"data_source\": \"db7005PGSQLDSN_IP\""}},
        {"RO7006",
         {"\"action\": \"update\"", "\"state\": \"never\"", "\"pending_rows\": " + all, "\"logupdate\": false",
          "\"frazeupgrade\": false"}},
        {"RO7007",
         {"\"action\": \"wait\"", "\"state\": \"in_progress\"", "\"started_at\": null",
          "\"application_name\": \"alt-updater\""}},
    };
    for (const Case& c : cases) {
        const std::string object = objectOf(json.out, c.entry);
        for (const std::string& part : c.parts)
            EXPECT_NE(object.find(part), std::string::npos) << part << "\n" << object;
    }
    // Rows 1-9 are recorded in RO7002: they are not counted.
    const std::string pending = objectOf(json.out, "RO7002");
    const std::size_t at = pending.find("\"pending_rows\": ");
    ASSERT_NE(at, std::string::npos) << pending;
    EXPECT_EQ(std::stoul(pending.substr(at + 16)), script::rowsInOrder().size() - 9) << pending;

    // The table: one line per company, in the same order, with its state
    // and what can be done; no figure that depends on the passes made.
    const std::pair<std::string, std::string> words[] = {
        {"RO7001", "efectuat 20"},
        {"RO7001", "  nimic  "},
        {"RO7002", "neefectuat (lipseste logupdate)"},
        {"RO7002", "  actualizare (--dry-run arata ce ar face)  "},
        {"RO7003", "intrerupt"},
        {"RO7003", "  actualizare (reia trecerea intrerupta)  "},
        {"RO7004", "in curs, pornit la 20"},
        {"RO7004", "  asteptati sfarsitul trecerii din cealalta sesiune  "},
        {"RO7005", "conectare esuata: db7005PGSQLDSN:"},
        {"RO7005", "  verificati conexiunea (sursa de date, serverul, utilizatorul)  "},
        {"RO7006", "actualizare (--dry-run arata ce ar face) (lipseste frazeupgrade)"},
        {"RO7007", "in curs (blocat de alt-updater"}};
    EXPECT_EQ(table.out.find("Randuri"), std::string::npos) << table.out;
    EXPECT_EQ(table.out.find("  " + all + "  "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("(blocat de alt-updater postgres"), std::string::npos) << table.out;
    for (const auto& [entry, word] : words) {
        const std::size_t at = table.out.find("\n" + entry + " ");
        ASSERT_NE(at, std::string::npos) << entry << table.out;
        const std::string line = table.out.substr(at + 1, table.out.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(word), std::string::npos) << line;
    }
}

// --status's table as a terminal shows it: columns line up by characters,
// whatever bytes they take ("ș", "ă": two each); on a terminal (COLUMNS, or
// its own width) a long cause is cut with "..." so that the lines fit it,
// whole with --wide, in a file and in the JSON; the last line counts the
// companies by what can be done about them.
TEST_F(FleetTest, StatusTableLinesUpByCharactersCutsLongCausesOnATerminalAndSumsUp) {
    createCompany("RO7ș01");  // done
    openPass("RO7ș01");
    cluster.execute(companies::numeBaza("RO7ș01"), "UPDATE logupdate SET momentend = now(), executat = 'Y'");
    createCompany("RO7a02");  // passed over an empty database: rows to verify
    pass("RO7a02");
    connection.Close();
    createCompany("RO7ă03");  // never passed
    for (const char* entry : {"RO7ș01", "RO7a02", "RO7ă03", "RO7șă04"}) registerCompany(entry);
    {
        // Its server refuses: libpq's long message is its cause.
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate("RO7șă04"), true));
        registry.WriteString("Servername", "127.0.0.1");
        registry.WriteString("Port", "1");
    }
    auto lines = [](const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            all.push_back(line);
        }
        return all;
    };
    // The table's line of each company, the headings' first.
    auto tableOf = [&](const std::string& text) {
        std::map<std::string, std::string> table;
        for (const std::string& line : lines(text))
            for (const char* first : {"Firma ", "RO7ș01 ", "RO7a02 ", "RO7ă03 ", "RO7șă04 "})
                if (line.rfind(first, 0) == 0) table[first] = line;
        return table;
    };
    // The character (not byte) at which `cell` starts on the line.
    auto columnOf = [](const std::string& line, const std::string& cell) {
        const std::size_t at = line.find(cell);
        return at == std::string::npos ? std::string::npos : utf8::displayWidth(line.substr(0, at));
    };

    const Finished file = updater({"--status"});
    EXPECT_EQ(file.status, 1) << file.err;
    std::map<std::string, std::string> table = tableOf(file.out);
    ASSERT_EQ(table.size(), 5u) << file.out;
    const std::string& head = table["Firma "];
    const struct {
        std::string entry, connection, release, action;
    } rows[] = {
        {"RO7ș01 ", "ok  ", "efectuat 20", "nimic"},
        {"RO7a02 ", "ok  ", "efectuat 20", "cer verificare: "},
        {"RO7ă03 ", "ok  ", "neefectuat", "actualizare ("},
        {"RO7șă04 ", "conectare esuata: ", "", "verificati conexiunea"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.entry);
        const std::string& line = table[r.entry];
        const std::string database = companies::numeBaza(r.entry.substr(0, r.entry.size() - 1));
        EXPECT_EQ(columnOf(line, database), columnOf(head, "Baza")) << line;
        EXPECT_EQ(columnOf(line, r.connection), columnOf(head, "Conexiune")) << line;
        if (!r.release.empty()) {
            EXPECT_EQ(columnOf(line, r.release), columnOf(head, "Versiunea")) << line;
        }
        EXPECT_EQ(columnOf(line, r.action), columnOf(head, "De facut")) << line;
    }
    EXPECT_EQ(lines(file.out).back(), "Total: 4 firme; la zi 1, de actualizat 1, de verificat 1, necunoscute 1");
    // In a file the cause is whole, as in the JSON.
    const std::string& failed = table["RO7șă04 "];
    const std::size_t causeAt = failed.find("conectare esuata: ");
    std::string cause = failed.substr(causeAt, failed.find("  -", causeAt) - causeAt);
    while (!cause.empty() && cause.back() == ' ') cause.pop_back();
    EXPECT_NE(cause.find("Connection refused"), std::string::npos) << cause;
    const Finished json = updater({"--status", "--json"});
    EXPECT_NE(json.out.find("port 1 failed"), std::string::npos) << json.out;

    // On a terminal ten columns narrower than the whole table: every line
    // fits, the cause cut to the room left; told by COLUMNS or by the
    // terminal itself, alike. --wide keeps it whole.
    std::size_t whole = 0;
    for (const auto& [first, line] : table) whole = std::max(whole, utf8::displayWidth(line));
    const std::string columns = std::to_string(whole - 10);
    auto onTerminal = [&](const std::string& command) {
        sys::RunOptions options;
        options.environment = {{"VELANTRIX_REGISTRY", store.path().string()},
                               {"VELANTRIX_SYSTEM_DIR", store.path().string()}};
        options.withheld.push_back("COLUMNS");
        options.terminal = true;
        sys::Child program;
        EXPECT_TRUE(program.start({"bash", "-c", command, UPDATER}, options)) << program.error();
        std::string shown;
        for (std::string more; !(more = program.readSome(std::chrono::seconds(30))).empty();) shown += more;
        EXPECT_EQ(program.waitForExit(), 1) << shown;
        return shown;
    };
    const std::string byColumns = onTerminal("COLUMNS=" + columns + " \"$0\" --status");
    const std::string bySize = onTerminal("stty cols " + columns + " && \"$0\" --status");
    EXPECT_EQ(bySize, byColumns);
    table = tableOf(byColumns);
    ASSERT_EQ(table.size(), 5u) << byColumns;
    std::size_t widest = 0;
    for (const auto& [first, line] : table) widest = std::max(widest, utf8::displayWidth(line));
    EXPECT_EQ(widest, whole - 10) << byColumns;
    const std::string& cut = table["RO7șă04 "];
    EXPECT_NE(cut.find(utf8::cutToWidth(cause, utf8::displayWidth(cause) - 10)), std::string::npos) << cut;
    EXPECT_EQ(tableOf(onTerminal("COLUMNS=" + columns + " \"$0\" --status --wide")), tableOf(file.out));
}

// Nothing that only reads hangs: a company whose log tables another session
// has locked, and one whose server has gone silent, each get an answer:
// state unknown with the holder, or a connection that timed out; valid
// JSON, exit 1.
TEST_F(FleetTest, StatusNeverHangsOnALockedLogOrASilentServer) {
    createCompany("RO7801");
    createCompany("RO7802");
    for (const char* entry : {"RO7801", "RO7802"}) registerCompany(entry);
    pass("RO7801");
    connection.Close();
    Session locker(cluster, "db7801", "alt-program");
    locker.execute("BEGIN");
    locker.execute("LOCK TABLE frazeupgrade IN ACCESS EXCLUSIVE MODE");
    testsupport::Relay relay(cluster.host(), cluster.port());
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate("RO7802"), false));
        registry.WriteString("Port", std::to_string(relay.port()));
    }
    relay.stall();
    // The silent server is given up after a second, not the default ten.
    const std::vector<std::pair<std::string, std::string>> shortConnect{{"PGCONNECT_TIMEOUT", "1"}};

    // A safety net for a program that would hang, not a measure.
    auto finishes = [&](const std::vector<std::string>& args,
                        const std::vector<std::pair<std::string, std::string>>& environment) -> Finished {
        const std::unique_ptr<sys::Child> program = start(args, environment);
        if (!program->wait(std::chrono::seconds(60))) {
            program->kill();
            ADD_FAILURE() << args[0] << " hung";
            return {-1, "", ""};
        }
        return {program->exitStatus(), testsupport::readFile(store.path() / "out"),
                testsupport::readFile(store.path() / "err")};
    };
    const Finished json = finishes({"--status", "--json"}, shortConnect);
    EXPECT_EQ(json.status, 1) << json.err;
    const std::size_t locked = json.out.find("\"entry\": \"RO7801\"");
    ASSERT_NE(locked, std::string::npos) << json.out;
    const std::string first = json.out.substr(locked, json.out.find("\n", locked) - locked);
    EXPECT_NE(first.find("\"state\": \"unknown\""), std::string::npos) << first;
    EXPECT_NE(first.find("blocate de alta sesiune (alt-program"), std::string::npos) << first;
    EXPECT_NE(first.find("\"application_name\": \"alt-program\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"action\": \"retry\""), std::string::npos) << first;
    const std::size_t silent = json.out.find("\"entry\": \"RO7802\"");
    ASSERT_NE(silent, std::string::npos) << json.out;
    EXPECT_NE(json.out.find("timeout expired", silent), std::string::npos) << json.out;
    // Valid JSON, as a program reading it would check.
    std::ofstream(store.path() / "status.json") << json.out;
    EXPECT_EQ(sys::run({"python3", "-c", "import json,sys; json.load(open(sys.argv[1]))",
                        (store.path() / "status.json").string()})
                  .exitStatus,
              0)
        << json.out;

    const Finished pending = finishes({"--pending", "RO7801"}, {});
    EXPECT_EQ(pending.status, 1);
    EXPECT_NE(pending.err.find("necunoscuta: tabelele logupdate si frazeupgrade sunt blocate"), std::string::npos)
        << pending.err;
    locker.execute("ROLLBACK");
}

// A connection attempt that waits for a silent server is named on the
// console while it lasts, as the window names it above its progress line.
TEST_F(FleetTest, TheConsoleNamesAConnectionAttemptThatWaits) {
    createCompany("RO7803");
    registerCompany("RO7803");
    testsupport::Relay relay(cluster.host(), cluster.port());
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate("RO7803"), false));
        registry.WriteString("Servername", relay.host());
        registry.WriteString("Port", std::to_string(relay.port()));
    }
    relay.stall();
    const Finished run = updater({"--console"}, {{"PGCONNECT_TIMEOUT", "2"}});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Se conecteaza la db7803PGSQLDSN (" + relay.host() + ":" + std::to_string(relay.port()) +
                           ")"),
              std::string::npos)
        << run.err;
}

// Several companies at once: one whose server takes connections and never
// answers keeps no other company from connecting meanwhile.
// A run over many companies keeps nothing of a company once it is reported:
// with every finished company's thread left until the end, the program's
// address space grew by a thread's stack (8 MB) per company, 8 GB over a
// thousand. Companies whose database is missing fail at once, so that sixty
// go through in seconds; the peak is read from /proc while the run goes.
TEST_F(FleetTest, ARunOverManyCompaniesDoesNotGrowWithThem) {
    int registered = 0;
    auto peakAfter = [&](int companies) {
        for (; registered < companies; ++registered) {
            const std::string entry = "RO95" + std::to_string(100 + registered);
            registerCompany(entry);
            testsupport::writeDataSource(companies::numeSursaDate(entry), companies::numeBaza(entry));
        }
        const std::unique_ptr<sys::Child> program = start({"--console", "--jobs", "2"});
        const std::string status = "/proc/" + std::to_string(program->processId()) + "/status";
        long peakKb = 0;
        while (!program->wait(std::chrono::milliseconds(5))) {
            std::ifstream in(status);
            for (std::string line; std::getline(in, line);)
                if (line.rfind("VmPeak:", 0) == 0) peakKb = std::max(peakKb, std::stol(line.substr(7)));
        }
        const Finished run = finish(*program);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.out.find("NU S-A FACUT UPDATE pentru RO95" + std::to_string(100 + companies - 1)),
                  std::string::npos)
            << run.out;
        return peakKb;
    };
    const long few = peakAfter(6), many = peakAfter(60);
    ASSERT_GT(few, 0);
    EXPECT_LT(many - few, 100 * 1024) << "peak address space: " << few << " kB for 6 companies, " << many
                                      << " kB for 60";
}

TEST_F(FleetTest, ASilentServerKeepsNoOtherCompanyFromConnecting) {
    for (const char* entry : {"RO7804", "RO7805", "RO7806"}) {
        createCompany(entry);
        registerCompany(entry);
    }
    testsupport::Relay relay(cluster.host(), cluster.port());
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate("RO7804"), false));
        registry.WriteString("Port", std::to_string(relay.port()));
    }
    relay.stall();
    // The silent attempt lasts a minute: the other companies connect long before it ends.
    const std::unique_ptr<sys::Child> program = start({"--console", "--jobs", "2"}, {{"PGCONNECT_TIMEOUT", "60"}});
    // Each of them has begun its pass (its statement log is there), the third
    // in the slot the second left.
    auto begun = [&](const std::string& db) {
        return !cluster.query(db, "SELECT 1 FROM pg_tables WHERE tablename = 'logupdate'").empty();
    };
    bool both = false;
    for (int tenth = 0; tenth < 300 && !both; ++tenth) {
        both = begun("db7805") && begun("db7806");
        if (!both) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(both) << "a company waited behind the silent one";
    program->signal(SIGTERM);
    EXPECT_TRUE(program->wait(std::chrono::seconds(30)));
}

// A server that takes connections and never answers: a listening socket
// whose connections the kernel completes and nobody serves. The test takes
// one to see when the program gives it up.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen");
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() {
        for (int fd : taken_) ::close(fd);
        ::close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }
    // The next connection, waiting up to a minute; -1 when none came.
    int take() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 60000) != 1) return -1;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) taken_.push_back(client);
        return client;
    }
    // True while the other end keeps the connection.
    static bool open(int client) {
        pollfd p{client, POLLRDHUP, 0};
        return ::poll(&p, 1, 0) == 0;
    }

private:
    int fd_ = -1, port_ = 0;
    std::vector<int> taken_;
};

// --status with three jobs prints what it prints with one, text and JSON,
// over companies in every state, the first behind a server that never
// answers: while it waits for that one, the others are read.
TEST_F(FleetTest, StatusWithJobsPrintsWhatOneJobPrints) {
    const std::vector<std::string> read{"RO7912", "RO7913", "RO7914", "RO7915"};
    createCompany("RO7911");  // its record points at the silent listener
    for (const std::string& entry : read) createCompany(entry);
    for (const char* entry : {"RO7911", "RO7912", "RO7913", "RO7914", "RO7915", "RO7916"}) registerCompany(entry);
    // RO7916 has no data source record.
    pass("RO7912");  // done
    connection.Close();
    openPass("RO7914");  // interrupted
    Session holder(cluster, "db7915", "alt-updater");
    holder.execute("SELECT pg_advisory_lock(7381942051)");  // in progress
    SilentListener silent;
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate("RO7911"), false));
        registry.WriteString("Port", std::to_string(silent.port()));
    }
    // The sessions each database has had (looked at from another database):
    // one more once the program has read it.
    auto sessions = [&] {
        std::vector<long long> counts;
        for (const std::string& entry : read)
            counts.push_back(std::stoll(cluster
                                            .query("postgres", "SELECT sessions FROM pg_stat_database WHERE datname = '" +
                                                                   companies::numeBaza(entry) + "'")
                                            .at(0)
                                            .at(0)));
        return counts;
    };
    auto allMoved = [](const std::vector<long long>& before, const std::vector<long long>& now) {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (now[i] <= before[i]) return false;
        return true;
    };

    // Every company read while the silent one's connection is still open:
    // looked at first, then the connection found still there.
    const std::vector<long long> before = sessions();
    const std::unique_ptr<sys::Child> program = start({"--status", "--jobs", "3"});
    const int waiting = silent.take();
    ASSERT_GE(waiting, 0) << "the program never tried the silent server";
    bool othersRead = false, stillWaiting = true;
    for (int tenth = 0; tenth < 600 && !othersRead && stillWaiting; ++tenth) {
        othersRead = allMoved(before, sessions());
        stillWaiting = SilentListener::open(waiting);
        if (!othersRead) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(othersRead && stillWaiting) << "the companies after the silent one waited for it";
    const Finished text3 = finish(*program);

    const Finished text1 = updater({"--status", "--jobs", "1"});
    const Finished json1 = updater({"--status", "--json", "--jobs", "1"});
    const Finished json3 = updater({"--status", "--json", "--jobs", "3"});
    EXPECT_EQ(text1.status, 1) << text1.err;
    EXPECT_EQ(text3.status, 1) << text3.err;
    EXPECT_EQ(json3.status, 1) << json3.err;
    EXPECT_EQ(text3.out, text1.out);
    EXPECT_EQ(json3.out, json1.out);
    for (const auto& [entry, part] : std::vector<std::pair<std::string, std::string>>{
             {"RO7911", "timeout expired"},
             {"RO7912", "\"state\": \"done\""},
             {"RO7913", "\"state\": \"never\""},
             {"RO7914", "\"state\": \"interrupted\""},
             {"RO7915", "\"state\": \"in_progress\""},
             {"RO7916", "\"action\": \"check_connection\""}})
        EXPECT_NE(objectOf(json3.out, entry).find(part), std::string::npos) << entry << ": " << part << "\n" << json3.out;
}

TEST_F(FleetTest, StatusWithWrongCredentialsGivesEachAttemptsCause) {
    createCompany("RO7101");
    registerCompany("RO7101");
    const Finished run = updater({"--status", "--json", "--user", "demo"}, {{"PGPASSWORD", "gresit"}});
    EXPECT_EQ(run.status, 1);
    const std::string object = objectOf(run.out, "RO7101");
    EXPECT_NE(object.find("\"ok\": false"), std::string::npos) << object;
    EXPECT_NE(object.find("\"sqlstate\": \"28P01\""), std::string::npos) << object;
    EXPECT_NE(object.find("password authentication failed"), std::string::npos) << object;
}

// A strict JSON reader: true when `text` is exactly one JSON value, its
// strings valid UTF-8 without raw control characters.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text) : t_(text) {}
    bool valid() {
        space();
        if (!value()) return false;
        space();
        return at_ == t_.size();
    }

private:
    bool value() {
        space();
        if (at_ >= t_.size()) return false;
        const char c = t_[at_];
        if (c == '{') return members('}', true);
        if (c == '[') return members(']', false);
        if (c == '"') return string();
        for (std::string_view word : {"true", "false", "null"})
            if (t_.substr(at_, word.size()) == word) return (at_ += word.size()), true;
        const std::size_t start = at_;
        while (at_ < t_.size() && std::string_view("-+.eE0123456789").find(t_[at_]) != std::string_view::npos) ++at_;
        return at_ > start;
    }
    bool members(char close, bool object) {
        ++at_;
        space();
        if (at_ < t_.size() && t_[at_] == close) return ++at_, true;
        for (;;) {
            space();
            if (object) {
                if (at_ >= t_.size() || t_[at_] != '"' || !string()) return false;
                space();
                if (at_ >= t_.size() || t_[at_++] != ':') return false;
            }
            if (!value()) return false;
            space();
            if (at_ >= t_.size()) return false;
            if (t_[at_] == close) return ++at_, true;
            if (t_[at_++] != ',') return false;
        }
    }
    bool string() {
        ++at_;
        while (at_ < t_.size()) {
            const auto c = static_cast<unsigned char>(t_[at_]);
            if (c == '"') return ++at_, true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++at_ >= t_.size()) return false;
                const char e = t_[at_];
                if (e == 'u') {
                    if (at_ + 4 >= t_.size()) return false;
                    for (int i = 1; i <= 4; ++i)
                        if (!std::isxdigit(static_cast<unsigned char>(t_[at_ + i]))) return false;
                    at_ += 5;
                } else if (std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos) {
                    ++at_;
                } else {
                    return false;
                }
                continue;
            }
            // UTF-8: a lead byte and its continuation bytes.
            const int length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                                             : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
            if (length == 0 || at_ + length > t_.size()) return false;
            for (int i = 1; i < length; ++i)
                if ((static_cast<unsigned char>(t_[at_ + i]) & 0xC0) != 0x80) return false;
            at_ += static_cast<std::size_t>(length);
        }
        return false;
    }
    void space() {
        while (at_ < t_.size() && std::string_view(" \t\r\n").find(t_[at_]) != std::string_view::npos) ++at_;
    }
    std::string_view t_;
    std::size_t at_ = 0;
};

// Names and values in the store may hold anything: quotes, backslashes,
// control characters, bytes that are not UTF-8. --status --json (the only
// JSON the program prints) stays valid and keeps what it can read.
TEST_F(FleetTest, StatusJsonIsValidOverAHostileStore) {
    createCompany("RO7501");
    registerCompany("RO7501");
    const std::vector<std::string> hostile{"RO75\"02\\", "RO7503\x01\t\x7f", "RO75\xff\xfe" "04", "RO7505\xc3\xa9\xe2\x82",
                                           "RO7506\xc8\x98"};
    for (const std::string& entry : hostile) registerCompany(entry);
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\db75\"02\\PGSQLDSN", true));
        registry.WriteString("Servername", "host\"\\\x02\xff");
    }
    const Finished json = updater({"--status", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_TRUE(JsonCheck(json.out).valid()) << json.out;
    EXPECT_NE(json.out.find("\"entry\": \"RO75\\\"02\\\\\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"entry\": \"RO7503\\u0001\\t\\u007f\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"entry\": \"RO75\\u00ff\\u00fe04\""), std::string::npos) << json.out;
    // A complete sequence stays as it is, a cut one is written byte by byte.
    EXPECT_NE(json.out.find("\"entry\": \"RO7505\xc3\xa9\\u00e2\\u0082\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"entry\": \"RO7506\xc8\x98\""), std::string::npos) << json.out;
    EXPECT_NE(objectOf(json.out, "RO7501").find("\"ok\": true"), std::string::npos) << json.out;
}

// Entries are matched without regard to the case of their letters.
TEST_F(FleetTest, EntriesMatchWithoutRegardToCase) {
    createCompany("RO7601");
    registerCompany("RO7601");
    const Finished status = updater({"--status", "--only", "ro7601"});
    EXPECT_NE(status.out.find("RO7601"), std::string::npos) << status.out << status.err;
    EXPECT_EQ(status.err.find("not in the company register"), std::string::npos) << status.err;
    const Finished pending = updater({"--pending", "rO7601"});
    EXPECT_EQ(pending.status, 0) << pending.err;
    EXPECT_EQ(pending.out.rfind("0\t", 0), 0u) << pending.out;
    const Finished unknown = updater({"--pending", "RO9999"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("'RO9999' is not in the company register; its entries: RO7601"), std::string::npos)
        << unknown.err;
}

TEST_F(FleetTest, StatusNeverCreatesTheRegister) {
    const Finished run = updater({"--status"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no company register"), std::string::npos) << run.err;
    reg::Registry registry(reg::RootKey::ClassesRoot);
    EXPECT_FALSE(registry.OpenKey(companies::kRegisterKey, false));
}

// --pending against what a real pass then attempts: every row that the pass
// did not settle as already recorded.
TEST_F(FleetTest, PendingListsTheRowsThePassThenAttempts) {
    createCompany("RO7201");
    registerCompany("RO7201");
    const std::vector<std::string_view> whole = statements;
    // An earlier release that brought the first half of the script.
    const std::string release = label;
    label = "Update la versiunea Velantrix - una mai veche";
    useStatements({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)});
    pass("RO7201");
    connection.Close();
    label = release;
    useStatements(whole);

    const std::string before = dump("RO7201");
    const Finished pending = updater({"--pending", "RO7201"});
    EXPECT_TRUE(dump("RO7201") == before) << "--pending changed the database";
    ASSERT_EQ(pending.status, 0) << pending.err;

    pass("RO7201");
    std::vector<bool> settled(whole.size(), false);
    for (const engine::RowFailure& row : failures)
        if (row.message == "textul este deja inregistrat in frazeupgrade") settled[row.index] = true;
    std::string expected;
    std::size_t attempted = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (settled[i]) continue;
        ++attempted;
        const script::ScriptRow& row = script::rowsInOrder()[i];
        expected += std::to_string(row.number) + '\t' + script::escapedRow(row.text) + '\n';
    }
    EXPECT_GT(attempted, 1u);
    EXPECT_LT(attempted, whole.size());
    EXPECT_EQ(pending.out, expected);
}

TEST_F(FleetTest, OnlyRunsTheNamedCompaniesAndRefusesUnknownOnes) {
    createCompany("RO7301");
    createCompany("RO7302");
    // An older installation's database: nothing to check after its pass.
    cluster.execute("db7302", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
    registerCompany("RO7301");
    registerCompany("RO7302");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--console", "--only", "RO7302", "--only", "RO9999"},
          std::vector<std::string>{"--status", "--only", "RO9999"}}) {
        const Finished refused = updater(args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("'RO9999' is not in the company register; its entries: RO7301, RO7302"),
                  std::string::npos)
            << refused.err;
    }
    EXPECT_EQ(value("RO7302", "SELECT to_regclass('logupdate') IS NULL"), "t") << "a refused run changed nothing";

    const Finished run = updater({"--console", "--only", "RO7302"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("UPDATE finalizat cu SUCCES pentru RO7302"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("RO7301"), std::string::npos) << run.out;
    EXPECT_EQ(value("RO7301", "SELECT to_regclass('logupdate') IS NULL"), "t");
    EXPECT_EQ(value("RO7302", "SELECT count(*) FROM logupdate WHERE executat = 'Y'"), "1");
}

// The same companies twice, from the same start: once by the serial run,
// once with two at a time.
TEST_F(FleetTest, JobsLeaveEveryDatabaseAndTheReportAsTheSerialRun) {
    const std::vector<std::string> entries{"RO7401", "RO7402", "RO7403", "RO7404"};
    auto setUp = [&] {
        createCompany("RO7401");
        cluster.execute("db7401", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));  // rows that fail
        createCompany("RO7403");
        createCompany("RO7404");
        cluster.execute("db7404", "DROP TABLE frazeupgrade");
        for (const std::string& entry : entries) registerCompany(entry);  // RO7402: no data source
    };
    struct Outcome {
        Finished run;
        std::map<std::string, std::string> texts, passes, dumps;
    };
    auto outcome = [&](const Finished& run) {
        Outcome o{run, {}, {}, {}};
        for (const std::string& entry : {std::string("RO7401"), std::string("RO7403"), std::string("RO7404")}) {
            for (auto& row : rows(entry, "SELECT fraza FROM frazeupgrade ORDER BY fraza"))
                o.texts[entry] += row.at(0) + '\n';
            for (auto& row : rows(entry,
                                  "SELECT versiuneupdate, executat, modul, descriere, momentend IS NULL FROM "
                                  "logupdate ORDER BY idlogupdate"))
                for (auto& field : row) o.passes[entry] += field + '|';
            o.dumps[entry] =
                sortedLines(dump(entry, {"--exclude-table-data=frazeupgrade", "--exclude-table-data=logupdate",
                                         "--exclude-table-data=logverificare",
                                         "--exclude-table-data=logfaraefect"}));
        }
        return o;
    };

    setUp();
    const Outcome serial = outcome(updater({"--console"}));
    setUp();
    const Outcome twoAtOnce = outcome(updater({"--console", "--jobs", "2"}));

    EXPECT_EQ(serial.run.status, 1);
    EXPECT_EQ(twoAtOnce.run.status, serial.run.status);
    EXPECT_EQ(twoAtOnce.run.out, serial.run.out);
    EXPECT_NE(serial.run.out.find("NU S-A FACUT UPDATE pentru RO7402"), std::string::npos) << serial.run.out;
    for (const std::string& entry : {std::string("RO7401"), std::string("RO7403"), std::string("RO7404")}) {
        EXPECT_FALSE(serial.texts.at(entry).empty()) << entry;
        EXPECT_EQ(twoAtOnce.texts.at(entry), serial.texts.at(entry)) << entry;
        EXPECT_EQ(twoAtOnce.passes.at(entry), serial.passes.at(entry)) << entry;
        EXPECT_TRUE(twoAtOnce.dumps.at(entry) == serial.dumps.at(entry)) << entry << ": the contents differ";
    }
}

// An error of a company's step (its logupdate is not the log) ends that
// company with its lines and its cause, named; the run goes on with the
// next, and two at a time report the same and end with the same status.
TEST_F(FleetTest, AnErrorOfAPassEndsThatCompanyAndTheRunGoesOn) {
    auto setUp = [&] {
        createCompany("RO7501");
        cluster.execute("db7501", "SET ROLE demo; CREATE TABLE logupdate (idlogupdate integer)");  // not the log
        createCompany("RO7502");
        registerCompany("RO7501");
        registerCompany("RO7502");
    };
    setUp();
    const Finished serial = updater({"--console"});
    const std::string serialLog = testsupport::readFile(store.path() / "update.log");
    setUp();
    const Finished twoAtOnce = updater({"--console", "--jobs", "2"});
    EXPECT_EQ(serial.status, 1);
    EXPECT_EQ(twoAtOnce.status, 1);
    EXPECT_EQ(twoAtOnce.out, serial.out);
    for (const std::string& line :
         {std::string("NU S-A FACUT UPDATE pentru RO7501\n"),
          std::string("Update-ul firmei RO7501 s-a oprit din cauza unei erori (vezi cauza); update-ul nu s-a finalizat."),
          std::string("UPDATE finalizat cu SUCCES pentru RO7502\n"), std::string("Update ERROR !\n")})
        EXPECT_NE(serial.out.find(line), std::string::npos) << line << "\n" << serial.out;
    const std::string cause = "Cauza pentru RO7501: actualizarea s-a oprit cu eroarea: tabelele de jurnal ale "
                              "update-ului (logupdate, frazeupgrade) nu au forma asteptata: ";
    EXPECT_NE(serial.err.find(cause), std::string::npos) << serial.err;
    EXPECT_NE(serial.err.find("[SQLSTATE 42703]"), std::string::npos) << serial.err;
    EXPECT_NE(serialLog.find("firma RO7502: baza db7502"), std::string::npos) << serialLog;
    EXPECT_EQ(serial.err.find("Error: "), std::string::npos) << serial.err;
}

// In the window's own memos: the serial run, and three companies at once
// from the same start, line for line, the rows that did not take effect
// included.
TEST_F(FleetTest, SeveralAtOnceFillTheMemosAsTheSerialRun) {
    const std::vector<std::string> entries{"RO7601", "RO7602", "RO7603", "RO7604"};
    struct Memos {
        std::vector<std::string> report, status, notApplied, details;
        bool finished, updated;
    };
    auto run = [&](bool serial) {
        for (const char* entry : {"RO7601", "RO7603", "RO7604"}) {
            createCompany(entry);
            cluster.execute(companies::numeBaza(entry), "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
        }
        for (const std::string& entry : entries) registerCompany(entry);  // RO7602: no data source
        Windows<> windows;
        TForm1& form = windows.form1;
        form.Shown();
        form.locuriParalele = serial ? 1 : 3;
        form.actualizeazaVersiunea();
        form.bazaDB.Close();
        return Memos{form.executateMM.Lines.lines(), windows.status.statusUpdateMM.Lines.lines(),
                     form.mesajeMM.Lines.lines(),    form.detaliiMM.Lines.lines(),
                     form.updateFinalizat,           form.succesToateFirmele};
    };
    const Memos serial = run(true);
    const Memos threeAtOnce = run(false);
    EXPECT_TRUE(serial.finished);
    EXPECT_FALSE(serial.updated);
    EXPECT_EQ(threeAtOnce.finished, serial.finished);
    EXPECT_EQ(threeAtOnce.updated, serial.updated);
    EXPECT_EQ(threeAtOnce.report, serial.report);
    EXPECT_EQ(threeAtOnce.status, serial.status);
    EXPECT_GT(serial.notApplied.size(), 3 * 100u);
    EXPECT_TRUE(threeAtOnce.notApplied == serial.notApplied) << "the rows that did not take effect differ";
    EXPECT_FALSE(serial.details.empty());
    EXPECT_EQ(threeAtOnce.details, serial.details);
}

// A command line that cannot be run is refused before anything is read: one
// line in Romanian on standard error that points to --help, nothing on
// standard output, status 2.
TEST_F(FleetTest, WrongCommandLinesAreOneLineUsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* line;
    } said[] = {
        {{"--bogus"}, "optiune necunoscuta: '--bogus'"},
        {{"--status", "RO1"}, "argument neasteptat: 'RO1'"},
        {{"--status", "--only"}, "--only cere o valoare"},
        {{"--jobs", "two"}, "--jobs cere un numar de la 1 la 256"},
        {{"--jobs", "2", "--jobs-per-server", "0"}, "--jobs-per-server cere un numar de la 1 la 256"},
        {{"--pending", "RO1", "--jobs", "2"},
         "--jobs merge doar cu rularea update-ului, --status, --dry-run sau --schema-check"},
        {{"--status", "--dry-run"}, "se da doar una dintre --status, --pending, --dry-run si --backup"},
        {{"--console", "--jobs-per-server", "2"}, "--jobs-per-server cere --jobs"},
        {{"--wide"}, "--wide merge doar cu --status"},
        {{"--status", "--wide", "--json"}, "--wide si --json nu merg impreuna"},
        {{"--json"}, "--json merge doar cu --status, --dry-run sau --schema-check"},
        {{"--status", "--pg-dump", "/bin/true"}, "--pg-dump, --format si --output merg doar cu --backup"},
        // An argument quoted keeps the message on one line.
        {{"--a\nb"}, "optiune necunoscuta: '--a?b'"},
    };
    for (const auto& c : said) {
        const Finished run = updater(c.args);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("velantrix-update: ") + c.line + "; incercati --help\n");
    }
}

// Options that do not go together are refused before anything is read.
TEST_F(FleetTest, WrongCombinationsAreUsageErrors) {
    const std::vector<std::string> cases[] = {
        {"--json"},
        {"--jobs", "0"},
        {"--jobs", "two"},
        {"--jobs"},
        {"--pending", "RO1", "--jobs", "2"},
        {"--status", "--pending", "RO1"},
        {"--pending", "RO1", "--only", "RO1"},
        {"--backup", "RO1", "--user", "demo", "--only", "RO1"},
        {"--status", "--pg-dump", "/bin/true"},
        {"--status", "--backup-before", "/tmp"},
        {"--backup", "RO1", "--user", "demo", "--backup-before", "/tmp"},
        {"--console", "--backup-before", "/tmp", "--format", "plain"},
        {"--status", "--password-stdin"},
        {"--only"},
        {"--dry-run", "--status"},
        {"--dry-run", "--jobs", "2", "--jobs-per-server", "1"},
        {"--dry-run", "--pending", "RO1"},
        {"--dry-run", "--pg-dump", "/bin/true"},
        {"--console", "--jobs-per-server", "2"},
        {"--jobs", "2", "--jobs-per-server", "0"},
        {"--jobs", "2", "--jobs-per-server"},
        {"--status", "--jobs", "2", "--jobs-per-server", "1"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Finished run = updater(args);
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_TRUE(run.out.empty()) << line << run.out;
        // One line, pointing to the usage.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << line << run.err;
        EXPECT_TRUE(run.err.ends_with("; incercati --help\n")) << line << run.err;
    }
}

// Ctrl-C or SIGTERM while a pass waits for a table another session holds:
// the run names that company as interrupted and ends, two at a time as one
// at a time; a last line counts what became of the run's companies, and the
// run log keeps the interrupted company's line.
TEST_F(FleetTest, AStopEndsTheReportAtTheCompanyUnderWayAsTheSerialRun) {
    auto setUp = [&] {
        createCompany("RO7701");
        cluster.execute("db7701", "SET ROLE demo; CREATE TABLE repereaviz (idreper integer)");
        createCompany("RO7702");
        registerCompany("RO7701");
        registerCompany("RO7702");
    };
    auto stopped = [&](const std::vector<std::string>& args) {
        std::filesystem::remove(store.path() / "update.log");
        Session blocker(cluster, "db7701", "blocker");
        blocker.execute("BEGIN");
        blocker.execute("LOCK TABLE repereaviz IN ACCESS EXCLUSIVE MODE");
        const std::unique_ptr<sys::Child> program = start(args);
        awaitNonZero("RO7701", "SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = 'repereaviz'::regclass");
        signal(*program, SIGTERM);
        const Finished ended = finish(*program);
        const std::string log = testsupport::readFile(store.path() / "update.log");
        EXPECT_NE(log.find("] firma RO7701: baza db7701; sursa de date db7701PGSQLDSN; rezultat: intrerupta la cerere"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("]   Update-ul a fost oprit la cerere; din 2 firme: "), std::string::npos) << log;
        return ended;
    };
    // The report's last line: the lines before it are the report, which
    // several at a time keep as one at a time; the count is of what the
    // companies under way did.
    auto split = [](const std::string& out) {
        const std::size_t last = out.rfind('\n', out.size() - 2) + 1;
        return std::pair{out.substr(0, last), out.substr(last)};
    };
    const std::string stoppedLine = "Update-ul a fost oprit la cerere; din 2 firme: actualizate ";
    setUp();
    const Finished serial = stopped({"--console"});
    setUp();
    const Finished twoAtOnce = stopped({"--console", "--jobs", "2"});
    EXPECT_EQ(serial.status, 128 + SIGTERM) << serial.err;
    EXPECT_EQ(twoAtOnce.status, 128 + SIGTERM) << twoAtOnce.err;
    EXPECT_EQ(split(twoAtOnce.out).first, split(serial.out).first);
    EXPECT_NE(serial.out.find("Update-ul firmei RO7701 a fost intrerupt.\n"), std::string::npos) << serial.out;
    EXPECT_EQ(split(serial.out).second, stoppedLine + "0, neactualizate 1, neincepute 1\n") << serial.out;
    // RO7702 ran beside it: updated, or stopped too.
    EXPECT_TRUE(split(twoAtOnce.out).second == stoppedLine + "1, neactualizate 1, neincepute 0\n" ||
                split(twoAtOnce.out).second == stoppedLine + "0, neactualizate 2, neincepute 0\n")
        << twoAtOnce.out;
    EXPECT_EQ(twoAtOnce.out.find("RO7702"), std::string::npos) << twoAtOnce.out;
    EXPECT_EQ(value("RO7701", "SELECT count(*) FROM logupdate WHERE executat IS NULL"), "1") << "left for the next run";
}

// A pass lock held by another session: the company is not updated and its
// holder is named, two at a time as one at a time.
TEST_F(FleetTest, ALockHeldElsewhereIsReportedAsByTheSerialRun) {
    createCompany("RO7801");
    Session holder(cluster, "db7801", "alt-updater");
    holder.execute("SELECT pg_advisory_lock(7381942051)");
    auto setUp = [&] {
        createCompany("RO7802");
        registerCompany("RO7801");
        registerCompany("RO7802");
    };
    setUp();
    const Finished serial = updater({"--console"});
    setUp();
    const Finished twoAtOnce = updater({"--console", "--jobs", "2"});
    EXPECT_EQ(serial.status, 1);
    EXPECT_EQ(twoAtOnce.status, 1);
    EXPECT_EQ(twoAtOnce.out, serial.out);
    EXPECT_NE(serial.out.find("Update-ul firmei RO7801 este in curs din alta sesiune"), std::string::npos)
        << serial.out;
    EXPECT_NE(serial.out.find("alt-updater"), std::string::npos) << serial.out;
}

// Two entries of one database (602 and RO602): passed one after the other
// whatever --jobs says, so the second finds the release done, as in the
// serial run, instead of the first one's pass lock.
TEST_F(FleetTest, EntriesOfOneDatabaseArePassedOneAfterTheOther) {
    auto setUp = [&] {
        createCompany("602");
        cluster.execute("db602", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
        registerCompany("602");
        registerCompany("RO602");
    };
    setUp();
    const Finished serial = updater({"--console"});
    EXPECT_EQ(serial.status, 0) << serial.out << serial.err;
    EXPECT_NE(serial.out.find("UPDATE a fost deja efectuat pentru RO602"), std::string::npos) << serial.out;
    for (const char* jobs : {"2", "4"}) {
        SCOPED_TRACE(jobs);
        setUp();
        const Finished atOnce = updater({"--console", "--jobs", jobs});
        EXPECT_EQ(atOnce.status, serial.status) << atOnce.err;
        EXPECT_EQ(atOnce.out, serial.out);
    }
}

// A stop while the second company's pass waits for a lock another session
// holds, through SIGTERM on the console and on the window: the program ends
// its server session before it ends, so nothing of it is left waiting, and
// when the other session commits no row of that pass is recorded after all.
TEST_F(FleetTest, AStopEndsTheSessionOnTheServerBeforeTheProgramEnds) {
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "console");
        createCompany("RO7951");
        createCompany("RO7952");
        cluster.execute("db7952", "SET ROLE demo; CREATE TABLE repereaviz (idreper integer)");
        registerCompany("RO7951");
        registerCompany("RO7952");
        Session blocker(cluster, "db7952", "blocker");
        blocker.execute("BEGIN");
        blocker.execute("LOCK TABLE repereaviz IN ACCESS EXCLUSIVE MODE");
        if (window) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::unique_ptr<sys::Child> program =
            start(window ? std::vector<std::string>{} : std::vector<std::string>{"--console"});
        unsetenv("QT_QPA_PLATFORM");
        awaitNonZero("RO7952",
                     "SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = 'repereaviz'::regclass");
        const std::string recorded = value("RO7952", "SELECT count(*) FROM frazeupgrade");
        signal(*program, SIGTERM);
        const Finished stopped = finish(*program);
        EXPECT_EQ(stopped.status, window ? 0 : 128 + SIGTERM) << stopped.err;
        // The program waited for the server's word: its session is gone now.
        EXPECT_EQ(value("RO7951", "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'velantrix-update'"),
                  "0");
        blocker.execute("COMMIT");
        EXPECT_EQ(value("RO7952", "SELECT count(*) FROM frazeupgrade"), recorded);
        EXPECT_EQ(value("RO7952", "SELECT count(*) FROM logupdate WHERE executat IS NULL"), "1")
            << "left for the next run";
        if (!window) {
            EXPECT_NE(stopped.out.find("Update-ul firmei RO7952 a fost intrerupt."), std::string::npos)
                << stopped.out;
            // The log counts the rows the pass reached: what took effect is
            // what it recorded, and row 0, which runs unrecorded.
            const std::string log = testsupport::readFile(store.path() / "update.log");
            const std::size_t at = log.find("] firma RO7952: ");
            ASSERT_NE(at, std::string::npos) << log;
            const std::string line = log.substr(at, log.find('\n', at) - at);
            EXPECT_NE(line.find("rezultat: intrerupta la cerere"), std::string::npos) << line;
            EXPECT_NE(line.find(", cu efect " + std::to_string(std::stoll(recorded) + 1) + ","), std::string::npos)
                << recorded << "\n" << line;
        }
    }
}

// --dry-run over companies in several states: the text and JSON reports,
// the exit status (3: some row needs attention; 1: some company could not
// be simulated), and not a thing changed in any database, sequences apart.
TEST_F(FleetTest, TheDryRunReportsEachCompanyAndChangesNothing) {
    createCompany("RO7701");  // an older installation with duplicates
    cluster.execute("db7701", "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) +
                                  "; INSERT INTO coeficienti (procent, descrcoef) VALUES (1, 'd'), (2, 'd'), (3, NULL)");
    createCompany("RO7702");  // done
    createCompany("RO7704");  // another session holds its pass lock
    for (const char* entry : {"RO7701", "RO7702", "RO7703", "RO7704"}) registerCompany(entry);
    // RO7703 has no data source record.
    pass("RO7702");
    connection.Close();
    Session holder(cluster, "db7704", "alt-updater");
    holder.execute("SELECT pg_advisory_lock(7381942051)");
    auto withoutSequences = [](const std::string& dumped) {
        std::string kept;
        std::istringstream text(dumped);
        for (std::string line; std::getline(text, line);)
            if (line.rfind("SELECT pg_catalog.setval(", 0) != 0) kept += line + '\n';
        return kept;
    };
    std::map<std::string, std::string> before;
    for (const char* entry : {"RO7701", "RO7702", "RO7704"}) before[entry] = withoutSequences(dump(entry));

    const Finished json = updater({"--dry-run", "--json"});
    const Finished text = updater({"--dry-run", "--only", "RO7701"});
    const Finished done = updater({"--dry-run", "--only", "RO7702"});

    for (const auto& [entry, dumped] : before)
        EXPECT_TRUE(withoutSequences(dump(entry)) == dumped) << entry << " changed";
    EXPECT_EQ(json.status, 1) << json.err;
    EXPECT_EQ(text.status, 3) << text.out << text.err;
    EXPECT_EQ(done.status, 0) << done.out << done.err;

    std::ofstream(store.path() / "dry.json") << json.out;
    EXPECT_EQ(sys::run({"python3", "-c", "import json,sys; json.load(open(sys.argv[1]))",
                        (store.path() / "dry.json").string()})
                  .exitStatus,
              0)
        << json.out;
    const std::string simulated = objectOf(json.out, "RO7701");
    for (const std::string& part :
         {std::string("\"outcome\": \"simulated\""), std::string("\"would_take_effect\": "),
          std::string("\"recorded_earlier\": "), std::string("\"already_in_place\": "), std::string("\"script_fault\": "),
          std::string("{\"row\": 17, \"sqlstate\": \"23502\""), std::string("{\"row\": 20, \"sqlstate\": \"23505\"")})
        EXPECT_NE(simulated.find(part), std::string::npos) << part << "\n" << simulated;
    EXPECT_NE(objectOf(json.out, "RO7702").find("\"outcome\": \"done\", \"cause\": null, \"rows\": null"),
              std::string::npos)
        << json.out;
    EXPECT_NE(objectOf(json.out, "RO7703").find("\"outcome\": \"not_connected\""), std::string::npos) << json.out;
    const std::string held = objectOf(json.out, "RO7704");
    EXPECT_NE(held.find("\"outcome\": \"in_progress\", \"cause\": \"alt-updater"), std::string::npos) << held;

    // The text: the counts, then each row that needs attention.
    EXPECT_NE(text.out.find("RO7701: ar avea efect "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n  rand 17 cere verificare: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("[SQLSTATE 23505]: CREATE UNIQUE INDEX descrcoef_idx ON coeficienti"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("nicio baza de date nu a fost schimbata"), std::string::npos) << text.out;
    EXPECT_NE(done.out.find("RO7702: versiunea este deja trecuta"), std::string::npos) << done.out;
}

// --dry-run --jobs 2 over companies in every state gives the report of one
// at a time, text and JSON, in the register's order; the run log holds each
// dry run as a simulation: its start, each company with its outcome and its
// rows by class, its end.
TEST_F(FleetTest, TwoDryRunsAtOnceReportAsOneAtATimeAndTheLogSaysSimulation) {
    const std::string duplicates =
        "; INSERT INTO coeficienti (procent, descrcoef) VALUES (1, 'd'), (2, 'd'), (3, NULL)";
    createOlderCompany("RO7721", duplicates);  // rows that need attention
    createOlderCompany("RO7722");              // done
    createOlderCompany("RO7724");              // another session holds its pass lock
    createCompany("RO7725");                   // new: no tables of the application
    for (const char* entry : {"RO7721", "RO7722", "RO7723", "RO7724", "RO7725"}) registerCompany(entry);
    // RO7723 has no data source record.
    pass("RO7722");
    connection.Close();
    Session holder(cluster, "db7724", "alt-updater");
    holder.execute("SELECT pg_advisory_lock(7381942051)");

    const Finished text1 = updater({"--dry-run"});
    const Finished text2 = updater({"--dry-run", "--jobs", "2"});
    const Finished json1 = updater({"--dry-run", "--json"});
    const Finished json2 = updater({"--dry-run", "--json", "--jobs", "3"});
    EXPECT_EQ(text1.status, 1) << text1.err;
    EXPECT_EQ(text2.status, 1) << text2.err;
    EXPECT_EQ(json1.status, 1) << json1.err;
    EXPECT_EQ(json2.status, 1) << json2.err;
    EXPECT_EQ(text2.out, text1.out);
    EXPECT_EQ(json2.out, json1.out);
    std::size_t at = 0;
    for (const char* entry : {"RO7721", "RO7722", "RO7723", "RO7724", "RO7725"}) {
        const std::size_t found = text2.out.find(std::string(entry) + ": ", at);
        ASSERT_NE(found, std::string::npos) << entry << "\n" << text2.out;
        at = found;
    }
    EXPECT_NE(objectOf(json2.out, "RO7725").find("\"outcome\": \"simulated\""), std::string::npos) << json2.out;
    // Each company under way shows on the progress line.
    EXPECT_NE(text2.err.find("Firma 1 din 5: RO7721  "), std::string::npos) << text2.err;

    // Four dry runs, each whole in the log under its own id.
    const std::string log = testsupport::readFile(store.path() / "update.log");
    std::istringstream lines(log);
    std::map<std::string, std::vector<std::string>> runs;  // id: its lines without it
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.rfind("[", 0), 0u) << line;
        const std::size_t close = line.find("] ");
        runs[line.substr(1, close - 1)].push_back(line.substr(close + 2));
    }
    ASSERT_EQ(runs.size(), 4u) << log;
    for (const auto& [id, run] : runs) {
        ASSERT_GE(run.size(), 7u) << id;
        EXPECT_NE(run.front().find(" inceput simulare (--dry-run, nicio baza de date schimbata): "), std::string::npos)
            << run.front();
        std::string companies;
        for (const std::string& line : run)
            if (line.rfind("simulare firma ", 0) == 0) companies += line.substr(15, 6) + " ";
        EXPECT_EQ(companies, "RO7721 RO7722 RO7723 RO7724 RO7725 ") << log;
    }
    auto has = [&](const std::string& part) { EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log; };
    has("simulare firma RO7721: baza db7721; sursa de date ");
    has("; rezultat: simulata (nimic schimbat); durata ");
    has(", ar avea efect ");
    has("  rand 17 cere verificare: ");
    has("simulare firma RO7722: baza db7722; sursa de date ");
    has("; rezultat: versiunea era deja trecuta; durata ");
    has("simulare firma RO7723: baza db7723; rezultat: neconectata; durata ");
    has("; rezultat: trecere in curs din alta sesiune; durata ");
    has("; cauza: alt-updater");
    has(" sfarsit simulare: 2 din 5 firme simulate; nicio baza de date nu a fost schimbata");
    has("  randuri care ar cere verificare: ");
    EXPECT_EQ(log.find("inceput rulare"), std::string::npos) << log;
    // Nothing recorded anywhere.
    EXPECT_EQ(value("RO7721", "SELECT count(*) FROM frazeupgrade"), "0");
    EXPECT_EQ(value("RO7725", "SELECT count(*) FROM frazeupgrade"), "0");
}

// A new release over 40 companies whose every row was recorded earlier: the
// run log holds the whole run in one file, each company with its counts,
// and ends with the one company whose setting row needs attention.
TEST_F(FleetTest, TheLogOfANewReleaseOverFortyCompaniesHoldsThemAll) {
    std::string records = "INSERT INTO frazeupgrade (fraza) VALUES ";
    for (std::size_t i = 1; i < statements.size(); ++i) {
        std::string quoted;
        for (const char c : statements[i]) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        records += (i > 1 ? ", ('" : "('") + quoted + "')";
    }
    records += " ON CONFLICT DO NOTHING";
    std::vector<std::string> entries;
    // The first built, the others its copies.
    for (int i = 0; i < 40; ++i) {
        entries.push_back("RO76" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        if (i == 0) {
            createCompany(entries.back());
            cluster.execute(companies::numeBaza(entries.back()), records);
        } else {
            createCompanyLike(entries.back(), entries.front());
        }
    }
    for (int i = 0; i < 40; ++i) {
        // The settings table that the row run on every pass updates; the
        // last company lacks it.
        if (i < 39)
            cluster.execute(companies::numeBaza(entries[i]),
                            "SET ROLE demo; CREATE TABLE setaridiverse (idsetaridiverse integer, valoarecurenta integer)");
        registerCompany(entries[i]);
    }
    const std::string since = value(entries.front(), "SELECT now()");
    const Finished run = updater({"--console", "--jobs", "2"});
    ASSERT_EQ(run.status, 3) << run.err;

    const auto log = store.path() / "update.log";
    EXPECT_FALSE(std::filesystem::exists(log.string() + ".1"));
    const std::string text = testsupport::readFile(log);
    EXPECT_LT(text.size(), 1024u * 1024u);
    std::istringstream lines(text);
    std::set<std::string> ids;
    std::map<std::string, std::string> companyLine;
    for (std::string line; std::getline(lines, line);) {
        ids.insert(line.substr(0, line.find("] ") + 1));
        const std::size_t at = line.find("] firma ");
        if (at != std::string::npos)
            companyLine[line.substr(at + 8, line.find(':', at) - at - 8)] = line.substr(at + 2);
    }
    EXPECT_EQ(ids.size(), 1u) << "one run, one id";
    EXPECT_NE(text.find(" sfarsit rulare: 40 din 40 de firme actualizate\n"), std::string::npos) << text;
    EXPECT_NE(text.find("]   randuri care cer verificare: 1 in 1 firma (RO7639 1)\n"), std::string::npos) << text;
    ASSERT_EQ(companyLine.size(), 40u) << text;
    for (const std::string& entry : entries) {
        const std::string& line = companyLine[entry];
        EXPECT_NE(line.find("rezultat: actualizata"), std::string::npos) << line;
        EXPECT_NE(line.find(", cer verificare " + std::string(entry == "RO7639" ? "1" : "0")), std::string::npos)
            << line;
        // Consistent with the database: what took effect is what this pass
        // recorded, and row 0, which runs unrecorded.
        const std::string recorded =
            value(entry, "SELECT count(*) + 1 FROM frazeupgrade WHERE moment > '" + since + "'");
        EXPECT_NE(line.find(", cu efect " + recorded + ","), std::string::npos) << recorded << "\n" << line;
        const std::size_t at = line.find("inregistrate anterior ");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(std::stoul(line.substr(at + 22)), 6000u) << line;
    }
}

// Nine companies on three servers, in server order in the register, and one
// without a record first; --jobs 3. Every pass waits on a table that a
// session of the test holds, so what runs at once stays put to be looked
// at: a pass on each server, never two on one; with a cap as large as
// --jobs the list's order, three on the first server and none elsewhere.
// Then the passes go on and the report keeps the list's order.
TEST_F(FleetTest, JobsSpreadOverTheServersOfTheRegister) {
    const std::unique_ptr<testsupport::TestCluster> second = testsupport::TestCluster::another();
    const std::unique_ptr<testsupport::TestCluster> third = testsupport::TestCluster::another();
    const testsupport::TestCluster* servers[] = {&cluster, second.get(), third.get()};
    auto entryOf = [](int server, int i) { return "RO93" + std::to_string(server + 1) + std::to_string(i + 1); };
    registerCompany("RO9300");  // no data source record
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 3; ++i) registerCompany(entryOf(s, i));

    // The passes waiting for the test's sessions, by server.
    auto waitingOn = [&](const testsupport::TestCluster& server) {
        std::set<std::string> found;
        for (auto& row : server.query("postgres",
                                      "SELECT datname FROM pg_stat_activity WHERE application_name = "
                                      "'velantrix-update' AND wait_event_type = 'Lock'"))
            found.insert(row.at(0));
        return found;
    };
    struct Seen {
        bool reached = false;
        std::size_t most[3] = {0, 0, 0};  // the most passes seen waiting on each server
    };
    // Runs with the passes held until `reached` says each server shows what
    // it should (a safety net of a minute, not a measure), then lets them go.
    auto run = [&](const std::vector<std::string>& args, const std::function<bool(const std::size_t*)>& reached) {
        std::vector<std::unique_ptr<Session>> holders;
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 3; ++i) {
                const std::string db = companies::numeBaza(entryOf(s, i));
                servers[s]->dropDatabase(db);
                servers[s]->createDatabase(db);
                if (s == 0) databases.push_back(db);
                servers[s]->execute(db, "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) +
                                            "; CREATE TABLE frazeupgrade (fraza text, moment TIMESTAMP NOT NULL "
                                            "DEFAULT current_timestamp, UNIQUE (fraza))");
                testsupport::writeDataSource(companies::numeSursaDate(entryOf(s, i)), db, *servers[s]);
                holders.push_back(std::make_unique<Session>(*servers[s], db, "holder"));
                holders.back()->execute("BEGIN");
                holders.back()->execute("LOCK TABLE repereaviz IN ACCESS EXCLUSIVE MODE");
            }
        const std::unique_ptr<sys::Child> program = start(args);
        Seen seen;
        for (int tenth = 0; tenth < 600 && !seen.reached; ++tenth) {
            std::size_t now[3];
            for (int s = 0; s < 3; ++s) {
                now[s] = waitingOn(*servers[s]).size();
                seen.most[s] = std::max(seen.most[s], now[s]);
            }
            seen.reached = reached(now);
            if (!seen.reached) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        holders.clear();
        return std::make_pair(seen, finish(*program));
    };
    auto inListOrder = [&](const Finished& run) {
        std::size_t last = run.out.find("NU S-A FACUT UPDATE pentru RO9300");
        EXPECT_NE(last, std::string::npos) << run.out;
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 3; ++i) {
                const std::size_t at = run.out.find("UPDATE finalizat cu SUCCES pentru " + entryOf(s, i));
                ASSERT_NE(at, std::string::npos) << entryOf(s, i) << "\n" << run.out;
                EXPECT_GT(at, last) << entryOf(s, i) << " out of the list's order";
                last = at;
            }
        EXPECT_EQ(run.status, 1) << run.err;
    };

    const auto [spread, spreadRun] =
        run({"--console", "--jobs", "3"}, [](const std::size_t* now) { return now[0] && now[1] && now[2]; });
    EXPECT_TRUE(spread.reached) << "not a pass on every server at once: " << spread.most[0] << ", " << spread.most[1]
                                << ", " << spread.most[2];
    for (int s = 0; s < 3; ++s) EXPECT_LE(spread.most[s], 1u) << "server " << s + 1;
    inListOrder(spreadRun);

    const auto [inOrder, inOrderRun] = run({"--console", "--jobs", "3", "--jobs-per-server", "3"},
                                           [](const std::size_t* now) { return now[0] == 3; });
    EXPECT_TRUE(inOrder.reached) << inOrder.most[0];
    EXPECT_EQ(inOrder.most[1] + inOrder.most[2], 0u) << "the first server has the three jobs";
    inListOrder(inOrderRun);
}

}  // namespace
