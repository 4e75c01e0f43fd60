/*
 * Tests companies::creeazaOdbcDsn, run through app::arataMesajele, against a temporary registry
 * store and a fake application that records every message box. Register names written with
 * writeRegisterNames decide which record gets written. Each test then reads back the machine
 * root's data source listing and the record's values, or the boxes shown when the register or the
 * machine root cannot be used. One test also checks that db::Database resolves a connection target
 * from the record just written. Every test starts from the fixture's fresh, empty store and an
 * application with no boxes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/company_list.h"
#include "companies/odbc_dsn.h"
#include "platform/db/database.h"
#include "tests/legacy/legacy_fixture.h"

namespace {

using namespace legacytest;

// Every value a company's record is expected to hold; tests compare whole records against this
// table or against its size, so a value added to or dropped from the written record means changing
// this table too.
const Values kExpectedRecord = {
    {"DRIVER", "C:\\Program Files\\PostgreSQL\\bin\\psqlodbc30a.dll"},
    {"Fetch", "100"},
    {"CommLog", "0"},
    {"Debug", "0"},
    {"Optimizer", "1"},
    {"Ksqo", "1"},
    {"UniqueIndex", "1"},
    {"UseDeclareFetch", "0"},
    {"UnknownSizes", "0"},
    {"TextAsLongVarchar", "1"},
    {"UnknownsAsLongVarchar", "0"},
    {"BoolsAsChar", "1"},
    {"Parse", "0"},
    {"CancelAsFreeStmt", "0"},
    {"MaxVarcharSize", "254"},
    {"MaxLongVarcharSize", "18190"},
    {"ExtraSysTablePrefixes", "dd_;"},
    {"Description", "ACTUALIZAT"},
    {"Database", "db123456"},
    {"Servername", "localhost"},
    {"Port", "5432"},
    {"Username", "demo"},
    {"UID", "demo"},
    {"Password", "lynx"},
    {"ReadOnly", "0"},
    {"ShowOidColumn", "0"},
    {"FakeOidIndex", "0"},
    {"RowVersioning", "0"},
    {"ShowSystemTables", "0"},
    {"Protocol", "7.4-1"},
    {"ConnSettings", ""},
    {"DisallowPremature", "0"},
    {"UpdatableCursors", "1"},
    {"LFConversion", "1"},
    {"TrueIsMinus1", "0"},
    {"BI", "0"},
    {"AB", "0"},
    {"ByteaAsLongVarBinary", "0"},
    {"UseServerSidePrepare", "0"},
    {"LowerCaseIdentifier", "0"},
    {"SSLmode", "disable"},
    {"XaOpt", "1"},
};

// Compared whole against the box text, so it must match the message character for character.
const std::string kWriteError = "A aparut o eroare la scrierea in CREAREA ODBC DSN corespunzator.";

// The store is declared first, so it is constructed before the fake application and destroyed
// after it.
class OdbcDsnTest : public ::testing::Test {
protected:
    testsupport::TempRegistryStore store;
    FakeApplication app;
};

// With two register names only the first gets a listing entry and a record; the record named after
// the second name must stay absent.
TEST_F(OdbcDsnTest, WritesTheListingAndTheSettingsOfTheFirstCompany) {
    writeRegisterNames({"654321OR", "111OR"});
    app::arataMesajele(companies::creeazaOdbcDsn());

    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(machineValues(companies::kDataSourcesListKey), (Values{{"db123456PGSQLDSN", "PostgreSQL ANSI"}}));
    EXPECT_EQ(record("db123456PGSQLDSN"), kExpectedRecord);
    EXPECT_EQ(record("db111PGSQLDSN"), std::nullopt);

    // Our connection layer reaches the record's database on this machine.
    db::Database connection;
    // Only the ODBC DSN entry is filled in; the expected host, port, database, user and sslmode
    // are those of the record just written, so this checks that ResolveTarget takes them from that
    // record.
    connection.Params = {"DATABASE NAME=", "ODBC DSN=db123456PGSQLDSN", "USER NAME=", "PASSWORD="};
    const db::Database::Target target = connection.ResolveTarget();
    EXPECT_EQ(target.host, "localhost");
    EXPECT_EQ(target.port, "5432");
    EXPECT_EQ(target.dbname, "db123456");
    EXPECT_EQ(target.user, "demo");
    EXPECT_EQ(target.password, "lynx");
    EXPECT_EQ(target.sslmode, "disable");
}

// With no register names written, exactly one box captioned "Eroare 2" is shown, yet a full record
// is still written under db0PGSQLDSN with as many values as a normal record.
TEST_F(OdbcDsnTest, AnEmptyRegisterGivesTheRecordOfDb0AfterItsMessage) {
    app::arataMesajele(companies::creeazaOdbcDsn());
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].caption, "Eroare 2");
    const auto written = record("db0PGSQLDSN");
    ASSERT_TRUE(written);
    EXPECT_EQ(valueOf(*written, "Database"), "db0");
    EXPECT_EQ(written->size(), kExpectedRecord.size());
}

// Whole store snapshots are compared, so a second run may not reorder, duplicate or add anything,
// and neither run may show a box.
TEST_F(OdbcDsnTest, RunningTwiceGivesTheSameRegistry) {
    writeRegisterNames({"654321OR"});
    app::arataMesajele(companies::creeazaOdbcDsn());
    const auto once = storeSnapshot(store.path());
    app::arataMesajele(companies::creeazaOdbcDsn());
    EXPECT_EQ(storeSnapshot(store.path()), once);
    EXPECT_TRUE(app.boxes.empty());
}

// The record is seeded with conflicting values and one foreign value in a block that ends the
// Registry before the run; the run overwrites the values it owns and leaves KeepMe, hence one more
// value than the expected record.
TEST_F(OdbcDsnTest, AnExistingRecordIsRewrittenAndKeepsItsOtherValues) {
    writeRegisterNames({"654321OR"});
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\db123456PGSQLDSN", true));
        registry.WriteString("Servername", "server.example");
        registry.WriteString("KeepMe", "extra");
        registry.WriteString("Port", "6000");
    }
    app::arataMesajele(companies::creeazaOdbcDsn());
    const auto written = record("db123456PGSQLDSN");
    ASSERT_TRUE(written);
    EXPECT_EQ(valueOf(*written, "Servername"), "localhost");
    EXPECT_EQ(valueOf(*written, "Port"), "5432");
    EXPECT_EQ(valueOf(*written, "KeepMe"), "extra");
    EXPECT_EQ(written->size(), kExpectedRecord.size() + 1);
}

// Seeds a velantrixPGSQLDSN listing value and a subkey of that name with a child, an unrelated
// subkey, and a velantrixPGSQLDSN record; afterwards only that subkey and its child are gone, the
// listing value stays ahead of the new entry and the record is untouched.
TEST_F(OdbcDsnTest, RemovesOnlyTheLegacyKeyBeneathTheListing) {
    writeRegisterNames({"654321OR"});
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey(companies::kDataSourcesListKey, true));
        registry.WriteString("velantrixPGSQLDSN", "PostgreSQL ANSI");
        ASSERT_TRUE(registry.CreateKey("velantrixPGSQLDSN\\below"));
        ASSERT_TRUE(registry.CreateKey("otherKey"));
        registry.CloseKey();
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\velantrixPGSQLDSN", true));
        registry.WriteString("Database", "velantrix");
    }
    app::arataMesajele(companies::creeazaOdbcDsn());

    reg::Registry registry(reg::RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey(companies::kDataSourcesListKey, false));
    EXPECT_EQ(registry.GetKeyNames(), (std::vector<std::string>{"otherKey"}));
    EXPECT_EQ(registry.GetValueNames(), (std::vector<std::string>{"velantrixPGSQLDSN", "db123456PGSQLDSN"}));
    EXPECT_EQ(record("velantrixPGSQLDSN"), (Values{{"Database", "velantrix"}}));
}

// Expects one box with the write-error text, caption "Mesaj eroare" and flags 0, and no further
// messages.
TEST_F(OdbcDsnTest, AMachineRootThatCannotBeWrittenGivesOneMessageAndReturns) {
    writeRegisterNames({"654321OR"});
    // A folder where the machine root's file belongs: the register stays
    // readable, the machine root can be neither read nor written.
    std::filesystem::create_directory(store.path() / "HKEY_LOCAL_MACHINE.reg");
    app::arataMesajele(companies::creeazaOdbcDsn());
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].text, kWriteError);
    EXPECT_EQ(app.boxes[0].caption, "Mesaj eroare");
    EXPECT_EQ(app.boxes[0].flags, 0);
}

// The machine root file exists but is read-only; besides the single box, its modification time and
// permission bits must be unchanged, so nothing may rewrite or chmod the file.
TEST_F(OdbcDsnTest, AReadOnlyMachineRootFileGivesOneMessageAndStaysAsItWas) {
    writeRegisterNames({"654321OR"});
    const auto machine = store.path() / "HKEY_LOCAL_MACHINE.reg";
    std::ofstream(machine) << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n";
    std::filesystem::permissions(machine, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    const auto before = std::filesystem::last_write_time(machine);
    app::arataMesajele(companies::creeazaOdbcDsn());
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].text, kWriteError);
    EXPECT_EQ(app.boxes[0].caption, "Mesaj eroare");
    EXPECT_EQ(app.boxes[0].flags, 0);
    EXPECT_EQ(std::filesystem::last_write_time(machine), before);
    EXPECT_EQ(std::filesystem::status(machine).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
}

// VELANTRIX_REGISTRY points below a regular file, so no store folder can be made: the register
// read fails first with "Eroare 1" and the write failure follows as a second box.
TEST_F(OdbcDsnTest, AStoreThatCannotBeUsedAtAllGivesTheRegisterMessageThenTheWriteMessage) {
    const auto blocker = store.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    setenv("VELANTRIX_REGISTRY", (blocker / "registry").c_str(), 1);
    app::arataMesajele(companies::creeazaOdbcDsn());
    ASSERT_EQ(app.boxes.size(), 2u);
    EXPECT_EQ(app.boxes[0].caption, "Eroare 1");
    EXPECT_EQ(app.boxes[1].text, kWriteError);
}

}  // namespace
