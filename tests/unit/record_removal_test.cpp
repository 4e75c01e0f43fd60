#include <gtest/gtest.h>

#include <string>

#include "engine/statement_loop.h"

namespace {

// The pipelined loop settles rows whose text was recorded before the pass
// without sending them; any row that might remove records makes it forget
// that list, or a removed record's row would be settled as refused.
TEST(RecordRemoval, AnyTextNamingTheStatementLogCountsExceptItsOwnDefinition) {
    const struct {
        const char* text;
        bool mayRemove;
    } cases[] = {
        {"DELETE FROM frazeupgrade WHERE fraza = 'x'", true},
        {"  delete from FRAZEUPGRADE", true},
        {"/* again */ DELETE FROM frazeupgrade WHERE fraza = 'x'", true},
        {"WITH d AS (DELETE FROM frazeupgrade WHERE fraza = 'x' RETURNING 1) SELECT count(*) FROM d", true},
        {"CREATE RULE r AS ON INSERT TO frazeupgrade DO INSTEAD NOTHING", true},
        {"TRUNCATE frazeupgrade", true},
        {"CREATE TABLE  frazeupgrade(   fraza text,\tmoment TIMESTAMP NOT NULL DEFAULT current_timestamp,\tUNIQUE (fraza))",
         false},
        {"CREATE INDEX frazeupgrade_moment_idx ON frazeupgrade (moment)", false},
        {"GRANT SELECT                         ON TABLE frazeupgrade TO GROUP grupvizualizare", false},
        {"INSERT INTO t VALUES (1)", false},
        {"DELETE FROM t", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::mayRemoveRecords(c.text), c.mayRemove) << c.text;
}

}  // namespace
