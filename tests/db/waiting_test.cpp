#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/connect.h"
#include "platform/db/sqlstate.h"
#include "platform/registry/registry.h"
#include "tests/db/db_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/relay.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Runs `rescue` on a thread of its own if still alive after `limit`: a
// fault that would leave the test waiting forever makes it fail instead.
class Rescue {
public:
    Rescue(std::chrono::seconds limit, std::function<void()> rescue)
        : thread_([this, limit, rescue = std::move(rescue)](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, stop, limit, [] { return false; }) && !stop.stop_requested()) rescue();
          }) {}

private:
    std::mutex mutex_;
    std::condition_variable_any ended_;
    std::jthread thread_;  // last: stopped and joined first
};

class WaitTest : public DbTest {
protected:
    // The data source record sends the connection through the relay.
    void throughRelay(const testsupport::Relay& relay) {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey(std::string("Software\\ODBC\\ODBC.INI\\") + kDsn, true));
        registry.WriteString("Servername", relay.host());
        registry.WriteString("Port", std::to_string(relay.port()));
    }

    // The single value of a one-row query, through a fresh query component.
    std::string value(const std::string& sql) {
        if (!database.Connected()) database.Open();
        db::Query query(database);
        query.SetSQL(sql);
        query.Open();
        return query.FieldByName("v").AsString();
    }

    // The server's answer to a yes/no question, asked as postgres.
    bool server(const std::string& question) { return cluster().query(kDatabase, question).at(0).at(0) == "t"; }

    // Until the server answers yes; a bound for a test that would otherwise
    // hang, not a measure.
    void awaitServer(const std::string& question) {
        for (const auto end = Clock::now() + 30s; Clock::now() < end; std::this_thread::sleep_for(10ms))
            if (server(question)) return;
        FAIL() << "the server never answered yes to: " << question;
    }

    std::string sessionIs(int pid, const std::string& condition) {
        return "SELECT EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = " + std::to_string(pid) + " AND " +
               condition + ")";
    }
};

TEST_F(WaitTest, EveryConnectionEndsWithinAMinuteOfADeadNetwork) {
    database.Open();
    std::map<std::string, std::string> options;
    PQconninfoOption* info = PQconninfo(database.handle());
    for (const PQconninfoOption* option = info; option->keyword; ++option)
        if (option->val) options[option->keyword] = option->val;
    PQconninfoFree(info);

    const int fd = PQsocket(database.handle());
    auto socketOption = [fd](int level, int name) {
        int value = -1;
        socklen_t length = sizeof value;
        EXPECT_EQ(getsockopt(fd, level, name, &value, &length), 0);
        return value;
    };
    struct Case {
        const char* keyword;
        int expected;
        int level, name;  // where the kernel keeps it
    };
    const db::Timeouts defaults;
    for (const Case& c :
         {Case{"keepalives", 1, SOL_SOCKET, SO_KEEPALIVE},
          Case{"keepalives_idle", int(defaults.keepalivesIdle.count()), IPPROTO_TCP, TCP_KEEPIDLE},
          Case{"keepalives_interval", int(defaults.keepalivesInterval.count()), IPPROTO_TCP, TCP_KEEPINTVL},
          Case{"keepalives_count", defaults.keepalivesCount, IPPROTO_TCP, TCP_KEEPCNT},
          Case{"tcp_user_timeout", int(defaults.tcpUserTimeout.count()), IPPROTO_TCP, TCP_USER_TIMEOUT}}) {
        EXPECT_EQ(options[c.keyword], std::to_string(c.expected)) << c.keyword;
        EXPECT_EQ(socketOption(c.level, c.name), c.expected) << c.keyword;
    }
    EXPECT_LE(defaults.keepalivesIdle + defaults.keepalivesCount * defaults.keepalivesInterval, std::chrono::seconds(60));
    EXPECT_LE(defaults.tcpUserTimeout, std::chrono::seconds(60));
}

// A cancel request sent from the signal handler below.
db::Database* g_cancelTarget = nullptr;
volatile std::sig_atomic_t g_cancelSent = 0;
extern "C" void cancelOnSignal(int) { g_cancelSent = g_cancelTarget->RequestCancel() ? 1 : 0; }

// The handler for SIGUSR1 while the test runs.
class CancelOnSignal {
public:
    explicit CancelOnSignal(db::Database& database) {
        g_cancelTarget = &database;
        struct sigaction action {};
        action.sa_handler = cancelOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR1, &action, &previous_);
    }
    ~CancelOnSignal() {
        sigaction(SIGUSR1, &previous_, nullptr);
        g_cancelTarget = nullptr;
    }

private:
    struct sigaction previous_ {};
};

