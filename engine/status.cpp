/*
 * Reads, inside one ReadOnlySnapshot, where a company database stands for a release label, and
 * creates or changes nothing. tableExists probes the two log tables first, and every later query
 * is gated on its answer. Lock holders, the pending script rows, the release's pass flags and the
 * latest pass of any release are all read from that one snapshot. The flags and holders are then
 * folded into a single ReleaseState. The snapshot is rolled back explicitly before the status is
 * returned.
 */
#include "engine/status.h"

#include <unordered_set>

#include "engine/attention_log.h"
#include "engine/guards.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace engine {

namespace {

// to_regclass yields NULL for a missing relation instead of raising an error, so probing an absent
// table does not abort the read-only transaction.
constexpr const char* kProbe = "SELECT to_regclass(:ptabela) IS NOT NULL exista";

// The texts still recorded when a pass's loop starts: the pass first removes
// the records its two rerun statements (log_statements.h) match.
constexpr const char* kRecordedAtLoop =
    "SELECT fraza FROM frazeupgrade WHERE fraza IS NOT NULL AND NOT (fraza like '%DELETE FROM frazeupgrade WHERE "
    "fraza%' OR fraza like '%UPDATE setaridiverse SET valoarecurenta = 1 WHERE idsetaridiverse = 193%')";

// Aggregates over every row of the label, so duplicate rows are harmless: with rows 'Y' and NULL
// both flags come out 1, and with no rows the coalesces give 0, 0, '' and ''.
constexpr const char* kReleasePasses =
    "SELECT coalesce(max(CASE WHEN executat = 'Y' THEN 1 ELSE 0 END), 0) gata, "
    "coalesce(max(CASE WHEN executat IS NULL THEN 1 ELSE 0 END), 0) deschisa, "
    "coalesce(to_char(max(momentend) FILTER (WHERE executat = 'Y'), 'YYYY-MM-DD HH24:MI:SS'), '') sfarsit, "
    "coalesce(to_char(max(momentstart) FILTER (WHERE executat IS NULL), 'YYYY-MM-DD HH24:MI:SS'), '') deschisadin "
    "FROM logupdate WHERE versiuneUpdate = :pversiuneUpdate";

// Rows with the same momentstart are ordered by the higher idlogupdate, so exactly one row is
// chosen.
constexpr const char* kLastPass =
    "SELECT versiuneUpdate, to_char(momentstart, 'YYYY-MM-DD HH24:MI:SS') inceput, coalesce(to_char(momentend, "
    "'YYYY-MM-DD HH24:MI:SS'), '') sfarsit, executat FROM logupdate ORDER BY momentstart DESC, idlogupdate DESC "
    "LIMIT 1";

bool tableExists(db::Query& query, const char* name) {
    query.SetSQL(kProbe);
    query.ParamByName("ptabela").SetAsString(name);
    query.Open();
    // The boolean arrives as text, and only "t" counts as present.
    const bool exists = query.FieldByName("exista").AsString() == "t";
    query.Close();
    return exists;
}

}  // namespace

// Read-only twice over: for the session, and for the one transaction. A
// reader never waits long: a locked log table or a busy server gives an
// answer of its own (a conflict, a cancel), not a hang.
ReadOnlySnapshot::ReadOnlySnapshot(db::Database& connection)
    : readOnly_(connection, "SET default_transaction_read_only = on", "RESET default_transaction_read_only"),
      statementTimeout_(connection, std::string("SET statement_timeout = '") + kReadStatementTimeout + "'",
                        "RESET statement_timeout"),
      lockTimeout_(connection, std::string("SET lock_timeout = '") + kReadLockTimeout + "'", "RESET lock_timeout"),
      transaction_(connection) {
    db::Query query(connection);
    // SET TRANSACTION must precede any query of the transaction, so it runs here before any read.
    query.SetSQL("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    query.ExecSQL();
}

std::vector<std::size_t> rowsToAttempt(const std::vector<std::string_view>& statements,
                                       const std::vector<std::string>& recorded) {
    // Duplicates in recorded collapse, and a text in the set excludes every row carrying it.
    const std::unordered_set<std::string_view> known(recorded.begin(), recorded.end());
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < statements.size(); ++i)
        if (i == 0 || !known.count(statements[i])) rows.push_back(i);
    return rows;
}

DatabaseStatus citesteStarea(db::Database& connection, std::string_view label,
                             const std::vector<std::string_view>* statements) {
    ReadOnlySnapshot snapshot(connection);
    db::Query query(connection);

    DatabaseStatus status;
    status.hasLogupdate = tableExists(query, "logupdate");
    status.hasFrazeupgrade = tableExists(query, "frazeupgrade");

    status.holders = passLockHolders(connection);

    if (statements) {
        // Without frazeupgrade nothing counts as recorded, so every row is pending.
        std::vector<std::string> recorded;
        if (status.hasFrazeupgrade) {
            query.SetSQL(kRecordedAtLoop);
            query.Open();
            for (; !query.Eof(); query.Next()) recorded.push_back(query.FieldByName("fraza").AsString());
            query.Close();
        }
        status.pendingRows = rowsToAttempt(*statements, recorded);
    }

    bool done = false, open = false;
    if (status.hasLogupdate) {
        query.SetSQL(kReleasePasses);
        query.ParamByName("pversiuneUpdate").SetAsString(std::string(label));
        query.Open();
        done = query.FieldByName("gata").AsInteger() != 0;
        open = query.FieldByName("deschisa").AsInteger() != 0;
        status.endedAt = query.FieldByName("sfarsit").AsString();
        status.openSince = query.FieldByName("deschisadin").AsString();
        query.Close();
    }
    // A completed pass outranks any leftover open row, so no open start is reported alongside
    // Done.
    if (done) status.openSince.clear();
    // Order matters: another session's lock outranks an open row. An open row with no holders is
    // Interrupted, while the same row with a holder is InProgress.
    status.state = done                      ? ReleaseState::Done
                   : !status.holders.empty() ? ReleaseState::InProgress
                   : open                    ? ReleaseState::Interrupted
                                             : ReleaseState::Never;

    if (done && status.hasFrazeupgrade) status.toVerify = readAttentionRows(connection, label);

    if (status.hasLogupdate) {
        query.SetSQL(kLastPass);
        query.Open();
        // An empty logupdate leaves lastPass unset.
        if (!query.Eof()) {
            const db::Field executat = query.FieldByName("executat");
            status.lastPass = LastPass{query.FieldByName("versiuneUpdate").AsString(),
                                       query.FieldByName("inceput").AsString(), query.FieldByName("sfarsit").AsString(),
                                       executat.IsNull()            ? "open"
                                       : executat.AsString() == "Y" ? "done"
                                                                    : "closed"};
        }
        query.Close();
    }
    // Rolling back here lets a refusal throw before the status is returned.
    snapshot.end();
    return status;
}

}  // namespace engine
