#include "engine/dry_run.h"

#include <libpq-fe.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/guards.h"
#include "engine/log_statements.h"
#include "engine/pass_parts.h"
#include "engine/script_objects.h"
#include "engine/texts.h"
#include "platform/db/cancel.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/pg_errors.h"
#include "platform/db/pg_handles.h"
#include "platform/db/query.h"
#include "platform/db/wait.h"

namespace engine {

namespace {

// Only an ended pass makes an update refuse the release: an open one whose
// lock nobody holds (we hold it) is closed by the update, which then passes.
constexpr const char* kReleaseDone =
    "SELECT count(*) nr FROM logupdate WHERE versiuneUpdate = :pversiuneUpdate AND executat = 'Y'";
constexpr const char* kRecordedTexts = "SELECT fraza FROM frazeupgrade WHERE fraza IS NOT NULL";
constexpr const char* kSavepoint = "SAVEPOINT velantrix_rand";
constexpr const char* kReleaseSavepoint = "RELEASE SAVEPOINT velantrix_rand";
constexpr const char* kBackToSavepoint = "ROLLBACK TO SAVEPOINT velantrix_rand";

void execute(db::Database& connection, const char* sql) {
    db::Query query(connection);
    query.SetSQL(sql);
    query.ExecSQL();
}

// One row under its savepoint, with its record (none for row 0), as the
// pass runs it in a transaction of its own. True when it would take effect.
bool tryRow(const DryRun& run, const NotApplied& notApplied, db::Query& record, db::Query& statement, std::size_t i,
            PassWatch& watch) {
    const std::string text(run.statements[i]);
    for (int attempt = 1;; ++attempt) {
        execute(run.connection, kSavepoint);
        bool atRecord = false;
        try {
            if (i > 0) {
                atRecord = true;
                record.ParamByName("pfraza").SetAsString(text);
                record.ExecSQL();
                atRecord = false;
            }
            statement.SetSQL(text);
            statement.ExecSQL();
            execute(run.connection, kReleaseSavepoint);
            return true;
        } catch (db::DbError& error) {
            switch (rowFailureKind(std::current_exception(), run.statements[i], atRecord)) {
                case RowFailureKind::Own:
                    execute(run.connection, kBackToSavepoint);
                    notApplied({i, run.statements[i], error.sqlState(), error.what(), atRecord,
                                RowClass::NeedsAttention, error.position()});
                    return false;
                case RowFailureKind::Conflict:
                    if (attempt < kConflictTries) {
                        execute(run.connection, kBackToSavepoint);
                        pause(kConflictBackoff * attempt, &watch);
                        continue;
                    }
                    break;
                case RowFailureKind::Environment:
                    break;
            }
            // Where the pass would end open.
            watch.checkStop();  // our own stop cancelled it
            error.prefix(rowContext(i, run.rowNumber));
            throw;
        }
    }
}

// The rows go to the server in chunks, each chunk under one savepoint,
// pipelined: one round trip and one subtransaction per chunk instead of
// four round trips and one subtransaction per row. Thousands of
// subtransactions in one transaction slow the server down (each keeps its
// locks and its transaction id to the end); a chunk that runs through
// costs one. A row that fails aborts its chunk: the chunk's savepoint is
// rolled back to, the rows before the failed one run again as a chunk of
// their own (the failure they led to stands, the state being the same), and
// the rows after it go on in the next chunk. Chunks start small after a
// failure, where failures come in runs, and double while they pass.
constexpr const char* kChunkSavepoint = "SAVEPOINT velantrix_bucata";
constexpr const char* kChunkRelease = "RELEASE SAVEPOINT velantrix_bucata";
constexpr const char* kChunkBack = "ROLLBACK TO SAVEPOINT velantrix_bucata";
constexpr std::size_t kFirstChunk = 16;
constexpr std::size_t kLargestChunk = 256;

// The first row of a chunk that failed; the rows after it did not run.
struct ChunkFailure {
    std::size_t row;
    std::exception_ptr error;
    bool atRecord;
};

class ChunkSender {
public:
    ChunkSender(db::Database& connection, PipelineSession& session, PassWatch& watch, const RowNumber& rowNumber)
        : conn_(session.conn()),
          watch_(watch),
          rowNumber_(rowNumber),
          waiter_(db::WaitHandler([&watch](const db::Wait& wait) { watch.waited(wait.elapsed); }),
                  db::WaitKind::Statement, &connection) {}

