/*
 * Chooses which company of a run with several jobs starts next, and finds the server a company's
 * connection would go to. nextCompany first counts, from `from` onward, the passes running on each
 * server and the servers that still have a company to start. It then asks serverCap for the
 * per-server limit and walks the list again, tracking which databases already have an unfinished
 * entry. serverOf resolves the connection target of each of a company's data sources in turn and
 * keeps the first one that resolves.
 */
#include "app/job_order.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "companies/naming.h"
#include "platform/db/database.h"

namespace app {

// Example: 8 jobs over 3 waiting servers gives (8 + 2) / 3 = 3. With no server waiting the divisor
// is 1, so the cap is all the jobs; `jobs` below 1 counts as 1.
int serverCap(int jobs, int perServer, int serversWaiting) {
    if (perServer > 0) return perServer;
    const int servers = std::max(serversWaiting, 1);
    return (std::max(jobs, 1) + servers - 1) / servers;
}

std::optional<std::size_t> nextCompany(const std::vector<JobCandidate>& companies, std::size_t from, int jobs,
                                       int perServer) {
    // The vectors are sized from the largest numbers in the whole list, so every index below is in
    // range; kNoServer (-1) adds nothing to the size.
    int servers = 0, databases = 0;
    for (const JobCandidate& c : companies) {
        servers = std::max(servers, c.server + 1);
        databases = std::max(databases, c.database + 1);
    }
    std::vector<int> running(static_cast<std::size_t>(servers), 0);
    std::vector<bool> waiting(static_cast<std::size_t>(servers), false);
    int runningAll = 0;
    for (std::size_t k = from; k < companies.size(); ++k) {
        const JobCandidate& c = companies[k];
        const bool runs = c.started && !c.finished;
        runningAll += runs;
        if (c.server == JobCandidate::kNoServer) continue;
        if (runs) ++running[static_cast<std::size_t>(c.server)];
        // A server counts as waiting once any of its companies is not started; how many servers
        // wait is what serverCap divides the jobs among.
        if (!c.started) waiting[static_cast<std::size_t>(c.server)] = true;
    }
    if (runningAll >= jobs) return std::nullopt;
    const int cap = serverCap(jobs, perServer, static_cast<int>(std::count(waiting.begin(), waiting.end(), true)));
    // The databases of the unfinished companies seen so far.
    std::vector<bool> busy(static_cast<std::size_t>(databases), false);
    for (std::size_t k = from; k < companies.size(); ++k) {
        const JobCandidate& c = companies[k];
        if (c.finished) continue;
        // A database is marked busy even by a company that is already started, so a later
        // unstarted entry of it is skipped. Example: A (database 0, running) then B (database 0)
        // leaves B for later.
        const bool databaseFree = !busy[static_cast<std::size_t>(c.database)];
        busy[static_cast<std::size_t>(c.database)] = true;
        if (c.started || !databaseFree) continue;
        if (c.server == JobCandidate::kNoServer || running[static_cast<std::size_t>(c.server)] < cap) return k;
    }
    return std::nullopt;
}

std::optional<std::string> serverOf(const std::string& entry) {
    const companies::Identity company = companies::identityOf(entry);
    // The company's own record is tried first and the alternate second. A failure to resolve is
    // swallowed and the next source is tried.
    for (const std::string& dataSource : {company.dataSource, company.alternateDataSource}) {
        // The target the connection would take, with its defaults; a record
        // missing (or a store that cannot be read) throws.
        db::Database connection;
        connection.Params = {"DATABASE NAME=" + company.database, "ODBC DSN=" + dataSource};
        try {
            const db::Database::Target target = connection.ResolveTarget();
            std::string host = target.host;
            // Lower-casing makes one server written in different cases give one "host:port"
            // string.
            std::transform(host.begin(), host.end(), host.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return host + ":" + target.port;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace app
