// Every row of a real pass of the script in one class, over the databases an
// administrator meets: a healthy older installation, one whose data blocks
// a constraint the script adds, and one whose statement log was emptied
// over a current schema.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

#include "engine/row_class.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/files.h"

namespace {

using engine::RowClass;

class RowClassesTest : public EngineTest {
protected:
    // One pass with a fresh tally; the failures by row number and class.
    std::map<long long, RowClass> passOnce(const std::string& entry) {
        tally = {};
        failures.clear();
        notAppliedTexts.clear();
        EXPECT_TRUE(open(entry));
        EXPECT_EQ(runPass(entry), engine::PassOutcome::Completed);
        std::map<long long, RowClass> classes;
        for (const engine::RowFailure& row : failures) classes[script::rowsInOrder()[row.index].number] = row.rowClass;
        return classes;
    }

    std::set<long long> attentionNumbers() const {
        std::set<long long> numbers;
        for (const engine::AttentionRow& row : tally.attention) numbers.insert(row.number);
        return numbers;
    }

    // Rows whose text an earlier row of the same pass ran: refused at their
    // record, as if an earlier pass had run them.
    long long repeatsOfRowsThatRan() const {
        std::set<std::size_t> failed;
        for (const engine::RowFailure& row : failures) failed.insert(row.index);
        std::set<std::string_view> ran;
        long long repeats = 0;
        for (std::size_t i = 1; i < statements.size(); ++i) {
            if (ran.count(statements[i]))
                ++repeats;
            else if (!failed.count(i))
                ran.insert(statements[i]);
        }
        return repeats;
    }

    // Rows whose text is in the statement log now.
    long long rowsRecorded(const std::string& entry) {
        const std::vector<std::string> texts = column(entry, "SELECT fraza FROM frazeupgrade");
        const std::set<std::string_view> recorded(texts.begin(), texts.end());
        long long rows = 0;
        for (std::size_t i = 1; i < statements.size(); ++i) rows += recorded.count(statements[i]);
        return rows;
    }