    // Runs the rows of [first, end) that go to the server (`sent`) with
    // their records under the chunk's savepoint. `afterFailure`: the last
    // chunk failed, and its savepoint is rolled back to instead of made anew.
    std::optional<ChunkFailure> run(const std::vector<std::string_view>& statements, const std::vector<bool>& sent,
                                    std::size_t first, std::size_t end, bool afterFailure) {
        struct Command {
            std::size_t row;  // kControl: the savepoint's own
            bool record;
        };
        constexpr std::size_t kControl = static_cast<std::size_t>(-1);
        std::vector<Command> commands;
        auto sendText = [&](const char* sql, Command command) {
            if (!PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)) failedOn(conn_);
            commands.push_back(command);
        };
        sendText(afterFailure ? kChunkBack : kChunkSavepoint, {kControl, false});
        for (std::size_t i = first; i < end; ++i) {
            if (!sent[i]) continue;
            text_.assign(statements[i]);
            if (i > 0) {
                const char* values[1] = {text_.c_str()};
                if (!PQsendQueryPrepared(conn_, kRecordStatement, 1, values, nullptr, nullptr, 0)) failedOn(conn_);
                commands.push_back({i, true});
            }
            sendText(text_.c_str(), {i, false});
        }
        sendText(kChunkRelease, {kControl, false});
        if (!PQpipelineSync(conn_)) failedOn(conn_);

