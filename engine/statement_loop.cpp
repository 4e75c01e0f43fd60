#include "engine/statement_loop.h"

#include <libpq-fe.h>

#include <cerrno>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>

#include "engine/guards.h"
#include "engine/log_statements.h"
#include "engine/pass_parts.h"
#include "engine/pass_watch.h"
#include "platform/db/cancel.h"
#include "platform/db/database.h"
#include "platform/db/pg_errors.h"
#include "platform/db/pg_handles.h"
#include "platform/db/pipeline.h"
#include "platform/db/query.h"
#include "platform/db/sqlstate.h"
#include "platform/db/wait.h"

namespace engine {

namespace {

// Reports progress at most every few tens of milliseconds: enough for a
// smooth bar, cheap enough for the statement loop.
class ProgressThrottle {
public:
    ProgressThrottle(const Progress& progress, int total) : progress_(progress), total_(total) {}
    void update(int done) {
        if (!progress_) return;
        auto now = std::chrono::steady_clock::now();
        if (done < total_ && now - last_ < std::chrono::milliseconds(40)) return;
        last_ = now;
        progress_(done, total_);
    }

private:
    const Progress& progress_;
    int total_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

RowFailureKind rowFailureKind(const std::exception_ptr& error, std::string_view text, bool atRecord) {
    try {
        std::rethrow_exception(error);
    } catch (const db::StatementError&) {
        return RowFailureKind::Own;
    } catch (const db::PrivilegeError&) {
        return !atRecord && asksBeyondAnAdministrator(text) ? RowFailureKind::Own : RowFailureKind::Environment;
    } catch (const db::Conflict&) {
        return RowFailureKind::Conflict;
    } catch (const db::EnvironmentError&) {
        return RowFailureKind::Environment;
    }
}

std::string rowContext(std::size_t index, const RowNumber& rowNumber) {
    return "randul " + std::to_string(rowNumber ? rowNumber(index) : static_cast<long long>(index)) + ": ";
}

void pause(std::chrono::milliseconds length, PassWatch* watch) {
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
        if (watch) watch->checkStop();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(20), end - std::chrono::steady_clock::now()));
    }
}

namespace {

// Rolls back a failed row; a failure here ends the pass.
void rollBack(db::Database& connection, std::optional<Transaction>& transaction) {
    if (transaction)
        transaction->rollback();
    else
        connection.Rollback();
}

// One row in its own transaction together with its record (none for row 0).
// The row's own failure goes to `notApplied`; a conflict with another
// session runs it again; a fault of the environment ends the pass, naming
// the row (a stop asked for ends it as Interrupted).
void runRow(db::Database& connection, db::Query& record, db::Query& statement, std::size_t i, std::string_view text,
            const NotApplied& notApplied, PassWatch* watch, const RowNumber& rowNumber, const TookEffect& tookEffect) {
    const std::string owned(text);
    for (int attempt = 1;; ++attempt) {
        std::optional<Transaction> transaction;
        bool atRecord = false;
        try {
            transaction.emplace(connection);
            if (i > 0) {
                atRecord = true;
                record.ParamByName("pfraza").SetAsString(owned);
                record.ExecSQL();
                atRecord = false;
            }
            statement.SetSQL(owned);
            statement.ExecSQL();
            transaction->commit();
            if (tookEffect) tookEffect(i);
            return;
        } catch (db::DbError& error) {
            switch (rowFailureKind(std::current_exception(), text, atRecord)) {
                case RowFailureKind::Own:
                    notApplied(
                        {i, text, error.sqlState(), error.what(), atRecord, RowClass::NeedsAttention, error.position()});
                    rollBack(connection, transaction);
                    return;
                case RowFailureKind::Conflict:
                    if (attempt < kConflictTries) {
                        rollBack(connection, transaction);
                        pause(kConflictBackoff * attempt, watch);
                        continue;
                    }
                    break;
                case RowFailureKind::Environment:
                    break;
            }
            if (watch) watch->checkStop();  // our own stop cancelled it
            error.prefix(rowContext(i, rowNumber));
            throw;
        }
    }
}

}  // namespace

