#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/row_class.h"

namespace db {
class Database;
}

// The rows of a company's last completed pass that need attention, kept in
// its database (table logverificare) so that a later run, --status and the
// re-run of the release still know them once the report is gone.
namespace engine {

// A row of the pass that needs attention, as it is kept.
struct KeptRow {
    std::size_t index = 0;  // in the statement list
    long long number = 0;   // the script's row number
    std::string sqlState, message;
};

// Replaces what the database keeps with `rows` (all of the pass's rows that
// need attention), under `label`. Nothing is created when there is nothing
// to keep.
void keepAttentionRows(db::Database& connection, std::string_view label, const std::vector<KeptRow>& rows,
                       const std::vector<std::string_view>& statements);

// The kept rows of `label` whose text no pass has recorded since, counted,
// the first RowTally::kAttentionRowsKept of them listed. None when the
// table is not there; usable inside a transaction.
RowTally readAttentionRows(db::Database& connection, std::string_view label);
// The same where the table is known to be there.
RowTally readKeptAttentionRows(db::Database& connection, std::string_view label);

}  // namespace engine
