// The schema check over companies that the real program updated: alike,
// they are one group; an index dropped by hand names its company and the
// index; companies that cannot be compared are named with their cause.
#include <fstream>
#include <string>
#include <vector>

#include "tests/fleet/fleet_fixture.h"
#include "tests/support/temp_registry_store.h"

namespace fleettest {
namespace {

class SchemaCheckTest : public FleetTest {
protected:
    void olderCompany(const std::string& entry) {
        createOlderCompany(entry);
        registerCompany(entry);
    }
    // As a program reading it would check.
    bool validJson(const std::string& text) {
        std::ofstream(store.path() / "schema.json") << text;
        return sys::run({"python3", "-c", "import json,sys; json.load(open(sys.argv[1]))",
                         (store.path() / "schema.json").string()})
                   .exitStatus == 0;
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(SchemaCheckTest, CompaniesAlikeAreOneGroupAndADroppedIndexNamesItsCompany) {
    for (const char* entry : {"RO8101", "RO8102", "RO8103"}) olderCompany(entry);
    connection.Close();
    const Finished run = updater({"--console"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const Finished alike = updater({"--schema-check"});
    EXPECT_EQ(alike.status, 0) << alike.out << alike.err;
    for (const char* entry : {"RO8101", "RO8102", "RO8103"})
        EXPECT_TRUE(has(alike.out, std::string(entry) + ": grupul 1 (referinta), amprenta ")) << alike.out;
    EXPECT_TRUE(has(alike.out, "Firme comparate: 3; grupuri: 1\nToate firmele comparate au aceeasi schema.\n"))
        << alike.out;
    const Finished alikeJson = updater({"--schema-check", "--json"});
    EXPECT_EQ(alikeJson.status, 0);
    EXPECT_TRUE(validJson(alikeJson.out)) << alikeJson.out;
    EXPECT_TRUE(has(objectOf(alikeJson.out, "RO8102"),
                    "\"state\": \"done\", \"compared\": true, \"cause\": null, \"fingerprint\": \""))
        << alikeJson.out;
    EXPECT_TRUE(has(alikeJson.out, "\"compared\": 3, \"groups\": 1")) << alikeJson.out;
    // What the fingerprint reads: the script's tables and indexes, not the
    // updater's own tables.
    const std::string index =
        "index coeficienti.descrcoef_idx: CREATE UNIQUE INDEX descrcoef_idx ON public.coeficienti USING btree "
        "(descrcoef)";
    ASSERT_EQ(value("RO8102", "SELECT count(*) FROM pg_indexes WHERE indexname = 'descrcoef_idx'"), "1");

    cluster.execute(companies::numeBaza("RO8102"), "DROP INDEX descrcoef_idx");
    // What differs by design changes nothing: the updater's own table of
    // rows to verify, made in one company only, and the sequences' values.
    cluster.execute(companies::numeBaza("RO8103"), std::string("SET ROLE demo; ") + engine::sql::kCreateAttentionLog +
                                                       "; SELECT nextval(c.oid) FROM pg_class c WHERE c.relkind = 'S'");
    const Finished differs = updater({"--schema-check"});
    EXPECT_EQ(differs.status, 4) << differs.out << differs.err;
    EXPECT_TRUE(has(differs.out, "RO8102: grupul 2, amprenta ")) << differs.out;
    EXPECT_TRUE(has(differs.out, "; difera de referinta: 1 lipsa, 0 in plus\n  lipseste: " + index + "\nRO8103"))
        << differs.out;
    EXPECT_TRUE(has(differs.out, "RO8103: grupul 1 (referinta)")) << differs.out;
    EXPECT_TRUE(has(differs.out, "Difera de referinta (grupul 1, 2 firme): RO8102\n")) << differs.out;
    const Finished differsJson = updater({"--schema-check", "--json"});
    EXPECT_EQ(differsJson.status, 4);
    // Several companies read at once (the default) report as one at a time.
    const Finished oneJob = updater({"--schema-check", "--jobs", "1"});
    const Finished oneJobJson = updater({"--schema-check", "--json", "--jobs", "1"});
    EXPECT_EQ(oneJob.status, 4);
    EXPECT_EQ(differs.out, oneJob.out);
    EXPECT_EQ(differsJson.out, oneJobJson.out);
    EXPECT_TRUE(validJson(differsJson.out)) << differsJson.out;
    EXPECT_TRUE(has(objectOf(differsJson.out, "RO8102"),
                    "\"group\": 2, \"differs\": true, \"differences\": {\"missing\": 1, \"extra\": 0, \"listed\": "
                    "[{\"change\": \"missing\", \"line\": \"" +
                        index + "\"}]}}"))
        << differsJson.out;
    EXPECT_TRUE(
        has(objectOf(differsJson.out, "RO8101"),
            "\"group\": 1, \"differs\": false, \"differences\": {\"missing\": 0, \"extra\": 0, \"listed\": []}"))
        << differsJson.out;
    EXPECT_TRUE(has(differsJson.out, "\"differing\": [\"RO8102\"], \"not_compared\": []")) << differsJson.out;

    // Two groups of one: the first company's is the reference.
    const Finished pair = updater({"--schema-check", "--only", "RO8102", "--only", "RO8101"});
    EXPECT_EQ(pair.status, 4) << pair.out << pair.err;
    EXPECT_TRUE(has(pair.out, "RO8101: grupul 1 (referinta)")) << pair.out;
    EXPECT_TRUE(has(pair.out, "RO8102: grupul 2")) << pair.out;
}

// A company not at the release, one whose database is not on the server:
// named with why, and the check is incomplete (1) even when those compared
// are alike. Nothing is written anywhere.
TEST_F(SchemaCheckTest, CompaniesThatCannotBeComparedAreNamedWithTheirCause) {
    olderCompany("RO8201");
    connection.Close();
    ASSERT_EQ(updater({"--console"}).status, 0);
    olderCompany("RO8202");
    registerCompany("RO8203");
    testsupport::writeDataSource(companies::numeSursaDate("RO8203"), companies::numeBaza("RO8203"));
    const std::string before = dump("RO8202");

    const Finished check = updater({"--schema-check"});
    EXPECT_EQ(check.status, 1) << check.out << check.err;
    EXPECT_TRUE(has(check.out, "RO8201: grupul 1 (referinta)")) << check.out;
    EXPECT_TRUE(has(check.out, "RO8202: necomparata, versiunea: neefectuat (lipseste logupdate)\n")) << check.out;
    EXPECT_TRUE(has(check.out, "RO8203: necomparata, conectare esuata: ")) << check.out;
    EXPECT_TRUE(has(check.out, "does not exist")) << check.out;
    EXPECT_TRUE(has(check.out, "Toate firmele comparate au aceeasi schema.\nNecomparate: RO8202, RO8203\n"))
        << check.out;
    EXPECT_EQ(dump("RO8202"), before);

    const Finished json = updater({"--schema-check", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_TRUE(validJson(json.out)) << json.out;
    EXPECT_TRUE(has(objectOf(json.out, "RO8202"),
                    "\"state\": \"never\", \"compared\": false, \"cause\": \"versiunea: neefectuat (lipseste "
                    "logupdate)\", \"fingerprint\": null, \"group\": null"))
        << json.out;
    EXPECT_TRUE(has(objectOf(json.out, "RO8203"), "\"state\": null, \"compared\": false, \"cause\": \"conectare "))
        << json.out;

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--schema-check", "--status"},
             {"--schema-check", "--dry-run"},
             {"--schema-check", "--jobs", "2", "--jobs-per-server", "1"},
             {"--schema-check", "--rerun"},
             {"--schema-check", "--pg-dump", "/bin/true"},
             {"--schema-check", "--password-stdin"},
         }) {
        const Finished wrong = updater(args);
        EXPECT_EQ(wrong.status, 2) << args[1];
        EXPECT_TRUE(wrong.err.ends_with("; incercati --help\n")) << args[1] << wrong.err;
    }
}

}  // namespace
}  // namespace fleettest
