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

// Keeps a row that failed as its own in logfaraefect, committed before the
// next row runs: a pass that goes on after a fault does not run it again.
void rememberNow(db::Database& connection, const RowMemory& memory, const RowFailure& row, long long number) {
    db::Query keep(connection);
    keep.SetSQL(sql::kRememberWithoutEffect);
    keep.ParamByName("pversiuneUpdate").SetAsString(memory.release);
    keep.ParamByName("pnrrand").SetAsInteger(number);
    keep.ParamByName("psqlstate").SetAsString(row.sqlState.substr(0, 5));
    keep.ParamByName("pmesaj").SetAsString(row.message);
    keep.ParamByName("pfraza").SetAsString(std::string(row.text));
    keep.ParamByName("plarecord").SetAsString(row.atRecord ? "t" : "f");
    keep.ParamByName("ppozitie").SetAsInteger(row.position);
    keep.ExecSQL();
}

long long numberOf(std::size_t index, const RowNumber& rowNumber) {
    return rowNumber ? rowNumber(index) : static_cast<long long>(index);
}

// One row in its own transaction together with its record (none for row 0).
// The row's own failure goes to `notApplied` (and into the memory); a
// conflict with another session runs it again; a fault of the environment
// ends the pass, naming the row (a stop asked for ends it as Interrupted).
void runRow(db::Database& connection, db::Query& record, db::Query& statement, std::size_t i, std::string_view text,
            const NotApplied& notApplied, PassWatch* watch, const RowNumber& rowNumber, const TookEffect& tookEffect,
            const RowMemory* memory) {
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
                case RowFailureKind::Own: {
                    const RowFailure row{i,        text, error.sqlState(), error.what(), atRecord,
                                         RowClass::NeedsAttention, error.position()};
                    rollBack(connection, transaction);
                    if (memory && !atRecord) rememberNow(connection, *memory, row, numberOf(i, rowNumber));
                    notApplied(row);
                    return;
                }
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

const KeptFailure* failedThisPass(const RowMemory* memory, std::size_t i, const std::string& text) {
    if (!memory || i == 0) return nullptr;
    const auto found = memory->failedThisPass.find(text);
    return found == memory->failedThisPass.end() ? nullptr : &found->second;
}

}  // namespace

void runStatementsOneByOne(db::Database& connection, const std::vector<std::string_view>& statements,
                           const NotApplied& notApplied, const Progress& progress, PassWatch* watch,
                           const RowNumber& rowNumber, const TookEffect& tookEffect, const RowMemory* memory) {
    db::Query record(connection), statement(connection);
    record.SetSQL(sql::kRecord);
    ProgressThrottle throttle(progress, static_cast<int>(statements.size()));
    std::string text;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (watch) watch->checkStop();
        text.assign(statements[i]);
        if (const KeptFailure* kept = failedThisPass(memory, i, text))
            notApplied(kept->at(i, statements[i]));
        else
            runRow(connection, record, statement, i, statements[i], notApplied, watch, rowNumber, tookEffect, memory);
        throttle.update(static_cast<int>(i + 1));
    }
}

void SharedFailures::add(std::string_view text) {
    const std::lock_guard lock(mutex_);
    texts_.emplace(text);
}

bool SharedFailures::contains(const std::string& text) const {
    const std::lock_guard lock(mutex_);
    return texts_.count(text) > 0;
}

