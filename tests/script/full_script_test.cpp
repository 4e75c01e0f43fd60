// The whole script against a database as an older installation has it: two
// passes of the engine, and every row that does not take effect is one the
// script's definition predicts, for the reason it gives.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/windows.h"
#include "companies/company_register.h"
#include "script/builder.h"
#include "tests/app/fake_application.h"
#include "tests/support/files.h"
#include "tests/support/test_cluster.h"

namespace {

struct Expected {
    int row;
    const char* reason;
};

// Rows that do not take effect on a database the script built, with the reason for each.
const std::map<int, std::string>& expectedFailures() {
    static const std::map<int, std::string> rows = [] {
        static const Expected list[] = {
#include "tests/script/expected_failures/casa.inc"
#include "tests/script/expected_failures/corectii.inc"
#include "tests/script/expected_failures/documente.inc"
#include "tests/script/expected_failures/efactura.inc"
#include "tests/script/expected_failures/etransport.inc"
#include "tests/script/expected_failures/istoric.inc"
#include "tests/script/expected_failures/nomenclatoare.inc"
#include "tests/script/expected_failures/parteneri.inc"
#include "tests/script/expected_failures/produse.inc"
#include "tests/script/expected_failures/referinte.inc"
#include "tests/script/expected_failures/service.inc"
#include "tests/script/expected_failures/setari.inc"
#include "tests/script/expected_failures/structura.inc"
#include "tests/script/expected_failures/tari.inc"
#include "tests/script/expected_failures/unitati.inc"
        };
        std::map<int, std::string> m;
        for (const Expected& e : list) m[e.row] = e.reason;
        return m;
    }();
    return rows;
}

class FullScriptTest : public ::testing::Test {
protected:
    static constexpr const char* kEntry = "RO9990001";
    static constexpr const char* kDatabase = "db9990001";

    static void SetUpTestSuite() {
        auto& cluster = testsupport::TestCluster::get();
        cluster.dropDatabase(kDatabase);
        cluster.createDatabase(kDatabase);
        cluster.execute(kDatabase, "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) +
                                       "; CREATE TABLE frazeupgrade (fraza text, moment TIMESTAMP NOT NULL DEFAULT "
                                       "current_timestamp, UNIQUE (fraza))");
        store = new testsupport::TempRegistryStore;
        testsupport::writeDataSource(companies::numeSursaDate(kEntry), kDatabase);

        FakeApplication app;
        Windows<> windows;
        TForm1& form = windows.form1;
        auto pass = [&](const char* label) {
            form.versiuneUpdateLL.SetCaption(label);
            form.bazaDB.Close();
            form.bazaDB.Params.Delete(0);
            form.bazaDB.Params.Insert(0, std::string("DATABASE NAME=") + kDatabase);
            form.bazaDB.Params.Set(1, "ODBC DSN=" + companies::numeSursaDate(kEntry));
            ASSERT_TRUE(form.conecteazaFirma(kEntry));
            form.mesajeMM.Lines.Clear();
            form.actualizeazaBaza(kEntry);
        };
        pass(TForm1::kVersionLabel);
        firstPass = new std::vector<std::string>(form.mesajeMM.Lines.lines());
        secondPassStart = cluster.query(kDatabase, "SELECT clock_timestamp()::text")[0][0];
        pass("Update la versiunea urmatoare");
        secondPass = new std::vector<std::string>(form.mesajeMM.Lines.lines());
        form.bazaDB.Close();
    }

    static std::set<std::string> recorded() {
        std::set<std::string> texts;
        for (auto& row : testsupport::TestCluster::get().query(kDatabase, "SELECT fraza FROM frazeupgrade"))
            texts.insert(row[0]);
        return texts;
    }

