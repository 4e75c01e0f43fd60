/*
 * Keeps the rows of a pass that need attention in the company's logverificare table, and reads
 * them back. keepAttentionRows runs the forget statement first. Only when there are rows does it
 * create the table and insert them in multi-row statements that share one label parameter. The
 * readers count every kept row of the label but list at most RowTally::kAttentionRowsKept of them.
 */
#include "engine/attention_log.h"

#include <algorithm>

#include "engine/log_statements.h"
#include "engine/pass_parts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace engine {

namespace {

// Rows written by one statement: few round trips even for a database whose
// every row needs attention.
constexpr std::size_t kRowsPerInsert = 100;

}  // namespace

void keepAttentionRows(db::Database& connection, std::string_view label, const std::vector<KeptRow>& rows,
                       const std::vector<std::string_view>& statements) {
    db::Query query(connection);
    query.SetSQL(sql::kForgetAttention);
    query.ExecSQL();
    if (rows.empty()) return;
    createTable(connection, "logverificare", sql::kCreateAttentionLog, sql::kGrantsAttentionLog);
    // For example, 250 rows go as three statements of 100, 100 and 50 rows. Parameter suffixes
    // restart at 0 in each statement, so :n0 to :n99 are reused by every batch.
    for (std::size_t first = 0; first < rows.size(); first += kRowsPerInsert) {
        const std::size_t end = std::min(rows.size(), first + kRowsPerInsert);
        std::string insert = "INSERT INTO logverificare (versiuneupdate, nrrand, sqlstate, mesaj, fraza) VALUES ";
        for (std::size_t i = first; i < end; ++i) {
            const std::string n = std::to_string(i - first);
            insert += (i > first ? ", (" : "(") + std::string(":pversiuneUpdate, :n") + n + ", :s" + n + ", :m" + n +
                      ", :f" + n + ")";
        }
        query.SetSQL(insert);
        query.ParamByName("pversiuneUpdate").SetAsString(std::string(label));
        for (std::size_t i = first; i < end; ++i) {
            const std::string n = std::to_string(i - first);
            const KeptRow& row = rows[i];
            query.ParamByName("n" + n).SetAsInteger(row.number);
            // Only the first five characters of the SQL state are stored. row.index must be a
            // valid index into statements.
            query.ParamByName("s" + n).SetAsString(row.sqlState.substr(0, 5));
            query.ParamByName("m" + n).SetAsString(row.message);
            query.ParamByName("f" + n).SetAsString(std::string(statements[row.index]));
        }
        query.ExecSQL();
    }
}

RowTally readAttentionRows(db::Database& connection, std::string_view label) {
    // A missing table gives an empty tally instead of a query that fails.
    if (!relationExists(connection, sql::kProbeAttentionLog)) return {};
    return readKeptAttentionRows(connection, label);
}

RowTally readKeptAttentionRows(db::Database& connection, std::string_view label) {
    RowTally kept;
    db::Query query(connection);
    query.SetSQL(sql::kReadAttention);
    query.ParamByName("pversiuneUpdate").SetAsString(std::string(label));
    query.Open();
    for (; !query.Eof(); query.Next()) {
        ++kept.counts.needsAttention;
        // Rows past the listing limit are still counted in needsAttention.
        if (kept.attention.size() >= RowTally::kAttentionRowsKept) continue;
        kept.attention.push_back({query.FieldByName("nrrand").AsInteger(), query.FieldByName("sqlstate").AsString(),
                                  query.FieldByName("mesaj").AsString(),
                                  textStart(query.FieldByName("fraza").AsString())});
    }
    return kept;
}

}  // namespace engine
