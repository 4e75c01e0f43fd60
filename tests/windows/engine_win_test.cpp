// The statement-log engine of the Windows build, under Wine, over libpq.dll:
// the whole script over fresh company databases of the Linux side's
// throwaway cluster, in both loop modes, and a second pass refused.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "companies/naming.h"
#include "engine/statement_log.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/registry/registry.h"
#include "script/builder.h"
#include "velantrix_release.h"

namespace {

// Set from the first argument left after gtest's own flags. Read anew by every call to
// clusterPort.
std::string g_portFile;
// The release macro is joined to the literal at compile time. A second pass carrying the same
// label is answered with AlreadyDone.
const char* const kLabel = "Update la versiunea Velantrix - E-Factura E-Ttransport " VELANTRIX_RELEASE;

// Gives 0 when the file is missing or holds no number; the test asserts the port is above 0.
int clusterPort() {
    std::ifstream in(g_portFile);
    int port = 0;
    in >> port;
    return port;
}

// A connection named `name` on `database` through a record of its own.
class Connection {
public:
    // Writes the record named name plus "PGSQLDSN", then opens the connection through it. Throws
    // runtime_error when the key cannot be opened.
    Connection(const std::string& name, const std::string& database, int port) : dsn_(name + "PGSQLDSN") {
        reg::Registry registry(reg::RootKey::LocalMachine);
        if (!registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + dsn_, true)) throw std::runtime_error("no record");
        registry.WriteString("Servername", "127.0.0.1");
        registry.WriteString("Port", std::to_string(port));
        registry.WriteString("Database", database);
        db.SetDatabaseName(name);
        db.Params = {"DATABASE NAME=" + database, "ODBC DSN=" + dsn_, "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                     "USER NAME=demo", "PASSWORD=lynx"};
        db.Open();
    }
    // Closes first, then deletes the record, so a later Connection with the same name starts from
    // a fresh key.
    ~Connection() {
        db.Close();
        reg::Registry(reg::RootKey::LocalMachine).DeleteKey("\\Software\\ODBC\\ODBC.INI\\" + dsn_);
    }
    void exec(const std::string& sql) {
        db::Query q(db);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // The query must name its result column v.
    std::string value(const std::string& sql) {
        db::Query q(db);
        q.SetSQL(sql);
        q.Open();
        return q.FieldByName("v").AsString();
    }

    db::Database db;

private:
    std::string dsn_;
};

struct Outcome {
    engine::PassOutcome outcome;
    std::vector<std::string> report;
    std::set<std::string> notApplied;  // "row text: SQLSTATE"
};

Outcome pass(Connection& company, const std::string& entry, engine::LoopMode loop) {
    // Built on the first call and reused by every later pass, in the script's row order.
    static const std::vector<std::string_view> statements = [] {
        std::vector<std::string_view> texts;
        for (const script::ScriptRow& row : script::rowsInOrder()) texts.push_back(row.text);
        return texts;
    }();
    Outcome result{};
    // Designated initializers must follow the members' declaration order. The hooks this test does
    // not need are left empty, and stop is null.
    const engine::Pass p{
        .connection = company.db,
        .versionLabel = kLabel,
        .statements = statements,
        .report = [&](const std::string& line) { result.report.push_back(line); },
        .notApplied =
            [&](const engine::RowFailure& row) {
                // Kept as a set of "text: SQLSTATE" strings, so comparing the two loops ignores
                // order and repeats.
                result.notApplied.insert(std::string(row.text) + ": " + row.sqlState);
            },
        .progress = {},
        .loop = loop,
        .lockedElsewhere = {},
        .waiting = {},
        .stop = nullptr,
        .rowNumber = {},
        .watchTimes = {},
        .beforeWriting = {},
    };
    result.outcome = engine::actualizeazaBaza(p, entry);
    return result;
}

TEST(WindowsEngine, TheWholeScriptTakesEffectOnceInEitherLoop) {
    const int port = clusterPort();
    ASSERT_GT(port, 0) << "no cluster port in " << g_portFile;
    const std::string tag = std::to_string(::GetCurrentProcessId());
    // The process id keeps names distinct between runs sharing the cluster, for example "RO9"
    // followed by the pid.
    const std::string pipelined = "RO9" + tag, oneByOne = "RO8" + tag;
    // Connected to postgres, because a database cannot be dropped or created from a connection to
    // itself.
    Connection maintenance("maint", "postgres", port);
    for (const std::string& entry : {pipelined, oneByOne}) {
        maintenance.exec("DROP DATABASE IF EXISTS " + companies::numeBaza(entry));
        maintenance.exec("CREATE DATABASE " + companies::numeBaza(entry));
    }

    Outcome first[2], again;
    std::string recorded[2];
    {
        // Scoped so the connection closes, and its record is deleted, before the second "company"
        // connection reuses the same record name.
        Connection company("company", companies::numeBaza(pipelined), port);
        first[0] = pass(company, pipelined, engine::LoopMode::Pipeline);
        recorded[0] = company.value("SELECT count(*) AS v FROM frazeupgrade");
        // Same connection and same label, so the engine sees the release as already applied.
        again = pass(company, pipelined, engine::LoopMode::Pipeline);
    }
    {
        Connection company("company", companies::numeBaza(oneByOne), port);
        first[1] = pass(company, oneByOne, engine::LoopMode::OneByOne);
        recorded[1] = company.value("SELECT count(*) AS v FROM frazeupgrade");
    }
    EXPECT_EQ(first[0].outcome, engine::PassOutcome::Completed);
    EXPECT_EQ(first[1].outcome, engine::PassOutcome::Completed);
    // Both loops leave the same rows recorded and the same rows failed.
    // (On a bare database the rows about the application's own tables fail.)
    EXPECT_GT(std::stoi(recorded[0]), 1000);
    EXPECT_EQ(recorded[0], recorded[1]);
    EXPECT_EQ(first[0].notApplied, first[1].notApplied);
    EXPECT_EQ(first[0].report, first[1].report);
    // The second pass of the release is refused with the done line.
    EXPECT_EQ(again.outcome, engine::PassOutcome::AlreadyDone);
    ASSERT_FALSE(again.report.empty());
    // The done line names the company entry.
    EXPECT_NE(again.report.back().find(pipelined), std::string::npos) << again.report.back();

    // Both company connections are closed by now, so the databases can be dropped.
    for (const std::string& entry : {pipelined, oneByOne})
        maintenance.exec("DROP DATABASE " + companies::numeBaza(entry));
}

}  // namespace

// InitGoogleTest removes gtest's flags from argv, so argv[1] is left as the port file.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) g_portFile = argv[1];
    return RUN_ALL_TESTS();
}
