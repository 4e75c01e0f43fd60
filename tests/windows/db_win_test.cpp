// libpq for Windows under the program's connection: through a data source
// record in the registry, over TCP to the Linux side's throwaway cluster
// (CTest's fixture writes its port into a file named on the command line),
// as the administrator with SCRAM.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/registry/registry.h"

namespace {

std::string g_portFile;

int clusterPort() {
    std::ifstream in(g_portFile);
    int port = 0;
    in >> port;
    return port;
}

class WindowsDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = clusterPort();
        ASSERT_GT(port, 0) << "no cluster port in " << g_portFile;
        dsn = "dbtestWin" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64()) +
              "PGSQLDSN";
        writeRecord("Servername", "127.0.0.1");
        writeRecord("Port", std::to_string(port));
        writeRecord("Database", "dbtest");
        database.SetDatabaseName("baza");
        database.Params = {"DATABASE NAME=dbtest", "ODBC DSN=" + dsn, "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                           "USER NAME=demo", "PASSWORD=lynx"};
    }
    void TearDown() override {
        database.Close();
        reg::Registry(reg::RootKey::LocalMachine).DeleteKey("\\Software\\ODBC\\ODBC.INI\\" + dsn);
    }
    void writeRecord(const std::string& name, const std::string& value) {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + dsn, true));
        registry.WriteString(name, value);
    }
    std::string openError() {
        try {
            database.Open();
        } catch (const db::DbError& e) {
            return e.sqlState() + " " + e.what();
        }
        return "opened";
    }

    int port = 0;
    std::string dsn;
    db::Database database;
};

TEST_F(WindowsDbTest, OpensThroughTheRecordAndCarriesTextBothWays) {
    database.Open();
    ASSERT_TRUE(database.Connected());
    db::Query query(database);
    query.SetSQL("SELECT current_database() AS d, current_user AS u, current_setting('client_encoding') AS e, "
                 "'firm\xC4\x83 \xC8\x99i \xC8\x9B' || chr(537) AS t");
    query.Open();
    EXPECT_EQ(query.FieldByName("d").AsString(), "dbtest");
    EXPECT_EQ(query.FieldByName("u").AsString(), "demo");
    EXPECT_EQ(query.FieldByName("e").AsString(), "UTF8");
    EXPECT_EQ(query.FieldByName("t").AsString(), "firm\xC4\x83 \xC8\x99i \xC8\x9B\xC8\x99");  // chr(537) is ș
    query.Close();

    // A transaction and a statement error with the server's SQLSTATE.
    database.StartTransaction();
    db::Query bad(database);
    bad.SetSQL("SELECT * FROM no_such_table");
    try {
        bad.Open();
        ADD_FAILURE() << "the query ran";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), "42P01") << e.what();
    }
    database.Rollback();
}

TEST_F(WindowsDbTest, RefusalsComeWithTheirCause) {
    database.Params = {"DATABASE NAME=dbtest", "ODBC DSN=" + dsn, "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                       "USER NAME=demo", "PASSWORD=wrong"};
    const std::string refused = openError();
    EXPECT_EQ(refused.substr(0, 6), "28P01 ") << refused;
    EXPECT_NE(refused.find("password authentication failed for user \"demo\""), std::string::npos) << refused;

    // Nobody listens on port 1: the wait on the socket sees the refusal.
    writeRecord("Port", "1");
    const std::string unreachable = openError();
    EXPECT_EQ(unreachable.substr(0, 6), "08001 ") << unreachable;
    EXPECT_NE(unreachable.find("127.0.0.1"), std::string::npos) << unreachable;
    EXPECT_FALSE(database.Connected());
}

// Connections refused at the same moment as the first libpq calls of a
// fresh process, as the run's first companies with --jobs: each gets its
// cause and the process lives (the first message libpq looks up, on several
// threads at once, could abort it, status 3). Each round is a new process.
TEST_F(WindowsDbTest, ConnectionsRefusedAtOnceInAFreshProcessEachGetTheirCause) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring record(dsn.begin(), dsn.end());
    for (int round = 1; round <= 10; ++round) {
        std::wstring command = L"\"" + std::wstring(self) + L"\" --at-once " + record;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &child));
        const bool ended = WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(child.hProcess, 1);
        DWORD status = 1;
        GetExitCodeProcess(child.hProcess, &status);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        ASSERT_TRUE(ended) << "round " << round;
        ASSERT_EQ(status, 0u) << "round " << round;
    }
}

// The child of the test above: eight refused connections through `record`,
// released together; 0 when each was refused with the server's cause.
int connectAtOnce(const std::string& record) {
    constexpr int kAtOnce = 8;
    std::atomic<int> waiting{kAtOnce};
    std::vector<std::string> causes(kAtOnce);
    std::vector<std::thread> threads;
    for (int i = 0; i < kAtOnce; ++i)
        threads.emplace_back([&, i] {
            db::Database own;
            own.Params = {"DATABASE NAME=dbtest", "ODBC DSN=" + record, "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                          "USER NAME=demo", "PASSWORD=wrong"};
            --waiting;
            while (waiting.load() > 0) std::this_thread::yield();
            try {
                own.Open();
            } catch (const db::DbError& e) {
                causes[i] = e.sqlState();
            }
        });
    for (std::thread& t : threads) t.join();
    for (const std::string& cause : causes)
        if (cause != "28P01") return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--at-once") return connectAtOnce(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) g_portFile = argv[1];
    return RUN_ALL_TESTS();
}
