#pragma once

#include <string_view>

// What a row that did not take effect means for the company: the one place
// that sorts such rows, so the report, the run log and the dry run agree.
namespace engine {

enum class RowClass {
    RecordedEarlier,  // its text is in `frazeupgrade`: an earlier pass ran it
    AlreadyInPlace,   // what it makes is there already, or what it drops is gone
    ScriptFault,      // it fails the same way on every database (its syntax, its own definitions)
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

// `atRecord`: the failure came from the insertion of the row's text into
// `frazeupgrade`, not from the row itself.
RowClass classifyRow(std::string_view text, std::string_view sqlState, bool atRecord);

// Short names for the run log and JSON: "recorded-earlier", "already-in-place",
// "script-fault", "needs-attention".
const char* rowClassKey(RowClass c);

}  // namespace engine
