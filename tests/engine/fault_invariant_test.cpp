// A fault never changes what a company ends with: the real script over an
// older installation, ended by a fault of the environment part way, then
// passed again once the fault is gone, leaves the schema (column order
// included), the data and the records of one clean pass. The faults are
// met at rows that take no sequence value: a row rolled back after drawing
// one would leave a gap that no pass can give back (sequences are outside
// transactions in PostgreSQL).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "companies/company_register.h"
#include "companies/naming.h"
#include "platform/db/db_error.h"
#include "platform/registry/registry.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"
#include "tests/engine/updater_process.h"

namespace {

using namespace std::chrono_literals;

class FaultInvariantTest : public EngineTest {
protected:
    struct Outcome {
        std::string schema, data;
        std::vector<std::string> records;
        std::vector<std::string> recordOrder;  // as they were made: the rows' order of effect
    };

    // The schema as dumped (its order kept: a column's place counts), the
    // data without the updater's own tables (whose times and pass numbers
    // differ by nature) in sorted lines, and the records in sorted order.
    Outcome outcomeOf(const std::string& entry) {
        Outcome outcome;
        const std::string db = companies::numeBaza(entry);
        outcome.schema = cluster.dump(db, {"--schema-only"});
        outcome.data = testsupport::sortedLines(
            cluster.dump(db, {"--data-only", "-T", "frazeupgrade", "-T", "logupdate", "-T", "logupdate_idlogupdate_seq",
                              "-T", "logverificare", "-T", "logfaraefect"}));
        outcome.records = column(entry, "SELECT fraza FROM frazeupgrade ORDER BY fraza");
        // Less the rows that run again on every pass by design (their records
        // are removed before each pass): a pass that goes on runs them once more.
        outcome.recordOrder = column(entry,
                                     "SELECT fraza FROM frazeupgrade WHERE fraza NOT LIKE '%DELETE FROM frazeupgrade "
                                     "WHERE fraza%' AND fraza NOT LIKE '%UPDATE setaridiverse SET valoarecurenta = 1 "
                                     "WHERE idsetaridiverse = 193%' ORDER BY xmin::text::bigint");
        return outcome;
    }

    void expectSame(const Outcome& got, const Outcome& clean) {
        EXPECT_TRUE(got.schema == clean.schema) << "the schema differs from one clean pass";
        EXPECT_TRUE(got.data == clean.data) << "the data differ from one clean pass";
        EXPECT_TRUE(got.records == clean.records) << "the records differ from one clean pass";
        if (got.recordOrder != clean.recordOrder) {
            std::size_t at = 0;
            while (at < got.recordOrder.size() && at < clean.recordOrder.size() &&
                   got.recordOrder[at] == clean.recordOrder[at])
                ++at;
            ADD_FAILURE() << "rows took effect in another order, from record " << at << ": "
                          << (at < got.recordOrder.size() ? got.recordOrder[at].substr(0, 80) : "(none)")
                          << " instead of "
                          << (at < clean.recordOrder.size() ? clean.recordOrder[at].substr(0, 80) : "(none)");
        }
    }

    std::size_t rowStarting(std::string_view start) const {
        for (std::size_t i = 0; i < statements.size(); ++i)
            if (statements[i].substr(0, start.size()) == start) return i;
        throw std::runtime_error("no row starts with " + std::string(start));
    }

