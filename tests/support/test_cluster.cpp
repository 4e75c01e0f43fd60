/*
 * Runs a throwaway PostgreSQL cluster for tests. The constructor makes a temporary folder and runs
 * initdb, as the postgres account when the test program is root. It then writes the authentication
 * and server settings, starts the server on a loopback port and creates the roles. Server programs
 * run through runProcess with server.log as their log, and SQL runs through libpq as postgres over
 * TCP. get() shares one lazily created cluster that an atexit handler shuts down, and another()
 * returns an extra cluster owned by the caller.
 */
#include "tests/support/test_cluster.h"

#include "tests/support/files.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <libpq-fe.h>

#include "tests/support/watchdog.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Lets the atexit handler reach the shared instance, which is never deleted.
TestCluster* g_cluster = nullptr;
// Zero means no preference. Only a cluster's first start attempt uses this port, and only if it is
// free at that moment.
int g_preferredPort = 0;

// Several PostgreSQL versions may sit side by side; take the newest unless
// VELANTRIX_PG_BIN names one.
fs::path findBinDir() {
    if (const char* chosen = std::getenv("VELANTRIX_PG_BIN"); chosen && *chosen) return chosen;
    fs::path best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::string name = entry.path().filename().string();
        // atoi reads the folder name's leading digits, so "16" gives 16 and a name without digits
        // gives 0. Folders without bin/initdb are skipped.
        const int version = std::atoi(name.c_str());
        if (version > bestVersion && fs::exists(entry.path() / "bin" / "initdb")) {
            bestVersion = version;
            best = entry.path() / "bin";
        }
    }
    if (!best.empty()) return best;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty() && fs::exists(fs::path(dir) / "initdb")) return dir;
    }
    throw std::runtime_error("no PostgreSQL server binaries (initdb) found; set VELANTRIX_PG_BIN");
}

// A port nobody listens on right now. Another process may take it before
// the server binds it; the caller retries with a new one then.
int freePort() {
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
    // socket is closed before returning so the server can bind that port.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0) close(fd);
    if (!ok) throw std::runtime_error("cannot find a free port");
    return ntohs(address.sin_port);
}

// True when nobody listens on the port on 127.0.0.1 right now.
bool portFree(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // A successful bind shows the port is unused right now, but it reserves nothing.
    const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    return ok;
}

