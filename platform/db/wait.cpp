#include "platform/db/wait.h"

#include <algorithm>
#include <string>
#include <utility>


#include "platform/db/cancel.h"
#include "platform/db/db_error.h"
#include "platform/db/pg_errors.h"
#include "platform/db/socket_wait.h"
#include "platform/db/sqlstate.h"

namespace db::pg {
namespace {

using Clock = std::chrono::steady_clock;

bool isCopy(ExecStatusType status) {
    return status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH;
}

// Non-blocking for the length of one command, so that sending a long text
// never blocks; the mode it had is given back, for code that uses the
// handle with libpq's blocking calls.
class NonBlockingMode {
public:
    explicit NonBlockingMode(PGconn* conn) : conn_(conn), previous_(PQisnonblocking(conn)) {
        PQsetnonblocking(conn_, 1);
    }
    ~NonBlockingMode() { PQsetnonblocking(conn_, previous_); }
    NonBlockingMode(const NonBlockingMode&) = delete;
    NonBlockingMode& operator=(const NonBlockingMode&) = delete;

private:
    PGconn* conn_;
    int previous_;
};

// Until everything sent is out. The server may answer (a notice, an error)
// before it has read it all: reading then is what keeps both sides going.
// A failure is left for PQgetResult to report.
void flushAll(PGconn* conn, Waiter& waiter) {
    while (PQflush(conn) == 1) {
        const short ready = waiter.wait(conn, POLLIN | POLLOUT);
        if ((ready & POLLIN) && !PQconsumeInput(conn)) return;
    }
}

// The next result, waiting for it as long as libpq needs more input. When
// reading fails libpq has closed the connection, and PQgetResult then gives
// the failure at once.
ResultPtr nextResult(PGconn* conn, Waiter& waiter) {
    while (PQisBusy(conn)) {
        const short ready = waiter.wait(conn, POLLIN);
        if (ready && !PQconsumeInput(conn)) break;
    }
    return ResultPtr(PQgetResult(conn));
}

// Ends a COPY without exchanging data, then takes the remaining results
// (a COPY later in the same text is ended the same way).
void discardFrom(PGconn* conn, ExecStatusType status, Waiter& waiter) {
    for (;;) {
        if (status == PGRES_COPY_IN || status == PGRES_COPY_BOTH) {
            int queued;
            while ((queued = PQputCopyEnd(conn, "COPY from the client is not supported")) == 0)
                waiter.wait(conn, POLLOUT);
            if (queued > 0) flushAll(conn, waiter);
        }
        if (status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
            for (;;) {
                char* buffer = nullptr;
                const int got = PQgetCopyData(conn, &buffer, /*async=*/1);
                if (got > 0) {
                    PQfreemem(buffer);
                    continue;
                }
                if (got < 0) break;  // -1: the data has ended; -2: failed
                const short ready = waiter.wait(conn, POLLIN);
                if (ready && !PQconsumeInput(conn)) break;
            }
        }
        if (PQstatus(conn) == CONNECTION_BAD) return;
        ResultPtr next = nextResult(conn, waiter);
        if (!next) return;
        status = PQresultStatus(next.get());
    }
}

}  // namespace

Waiter::Waiter(WaitHandler handler, WaitKind kind, Database* database, std::string_view sql)
    : handler_(std::move(handler)), kind_(kind), database_(database), sql_(sql), start_(Clock::now()) {
    lastReport_ = start_;
}

void Waiter::restart(WaitKind kind, std::string_view sql) {
    kind_ = kind;
    sql_ = sql;
    start_ = lastReport_ = Clock::now();
}

std::chrono::milliseconds Waiter::elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
}

short Waiter::wait(PGconn* conn, short events, std::chrono::milliseconds limit) {
    const int fd = PQsocket(conn);
    if (fd < 0) return POLLNVAL;
    limit = std::clamp(limit, std::chrono::milliseconds(0), kWaitSlice);
    std::string error;
    const int ready = detail::waitSocket(fd, events, static_cast<int>(limit.count()), error);
    if (ready < 0)
        throw ConnectionLost("could not wait for the database server: " + error,
                             kind_ == WaitKind::Connecting ? sqlstate::kCannotConnect : sqlstate::kConnectionFailure);
    const short got = static_cast<short>(ready);
    if (handler_ && (got == 0 || Clock::now() - lastReport_ >= kWaitReportEvery)) {
        handler_(Wait{kind_, elapsed(), database_, conn, sql_});
        lastReport_ = Clock::now();
    }
    return got;
}

ResultPtr execute(PGconn* conn, Waiter& waiter, const std::function<int(PGconn*)>& send) {
    NonBlockingMode mode(conn);
    if (!send(conn)) return nullptr;
    try {
        flushAll(conn, waiter);
        ResultPtr kept;
        while (ResultPtr result = nextResult(conn, waiter)) {
            const ExecStatusType status = PQresultStatus(result.get());
            if (!kept || PQresultStatus(kept.get()) != PGRES_FATAL_ERROR || status == PGRES_FATAL_ERROR ||
                isCopy(status))
                kept = std::move(result);
            if (isCopy(status)) {
                discardFrom(conn, status, waiter);
                break;
            }
            // A lost connection gives no end of results of its own.
            if (PQstatus(conn) == CONNECTION_BAD) break;
        }
        return kept;
    } catch (...) {
        // The server may still be running the command, holding its locks:
        // cancel it before the caller closes the connection.
        cancelWithin(conn);
        throw;
    }
}

std::vector<ResultPtr> executePipeline(PGconn* conn, Waiter& waiter, const std::function<int(PGconn*)>& send,
                                       std::size_t syncs) {
    NonBlockingMode mode(conn);
    if (PQenterPipelineMode(conn) != 1) std::rethrow_exception(errorFromResult(nullptr, conn));
    std::vector<ResultPtr> results;
    try {
        if (!send(conn)) std::rethrow_exception(errorFromResult(nullptr, conn));
        flushAll(conn, waiter);
        bool ended = false;  // a command's results have ended: a second end means nothing more is due
        for (std::size_t synced = 0; synced < syncs;) {
            ResultPtr result = nextResult(conn, waiter);
            // A lost connection gives its error once, then nothing more.
            if (PQstatus(conn) == CONNECTION_BAD)
                std::rethrow_exception(errorFromResult(
                    result && PQresultStatus(result.get()) == PGRES_FATAL_ERROR ? result.get() : nullptr, conn));
            if (!result) {
                if (ended) std::rethrow_exception(errorFromResult(nullptr, conn));
                ended = true;
                continue;
            }
            ended = false;
            if (PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC)
                ++synced;
            else
                results.push_back(std::move(result));
        }
    } catch (...) {
        cancelWithin(conn);
        throw;
    }
    if (PQexitPipelineMode(conn) != 1) std::rethrow_exception(errorFromResult(nullptr, conn));
    return results;
}

}  // namespace db::pg
