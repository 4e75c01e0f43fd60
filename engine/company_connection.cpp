#include "engine/company_connection.h"

#include <chrono>

#include "companies/naming.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"

namespace engine {

namespace {

// What a failed attempt aimed at and why it failed: the data source record is
// read again to tell a missing record from a store that cannot be read.
ConnectAttempt describeFailure(const db::Database& connection, std::string message, std::string sqlState,
                               std::chrono::steady_clock::duration took) {
    ConnectAttempt attempt;
    attempt.dataSource = connection.Params.Values("ODBC DSN");
    attempt.seconds = std::chrono::duration<double>(took).count();
    try {
        // A record read as absent marks the data source missing. A store that throws replaces the
        // server's message with its own. Both cases skip the target lookup below.
        if (!db::readDataSource(attempt.dataSource)) attempt.failure = ConnectFailure::NoDataSource;
    } catch (const std::exception& error) {
        attempt.failure = ConnectFailure::StoreUnreadable;
        message = error.what();
    }
    // Only a refusal gets the resolved target. If resolving throws, host, port, database and user
    // stay empty.
    if (attempt.failure == ConnectFailure::Refused) {
        try {
            const db::Database::Target target = connection.ResolveTarget();
            attempt.host = target.host, attempt.port = target.port;
            attempt.database = target.dbname, attempt.user = target.user;
        } catch (const std::exception&) {
        }
        // libpq's connect_timeout and our own deadline both say so.
        if (message.find("timeout expired") != std::string::npos) attempt.failure = ConnectFailure::TimedOut;
    }
    attempt.message = std::move(message);
    attempt.sqlState = std::move(sqlState);
    return attempt;
}

}  // namespace

ConnectResult deschideConexiunea(db::Database& connection, const Credentials& typed) {
    ConnectResult result;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const auto started = std::chrono::steady_clock::now();
        try {
            if (typed.present()) {
                // The credential lines are deleted by name and added again at the end, only after
                // the connection is closed.
                connection.Close();
                connection.Params.Delete(connection.Params.IndexOfName(kUserLine));
                connection.Params.Delete(connection.Params.IndexOfName(kPasswordLine));
                connection.Params.Add(std::string(kUserLine) + "=" + typed.user);
                connection.Params.Add(std::string(kPasswordLine) + "=" + typed.password);
            }
            connection.Open();
            result.opened = true;
            return result;
        } catch (const db::DbError& error) {
            result.failures.push_back(
                describeFailure(connection, error.what(), error.sqlState(), std::chrono::steady_clock::now() - started));
        } catch (const std::exception& error) {
            result.failures.push_back(
                describeFailure(connection, error.what(), {}, std::chrono::steady_clock::now() - started));
        }
        if (attempt == 1) connection.Params.Set(1, connection.Params[1] + std::string(companies::kAlternateSuffix));
    }
    return result;
}

ConnectResult openCompany(db::Database& connection, const companies::Identity& company, const Credentials& typed,
                          const db::WaitHandler& whileConnecting, const Attempt& attempt) {
    connection.Close();
    if (connection.Params.Count() < 2)
        connection.Params = {"DATABASE NAME=", "ODBC DSN=", kDefaultUserLine, kDefaultPasswordLine};
    connection.Params.Set(0, "DATABASE NAME=" + company.database);
    connection.Params.Set(1, "ODBC DSN=" + company.dataSource);
    // The handler in place is captured before whileConnecting is set, and the destructor puts it
    // back whether the attempt returns or throws.
    struct Handler {
        db::Database& connection;
        db::WaitHandler previous;
        ~Handler() { connection.SetWaitHandler(std::move(previous)); }
    } handler{connection, connection.waitHandler()};
    if (whileConnecting) connection.SetWaitHandler(whileConnecting);
    ConnectResult result = attempt(connection, typed);
    // This is read after the attempt, so it names the "_IP" variant when the second try opened.
    if (result.opened) result.dataSource = connection.Params.Values("ODBC DSN");
    return result;
}

}  // namespace engine