std::string quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// Each call opens its own connection, with a 10-second connect timeout, and closes it on return.
// The returned PGresult stays valid without the connection.
Result runAsSuperuser(int port, const std::string& database, const std::string& sql) {
    const std::string portText = std::to_string(port);
    const char* keys[] = {"host", "port", "dbname", "user", "connect_timeout", nullptr};
    const char* values[] = {"127.0.0.1", portText.c_str(), database.c_str(), "postgres", "10", nullptr};
    std::unique_ptr<PGconn, ConnCloser> conn(PQconnectdbParams(keys, values, 0));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error("test cluster: cannot connect to " + database + ": " + PQerrorMessage(conn.get()));
    Result result(PQexec(conn.get(), sql.c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    // Success means a command or a row-returning query. Anything else throws with the SQL and the
    // server's message.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("test cluster: " + sql + ": " + PQerrorMessage(conn.get()));
    return result;
}

}  // namespace

void shutdownAtExit() {
    if (g_cluster) g_cluster->shutdown();
}

void TestCluster::preferPort(int port) { g_preferredPort = port; }

TestCluster& TestCluster::get() {
    // The lambda runs once, so only one cluster is created and registered with atexit.
    static TestCluster* const instance = [] {
        auto* cluster = new TestCluster();
        g_cluster = cluster;
        std::atexit(shutdownAtExit);
        return cluster;
    }();
    return *instance;
}

std::unique_ptr<TestCluster> TestCluster::another() { return std::unique_ptr<TestCluster>(new TestCluster()); }

TestCluster::~TestCluster() { shutdown(); }

int TestCluster::serverProcessId() const {
    // Returns zero when stopped, or when postmaster.pid cannot be read.
    if (!running_) return 0;
    // The first line of the lock file the server writes into its data folder.
    std::ifstream file(dataDir_ / "postmaster.pid");
    int pid = 0;
    file >> pid;
    return pid;
}

TestCluster::TestCluster() : binDir_(findBinDir()) {
    std::string pattern = (fs::temp_directory_path() / "velantrix-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder for the test cluster");
    folder_ = pattern;
    dataDir_ = folder_ / "data";
    log_ = folder_ / "server.log";
    // A constructor that throws gets no destructor call, so shutdown here stops any started server
    // and removes the folder.
    try {
        initialise();
    } catch (...) {
        shutdown();
        throw;
    }
}

void TestCluster::initialise() {
    // When running as root, serverAccount_ makes pgCommand run every server program as postgres,
    // which must own the folder.
    if (geteuid() == 0) {
        const passwd* account = getpwnam("postgres");
        if (!account) throw std::runtime_error("running as root, but there is no postgres account to run the server");
        serverAccount_ = Account{account->pw_uid, account->pw_gid};
        if (chown(folder_.c_str(), account->pw_uid, account->pw_gid) != 0)
            throw std::runtime_error("cannot give " + folder_.string() + " to postgres");
    }
    startWatchdog(folder_, dataDir_);

    // -U postgres names the superuser that runAsSuperuser and pg_dump connect as.
    if (pgCommand("initdb", {"-D", dataDir_.string(), "-U", "postgres", "--auth-local=trust",
                             "--auth-host=scram-sha-256", "-E", "UTF8", "--locale=C", "--no-sync"}) != 0)
        fail("initdb failed");

    // Written into the server's own files, which keep their owner.
    std::ofstream(dataDir_ / "pg_hba.conf", std::ios::trunc) << "local all all trust\n"
                                                                "host all postgres 127.0.0.1/32 trust\n"
                                                                "host all all 127.0.0.1/32 scram-sha-256\n";
    // These lines are appended after initdb's settings, and later lines win. Listening only on
    // loopback and keeping the socket in the folder keeps this server apart from others.
    std::ofstream(dataDir_ / "postgresql.conf", std::ios::app)
        << "\nlisten_addresses = '127.0.0.1'\n"
        << "unix_socket_directories = '" << folder_.string() << "'\n"
        << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";

    // The chosen port may be taken by someone else before the server binds it.
    for (int attempt = 0;; ++attempt) {
        // Example: with a preferred port of 6000 that is free, attempt 0 uses 6000, and every
        // later attempt takes a port from freePort.
        const bool preferred = attempt == 0 && g_preferredPort > 0 && portFree(g_preferredPort);
        int port = preferred ? g_preferredPort : freePort();
        if (port == 5432 && !preferred) continue;
        try {
            startOnPort(port);
            break;
        } catch (const std::runtime_error&) {
            // Earlier failures retry on a new port, but a failure on attempt 4 is rethrown.
            if (attempt == 4) throw;
        }
    }

    // demo logs in with its password over TCP, which pg_hba checks by scram-sha-256.
    execute("postgres",
            "CREATE ROLE grupadmin NOLOGIN;"
            "CREATE ROLE gruppreluare NOLOGIN;"
            "CREATE ROLE grupvizualizare NOLOGIN;"
            "CREATE ROLE demo LOGIN CREATEDB CREATEROLE NOSUPERUSER PASSWORD 'lynx' IN ROLE grupadmin;");
}

int TestCluster::pgCommand(const std::string& program, std::vector<std::string> args) const {
    args.insert(args.begin(), (binDir_ / program).string());
    // The exit status is returned unchecked, and -1 means the program did not exit normally.
    return runProcess(args, folder_, log_, serverAccount_);
}

std::string TestCluster::dump(const std::string& database, const std::vector<std::string>& options) const {
    const std::filesystem::path file = folder_ / "dump.sql";
    std::vector<std::string> args{"-h", host(), "-p", std::to_string(port_), "-U", "postgres", "-f", file.string()};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(database);
    if (pgCommand("pg_dump", args) != 0) fail("pg_dump of " + database + " failed");
    std::istringstream text(readFile(file));
    std::string kept;
    for (std::string line; std::getline(text, line);)
        if (line.rfind("\\restrict ", 0) != 0 && line.rfind("\\unrestrict ", 0) != 0) kept += line + '\n';
    return kept;
}

std::string sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // After sorting, two texts with the same lines in any order compare equal. Duplicate lines are
    // kept.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + '\n';
    return out;
}