void runStatementsOneByOne(db::Database& connection, const std::vector<std::string_view>& statements,
                           const NotApplied& notApplied, const Progress& progress, PassWatch* watch,
                           const RowNumber& rowNumber, const TookEffect& tookEffect) {
    db::Query record(connection), statement(connection);
    record.SetSQL(sql::kRecord);
    ProgressThrottle throttle(progress, static_cast<int>(statements.size()));
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (watch) watch->checkStop();
        runRow(connection, record, statement, i, statements[i], notApplied, watch, rowNumber, tookEffect);
        throttle.update(static_cast<int>(i + 1));
    }
}

void failedOn(PGconn* conn) { std::rethrow_exception(db::pg::errorFromResult(nullptr, conn)); }

PipelineSession::PipelineSession(db::Database& connection) : connection_(connection), conn_(connection.handle()) {
    if (!conn_) throw db::ConnectionLost("the connection is not open", db::sqlstate::kConnectionClosed);
}

void PipelineSession::enter() {
    if (PQsetnonblocking(conn_, 1) != 0 || PQenterPipelineMode(conn_) != 1) failedOn(conn_);
}

void PipelineSession::leave() {
    if (PQexitPipelineMode(conn_) != 1) failedOn(conn_);
}

PipelineSession::~PipelineSession() {
    if (finished_) return;
    // The server may be running a row, or waiting for a lock, on our
    // behalf: cancelled, the session then sees the connection closed.
    if (connection_.Connected()) db::pg::cancelWithin(conn_);
    connection_.Close();
}

void PipelineSession::finish() {
    if (PQexitPipelineMode(conn_) != 1 || PQsetnonblocking(conn_, 0) != 0) failedOn(conn_);
    finished_ = true;
}

namespace {

// Rows sent to the server and not yet answered, at most. Rows settled here
// do not count: a new release's pass queues them all at once, and waits
// only for the few rows it sends.
constexpr std::size_t kRowsInFlight = 256;

using Result = db::pg::ResultPtr;

struct RowInFlight {
    std::size_t index;
    bool sent;  // false: settled here, without the server
    std::exception_ptr error;  // the row's first error, if any
    bool errorAtRecord = false;  // that error came from the row's record (or it was settled here)
    int results = 0;             // results of the row taken so far
};

constexpr const char* kUniqueViolation = "23505";

// The texts recorded before the pass. A row whose text is among them would
// be refused at its record, so it is settled without a round trip: the
// outcome is the same, and a pass of a new release then costs only its new rows.
std::unordered_set<std::string> recordedTexts(const db::Pipeline& pipeline, db::Query& recorded) {
    std::unordered_set<std::string> texts;
    if (pipeline.failed(recorded) || !recorded.Active()) return texts;  // then every row goes to the server
    for (; !recorded.Eof(); recorded.Next())
        if (const db::Field fraza = recorded.FieldByName("fraza"); !fraza.IsNull()) texts.insert(fraza.AsString());
    return texts;
}

}  // namespace

PipelinedStart::PipelinedStart(db::Pipeline& pipeline)
    : pipeline_(pipeline),
      prepare_(pipeline.prepare(kRecordStatement, sql::kRecord)),
      recorded_(pipeline.add("SELECT fraza FROM frazeupgrade")) {}

bool mayRemoveRecords(std::string_view text) {
    auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    constexpr std::string_view table = "frazeupgrade";
    if (std::search(text.begin(), text.end(), table.begin(), table.end(), sameLetter) == text.end()) return false;
    // The statement log's own definition, index and grants cannot remove a
    // record; anything else naming it (a DELETE behind a comment, inside a
    // WITH, a trigger, a rule) may.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const std::string_view rest = text.substr(first);
    auto startsWith = [&](std::string_view words) {
        return rest.size() >= words.size() && std::equal(words.begin(), words.end(), rest.begin(), sameLetter);
    };
    for (std::string_view harmless : {"create table ", "create index ", "create unique index ", "grant "})
        if (startsWith(harmless)) return false;
    return true;
}

