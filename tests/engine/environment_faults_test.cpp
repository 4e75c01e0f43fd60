// Success means success: a fault of the environment ends the pass open (no
// 'Y', the next run passes again) and says why, naming the row; settings of
// the database that would make a healthy pass fail (timeouts) do not reach
// the pass; a conflict with another session is retried; a look the server
// refuses does not end the pass. Each case runs a pass with the fault in
// place, then removes it and runs again: the second pass completes with
// every row in effect that a clean run has.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/dry_run.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/registry/registry.h"
#include "companies/company_register.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"
#include "tests/engine/updater_process.h"

namespace {

using namespace std::chrono_literals;

const std::vector<std::string_view> kScript = {
    "SELECT 1",
    "CREATE TABLE a (n integer)",
    "INSERT INTO a VALUES (1)",
    "CREATE TABLE b (n integer)",
    // Longer than the database's statement_timeout where a case sets
    // proba.pauza; no wait elsewhere.
    "SELECT pg_sleep(current_setting('proba.pauza', true)::float)",
    "ALTER TABLE pre ADD COLUMN m integer",  // needs the lock a reader holds
    // Locks pre2, then pre3: the other order than the deadlocking session's,
    // which gets the time to lock pre3 where a case sets proba.pauza_blocare.
    "DO $$ BEGIN PERFORM 1 FROM pre2 FOR UPDATE; PERFORM pg_sleep(current_setting('proba.pauza_blocare', "
    "true)::float); UPDATE pre3 SET n = 2; END $$",
    "INSERT INTO b VALUES (1)",
    "CREATE OR REPLACE FUNCTION f() RETURNS integer LANGUAGE sql AS 'SELECT 1'",  // demo's, unless a case gives it away
};

// Every row but the first (which runs unrecorded) takes effect in a clean run.
std::vector<std::string> allRecorded() {
    std::vector<std::string> texts(kScript.begin() + 1, kScript.end());
    std::sort(texts.begin(), texts.end());
    return texts;
}


class EnvironmentFaultsTest : public EngineTest, public ::testing::WithParamInterface<engine::LoopMode> {
protected:
    void SetUp() override {
        loop = GetParam();
        useStatements(kScript);
    }

    // The pass's session, once it runs the row that starts with `start`.
    bool passRuns(const std::string& entry, const std::string& start) {
        return value(entry,
                     "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'velantrix-update' AND state = "
                     "'active' AND query LIKE '" +
                         start + "%'") != "0";
    }
};

TEST_P(EnvironmentFaultsTest, AFaultOfTheEnvironmentNeverEndsAPassAsDone) {
    struct Case {
        const char* name;
        std::function<void(const std::string& entry)> setUp;
        // The first pass: completed, or ended by an error whose type, code
        // and message parts are these.
        std::function<bool(const std::exception_ptr&)> endedBy;  // empty: completed
        std::string sqlState;
        std::vector<std::string> says;
        std::function<void(const std::string& entry)> tearDown;
        bool noPassStarted;  // refused before writing a pass row
    };
    auto is = [](auto probe) {
        return [](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const decltype(probe)&) {
                return true;
            } catch (...) {
                return false;
            }
        };
    };
    std::optional<std::jthread> other;
    std::optional<testsupport::OtherSession> super;
    std::vector<std::string> shown;
    onWaiting = [&](const std::string& what) { shown.push_back(what); };

