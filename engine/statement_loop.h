#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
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
// goes to `notApplied` and the loop goes on. A row that loses to another
// session (db::Conflict) runs again a few times, a little later each time.
// Any other failure, and a conflict that persists, is the environment's: it
// leaves the loop with the row's number before its message. With a watch,
// every wait on the server goes through it (see PassWatch), and the loop
// stops when it is told to.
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
                                       const PipelinedStart*);
    db::Pipeline& pipeline_;
    db::Query& prepare_;
    db::Query& recorded_;
};

void runStatementsOneByOne(db::Database& connection, const std::vector<std::string_view>& statements,
                           const NotApplied& notApplied, const Progress& progress, PassWatch* watch = nullptr,
                           const RowNumber& rowNumber = {}, const TookEffect& tookEffect = {});
// Without `start`, the pipelined loop makes its own start (one round trip).
void runStatementsPipelined(db::Database& connection, const std::vector<std::string_view>& statements,
                            const NotApplied& notApplied, const Progress& progress, PassWatch* watch = nullptr,
                            const RowNumber& rowNumber = {}, const TookEffect& tookEffect = {},
                            const PipelinedStart* start = nullptr);

// True for a text that could remove records of the statement log: any text
// naming `frazeupgrade`, except the log's own CREATE TABLE, index and GRANT
// rows. The pipelined loop forgets the texts it read before the pass at the
// first such row.
bool mayRemoveRecords(std::string_view text);

}  // namespace engine