void TestCluster::fail(const std::string& what) const {
    // The whole server log is appended so a failure shows what the server reported.
    throw std::runtime_error("test cluster: " + what + "\n" + readFile(log_));
}

void TestCluster::startOnPort(int port) {
    // -w -t 60 waits up to 60 s for the server to be ready. port_ must be set before query runs,
    // because query connects on port_.
    if (pgCommand("pg_ctl", {"-D", dataDir_.string(), "-l", log_.string(), "-w", "-t", "60", "-o",
                             "-p " + std::to_string(port), "start"}) != 0)
        fail("the server did not start on port " + std::to_string(port));
    port_ = port;
    running_ = true;
    // server_version_num is an integer such as 150004 for 15.4. createDatabase uses it to choose
    // the copy strategy.
    serverVersion_ = std::stoi(query("postgres", "SHOW server_version_num").at(0).at(0));
}

void TestCluster::start() {
    // Restarts on the last port, with no retry if another process has taken it.
    if (!running_) startOnPort(port_);
}

void TestCluster::stop() {
    if (!running_) return;
    // Fast mode shuts down cleanly. crash uses immediate mode instead, which leaves recovery to
    // the next start.
    if (pgCommand("pg_ctl", {"-D", dataDir_.string(), "-m", "fast", "-w", "stop"}) != 0)
        fail("the server did not stop");
    running_ = false;
}

void TestCluster::crash() {
    if (!running_) return;
    if (pgCommand("pg_ctl", {"-D", dataDir_.string(), "-m", "immediate", "-w", "stop"}) != 0)
        fail("the server did not stop");
    running_ = false;
}

void TestCluster::shutdown() {
    if (running_) {
        // The status is not checked here because the destructor and the atexit handler also call
        // this.
        pgCommand("pg_ctl", {"-D", dataDir_.string(), "-m", "immediate", "-w", "stop"});
        running_ = false;
    }
    std::error_code ignored;
    // Removes the data, log and socket together and ignores errors, so a second call does nothing
    // more.
    fs::remove_all(folder_, ignored);
}

void TestCluster::execute(const std::string& database, const std::string& sql) const {
    runAsSuperuser(port_, database, sql);
}

std::vector<std::vector<std::string>> TestCluster::query(const std::string& database, const std::string& sql) const {
    const Result result = runAsSuperuser(port_, database, sql);
    // Values come back as text in the server's row and column order, and a NULL reads as an empty
    // string.
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(PQntuples(result.get())));
    for (int row = 0; row < PQntuples(result.get()); ++row)
        for (int column = 0; column < PQnfields(result.get()); ++column)
            rows[static_cast<std::size_t>(row)].emplace_back(PQgetvalue(result.get(), row, column));
    return rows;
}

// An empty model leaves the server's default template in place. Quoting lets any name survive.
void TestCluster::createDatabase(const std::string& name, const std::string& owner, const std::string& model) const {
    // A file copy: logging every page of the model, as the server does by
    // default since 15, costs far more than the checkpoint with fsync off.
    execute("postgres", "CREATE DATABASE " + quoteIdentifier(name) + " OWNER " + quoteIdentifier(owner) +
                            (model.empty() ? "" : " TEMPLATE " + quoteIdentifier(model)) +
                            (serverVersion_ >= 150000 ? " STRATEGY FILE_COPY" : ""));
}

void TestCluster::dropDatabase(const std::string& name) const {
    // A missing database is not an error, and FORCE ends the database's sessions before the drop.
    execute("postgres", "DROP DATABASE IF EXISTS " + quoteIdentifier(name) + " WITH (FORCE)");
}

}  // namespace testsupport