        std::optional<ChunkFailure> failure;
        std::exception_ptr controlFailure;
        std::size_t next = 0;  // the command whose result comes next
        bool synced = false, lastWasNull = false;
        waiter_.restart(db::WaitKind::Statement, {});
        while (!synced) {
            watch_.checkStop();
            const int flushing = PQflush(conn_);
            if (flushing < 0) failedOn(conn_);
            if (!PQconsumeInput(conn_)) failedOn(conn_);
            bool took = false;
            while (!synced && !PQisBusy(conn_)) {
                db::pg::ResultPtr result(PQgetResult(conn_));
                if (!result) {
                    if (lastWasNull) break;  // nothing more has arrived
                    lastWasNull = true;
                    continue;
                }
                lastWasNull = false;
                took = true;
                switch (PQresultStatus(result.get())) {
                    case PGRES_PIPELINE_SYNC:
                        synced = true;
                        break;
                    case PGRES_COMMAND_OK:
                    case PGRES_TUPLES_OK:
                    case PGRES_EMPTY_QUERY:
                    case PGRES_PIPELINE_ABORTED:  // after the chunk's failure
                        ++next;
                        break;
                    default:
                        if (next < commands.size() && !failure && !controlFailure) {
                            if (commands[next].row == kControl)
                                controlFailure = db::pg::errorFromResult(result.get(), conn_);
                            else
                                failure = ChunkFailure{commands[next].row,
                                                       db::pg::errorFromResult(result.get(), conn_),
                                                       commands[next].record};
                        }
                        ++next;
                        break;
                }
            }
            if (PQstatus(conn_) == CONNECTION_BAD) failedOn(conn_);
            if (synced || (took && flushing == 0)) continue;
            if (PQsocket(conn_) < 0) failedOn(conn_);
            const short ready = waiter_.wait(conn_, static_cast<short>(POLLIN | (flushing == 1 ? POLLOUT : 0)));
            // Data that arrives, or a send that moves on, shows the connection alive.
            if (ready & (POLLIN | POLLOUT)) {
                waiter_.restart(db::WaitKind::Statement, {});
                watch_.arrived();
            }
        }
        if (controlFailure) {
            // The transaction's own statements fail only for the environment.
            try {
                std::rethrow_exception(controlFailure);
            } catch (db::DbError& error) {
                error.prefix(rowContext(first, rowNumber_));
                throw;
            }
        }
        return failure;
    }

private:
    PGconn* conn_;
    PassWatch& watch_;
    const RowNumber& rowNumber_;
    db::pg::Waiter waiter_;
    std::string text_;
};

DryRunResult simulate(const DryRun& run, PassWatch& watch) {
    db::Database& connection = run.connection;
    DryRunResult result;
    watch.checkStop();
    // The session as a pass has it: no timeouts of the database's or the
    // role's, dates read day first.
    // One round trip for all of it, and one to give it back.
    SessionState state(connection);
    db::Pipeline setup(connection);
    const PassSettings settings(setup);
    db::Query& dayFirstDates = setup.add(sql::kDayFirstDates);
    db::Query& tryLock = setup.add(sql::kTryLock);
    setup.run();
    settings.taken(setup, state);
    if (!setup.failed(dayFirstDates)) state.took(sql::kResetDateStyle);
    const bool held = !setup.failed(tryLock) && tryLock.FieldByName("obtinut").AsString() == "t";
    if (held) state.took(sql::kUnlock);
    settings.check(setup);
    setup.check(dayFirstDates);
    setup.check(tryLock);
    if (!held) {
        result.outcome = DryRunOutcome::LockedElsewhere;
        result.holders = passLockHolders(connection);
        return result;
    }
    if (!run.rerun && relationExists(connection, sql::kProbeLogupdate)) {
        db::Query query(connection);
        query.SetSQL(kReleaseDone);
        query.ParamByName("pversiuneUpdate").SetAsString(std::string(run.versionLabel));
        query.Open();
        if (query.FieldByName("nr").AsInteger() > 0) {
            result.outcome = DryRunOutcome::AlreadyDone;
            return result;
        }
    }
    checkPrivileges(connection);

    Transaction transaction(connection);
    // What the pass does before its loop, taken back with the rest: the
    // statement log made where it is missing (its grants may fail, as the
    // pass lets them), the records of the rows that run on every pass removed.
    if (!relationExists(connection, sql::kProbeFrazeupgrade)) {
        execute(connection, sql::kCreateFrazeupgrade);
        for (const char* grant : sql::kGrantsFrazeupgrade) {
            execute(connection, kSavepoint);
            try {
                execute(connection, grant);
                execute(connection, kReleaseSavepoint);
            } catch (const db::StatementError&) {
                execute(connection, kBackToSavepoint);
                break;
            }
        }
    }
    execute(connection, sql::kDeleteRerunDeletes);
    execute(connection, sql::kDeleteRerunSetting193);

    // Rows whose text is recorded are settled here, as the pipelined loop
    // settles them, until a row that may remove records: from there on
    // every row goes to the server, whose record tells.
    const std::size_t rows = run.statements.size();
    std::vector<bool> sent(rows, true);
    // Rows that failed as their own in this release's open pass: the pass
    // that goes on does not run them again, and reports them as kept.
    std::vector<const KeptFailure*> keptFailure(rows, nullptr);
    RowMemory memory;
    if (relationExists(connection, sql::kProbeWithoutEffect)) {
        db::Query kept(connection);
        kept.SetSQL(sql::kReadWithoutEffect);
        kept.Open();
        memory = readRowMemory(&kept, std::string(run.versionLabel), run.rerun);
        for (std::size_t i = 1; i < rows && !memory.failedThisPass.empty(); ++i) {
            const auto found = memory.failedThisPass.find(std::string(run.statements[i]));
            if (found == memory.failedThisPass.end()) continue;
            keptFailure[i] = &found->second;
            sent[i] = false;
        }
    }
    {
        std::unordered_set<std::string> recorded;
        db::Query query(connection);
        query.SetSQL(kRecordedTexts);
        query.Open();
        for (; !query.Eof(); query.Next()) recorded.insert(query.FieldByName("fraza").AsString());
        for (std::size_t i = 0; i < rows && !recorded.empty(); ++i) {
            const std::string_view text = run.statements[i];
            if (i > 0 && recorded.count(std::string(text)))
                sent[i] = false;
            else if (mayRemoveRecords(text))
                recorded.clear();
        }
    }
    // The record statement, prepared unless the session has it: a refusal
    // here would abort the transaction.
    {
        db::Query query(connection);
        query.SetSQL(std::string("SELECT count(*) nr FROM pg_prepared_statements WHERE name = '") + kRecordStatement +
                     "'");
        query.Open();
        if (query.FieldByName("nr").AsInteger() == 0) {
            db::pg::ResultPtr prepared(PQprepare(connection.handle(), kRecordStatement, kRecordText, 1, nullptr));
            if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
                std::rethrow_exception(db::pg::errorFromResult(prepared.get(), connection.handle()));
        }
    }
    // Sorted and counted as the pass sorts and counts them.
    const ScriptObjects objects(run.statements);
    const NotApplied notApplied = sortingRows(objects, run.tally, run.rowNumber, run.notApplied);
    const int total = static_cast<int>(rows);
    std::size_t settled = 0;
    auto progressed = [&] {
        ++settled;
        if (watch.progress()) watch.progress()(static_cast<int>(settled), total);
    };
    auto tookEffect = [&](std::size_t i) {
        if (run.tally) ++run.tally->counts.tookEffect;
        if (run.wouldTakeEffect) run.wouldTakeEffect(i);
    };
    // The rows of [first, end) of a chunk that passed, or before its failed row.
    auto settleRan = [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            if (sent[i])
                tookEffect(i);
            else if (const KeptFailure* kept = keptFailure[i])
                notApplied(kept->at(i, run.statements[i]));
            else
                notApplied({i, run.statements[i], "23505", kAlreadyRecorded, true});
            progressed();
        }
    };

