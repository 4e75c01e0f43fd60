#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/job_order.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_registry_store.h"

namespace {

// A run written as words, one per company in list order: its server (a
// letter; '-' for none), its state ('.' waiting, 'R' running, 'F'
// finished) and, after a ':', a database name that another entry shares.
std::vector<app::JobCandidate> companiesOf(const std::string& run) {
    std::vector<app::JobCandidate> companies;
    std::istringstream words(run);
    std::vector<std::string> shared;
    for (std::string word; words >> word;) {
        app::JobCandidate c;
        c.server = word[0] == '-' ? app::JobCandidate::kNoServer : word[0] - 'A';
        c.started = word[1] != '.';
        c.finished = word[1] == 'F';
        // Each its own database unless named.
        c.database = static_cast<int>(companies.size()) + 100;
        if (word.size() > 3) {
            const std::string name = word.substr(3);
            auto at = std::find(shared.begin(), shared.end(), name);
            if (at == shared.end()) at = shared.insert(shared.end(), name);
            c.database = static_cast<int>(at - shared.begin());
        }
        companies.push_back(c);
    }
    return companies;
}

TEST(JobOrder, TheNextCompanySpreadsOverTheServersInListOrder) {
    constexpr int kShared = 0;
    const struct {
        const char* run;
        int jobs, perServer;
        std::optional<std::size_t> next;
        const char* why;
    } cases[] = {
        // A register in server order: each server gets its share of the jobs.
        {"A. A. A. B. B. B. C. C. C.", 3, kShared, 0, "the first company first"},
        {"AR A. A. B. B. B. C. C. C.", 3, kShared, 3, "one job each of three servers"},
        {"AR A. A. BR B. B. C. C. C.", 3, kShared, 6, "the third server's first"},
        {"AR A. A. BR B. B. CR C. C.", 3, kShared, std::nullopt, "every job under way"},
        {"AR A. A. BR B. B.", 4, kShared, 1, "four jobs over two servers: two each"},
        {"AR AR A. BR B.", 4, kShared, 4, "the first server has its two"},
        {"AR AR BR A. B.", 4, kShared, 4, "the caps are per server, in list order"},
        // One server takes every job, as before servers were told apart.
        {"AR AR A. A.", 3, kShared, 2, "one server alone"},
        {"AR AR A. A.", 2, kShared, std::nullopt, "one server alone, every job under way"},
        // A server with nothing left to start leaves its share to the others.
        {"AR AR A. BR", 4, kShared, 2, "the other server has nothing to start"},
        {"AR AR AR A. B.", 4, kShared, 4, "a server over its share, from when it was alone, takes no more"},
        {"BR A. A.", 3, kShared, 1, "one server waiting takes the free jobs"},
        // A cap given stays, even with jobs free.
        {"AR A. A. B.", 4, 1, 3, "one a server: the next server's"},
        {"AR A. BR B.", 4, 1, std::nullopt, "one a server: two jobs stay free"},
        {"AR A. B.", 2, 2, 1, "a cap as large as the jobs: list order"},
        {"AR A. AR B.", 8, 3, 1, "below the cap given"},
        // A company whose server is not known starts under no cap.
        {"AR A. -. B.", 4, 1, 2, "no server: no cap"},
        {"-R -. A.", 2, kShared, 1, "no server: counts for the jobs only"},
        {"-. A.", 1, kShared, 0, "the serial run: list order"},
        {"AR -.", 1, kShared, std::nullopt, "the serial run: one at a time"},
        // Two entries of one database: the second waits for the first.
        {"AR:x A.:x B.", 3, kShared, 2, "its database is under way"},
        {"AR A.:x A.:x", 4, kShared, 1, "the first entry of the database"},
        {"A.:x BR B.:x", 3, kShared, 0, "an earlier entry of the database"},
        {"AR A. B.:x BR B.:x", 4, 1, std::nullopt, "the database's first waits for its server"},
        {"AF:x A.:x B.", 2, kShared, 1, "the first entry finished"},
    };
    for (const auto& c : cases) {
        const std::vector<app::JobCandidate> companies = companiesOf(c.run);
        // The finished companies at the start of the list are behind the report's head.
        std::size_t from = 0;
        while (from < companies.size() && companies[from].finished) ++from;
        EXPECT_EQ(app::nextCompany(companies, from, c.jobs, c.perServer), c.next)
            << c.run << " --jobs " << c.jobs << " per server " << c.perServer << ": " << c.why;
    }
}

TEST(JobOrder, TheShareOfAServerIsTheJobsOverTheServersRoundedUp) {
    EXPECT_EQ(app::serverCap(4, 0, 1), 4);
    EXPECT_EQ(app::serverCap(4, 0, 3), 2);
    EXPECT_EQ(app::serverCap(2, 0, 5), 1);
    EXPECT_EQ(app::serverCap(3, 0, 0), 3);
    EXPECT_EQ(app::serverCap(4, 1, 1), 1);
}

// The server is the host and port of the record the connection takes
// first, with the connection's defaults.
TEST(JobOrder, AServerIsTheHostAndPortOfTheRecordTheConnectionUses) {
    const testsupport::TempRegistryStore store;
    auto record = [](const std::string& dataSource, const std::string& host, const std::string& port) {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + dataSource, true));
        if (!host.empty()) registry.WriteString("Servername", host);
        if (!port.empty()) registry.WriteString("Port", port);
        registry.WriteString("Database", "x");
    };
    record("db1PGSQLDSN", "Server1.Office", "5433");
    record("db1PGSQLDSN_IP", "10.0.0.9", "5433");
    record("db2PGSQLDSN", "", "");
    record("db3PGSQLDSN_IP", "10.0.0.9", "");
    record("db4PGSQLDSN", "server1.office", "5433");
    const struct {
        std::string entry;
        std::optional<std::string> server;
    } cases[] = {
        {"RO1", "server1.office:5433"},  // its own record before the "_IP" one; names in lower case
        {"RO2", "localhost:5432"},       // an empty record: the connection's defaults
        {"RO3", "10.0.0.9:5432"},        // no record of its own: the "_IP" one
        {"RO4", "server1.office:5433"},
        {"RO5", std::nullopt},  // none at all
    };
    for (const auto& c : cases) EXPECT_EQ(app::serverOf(c.entry), c.server) << c.entry;
}

}  // namespace