    static void print(const std::string& what, const engine::RowCounts& c) {
        std::cout << what << ": recorded earlier " << c.recordedEarlier << ", took effect " << c.tookEffect
                  << ", already in place " << c.alreadyInPlace << ", script fault " << c.scriptFault
                  << ", needs attention " << c.needsAttention << '\n';
    }
};

TEST_F(RowClassesTest, AHealthyOlderInstallationHasNothingToCheckInEitherLoop) {
    engine::RowTally byLoop[2];
    for (const engine::LoopMode mode : {engine::LoopMode::Pipeline, engine::LoopMode::OneByOne}) {
        SCOPED_TRACE(mode == engine::LoopMode::Pipeline ? "pipelined" : "one by one");
        loop = mode;
        createOlderCompany("RO8801");
        const std::map<long long, RowClass> classes = passOnce("RO8801");
        print(mode == engine::LoopMode::Pipeline ? "first pass, pipelined" : "first pass, one by one", tally.counts);
        const engine::RowCounts& c = tally.counts;
        EXPECT_EQ(c.total(), static_cast<long long>(statements.size()));
        EXPECT_EQ(c.withoutEffect() + c.recordedEarlier, static_cast<long long>(failures.size()));
        // Recorded: everything that took effect but row 0.
        EXPECT_EQ(std::stoll(value("RO8801", "SELECT count(*) FROM frazeupgrade")), c.tookEffect - 1);
        EXPECT_EQ(c.recordedEarlier, repeatsOfRowsThatRan());
        EXPECT_EQ(c.needsAttention, 0) << (tally.attention.empty() ? "" : tally.attention.front().message);
        // Known rows of each kind.
        EXPECT_EQ(classes.at(581), RowClass::ScriptFault);     // its own syntax
        EXPECT_EQ(classes.at(2400), RowClass::ScriptFault);    // xml_unitcode before its CREATE at 2836
        EXPECT_EQ(classes.at(2461), RowClass::ScriptFault);    // a grant before edicomandadoc's CREATE
        EXPECT_EQ(classes.at(279), RowClass::ScriptFault);     // blocked by a constraint row 302 drops
        EXPECT_EQ(classes.at(1453), RowClass::ScriptFault);    // a text for an integer column
        EXPECT_EQ(classes.at(2718), RowClass::ScriptFault);    // a column row 2711 does not create
        EXPECT_EQ(classes.at(1527), RowClass::ScriptFault);    // plati never has tipdoc
        EXPECT_EQ(classes.at(2738), RowClass::ScriptFault);    // a superuser's right
        EXPECT_EQ(classes.at(1908), RowClass::ScriptFault);    // an owner given to postgres
        byLoop[mode == engine::LoopMode::Pipeline ? 0 : 1] = tally;

        // The next release over the same database: what ran is recorded earlier.
        const long long recorded = rowsRecorded("RO8801");
        label = std::string(TForm1::kVersionLabel) + "-urmatoare";
        passOnce("RO8801");
        print("next release", tally.counts);
        // Less row 2629, which runs at every pass: the pass removes its record first.
        EXPECT_EQ(tally.counts.recordedEarlier, recorded - 1);
        EXPECT_EQ(tally.counts.needsAttention, 0);
        label = TForm1::kVersionLabel;
        connection.Close();
    }
    EXPECT_EQ(byLoop[0].counts, byLoop[1].counts);
}

TEST_F(RowClassesTest, DuplicateDataInAColumnTheScriptMakesUniqueNeedsAttention) {
    createOlderCompany("RO8802",
                       "; INSERT INTO coeficienti (procent, descrcoef) VALUES (1, 'transport'), (2, 'transport'), "
                       "(3, NULL)");
    passOnce("RO8802");
    print("duplicate descrcoef", tally.counts);
    EXPECT_EQ(tally.counts.needsAttention, 2);
    ASSERT_EQ(tally.attention.size(), 2u);
    const engine::AttentionRow& notNull = tally.attention[0];
    EXPECT_EQ(notNull.number, 17);
    EXPECT_EQ(notNull.sqlState, "23502");
    EXPECT_EQ(notNull.text, "ALTER TABLE coeficienti ALTER COLUMN descrcoef SET NOT NULL");
    EXPECT_NE(notNull.message.find("descrcoef"), std::string::npos) << notNull.message;
    EXPECT_EQ(notNull.message.find("ERROR:"), std::string::npos) << notNull.message;
    const engine::AttentionRow& unique = tally.attention[1];
    EXPECT_EQ(unique.number, 20);
    EXPECT_EQ(unique.sqlState, "23505");
    EXPECT_EQ(unique.text, "CREATE UNIQUE INDEX descrcoef_idx ON coeficienti (descrcoef)");
}

// A limit the database's data exceeds fails again on every run, as a
// duplicate under a unique index does: the row needs attention and the pass
// goes on to the end.
TEST_F(RowClassesTest, AnIndexRowTooLongForTheLimitNeedsAttention) {
    createCompany("RO8804");
    cluster.execute("db8804",
                    "SET ROLE demo; CREATE TABLE lung (t text); INSERT INTO lung SELECT string_agg(md5(i::text), '') "
                    "FROM generate_series(1, 1000) i");
    useStatements({"SELECT 1", "CREATE INDEX lung_idx ON lung (t)", "CREATE TABLE dupa (n integer)"});
    passOnce("RO8804");
    EXPECT_EQ(tally.counts.needsAttention, 1);
    ASSERT_EQ(tally.attention.size(), 1u);
    EXPECT_EQ(tally.attention[0].sqlState, "54000") << tally.attention[0].message;
    EXPECT_EQ(value("RO8804", "SELECT to_regclass('dupa') IS NOT NULL"), "t");
}

TEST_F(RowClassesTest, AnEmptiedStatementLogOverACurrentSchemaIsMostlyAlreadyInPlace) {
    createOlderCompany("RO8803");
    passOnce("RO8803");
    const engine::RowCounts first = tally.counts;
    cluster.execute("db8803", "DELETE FROM frazeupgrade; DELETE FROM logupdate");
    passOnce("RO8803");
    print("emptied statement log", tally.counts);
    const engine::RowCounts& c = tally.counts;
    EXPECT_EQ(c.total(), static_cast<long long>(statements.size()));
    EXPECT_EQ(c.recordedEarlier, repeatsOfRowsThatRan());
    EXPECT_GT(c.alreadyInPlace, 3000);
    // What the schema has cannot be made again; only rows that do not
    // notice a second time take effect.
    EXPECT_LT(c.tookEffect, first.tookEffect);
    // Not a silent success: settings rows that write NULL into columns the
    // script has since made NOT NULL are refused by the current schema.
    EXPECT_GT(c.needsAttention, 0);
    for (const engine::AttentionRow& row : tally.attention) EXPECT_EQ(row.sqlState, "23502") << row.number;
}

}  // namespace
