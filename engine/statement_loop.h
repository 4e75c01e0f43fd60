#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/row_class.h"

namespace db {
class Database;
class Pipeline;
class Query;
}

namespace engine {

class PassWatch;

// A row that did not take effect, with the server's (or libpq's) reason.
struct RowFailure {
    std::size_t index;      // position in the statement list
    std::string_view text;  // the row's text
    std::string sqlState;   // may be empty when none is known
    std::string message;
    // The failure came from the insertion of the row's text into
    // `frazeupgrade` (or the row was settled as such without the server),
    // not from the row itself.
    bool atRecord = false;
    // What the failure means for the company; the pass sorts each row
    // (classifyRow and what the statement list itself creates) before it
    // hands it on.
    RowClass rowClass = RowClass::NeedsAttention;
    // Where in the text the server found the fault: a character position
    // from 1, 0 when it said none.
    int position = 0;
};

using NotApplied = std::function<void(const RowFailure& row)>;

// A row that did not take effect as its own failure in an earlier pass, as
// logfaraefect keeps it.
struct KeptFailure {
    long long number = 0;
    std::string sqlState, message;
    bool atRecord = false;
    int position = 0;
    // The row at `index` of the list, failed as it was found.
    RowFailure at(std::size_t index, std::string_view text) const {
        return {index, text, sqlState, message, atRecord, RowClass::NeedsAttention, position};
    }
};

// Rows that failed as their own in the passes of one run, shared by them:
// the companies of one office mostly fail at the same rows, so that the
// passes after the first send those apart from the start. Safe from any thread.
class SharedFailures {
public:
    void add(std::string_view text);
    bool contains(const std::string& text) const;

private:
    mutable std::mutex mutex_;
    std::unordered_set<std::string> texts_;
};

// What the loops know of the passes before this one (logfaraefect), and the
// release under which they keep the rows of this one that fail as their own.
struct RowMemory {
    std::string release;
    // Failed as their own in this release's pass that is still open: a pass
    // that goes on does not run them again, as one clean pass runs each once.
    std::unordered_map<std::string, KeptFailure> failedThisPass;
    // Failed as their own in the last pass that completed: likely to fail
    // again, so the pipelined loop sends them where a failure holds nothing back.
    std::unordered_set<std::string> failedBefore;
    // Failed as their own in another pass of this run, likely to fail here too.
    const SharedFailures* failedElsewhere = nullptr;
    bool likelyToFail(const std::string& text) const {
        return failedBefore.count(text) || (failedElsewhere && failedElsewhere->contains(text));
    }
};

// The memory from the rows of kReadWithoutEffect (its query run; none when
// the table was not there); for a release passed again (`again`) every kept
// row is only likely to fail.
RowMemory readRowMemory(db::Query* kept, std::string release, bool again);
// A row that ran, with its record (row 0 has none), and committed.
using TookEffect = std::function<void(std::size_t index)>;
using Progress = std::function<void(int done, int total)>;
// The script's number of the row at a position of the statement list, for
// what the engine says about a row; the position itself when not given.
using RowNumber = std::function<long long(std::size_t index)>;

// Row 0 runs unrecorded; every later row runs in one transaction with the
// insertion of its text into `frazeupgrade`, so it takes effect at most once.
// What a row's failure means is decided by rowFailureKind (pass_parts.h).
// A row's own failure (db::StatementError, and db::PrivilegeError for a row
// that asks for more than any administrator has: asksBeyondAnAdministrator)
// goes to `notApplied`, is kept in logfaraefect (with a memory) before any
// later row commits, and the loop goes on. A row that loses to another
// session (db::Conflict) runs again a few times, a little later each time,
// before any later row. Any other failure, and a conflict that persists, is
// the environment's: it leaves the loop with the row's number before its
// message, and no later row has committed. With a watch, every wait on the
// server goes through it (see PassWatch), and the loop stops when it is told
// to. Rows the memory has as failed in this release's open pass are handed
// to `notApplied` as kept, without running.
// What the pipelined loop asks of the server before its first row: its
// record statement prepared and the texts recorded before the pass read.
// Added to a pipeline of the caller's, after the caller's own statements,
// it shares that pipeline's round trip; the loop takes it once it has run.
class PipelinedStart {
public:
    explicit PipelinedStart(db::Pipeline& pipeline);

private:
    friend void runStatementsPipelined(db::Database&, const std::vector<std::string_view>&, const NotApplied&,
                                       const Progress&, PassWatch*, const RowNumber&, const TookEffect&,
                                       const PipelinedStart*, const RowMemory*);
    db::Pipeline& pipeline_;
    db::Query& prepare_;
    db::Query& recorded_;
    db::Query* prepareRemember_ = nullptr;

public:
    // Prepares the statement that keeps a row in logfaraefect too (the table
    // must be there).
    void remembering();
};

void runStatementsOneByOne(db::Database& connection, const std::vector<std::string_view>& statements,
                           const NotApplied& notApplied, const Progress& progress, PassWatch* watch = nullptr,
                           const RowNumber& rowNumber = {}, const TookEffect& tookEffect = {},
                           const RowMemory* memory = nullptr);
// Without `start`, the pipelined loop makes its own start (one round trip);
// with a memory, `start` must have been told remembering().
void runStatementsPipelined(db::Database& connection, const std::vector<std::string_view>& statements,
                            const NotApplied& notApplied, const Progress& progress, PassWatch* watch = nullptr,
                            const RowNumber& rowNumber = {}, const TookEffect& tookEffect = {},
                            const PipelinedStart* start = nullptr, const RowMemory* memory = nullptr);

// True for a text that could remove records of the statement log: any text
// naming `frazeupgrade`, except the log's own CREATE TABLE, index and GRANT
// rows. The pipelined loop forgets the texts it read before the pass at the
// first such row.
bool mayRemoveRecords(std::string_view text);

}  // namespace engine