    // SQLSTATE of a row run on its own (and rolled back); "" when it succeeds.
    static std::string errorOf(const std::string& text, bool asRecord) {
        const std::string conninfo = "host=127.0.0.1 port=" + std::to_string(testsupport::TestCluster::get().port()) +
                                     " dbname=" + kDatabase + " user=demo password=lynx";
        static PGconn* conn = PQconnectdb(conninfo.c_str());
        PQclear(PQexec(conn, "BEGIN"));
        PGresult* r;
        if (asRecord) {
            const char* values[1] = {text.c_str()};
            r = PQexecParams(conn, "INSERT INTO frazeupgrade (fraza) VALUES ($1)", 1, nullptr, values, nullptr, nullptr,
                             0);
        } else {
            r = PQexecParams(conn, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        }
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        std::string result = state ? state : "";
        PQclear(r);
        PQclear(PQexec(conn, "ROLLBACK"));
        return result;
    }

    static inline testsupport::TempRegistryStore* store = nullptr;
    static inline std::vector<std::string>* firstPass = nullptr;
    static inline std::vector<std::string>* secondPass = nullptr;
    static inline std::string secondPassStart;
};

TEST_F(FullScriptTest, TheRowsThatDoNotTakeEffectAreThosePredicted) {
    const std::set<std::string> texts = recorded();
    std::map<std::string_view, int> firstRowOf;
    std::set<int> failing;
    for (const auto& row : script::rowsInOrder()) {
        if (row.number == 0) continue;  // never recorded: asserted below
        auto [at, inserted] = firstRowOf.emplace(row.text, row.number);
        if (!inserted || !texts.count(std::string(row.text))) failing.insert(row.number);
    }
    std::ostringstream unexpected, missing;
    for (int row : failing)
        if (!expectedFailures().count(row)) unexpected << ' ' << row;
    for (const auto& [row, reason] : expectedFailures())
        if (row != 0 && !failing.count(row)) missing << "\n  " << row << ": " << reason;
    EXPECT_EQ(unexpected.str(), "") << "rows that do not take effect, unpredicted";
    EXPECT_EQ(missing.str(), "") << "rows predicted not to take effect that did";
}

// Rows described as never taking effect in the releases these texts come
// from, which do take effect on PostgreSQL 15 with the texts as written:
// harmless (upper-case codes, a country name, a flag already set).
TEST_F(FullScriptTest, RowsThatTakeEffectHereThoughOnceTheyDidNot) {
    const std::set<std::string> texts = recorded();
    for (const auto& row : script::rowsInOrder())
        if (row.number == 1384 || row.number == 5215 || row.number == 5216 || row.number == 5348 ||
            row.number == 5602) {
            EXPECT_TRUE(texts.count(std::string(row.text))) << "row " << row.number;
        }
}

TEST_F(FullScriptTest, NoRowFailsForItsSyntaxOrItsLength) {
    const std::set<std::string> texts = recorded();
    for (const auto& row : script::rowsInOrder()) {
        const std::string text(row.text);
        if (row.number == 0 || texts.count(text)) continue;
        EXPECT_NE(errorOf(text, true), "54000") << "row " << row.number << " is too long to be recorded";
        const std::string state = errorOf(text, false);
        if (row.number == 581) {
            EXPECT_EQ(state, "42601");
        } else {
            EXPECT_NE(state, "42601") << "row " << row.number << " has a syntax error";
        }
    }
}

TEST_F(FullScriptTest, TheSecondPassAppliesOnlyTheRowsThatWaitedForIt) {
    std::set<int> appliedInSecondPass;
    std::map<std::string, int> rowOf;
    for (const auto& row : script::rowsInOrder()) rowOf.emplace(std::string(row.text), row.number);
    for (auto& r : testsupport::TestCluster::get().query(
             kDatabase, "SELECT fraza FROM frazeupgrade WHERE moment >= '" + secondPassStart + "'"))
        appliedInSecondPass.insert(rowOf.at(r[0]));
    // Rows that stand before what they need: the setting that re-runs, the
    // column of a later table, the unit codes' order.
    std::set<int> expected = {1780, 2629};
    for (int row = 2347; row <= 2448; ++row) expected.insert(row);
    // On an older database, rows that need what a later row of the first
    // pass gives the older tables: the invoice number constraint (279, 280,
    // 301), the stock movement rows (1070, 1668), the bank account of the
    // payments (1518).
    expected.insert({279, 280, 301, 1070, 1518, 1668});
    EXPECT_EQ(appliedInSecondPass, expected);
    // Row 0 runs and fails at every pass after the first; its text is never recorded.
    ASSERT_FALSE(secondPass->empty());
    EXPECT_EQ(secondPass->front(), std::string(script::rowsInOrder().front().text));
}

TEST_F(FullScriptTest, BothSchemaWideGrantPairsTakeEffect) {
    const std::set<std::string> texts = recorded();
    for (const auto& row : script::rowsInOrder())
        if (row.number == 5961 || row.number == 5962 || row.number == 6138 || row.number == 6139) {
            EXPECT_TRUE(texts.count(std::string(row.text))) << "row " << row.number;
        }
    EXPECT_EQ(testsupport::TestCluster::get().query(
                  kDatabase, "SELECT has_table_privilege('public', 'setariferestre', 'SELECT')::text")[0][0],
              "true");
}

TEST_F(FullScriptTest, ReferenceDataOtherRowsRelyOnIsThere) {
    auto& cluster = testsupport::TestCluster::get();
    EXPECT_EQ(cluster.query(kDatabase,
                            "SELECT string_agg(idcotatva || '=' || cotatva::int, ' ' ORDER BY idcotatva) "
                            "FROM cotatva WHERE idcotatva <= 4")[0][0],
              "1=19 2=0 3=9 4=24");
    EXPECT_EQ(cluster.query(kDatabase,
                            "SELECT string_agg(idoperatiune || '=' || operatiune, ' ' ORDER BY "
                            "idoperatiune) FROM operatiune WHERE idoperatiune <= 2")[0][0],
              "1=INCASARE 2=PLATA");
    EXPECT_EQ(cluster.query(kDatabase,
                            "SELECT string_agg(idtipmiscare::text, ' ' ORDER BY idtipmiscare) FROM "
                            "tipmiscare")[0][0],
              "1 2");
    // The version history, with the notes that hold a line break.
    EXPECT_EQ(cluster.query(kDatabase,
                            "SELECT count(*) FROM logversiuni WHERE descriere LIKE '%' || chr(13) || "
                            "chr(10) || '%'")[0][0],
              "3");
}

TEST_F(FullScriptTest, TheTableDefinitionFunctionWritesATablesCreateStatement) {
    auto& cluster = testsupport::TestCluster::get();
    cluster.execute(kDatabase,
                    "SET ROLE demo; CREATE TABLE proba ( \tid SERIAL NOT NULL,\tcota NUMERIC(5,2) NOT NULL DEFAULT 0,"
                    "\tnota varchar(20),\tscos int); ALTER TABLE proba DROP COLUMN scos");
    EXPECT_EQ(cluster.query(kDatabase, "SELECT generate_create_table_statement('proba')")[0][0],
              "CREATE TABLE public.proba (\n"
              "    id integer DEFAULT nextval('proba_id_seq'::regclass) NOT NULL,\n"
              "    cota numeric(5,2) DEFAULT 0 NOT NULL,\n"
              "    nota character varying(20)  NULL);");
    // The name is a whole-name pattern: a part of a name matches nothing.
    EXPECT_EQ(cluster.query(kDatabase, "SELECT generate_create_table_statement('prob') IS NULL")[0][0], "t");
}

}  // namespace