    PipelineSession session(connection);
    ChunkSender sender(connection, session, watch, run.rowNumber);
    // Rows that run one by one (a conflict) do so out of pipeline mode, with
    // the chunk's savepoint given up first.
    db::Query record(connection), statement(connection);
    record.SetSQL(sql::kRecord);
    bool aborted = false;  // the last chunk failed: its savepoint is to be rolled back to
    auto settleFailed = [&](const ChunkFailure& failed) {
        const std::size_t i = failed.row;
        try {
            std::rethrow_exception(failed.error);
        } catch (db::DbError& error) {
            switch (rowFailureKind(failed.error, run.statements[i], failed.atRecord)) {
                case RowFailureKind::Own:
                    notApplied({i, run.statements[i], error.sqlState(), error.what(), failed.atRecord,
                                RowClass::NeedsAttention, error.position()});
                    break;
                case RowFailureKind::Conflict:
                    // Again a few times, a little later each time, as the
                    // pipelined pass runs it once the rows in flight are in.
                    session.leave();
                    if (aborted) {
                        execute(connection, kChunkBack);
                        execute(connection, kChunkRelease);
                        aborted = false;
                    }
                    if (tryRow(run, notApplied, record, statement, i, watch)) tookEffect(i);
                    session.enter();
                    break;
                case RowFailureKind::Environment:
                    // Where the pass would end open.
                    watch.checkStop();  // our own stop cancelled it
                    error.prefix(rowContext(i, run.rowNumber));
                    throw;
            }
        }
        progressed();
    };

    session.enter();
    std::size_t first = 0, chunk = kFirstChunk;
    // A row's failure seen in a chunk whose rows before it run again first.
    std::optional<ChunkFailure> pending;
    while (first < rows) {
        watch.checkStop();
        std::size_t end = first, toServer = 0;
        if (pending) {
            end = pending->row;
            toServer = static_cast<std::size_t>(std::count(sent.begin() + first, sent.begin() + end, true));
        } else {
            for (; end < rows && toServer < chunk; ++end) toServer += sent[end] ? 1 : 0;
        }
        std::optional<ChunkFailure> failure;
        if (toServer > 0) failure = sender.run(run.statements, sent, first, end, aborted);
        if (!failure) {
            if (toServer > 0) aborted = false;
            settleRan(first, end);
            first = end;
            if (pending) {
                const ChunkFailure failed = std::move(*pending);
                pending.reset();
                settleFailed(failed);
                first = failed.row + 1;
            } else {
                chunk = std::min(chunk * 2, kLargestChunk);
            }
            continue;
        }
        aborted = true;
        pending.reset();
        chunk = 1;
        const bool ranBefore = std::count(sent.begin() + first, sent.begin() + failure->row, true) > 0;
        if (ranBefore && rowFailureKind(failure->error, run.statements[failure->row], failure->atRecord) !=
                             RowFailureKind::Environment) {
            pending = std::move(failure);
            continue;
        }
        // The rows before it settled here (or, for a fault of the
        // environment, as they ran before it).
        settleRan(first, failure->row);
        settleFailed(*failure);
        first = failure->row + 1;
    }
    session.finish();
    transaction.rollback();
    return result;
}

}  // namespace

DryRunResult simuleazaTrecerea(const DryRun& run) {
    PassWatch watch(run.connection, run.waiting, run.stop, run.progress, static_cast<int>(run.statements.size()),
                    run.watchTimes);
    const WatchedWaits watched(run.connection, watch);
    try {
        return simulate(run, watch);
    } catch (const Interrupted&) {
        // Ends the session: its transaction, and all it changed, go with it.
        if (run.connection.Connected()) db::pg::cancelWithin(run.connection.handle());
        run.connection.Close();
        return {DryRunOutcome::Interrupted, {}};
    }
}

}  // namespace engine
