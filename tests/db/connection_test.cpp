/*
 * Checks how a db::Database reaches the server: the data source record in the registry supplies
 * host, port and default database, and the connection parameters add user, password and database
 * name. ResolveTarget shows the merged target without connecting. Open reports refusals as
 * db::DbError carrying the server's SQLSTATE. The last test stops and restarts the shared cluster.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "tests/db/db_fixture.h"

namespace {

using ConnectionTest = DbTest;

// Runs Open expecting a throw and returns the error; if Open succeeds, it records a failure
// without ending the test and returns an error with empty text, so the caller's later checks still
// run and fail.
db::DbError openError(db::Database& database) {
    try {
        database.Open();
    } catch (const db::DbError& e) {
        return e;
    }
    ADD_FAILURE() << "Open succeeded";
    return db::DbError("");
}

// Creates the record's key when absent and sets one string value; a failed ASSERT ends only this
// helper, not the calling test.
void writeRecordValue(const std::string& dsn, const std::string& name, const std::string& value) {
    reg::Registry registry(reg::RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + dsn, true));
    registry.WriteString(name, value);
}

// The server itself reports the database, user and application name, so the record and the
// parameters were really used.
TEST_F(ConnectionTest, OpensThroughTheDataSourceRecordAsTheNamedUser) {
    database.Open();
    ASSERT_TRUE(database.Connected());
    db::Query query(database);
    query.SetSQL("SELECT current_database() AS d, current_user AS u, current_setting('application_name') AS a");
    query.Open();
    EXPECT_EQ(query.FieldByName("d").AsString(), "dbtest");
    EXPECT_EQ(query.FieldByName("u").AsString(), "demo");
    EXPECT_EQ(query.FieldByName("a").AsString(), "velantrix-update");
    database.Open();  // already open: nothing happens
    database.Close();
    EXPECT_FALSE(database.Connected());
    EXPECT_EQ(database.handle(), nullptr);
}

TEST_F(ConnectionTest, TheRecordNamesServerPortAndDefaultDatabase) {
    // Only the host changes here; the port is still the record's, which is the cluster's own port.
    writeRecordValue(kDsn, "Servername", "127.0.0.1");
    EXPECT_EQ(database.ResolveTarget().port, std::to_string(cluster().port()));

    database.Params.Set(0, "DATABASE NAME=");
    EXPECT_EQ(database.ResolveTarget().dbname, "dbtest");  // the record's Database

    // A port nobody listens on: the server is not reached.
    writeRecordValue(kDsn, "Port", "1");
    const db::DbError e = openError(database);
    EXPECT_EQ(e.sqlState(), "08001") << e.what();
    EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos) << e.what();
}

TEST_F(ConnectionTest, AnEmptyRecordTakesTheDriverDefaults) {
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\bareDSN", true));
    }
    database.Params.Set(1, "ODBC DSN=bareDSN");
    const db::Database::Target target = database.ResolveTarget();
    EXPECT_EQ(target.host, "localhost");
    EXPECT_EQ(target.port, "5432");
    EXPECT_EQ(target.sslmode, "");
    EXPECT_EQ(target.dbname, "dbtest");
    EXPECT_EQ(target.user, "demo");
    EXPECT_EQ(target.password, "lynx");
}

TEST_F(ConnectionTest, ADataSourceWithoutARecordDoesNotOpen) {
    // An unknown name, an empty name and a backslashed path below an existing record all count as
    // no record.
    for (const std::string line : {"ODBC DSN=dbtestPGSQLDSN_IP", "ODBC DSN=", "ODBC DSN=dbtestPGSQLDSN\\sub"}) {
        database.Params.Set(1, line);
        EXPECT_THROW(database.ResolveTarget(), db::DbError) << line;
        const db::DbError e = openError(database);
        EXPECT_NE(std::string(e.what()).find("Data source name not found"), std::string::npos) << e.what();
        EXPECT_FALSE(database.Connected());
    }
}

TEST_F(ConnectionTest, RefusalsCarryTheServerMessageAndSqlState) {
    struct Case {
        int line;
        std::string text, sqlState, message;
    };
    for (const Case& c : {Case{4, "PASSWORD=wrong", "28P01", "password authentication failed for user \"demo\""},
                          Case{0, "DATABASE NAME=nosuchdb", "3D000", "database \"nosuchdb\" does not exist"}}) {
        db::Database fresh;
        fresh.Params = database.Params;
        fresh.Params.Set(c.line, c.text);
        const db::DbError e = openError(fresh);
        EXPECT_EQ(e.sqlState(), c.sqlState) << e.what();
        const std::string message = e.what();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(message.find(c.sqlState), std::string::npos) << "the code is not part of the text: " << message;
        EXPECT_EQ(message.find("LOCATION"), std::string::npos) << message;
        EXPECT_FALSE(fresh.Connected());
    }
}

TEST_F(ConnectionTest, AClosedConnectionIsAnErrorNeverReopened) {
    // SetUp never opens the database, so the first ExecSQL meets a closed connection; each round
    // shows that ExecSQL does not reopen, even after an Open and Close.
    db::Query query(database);
    query.SetSQL("SELECT 1");
    for (int round = 0; round < 2; ++round) {
        try {
            query.ExecSQL();
            ADD_FAILURE() << "ran on a closed connection";
        } catch (const db::ConnectionLost& e) {
            EXPECT_EQ(e.sqlState(), "08003") << e.what();
        }
        EXPECT_FALSE(database.Connected());
        database.Open();
        query.ExecSQL();
        database.Close();
    }
}

// Last of its kind in the program: it restarts the shared server.
TEST_F(ConnectionTest, ServerDownFailsUntilItIsBack) {
    // After the stop, a statement on the open connection fails as ConnectionLost and a new Open
    // fails with 08001; after the restart, both work again.
    database.Open();
    cluster().stop();
    EXPECT_THROW(exec("SELECT 1"), db::ConnectionLost);  // the open connection is broken

    database.Close();
    const db::DbError e = openError(database);
    EXPECT_EQ(e.sqlState(), "08001") << e.what();

    cluster().start();
    database.Open();
    exec("SELECT 1");
    EXPECT_EQ(cluster().query("dbtest", "SELECT 40 + 2"), (std::vector<std::vector<std::string>>{{"42"}}));
}

}  // namespace
