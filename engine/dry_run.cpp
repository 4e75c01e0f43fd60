#include "engine/dry_run.h"

#include <string>
#include <unordered_set>

#include "engine/guards.h"
#include "engine/log_statements.h"
#include "engine/pass_parts.h"
#include "engine/script_objects.h"
#include "engine/texts.h"
#include "platform/db/cancel.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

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
    std::unordered_set<std::string> recorded;
    {
        db::Query query(connection);
        query.SetSQL(kRecordedTexts);
        query.Open();
        for (; !query.Eof(); query.Next()) recorded.insert(query.FieldByName("fraza").AsString());
    }
    // Sorted and counted as the pass sorts and counts them.
    const ScriptObjects objects(run.statements);
    const NotApplied notApplied = sortingRows(objects, run.tally, run.rowNumber, run.notApplied);
    db::Query record(connection), statement(connection);
    record.SetSQL(sql::kRecord);
    const int total = static_cast<int>(run.statements.size());
    for (std::size_t i = 0; i < run.statements.size(); ++i) {
        watch.checkStop();
        const std::string_view text = run.statements[i];
        if (i > 0 && recorded.count(std::string(text))) {
            notApplied({i, text, "23505", kAlreadyRecorded, true});
        } else {
            if (!recorded.empty() && mayRemoveRecords(text)) recorded.clear();
            if (tryRow(run, notApplied, record, statement, i, watch)) {
                if (run.tally) ++run.tally->counts.tookEffect;
                if (run.wouldTakeEffect) run.wouldTakeEffect(i);
            }
        }
        if (watch.progress()) watch.progress()(static_cast<int>(i + 1), total);
    }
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
