/*
 * Opens a separate libpq session to the target under the program's application name and runs
 * parameterised reads on it. waiter_ is declared before conn_, so it already exists when
 * pg::connect is handed its address. Each query restarts it as a Statement wait that carries the
 * statement's text.
 */
#include "platform/db/side_session.h"

#include "platform/db/connect.h"
#include "platform/db/pg_errors.h"

namespace db {

SideSession::SideSession(const Database::Target& target, const Timeouts& timeouts, WaitHandler handler)
    : waiter_(std::move(handler), WaitKind::Connecting),
      conn_(pg::connect({{"host", target.host},
                         {"port", target.port},
                         {"dbname", target.dbname},
                         {"user", target.user},
                         {"password", target.password},
                         {"sslmode", target.sslmode},
                         {"application_name", kApplicationName}},
                        timeouts, &waiter_)) {}

pg::ResultPtr SideSession::query(const std::string& sql, const std::vector<std::string>& parameters) {
    // The elapsed time given to the handler then counts from this statement, not from the connect.
    waiter_.restart(WaitKind::Statement, sql);
    std::vector<const char*> values;
    for (const std::string& value : parameters) values.push_back(value.c_str());
    pg::ResultPtr result = pg::execute(conn_.get(), waiter_, [&](PGconn* conn) {
        return PQsendQueryParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                                 nullptr, 0);
    });
    // Anything but rows counts as a failure, a command's plain success included. A null result
    // means the send failed, and the connection's message says why.
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        std::rethrow_exception(pg::errorFromResult(result.get(), conn_.get()));
    return result;
}

}  // namespace db
