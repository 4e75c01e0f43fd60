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

bool relationExists(db::Database& connection, const char* probe) {
    try {
        db::Query query(connection);
        query.SetSQL(probe);
        query.Open();
        return !trimmed(query.FieldByName("existaTabela").AsString()).empty();
    } catch (const db::StatementError&) {
        return false;
    }
}

void checkPrivileges(db::Database& connection) {
    db::Query query(connection);
    query.SetSQL(sql::kPrivileges);
    query.Open();
    const std::string user = query.FieldByName("utilizator").AsString();
    if (query.FieldByName("superutilizator").AsString() == "t") return;
    if (query.FieldByName("creare").AsString() != "t") throw db::PrivilegeError(texts::cannotCreate(user), "42501");
    if (const std::string relation = query.FieldByName("strain").AsString(); !relation.empty())
        throw db::PrivilegeError(texts::cannotAlter(user, relation), "42501");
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

    const PassSettings settings(connection);
    if (!relationExists(connection, sql::kProbeLogupdate))
        createTable(connection, "logupdate", sql::kCreateLogupdate, sql::kGrantsLogupdate);
    // A new company database has no statement log yet; without one it could
    // never be updated.
    if (!relationExists(connection, sql::kProbeFrazeupgrade))
        createTable(connection, "frazeupgrade", sql::kCreateFrazeupgrade, sql::kGrantsFrazeupgrade);

    const AdvisoryLock lock(pass.connection);
    if (!lock.held()) {
        // The pass log belongs to the session at work: its open pass is not dead.
        const std::vector<Session> holders = passLockHolders(pass.connection);
        if (pass.lockedElsewhere) pass.lockedElsewhere(holders);
        return PassOutcome::LockedElsewhere;
    }
    db::Query log(connection);
    log.SetSQL(sql::kCloseDeadPasses);
    log.ParamByName("pversiuneUpdate").SetAsString(label);
    log.ExecSQL();

    log.SetSQL(sql::kCountPasses);
    log.ParamByName("pversiuneUpdate").SetAsString(trimmed(label));
    log.Open();
    const long long passes = log.FieldByName("nr").AsInteger();
    log.Close();

    if (passes > 0 && !pass.rerun) {
        log.SetSQL(sql::kRefuse);
        log.ParamByName("pversiuneUpdate").SetAsString(label);
        log.ExecSQL();
        if (pass.report) pass.report(texts::kAlreadyDone + name);
        if (pass.kept) *pass.kept = readAttentionRows(connection, label);
        return PassOutcome::AlreadyDone;
    }
    // The release is done and passes again on request: its logupdate rows stay as they are.
    const bool again = passes > 0;

    checkPrivileges(connection);
    if (pass.beforeWriting) pass.beforeWriting();
    log.SetSQL(sql::kDeleteRerunDeletes);
    log.ExecSQL();
    log.SetSQL(sql::kDeleteRerunSetting193);
    log.ExecSQL();
    long long passId = 0;
    if (!again) {
        // The id of the row this insert made, whatever the other rows hold (an
        // open pass of another release stamped by a clock ahead of ours).
        log.SetSQL(std::string(sql::kInsertPass) + sql::kReturningPassId);
        log.ParamByName("pversiuneUpdate").SetAsString(label);
        log.Open();
        passId = log.FieldByName("idlogupdate").AsInteger();
        log.Close();
    }
    // Every row of this pass that needs attention, kept in the database when it ends.
    std::vector<KeptRow> kept;

    {
        // Safe during the loop: a commit lost in a server crash loses a row's
        // record together with its effect, so the row simply runs again.
        SessionSetting asynchronousCommit(pass.connection, sql::kAsynchronousCommit, sql::kSynchronousCommit);
        const SessionSetting dayFirstDates(pass.connection, sql::kDayFirstDates, sql::kResetDateStyle);
        const ScriptObjects objects(pass.statements);
        const NotApplied keeping = [&](const RowFailure& row) {
            if (row.rowClass == RowClass::NeedsAttention)
                kept.push_back({row.index, pass.rowNumber ? pass.rowNumber(row.index) : static_cast<long long>(row.index),
                                row.sqlState, firstLine(row.message)});
            if (pass.notApplied) pass.notApplied(row);
        };
        const NotApplied notApplied = sortingRows(objects, pass.tally, pass.rowNumber, keeping);
        const TookEffect tookEffect = [&](std::size_t) {
            if (pass.tally) ++pass.tally->counts.tookEffect;
        };
        if (pass.loop == LoopMode::Pipeline)
            runStatementsPipelined(pass.connection, pass.statements, notApplied, watch.progress(), &watch,
                                   pass.rowNumber, tookEffect);
        else
            runStatementsOneByOne(pass.connection, pass.statements, notApplied, watch.progress(), &watch,
                                  pass.rowNumber, tookEffect);
        // Made durable by the end mark's commit, with every row before it.
        if (!again) keepAttentionRows(connection, label, kept, pass.statements);
        // Back to durable commits: the end of the pass makes all before it durable.
        asynchronousCommit.restore();
    }
    if (again) {
        // No end mark here: what the pass found is kept with a durable commit of its own.
        keepAttentionRows(connection, label, kept, pass.statements);
        return PassOutcome::Completed;
    }

    log.SetSQL(sql::kEndPass);
    log.ParamByName("pversiuneUpdate").SetAsString(label);
    log.ParamByName("pidlogupdate").SetAsInteger(passId);
    log.ExecSQL();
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
