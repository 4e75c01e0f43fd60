#pragma once

#include <functional>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <libpq-fe.h>

#include "platform/db/cancel.h"
#include "platform/db/db_error.h"
#include "platform/db/param_list.h"
#include "platform/db/pg_handles.h"
#include "platform/db/timeouts.h"
#include "platform/db/wait.h"

namespace db {

// How every session of the program, the dump tool's included, names itself
// to the server (pg_stat_activity).
inline constexpr const char* kApplicationName = "velantrix-update";

// The connection component. Queries are given it by reference; a closed
// connection is an error for them (ConnectionLost, 08003), never reopened
// behind the caller's back.
//
// Opening reads the data source named by the parameter line "ODBC DSN" from
// the registry store (Software\ODBC\ODBC.INI\<name> under the machine root):
// "Servername" (default localhost), "Port" (default 5432), "SSLmode" and
// "Database". "DATABASE NAME" overrides the record's database; "USER NAME"
// and "PASSWORD" give the credentials, and when one of them is empty the
// record's "Username" (or "UID") and "Password" stand in, as the ODBC driver
// does. The other parameter lines are accepted and ignored: statements
// outside an explicit transaction always commit by themselves.
//
// Every wait on the server (connecting, the statements of queries, the
// transaction commands) waits in slices of at most pg::kWaitSlice and calls
// the wait handler, when there is one, after each slice without an answer
// and at least every pg::kWaitReportEvery while the answer trickles in. The
// handler runs on the waiting thread (the window's, for the windows): it
// may show the wait, let the window handle its events, and end the wait in
// one of two ways:
//  - RequestCancel(): the statement then fails with db::Canceled (SQLSTATE
//    57014) as any failed statement does, and the
//    connection stays usable; this needs the server to be reachable;
//  - throw: the exception reaches the caller of Open / ExecSQL / Commit...
//    after a cancel request was sent for the command in progress (waiting
//    for it at most pg::kCancelGrace) and the connection was closed, since
//    its state is unknown (a COMMIT may or may not have taken effect). This
//    works whatever the network does.
// Inside the handler the component may be read (Connected, BackendPid,
// handle) and asked to cancel, nothing more: no Close, no other statement.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The program's name for the connection; nothing looks it up.
    void SetDatabaseName(std::string connectionName) { name_ = std::move(connectionName); }
    const std::string& DatabaseName() const { return name_; }

    // Kept for the program's own settings; they do not change how we connect.
    std::string DriverName;
    bool LoginPrompt = false;
    std::string SessionName = "Default";

    ParamList Params;
    // Of every later Open.
    Timeouts timeouts;

    // Does nothing when already open. Throws DbError with the server's (or
    // libpq's) message when the connection cannot be made; the SQLSTATE is
    // the server's, or 08001 when the server was not reached.
    void Open();
    void Close();
    // True from a successful Open until Close, even when the server has
    // since gone away: a broken connection reports errors until it is closed.
    bool Connected() const { return conn_ != nullptr; }

    // BEGIN / COMMIT / ROLLBACK on the open connection; ConnectionLost when closed.
    // StartTransaction inside a transaction, and a COMMIT that the server
    // turned into a rollback because the transaction had failed, are errors.
    void StartTransaction();
    void Commit();
    void Rollback();
    // True inside a transaction block, failed or not, as libpq reports it.
    bool InTransaction() const;

    // nullptr when closed.
    PGconn* handle() const { return conn_.get(); }

    // The handler for every later wait (see above); an empty one only waits.
    void SetWaitHandler(WaitHandler handler) { waitHandler_ = std::move(handler); }
    const WaitHandler& waitHandler() const { return waitHandler_; }

    // Asks the server to cancel the command in progress, if any; false when
    // closed or when the request could not be sent. Safe from any thread and
    // from a signal handler while another thread waits or opens/closes the
    // connection. It waits for the server to take the request (a new
    // connection to the same host and port, one round trip), over a network
    // that may itself be stalled: where that must not hold up the caller,
    // throw from the wait handler instead. A cancel that arrives while
    // nothing runs is ignored by the server; one that arrives as the next
    // command starts cancels that one.
    bool RequestCancel() noexcept { return cancel_.send(); }

    // The process id of the server session (PQbackendPID), to find it from
    // another session (pg_stat_activity, pg_locks); 0 when closed.
    int BackendPid() const { return conn_ ? PQbackendPID(conn_.get()) : 0; }

    // Runs a command on the open connection: sends it with `send` (a
    // PQsend... call) and waits for it through the wait handler as described
    // above; `kind` and `sql` are what the handler is told. Gives the result
    // PQexec would give (see pg::execute), nullptr when it could not be sent.
    // ConnectionLost when closed. For code that needs libpq's own calls (a prepared
    // statement) without waiting blind.
    pg::ResultPtr Execute(WaitKind kind, std::string_view sql, const std::function<int(PGconn*)>& send);
    // The same for several commands sent at once in pipeline mode (see
    // pg::executePipeline): their results in order. A fault of the
    // connection throws, the connection closed.
    std::vector<pg::ResultPtr> ExecutePipeline(WaitKind kind, std::string_view sql,
                                               const std::function<int(PGconn*)>& send, std::size_t syncs);

    struct Target {
        std::string host, port, dbname, user, password, sslmode;
    };
    // What Open would connect to. Throws DbError when the data source has no
    // record.
    Target ResolveTarget() const;

private:
    // Runs one transaction command; gives its command tag.
    std::string transactionCommand(const char* sql);

    std::string name_;
    pg::ConnPtr conn_;
    pg::CancelKey cancel_;  // of conn_
    WaitHandler waitHandler_;
};

}  // namespace db
