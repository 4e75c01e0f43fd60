/*
 * Manages one libpq connection. Open resolves the target from the parameter lines and the
 * data-source record, then connects through pg::connect while the wait handler is told it is
 * connecting. It keeps a cancel key beside the connection. Execute and ExecutePipeline are the
 * only paths commands take to the server: both throw ConnectionLost when closed and close the
 * connection when the wait throws, so conn_ and cancel_ are set and cleared together. BEGIN,
 * COMMIT and ROLLBACK go through transactionCommand, which checks the status and returns the
 * command tag so Commit can spot a rollback.
 */
#include "platform/db/database.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/db/connect.h"
#include "platform/db/data_source.h"
#include "platform/db/pg_errors.h"
#include "platform/db/sqlstate.h"

namespace db {

Database::Database() = default;

Database::~Database() { Close(); }

Database::Target Database::ResolveTarget() const {
    const std::string dsn = Params.Values("ODBC DSN");
    const auto record = readDataSource(dsn);
    // A driver manager refuses a data source it has no record of.
    if (!record) throw DbError("Data source name not found: \"" + dsn + "\"");

    Target target;
    // An empty field in the record takes the default, so a record with neither server name nor
    // port connects to localhost:5432.
    target.host = record->servername.empty() ? "localhost" : record->servername;
    target.port = record->port.empty() ? "5432" : record->port;
    target.sslmode = record->sslmode;
    // A parameter line wins over the record, but an empty one counts as absent: "PASSWORD=" still
    // falls back to the record's password.
    target.dbname = Params.Values("DATABASE NAME");
    if (target.dbname.empty()) target.dbname = record->database;
    target.user = Params.Values("USER NAME");
    if (target.user.empty()) target.user = record->username;
    target.password = Params.Values("PASSWORD");
    if (target.password.empty()) target.password = record->password;
    return target;
}

void Database::Open() {
    // Returns at once on an open connection, without reading the data source again.
    if (conn_) return;
    // Resolved before the waiter exists, so a missing data source throws before the handler hears
    // of any connect.
    const Target target = ResolveTarget();
    pg::Waiter waiter(waitHandler_, WaitKind::Connecting, this);
    // A connect timeout of 2.5 s is rounded up to 3; one of 800 ms rounds to 1 and is then raised
    // to 2.
    pg::ConnPtr conn = pg::connect(
        {
            {"host", target.host},
            {"port", target.port},
            {"dbname", target.dbname},
            {"user", target.user},
            {"password", target.password},
            {"sslmode", target.sslmode},
            {"application_name", kApplicationName},
            {"client_encoding", "UTF8"},
            // libpq counts whole seconds, and at least 2; our own deadline is exact.
            {"connect_timeout", std::to_string(std::max<long long>(
                                    2, std::chrono::ceil<std::chrono::seconds>(timeouts.connect).count()))},
        },
        timeouts, &waiter);
    // The key is taken before conn_ holds the connection, so RequestCancel has a key whenever
    // Connected is true.
    cancel_.take(conn.get());
    conn_ = std::move(conn);
}

void Database::Close() {
    // The cancel key goes first, while the connection it was taken from still exists.
    cancel_.reset();
    conn_.reset();
}

bool Database::InTransaction() const {
    if (!conn_) return false;
    const PGTransactionStatusType status = PQtransactionStatus(conn_.get());
    // Idle, a command still running, and an unknown state all give false.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

pg::ResultPtr Database::Execute(WaitKind kind, std::string_view sql, const std::function<int(PGconn*)>& send) {
    if (!conn_)
        throw ConnectionLost("Cannot run " + std::string(sql) + ": the database is not open",
                             sqlstate::kConnectionClosed);
    pg::Waiter waiter(waitHandler_, kind, this, sql);
    try {
        return pg::execute(conn_.get(), waiter, send);
    } catch (...) {
        Close();  // pg::execute has sent the cancel
        throw;
    }
}

std::vector<pg::ResultPtr> Database::ExecutePipeline(WaitKind kind, std::string_view sql,
                                                     const std::function<int(PGconn*)>& send, std::size_t syncs) {
    if (!conn_)
        throw ConnectionLost("Cannot run " + std::string(sql) + ": the database is not open",
                             sqlstate::kConnectionClosed);
    pg::Waiter waiter(waitHandler_, kind, this, sql);
    try {
        return pg::executePipeline(conn_.get(), waiter, send, syncs);
    } catch (...) {
        Close();  // answers may still be due: the session's state is unknown
        throw;
    }
}

std::string Database::transactionCommand(const char* sql) {
    // PQresultStatus of a null result is PGRES_FATAL_ERROR, so a command that could not be sent
    // also throws, with the connection's message.
    pg::ResultPtr result =
        Execute(WaitKind::TransactionCommand, sql, [sql](PGconn* conn) { return PQsendQuery(conn, sql); });
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        std::rethrow_exception(pg::errorFromResult(result.get(), conn_.get()));
    return PQcmdStatus(result.get());
}

void Database::StartTransaction() {
    // Checked here because the server only warns on a nested BEGIN and would leave the caller
    // believing a new transaction had begun.
    if (InTransaction()) throw DbError("A transaction is already active", sqlstate::kActiveTransaction);
    transactionCommand("BEGIN");
}

void Database::Commit() {
    // The server answers COMMIT of a failed transaction by rolling it back
    // without an error; a caller must not take that for a commit.
    if (transactionCommand("COMMIT") == "ROLLBACK")
        throw StatementError("The transaction had failed and was rolled back instead of committed",
                             sqlstate::kInFailedTransaction);
}

// Outside a transaction, the server answers ROLLBACK with a warning, not an error, so this does
// not throw.
void Database::Rollback() { transactionCommand("ROLLBACK"); }

}  // namespace db
