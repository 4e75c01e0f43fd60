/*
 * Tests how the main window opens a company's database through its data source record, and which
 * message and credential fields a failure leaves behind. Each test creates the company database
 * through the fixture and then calls open. That rewrites the connection's first two parameters and
 * calls conecteazaFirma. The outcome is read from the connection, the message memo and the
 * visibility of the credential controls. In these assertions, Params[15] and Params[16] carry the
 * user name and password.
 */
#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "tests/engine/engine_fixture.h"

namespace {

// The single message expected once credentials are refused; it names RO7, so it fits only that
// entry.
const std::string kFailure =
    "Utilizator sau parola incorecte!\r\nConectarea la baza de date a firmei RO7 esuata!\r\n\r\nReincercati "
    "introducand userul si parola administratorului aplicatiei.";

using CompanyConnectionTest = MainWindowDbTest;

TEST_F(CompanyConnectionTest, DefaultCredentialsOpenTheCompany) {
    createCompany("RO7");
    EXPECT_TRUE(open("RO7"));
    EXPECT_TRUE(form.bazaDB.Connected());
    EXPECT_TRUE(form.executateMM.Lines.lines().empty());
    EXPECT_FALSE(form.utilizatorEB.Visible());
}

TEST_F(CompanyConnectionTest, AWrongPasswordIsReportedAndShowsTheCredentialFields) {
    createCompany("RO7");
    // Surrounding blanks on the user are dropped: Params[15] is expected as "USER NAME=demo".
    form.utilizatorEB.SetText(" demo ");
    form.parolaNouaEB.SetText("gresita");
    EXPECT_FALSE(open("RO7"));
    EXPECT_EQ(form.executateMM.Lines.lines(), (std::vector<std::string>{kFailure}));
    // After the refusal the connection points at the "_IP" source, so that one was the last tried.
    EXPECT_EQ(form.bazaDB.Params[1], "ODBC DSN=db7PGSQLDSN_IP");
    EXPECT_EQ(form.bazaDB.Params[15], "USER NAME=demo");
    EXPECT_EQ(form.bazaDB.Params[16], "PASSWORD=gresita");
    // Every field the user needs to retype credentials must be both visible and enabled.
    for (ui::Control* c : {static_cast<ui::Control*>(&form.utilizatorEB), static_cast<ui::Control*>(&form.parolaNouaEB),
                           static_cast<ui::Control*>(&form.bazaCB), static_cast<ui::Control*>(&form.Panel2)})
        EXPECT_TRUE(c->Visible() && c->Enabled()) << c->Name();

    // Fields holding only blanks leave the last credentials in force.
    form.utilizatorEB.SetText("  ");
    // A tab counts as blank, like the spaces above.
    form.parolaNouaEB.SetText("\t");
    form.executateMM.Lines.Clear();
    EXPECT_FALSE(open("RO7"));
    EXPECT_EQ(form.bazaDB.Params[16], "PASSWORD=gresita");

    form.utilizatorEB.SetText("demo");
    form.parolaNouaEB.SetText("lynx");
    // With the correct pair the same form opens, so an earlier refusal does not block a retry.
    EXPECT_TRUE(open("RO7"));
}

TEST_F(CompanyConnectionTest, APasswordWithoutAUserIsUsedAsTyped) {
    createCompany("RO7");
    form.parolaNouaEB.SetText("lynx");
    EXPECT_FALSE(open("RO7"));
    // An empty user is passed on empty rather than replaced by a default.
    EXPECT_EQ(form.bazaDB.Params[15], "USER NAME=");
    EXPECT_EQ(form.bazaDB.Params[16], "PASSWORD=lynx");
}

TEST_F(CompanyConnectionTest, TheAlternativeDataSourceIsTriedSecond) {
    createCompany("RO7");
    // Only the "_IP" data source has a record.
    {
        // The scope closes the registry before the "_IP" record is written.
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI", false));
        ASSERT_TRUE(registry.DeleteKey("db7PGSQLDSN"));
    }
    testsupport::writeDataSource("db7PGSQLDSN_IP", "db7");
    EXPECT_TRUE(open("RO7"));
    EXPECT_EQ(form.bazaDB.Params[1], "ODBC DSN=db7PGSQLDSN_IP");
    EXPECT_TRUE(form.executateMM.Lines.lines().empty());
}

// Each names its own cause in the headline: a password typed again would not help.
TEST_F(CompanyConnectionTest, AMissingDatabaseOrDataSourceOrServerFailsWithTheMessage) {
    // No createCompany here, so database db7 does not exist.
    testsupport::writeDataSource("db7PGSQLDSN", "db7");  // no such database
    EXPECT_FALSE(open("RO7"));
    EXPECT_EQ(form.executateMM.Lines.lines(),
              (std::vector<std::string>{"Baza de date a firmei nu exista pe server!\r\nConectarea la baza de date a "
                                        "firmei RO7 esuata!\r\n\r\nVerificati ca baza de date a firmei exista pe "
                                        "serverul din sursa de date db7PGSQLDSN."}));

    form.executateMM.Lines.Clear();
    EXPECT_FALSE(open("RO8"));  // no data source record at all
    EXPECT_EQ(form.executateMM.Lines.Count(), 1);

    createCompany("RO7");
    cluster.stop();
    form.executateMM.Lines.Clear();
    // The result is kept so that the cluster is started again right after the attempt, before any
    // check.
    const bool opened = open("RO7");
    cluster.start();
    EXPECT_FALSE(opened);
    EXPECT_EQ(form.executateMM.Lines.lines(),
              (std::vector<std::string>{"Serverul bazei de date nu poate fi contactat!\r\nConectarea la baza de date "
                                        "a firmei RO7 esuata!\r\n\r\nVerificati ca serverul PostgreSQL este pornit "
                                        "si ca adresa si portul din sursa de date sunt corecte, apoi reincercati."}));
}

TEST_F(CompanyConnectionTest, AMissingLegacyDatabaseIsSilent) {
    // Params are set by hand, and conecteazaFirma is called directly without open.
    form.bazaDB.Params.Delete(0);
    form.bazaDB.Params.Insert(0, "DATABASE NAME=velantrix");
    form.bazaDB.Params.Set(1, "ODBC DSN=velantrixPGSQLDSN");
    EXPECT_FALSE(form.conecteazaFirma("velantrix"));
    EXPECT_TRUE(form.executateMM.Lines.lines().empty());
    EXPECT_FALSE(form.utilizatorEB.Visible());
}

}  // namespace
