/*
 * Exercises db::Query and db::Pipeline against a table rebuilt before every test: named
 * parameters, text passed through untouched, field reads and NULLs, server errors, transactions
 * and batched statements. Statements go through the fixture's database, which exec opens on
 * demand. count() and the other cluster().query calls use a separate server session, so they see
 * only committed rows.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/db/pipeline.h"
#include "tests/db/db_fixture.h"

namespace {

class QueryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Dropping first gives each test an empty table whatever came before; this exec also opens
        // the connection.
        exec("DROP TABLE IF EXISTS jurnal");
        exec("CREATE TABLE jurnal (id SERIAL PRIMARY KEY, text VARCHAR(254) UNIQUE, numar INTEGER)");
    }

    // Row count as another session sees it, returned as text, e.g. "0".
    std::string count() { return cluster().query(kDatabase, "SELECT count(*) FROM jurnal")[0][0]; }

    // Base members are built first, so database exists before this query binds to it.
    db::Query query{database};
};

TEST_F(QueryTest, NamedParametersBindTextAndIntegers) {
    query.SetSQL("INSERT INTO jurnal (text, numar) VALUES (:pText, :pNumar)");
    // Quotes, a backslash, a colon and non-ASCII letters must come back unchanged, so the value is
    // bound rather than pasted into the text.
    const std::string awkward = "it's a :colon, a \"quote\", a \\ and ăîșț";
    // Parameter names match regardless of case: ptext binds :pText, PNUMAR binds :pNumar.
    query.ParamByName("ptext").SetAsString(awkward);
    query.ParamByName("PNUMAR").SetAsInteger(-7);
    query.ExecSQL();

    // :s appears twice and one value fills both, so :s || :s gives "abab".
    query.SetSQL("SELECT text, numar, :big + 1 AS big, :s || :s AS twice FROM jurnal WHERE numar = :pNumar");
    query.ParamByName("pNumar").SetAsInteger(-7);
    query.ParamByName("big").SetAsInteger(5'000'000'000LL);  // past int4: sent as int8
    query.ParamByName("s").SetAsString("ab");
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName("TEXT").AsString(), awkward);
    EXPECT_EQ(query.FieldByName("numar").AsInteger(), -7);
    // 5'000'000'000 + 1 reads back whole, so AsInteger holds 64-bit values.
    EXPECT_EQ(query.FieldByName("big").AsInteger(), 5'000'000'001LL);
    EXPECT_EQ(query.FieldByName("twice").AsString(), "abab");
}

TEST_F(QueryTest, ParametersMustBeKnownAndBound) {
    query.SetSQL("SELECT :a AS a");
    // Naming a parameter the text lacks throws at once.
    EXPECT_THROW(query.ParamByName("b"), db::DbError);
    EXPECT_THROW(query.Open(), db::DbError);  // :a has no value
    query.ParamByName("a").SetAsString("x");
    query.SetSQL("SELECT :a AS a");  // a new text forgets the values
    EXPECT_THROW(query.Open(), db::DbError);
}

TEST_F(QueryTest, TextWithoutParametersRunsAsWritten) {
    // Colons in literals, comments and dollar quotes, casts, and a trailing
    // semicolon: all reach the server untouched.
    query.SetSQL("SELECT ':lit' AS a, $$ :dollar $$ AS b, '7'::int AS c /* :comment */ ; ");
    // The trailing semicolon is accepted and '7'::int keeps its cast, so c reads as 7.
    query.Open();
    EXPECT_EQ(query.FieldByName("a").AsString(), ":lit");
    EXPECT_EQ(query.FieldByName("b").AsString(), " :dollar ");
    EXPECT_EQ(query.FieldByName("c").AsInteger(), 7);

    // The $BODY$-quoted body contains ':'; it must reach the server verbatim for the call below to
    // return ":x".
    exec(
        "CREATE OR REPLACE FUNCTION doi_puncte(p character varying) RETURNS text AS $BODY$\n"
        "DECLARE v text := ':' || p;\nBEGIN\n  RETURN v;\nEND;\n$BODY$ LANGUAGE plpgsql VOLATILE   COST 100;");
    exec("ALTER FUNCTION doi_puncte(character varying)   OWNER TO demo; ");
    query.SetSQL("SELECT doi_puncte('x') AS r");
    query.Open();
    EXPECT_EQ(query.FieldByName("r").AsString(), ":x");
}

TEST_F(QueryTest, FieldsReadAsTextIntegerOrNull) {
    exec("INSERT INTO jurnal (text, numar) VALUES ('unu', 1), (NULL, NULL)");
    query.SetSQL(
        "SELECT text, numar, 'x' AS litere, length(cast(NULL AS varchar(200))) existaTabela "
        "FROM jurnal ORDER BY id");
    query.Open();
    EXPECT_EQ(query.FieldByName("text").AsString(), "unu");
    EXPECT_FALSE(query.FieldByName("numar").IsNull());
    // length of NULL is NULL, which reads as ""; the server lowercases the unquoted alias
    // existaTabela, yet lookup still finds it, so names match regardless of case.
    EXPECT_EQ(query.FieldByName("existaTabela").AsString(), "");
    // Non-numeric text makes AsInteger throw, while a NULL below reads as 0.
    EXPECT_THROW(query.FieldByName("litere").AsInteger(), db::DbError);
    EXPECT_THROW(query.FieldByName("absent"), db::DbError);

    query.Next();
    ASSERT_FALSE(query.Eof());
    EXPECT_TRUE(query.FieldByName("text").IsNull());
    EXPECT_EQ(query.FieldByName("text").AsString(), "");
    EXPECT_EQ(query.FieldByName("numar").AsInteger(), 0);

    query.Next();
    // Two rows were inserted, so the second Next moves past the end.
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.FieldByName("text").IsNull());  // past the end every field is NULL
    query.Close();
    EXPECT_FALSE(query.Active());
    EXPECT_THROW(query.FieldByName("text"), db::DbError);
}

