// Rows that need attention outlive the run that met them: kept in the
// company database, shown by --status and the next run, and run again by
// --rerun once the data is mended.
#include "tests/fleet/fleet_fixture.h"

namespace fleettest {
namespace {

// Duplicates and a NULL in coeficienti.descrcoef keep rows 17 (SET NOT NULL)
// and 20 (the unique index) from taking effect.
const std::string kDuplicates =
    "; INSERT INTO coeficienti (procent, descrcoef) VALUES (1, 'transport'), (2, 'transport'), (3, NULL)";

class AttentionTest : public FleetTest {
protected:
    void olderCompany(const std::string& entry, const std::string& data = "") {
        createCompany(entry);
        cluster.execute(companies::numeBaza(entry), "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) + data);
        registerCompany(entry);
    }
    void olderCompanyWithDuplicates(const std::string& entry) { olderCompany(entry, kDuplicates); }
    void mend(const std::string& entry) {
        cluster.execute(companies::numeBaza(entry),
                        "DELETE FROM coeficienti WHERE descrcoef IS NULL OR procent = 2");
    }
    std::string kept(const std::string& entry) {
        return value(entry, "SELECT coalesce(string_agg(nrrand || ' ' || sqlstate, ',' ORDER BY nrrand), '') "
                            "FROM logverificare");
    }
};

// The administrator's path: a run that meets the duplicates (3), --status
// and a second run that still name the rows (3), the data mended, a dry run
// of the re-run and the re-run itself; then nothing left to do (0). A second
// company, clean, is never touched by the re-run's outcome.
TEST_F(AttentionTest, RowsNeedingAttentionAreKeptUntilAReRunMakesThemTakeEffect) {
    olderCompanyWithDuplicates("RO6101");
    olderCompany("RO6102");
    connection.Close();

    const Finished first = updater({"--console"});
    ASSERT_EQ(first.status, 3) << first.out << first.err;
    EXPECT_EQ(kept("RO6101"), "17 23502,20 23505");
    EXPECT_EQ(value("RO6102", "SELECT count(*) FROM pg_tables WHERE tablename = 'logverificare'"), "0")
        << "nothing kept, nothing made";
    EXPECT_NE(first.out.find("Randuri fara efect care cer verificare: RO6101 (2)"), std::string::npos) << first.out;

    const Finished status = updater({"--status"});
    EXPECT_EQ(status.status, 3) << status.out << status.err;
    EXPECT_NE(status.out.find("cer verificare: 2 randuri; corectati datele, apoi velantrix-update --rerun"),
              std::string::npos)
        << status.out;
    EXPECT_NE(status.out.find("Verificare pentru RO6101, randul 20: could not create unique index \"descrcoef_idx\""),
              std::string::npos)
        << status.out;
    const Finished json = updater({"--status", "--json"});
    EXPECT_EQ(json.status, 3);
    const std::string object = objectOf(json.out, "RO6101");
    EXPECT_NE(object.find("\"action\": \"verify\""), std::string::npos) << object;
    EXPECT_NE(object.find("\"to_verify\": {\"rows\": 2, \"listed\": [{\"row\": 17, \"sqlstate\": \"23502\""),
              std::string::npos)
        << object;
    EXPECT_NE(objectOf(json.out, "RO6102").find("\"action\": \"none\""), std::string::npos) << json.out;

    // The release is done: the next run says so, then what is still to verify.
    const Finished second = updater({"--console"});
    EXPECT_EQ(second.status, 3) << second.out << second.err;
    const std::size_t done = second.out.find("UPDATE a fost deja efectuat pentru RO6101");
    const std::size_t still = second.out.find(
        "Atentie: 2 randuri fara efect ale acestei versiuni cer inca verificare pentru RO6101; dupa corectarea "
        "datelor rulati: velantrix-update --rerun --only RO6101");
    ASSERT_NE(done, std::string::npos) << second.out;
    EXPECT_GT(still, done) << second.out;
    EXPECT_NE(second.out.find("Verificare pentru RO6101, randul 17: "), std::string::npos) << second.out;

    mend("RO6101");
    const std::string records = value("RO6101", "SELECT count(*) FROM frazeupgrade");
    const Finished predicted = updater({"--rerun", "--dry-run", "--only", "RO6101"});
    EXPECT_EQ(predicted.status, 0) << predicted.out << predicted.err;
    EXPECT_NE(predicted.out.find("RO6101: ar avea efect "), std::string::npos) << predicted.out;
    EXPECT_NE(predicted.out.find("cer verificare 0"), std::string::npos) << predicted.out;
    EXPECT_EQ(value("RO6101", "SELECT count(*) FROM frazeupgrade"), records) << "a dry run changes nothing";
    EXPECT_EQ(kept("RO6101"), "17 23502,20 23505");

    const Finished rerun = updater({"--rerun", "--only", "RO6101"});
    EXPECT_EQ(rerun.status, 0) << rerun.out << rerun.err;
    EXPECT_NE(rerun.out.find("UPDATE finalizat cu SUCCES pentru RO6101"), std::string::npos) << rerun.out;
    EXPECT_EQ(kept("RO6101"), "");
    EXPECT_EQ(value("RO6101", "SELECT count(*) FROM pg_indexes WHERE indexname = 'descrcoef_idx'"), "1");
    EXPECT_EQ(value("RO6101", "SELECT attnotnull FROM pg_attribute WHERE attrelid = 'coeficienti'::regclass "
                              "AND attname = 'descrcoef'"),
              "t");
    // No second done mark: the release's passes are as the first run left them.
    EXPECT_EQ(value("RO6101", "SELECT count(*) FROM logupdate WHERE executat = 'Y'"), "1");

    const Finished after = updater({"--status"});
    EXPECT_EQ(after.status, 0) << after.out << after.err;
    EXPECT_EQ(after.out.find("cer verificare"), std::string::npos) << after.out;
}

// A re-run over data still unmended keeps the rows again (3); one over a
// company whose release is not done yet is its normal pass.
TEST_F(AttentionTest, AReRunBeforeTheMendKeepsTheRowsAndANewCompanyGetsItsPass) {
    olderCompanyWithDuplicates("RO6201");
    connection.Close();
    ASSERT_EQ(updater({"--console"}).status, 3);
    const Finished again = updater({"--rerun", "--only", "RO6201"});
    EXPECT_EQ(again.status, 3) << again.out << again.err;
    EXPECT_EQ(kept("RO6201"), "17 23502,20 23505");

    olderCompany("RO6202");
    connection.Close();
    const Finished fresh = updater({"--rerun", "--only", "RO6202"});
    EXPECT_EQ(fresh.status, 0) << fresh.out << fresh.err;
    EXPECT_EQ(value("RO6202", "SELECT count(*) FROM logupdate WHERE executat = 'Y'"), "1");
}

}  // namespace
}  // namespace fleettest
