#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "engine/company_connection.h"
#include "engine/lock_holders.h"
#include "engine/status.h"

namespace db {
class Database;
}

// What --status, --pending, --dry-run and --schema-check share: the
// companies chosen, the credentials, the script's texts, the read of a
// company's state and the JSON they print.
namespace app {

// The register's entries, restricted to --only; an exit status when the
// register cannot give them or an entry is not in it (already said on
// standard error).
struct Selection {
    std::vector<std::string> entries;
    std::optional<int> exitNow;
};
Selection selectCompanies(const Options& options);

// --user, with its password read as the run reads it; else the run's
// default administrator.
engine::Credentials credentialsOf(const Options& options);

std::vector<std::string_view> scriptTexts();

// One company as the readers see it.
struct CompanyStatus {
    std::string entry, database, dataSource;  // dataSource: the one that opened, else empty
    engine::ConnectResult connection;
    std::string readError;  // the connection opened, but reading the state failed
    engine::DatabaseStatus status;
    // How many rows a pass would attempt (when read): status.pendingRows.size(),
    // kept when a reader of many companies lets the list go.
    std::size_t pendingCount = 0;
    bool read = false;
    // The state could not be had in time: a lock on the log tables, a
    // server that stopped answering. Why, and who holds the tables.
    std::string unknownCause;
    std::vector<engine::Session> holders;
};

// More to read over the company's connection once its state is read, within
// the same time allowance; what it throws counts as a failed read.
using AlsoRead = std::function<void(db::Database&, const engine::DatabaseStatus&)>;

// How many companies --status and --schema-check read at once without
// --jobs. A read is a few short round trips and the server's start of a
// session, mostly waiting: a few connections at once keep the processors
// busy, where one leaves them idle, and a server sees no more than a few
// short read-only sessions beside its users'.
inline constexpr int kReadJobs = 4;
int readJobs(const Options& options);

// Opens the company as the run does (its data source, then "_IP", with
// short timeouts) and reads its state, changing nothing; the rows a pass
// would attempt only when `statements` (the script) is given.
CompanyStatus readCompany(const std::string& entry, const engine::Credentials& credentials,
                          const std::vector<std::string_view>* statements, const AlsoRead& alsoRead = {});

// The release's state as the JSON names it ("done", "in_progress", ...)
// and as --status's table says it.
const char* stateKey(engine::ReleaseState state);
std::string releaseText(const engine::DatabaseStatus& s);

std::string joined(const std::vector<std::string>& items, const std::string& separator);

// Every failed attempt as "DSN: message (SQLSTATE x)", joined by "; ".
std::string connectionError(const engine::ConnectResult& connection);

// A JSON string that is always valid: quotes, backslashes and control
// characters escaped, each byte that is not part of valid UTF-8 written as
// the character of the same number (\u0080 to \u00ff).
std::string json(std::string_view text);
// null for an empty text.
std::string jsonOrNull(const std::string& text);

}  // namespace app
