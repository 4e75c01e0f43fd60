#include "engine/statement_log.h"

#include <optional>

#include "engine/attention_log.h"
#include "engine/guards.h"
#include "engine/log_statements.h"
#include "engine/pass_parts.h"
#include "engine/pass_watch.h"
#include "engine/script_objects.h"
#include "engine/texts.h"
#include "platform/db/cancel.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <libpq-fe.h>

namespace engine {

namespace {

std::string trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return std::string(text.substr(first, last - first));
}

// The server's sentence: a message's first line, without "ERROR:  "; the
// LINE and HINT lines after it point into a text the report shows anyway.
std::string firstLine(std::string_view message) {
    message = message.substr(0, message.find('\n'));
    const std::size_t severity = message.find(":  ");
    if (severity != std::string_view::npos && severity < 12) message.remove_prefix(severity + 3);
    return textStart(message, 400);
}

// Counts the row and keeps it when it needs attention and there is room.
void tallyRow(RowTally& tally, const RowFailure& row, const RowNumber& rowNumber) {
    tally.counts.add(row.rowClass);
    if (row.rowClass != RowClass::NeedsAttention || tally.attention.size() >= RowTally::kAttentionRowsKept) return;
    tally.attention.push_back({rowNumber ? rowNumber(row.index) : static_cast<long long>(row.index), row.sqlState,
                               firstLine(row.message), textStart(row.text)});
}

}  // namespace

namespace {

bool found(db::Query& probe) { return !trimmed(probe.FieldByName("existaTabela").AsString()).empty(); }

// The administrator's rights, from kPrivileges's row.
void refuseWithout(db::Query& query) {
    const std::string user = query.FieldByName("utilizator").AsString();
    if (query.FieldByName("superutilizator").AsString() == "t") return;
    if (query.FieldByName("creare").AsString() != "t") throw db::PrivilegeError(texts::cannotCreate(user), "42501");
    if (const std::string relation = query.FieldByName("strain").AsString(); !relation.empty())
        throw db::PrivilegeError(texts::cannotAlter(user, relation), "42501");
}

}  // namespace

bool relationExists(db::Database& connection, const char* probe) {
    try {
        db::Query query(connection);
        query.SetSQL(probe);
        query.Open();
        return found(query);
    } catch (const db::StatementError&) {
        return false;
    }
}

bool relationExists(const db::Pipeline& pipeline, db::Query& probe) {
    try {
        pipeline.check(probe);
    } catch (const db::StatementError&) {
        return false;
    }
    return found(probe);
}

void checkPrivileges(db::Database& connection) {
    db::Query query(connection);
    query.SetSQL(sql::kPrivileges);
    query.Open();
    refuseWithout(query);
}

void checkPrivileges(const db::Pipeline& pipeline, db::Query& privileges) {
    pipeline.check(privileges);
    if (!privileges.Active()) throw db::DbError("The statement returned no result set");
    refuseWithout(privileges);
}

PassSettings::PassSettings(db::Pipeline& setup) {
    for (const auto& [set, reset] : {std::pair{sql::kNoStatementTimeout, sql::kResetStatementTimeout},
                                     std::pair{sql::kNoLockTimeout, sql::kResetLockTimeout},
                                     std::pair{sql::kNoIdleTimeout, sql::kResetIdleTimeout},
                                     std::pair{sql::kCheckClient, sql::kResetCheckClient}})
        settings_.push_back({&setup.add(set), reset});
}

void PassSettings::taken(const db::Pipeline& setup, SessionState& state) const {
    for (const Setting& setting : settings_)
        if (!setup.failed(*setting.set)) state.took(setting.reset);
}

void PassSettings::check(const db::Pipeline& setup) const {
    for (const Setting& setting : settings_) {
        try {
            setup.check(*setting.set);
        } catch (const db::StatementError&) {
            // A server before PostgreSQL 14 does not know the client check.
            if (setting.reset != sql::kResetCheckClient) throw;
        }
    }
}

// Runs the statements in order, each committing by itself; stops silently at
// the first that fails for a reason of its own (a grant to a group the
// server does not have, a table that is there already). A fault of the
// environment (no privilege to create, a read-only server, a full disk)
// goes through: it, and not the missing table met later, is why the pass
// cannot run.
void createTable(db::Database& connection, const char* table, const char* create,
                 std::span<const char* const> grants) {
    try {
        db::Query query(connection);
        query.SetSQL(create);
        query.ExecSQL();
        for (const char* grant : grants) {
            query.SetSQL(grant);
            query.ExecSQL();
        }
    } catch (const db::StatementError&) {
    } catch (db::EnvironmentError& error) {
        // A right missing is the user's: named, so that it can be given.
        const char* user = dynamic_cast<const db::PrivilegeError*>(&error) && connection.handle()
                               ? PQuser(connection.handle())
                               : nullptr;
        error.prefix(std::string("tabela ") + table + " nu a putut fi creata" +
                     (user && *user ? std::string(" de utilizatorul ") + user : std::string()) + ": ");
        throw;
    }
}