TEST_F(WaitTest, ACancelRequestEndsTheStatementAndTheConnectionStaysUsable) {
    enum class From { WaitHandler, AnotherThread, SignalHandler };
    struct sigaction onSignal {
    }, previous{};
    onSignal.sa_handler = cancelOnSignal;
    sigemptyset(&onSignal.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &onSignal, &previous), 0);
    g_cancelTarget = &database;

    for (const From from : {From::WaitHandler, From::AnotherThread, From::SignalHandler}) {
        SCOPED_TRACE(static_cast<int>(from));
        database.Open();
        const int pid = database.BackendPid();
        ASSERT_GT(pid, 0);
        const std::string sleeping =
            sessionIs(pid, "state = 'active' AND query LIKE '%pg_sleep%' AND now() - query_start > interval '200 ms'");
        bool requested = false;
        int calls = 0;
        database.SetWaitHandler([&](const db::Wait& wait) {
            ++calls;
            EXPECT_EQ(wait.kind, db::WaitKind::Statement);
            if (from == From::WaitHandler && !requested && wait.elapsed >= 300ms) requested = database.RequestCancel();
        });
        // The others act once the server has been running the statement for
        // a while (a cancel that comes earlier finds nothing to cancel), so
        // that they interrupt a wait in progress.
        std::jthread helper;
        const pthread_t waiting = pthread_self();
        g_cancelSent = 0;
        if (from == From::AnotherThread)
            helper = std::jthread([&] {
                awaitServer(sleeping);
                requested = database.RequestCancel();
            });
        if (from == From::SignalHandler)
            helper = std::jthread([&] {
                awaitServer(sleeping);
                pthread_kill(waiting, SIGUSR1);  // the poll of the waiting thread is interrupted
            });

        try {
            exec("SELECT pg_sleep(30)");
            ADD_FAILURE() << "the statement ran to its end";
        } catch (const db::Canceled& e) {
            EXPECT_EQ(e.sqlState(), "57014") << e.what();
        }
        if (helper.joinable()) helper.join();
        if (from == From::SignalHandler) requested = g_cancelSent == 1;
        EXPECT_TRUE(requested);
        EXPECT_GT(calls, 0);
        database.SetWaitHandler({});
        EXPECT_TRUE(database.Connected());
        EXPECT_EQ(database.BackendPid(), pid);
        EXPECT_EQ(value("SELECT 1 AS v"), "1");
        database.Close();
        EXPECT_FALSE(database.RequestCancel());  // closed: no key
        EXPECT_EQ(database.BackendPid(), 0);
    }
}

// A second session, a real psql, holds a lock the statement needs.
TEST_F(WaitTest, AStatementWaitingForALockReportsItsWaitUntilTheHolderEnds) {
    exec("DROP TABLE IF EXISTS zavor");
    exec("CREATE TABLE zavor (x int)");
    testsupport::ChildProcess holder({cluster().binDir() + "/psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h",
                                      cluster().host(), "-p", std::to_string(cluster().port()), "-U", "postgres", "-d",
                                      kDatabase});
    holder.write("BEGIN;\nLOCK TABLE zavor IN ACCESS EXCLUSIVE MODE;\n");
    awaitServer(
        "SELECT EXISTS (SELECT 1 FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
        "WHERE c.relname = 'zavor' AND l.mode = 'AccessExclusiveLock' AND l.granted)");

    Rescue rescue(60s, [pid = holder.pid()] { kill(pid, SIGKILL); });
    database.Open();
    const std::string insert = "INSERT INTO zavor VALUES (1)";
    const std::string waitsForLock = sessionIs(database.BackendPid(), "wait_event_type = 'Lock'");
    int calls = 0, callsWhileLocked = 0;
    bool holderEnded = false;
    std::chrono::milliseconds last{-1};
    database.SetWaitHandler([&](const db::Wait& wait) {
        ++calls;
        EXPECT_EQ(wait.kind, db::WaitKind::Statement);
        EXPECT_EQ(wait.database, &database);
        EXPECT_EQ(wait.conn, database.handle());
        EXPECT_EQ(wait.sql, insert);
        EXPECT_GE(wait.elapsed, last);
        last = wait.elapsed;
        if (holderEnded) return;
        if (server(waitsForLock)) ++callsWhileLocked;
        // A few reports of the lock wait, then the holder goes: its server
        // session ends with it and the lock is released.
        if (callsWhileLocked == 3) {
            holder.kill();
            holderEnded = true;
        }
    });
    exec(insert);
    EXPECT_TRUE(holderEnded);
    EXPECT_GE(calls, 3);
    EXPECT_EQ(cluster().query(kDatabase, "SELECT count(*) FROM zavor")[0][0], "1");
}

TEST_F(WaitTest, ADelayOnTheWayMakesTheStatementWaitAndKeepsTheBytesInOrder) {
    testsupport::Relay relay(cluster().host(), cluster().port(), 300ms);
    throughRelay(relay);
    std::map<db::WaitKind, int> calls;
    database.SetWaitHandler([&](const db::Wait& wait) { ++calls[wait.kind]; });
    database.Open();
    EXPECT_GT(calls[db::WaitKind::Connecting], 0);

    // A question and its answer cross the relay once each way.
    const auto start = Clock::now();
    EXPECT_EQ(value("SELECT 1 AS v"), "1");
    EXPECT_GE(Clock::now() - start, 600ms);
    EXPECT_GT(calls[db::WaitKind::Statement], 0);

    std::string expected;
    for (int n = 1; n <= 200000; ++n) expected += (n > 1 ? "," : "") + std::to_string(n);
    EXPECT_EQ(value("SELECT string_agg(g::text, ',' ORDER BY g) AS v FROM generate_series(1, 200000) g"), expected);

    database.StartTransaction();
    database.Commit();
    EXPECT_GT(calls[db::WaitKind::TransactionCommand], 0);
}

