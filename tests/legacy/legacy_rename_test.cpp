/*
 * Tests the step that renames the legacy database "velantrix" after the first company in the
 * register, removes the zero entry and writes the new data source record. Each test starts from
 * the fixture's server, with velantrix holding a marker table, a bystander db2 and velantrix's
 * record. The parameterised cases drive the rename directly and check databases, register names,
 * record and message boxes. The refused cases go through Shown then Activated and require the
 * error box with the databases and store bytes left unchanged. The remaining tests cover the box's
 * thread, the "_IP" record, stergeFirmaZero and two whole runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/company_list.h"
#include "companies/legacy_rename.h"
#include "companies/odbc_dsn.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/support/test_cluster.h"

namespace {

using namespace legacytest;
namespace fs = std::filesystem;

// The exact text of the single box every refused rename must show, compared in full.
const std::string kRenameError =
    "A aparut o eroare la redenumirea bazei de date Velantrix!\r\nActualizarea NU S-A EFECTUAT! ";

// A data source record that leads nowhere: nothing listens on port 1.
void writeDeadDataSource(const std::string& dsn) {
    // Written on the machine root under the same ODBC.INI key that record() reads, so it replaces
    // any good record of that name.
    reg::Registry registry(reg::RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + dsn, true));
    registry.WriteString("Servername", "127.0.0.1");
    registry.WriteString("Port", "1");
}

// The legacy database "velantrix" (with a table that shows it is the same
// database after the rename), its data source record, and a bystander
// database "db2" that no statement may touch.
class LegacyRenameTest : public ::testing::Test {
protected:
    // Every non-system database is dropped first, so the database list checked afterwards holds
    // only what this test made.
    void SetUp() override {
        for (const auto& row : cluster.query(
                 "postgres",
                 "SELECT datname FROM pg_database WHERE datname NOT IN ('postgres', 'template0', 'template1')"))
            cluster.dropDatabase(row[0]);
        cluster.createDatabase("velantrix");
        // The company data of the legacy database belongs to the administrator,
        // as the update requires.
        cluster.execute("velantrix",
                        "SET ROLE demo; CREATE TABLE semn (text text); INSERT INTO semn VALUES ('din velantrix')");
        cluster.createDatabase("db2");
        testsupport::writeDataSource("velantrixPGSQLDSN", "velantrix");
    }

    // The company databases on the server, sorted.
    std::vector<std::string> databases() const {
        // COLLATE "C" gives byte order, the same order std::sort gives the expected lists.
        std::vector<std::string> names;
        for (const auto& row : cluster.query("postgres",
                                             "SELECT datname FROM pg_database WHERE datname NOT IN "
                                             "('postgres', 'template0', 'template1') ORDER BY datname COLLATE \"C\""))
            names.push_back(row[0]);
        return names;
    }

    // What the update run does before the rename: the connection test on
    // the legacy database.
    void connectLegacy() {
        // The connection is closed before its parameters change; parameter 0 is replaced by delete
        // and insert, and parameter 1 is set in place.
        form.bazaDB.Close();
        form.bazaDB.Params.Delete(0);
        form.bazaDB.Params.Insert(0, "DATABASE NAME=velantrix");
        form.bazaDB.Params.Set(1, "ODBC DSN=velantrixPGSQLDSN");
        ASSERT_TRUE(form.conecteazaFirma("velantrix"));
    }

    std::vector<std::string> boxCaptions() const {
        // Captions only, in the order the boxes were shown, so one comparison covers both how many
        // boxes appeared and which ones.
        std::vector<std::string> captions;
        for (const auto& box : app.boxes) captions.push_back(box.caption);
        return captions;
    }

    // The cluster is shared by all tests, while the registry store, application and windows are
    // new for each test.
    testsupport::TestCluster& cluster = testsupport::TestCluster::get();
    testsupport::TempRegistryStore store;
    FakeApplication app;
    Windows<TForm1> windows;
    TForm1& form = windows.form1;
};

// Names are the stored (reversed) forms: "654321OR" is company RO123456, whose database becomes
// "db123456". The database name is folded to lower case while the record names keep upper case, as
// "db12a" against "db12APGSQLDSN" shows.
struct RenameCase {
    const char* what;
    std::vector<std::string> names;  // stored value names, in register order
    std::string database;            // the legacy database's new name
    std::vector<std::string> namesAfter;
    std::string dsn, recordDatabase;
    std::vector<std::string> boxes;  // captions of the message boxes shown
};

std::string reversed(std::string_view entry) { return companies::inverseaza(entry); }

// Sixty-one digits plus "db" make 63 characters, the longest name numeBazaRedenumita accepts; 62
// digits throw.
const std::string kDigits61(61, '7');

// In zero_entry_first the database takes the first stored name, the zero entry, while the record
// goes to RO123456, the first company left. The two entries carrying statements must leave db2 in
// place.
const RenameCase kRenameCases[] = {
    {"first_company", {"654321OR", "0000000OR"}, "db123456", {"654321OR"}, "db123456PGSQLDSN", "db123456", {}},
    {"empty_register", {}, "db0", {}, "db0PGSQLDSN", "db0", {"Eroare 2", "Eroare 2"}},
    {"zero_entry_first", {"0000000OR", "654321OR"}, "db0000000", {"654321OR"}, "db123456PGSQLDSN", "db123456", {}},
    {"digits_with_letters", {"a21OR"}, "db12a", {"a21OR"}, "db12APGSQLDSN", "db12A", {}},
    {"no_digits", {"AMRIF"}, "db", {"AMRIF"}, "dbPGSQLDSN", "db", {}},
    {"longest_name",
     {kDigits61 + "OR"},
     "db" + kDigits61,
     {kDigits61 + "OR"},
     "db" + kDigits61 + "PGSQLDSN",
     "db" + kDigits61,
     {}},
    {"statement_in_the_entry",
     {reversed("RO1; DROP DATABASE db2")},
     "db1; drop database db2",
     {reversed("RO1; DROP DATABASE db2")},
     "db1; DROP DATABASE DB2PGSQLDSN",
     "db1; DROP DATABASE DB2",
     {}},
    {"quote_in_the_entry",
     {reversed("RO1\"; DROP DATABASE db2; --")},
     "db1\"; drop database db2; --",
     {reversed("RO1\"; DROP DATABASE db2; --")},
     "db1\"; DROP DATABASE DB2; --PGSQLDSN",
     "db1\"; DROP DATABASE DB2; --",
     {}},
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.what; }

class RenameTest : public LegacyRenameTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, RenamesToTheFirstCompanyRemovesTheZeroEntryAndWritesItsDataSource) {
    const RenameCase& c = GetParam();
    writeRegisterNames(c.names);
    connectLegacy();

    // The messages the rename returns are shown as boxes, which boxCaptions later reads.
    app::arataMesajele(form.redenumesteBazaVeche());

    // Only the rename ran: the bystander is still there.
    std::vector<std::string> expected{c.database, "db2"};
    // Sorted because the new name can fall before or after "db2", depending on the case.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(databases(), expected);
    // The marker row proves the renamed database is velantrix itself, not a new empty one.
    EXPECT_EQ(cluster.query(c.database, "SELECT text FROM semn"),
              (std::vector<std::vector<std::string>>{{"din velantrix"}}));
    EXPECT_EQ(registerNames(), c.namesAfter);
    const auto written = record(c.dsn);
    ASSERT_TRUE(written);
    EXPECT_EQ(valueOf(*written, "Database"), c.recordDatabase);
    // The new source must also be listed under the data sources key with this driver value.
    EXPECT_EQ(valueOf(*machineValues(companies::kDataSourcesListKey), c.dsn), "PostgreSQL ANSI");
    EXPECT_EQ(boxCaptions(), c.boxes);
    // Left on the maintenance database for the run to repoint.
    EXPECT_EQ(form.bazaDB.Params[0], "DATABASE NAME=postgres");
    EXPECT_EQ(form.bazaDB.Params[1], "ODBC DSN=velantrixPGSQLDSN");
    // The parameter list keeps its length; only entries are replaced, none added or removed.
    EXPECT_EQ(form.bazaDB.Params.Count(), 17);
}

// The case name also names the test, so a failure points to its row.
INSTANTIATE_TEST_SUITE_P(Cases, RenameTest, ::testing::ValuesIn(kRenameCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LegacyNewName, IsFoldedToLowerCaseAndMustFitTheServersLimit) {
    EXPECT_EQ(companies::numeBazaRedenumita("12A"), "db12a");
    EXPECT_EQ(companies::numeBazaRedenumita(""), "db");
    EXPECT_EQ(companies::numeBazaRedenumita(std::string(61, '1')).size(), 63u);
    EXPECT_THROW(companies::numeBazaRedenumita(std::string(62, '1')), std::invalid_argument);
    // A name holding a NUL byte is refused even though its length is within the limit.
    EXPECT_THROW(companies::numeBazaRedenumita(std::string("1\0", 2)), std::invalid_argument);
}

struct RefusedCase {
    const char* what;
    std::vector<std::string> names;
    std::string existing;  // a database made before the run
    bool plainRecordDead;  // the legacy data source leads nowhere, its "_IP" variant does
};

// Each case must end the run before anything changes: a taken target name, a name over 63
// characters, or a legacy database reachable only through "_IP".
const RefusedCase kRefusedCases[] = {
    {"target_exists", {"654321OR", "0000000OR"}, "db123456", false},
    {"name_too_long", {std::string(62, '7') + "OR", "0000000OR"}, "", false},
    {"legacy_reached_only_through_ip", {"654321OR", "0000000OR"}, "", true},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class RefusedRenameTest : public LegacyRenameTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRenameTest, EndsTheRunWithTheRenameErrorAndChangesNothing) {
    const RefusedCase& c = GetParam();
    // Creating the target before the run makes the rename find its name already taken.
    if (!c.existing.empty()) cluster.createDatabase(c.existing);
    if (c.plainRecordDead) {
        writeDeadDataSource("velantrixPGSQLDSN");
        testsupport::writeDataSource("velantrixPGSQLDSN_IP", "velantrix");
    }
    writeRegisterNames(c.names);
    const auto databasesBefore = databases();
    // Shown runs before the store snapshot, so whatever it writes is not counted as a change made
    // by the run.
    form.Shown();
    const auto storeBefore = storeSnapshot(store.path());

    // Activated starts the update run, which reaches the rename on its own.
    form.Activated();

    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].text, kRenameError);
    EXPECT_EQ(app.boxes[0].caption, "Eroare");
    EXPECT_EQ(app.boxes[0].flags, 16);
    EXPECT_EQ(databases(), databasesBefore);
    EXPECT_EQ(storeSnapshot(store.path()), storeBefore);
    // The box, and the report and the status as well: no company was updated.
    ASSERT_FALSE(form.executateMM.Lines.lines().empty());
    EXPECT_EQ(form.executateMM.Lines.lines().back(),
              "Redenumirea bazei de date velantrix a esuat (vezi cauza); nicio firma nu a fost actualizata.");
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_FALSE(form.succesToateFirmele);
    ASSERT_FALSE(form.detaliiMM.Lines.lines().empty());
    EXPECT_EQ(form.detaliiMM.Lines[0].rfind("redenumirea bazei de date velantrix a esuat: ", 0), 0u)
        << form.detaliiMM.Lines[0];
    // The rename goes through the legacy data source itself, never "_IP".
    EXPECT_EQ(form.bazaDB.Params[1], "ODBC DSN=velantrixPGSQLDSN");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRenameTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The legacy step runs on the run's worker thread; the box a refused record
// write calls for is shown on the window's thread, after which the run goes on.
TEST_F(LegacyRenameTest, ARefusedRecordWriteIsShownOnTheWindowsThread) {
    writeRegisterNames({"654321OR", "0000000OR"});
    form.Shown();
    // A store file without any write bit refuses every write, as a key whose
    // access list forbids writing does on Windows.
    fs::permissions(store.path() / "HKEY_LOCAL_MACHINE.reg", fs::perms::owner_read);
    form.Activated();
    // The write bit comes back once the run has finished.
    fs::permissions(store.path() / "HKEY_LOCAL_MACHINE.reg", fs::perms::owner_read | fs::perms::owner_write);

    // The database was still renamed even though its record could not be written.
    EXPECT_EQ(databases(), (std::vector<std::string>{"db123456", "db2"}));
    ASSERT_FALSE(app.boxes.empty());
    EXPECT_EQ(app.boxes[0].caption, "Mesaj eroare");
    EXPECT_EQ(app.boxes[0].flags, 0);
    // Each box, not just the first, must have been shown on the thread running the test.
    for (const auto& box : app.boxes) EXPECT_EQ(box.thread, std::this_thread::get_id()) << box.caption;
    EXPECT_TRUE(form.updateFinalizat);
    // The rename is made, its record is not: the report says so and the run is no success.
    const std::string line = "Redenumirea bazei de date velantrix nu s-a incheiat: " + app.boxes[0].text.substr(0, 20);
    bool said = false;
    for (const std::string& l : form.executateMM.Lines.lines()) said = said || l.rfind(line, 0) == 0;
    EXPECT_TRUE(said) << form.executateMM.Lines.Text();
    EXPECT_FALSE(form.succesToateFirmele);
}

TEST_F(LegacyRenameTest, TheRenameIgnoresTheIpSuffixTheConnectionTestLeft) {
    writeRegisterNames({"654321OR"});
    // The "_IP" record is good during the connection test, then made dead and left in parameter 1;
    // the rename still succeeds, so it must go through the plain record.
    testsupport::writeDataSource("velantrixPGSQLDSN_IP", "velantrix");
    connectLegacy();
    writeDeadDataSource("velantrixPGSQLDSN_IP");
    form.bazaDB.Params.Set(1, "ODBC DSN=velantrixPGSQLDSN_IP");

    app::arataMesajele(form.redenumesteBazaVeche());
    EXPECT_EQ(databases(), (std::vector<std::string>{"db123456", "db2"}));
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(LegacyRenameTest, StergeFirmaZeroRemovesOnlyTheZeroEntry) {
    // Only the exact seven-zero entry is removed; the eight-zero one stays, and the order of the
    // others is kept.
    writeRegisterNames({"111OR", "0000000OR", "00000000OR"});
    app::arataMesajele(companies::stergeFirmaZero());
    EXPECT_EQ(registerNames(), (std::vector<std::string>{"111OR", "00000000OR"}));
    // A second call with no zero entry left shows no box.
    app::arataMesajele(companies::stergeFirmaZero());  // nothing left to delete: no error
    EXPECT_EQ(registerNames(), (std::vector<std::string>{"111OR", "00000000OR"}));
    EXPECT_TRUE(app.boxes.empty());

    // A store folder below a regular file can be neither created nor read.
    const auto blocker = store.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    // The store path is redirected below a regular file, so the register cannot be opened and
    // exactly one "Eroare 1" box follows.
    setenv("VELANTRIX_REGISTRY", (blocker / "registry").c_str(), 1);
    app::arataMesajele(companies::stergeFirmaZero());
    EXPECT_EQ(boxCaptions(), (std::vector<std::string>{"Eroare 1"}));
}

TEST_F(LegacyRenameTest, AWholeRunRenamesUpdatesTheCompanyAndTheNextRunFindsNoLegacyDatabase) {
    // The record the rename writes names port 5432, so a whole run can reach the renamed database
    // only when the test cluster listens there.
    if (cluster.port() != 5432)
        GTEST_SKIP()
            << "port 5432 is in use on this machine, so the test cluster runs elsewhere; the data source record "
               "that the rename writes names "
               "localhost:5432, which a whole run must reach (test cluster on port "
            << cluster.port() << ")";
    static constexpr std::string_view kStatements[] = {"CREATE TABLE dupaupdate (id integer)",
                                                       "INSERT INTO dupaupdate VALUES (1)"};
    // The update's statements, checked below through the dupaupdate row.
    windows.utility.useStatements({kStatements[0], kStatements[1]});
    writeRegisterNames({"654321OR", "0000000OR"});

    form.Shown();
    // Before the run the list holds the zero company and RO123456; afterwards only RO123456 is
    // left.
    EXPECT_EQ(form.bazaCB.Items(), (std::vector<std::string>{"RO0000000", "RO123456"}));
    form.Activated();

    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(databases(), (std::vector<std::string>{"db123456", "db2"}));
    EXPECT_EQ(form.bazaCB.Items(), (std::vector<std::string>{"RO123456"}));
    EXPECT_EQ(cluster.query("db123456", "SELECT text FROM semn"),
              (std::vector<std::vector<std::string>>{{"din velantrix"}}));
    EXPECT_EQ(cluster.query("db123456", "SELECT id FROM dupaupdate"), (std::vector<std::vector<std::string>>{{"1"}}));
    auto lines = form.executateMM.Lines.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "UPDATE finalizat cu SUCCES pentru RO123456"), lines.end());
    EXPECT_TRUE(form.succesToateFirmele);
    EXPECT_TRUE(form.updateFinalizat);

    // The second run finds the update already done and must leave the store exactly as the first
    // run left it.
    const auto storeAfterFirstRun = storeSnapshot(store.path());
    form.actualizeazaVersiuneaBB.Click();
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(databases(), (std::vector<std::string>{"db123456", "db2"}));
    EXPECT_EQ(storeSnapshot(store.path()), storeAfterFirstRun);
    lines = form.executateMM.Lines.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "UPDATE a fost deja efectuat pentru RO123456"), lines.end());
    EXPECT_TRUE(form.succesToateFirmele);
}

}  // namespace