RowMemory readRowMemory(db::Query* rows, std::string release, bool again) {
    RowMemory memory;
    memory.release = std::move(release);
    if (!rows || !rows->Active()) return memory;
    db::Query& kept = *rows;
    for (; !kept.Eof(); kept.Next()) {
        std::string text = kept.FieldByName("fraza").AsString();
        if (!again && kept.FieldByName("versiuneupdate").AsString() == memory.release &&
            kept.FieldByName("incheiat").AsString() != "t")
            memory.failedThisPass.emplace(std::move(text),
                                          KeptFailure{kept.FieldByName("nrrand").AsInteger(),
                                                      kept.FieldByName("sqlstate").AsString(),
                                                      kept.FieldByName("mesaj").AsString(),
                                                      kept.FieldByName("larecord").AsString() == "t",
                                                      static_cast<int>(kept.FieldByName("pozitie").AsInteger())});
        else
            memory.failedBefore.insert(std::move(text));
    }
    return memory;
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
// Rows between two synchronisation points: a failure holds back the rest of
// its segment and every segment after it at the cost of one error each.
constexpr int kRowsPerSegment = 32;

using Result = db::pg::ResultPtr;

constexpr const char* kUniqueViolation = "23505";
constexpr const char* kInFailedTransaction = "25P02";

// What went out for one row, or for the loop's own statements (keeping a
// row in logfaraefect, ending a transaction a failure left open).
struct Item {
    std::size_t index = 0;
    bool own = false;      // the loop's own statements, not a row
    bool sent = false;     // a row sent to the server (else settled here)
    bool chained = false;  // in a transaction of its own: its failure holds back every later row
    int queries = 0;       // queries sent for it
    int results = 0;       // their results taken so far
    int recordAt = -1;     // which of them is the row's record, -1 none
    bool sync = false;     // its segment ends with it
    bool synced = false;
    std::exception_ptr error;  // the first error, if any
    bool errorAtRecord = false;
    bool heldBack = false;                  // not run: a failure before it held it back
    bool sentAgain = false;                 // held back and queued again already: its outcome is not its own
    const KeptFailure* kept = nullptr;      // settled here as failed in this release's open pass
    std::vector<RowFailure> keeping;        // the loop's own: the rows it keeps in logfaraefect
    bool complete() const { return !sent || (results == queries && (!sync || synced)); }
};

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

void send(PGconn* conn, const char* sql) {
    if (!PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)) failedOn(conn);
}

}  // namespace

PipelinedStart::PipelinedStart(db::Pipeline& pipeline)
    : pipeline_(pipeline),
      prepare_(pipeline.prepare(kRecordStatement, sql::kRecord)),
      recorded_(pipeline.add("SELECT fraza FROM frazeupgrade")) {}

void PipelinedStart::remembering() { prepareRemember_ = &pipeline_.prepare(kRememberStatement, sql::kRememberWithoutEffect); }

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