    const Case cases[] = {
        {"disk full at a row",
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry),
                             "CREATE FUNCTION plin() RETURNS event_trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                             "current_query() LIKE 'CREATE TABLE b%' THEN RAISE EXCEPTION 'could not extend file: No "
                             "space left on device' USING ERRCODE = '53100'; END IF; END $$; CREATE EVENT TRIGGER "
                             "disc_plin ON ddl_command_start EXECUTE FUNCTION plin()");
         },
         is(db::ResourceError("", "")),
         "53100",
         {"randul 3: ", "No space left on device"},
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "DROP EVENT TRIGGER disc_plin");
         },
         false},
        {"the database's lock_timeout while a reader holds a table",
         [&](const std::string& entry) {
             const std::string db = companies::numeBaza(entry);
             cluster.execute("postgres", "ALTER DATABASE " + db + " SET lock_timeout = '200ms'");
             super.emplace(cluster, db, "alt-program", "postgres");
             super->exec("BEGIN");
             super->exec("SELECT count(*) FROM pre");
             other.emplace([&] {
                 std::this_thread::sleep_for(1500ms);
                 super->exec("COMMIT");
             });
         },
         {},
         {},
         {},
         [&](const std::string&) { other.reset(); },
         false},
        {"the database's statement_timeout",
         [&](const std::string& entry) {
             const std::string db = companies::numeBaza(entry);
             cluster.execute("postgres", "ALTER DATABASE " + db + " SET statement_timeout = '40ms'");
             cluster.execute("postgres", "ALTER DATABASE " + db + " SET proba.pauza = '0.3'");
         },
         {},
         {},
         {},
         [](const std::string&) {},
         false},
        {"a deadlock with another session",
         [&](const std::string& entry) {
             const std::string db = companies::numeBaza(entry);
             cluster.execute("postgres", "ALTER DATABASE " + db + " SET proba.pauza_blocare = '0.5'");
             super.emplace(cluster, db, "alt-program", "postgres");
             // The other session waits long before it looks for deadlocks:
             // the pass's row is the one the server rolls back.
             super->exec("BEGIN");
             super->exec("SET LOCAL deadlock_timeout = '20s'");
             super->exec("UPDATE pre3 SET n = 3");
             other.emplace([&, entry] {
                 if (!testsupport::eventually([&] { return passRuns(entry, "DO $$"); })) return;
                 std::this_thread::sleep_for(100ms);
                 super->exec("UPDATE pre2 SET n = 3");  // waits for the row's lock until the row is rolled back
                 super->exec("COMMIT");
             });
         },
         {},
         {},
         {},
         [&](const std::string&) { other.reset(); },
         false},
        {"a cancel by the administrator",
         [&](const std::string& entry) {
             cluster.execute("postgres", "ALTER DATABASE " + companies::numeBaza(entry) + " SET proba.pauza = '0.3'");
             // Until the pass ends: the row's sleep is short.
             other.emplace([&, entry](std::stop_token stop) {
                 while (!stop.stop_requested())
                     value(entry,
                           "SELECT count(pg_cancel_backend(pid)) FROM pg_stat_activity WHERE application_name = "
                           "'velantrix-update' AND state = 'active' AND query LIKE 'SELECT pg_sleep%'");
             });
         },
         is(db::Canceled("", "")),
         "57014",
         {"randul 4: ", "canceling statement due to user request"},
         [&](const std::string&) { other.reset(); },
         false},
        {"a read-only database",
         [&](const std::string& entry) {
             cluster.execute("postgres", "ALTER DATABASE " + companies::numeBaza(entry) +
                                             " SET default_transaction_read_only = on");
         },
         is(db::ReadOnlyError("", "")),
         "25006",
         {"tabela logupdate nu a putut fi creata: ", "read-only transaction"},
         [&](const std::string& entry) {
             cluster.execute("postgres", "ALTER DATABASE " + companies::numeBaza(entry) +
                                             " SET default_transaction_read_only = off");
         },
         true},
        {"no CREATE in schema public",
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry),
                             "SET ROLE demo; CREATE TABLE logupdate (idlogupdate SERIAL PRIMARY KEY, versiuneUpdate "
                             "VARCHAR(254) NOT NULL, momentstart TIMESTAMP NOT NULL DEFAULT current_timestamp, "
                             "momentend TIMESTAMP, modul VARCHAR(100) NOT NULL, descriere TEXT NOT NULL, executat "
                             "VARCHAR(1)); RESET ROLE; ALTER SCHEMA public OWNER TO postgres; REVOKE CREATE ON "
                             "SCHEMA public FROM PUBLIC");
         },
         is(db::PrivilegeError("", "")),
         "42501",
         {"utilizatorul demo nu are dreptul CREATE in schema public"},
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "GRANT CREATE ON SCHEMA public TO demo");
         },
         true},
        {"a table demo may not alter",
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "CREATE TABLE straina (n integer)");
         },
         is(db::PrivilegeError("", "")),
         "42501",
         {"utilizatorul demo nu poate modifica straina (proprietar postgres)"},
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "ALTER TABLE straina OWNER TO demo");
         },
         true},
        {"the statement log refused to the administrator",
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "REVOKE INSERT ON frazeupgrade FROM demo");
         },
         is(db::PrivilegeError("", "")),
         "42501",
         {"randul ", "permission denied for table frazeupgrade"},
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "GRANT INSERT ON frazeupgrade TO demo");
         },
         false},
        {"a function of the database demo does not own",
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "CREATE FUNCTION f() RETURNS integer LANGUAGE sql AS 'SELECT 2'");
         },
         is(db::PrivilegeError("", "")),
         "42501",
         {"randul 8: ", "must be owner of function f"},
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry), "ALTER FUNCTION f() OWNER TO demo");
         },
         false},
        {"a look the server refuses",
         [&](const std::string& entry) {
             cluster.execute("postgres", "ALTER ROLE demo CONNECTION LIMIT 1");
             super.emplace(cluster, companies::numeBaza(entry), "alt-program", "postgres");
             super->exec("BEGIN");
             super->exec("LOCK TABLE pre IN ACCESS EXCLUSIVE MODE");
             other.emplace([&, entry] {
                 testsupport::eventually([&] { return passRuns(entry, "ALTER TABLE pre"); });
                 std::this_thread::sleep_for(2000ms);
                 super->exec("COMMIT");
             });
         },
         {},
         {},
         {},
         [&](const std::string&) {
             other.reset();
             cluster.execute("postgres", "ALTER ROLE demo CONNECTION LIMIT -1");
         },
         false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entry = "RO" + std::to_string(7000 + ++number);
        createCompany(entry);
        cluster.execute(companies::numeBaza(entry),
                        "SET ROLE demo; CREATE TABLE pre (n integer); INSERT INTO pre VALUES (1); CREATE TABLE pre2 "
                        "(n integer); INSERT INTO pre2 VALUES (1); CREATE TABLE pre3 (n integer); INSERT INTO pre3 "
                        "VALUES (1)");
        shown.clear();
        failures.clear();
        c.setUp(entry);
        ASSERT_TRUE(open(entry));
        std::exception_ptr error;
        try {
            EXPECT_EQ(runPass(entry), engine::PassOutcome::Completed);
        } catch (...) {
            error = std::current_exception();
        }
        c.tearDown(entry);
        other.reset();
        super.reset();
        if (c.endedBy) {
            ASSERT_TRUE(error) << "the pass completed";
            EXPECT_TRUE(c.endedBy(error));
            try {
                std::rethrow_exception(error);
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.sqlState(), c.sqlState) << e.what();
                for (const std::string& part : c.says)
                    EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
            }
            if (c.noPassStarted)
                EXPECT_TRUE(value(entry, "SELECT to_regclass('logupdate') IS NULL") == "t" ||
                            value(entry, "SELECT count(*) FROM logupdate") == "0");
            else
                EXPECT_EQ(column(entry, "SELECT coalesce(executat, 'NULL') FROM logupdate"),
                          (std::vector<std::string>{"NULL"}));
        } else {
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the pass ended with: " << e.what();
                }
            }
            // Nothing failed for want of a wait: every row took effect.
            for (const engine::RowFailure& row : failures)
                ADD_FAILURE() << "row " << row.index << " did not take effect: " << row.message;
        }
        if (std::string(c.name) == "a deadlock with another session") {
            // The server did roll the row back once: the row ran again.
            EXPECT_TRUE(testsupport::eventually([&] {
                return value(entry, "SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()") != "0";
            }));
        }
        if (std::string(c.name) == "a look the server refuses") {
            bool refusedShown = false;
            for (const std::string& what : shown)
                refusedShown = refusedShown || (what.find("nu poate fi verificata") != std::string::npos &&
                                                what.find("53300") != std::string::npos);
            EXPECT_TRUE(refusedShown);
        }

        // The fault removed, the next run completes with every row in effect.
        connection.Close();
        if (c.endedBy) {
            ASSERT_TRUE(open(entry));
            EXPECT_EQ(runPass(entry), engine::PassOutcome::Completed);
        }
        EXPECT_EQ(column(entry, "SELECT fraza FROM frazeupgrade ORDER BY fraza"), allRecorded());
        // In the script's order, across the fault: no row took effect before
        // one above it that a fault or another session held up.
        EXPECT_EQ(column(entry, "SELECT fraza FROM frazeupgrade ORDER BY xmin::text::bigint"),
                  std::vector<std::string>(kScript.begin() + 1, kScript.end()));
        EXPECT_EQ(value(entry, "SELECT count(*) FROM logupdate WHERE executat = 'Y'"), "1");
        connection.Close();
    }
}

