#include <string>

#include <gtest/gtest.h>

#include "engine/row_class.h"
#include "engine/script_objects.h"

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
        // A superuser's right: the pass has checked the administrator's own beforehand.
        {"UPDATE pg_database SET datallowconn = false where datname not like 'db%'", "42501", false,
         RowClass::ScriptFault},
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

// A refused row is its own failure only when no administrator short of a
// superuser could run it anywhere; otherwise a right is missing on this
// database, and the pass stays open until it is given.
TEST(RowClassTest, OnlyARightBeyondAnyAdministratorIsTheRowsOwnRefusal) {
    const std::pair<const char*, bool> cases[] = {
        {"UPDATE pg_database SET datallowconn = false where datname not like 'db%'", true},
        {"update  pg_catalog.pg_database set datallowconn = true", true},
        {"DELETE FROM \"pg_authid\" WHERE false", true},
        {"ALTER FUNCTION generate_create_table_statement(character varying)   OWNER TO postgres; ", true},
        {"ALTER TABLE documente OWNER TO postgres", true},
        {"/* x */ CREATE EXTENSION plpython3u", true},
        {"ALTER SYSTEM SET work_mem = '1MB'", true},
        {"CREATE OR REPLACE FUNCTION f() RETURNS integer LANGUAGE sql AS 'SELECT 1'", false},
        {"UPDATE parteneri SET pg_cod = 1", false},
        {"ALTER TABLE documente ADD COLUMN idcurs INTEGER", false},
        {"GRANT ALL ON TABLE reperebonfiscaldoarbon TO postgres", false},
        {"INSERT INTO pgx VALUES (1)", false},
        {"DROP FUNCTION vechi(integer)", false},
    };
    for (const auto& [text, beyond] : cases) EXPECT_EQ(engine::asksBeyondAnAdministrator(text), beyond) << text;
}

TEST(RowClassTest, LeadingCommentsAndBlanksDoNotHideTheKind) {
    EXPECT_EQ(engine::statementKind("/* again */ DROP TABLE x"), engine::StatementKind::Drop);
    EXPECT_EQ(engine::statementKind("-- note\n\tInsert Into t values (1)"), engine::StatementKind::Insert);
    EXPECT_EQ(engine::statementKind("ALTER TABLE t ALTER COLUMN c SET NOT NULL"), engine::StatementKind::SetNotNull);
    EXPECT_EQ(engine::statementKind("GRANT SELECT ON t TO grupadmin"), engine::StatementKind::Other);
    EXPECT_EQ(engine::statementKind(""), engine::StatementKind::Other);
}

