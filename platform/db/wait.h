#pragma once

#include <chrono>
#include <functional>
#include <string_view>
#include <vector>

#include <libpq-fe.h>

#include "platform/db/pg_handles.h"
#include "platform/db/socket_wait.h"

namespace db {

class Database;

enum class WaitKind {
    Connecting,          // the connection is being made
    Statement,           // a statement of a query (or any text sent by Database::Execute)
    TransactionCommand,  // BEGIN, COMMIT or ROLLBACK
};

// One report of a wait on the server, given to a wait handler.
struct Wait {
    WaitKind kind;
    std::chrono::milliseconds elapsed;  // since the wait began
    Database* database;                 // the component that waits; nullptr below it
    PGconn* conn;                       // the connection waited on
    std::string_view sql;               // the text sent; empty while connecting
};

// Called on the waiting thread while it waits (see Database::SetWaitHandler).
using WaitHandler = std::function<void(const Wait&)>;

namespace pg {

// No single wait on the socket lasts longer than this; while data arrives
// the handler is still called at least every kWaitReportEvery.
inline constexpr std::chrono::milliseconds kWaitSlice{50};
inline constexpr std::chrono::milliseconds kWaitReportEvery{100};

// Waits on a connection's socket in slices, calling the handler after every
// slice in which nothing happened, and at least every kWaitReportEvery while
// something does. For every loop that waits on libpq: the ones here, and the
// pipelined statement loop, which keeps its own poll loop.
class Waiter {
public:
    // An empty handler only waits.
    Waiter(WaitHandler handler, WaitKind kind, Database* database = nullptr, std::string_view sql = {});

    // Waits until the socket of `conn` is ready for `events` (POLLIN,
    // POLLOUT), for at most `limit` (never more than kWaitSlice). Gives the
    // ready events, 0 when none (the slice ended or a signal came). A socket
    // libpq has already closed reads as ready (POLLNVAL), so that the caller
    // goes on to libpq, which reports the failure. Lets the handler's
    // exceptions through; DbError when the system cannot wait at all.
    short wait(PGconn* conn, short events, std::chrono::milliseconds limit = kWaitSlice);

    // Starts a new wait on the same handler: the elapsed time counts from now.
    void restart(WaitKind kind, std::string_view sql);

    std::chrono::milliseconds elapsed() const;

private:
    WaitHandler handler_;
    WaitKind kind_;
    Database* database_;
    std::string_view sql_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastReport_;
};

// Sends a command with `send` (PQsendQuery, PQsendQueryParams,
// PQsendPrepare...) with the connection in non-blocking mode, and waits
// through `waiter` until every result has come. Gives the result PQexec
// would give: the last one, except that an error is not replaced by a
// later success; nullptr when the command could not be sent (the
// connection's message says why). A COPY is ended at once, since this layer
// exchanges no COPY data: the COPY's own result is given (status
// PGRES_COPY_*) and the connection is ready for the next command.
//
// When the wait is left by an exception (the handler's above all), a cancel
// request is sent for the command, the exception goes on, and the
// connection is in an unknown state: the caller must close it.
ResultPtr execute(PGconn* conn, Waiter& waiter, const std::function<int(PGconn*)>& send);

// The same for several commands at once in pipeline mode: `send` sends
// them, each group ended by a synchronisation point (PQpipelineSync),
// `syncs` of them in all. Gives every command's result in order (one a
// command; PGRES_PIPELINE_ABORTED for one that did not run after a failure
// in its group), with the connection out of pipeline mode again. A
// connection that fails before every answer has come throws its error
// (ConnectionLost), as does an exception of the wait: the caller must close
// the connection then.
std::vector<ResultPtr> executePipeline(PGconn* conn, Waiter& waiter, const std::function<int(PGconn*)>& send,
                                       std::size_t syncs);

}  // namespace pg
}  // namespace db
