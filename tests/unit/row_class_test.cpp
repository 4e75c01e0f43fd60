#include <string>

#include <gtest/gtest.h>

#include "engine/row_class.h"

namespace {

using engine::RowClass;

// Rows as the script writes them (blanks, tabs and case included), with the
// SQLSTATE a real server gives them on a database where they do not take effect.
TEST(RowClassTest, EveryFailureGetsTheClassAnAdministratorActsOn) {
    struct Case {
        const char* text;
        const char* state;
        bool atRecord;
        RowClass expected;
    };
    const Case cases[] = {
        // Rejected at its record: an earlier pass ran it, whatever the row is.
        {"CREATE UNIQUE INDEX coeficienti_descrcoef_idx ON coeficienti (descrcoef)", "23505", true,
         RowClass::RecordedEarlier},
        // Objects that exist already.
        {"CREATE TABLE  frazeupgrade(   fraza text,\tmoment TIMESTAMP)", "42P07", false, RowClass::AlreadyInPlace},
        {"ALTER TABLE documente ADD COLUMN idcurs INTEGER", "42701", false, RowClass::AlreadyInPlace},
        {"ALTER TABLE documente ADD CONSTRAINT documente_fk FOREIGN KEY (x) REFERENCES y", "42710", false,
         RowClass::AlreadyInPlace},
        {"CREATE FUNCTION f() RETURNS int AS 'select 1' LANGUAGE sql", "42723", false, RowClass::AlreadyInPlace},
        {"ALTER TABLE tipdoc ADD PRIMARY KEY (idtipdoc)", "42P16", false, RowClass::AlreadyInPlace},
        // A reference row that exists: only for insertions.
        {"INSERT INTO rot_anaf_judet (cod, denumire) VALUES ('AB', 'Alba')", "23505", false,
         RowClass::AlreadyInPlace},
        {"\r\n  insert into tipdoc values (1)", "23505", false, RowClass::AlreadyInPlace},
        // Dropping what is gone.
        {"DROP INDEX documente_idx", "42704", false, RowClass::AlreadyInPlace},
        {"DROP TABLE tmpvechi", "42P01", false, RowClass::AlreadyInPlace},
        {"ALTER TABLE parteneri DROP COLUMN fax", "42703", false, RowClass::AlreadyInPlace},
        {"alter table parteneri drop constraint parteneri_key", "42704", false, RowClass::AlreadyInPlace},
        {"DROP FUNCTION vechi(integer)", "42883", false, RowClass::AlreadyInPlace},
        // The same on every database.
        {"UPDATE setaridiverse SET valoare = 1 WHERE", "42601", false, RowClass::ScriptFault},
        // This database's data or structure blocks the row.
        {"ALTER TABLE x ADD COLUMN y nosuchtype", "42704", false, RowClass::NeedsAttention},
        {"ALTER TABLE coeficienti ALTER COLUMN descrcoef SET NOT NULL", "23502", false, RowClass::NeedsAttention},
        {"CREATE UNIQUE INDEX coeficienti_descrcoef_idx ON coeficienti (descrcoef)", "23505", false,
         RowClass::NeedsAttention},
        {"ALTER TABLE coeficienti ADD CONSTRAINT c_key UNIQUE (descrcoef)", "23505", false,
         RowClass::NeedsAttention},
        {"UPDATE parteneri SET cod = 'x'", "23505", false, RowClass::NeedsAttention},
        {"ALTER TABLE repereaviz ADD COLUMN nota TEXT", "42P01", false, RowClass::NeedsAttention},
        {"UPDATE tipdoc SET x = 1", "42703", false, RowClass::NeedsAttention},
        {"ALTER TABLE tipdoc ALTER COLUMN cod TYPE integer USING cod::integer", "22P02", false,
         RowClass::NeedsAttention},
        {"ALTER TABLE tipdoc ALTER COLUMN cod DROP DEFAULT", "42703", false, RowClass::NeedsAttention},
        // Unknown failures are never taken lightly.
        {"SELECT 1", "XX999", false, RowClass::NeedsAttention},
        {"SELECT 1", "", false, RowClass::NeedsAttention},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::classifyRow(c.text, c.state, c.atRecord), c.expected) << c.text << " [" << c.state << "]";
}

TEST(RowClassTest, LeadingCommentsAndBlanksDoNotHideTheKind) {
    EXPECT_EQ(engine::statementKind("/* again */ DROP TABLE x"), engine::StatementKind::Drop);
    EXPECT_EQ(engine::statementKind("-- note\n\tInsert Into t values (1)"), engine::StatementKind::Insert);
    EXPECT_EQ(engine::statementKind("ALTER TABLE t ALTER COLUMN c SET NOT NULL"), engine::StatementKind::SetNotNull);
    EXPECT_EQ(engine::statementKind("GRANT SELECT ON t TO grupadmin"), engine::StatementKind::Other);
    EXPECT_EQ(engine::statementKind(""), engine::StatementKind::Other);
}

}  // namespace