TEST_F(QueryTest, ServerErrorsCarryMessageAndSqlState) {
    query.SetSQL("SELECT * FROM tabela_lipsa");
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_NE(std::string(e.what()).find("relation \"tabela_lipsa\" does not exist"), std::string::npos)
            << e.what();
    }
    // A failed Open leaves the query inactive; outside a transaction, the connection stays usable.
    EXPECT_FALSE(query.Active());
    exec("SELECT 1");  // the connection is still usable
}

TEST_F(QueryTest, StatementsOutsideATransactionCommitByThemselves) {
    exec("INSERT INTO jurnal (text) VALUES ('autocommit')");
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(count(), "1");  // seen from another session
}

TEST_F(QueryTest, ARolledBackTransactionLeavesNoTrace) {
    database.Open();
    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    // Transactions do not nest: a second StartTransaction throws and the first stays open.
    EXPECT_THROW(database.StartTransaction(), db::DbError);
    exec("INSERT INTO jurnal (text) VALUES ('row')");
    exec("CREATE TABLE efemera (x int)");
    // count's other session cannot see uncommitted rows.
    EXPECT_EQ(count(), "0");  // not yet visible elsewhere
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(count(), "0");
    EXPECT_TRUE(cluster().query(kDatabase, "SELECT 1 FROM pg_class WHERE relname = 'efemera'").empty());

    database.StartTransaction();
    exec("INSERT INTO jurnal (text) VALUES ('row')");
    database.Commit();
    EXPECT_EQ(count(), "1");
}

TEST_F(QueryTest, ACommitOfAFailedTransactionIsAnError) {
    database.Open();
    database.StartTransaction();
    exec("INSERT INTO jurnal (text) VALUES ('dublura')");
    // The second 'dublura' breaks the UNIQUE on text and puts the server transaction into its
    // failed state, while InTransaction stays true.
    EXPECT_THROW(exec("INSERT INTO jurnal (text) VALUES ('dublura')"), db::DbError);
    EXPECT_TRUE(database.InTransaction());
    try {
        // The server refuses with 25P02; the transaction still ends and the first insert is gone.
        database.Commit();
        FAIL() << "commit of a failed transaction succeeded";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), "25P02");
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(count(), "0");
}

TEST_F(QueryTest, TransactionsNeedAnOpenConnection) {
    // SetUp's exec opened the connection, so Close is needed; each call then throws without
    // starting a transaction.
    database.Close();
    EXPECT_THROW(database.StartTransaction(), db::DbError);
    EXPECT_THROW(database.Commit(), db::DbError);
    EXPECT_THROW(database.Rollback(), db::DbError);
    EXPECT_FALSE(database.InTransaction());
}

// Statements sent at once give what one after the other would: each its
// own rows or typed error, each committing by itself unless joined, and a
// joined group takes effect whole or not at all.
TEST_F(QueryTest, APipelineRunsEachStatementAsItsOwnOrTheGroupAsOne) {
    database.Open();
    db::Pipeline pipeline(database);
    db::Query& first = pipeline.add("INSERT INTO jurnal (text, numar) VALUES (:t, :n)");
    first.ParamByName("t").SetAsString("unu");
    first.ParamByName("n").SetAsInteger(1);
    db::Query& duplicate = pipeline.add("INSERT INTO jurnal (text) VALUES ('unu')");
    // A failure ends nothing but its own statement...
    db::Query& read = pipeline.add("SELECT text, numar FROM jurnal");
    // ...or its group, which then leaves no trace.
    db::Query& groupFirst = pipeline.add("INSERT INTO jurnal (text) VALUES ('doi')");
    // join ties the last added statement to the next one, so groupFirst, groupFailing and
    // groupSkipped form one group, as the 42P01 each reports below shows.
    pipeline.join();
    db::Query& groupFailing = pipeline.add("SELECT * FROM tabela_lipsa");
    pipeline.join();
    db::Query& groupSkipped = pipeline.add("INSERT INTO jurnal (text) VALUES ('trei')");
    db::Query& unbound = pipeline.add("SELECT :x AS x");
    // The unbound :x stops run before anything is sent, which is why failed(first) is still false
    // after two runs.
    EXPECT_THROW(pipeline.run(), db::DbError);  // nothing is sent with a value missing
    unbound.ParamByName("x").SetAsString("x");
    pipeline.run();

    EXPECT_FALSE(pipeline.failed(first));
    try {
        // check throws the error recorded for that statement: duplicate fails alone, and read
        // still sees first's row.
        pipeline.check(duplicate);
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), "23505");
    }
    pipeline.check(read);
    ASSERT_TRUE(read.Active());
    EXPECT_EQ(read.FieldByName("text").AsString(), "unu");
    EXPECT_EQ(read.FieldByName("numar").AsInteger(), 1);
    for (db::Query* member : {&groupFirst, &groupFailing, &groupSkipped}) {
        try {
            pipeline.check(*member);
            FAIL() << member->SQL();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.sqlState(), "42P01") << member->SQL();
        }
    }
    EXPECT_EQ(unbound.FieldByName("x").AsString(), "x");
    // Only first's row remains; 'doi' went with its failed group.
    EXPECT_EQ(count(), "1");
    EXPECT_FALSE(database.InTransaction());
    exec("SELECT 1");  // out of pipeline mode: the connection goes on as before

    database.Close();
    db::Pipeline closed(database);
    closed.add("SELECT 1");
    // On a closed database, run throws ConnectionLost rather than opening the connection.
    EXPECT_THROW(closed.run(), db::ConnectionLost);
}

}  // namespace
