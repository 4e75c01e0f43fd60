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

// What a pass of the release would do to one company database, found by
// doing it and taking it back: every row that is not recorded runs, with
// its record, inside one transaction, and the transaction is rolled back at
// the end. The rows go pipelined in chunks, each chunk under a savepoint; a
// row that fails is taken back alone, as a pass takes it back, so that each
// row sees what the rows before it left, as in the pass. The pass lock is held as an
// update holds it, nothing is recorded, `logupdate` is not touched; while it
// runs, what its rows change stays locked as during an update.
namespace engine {

struct DryRun {
    db::Database& connection;       // open on the company database
    std::string_view versionLabel;  // the release a pass would bring
    const std::vector<std::string_view>& statements;
    // Every row that would not take effect, sorted, as a pass hands it on.
    NotApplied notApplied{};
    // Every row that would take effect.
    std::function<void(std::size_t index)> wouldTakeEffect{};
    Progress progress{};
    // Called while the dry run waits for locks of other sessions (as a pass).
    std::function<void(const std::string& what)> waiting{};
    // When set (from any thread, or a signal handler), the dry run stops at
    // the next row or wait slice: outcome Interrupted, nothing changed.
    const std::atomic<bool>* stop = nullptr;
    RowNumber rowNumber{};
    WatchTimes watchTimes{};
    // When given, the rows are counted here by class, and those that need
    // attention kept, as a pass counts them (Pass::tally).
    RowTally* tally = nullptr;
    // What a re-run of a release done would do (Pass::rerun): never AlreadyDone.
    bool rerun = false;
};

enum class DryRunOutcome {
    Simulated,        // the rows were run and taken back
    AlreadyDone,      // the release's pass was done: an update would run nothing
    LockedElsewhere,  // another session holds the pass lock: an update would be refused
    Interrupted,      // stopped through DryRun::stop; the connection is closed
};

struct DryRunResult {
    DryRunOutcome outcome = DryRunOutcome::Simulated;
    std::vector<Session> holders;  // of the pass lock, when LockedElsewhere
};

// Runs the dry run. A fault of the environment (the connection lost, a
// privilege the pass would miss, a full lock table) leaves as the pass's
// would, naming the row; the transaction is rolled back on every way out.
DryRunResult simuleazaTrecerea(const DryRun& run);

}  // namespace engine