NotApplied sortingRows(const ScriptObjects& objects, RowTally* tally, const RowNumber& rowNumber,
                       const NotApplied& then) {
    return [&objects, tally, rowNumber, then](const RowFailure& row) {
        RowFailure sorted = row;
        sorted.rowClass = classifyRow(row, objects);
        if (tally) tallyRow(*tally, sorted, rowNumber);
        if (then) then(sorted);
    };
}

namespace {

PassOutcome passOver(const Pass& pass, const std::string& name, PassWatch& watch) {
    watch.checkStop();
    db::Database& connection = pass.connection;
    const std::string label(pass.versionLabel);
    // The session's settings and the pass lock, given back on every way out.
    SessionState state(connection);

    // Each step's statements go in one round trip: over a network the
    // round trips, not the server's work, are what a pass of a release
    // whose rows are all recorded costs.
    db::Pipeline setup(connection);
    const PassSettings settings(setup);
    db::Query& logupdate = setup.add(sql::kProbeLogupdate);
    db::Query& frazeupgrade = setup.add(sql::kProbeFrazeupgrade);
    db::Query& tryLock = setup.add(sql::kTryLock);
    setup.run();
    settings.taken(setup, state);
    const bool held = !setup.failed(tryLock) && tryLock.FieldByName("obtinut").AsString() == "t";
    if (held) state.took(sql::kUnlock);
    settings.check(setup);
    if (!relationExists(setup, logupdate))
        createTable(connection, "logupdate", sql::kCreateLogupdate, sql::kGrantsLogupdate);
    // A new company database has no statement log yet; without one it could
    // never be updated.
    if (!relationExists(setup, frazeupgrade))
        createTable(connection, "frazeupgrade", sql::kCreateFrazeupgrade, sql::kGrantsFrazeupgrade);
    setup.check(tryLock);
    if (!held) {
        // The pass log belongs to the session at work: its open pass is not dead.
        const std::vector<Session> holders = passLockHolders(pass.connection);
        if (pass.lockedElsewhere) pass.lockedElsewhere(holders);
        return PassOutcome::LockedElsewhere;
    }

    // The rights are read here too, for the pass that runs.
    db::Pipeline checks(connection);
    db::Query& closeDead = checks.add(sql::kCloseDeadPasses);
    closeDead.ParamByName("pversiuneUpdate").SetAsString(label);
    db::Query& count = checks.add(sql::kCountPasses);
    count.ParamByName("pversiuneUpdate").SetAsString(trimmed(label));
    db::Query& privileges = checks.add(sql::kPrivileges);
    db::Query& withoutEffect = checks.add(sql::kProbeWithoutEffect);
    checks.run();
    checks.check(closeDead);
    checks.check(count);
    if (!count.Active()) throw db::DbError("The statement returned no result set");
    const long long passes = count.FieldByName("nr").AsInteger();

    if (passes > 0 && !pass.rerun) {
        db::Pipeline refusal(connection);
        db::Query& refuse = refusal.add(sql::kRefuse);
        refuse.ParamByName("pversiuneUpdate").SetAsString(label);
        db::Query* attention = pass.kept ? &refusal.add(sql::kProbeAttentionLog) : nullptr;
        refusal.run();
        refusal.check(refuse);
        if (pass.report) pass.report(texts::kAlreadyDone + name);
        if (attention && relationExists(refusal, *attention)) *pass.kept = readKeptAttentionRows(connection, label);
        return PassOutcome::AlreadyDone;
    }
    // The release is done and passes again on request: its logupdate rows stay as they are.
    const bool again = passes > 0;

    checkPrivileges(checks, privileges);
    if (pass.beforeWriting) pass.beforeWriting();
    // Where the rows that fail as their own are kept: made once, by the first pass that runs.
    const bool keptBefore = relationExists(checks, withoutEffect);
    if (!keptBefore) createTable(connection, "logfaraefect", sql::kCreateWithoutEffect, sql::kGrantsWithoutEffect);
    // The records of the rows that run on every pass go, and the pass's row
    // comes, together or not at all; then the loop's session and its start.
    db::Pipeline start(connection);
    db::Query& deletes = start.add(sql::kDeleteRerunDeletes);
    start.join();
    db::Query& setting193 = start.add(sql::kDeleteRerunSetting193);
    db::Query* insert = nullptr;
    if (!again) {
        start.join();
        // The id of the row this insert made, whatever the other rows hold (an
        // open pass of another release stamped by a clock ahead of ours).
        insert = &start.add(std::string(sql::kInsertPass) + sql::kReturningPassId);
        insert->ParamByName("pversiuneUpdate").SetAsString(label);
    }
    // Safe during the loop: a commit lost in a server crash loses a row's
    // record together with its effect, so the row simply runs again.
    db::Query& asynchronousCommit = start.add(sql::kAsynchronousCommit);
    db::Query& dayFirstDates = start.add(sql::kDayFirstDates);
    // The rows kept by earlier passes; a release passed again runs them all once more.
    db::Query* keptRows = keptBefore ? &start.add(sql::kReadWithoutEffect) : nullptr;
    if (again && keptBefore) start.add(sql::kForgetWithoutEffectOf).ParamByName("pversiuneUpdate").SetAsString(label);
    std::optional<PipelinedStart> loopStart;
    if (pass.loop == LoopMode::Pipeline) {
        loopStart.emplace(start);
        loopStart->remembering();
    }
    start.run();
    if (!start.failed(asynchronousCommit)) state.took(sql::kSynchronousCommit);
    if (!start.failed(dayFirstDates)) state.took(sql::kResetDateStyle);
    start.check(deletes);
    start.check(setting193);
    long long passId = 0;
    if (insert) {
        start.check(*insert);
        if (!insert->Active()) throw db::DbError("The statement returned no result set");
        passId = insert->FieldByName("idlogupdate").AsInteger();
    }
    start.check(asynchronousCommit);
    start.check(dayFirstDates);
    if (keptRows) start.check(*keptRows);
    RowMemory memory = readRowMemory(keptRows, label, again);
    memory.failedElsewhere = pass.failedInRun;

    // Every row of this pass that needs attention, kept in the database when it ends.
    std::vector<KeptRow> kept;
    {
        const ScriptObjects objects(pass.statements);
        const NotApplied keeping = [&](const RowFailure& row) {
            if (pass.failedInRun && !row.atRecord) pass.failedInRun->add(row.text);
            if (row.rowClass == RowClass::NeedsAttention)
                kept.push_back({row.index, pass.rowNumber ? pass.rowNumber(row.index) : static_cast<long long>(row.index),
                                row.sqlState, firstLine(row.message)});
            if (pass.notApplied) pass.notApplied(row);
        };
        const NotApplied notApplied = sortingRows(objects, pass.tally, pass.rowNumber, keeping);
        const TookEffect tookEffect = [&](std::size_t) {
            if (pass.tally) ++pass.tally->counts.tookEffect;
        };
        if (loopStart)
            runStatementsPipelined(pass.connection, pass.statements, notApplied, watch.progress(), &watch,
                                   pass.rowNumber, tookEffect, &*loopStart, &memory);
        else
            runStatementsOneByOne(pass.connection, pass.statements, notApplied, watch.progress(), &watch,
                                  pass.rowNumber, tookEffect, &memory);
    }

    // Made durable by the end mark's commit, with every row before it.
    if (!again && !kept.empty()) keepAttentionRows(connection, label, kept, pass.statements);
    // The end in one round trip: back to durable commits, the kept rows
    // forgotten when there are none, the end mark, and the session given
    // back. The first three commit together: the end mark's commit makes
    // all before it durable.
    db::Pipeline ending(connection);
    db::Query& durable = state.giveBackIn(ending, sql::kSynchronousCommit);
    db::Query* forget = nullptr;
    if (kept.empty()) {
        ending.join();
        forget = &ending.add(sql::kForgetAttention);
    }
    // This pass's rows without effect replace those of the passes before.
    ending.join();
    db::Query& forgetBefore = ending.add(sql::kForgetWithoutEffectBefore);
    forgetBefore.ParamByName("pversiuneUpdate").SetAsString(label);
    ending.join();
    db::Query& closeKept = ending.add(sql::kCloseWithoutEffect);
    closeKept.ParamByName("pversiuneUpdate").SetAsString(label);
    db::Query* endMark = nullptr;
    if (!again) {
        ending.join();
        endMark = &ending.add(sql::kEndPass);
        endMark->ParamByName("pversiuneUpdate").SetAsString(label);
        endMark->ParamByName("pidlogupdate").SetAsInteger(passId);
    }
    // Rows kept by a release passed again are written under the lock, after this.
    const bool keepAfter = again && !kept.empty();
    if (!keepAfter) state.giveBackAllIn(ending);
    ending.run();
    state.settle(ending);
    ending.check(durable);
    if (forget) ending.check(*forget);
    ending.check(forgetBefore);
    ending.check(closeKept);
    if (endMark) ending.check(*endMark);
    // No end mark for a release passed again: what it found is kept with a
    // durable commit of its own.
    if (keepAfter) keepAttentionRows(connection, label, kept, pass.statements);
    return PassOutcome::Completed;
}

}  // namespace

PassOutcome actualizeazaBaza(const Pass& pass, const std::string& name) {
    PassWatch watch(pass.connection, pass.waiting, pass.stop, pass.progress, static_cast<int>(pass.statements.size()),
                    pass.watchTimes);
    const WatchedWaits watched(pass.connection, watch);
    try {
        return passOver(pass, name, watch);
    } catch (const db::StatementError& error) {
        // A row's own failure never leaves the loop: this is one of the
        // pass's statements on its log tables (a logupdate of other columns,
        // say), which fails alike on every run until the table is mended.
        throw db::StatementError(texts::kLogTablesRefused + firstLine(error.what()), error.sqlState());
    } catch (const Interrupted&) {
        // Ends the session: whatever it still runs is cancelled with it, and
        // the lock goes.
        if (pass.connection.Connected()) db::pg::cancelWithin(pass.connection.handle());
        pass.connection.Close();
        return PassOutcome::Interrupted;
    }
}

}  // namespace engine