// The way out when the server cannot be reached even for a cancel request.
TEST_F(WaitTest, AThrowingHandlerEndsAWaitOnAStalledNetworkAndClosesTheConnection) {
    struct Abandoned {};
    struct Case {
        const char* name;
        db::WaitKind kind;
        std::function<void()> action;
    };
    const std::string longText = "SELECT length('" + std::string(32 << 20, 'x') + "') AS v";
    const Case cases[] = {
        {"connecting", db::WaitKind::Connecting, [&] { database.Open(); }},
        {"a statement", db::WaitKind::Statement, [&] { exec("SELECT 1"); }},
        // More than the sockets on the way take: sending it waits as well.
        {"sending a long statement", db::WaitKind::Statement, [&] { exec(longText); }},
        {"a transaction command", db::WaitKind::TransactionCommand, [&] { database.StartTransaction(); }},
    };
    testsupport::Relay relay(cluster().host(), cluster().port());
    throughRelay(relay);
    // Without it, a wait that never reaches the handler would last forever.
    Rescue rescue(120s, [pid = relay.pid()] { kill(pid, SIGKILL); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind != db::WaitKind::Connecting) database.Open();
        relay.stall();
        // Called again and again while nothing comes; the fifth call gives up.
        std::vector<db::Wait> calls;
        database.SetWaitHandler([&](const db::Wait& wait) {
            calls.push_back(wait);
            if (calls.size() == 5) throw Abandoned{};
        });
        EXPECT_THROW(c.action(), Abandoned);
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls.back().kind, c.kind);
        EXPECT_GT(calls.back().elapsed, calls.front().elapsed);
        EXPECT_FALSE(database.Connected());

        relay.resume();
        database.SetWaitHandler({});
        EXPECT_EQ(value("SELECT 1 AS v"), "1");  // opens anew
        EXPECT_FALSE(database.InTransaction());
        database.Close();
    }
}

// Closing alone would leave the server running the statement (and holding
// its locks) until it ends: the way out cancels it first.
TEST_F(WaitTest, AThrowingHandlerCancelsTheStatementOnTheServer) {
    struct Abandoned {};
    database.Open();
    const int pid = database.BackendPid();
    int calls = 0;
    database.SetWaitHandler([&](const db::Wait&) {
        if (++calls == 5) throw Abandoned{};
    });
    EXPECT_THROW(exec("SELECT pg_sleep(120)"), Abandoned);
    EXPECT_FALSE(database.Connected());
    awaitServer("SELECT NOT (" + sessionIs(pid, "true") + ")");
}

TEST_F(WaitTest, ResultsAreThoseOfPQexecAndACopyIsEndedAtOnce) {
    exec("DROP TABLE IF EXISTS zavor");
    exec("CREATE TABLE zavor (x int)");
    database.Open();
    struct Case {
        const char* sql;
        ExecStatusType status;
        std::string valueOrState;
    };
    for (const Case& c : {
             Case{"SELECT 1 AS v; SELECT 2 AS v", PGRES_TUPLES_OK, "2"},  // the last result
             Case{"SELECT 1; SELECT * FROM tabela_lipsa; SELECT 3", PGRES_FATAL_ERROR, "42P01"},
             Case{"INSERT INTO zavor VALUES (1); SELECT 1 / 0", PGRES_FATAL_ERROR, "22012"},
             Case{"COPY zavor FROM STDIN", PGRES_COPY_IN, ""},
             Case{"COPY (SELECT 1) TO STDOUT; SELECT 4", PGRES_COPY_OUT, ""},
             Case{"COPY (SELECT 1) TO STDOUT; COPY (SELECT 2) TO STDOUT", PGRES_COPY_OUT, ""},
         }) {
        SCOPED_TRACE(c.sql);
        db::pg::ResultPtr result =
            database.Execute(db::WaitKind::Statement, c.sql, [&](PGconn* conn) { return PQsendQuery(conn, c.sql); });
        ASSERT_EQ(PQresultStatus(result.get()), c.status) << PQresultErrorMessage(result.get());
        if (c.status == PGRES_TUPLES_OK) {
            EXPECT_STREQ(PQgetvalue(result.get(), 0, 0), c.valueOrState.c_str());
        }
        if (c.status == PGRES_FATAL_ERROR) {
            EXPECT_STREQ(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE), c.valueOrState.c_str());
        }
        EXPECT_EQ(value("SELECT 5 AS v"), "5");  // ready for the next command
    }
    EXPECT_EQ(cluster().query(kDatabase, "SELECT count(*) FROM zavor")[0][0], "0");  // the failed text rolled back

    for (const char* copy : {"COPY zavor FROM STDIN", "COPY zavor TO STDOUT"}) {
        EXPECT_THROW(exec(copy), db::DbError) << copy;
        EXPECT_EQ(value("SELECT 6 AS v"), "6");
    }
}

}  // namespace