// A pass that a fault ended goes on as if nothing had happened: no row after
// the faulty one committed before the fault was known, and a row that failed
// as its own before the fault is not run again, although a later row has
// since made it possible (a clean pass runs each row once).
TEST_P(EnvironmentFaultsTest, APassThatGoesOnAfterAFaultEndsAsOneCleanPass) {
    useStatements({"SELECT 1", "INSERT INTO t VALUES (1)", "CREATE TABLE t (n integer)", "CREATE TABLE u (n integer)",
                   "INSERT INTO t VALUES (2)"});
    createCompany("RO7301");
    createCompany("RO7302");
    cluster.execute("db7301",
                    "CREATE SCHEMA testare; CREATE FUNCTION testare.plin() RETURNS event_trigger LANGUAGE plpgsql AS $$ "
                    "BEGIN IF current_query() LIKE 'CREATE TABLE u%' THEN RAISE EXCEPTION 'could not extend file: No "
                    "space left on device' USING ERRCODE = '53100'; END IF; END $$; CREATE EVENT TRIGGER disc_plin ON "
                    "ddl_command_start EXECUTE FUNCTION testare.plin()");
    ASSERT_TRUE(open("RO7301"));
    EXPECT_THROW(runPass("RO7301"), db::ResourceError);
    connection.Close();
    // Nothing after the full disk's row took effect.
    EXPECT_EQ(column("RO7301", "SELECT fraza FROM frazeupgrade ORDER BY fraza"),
              (std::vector<std::string>{"CREATE TABLE t (n integer)"}));
    EXPECT_EQ(value("RO7301", "SELECT count(*) FROM t"), "0");
    EXPECT_EQ(rows("RO7301", "SELECT nrrand, sqlstate, fraza FROM logfaraefect"),
              (std::vector<std::vector<std::string>>{{"1", "42P01", "INSERT INTO t VALUES (1)"}}));

    cluster.execute("db7301", "DROP SCHEMA testare CASCADE");
    // A dry run then foretells the pass that goes on: row 1 as it was found.
    std::vector<std::string> foretold;
    std::size_t wouldTakeEffect = 0;
    ASSERT_TRUE(open("RO7301"));
    const engine::DryRun dryRun{connection,
                                label,
                                statements,
                                [&](const engine::RowFailure& row) {
                                    foretold.push_back(std::to_string(row.index) + " " + row.sqlState);
                                },
                                [&](std::size_t) { ++wouldTakeEffect; },
                                {},
                                {},
                                nullptr,
                                {},
                                kShortWatch};
    EXPECT_EQ(engine::simuleazaTrecerea(dryRun).outcome, engine::DryRunOutcome::Simulated);
    connection.Close();
    EXPECT_EQ(foretold, (std::vector<std::string>{"1 42P01", "2 23505"}));
    EXPECT_EQ(wouldTakeEffect, 3u);  // rows 0, 3 and 4
    failures.clear();
    pass("RO7301");
    pass("RO7302");
    connection.Close();
    for (const char* entry : {"RO7301", "RO7302"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(column(entry, "SELECT n FROM t ORDER BY n"), (std::vector<std::string>{"2"}));
        EXPECT_EQ(value(entry, "SELECT to_regclass('u') IS NOT NULL"), "t");
        EXPECT_EQ(value(entry, "SELECT count(*) FROM frazeupgrade"), "3");
        // The pass that completed keeps its rows without effect for the next one.
        EXPECT_EQ(rows(entry, "SELECT nrrand, incheiat FROM logfaraefect"),
                  (std::vector<std::vector<std::string>>{{"1", "t"}}));
    }
    // Each pass said why row 1 did not take effect: the one that went on, as
    // it was found (and that the row recorded before the fault was so).
    std::vector<engine::RowFailure> own;
    for (const engine::RowFailure& row : failures)
        if (!row.atRecord) own.push_back(row);
    ASSERT_EQ(own.size(), 2u);
    for (const engine::RowFailure& row : own) {
        EXPECT_EQ(row.index, 1u);
        EXPECT_EQ(row.sqlState, "42P01");
        EXPECT_NE(row.message.find("\"t\" does not exist"), std::string::npos) << row.message;
    }
}

// The pass's settings are its own: whatever the database says, and given
// back when it ends.
TEST_P(EnvironmentFaultsTest, ThePassWaitsAsLongAsTheUpdateNeedsAndGivesTheSettingsBack) {
    createCompany("RO7100");
    cluster.execute("postgres", "ALTER DATABASE db7100 SET statement_timeout = '40ms'");
    cluster.execute("postgres", "ALTER DATABASE db7100 SET lock_timeout = '50ms'");
    cluster.execute("postgres", "ALTER DATABASE db7100 SET idle_in_transaction_session_timeout = '60s'");
    useStatements({"SELECT 1",
                   "CREATE TABLE seen AS SELECT current_setting('statement_timeout') st, "
                   "current_setting('lock_timeout') lt, current_setting('idle_in_transaction_session_timeout') it, "
                   "current_setting('client_connection_check_interval') cc"});
    ASSERT_TRUE(open("RO7100"));
    auto settings = [&] {
        db::Query query(connection);
        query.SetSQL(
            "SELECT current_setting('statement_timeout') || ' ' || current_setting('lock_timeout') || ' ' || "
            "current_setting('idle_in_transaction_session_timeout') || ' ' || "
            "current_setting('client_connection_check_interval') s");
        query.Open();
        return query.FieldByName("s").AsString();
    };
    const std::string before = settings();
    EXPECT_EQ(before, "40ms 50ms 1min 0");
    EXPECT_EQ(runPass("RO7100"), engine::PassOutcome::Completed);
    EXPECT_EQ(rows("RO7100", "SELECT st, lt, it, cc FROM seen"),
              (std::vector<std::vector<std::string>>{{"0", "0", "0", "2s"}}));
    EXPECT_EQ(settings(), before);
}

// The whole program: a company whose disk fills mid-pass is not updated,
// says why on the report and in its cause line, exits 1 and keeps its pass
// open; the other company is updated. Once the disk has room, the next run
// brings it to every row a clean database has.
TEST_F(EngineTest, ADiskFullMidPassIsACompanyNotUpdatedAndTheNextRunCompletesIt) {
    for (const char* entry : {"RO7201", "RO7202"}) {
        createOlderCompany(entry);
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza(entry), "");
    }
    cluster.execute("db7201",
                    "CREATE SCHEMA testare; CREATE SEQUENCE testare.ddl_numar; CREATE FUNCTION testare.plin() RETURNS "
                    "event_trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN IF nextval('testare.ddl_numar') >= "
                    "40 THEN RAISE EXCEPTION 'could not extend file: No space left on device' USING ERRCODE = "
                    "'53100'; END IF; END $$; CREATE EVENT TRIGGER disc_plin ON ddl_command_start EXECUTE FUNCTION "
                    "testare.plin()");

    testsupport::UpdaterProcess full(store.path(), "plin");
    EXPECT_EQ(full.wait(), 1);
    const std::string out = full.out(), err = full.err();
    EXPECT_NE(out.find("Update-ul firmei RO7201 s-a oprit din cauza unei erori a serverului; update-ul nu s-a "
                       "finalizat si se va relua la urmatoarea rulare."),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("NU S-A FACUT UPDATE pentru RO7201"), std::string::npos) << out;
    EXPECT_EQ(out.find("UPDATE finalizat cu SUCCES pentru RO7201"), std::string::npos) << out;
    EXPECT_NE(out.find("UPDATE finalizat cu SUCCES pentru RO7202"), std::string::npos) << out;
    const std::size_t cause = err.find("Cauza pentru RO7201: actualizarea s-a oprit cu eroarea: randul ");
    ASSERT_NE(cause, std::string::npos) << err;
    const std::string line = err.substr(cause, err.find('\n', cause) - cause);
    EXPECT_NE(line.find("No space left on device"), std::string::npos) << line;
    EXPECT_NE(line.find("[SQLSTATE 53100]"), std::string::npos) << line;
    EXPECT_EQ(column("RO7201", "SELECT coalesce(executat, 'NULL') FROM logupdate"), (std::vector<std::string>{"NULL"}));

    cluster.execute("db7201", "DROP EVENT TRIGGER disc_plin");
    testsupport::UpdaterProcess again(store.path(), "din-nou");
    EXPECT_EQ(again.wait(), 0) << again.out() << again.err();
    EXPECT_EQ(column("RO7201", "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"N", "Y"}));
    const std::string recorded = "SELECT fraza FROM frazeupgrade ORDER BY fraza";
    EXPECT_TRUE(column("RO7201", recorded) == column("RO7202", recorded));
}

INSTANTIATE_TEST_SUITE_P(BothLoops, EnvironmentFaultsTest,
                         ::testing::Values(engine::LoopMode::Pipeline, engine::LoopMode::OneByOne),
                         [](const auto& info) {
                             return info.param == engine::LoopMode::Pipeline ? "Pipeline" : "OneByOne";
                         });

}  // namespace