// Each row runs in a transaction of its own, committed by itself. Rows go
// out many at a time, in segments between synchronisation points, each row
// between BEGIN and COMMIT: when one fails, the server skips the rest of its
// segment, and the transaction it leaves failed makes every later segment
// fail at its first statement, until the loop has read the failure. So no
// row commits after a row whose failure is not yet understood: the loop
// ends the failed transaction, keeps a row that failed as its own in
// logfaraefect, runs a row that lost to another session again, or ends the
// pass on a fault of the environment, and only then sends the rows held
// back, in their order. A row that failed as its own in the pass before is
// likely to fail again and sent apart instead (its own transaction closed by
// its segment's end), so that its failure holds nothing back: only for such
// a row can a later row commit before its failure is read.
void runStatementsPipelined(db::Database& connection, const std::vector<std::string_view>& statements,
                            const NotApplied& notApplied, const Progress& progress, PassWatch* watch,
                            const RowNumber& rowNumber, const TookEffect& tookEffect, const PipelinedStart* start,
                            const RowMemory* memory) {
    std::optional<db::Pipeline> own;
    std::optional<PipelinedStart> ownStart;
    if (!start) {
        own.emplace(connection);
        start = &ownStart.emplace(*own);
        if (memory) ownStart->remembering();
        own->run();
    }
    for (db::Query* prepared : {&start->prepare_, start->prepareRemember_}) {
        if (!prepared) continue;
        try {
            start->pipeline_.check(*prepared);
        } catch (const db::AlreadyExists&) {
            // Already prepared by an earlier pass over this connection.
        }
    }
    if (memory && !start->prepareRemember_) memory = nullptr;
    std::unordered_set<std::string> recorded = recordedTexts(start->pipeline_, start->recorded_);
    PipelineSession session(connection);
    PGconn* conn = session.conn();
    session.enter();
    ProgressThrottle throttle(progress, static_cast<int>(statements.size()));
    std::deque<Item> inFlight;
    std::size_t sentInFlight = 0;
    int segmentRows = 0;       // rows in the segment not closed yet
    bool segmentOpen = false;  // statements sent since the last synchronisation point
    std::size_t next = 0, done = 0;
    std::string text;
    // Rows whose text an earlier row has.
    std::vector<bool> repeated(statements.size(), false);
    {
        std::unordered_set<std::string_view> seen;
        for (std::size_t i = 0; i < statements.size(); ++i) repeated[i] = !seen.insert(statements[i]).second;
    }
    // Rows to send before `next`, in their order: those a failure held back.
    std::deque<std::size_t> pending;
    // A row of its own transaction that lost to another session: it runs
    // again, one by one, before any later row, once the rows in flight are in.
    std::optional<std::size_t> conflicted;
    // Rows sent apart that lost to another session: they run again one by
    // one, with every later row that failed, once the rows in flight are in.
    std::vector<std::size_t> again;
    // Rows that failed as their own, to keep in logfaraefect.
    std::vector<RowFailure> toKeep;
    // The first fault of the environment: it ends the pass.
    std::exception_ptr fault;
    // A lost connection met at a row's result names that row already.
    bool rowNamed = false;
    // A failed transaction is left open by the server: ended before anything
    // else is sent, the rows it held back sent again right after.
    bool transactionFailed = false;
    // Everything still in flight after a row of its own transaction failed
    // is skipped by the server: queued again at once, in its order.
    auto holdBackWhatFollows = [&] {
        std::vector<std::size_t> rows;
        for (Item& later : inFlight) {
            if (later.sentAgain) continue;
            later.sentAgain = true;
            // Skipped by the server, it no longer counts against the rows in flight.
            if (later.sent && !later.own) --sentInFlight;
            if (later.own)
                toKeep.insert(toKeep.end(), later.keeping.begin(), later.keeping.end());
            else
                rows.push_back(later.index);
        }
        pending.insert(pending.begin(), rows.begin(), rows.end());
    };

    auto report = [&](const RowFailure& row) {
        notApplied(row);
        throttle.update(static_cast<int>(++done));
    };
    // The synchronisation point ends the segment: with the row sent last when
    // it is the last thing sent (the commit of a row sent apart belongs to it).
    auto closeSegment = [&] {
        if (!segmentOpen) return;
        if (!PQpipelineSync(conn)) failedOn(conn);
        segmentOpen = false;
        segmentRows = 0;
        Item& last = inFlight.back();
        if (last.sent && !last.own && !last.sync) {
            last.sync = true;
        } else {
            Item end;
            end.own = end.sent = end.sync = true;
            inFlight.push_back(end);
        }
    };
    // The loop's own statements in a segment of their own: ending a failed
    // transaction, keeping rows in logfaraefect.
    auto sendOwn = [&](bool rollBack, const std::vector<RowFailure>& rows) {
        closeSegment();
        Item item;
        item.own = item.sent = true;
        if (rollBack) {
            send(conn, "ROLLBACK");
            ++item.queries;
        }
        segmentOpen = segmentOpen || item.queries > 0;
        for (const RowFailure& row : rows) {
            const std::string number = std::to_string(numberOf(row.index, rowNumber));
            const std::string position = std::to_string(row.position);
            const std::string sqlState = row.sqlState.substr(0, 5);
            const std::string rowText(row.text);
            const char* values[7] = {memory->release.c_str(), number.c_str(), sqlState.c_str(), row.message.c_str(),
                                     rowText.c_str(), row.atRecord ? "t" : "f", position.c_str()};
            if (!PQsendQueryPrepared(conn, kRememberStatement, 7, values, nullptr, nullptr, 0)) failedOn(conn);
            ++item.queries;
        }
        item.keeping = rows;
        if (!item.queries) return;
        inFlight.push_back(item);
        segmentOpen = true;
        closeSegment();
    };

    auto settle = [&](const Item& item) {
        if (item.sentAgain) return;
        // Held back by a failure not seen: it, and all after it, go again.
        if (item.heldBack) {
            transactionFailed = true;
            holdBackWhatFollows();
            if (item.own)
                toKeep.insert(toKeep.end(), item.keeping.begin(), item.keeping.end());
            else
                pending.push_front(item.index);
            return;
        }
        if (item.own) {
            if (item.error && !fault) fault = item.error;
            return;
        }
        if (!item.sent) {
            if (item.kept)
                report(item.kept->at(item.index, statements[item.index]));
            else
                report({item.index, statements[item.index], kUniqueViolation, kAlreadyRecorded, true,
                        RowClass::NeedsAttention, 0});
            return;
        }
        if (!item.error) {
            if (tookEffect) tookEffect(item.index);
            throttle.update(static_cast<int>(++done));
            return;
        }
        if (item.chained) {
            // Failed by the server until ended: nothing sent after it runs.
            transactionFailed = true;
            holdBackWhatFollows();
        }
        if (!again.empty()) {
            again.push_back(item.index);
            return;
        }
        try {
            std::rethrow_exception(item.error);
        } catch (db::ConnectionLost& error) {
            // Nothing more comes in: the pass ends here.
            if (watch) watch->checkStop();
            error.prefix(rowContext(item.index, rowNumber));
            rowNamed = true;
            throw;
        } catch (db::DbError& error) {
            const RowFailureKind kind = rowFailureKind(item.error, statements[item.index], item.errorAtRecord);
            const RowFailure row{item.index,           statements[item.index], error.sqlState(), error.what(),
                                 item.errorAtRecord, RowClass::NeedsAttention, error.position()};
            switch (kind) {
                case RowFailureKind::Own:
                    // Kept before any later row can commit: in the segment
                    // that ends the failed transaction, or right after.
                    if (memory && !item.errorAtRecord) toKeep.push_back(row);
                    report(row);
                    break;
                case RowFailureKind::Conflict:
                    if (item.chained)
                        conflicted = item.index;
                    else
                        again.push_back(item.index);
                    break;
                case RowFailureKind::Environment:
                    if (watch) watch->checkStop();  // our own stop cancelled it
                    if (!fault) {
                        error.prefix(rowContext(item.index, rowNumber));
                        fault = std::current_exception();
                    }
                    break;
            }
        }
    };
    // Completed items leave the queue in order.
    auto settleComplete = [&] {
        while (!inFlight.empty() && inFlight.front().complete()) {
            const Item item = inFlight.front();
            inFlight.pop_front();
            if (item.sent && !item.own && !item.sentAgain) --sentInFlight;
            settle(item);
        }
    };

    auto sendRow = [&](std::size_t i) {
        text.assign(statements[i]);
        Item item;
        item.index = i;
        if (i > 0 && recorded.count(text)) {
            inFlight.push_back(item);
            return;
        }
        if ((item.kept = failedThisPass(memory, i, text))) {
            inFlight.push_back(item);
            return;
        }
        if (!recorded.empty() && mayRemoveRecords(text)) recorded.clear();
        item.sent = true;
        // A text met before in the list is refused at its record when the
        // first took effect: sent apart, as a row that failed before is.
        item.chained = !repeated[i] && !(memory && memory->likelyToFail(text));
        if (item.chained) {
            send(conn, "BEGIN");
            ++item.queries;
        } else {
            // Apart: the segment so far goes first, and the row's own ends with it.
            closeSegment();
        }
        if (i > 0) {
            const char* values[1] = {text.c_str()};
            if (!PQsendQueryPrepared(conn, kRecordStatement, 1, values, nullptr, nullptr, 0)) failedOn(conn);
            item.recordAt = item.queries++;
        }
        if (!PQsendQueryParams(conn, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)) failedOn(conn);
        ++item.queries;
        if (item.chained) {
            send(conn, "COMMIT");
            ++item.queries;
        }
        inFlight.push_back(item);
        segmentOpen = true;
        ++sentInFlight;
        // The synchronisation point closes a row sent apart: record and
        // statement commit together or roll back together.
        if (!item.chained || ++segmentRows >= kRowsPerSegment) closeSegment();
    };
    auto sendRows = [&] {
        // The window refills a segment at a time: each synchronisation point
        // is a send of its own (libpq 15 flushes at once), so rows let in one
        // by one as their results come would cost a system call each.
        const bool room = sentInFlight == 0 || sentInFlight + kRowsPerSegment <= kRowsInFlight;
        while (room && !transactionFailed && !conflicted && !fault && again.empty() && sentInFlight < kRowsInFlight) {
            if (!pending.empty()) {
                sendRow(pending.front());
                pending.pop_front();
            } else if (next < statements.size()) {
                sendRow(next++);
            } else {
                break;
            }
        }
        if (!transactionFailed && !fault && !toKeep.empty()) {
            sendOwn(false, toKeep);
            toKeep.clear();
        }
        closeSegment();
    };
    auto runOneByOne = [&](const std::vector<std::size_t>& rows) {
        session.leave();
        db::Query record(connection), statement(connection);
        record.SetSQL(sql::kRecord);
        try {
            for (std::size_t i : rows)
                runRow(connection, record, statement, i, statements[i], notApplied, watch, rowNumber,
                       [&](std::size_t index) {
                           if (tookEffect) tookEffect(index);
                       },
                       memory);
        } catch (const db::ConnectionLost&) {
            rowNamed = true;  // the row's own step named it
            throw;
        }
        done += rows.size();
        throttle.update(static_cast<int>(done));
        session.enter();
    };

    // Takes every result that has arrived.
    auto drain = [&] {
        bool lastWasNull = false;
        settleComplete();
        while (!inFlight.empty() && !PQisBusy(conn)) {
            Result result(PQgetResult(conn));
            if (!result) {
                if (lastWasNull) break;  // nothing more has arrived
                lastWasNull = true;
                continue;
            }
            lastWasNull = false;
            Item& item = inFlight.front();
            switch (PQresultStatus(result.get())) {
                case PGRES_PIPELINE_SYNC:
                    item.synced = true;
                    break;
                case PGRES_COMMAND_OK:
                case PGRES_TUPLES_OK:
                case PGRES_EMPTY_QUERY:
                    ++item.results;
                    break;
                default: {
                    // The first error tells why; the results after it in
                    // the segment are only "aborted".
                    if (!item.error && !item.heldBack) {
                        const bool skipped = PQresultStatus(result.get()) == PGRES_PIPELINE_ABORTED;
                        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
                        if (skipped || (state && std::string_view(state) == kInFailedTransaction)) {
                            item.heldBack = true;
                        } else {
                            item.error = db::pg::errorFromResult(result.get(), conn);
                            item.errorAtRecord = item.results == item.recordAt;
                        }
                    }
                    ++item.results;
                    break;
                }
            }
            settleComplete();
            // Ended at once, while libpq still queues what is sent: the rows
            // behind reach the server as it skips what was in flight.
            if (transactionFailed && PQpipelineStatus(conn) == PQ_PIPELINE_ON) break;
        }
    };

    // Waits in short slices; the watch sees every slice without an answer,
    // with the time since anything last arrived.
    db::pg::Waiter waiter(
        watch ? db::WaitHandler([watch](const db::Wait& wait) { watch->waited(wait.elapsed); }) : db::WaitHandler(),
        db::WaitKind::Statement, &connection);
    try {
        for (;;) {
            if (watch) watch->checkStop();
            // After an error libpq sends each statement the moment it is
            // queued, until it has read the synchronisation point behind it:
            // nothing goes out until then (the server skips the rest of the
            // segment at once), so that what follows goes out a segment at a
            // time.
            const bool aborted = PQpipelineStatus(conn) == PQ_PIPELINE_ABORTED && !inFlight.empty();
            // A failed transaction ends before anything else is sent, with the
            // rows that failed as their own kept in the same segment; the rows
            // it held back follow at once.
            if (transactionFailed && !aborted) {
                sendOwn(true, toKeep);
                toKeep.clear();
                transactionFailed = false;
            }
            if (inFlight.empty()) {
                if (fault) {
                    // Rows that failed as their own before it are kept all the same.
                    if (toKeep.empty()) break;
                    sendOwn(false, toKeep);
                    toKeep.clear();
                } else if (conflicted) {
                    // It runs again before any later row, in its place.
                    const std::size_t row = *conflicted;
                    conflicted.reset();
                    runOneByOne({row});
                } else if (!again.empty()) {
                    runOneByOne(again);
                    again.clear();
                } else if (next >= statements.size() && pending.empty() && toKeep.empty()) {
                    break;
                }
            }
            if (!aborted) sendRows();
            const int flushing = PQflush(conn);
            if (flushing < 0) failedOn(conn);
            if (!PQconsumeInput(conn)) failedOn(conn);
            const std::size_t before = done, waiting = inFlight.size();
            drain();
            if (PQstatus(conn) == CONNECTION_BAD) failedOn(conn);
            if ((done != before || inFlight.size() != waiting || inFlight.empty()) && flushing == 0) continue;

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
            for (const Item& item : inFlight)
                if (item.sent && !item.own) {
                    row = item.index;
                    break;
                }
            if (row < statements.size()) error.prefix(rowContext(row, rowNumber));
        }
        throw;
    }
    session.finish();
    if (fault) std::rethrow_exception(fault);
}

}  // namespace engine
