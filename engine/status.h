#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/guards.h"
#include "engine/lock_holders.h"
#include "engine/row_class.h"

namespace db {
class Database;
}

// Where one open company database stands, read without changing anything:
// every query runs in one read-only transaction, and a missing statement log
// is reported as missing, never created.
namespace engine {

enum class ReleaseState {
    Done,  // a pass of the release completed
    // Not done, and another session holds the pass lock: a run would find a
    // pass in progress elsewhere, whether or not its row is written yet.
    InProgress,
    Interrupted,  // not done, a pass of the release open, and nobody holds the pass lock
    Never,        // none of these: no pass of the release (or no logupdate)
};

// The latest pass of any release in logupdate.
struct LastPass {
    std::string label, startedAt, endedAt;  // endedAt empty while open
    // "done" (executat 'Y'), "closed" ('N': refused or closed after an
    // interruption) or "open" (still running, or cut off and not yet closed).
    std::string outcome;
};

struct DatabaseStatus {
    bool hasLogupdate = false, hasFrazeupgrade = false;
    ReleaseState state = ReleaseState::Never;
    std::string endedAt;    // of the completed pass, when Done
    std::string openSince;  // the start of the release's open pass, if any, when not Done
    // The sessions other than ours holding the pass lock (passLockHolders),
    // in any state.
    std::vector<Session> holders;
    // The rows a pass would attempt, in list order (rowsToAttempt): the
    // records a pass removes before its loop (those of the rows that delete
    // records, and of the setting-193 row) count as not recorded. Rows that
    // the script makes run again by deleting records during the pass are not
    // foreseen.
    std::vector<std::size_t> pendingRows;
    std::optional<LastPass> lastPass;
    // When Done: the rows its pass kept as needing attention that are still
    // unrecorded (counted, the first of them listed).
    RowTally toVerify;
};

// The rows a pass would attempt given the texts that stay recorded when its
// loop starts: row 0 (it always runs, unrecorded), and every later row whose
// text is not among them. A text listed twice counts at each of its rows.
std::vector<std::size_t> rowsToAttempt(const std::vector<std::string_view>& statements,
                                       const std::vector<std::string>& recorded);

// Reads the state of `label` over the open connection, each statement
// waiting at most kReadStatementTimeout, and for a lock at most
// kReadLockTimeout. Throws db::DbError when a query fails (db::Conflict or
// db::Canceled when a lock or the server kept it waiting); the connection's
// session is left as it was.
inline constexpr const char* kReadStatementTimeout = "5s";
inline constexpr const char* kReadLockTimeout = "2s";

// What every reader of a company reads within: a session made read-only,
// whose statements and lock waits end within the timeouts above, and one
// read-only, repeatable-read transaction, so that every answer comes from
// one snapshot. All of it given back when the object ends.
class ReadOnlySnapshot {
public:
    explicit ReadOnlySnapshot(db::Database& connection);
    // Rolls the transaction back now; throws when the server refuses.
    void end() { transaction_.rollback(); }

private:
    SessionSetting readOnly_, statementTimeout_, lockTimeout_;
    Transaction transaction_;
};

// `statements`: the script, for the rows a pass would attempt; nullptr
// when they are not wanted (pendingRows stays empty), which spares reading
// every recorded text, hundreds of kilobytes a company.
DatabaseStatus citesteStarea(db::Database& connection, std::string_view label,
                             const std::vector<std::string_view>* statements);

}  // namespace engine