void runStatementsPipelined(db::Database& connection, const std::vector<std::string_view>& statements,
                            const NotApplied& notApplied, const Progress& progress, PassWatch* watch,
                            const RowNumber& rowNumber, const TookEffect& tookEffect, const PipelinedStart* start) {
    std::optional<db::Pipeline> own;
    std::optional<PipelinedStart> ownStart;
    if (!start) {
        own.emplace(connection);
        start = &ownStart.emplace(*own);
        own->run();
    }
    try {
        start->pipeline_.check(start->prepare_);
    } catch (const db::AlreadyExists&) {
        // Already prepared by an earlier pass over this connection.
    }
    std::unordered_set<std::string> recorded = recordedTexts(start->pipeline_, start->recorded_);
    PipelineSession session(connection);
    PGconn* conn = session.conn();
    session.enter();
    ProgressThrottle throttle(progress, static_cast<int>(statements.size()));
    std::deque<RowInFlight> inFlight;
    std::size_t sentInFlight = 0;
    // What a row settled here reports; one for all of them.
    const std::exception_ptr alreadyRecorded = std::make_exception_ptr(db::DataError(kAlreadyRecorded, kUniqueViolation));
    std::size_t next = 0, done = 0;
    std::string text;
    // After a row lost to another session, it and every later row that
    // failed run again one by one, in order, once the rows in flight are in:
    // a later row may have failed only for want of the first.
    std::vector<std::size_t> again;
    // The first fault of the environment: it ends the pass once the rows in
    // flight are in.
    std::exception_ptr fault;
    // A lost connection met at a row's result names that row already.
    bool rowNamed = false;

    auto settle = [&](const RowInFlight& row) {
        if (row.error && row.sent && !again.empty()) {
            again.push_back(row.index);
        } else if (row.error) {
            try {
                std::rethrow_exception(row.error);
            } catch (db::ConnectionLost& error) {
                // Nothing more comes in: the pass ends here.
                if (watch) watch->checkStop();
                error.prefix(rowContext(row.index, rowNumber));
                rowNamed = true;
                throw;
            } catch (db::DbError& error) {
                switch (rowFailureKind(row.error, statements[row.index], row.errorAtRecord)) {
                    case RowFailureKind::Own:
                        notApplied({row.index, statements[row.index], error.sqlState(), error.what(),
                                    row.errorAtRecord, RowClass::NeedsAttention, error.position()});
                        break;
                    case RowFailureKind::Conflict:
                        again.push_back(row.index);
                        break;
                    case RowFailureKind::Environment:
                        if (watch) watch->checkStop();  // our own stop cancelled it
                        // The server is there: the rows in flight are let in
                        // first, so that the session ends the pass in a known state.
                        if (!fault) {
                            error.prefix(rowContext(row.index, rowNumber));
                            fault = std::current_exception();
                        }
                        break;
                }
            }
        } else if (tookEffect) {
            tookEffect(row.index);
        }
        throttle.update(static_cast<int>(++done));
    };
    auto runAgain = [&] {
        session.leave();
        db::Query record(connection), statement(connection);
        record.SetSQL(sql::kRecord);
        try {
            for (std::size_t i : again)
                runRow(connection, record, statement, i, statements[i], notApplied, watch, rowNumber, tookEffect);
        } catch (const db::ConnectionLost&) {
            rowNamed = true;  // the row's own step named it
            throw;
        }
        again.clear();
        session.enter();
    };
    // Rows settled here leave the queue as soon as every row before them has.
    auto settleLocalRows = [&] {
        while (!inFlight.empty() && !inFlight.front().sent) {
            settle(inFlight.front());
            inFlight.pop_front();
        }
    };

    auto send = [&](std::size_t i) {
        text.assign(statements[i]);
        if (i > 0 && recorded.count(text)) {
            inFlight.push_back({i, false, alreadyRecorded, true});
            return;
        }
        if (!recorded.empty() && mayRemoveRecords(text)) recorded.clear();
        if (i > 0) {
            const char* values[1] = {text.c_str()};
            if (!PQsendQueryPrepared(conn, kRecordStatement, 1, values, nullptr, nullptr, 0)) failedOn(conn);
        }
        if (!PQsendQueryParams(conn, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)) failedOn(conn);
        // The synchronisation point closes the row's implicit transaction:
        // record and statement commit together or roll back together.
        if (!PQpipelineSync(conn)) failedOn(conn);
        inFlight.push_back({i, true, {}});
        ++sentInFlight;
    };

    // Takes every result that has arrived; a row sent to the server is
    // complete at its synchronisation point.
    auto drain = [&] {
        bool lastWasNull = false;
        settleLocalRows();
        while (!inFlight.empty() && !PQisBusy(conn)) {
            Result result(PQgetResult(conn));
            if (!result) {
                if (lastWasNull) break;  // nothing more has arrived
                lastWasNull = true;
                continue;
            }
            lastWasNull = false;
            switch (PQresultStatus(result.get())) {
                case PGRES_PIPELINE_SYNC:
                    --sentInFlight;
                    settle(inFlight.front());
                    inFlight.pop_front();
                    settleLocalRows();
                    break;
                case PGRES_COMMAND_OK:
                case PGRES_TUPLES_OK:
                case PGRES_EMPTY_QUERY:
                    ++inFlight.front().results;
                    break;
                default: {
                    // The row's first error tells why; the results after it
                    // in the row are only "aborted".
                    RowInFlight& row = inFlight.front();
                    if (!row.error) {
                        row.error = PQresultStatus(result.get()) == PGRES_PIPELINE_ABORTED
                                        ? std::make_exception_ptr(db::StatementError("the row was aborted"))
                                        : db::pg::errorFromResult(result.get(), conn);
                        // A row's first result is its record's (row 0 has none).
                        row.errorAtRecord = row.index > 0 && row.results == 0;
                    }
                    ++row.results;
                    break;
                }
            }
        }
    };

    // Waits in short slices; the watch sees every slice without an answer,
    // with the time since anything last arrived.
    db::pg::Waiter waiter(
        watch ? db::WaitHandler([watch](const db::Wait& wait) { watch->waited(wait.elapsed); }) : db::WaitHandler(),
        db::WaitKind::Statement, &connection);
    try {
        while ((next < statements.size() && !fault) || !inFlight.empty()) {
            if (watch) watch->checkStop();
            if (!again.empty() && inFlight.empty() && !fault) runAgain();
            while (!fault && again.empty() && next < statements.size() && sentInFlight < kRowsInFlight) send(next++);
            const int flushing = PQflush(conn);
            if (flushing < 0) failedOn(conn);
            if (!PQconsumeInput(conn)) failedOn(conn);
            const std::size_t before = done;
            drain();
            if (PQstatus(conn) == CONNECTION_BAD) failedOn(conn);
            if ((done != before || inFlight.empty()) && flushing == 0) continue;

            if (PQsocket(conn) < 0) failedOn(conn);
            const short ready = waiter.wait(conn, static_cast<short>(POLLIN | (flushing == 1 ? POLLOUT : 0)));
            // Data that arrives, or a send that moves on, shows the connection alive.
            if (ready & (POLLIN | POLLOUT)) {
                waiter.restart(db::WaitKind::Statement, {});
                if (watch) watch->arrived();
            }
        }
    } catch (db::ConnectionLost& error) {
        // Lost between results (the socket, the watch): the row in flight
        // is the first one sent and not answered, else the next to send.
        if (!rowNamed) {
            std::size_t row = next;
            for (const RowInFlight& r : inFlight)
                if (r.sent) {
                    row = r.index;
                    break;
                }
            if (row < statements.size()) error.prefix(rowContext(row, rowNumber));
        }
        throw;
    }
    if (!again.empty() && !fault) runAgain();
    session.finish();
    if (fault) std::rethrow_exception(fault);
}

}  // namespace engine
