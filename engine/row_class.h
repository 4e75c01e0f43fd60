#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a row that did not take effect means for the company: the one place
// that sorts such rows, so the report, the run log and the dry run agree.
namespace engine {

enum class RowClass {
    RecordedEarlier,  // its text is in `frazeupgrade`: an earlier pass ran it
    AlreadyInPlace,   // what it makes is there already, or what it drops is gone
    ScriptFault,      // it fails the same way on every database (its syntax, its own definitions, its order,
                      // rights beyond an administrator's)
    NeedsAttention,   // this database's data or structure blocks it; also every failure not known here
};

// The kind of statement a row is, read from its leading words.
enum class StatementKind {
    Insert,             // INSERT: reference rows
    CreateUniqueIndex,  // CREATE UNIQUE INDEX
    Create,             // any other CREATE, ALTER TABLE ... ADD COLUMN
    AddUniqueOrKey,     // ALTER TABLE ... ADD [CONSTRAINT name] UNIQUE / PRIMARY KEY
    SetNotNull,         // ALTER TABLE ... ALTER [COLUMN] name SET NOT NULL
    Drop,               // DROP ..., ALTER TABLE ... DROP ...
    Other,              // UPDATE, DELETE, GRANT, SELECT, DO, ...
};

StatementKind statementKind(std::string_view text);

// True for a row whose text asks for a right no administrator short of a
// superuser has on any database: writing a system catalog, giving an object
// to a role, a superuser's command. Refused (42501), such a row fails alike
// everywhere; any other refusal is a right the administrator lacks on this
// database, which a later run passes once it is given.
bool asksBeyondAnAdministrator(std::string_view text);

// `atRecord`: the failure came from the insertion of the row's text into
// `frazeupgrade`, not from the row itself.
RowClass classifyRow(std::string_view text, std::string_view sqlState, bool atRecord);

// How many rows of a pass fell in each class; every row the pass reached is
// in exactly one of them.
struct RowCounts {
    long long recordedEarlier = 0;  // refused at its record: an earlier pass ran it
    long long tookEffect = 0;       // ran and (but for row 0) was recorded now
    long long alreadyInPlace = 0;
    long long scriptFault = 0;
    long long needsAttention = 0;

    void add(RowClass c);
    // The rows that did not take effect in this pass and were not run before.
    long long withoutEffect() const { return alreadyInPlace + scriptFault + needsAttention; }
    long long total() const { return recordedEarlier + tookEffect + withoutEffect(); }
    bool operator==(const RowCounts&) const = default;
};

// A row that needs attention, as the report and the run log show it.
struct AttentionRow {
    long long number = 0;  // the script's row number (the list position outside the script)
    std::string sqlState;  // may be empty
    std::string message;   // the server's (or libpq's), on one line
    std::string text;      // the start of the row's text, on one line
};

// What a pass did with its rows: the count of each class, and the rows that
// need attention. Only the first kAttentionRowsKept of those are kept (the
// count has them all), each text cut at kAttentionTextLength characters, so
// what a company leaves for its report stays small whatever befell it.
struct RowTally {
    static constexpr std::size_t kAttentionRowsKept = 100;
    static constexpr std::size_t kAttentionTextLength = 100;
    RowCounts counts;
    std::vector<AttentionRow> attention;
};

// The row's text on one line (runs of blanks, tabs and line ends as one
// blank), cut at `length` characters with "..." when longer.
std::string textStart(std::string_view text, std::size_t length = RowTally::kAttentionTextLength);

// Short names for the run log and JSON: "recorded-earlier", "already-in-place",
// "script-fault", "needs-attention".
const char* rowClassKey(RowClass c);

}  // namespace engine
