#include <gtest/gtest.h>

#include <libpq-fe.h>

#include "platform/db/query.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"
#include "tests/engine/updater_process.h"
#include "tests/support/relay.h"
#include "companies/naming.h"
#include "platform/registry/registry.h"

namespace {

const std::string kLabel = TForm1::kVersionLabel;

// A small script with the shapes the real one has: an unrecorded first row,
// a row that fails until a later row has run, an exact repeat, a repeat
// differing by one blank, a row that always fails, and a row that re-runs.
const std::vector<std::string_view> kScript = {
    "CREATE TABLE istoric (id SERIAL, nota text)",
    "INSERT INTO tarziu VALUES (1)",  // its table comes later: takes effect at the second pass
    "CREATE TABLE t (n integer)",
    "INSERT INTO t VALUES (1)",
    "INSERT INTO t VALUES (1)",      // same text: refused at its record
    "INSERT INTO t VALUES  (1)",     // another text: runs once more
    "INSERT INTO lipsa VALUES (1)",  // never takes effect
    "CREATE TABLE tarziu (n integer)",
    "UPDATE t SET n = n WHERE 'DELETE FROM frazeupgrade WHERE fraza' <> ''",  // its record is removed before each pass
};

class StatementLogTest : public EngineTest, public ::testing::WithParamInterface<engine::LoopMode> {
protected:
    void SetUp() override {
        loop = GetParam();
        useStatements(kScript);
    }
};

TEST_P(StatementLogTest, FirstPassCreatesTheLogAndRecordsWhatTookEffect) {
    createCompany("RO1");
    pass("RO1");

    EXPECT_EQ(value("RO1", "SELECT count(*) FROM t"), "2");
    EXPECT_EQ(column("RO1", "SELECT fraza FROM frazeupgrade ORDER BY fraza"),
              (std::vector<std::string>{"CREATE TABLE t (n integer)", "CREATE TABLE tarziu (n integer)",
                                        "INSERT INTO t VALUES  (1)", "INSERT INTO t VALUES (1)",
                                        "UPDATE t SET n = n WHERE 'DELETE FROM frazeupgrade WHERE fraza' <> ''"}));
    EXPECT_EQ(notApplied(), (std::vector<std::string>{"INSERT INTO tarziu VALUES (1)", "INSERT INTO t VALUES (1)",
                                                      "INSERT INTO lipsa VALUES (1)"}));
    EXPECT_EQ(rows("RO1", "SELECT versiuneUpdate, modul, descriere, executat, momentend IS NOT NULL FROM logupdate"),
              (std::vector<std::vector<std::string>>{{kLabel, "Velantrix", "update", "Y", "t"}}));
    EXPECT_EQ(value("RO1",
                    "SELECT has_table_privilege('grupvizualizare', 'logupdate', 'SELECT') AND "
                    "has_table_privilege('gruppreluare', 'logupdate', 'UPDATE') AND "
                    "has_table_privilege('grupadmin', 'logupdate', 'DELETE WITH GRANT OPTION')"),
              "t");
    EXPECT_TRUE(report.empty());
}

TEST_P(StatementLogTest, TheSameReleaseIsNotPassedTwice) {
    createCompany("RO1");
    pass("RO1");
    notAppliedTexts.clear();
    pass("RO1");
    EXPECT_EQ(report, (std::vector<std::string>{"UPDATE a fost deja efectuat pentru RO1"}));
    EXPECT_TRUE(notApplied().empty());
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM t"), "2");
    EXPECT_EQ(column("RO1", "SELECT executat FROM logupdate"), (std::vector<std::string>{"Y"}));
}

TEST_P(StatementLogTest, ANewReleaseRunsOnlyWhatHasNotTakenEffect) {
    createCompany("RO1");
    pass("RO1");
    notAppliedTexts.clear();
    label = "Update la versiunea urmatoare";
    pass("RO1");

    EXPECT_EQ(value("RO1", "SELECT count(*) FROM tarziu"), "1");
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM t"), "2");
    // Everything else is refused at its record; the re-run row runs again.
    EXPECT_EQ(notApplied(), (std::vector<std::string>{
                                "CREATE TABLE istoric (id SERIAL, nota text)", "CREATE TABLE t (n integer)",
                                "INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (1)", "INSERT INTO t VALUES  (1)",
                                "INSERT INTO lipsa VALUES (1)", "CREATE TABLE tarziu (n integer)"}));
    EXPECT_EQ(column("RO1", "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"Y", "Y"}));
}

TEST_P(StatementLogTest, ADatabaseWithoutAStatementLogGetsOne) {
    createCompany("RO2", false);
    pass("RO2");
    EXPECT_EQ(value("RO2", "SELECT count(*) FROM t"), "2");
    EXPECT_EQ(value("RO2", "SELECT has_table_privilege('gruppreluare', 'frazeupgrade', 'INSERT')"), "t");
}

TEST_P(StatementLogTest, AnInterruptedPassIsClosedAndPassedAgain) {
    createCompany("RO1");
    cluster.execute("db1",
                    "SET ROLE demo; CREATE TABLE logupdate (idlogupdate SERIAL, versiuneUpdate "
                    "VARCHAR(254) NOT NULL, momentstart TIMESTAMP NOT NULL DEFAULT current_timestamp, momentend "
                    "TIMESTAMP, modul VARCHAR(100) NOT NULL, descriere TEXT NOT NULL, executat VARCHAR(1));"
                    "INSERT INTO logupdate (versiuneUpdate, modul, descriere, momentstart) VALUES ('" +
                        kLabel + "', 'Velantrix', 'update', now() - interval '1 hour')");
    pass("RO1");
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM t"), "2");
    EXPECT_EQ(column("RO1", "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"N", "Y"}));
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM logupdate WHERE momentend IS NULL"), "0");
}

// Whoever holds the pass lock is at work on the database (an updater in its
// pass, of this release or another, or the session of a killed updater that
// the server has not ended yet): the pass is not made, nothing of the pass
// log is touched, and the holder is named.
TEST_P(StatementLogTest, ThePassLockHeldElsewhereLeavesThePassLogAlone) {
    createCompany("RO1");
    pass("RO1");  // creates logupdate
    label = "Update la versiunea urmatoare";
    const struct {
        const char* holder;
        std::string openPass;  // the release of the holder's open pass; none when empty
    } cases[] = {
        {"an updater of this release in its pass", label},
        {"an updater of another release in its pass", "Update la versiunea de alaltaieri"},
        {"a session with the lock and no pass", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        testsupport::OtherSession other(cluster, "db1", "velantrix-alt");
        other.exec("SELECT pg_advisory_lock(7381942051)");
        if (!c.openPass.empty())
            other.exec("INSERT INTO logupdate (versiuneUpdate, modul, descriere) VALUES ('" + c.openPass +
                       "', 'Velantrix', 'update')");
        const auto passLog = rows("RO1", "SELECT * FROM logupdate ORDER BY idlogupdate");
        report.clear();
        holders.clear();

        ASSERT_TRUE(open("RO1"));
        EXPECT_EQ(runPass("RO1"), engine::PassOutcome::LockedElsewhere);
        EXPECT_TRUE(report.empty());
        ASSERT_EQ(holders.size(), 1u);
        EXPECT_EQ(holders[0].pid, other.pid());
        EXPECT_EQ(holders[0].applicationName, "velantrix-alt");
        EXPECT_EQ(holders[0].user, "demo");
        EXPECT_EQ(holders[0].clientAddress, "127.0.0.1");
        EXPECT_FALSE(holders[0].since.empty());
        EXPECT_EQ(rows("RO1", "SELECT * FROM logupdate ORDER BY idlogupdate"), passLog);
        EXPECT_EQ(value("RO1", "SELECT count(*) FROM tarziu"), "0");
    }
    // With the lock free, the open passes left behind are dead: this
    // release's is closed and the release passes.
    pass("RO1");
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM tarziu"), "1");
    EXPECT_EQ(column("RO1", "SELECT coalesce(executat, '-') FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"Y", "N", "-", "Y"}));
}

// The pass marks its own row, whatever else the pass log holds: here an open
// pass of another release stamped later than now (another workstation's
// clock ahead).
TEST_P(StatementLogTest, ThePassMarksItsOwnRowDoneWhateverOtherRowsSay) {
    createCompany("RO1");
    pass("RO1");  // creates logupdate
    cluster.execute("db1",
                    "INSERT INTO logupdate (versiuneUpdate, modul, descriere, momentstart) VALUES ('Update la "
                    "versiunea de maine', 'Velantrix', 'update', now() + interval '1 day')");
    label = "Update la versiunea urmatoare";
    pass("RO1");
    EXPECT_EQ(
        column("RO1",
               "SELECT versiuneUpdate || ' ' || coalesce(executat, '-') FROM logupdate ORDER BY "
               "idlogupdate"),
        (std::vector<std::string>{kLabel + " Y", "Update la versiunea de maine -", "Update la versiunea urmatoare Y"}));
}

TEST_P(StatementLogTest, AConnectionLostMidPassEndsTheRunAndTheNextRunCompletesIt) {
    createCompany("RO1");
    cluster.execute("db1", "SET ROLE demo; CREATE SEQUENCE o_data; CREATE TABLE efect (n integer)");
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{"SELECT 1"};
        for (int i = 1; i <= 300; ++i) {
            t.push_back("INSERT INTO efect VALUES (" + std::to_string(i) + ")");
            // The first time through, the server ends the session here.
            if (i == 150)
                t.push_back("SELECT CASE WHEN nextval('o_data') = 1 THEN pg_terminate_backend(pg_backend_pid()) END");
        }
        return t;
    }();
    useStatements(std::vector<std::string_view>(texts.begin(), texts.end()));

    ASSERT_TRUE(open("RO1"));
    try {
        runPass("RO1");
        ADD_FAILURE() << "the pass went on without its session";
    } catch (const db::ConnectionLost& lost) {
        // The cause names the row in flight when the session ended.
        EXPECT_EQ(std::string(lost.what()).rfind("randul 151: ", 0), 0u) << lost.what();
    }
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM logupdate WHERE executat IS NULL"), "1");

    pass("RO1");
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM efect"), "300");
    EXPECT_EQ(value("RO1", "SELECT count(DISTINCT n) FROM efect"), "300");
    EXPECT_EQ(column("RO1", "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"N", "Y"}));
}

// A row that waits for a lock of another session waits as long as it takes,
// and the wait is shown with the holder's name; here the holder lets go
// when the wait is shown, and the pass completes.
TEST_P(StatementLogTest, AWaitForAnotherSessionsLockIsShownAndThePassCompletes) {
    static const std::vector<std::string_view> script = {"SELECT 1", "INSERT INTO tinta VALUES (1)",
                                                         "INSERT INTO tinta VALUES (2)"};
    useStatements(script);
    createCompany("RO1");
    cluster.execute("db1", "SET ROLE demo; CREATE TABLE tinta (n integer)");
    testsupport::OtherSession holder(cluster, "db1", "velantrix-blocare");
    holder.exec("BEGIN");
    holder.exec("LOCK TABLE tinta IN ACCESS EXCLUSIVE MODE");
    std::vector<std::string> waits;
    onWaiting = [&](const std::string& what) {
        waits.push_back(what);
        if (!what.empty()) holder.exec("ROLLBACK");
    };

    ASSERT_TRUE(open("RO1"));
    EXPECT_EQ(runPass("RO1"), engine::PassOutcome::Completed);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_NE(waits[0].find("Se asteapta"), std::string::npos) << waits[0];
    EXPECT_NE(waits[0].find("(velantrix-blocare, utilizator demo, 127.0.0.1, din "), std::string::npos) << waits[0];
    EXPECT_EQ(waits[1], "");
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM tinta"), "2");
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(column("RO1", "SELECT executat FROM logupdate"), (std::vector<std::string>{"Y"}));
}

// Two sessions hold the table the row writes; the first lets go when the
// wait is first shown, the second when it is shown again. The wait names
// both to its end, each once, though at the last look only the second held
// the table: the line written after a long wait is the last text shown.
TEST_P(StatementLogTest, AWaitNamesEverySessionThatHeldItUntilItEnds) {
    static const std::vector<std::string_view> script = {"SELECT 1", "INSERT INTO tinta VALUES (1)"};
    useStatements(script);
    createCompany("RO1");
    cluster.execute("db1", "SET ROLE demo; CREATE TABLE tinta (n integer)");
    testsupport::OtherSession first(cluster, "db1", "velantrix-prima");
    testsupport::OtherSession second(cluster, "db1", "velantrix-a-doua");
    for (testsupport::OtherSession* holder : {&first, &second}) {
        holder->exec("BEGIN");
        holder->exec("LOCK TABLE tinta IN SHARE MODE");
    }
    std::vector<std::string> waits;
    onWaiting = [&](const std::string& what) {
        waits.push_back(what);
        if (what.empty()) return;
        (waits.size() == 1 ? first : second).exec("ROLLBACK");
    };

    ASSERT_TRUE(open("RO1"));
    EXPECT_EQ(runPass("RO1"), engine::PassOutcome::Completed);
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[2], "");
    const std::string& last = waits[1];
    EXPECT_EQ(last.rfind("Se asteapta eliberarea datelor blocate de alta sesiune (", 0), 0u) << last;
    auto times = [&](const std::string& name) {
        int n = 0;
        for (std::size_t at = 0; (at = last.find(name, at)) != std::string::npos; at += name.size()) ++n;
        return n;
    };
    EXPECT_EQ(times("velantrix-prima, utilizator demo, 127.0.0.1, din "), 1) << last;
    EXPECT_EQ(times("velantrix-a-doua, utilizator demo, 127.0.0.1, din "), 1) << last;
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM tinta"), "1");
}

// A network that goes silent mid-pass (the relay in front of the server
// stops carrying anything, the connection stays open): the pass ends with a
// lost connection instead of waiting forever, its row stays open, and a run
// over a working connection makes the pass again.
TEST_P(StatementLogTest, AStalledConnectionEndsThePassAndTheNextRunCompletesIt) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{"SELECT 1"};
        for (int i = 1; i <= 2000; ++i) t.push_back("INSERT INTO efect VALUES (" + std::to_string(i) + ")");
        return t;
    }();
    useStatements(std::vector<std::string_view>(texts.begin(), texts.end()));
    createCompany("RO1");
    cluster.execute("db1", "SET ROLE demo; CREATE TABLE efect (n integer)");
    testsupport::Relay relay(cluster.host(), cluster.port());
    auto pointAt = [](int port) {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate("RO1"), false));
        registry.WriteString("Port", std::to_string(port));
    };
    pointAt(relay.port());
    bool stalled = false;
    onProgress = [&](int done, int) {
        if (done >= 100 && !stalled) {
            relay.stall();
            stalled = true;
        }
    };

    ASSERT_TRUE(open("RO1"));
    try {
        runPass("RO1");
        ADD_FAILURE() << "the pass ended normally over a stalled connection";
    } catch (const db::ConnectionLost& error) {
        EXPECT_EQ(error.sqlState(), "08006") << error.what();
    }
    EXPECT_TRUE(stalled);
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM logupdate WHERE executat IS NULL"), "1");

    // The stalled session ends once the relay carries the close through.
    relay.resume();
    ASSERT_TRUE(testsupport::eventually([&] {
        return value("RO1", "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'velantrix-update'") == "0";
    }));
    onProgress = nullptr;
    pointAt(cluster.port());
    pass("RO1");
    EXPECT_EQ(value("RO1", "SELECT count(DISTINCT n) || '/' || count(*) FROM efect"), "2000/2000");
    EXPECT_EQ(column("RO1", "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"N", "Y"}));
}

// A new release's pass over a company whose rows are all recorded waits for
// a handful of round trips however long the script is: its set-up, its
// checks, its writes before the loop, the one row it sends, its end.
TEST_F(EngineTest, ANewReleasesPassWaitsForAFewRoundTrips) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{"SELECT 1"};
        for (int i = 1; i <= 1000; ++i) t.push_back("INSERT INTO efect VALUES (" + std::to_string(i) + ")");
        return t;
    }();
    useStatements(std::vector<std::string_view>(texts.begin(), texts.end()));
    createCompany("RO1");
    cluster.execute("db1", "SET ROLE demo; CREATE TABLE efect (n integer)");
    pass("RO1");
    connection.Close();

    testsupport::Relay relay(cluster.host(), cluster.port());
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate("RO1"), false));
        registry.WriteString("Port", std::to_string(relay.port()));
    }
    label = "Update la versiunea urmatoare";
    ASSERT_TRUE(open("RO1"));
    auto settings = [&] {
        db::Query query(connection);
        query.SetSQL("SELECT current_setting('synchronous_commit') || ' ' || current_setting('DateStyle') || ' ' || "
                     "current_setting('statement_timeout') s");
        query.Open();
        return query.FieldByName("s").AsString();
    };
    const std::string before = settings();
    relay.traffic();
    EXPECT_EQ(runPass("RO1"), engine::PassOutcome::Completed);
    const testsupport::Relay::Traffic traffic = relay.traffic();
    EXPECT_LE(traffic.turns, 8);
    EXPECT_EQ(traffic.connections, 0);
    EXPECT_EQ(value("RO1", "SELECT count(*) FROM efect"), "1000");
    EXPECT_EQ(column("RO1", "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"Y", "Y"}));
    // The session's settings are given back.
    EXPECT_EQ(settings(), before);
}

TEST_P(StatementLogTest, ARowThatRemovesARecordMakesThatRowRunAgainInTheSamePass) {
    // However the removal is written, the removed record's row runs again.
    const std::string removals[] = {
        "DELETE FROM frazeupgrade WHERE fraza = 'INSERT INTO r VALUES (1)'",
        "/* again */ DELETE FROM frazeupgrade WHERE fraza = 'INSERT INTO r VALUES (1)'",
        "WITH d AS (DELETE FROM frazeupgrade WHERE fraza = 'INSERT INTO r VALUES (1)' RETURNING 1) SELECT count(*) "
        "FROM d",
    };
    int company = 1;
    for (const std::string& removal : removals) {
        const std::string entry = "RO" + std::to_string(company++);
        useStatements({"SELECT 1", "CREATE TABLE r (n integer)", removal, "INSERT INTO r VALUES (1)"});
        label = kLabel;
        createCompany(entry);
        pass(entry);
        label = "Update la versiunea urmatoare";
        pass(entry);
        EXPECT_EQ(value(entry, "SELECT count(*) FROM r"), "2") << removal;
    }
}

TEST_P(StatementLogTest, APassThatEndsInAnErrorGivesBackItsLockAndSettings) {
    createCompany("RO1");
    ASSERT_TRUE(open("RO1"));
    auto settings = [&] {
        db::Query setting(connection);
        setting.SetSQL("SELECT current_setting('synchronous_commit') || ' ' || current_setting('DateStyle') s");
        setting.Open();
        return setting.FieldByName("s").AsString();
    };
    const std::string before = settings();
    engine::Pass pass{
        .connection = connection,
        .versionLabel = label,
        .statements = statements,
        .progress =
            [](int done, int) {
                if (done >= 2) throw std::runtime_error("the window went away");
            },
        .loop = loop,
        .watchTimes = kShortWatch,
    };
    EXPECT_THROW(engine::actualizeazaBaza(pass, "RO1"), std::runtime_error);
    // Another session obtains the pass lock at once.
    EXPECT_EQ(value("RO1", "SELECT pg_try_advisory_lock(7381942051)"), "t");
    // The one-by-one loop keeps its connection: the settings are back.
    if (connection.Connected()) {
        EXPECT_EQ(settings(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLoops, StatementLogTest,
                         ::testing::Values(engine::LoopMode::Pipeline, engine::LoopMode::OneByOne),
                         [](const auto& info) {
                             return info.param == engine::LoopMode::Pipeline ? "Pipeline" : "OneByOne";
                         });

// The two loops leave the same statement log, pass log and report, row for row.
TEST_F(EngineTest, BothLoopsLeaveTheSameOutcome) {
    useStatements(kScript);
    struct Outcome {
        std::vector<std::string> notApplied, log, passes, data;
    };
    auto run = [&](const std::string& entry, engine::LoopMode mode) {
        loop = mode;
        createCompany(entry);
        notAppliedTexts.clear();
        label = kLabel;
        pass(entry);
        label = "Update la versiunea urmatoare";
        pass(entry);
        return Outcome{notApplied(), column(entry, "SELECT fraza FROM frazeupgrade ORDER BY fraza"),
                       column(entry, "SELECT versiuneUpdate || executat FROM logupdate ORDER BY idlogupdate"),
                       column(entry, "SELECT n::text FROM t UNION ALL SELECT 'tarziu' || n FROM tarziu")};
    };
    Outcome pipelined = run("RO31", engine::LoopMode::Pipeline);
    Outcome oneByOne = run("RO32", engine::LoopMode::OneByOne);
    EXPECT_EQ(pipelined.notApplied, oneByOne.notApplied);
    EXPECT_EQ(pipelined.log, oneByOne.log);
    EXPECT_EQ(pipelined.passes, oneByOne.passes);
    EXPECT_EQ(pipelined.data, oneByOne.data);
}

}  // namespace
