// The dry run against real passes: on the fixture of an older installation
// (with duplicates where the script makes a column unique), for a first pass
// and for a new release, its prediction is the pass's outcome row for row in
// both loops, and it leaves the database as it found it.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/dry_run.h"
#include "engine/row_class.h"
#include "platform/system/system.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/files.h"

namespace {

struct Row {
    std::size_t index;
    std::string sqlState;
    engine::RowClass rowClass;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "row at " << row.index << " [" << row.sqlState << "] " << engine::rowClassKey(row.rowClass);
}

// A row as the pass (or the dry run) sorted it.
Row rowOf(const engine::RowFailure& failure) { return {failure.index, failure.sqlState, failure.rowClass}; }

class DryRunTest : public EngineTest, public ::testing::WithParamInterface<engine::LoopMode> {
protected:
    std::vector<Row> predicted;  // by the last dry run that simulated
    struct Prediction {
        engine::DryRunOutcome outcome;
        std::vector<Row> notApplied;
        std::size_t wouldTakeEffect = 0;
    };

    Prediction dryRun(const std::string& entry) {
        EXPECT_TRUE(open(entry));
        Prediction prediction{};
        const engine::DryRun run{
            .connection = connection,
            .versionLabel = label,
            .statements = statements,
            .notApplied = [&](const engine::RowFailure& row) { prediction.notApplied.push_back(rowOf(row)); },
            .wouldTakeEffect = [&](std::size_t) { ++prediction.wouldTakeEffect; },
            .watchTimes = kShortWatch,
        };
        prediction.outcome = engine::simuleazaTrecerea(run).outcome;
        connection.Close();
        return prediction;
    }

    std::vector<Row> realPass(const std::string& entry) {
        failures.clear();
        EXPECT_TRUE(open(entry));
        EXPECT_EQ(runPass(entry), engine::PassOutcome::Completed);
        connection.Close();
        std::vector<Row> result;
        for (const engine::RowFailure& failure : failures) result.push_back(rowOf(failure));
        return result;
    }

    // The database as pg_dump writes it, without the session key drawn afresh
    // for every dump; the sequences' positions apart.
    struct Dump {
        std::string rest, sequences;
    };
    Dump dump(const std::string& entry) {
        const auto file = store.path() / "dump.sql";
        const int status = sys::run({cluster.binDir() + "/pg_dump", "-h", cluster.host(), "-p",
                                     std::to_string(cluster.port()), "-U", "postgres", "-f", file.string(),
                                     companies::numeBaza(entry)})
                               .exitStatus;
        EXPECT_EQ(status, 0);
        Dump result;
        std::istringstream text(testsupport::readFile(file));
        for (std::string line; std::getline(text, line);) {
            if (line.rfind("\\restrict ", 0) == 0 || line.rfind("\\unrestrict ", 0) == 0) continue;
            (line.rfind("SELECT pg_catalog.setval(", 0) == 0 ? result.sequences : result.rest) += line + '\n';
        }
        return result;
    }

