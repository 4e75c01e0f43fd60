#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lock_holders.h"
#include "engine/pass_watch.h"
#include "engine/row_class.h"
#include "engine/statement_loop.h"

namespace db {
class Database;
}

// The statement-log engine: brings one open company database to a release by
// executing the statement list, each statement at most once per database,
// with `frazeupgrade` recording the texts that took effect and `logupdate`
// the passes of each release.
namespace engine {

enum class LoopMode {
    // Each row's record and statement sent together with one synchronisation
    // point, many rows in flight: one implicit transaction per row without a
    // round trip per step.
    Pipeline,
    // The literal protocol: begin, record, statement, commit or roll back.
    OneByOne,
};

// One pass over one database. Nothing of it is kept between passes, so
// passes over different connections may run side by side.
struct Pass {
    db::Database& connection;       // open on the company database
    std::string_view versionLabel;  // the release this pass brings
    const std::vector<std::string_view>& statements;
    std::function<void(const std::string& line)> report{};  // the visible run report
    NotApplied notApplied{};                                // every row that did not take effect
    Progress progress{};
    LoopMode loop = LoopMode::Pipeline;
    // Called with the sessions that hold the pass lock when another session
    // holds it (the outcome is then LockedElsewhere).
    std::function<void(const std::vector<Session>& holders)> lockedElsewhere{};
    // Called while the pass waits for locks that other sessions hold, with a
    // text naming every session seen holding them since the wait began, again
    // every few seconds; with "" when the wait ends.
    std::function<void(const std::string& what)> waiting{};
    // When set (from any thread, or a signal handler), the pass stops at the
    // next row or wait slice: outcome Interrupted. Whoever sets it should
    // also cancel the statement in progress (db::Database::RequestCancel).
    const std::atomic<bool>* stop = nullptr;
    // The script's row numbers, for the row named when a fault of the
    // environment ends the pass; the list positions when not given.
    RowNumber rowNumber{};
    WatchTimes watchTimes{};
    // When given, the pass counts its rows here by class as it goes and
    // keeps the rows that need attention (see RowTally); what a pass that
    // ended early reached is counted.
    RowTally* tally = nullptr;
    // Called under the pass lock once the pass is to run (the release not
    // done here), before the pass writes anything of the release: a backup
    // of the database as it was. An exception it throws ends the pass with
    // nothing of the release written; Interrupted ends it as a stop does.
    std::function<void()> beforeWriting{};
    // The release passes again where it is done already (without a second
    // done mark): its unrecorded rows run once more, as after the data that
    // kept them from taking effect was mended.
    bool rerun = false;
    // When given and the release is done (outcome AlreadyDone), the rows its
    // last pass kept as needing attention and that are still unrecorded.
    RowTally* kept = nullptr;
    // The rows that failed as their own in the run's other passes, which
    // this pass adds its own to (see SharedFailures).
    SharedFailures* failedInRun = nullptr;
};

enum class PassOutcome {
    Completed,    // the release's pass ran and was marked done (re-run: ran again)
    AlreadyDone,  // refused: the release's pass was done
    // Another session holds the pass lock: a pass is in progress elsewhere
    // (or its session has not ended yet). Nothing was written.
    LockedElsewhere,
    // Stopped through Pass::stop: the rows that completed keep their
    // records, the pass stays open (the next run makes it again) and the
    // connection is closed, which ends the session and frees the lock.
    Interrupted,
};

// Runs one pass of the release over the database. `name` is the company
// entry, used only in the already-done line. A row's own failure goes to
// `notApplied`, sorted (RowFailure::rowClass). A fault of the environment (db::EnvironmentError: the
// connection lost, a full disk, a privilege missing, a read-only server, a
// timeout, a conflict with another session that persists) ends the pass
// with that error, which names the row ("randul N: ..."); the pass stays
// open (no 'Y'): the next run closes it and passes the release again.
// Errors of the log statements leave as exceptions too; a log table that
// cannot be created for a reason of the environment gives that reason.
PassOutcome actualizeazaBaza(const Pass& pass, const std::string& name);

}  // namespace engine