    // The pid of the session of the pass once it waits for a lock at a row
    // starting with `start`; 0 when it never gets there.
    std::string passWaitingAt(const std::string& entry, const std::string& start) {
        std::string pid = "0";
        testsupport::eventually([&] {
            const auto found = rows(entry,
                                    "SELECT pid FROM pg_stat_activity WHERE application_name = 'velantrix-update' AND "
                                    "wait_event_type = 'Lock' AND query LIKE '" +
                                        start + "%'");
            if (!found.empty()) pid = found[0][0];
            return !found.empty();
        });
        return pid;
    }
};

TEST_F(FaultInvariantTest, APassEndedByAFaultAndPassedAgainEndsAsOneCleanPass) {
    createOlderCompany("RO9100");
    pass("RO9100");
    connection.Close();
    const Outcome clean = outcomeOf("RO9100");
    ASSERT_GT(clean.records.size(), 5000u);

    // The rows where the faults are met: none draws a sequence value.
    const std::size_t diskRow = rowStarting("CREATE TABLE cmdepartament");
    const std::size_t rightRow = rowStarting("CREATE OR REPLACE FUNCTION generate_create_table_statement");
    ASSERT_GT(script::rowsInOrder().at(diskRow).number, 1000);
    ASSERT_EQ(script::rowsInOrder().at(rightRow).number, 1907);

    std::optional<testsupport::OtherSession> holder;
    std::optional<std::jthread> other;
    // The pass waits for a lock another session holds on an older table the
    // script alters first after row 1500 (denreper) or 2000 (um).
    auto holdTable = [&](const std::string& entry, const std::string& table) {
        holder.emplace(cluster, companies::numeBaza(entry), "alt-program", "postgres");
        holder->exec("BEGIN");
        holder->exec("LOCK TABLE " + table + " IN ACCESS SHARE MODE");
    };

    struct Case {
        const char* name;
        std::function<void(const std::string& entry)> fault;  // set up, and met during the first pass
        std::function<void(const std::string& entry)> mend;   // after the first pass
        bool byTheProgram = false;                            // the first pass is the whole program's, killed
        // The data are compared too: not after a crash, where sequences may
        // have jumped ahead (the rows' commits, lost with their records, run again).
        bool sameData = true;
        // The pass does not end: the row that lost runs again in its place.
        bool completes = false;
    };
    const Case cases[] = {
        {"a full disk at a row past 1000",
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry),
                             "CREATE SCHEMA testare; CREATE FUNCTION testare.plin() RETURNS event_trigger LANGUAGE "
                             "plpgsql AS $$ BEGIN IF current_query() LIKE 'CREATE TABLE cmdepartament%' THEN RAISE "
                             "EXCEPTION 'could not extend file: No space left on device' USING ERRCODE = '53100'; END "
                             "IF; END $$; CREATE EVENT TRIGGER disc_plin ON ddl_command_start EXECUTE FUNCTION "
                             "testare.plin()");
         },
         [&](const std::string& entry) { cluster.execute(companies::numeBaza(entry), "DROP SCHEMA testare CASCADE"); }},
        {"a right missing at row 1907",
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry),
                             "CREATE FUNCTION generate_create_table_statement(p_table_name character varying) "
                             "RETURNS text LANGUAGE sql AS 'SELECT ''''::text'");
         },
         [&](const std::string& entry) {
             cluster.execute(companies::numeBaza(entry),
                             "ALTER FUNCTION generate_create_table_statement(character varying) OWNER TO demo");
         }},
        {"the session ended by the administrator past row 1500",
         [&](const std::string& entry) {
             holdTable(entry, "denreper");
             other.emplace([&, entry] {
                 const std::string pid = passWaitingAt(entry, "ALTER TABLE denreper");
                 value(entry, "SELECT pg_terminate_backend(" + pid + ")");
             });
         },
         [&](const std::string&) {
             other.reset();
             holder.reset();
         }},
        {"the server restarted past row 1500",
         [&](const std::string& entry) {
             holdTable(entry, "denreper");
             other.emplace([&, entry] {
                 passWaitingAt(entry, "ALTER TABLE denreper");
                 cluster.stop();
                 cluster.start();
             });
         },
         [&](const std::string&) {
             other.reset();
             holder.reset();
         }},
        {"the updater killed past row 2000",
         [&](const std::string& entry) {
             holdTable(entry, "um");
             reg::Registry registry(reg::RootKey::ClassesRoot);
             ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
             registry.WriteString(companies::inverseaza(entry), "");
         },
         [&](const std::string& entry) {
             holder.reset();
             // The server ends the killed updater's session once it sees it gone.
             EXPECT_TRUE(testsupport::eventually([&] {
                 return value(entry,
                              "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'velantrix-update'") ==
                        "0";
             }));
         },
         true},
        {"a deadlock with a user's session at the cotatva rows",
         [&](const std::string& entry) {
             // The user's session has the record of row 37 on its way; once
             // the pass waits for it, the session wants what the pass holds.
             holder.emplace(cluster, companies::numeBaza(entry), "alt-program", "postgres");
             holder->exec("BEGIN");
             holder->exec("SET LOCAL deadlock_timeout = '20s'");
             holder->exec("INSERT INTO frazeupgrade (fraza) VALUES ($texte$" +
                          std::string(statements[rowStarting("insert into cotatva (cotatva) values(19)")]) +
                          "$texte$)");
             other.emplace([&, entry] {
                 passWaitingAt(entry, "INSERT INTO frazeupgrade");
                 try {
                     holder->exec("LOCK TABLE frazeupgrade IN SHARE MODE");  // until the pass's row is rolled back
                     std::this_thread::sleep_for(300ms);
                     holder->exec("ROLLBACK");
                 } catch (const std::exception& error) {
                     ADD_FAILURE() << "the user's session: " << error.what();
                 }
             });
         },
         [&](const std::string&) {
             other.reset();
             holder.reset();
         },
         false,
         true,
         true},
        {"the server crashed past row 2500, its last commits lost",
         [&](const std::string& entry) {
             other.emplace([&, entry] {
                 testsupport::eventually([&] {
                     return std::stoi(value(entry, "SELECT count(*) FROM frazeupgrade")) >= 2500;
                 });
                 cluster.crash();
                 cluster.start();
             });
         },
         [&](const std::string&) { other.reset(); },
         false,
         false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entry = "RO" + std::to_string(9100 + ++number);
        createOlderCompany(entry);
        c.fault(entry);
        if (c.byTheProgram) {
            testsupport::UpdaterProcess updater(store.path(), "ucis");
            const std::string pid = passWaitingAt(entry, "ALTER TABLE um");
            ASSERT_NE(pid, "0");
            updater.signal(SIGKILL);
            EXPECT_EQ(updater.wait(), 128 + SIGKILL);
        } else if (c.completes) {
            ASSERT_TRUE(open(entry));
            EXPECT_EQ(runPass(entry), engine::PassOutcome::Completed);
            connection.Close();
            c.mend(entry);
            EXPECT_NE(value(entry, "SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"), "0");
            expectSame(outcomeOf(entry), clean);
            continue;
        } else {
            ASSERT_TRUE(open(entry));
            EXPECT_THROW(runPass(entry), db::EnvironmentError);
            connection.Close();
        }
        c.mend(entry);
        EXPECT_EQ(column(entry, "SELECT coalesce(executat, 'NULL') FROM logupdate"), (std::vector<std::string>{"NULL"}));
        // Rows were kept before the fault, and a pass goes on from them.
        EXPECT_NE(value(entry, "SELECT count(*) FROM logfaraefect"), "0");
        ASSERT_TRUE(open(entry));
        EXPECT_EQ(runPass(entry), engine::PassOutcome::Completed);
        connection.Close();
        Outcome got = outcomeOf(entry);
        if (!c.sameData) got.data = clean.data;
        expectSame(got, clean);
    }
}

}  // namespace