    // An older installation whose coefficients repeat a description the
    // script makes unique and required.
    void olderInstallation(const std::string& entry) {
        createCompany(entry);
        cluster.execute(companies::numeBaza(entry), "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL));
        cluster.execute(companies::numeBaza(entry),
                        "INSERT INTO coeficienti (procent, descrcoef) VALUES (1, 'dublu'), (2, 'dublu'), (3, NULL)");
    }

    // A sequence is the one thing a rolled-back insertion does not give back:
    // the same sequences, each where it was or further on.
    static void expectOnlyAdvanced(const std::string& before, const std::string& after) {
        auto positions = [](const std::string& lines) {
            std::map<std::string, long long> at;
            std::istringstream text(lines);
            for (std::string line; std::getline(text, line);) {
                const std::size_t name = line.find('\''), comma = line.find(", ");
                at[line.substr(name, comma - name)] = std::stoll(line.substr(comma + 2));
            }
            return at;
        };
        const auto was = positions(before), is = positions(after);
        ASSERT_EQ(was.size(), is.size());
        for (const auto& [sequence, position] : was) {
            ASSERT_TRUE(is.count(sequence)) << sequence;
            EXPECT_GE(is.at(sequence), position) << sequence;
        }
    }

    // The row numbers of the rows that need attention.
    static std::vector<int> attentionRows(const std::vector<Row>& rows) {
        std::vector<int> numbers;
        for (const Row& row : rows)
            if (row.rowClass == engine::RowClass::NeedsAttention)
                numbers.push_back(script::rowsInOrder()[row.index].number);
        return numbers;
    }

    // The prediction, the database unchanged by it (sequences apart), and
    // the pass that follows, row for row.
    void expectPredictionIsThePass(const std::string& entry) {
        const Dump before = dump(entry);
        const Prediction prediction = dryRun(entry);
        const Dump after = dump(entry);
        predicted = prediction.notApplied;
        ASSERT_EQ(prediction.outcome, engine::DryRunOutcome::Simulated);
        expectOnlyAdvanced(before.sequences, after.sequences);
        EXPECT_TRUE(before.rest == after.rest) << "the dry run changed the database";
        const std::vector<Row> passed = realPass(entry);
        // Row for row; the first difference named.
        const std::size_t common = std::min(prediction.notApplied.size(), passed.size());
        for (std::size_t i = 0; i < common; ++i)
            if (!(prediction.notApplied[i] == passed[i])) {
                ADD_FAILURE() << "predicted " << prediction.notApplied[i] << ", the pass had " << passed[i];
                break;
            }
        EXPECT_EQ(prediction.notApplied.size(), passed.size());
        EXPECT_EQ(prediction.wouldTakeEffect, statements.size() - passed.size());
        EXPECT_EQ(prediction.wouldTakeEffect + prediction.notApplied.size(), statements.size());
    }
};

TEST_P(DryRunTest, ThePredictionIsThePassRowForRowAndChangesNothing) {
    loop = GetParam();
    olderInstallation("RO8801");
    {
        SCOPED_TRACE("first pass");
        expectPredictionIsThePass("RO8801");
    }
    // The duplicates block the rows that make the column required (17) and
    // unique (20).
    const std::vector<int> attention = attentionRows(predicted);
    for (const int number : {17, 20})
        EXPECT_NE(std::find(attention.begin(), attention.end(), number), attention.end()) << number;

    // The release is done: an update would run nothing.
    EXPECT_EQ(dryRun("RO8801").outcome, engine::DryRunOutcome::AlreadyDone);

    {
        // A new release: the recorded rows, the rows that run on every pass,
        // and the rows whose records the script removes.
        SCOPED_TRACE("new release");
        label = "Update la versiunea Velantrix - urmatoarea";
        expectPredictionIsThePass("RO8801");
    }
}

INSTANTIATE_TEST_SUITE_P(BothLoops, DryRunTest,
                         ::testing::Values(engine::LoopMode::Pipeline, engine::LoopMode::OneByOne),
                         [](const ::testing::TestParamInfo<engine::LoopMode>& info) {
                             return info.param == engine::LoopMode::Pipeline ? "Pipelined" : "OneByOne";
                         });

// Failures anywhere among the rows run together: the first row, rows in the
// middle and in runs, a record refused (a text repeated), rows that fail for
// want of an earlier failed one. Each row's effect counts once: the last row
// takes effect only when the table holds exactly what the pass leaves in it.
TEST_P(DryRunTest, ThePredictionHoldsWhereverRowsFail) {
    loop = GetParam();
    std::vector<std::string> texts{"SELECT 1/0", "CREATE TABLE t (x integer)"};
    int inserted = 0;
    for (int k = 0; k < 90; ++k) {
        if (k % 7 == 3 || (k >= 40 && k < 46)) {
            texts.push_back("SELECT " + std::to_string(k) + "/0");
        } else if (k % 11 == 5) {
            texts.push_back(texts[texts.size() - 3]);  // refused at its record, when it is not itself a failure
        } else if (k == 60) {
            texts.push_back("INSERT INTO u VALUES (1)");  // u is made by no row
        } else {
            texts.push_back("INSERT INTO t VALUES (" + std::to_string(k) + ")");
        }
    }
    texts.push_back("CREATE TABLE t (x integer)");
    // The rows that took effect in the pass, counted from the texts: an
    // insertion whose text came earlier is refused.
    std::set<std::string> seen;
    for (const std::string& text : texts)
        if (seen.insert(text).second && text.rfind("INSERT INTO t", 0) == 0) ++inserted;
    texts.push_back("DO $$ BEGIN IF (SELECT count(*) FROM t) <> " + std::to_string(inserted) +
                    " THEN RAISE EXCEPTION 'not as the pass'; END IF; END $$");
    useStatements({texts.begin(), texts.end()});
    createCompany("RO8803");
    expectPredictionIsThePass("RO8803");
    ASSERT_FALSE(predicted.empty());
    EXPECT_NE(predicted.back().index, texts.size() - 1) << "the last row would fail";
}

// A row that loses to another session (here it says so itself, on its first
// run only: a sequence is not rolled back) runs again and takes effect, in
// the middle of rows run together and at the start of them after a failure;
// the rows around it count once, as in the pass.
TEST_P(DryRunTest, ARowThatLosesOnceRunsAgainAsInThePass) {
    loop = GetParam();
    auto losesOnce = [](const char* sequence) {
        return std::string("DO $$ BEGIN IF nextval('") + sequence +
               "') = 1 THEN RAISE EXCEPTION 'pierdut' USING ERRCODE = '40001'; END IF; END $$";
    };
    const std::vector<std::string> texts{"SELECT 1",
                                         "CREATE TABLE t (x integer)",
                                         "INSERT INTO t VALUES (1)",
                                         losesOnce("s1"),
                                         "INSERT INTO t VALUES (2)",
                                         "SELECT 1/0",
                                         "INSERT INTO t VALUES (3)",
                                         losesOnce("s2"),
                                         "DO $$ BEGIN IF (SELECT count(*) FROM t) <> 3 THEN RAISE EXCEPTION "
                                         "'not as the pass'; END IF; END $$"};
    useStatements({texts.begin(), texts.end()});
    createCompany("RO8804");
    cluster.execute("db8804", "SET ROLE demo; CREATE SEQUENCE s1; CREATE SEQUENCE s2");
    expectPredictionIsThePass("RO8804");
    std::vector<std::size_t> failed;
    for (const Row& row : predicted) failed.push_back(row.index);
    EXPECT_EQ(failed, (std::vector<std::size_t>{5}));
}

// Another session holds the pass lock: the dry run says an update would be
// refused, as the run would, and runs nothing.
TEST_F(EngineTest, ADryRunTakesThePassLockAsAnUpdate) {
    createCompany("RO8802");
    const std::string conninfo = "host=" + cluster.host() + " port=" + std::to_string(cluster.port()) +
                                 " dbname=db8802 user=postgres application_name=alt-updater";
    const std::unique_ptr<PGconn, decltype(&PQfinish)> other(PQconnectdb(conninfo.c_str()), &PQfinish);
    ASSERT_EQ(PQstatus(other.get()), CONNECTION_OK);
    PQclear(PQexec(other.get(), "SELECT pg_advisory_lock(7381942051)"));
    ASSERT_TRUE(open("RO8802"));
    std::size_t rows = 0;
    const engine::DryRun run{.connection = connection,
                             .versionLabel = label,
                             .statements = statements,
                             .notApplied = [&](const engine::RowFailure&) { ++rows; },
                             .wouldTakeEffect = [&](std::size_t) { ++rows; },
                             .watchTimes = kShortWatch};
    const engine::DryRunResult result = engine::simuleazaTrecerea(run);
    EXPECT_EQ(result.outcome, engine::DryRunOutcome::LockedElsewhere);
    ASSERT_EQ(result.holders.size(), 1u);
    EXPECT_EQ(result.holders[0].applicationName, "alt-updater");
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(value("RO8802", "SELECT count(*) FROM frazeupgrade"), "0");
}

}  // namespace