// Failures that are the list's own doing fail so on every database alike:
// what a later row creates (or drops), a column the list never gives a
// table it creates itself, a constant of the row that does not fit its
// column. What an older table (one the list never creates) lacks, and what
// the list created earlier, are this database's matter.
TEST(RowClassTest, WhatTheListItselfDoesMakesTheFailureTheScripts) {
    const std::vector<std::string_view> list{
        "SELECT 1",                                                                  // 0
        "UPDATE xml_unitcode SET denumire = 'x'",                                   // 1
        "GRANT ALL ON TABLE edicomandadoc TO grupadmin",                            // 2
        "UPDATE parteneri SET codtara = 'RO'",                                      // 3
        "INSERT INTO statuspozitie (idstatuspozitie, statuspozitie) VALUES (1, 'x')",  // 4
        "SELECT f_total(1)",                                                        // 5
        "CREATE TABLE \"xml_unitcode\" (idunit SERIAL PRIMARY KEY, cod varchar(5), CONSTRAINT u UNIQUE (cod))",  // 6
        "create table if not exists public.edicomandadoc(iddoc integer)",           // 7
        "ALTER TABLE parteneri ADD COLUMN IF NOT EXISTS codtara varchar(2), ADD idregiune integer",  // 8
        "CREATE OR REPLACE FUNCTION f_total(integer) RETURNS integer AS $$ SELECT 1 $$ LANGUAGE sql",  // 9
        "UPDATE xml_unitcode SET cod = 'y'",                                        // 10
        "UPDATE parteneri SET idregiune = 1",                                       // 11
        "ALTER TABLE documente RENAME COLUMN nrdoc TO numar",                       // 12
        "CREATE TABLE cmgrupatva ( \tidcmgrupatva SERIAL NOT NULL,\tgrupatva CHAR(1) NOT NULL,\tUNIQUE (grupatva))",  // 13
        "UPDATE cmgrupatva SET grupatva = TRIM(grupa)",                             // 14
        "UPDATE cmgrupatva SET grupatva = (SELECT grupa FROM tipdoc LIMIT 1)",      // 15
        "UPDATE tiptva SET scrieincoloanatva = 'TVA Inclus', scrie = 'TVA Inclus' WHERE idtiptva = 4",  // 16
        "ALTER TABLE tiptva ALTER COLUMN cod TYPE integer USING cod::integer",      // 17
        "DROP INDEX IF EXISTS factura_nrfactura_key",                               // 18
        "ALTER TABLE factura DROP CONSTRAINT factura_nrfactura_key",                // 19
        "DROP INDEX IF EXISTS tipdoc_tipdoc_key",                                   // 20
    };
    const engine::ScriptObjects objects(list);
    struct Case {
        std::size_t index;
        const char* state;
        const char* message;
        RowClass expected;
    };
    const Case cases[] = {
        // Wanted before a later row makes it.
        {1, "42P01", "ERROR:  relation \"xml_unitcode\" does not exist\nLINE 1: UPDATE xml_unitcode SET", RowClass::ScriptFault},
        {2, "42P01", "relation \"edicomandadoc\" does not exist", RowClass::ScriptFault},
        {3, "42703", "column \"codtara\" of relation \"parteneri\" does not exist", RowClass::ScriptFault},
        {3, "42703", "column \"codtara\" does not exist", RowClass::ScriptFault},
        {5, "42883", "function f_total(integer) does not exist", RowClass::ScriptFault},
        {1, "42703", "column \"numar\" of relation \"documente\" does not exist", RowClass::ScriptFault},  // renamed later
        // Blocked by a constraint a later row drops.
        {18, "2BP01", "ERROR:  cannot drop index factura_nrfactura_key because constraint factura_nrfactura_key on "
                      "table factura requires it\nHINT:  You can drop constraint factura_nrfactura_key on table "
                      "factura instead.", RowClass::ScriptFault},
        {20, "2BP01", "cannot drop index tipdoc_tipdoc_key because constraint tipdoc_tipdoc_key on table tipdoc "
                      "requires it", RowClass::NeedsAttention},
        // A column the list never gives a table of its own.
        {14, "42703", "ERROR:  column \"grupa\" does not exist\nHINT:  Perhaps you meant to reference the column "
                      "\"cmgrupatva.grupatva\".", RowClass::ScriptFault},
        // ... but the column may be the older table's, which the list does not know.
        {15, "42703", "column \"grupa\" does not exist", RowClass::NeedsAttention},
        // An older table lacks a column the list never creates: the database's matter.
        {4, "42703", "column \"statuspozitie\" of relation \"statuspozitie\" does not exist", RowClass::NeedsAttention},
        // The row's own constant against its column's type; the database's data is another matter.
        {16, "22P02", "ERROR:  invalid input syntax for type integer: \"TVA Inclus\"\nLINE 1: ...", RowClass::ScriptFault},
        {17, "22P02", "invalid input syntax for type integer: \"abc\"", RowClass::NeedsAttention},
        // Created before the row: it failed here for this database's reasons.
        {10, "42P01", "relation \"xml_unitcode\" does not exist", RowClass::NeedsAttention},
        {11, "42703", "column \"idregiune\" of relation \"parteneri\" does not exist", RowClass::NeedsAttention},
        // A message that cannot be read (another language, no names) stays with the database.
        {1, "42P01", "relatia nu exista", RowClass::NeedsAttention},
        // Other failures are not about missing objects.
        {1, "23505", "duplicate key value violates unique constraint \"xml_unitcode_pkey\"", RowClass::NeedsAttention},
    };
    for (const Case& c : cases) {
        const engine::RowFailure row{c.index, list[c.index], c.state, c.message};
        EXPECT_EQ(engine::classifyRow(row, objects), c.expected) << c.index << " " << c.message;
    }
    // Where the server found the fault tells which tables the column was looked for in.
    const std::vector<std::string_view> scoped{
        "CREATE TABLE plati ( \tidplata SERIAL NOT NULL,\tcodmodplata INTEGER NOT NULL)",
        "UPDATE plati SET idplata = 1 WHERE tipdoc IN (SELECT tipdoc FROM tipdoc WHERE docbanca = 1) "};
    const engine::ScriptObjects scopedObjects(scoped);
    const int outer = static_cast<int>(scoped[1].find("tipdoc")) + 1, inner = static_cast<int>(scoped[1].find("tipdoc FROM")) + 1;
    EXPECT_EQ(engine::classifyRow({1, scoped[1], "42703", "column \"tipdoc\" does not exist", false,
                                   RowClass::NeedsAttention, outer},
                                  scopedObjects),
              RowClass::ScriptFault);
    EXPECT_EQ(engine::classifyRow({1, scoped[1], "42703", "column \"tipdoc\" does not exist", false,
                                   RowClass::NeedsAttention, inner},
                                  scopedObjects),
              RowClass::NeedsAttention);
    EXPECT_EQ(engine::classifyRow({1, scoped[1], "42703", "column \"tipdoc\" does not exist"}, scopedObjects),
              RowClass::NeedsAttention);
    // The list's own table: a column it never gives is its fault; with the table made by the list.
    const std::vector<std::string_view> withTable{
        "CREATE TABLE statuspozitie ( \tidstatuspozitie SERIAL NOT NULL,\tdenstatuspozitie CHAR(100) NOT NULL)",
        list[4]};
    EXPECT_EQ(engine::classifyRow({1, withTable[1], "42703",
                                   "column \"statuspozitie\" of relation \"statuspozitie\" does not exist"},
                                  engine::ScriptObjects(withTable)),
              RowClass::ScriptFault);
    // A failure of the record is never the row's, nor the list's.
    EXPECT_EQ(engine::classifyRow({1, list[1], "42P01", "relation \"xml_unitcode\" does not exist", true}, objects),
              RowClass::NeedsAttention);
    EXPECT_EQ(engine::classifyRow({1, list[1], "23505", "duplicate key", true}, objects), RowClass::RecordedEarlier);
}

TEST(RowClassTest, CountsAndTheStartOfATextForTheReport) {
    engine::RowCounts counts;
    for (RowClass c : {RowClass::RecordedEarlier, RowClass::NeedsAttention, RowClass::NeedsAttention,
                       RowClass::ScriptFault, RowClass::AlreadyInPlace})
        counts.add(c);
    counts.tookEffect = 3;
    EXPECT_EQ(counts.withoutEffect(), 4);
    EXPECT_EQ(counts.total(), 8);
    EXPECT_EQ(engine::textStart("  ALTER TABLE\r\n\tcoeficienti   ALTER descrcoef SET NOT NULL ", 200),
              "ALTER TABLE coeficienti ALTER descrcoef SET NOT NULL");
    EXPECT_EQ(engine::textStart("UPDATE t SET a = 1", 10), "UPDATE t S...");
    EXPECT_EQ(engine::textStart("UPDATE t S", 10), "UPDATE t S");
}

}  // namespace
