#include "platform/db/connect.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "platform/db/db_error.h"
#include "platform/db/pg_errors.h"
#include "platform/db/sqlstate.h"
#include "platform/text/counted.h"

namespace db {

namespace {

// PGCONNECT_TIMEOUT's seconds, when it is set to a whole number from 1 to 3600.
std::optional<long> timeoutSetting(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || seconds < 1 || seconds > 3600) return std::nullopt;
    return seconds;
}

}  // namespace

std::chrono::milliseconds connectTimeout() {
    static const std::chrono::milliseconds timeout = [] {
        const std::optional<long> seconds = timeoutSetting(std::getenv("PGCONNECT_TIMEOUT"));
        if (!seconds) return std::chrono::milliseconds(kConnectTimeout);
        return std::chrono::milliseconds(std::chrono::seconds(*seconds));
    }();
    return timeout;
}

std::string nameTooLong(const std::string& database) {
    return "numele bazei de date " + database + " are " +
           ro::counted(static_cast<long long>(database.size()), "octet", "octeti") + ", cu " +
           std::to_string(database.size() - kMaxNameBytes) + " peste cei " + std::to_string(kMaxNameBytes) +
           " pe care ii pastreaza PostgreSQL: serverul l-ar scurta si ar deschide alta baza de date";
}

std::optional<std::string> connectTimeoutRefused() {
    const char* text = std::getenv("PGCONNECT_TIMEOUT");
    if (!text || !*text || timeoutSetting(text)) return std::nullopt;
    return std::string(text);
}

}  // namespace db

namespace db::pg {

void readyMessages() {
    static std::once_flag ready;
    std::call_once(ready, [] {
        // A connection string without '=' is refused with a translated message.
        char* error = nullptr;
        if (PQconninfoOption* options = PQconninfoParse("x", &error)) PQconninfoFree(options);
        PQfreemem(error);
    });
}

ConnPtr connect(const std::vector<std::pair<std::string, std::string>>& settings, const Timeouts& timeouts,
                Waiter* waiter) {
    readyMessages();
    // The server would cut a longer database name short, silently, and open
    // whichever database has the shorter name: another company's, perhaps.
    for (const auto& [key, value] : settings)
        if (key == "dbname" && value.size() > kMaxNameBytes)
            throw DbError(nameTooLong(value), sqlstate::kNameTooLong);
    std::vector<std::pair<std::string, std::string>> all = settings;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, long long>>{
             {"keepalives", 1},
             {"keepalives_idle", timeouts.keepalivesIdle.count()},
             {"keepalives_interval", timeouts.keepalivesInterval.count()},
             {"keepalives_count", timeouts.keepalivesCount},
             {"tcp_user_timeout", timeouts.tcpUserTimeout.count()},
         }) {
        const bool given = std::any_of(settings.begin(), settings.end(), [&](const auto& s) { return s.first == key; });
        if (!given) all.emplace_back(key, std::to_string(value));
    }
    std::vector<const char*> keys, values;
    for (const auto& [key, value] : all) {
        keys.push_back(key.c_str());
        values.push_back(value.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);

    // The non-blocking start is the only way to switch on verbose errors
    // before the server answers, and verbose errors are the only way to learn
    // the SQLSTATE of a refused connection (28P01, 3D000, ...).
    ConnPtr conn(PQconnectStartParams(keys.data(), values.data(), /*expand_dbname=*/0));
    if (!conn) throw ResourceError("out of memory while connecting");
    PQsetErrorVerbosity(conn.get(), PQERRORS_VERBOSE);

    Waiter onlyWaits({}, WaitKind::Connecting);
    Waiter& slices = waiter ? *waiter : onlyWaits;
    const auto deadline = std::chrono::steady_clock::now() + timeouts.connect;
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (PQstatus(conn.get()) != CONNECTION_BAD && state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw ConnectionLost("timeout expired while connecting to the database server", sqlstate::kCannotConnect);
        if (slices.wait(conn.get(), state == PGRES_POLLING_READING ? POLLIN : POLLOUT, left))
            state = PQconnectPoll(conn.get());
    }
    if (PQstatus(conn.get()) != CONNECTION_OK)
        std::rethrow_exception(errorFromVerboseConnect(PQerrorMessage(conn.get())));

    PQsetErrorVerbosity(conn.get(), PQERRORS_DEFAULT);
    // Notices and warnings of the server (a grant on a sequence, an existing
    // table skipped) are not the user's concern; libpq would print them on
    // standard error.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    return conn;
}

}  // namespace db::pg
