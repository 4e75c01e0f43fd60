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
// sequences, indexes, functions, types, roles, and the columns it adds. A
// row that fails for want of something a later row of the list creates
// fails so on every database the list meets before that row has run: the
// list's own order is to blame, and the row takes effect at a later pass.
class ScriptObjects {
public:
    explicit ScriptObjects(const std::vector<std::string_view>& statements);

    // True when the failure (an undefined table, column, object or function,
    // named by the server's message) is about something a row after
    // `index` creates. False whenever the message cannot be read.
    bool createdLater(std::size_t index, std::string_view text, std::string_view sqlState,
                      std::string_view message) const;

private:
    // The last row creating each name (lower case, schema dropped); columns as "table.column".
    std::unordered_map<std::string, std::size_t> objects_, columns_;
};

// The class of a failed row: classifyRow's table, with the list's own order
// taken into account (see ScriptObjects).
RowClass classifyRow(const RowFailure& row, const ScriptObjects& objects);

}  // namespace engine
