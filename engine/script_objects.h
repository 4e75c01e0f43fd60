#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/row_class.h"
#include "engine/statement_loop.h"

namespace engine {

// What the statement list itself creates, and at which row: tables, views,
// sequences, indexes, functions, types, roles, the columns it adds, and the
// constraints it drops. Some failures are the list's own doing and happen
// on every database alike:
// - a row that wants what a later row creates (or is blocked by what a later
//   row drops) fails on every database the list meets before that row has
//   run; it takes effect at a later pass;
// - a row that wants a column the list never gives a table the list itself
//   creates fails everywhere: the list's tables have the list's columns;
// - a row whose own constant does not fit its column's type.
// Tables the list never creates come from the application's older
// installations: what is missing from them is the database's matter.
class ScriptObjects {
public:
    explicit ScriptObjects(const std::vector<std::string_view>& statements);

    // True when the failure of the row at `index` is the list's own doing,
    // as above. False whenever the server's message cannot be read (it is
    // read in English, the servers' default). `position`: where the server
    // found the fault (from 1; 0 unknown), which tells the tables in scope
    // of a column named without its table.
    bool listsOwnFault(std::size_t index, std::string_view text, std::string_view sqlState,
                       std::string_view message, int position = 0) const;

private:
    bool createdLater(std::size_t index, std::string_view text, std::string_view sqlState,
                      const std::vector<std::string>& names, std::string_view message) const;
    bool neverGiven(std::string_view text, int position, const std::string& table, const std::string& column) const;

    // The last row creating each name (lower case, schema dropped); columns
    // as "table.column"; the constraints dropped by name.
    std::unordered_map<std::string, std::size_t> objects_, columns_, droppedConstraints_;
    // The tables the list creates, true when every CREATE TABLE of it lists
    // its columns (so that the list's columns of it are known).
    std::unordered_map<std::string, bool> tables_;
};

// The class of a failed row: classifyRow's table, with what the list itself
// does taken into account (see ScriptObjects).
RowClass classifyRow(const RowFailure& row, const ScriptObjects& objects);

}  // namespace engine
