/*
 * Checks that each SQLSTATE code in the table falls into exactly the session classes its row
 * marks: connection failure, integrity violation, transaction rollback or cancellation. Lock
 * timeouts, the empty string and a four-character string fall into none of them.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/db/sqlstate.h"

namespace {

TEST(SqlStateTest, ClassesTellWhatAFailureMeansForTheSession) {
    namespace s = db::sqlstate;
    struct Case {
        std::string state;
        bool connection, integrity, rollback, canceled;
    };
    // Each row sets at most one flag. The four predicates are checked on every row, so a code that
    // wrongly matched a second class would fail too.
    for (const Case& c : {
             Case{s::kCannotConnect, true, false, false, false},
             Case{s::kConnectionFailure, true, false, false, false},
             Case{s::kAdminShutdown, true, false, false, false},
             Case{s::kCannotConnectNow, true, false, false, false},
             Case{"57P05", true, false, false, false},  // idle_session_timeout
             Case{s::kQueryCanceled, false, false, false, true},
             Case{s::kUniqueViolation, false, true, false, false},
             Case{s::kDeadlockDetected, false, false, true, false},
             Case{s::kSerializationFailure, false, false, true, false},
             Case{s::kLockNotAvailable, false, false, false, false},
             Case{"", false, false, false, false},
             Case{"0800", false, false, false, false},
         }) {
        // The code streamed after each check names the row that failed, since the loop itself
        // gives no index.
        EXPECT_EQ(s::isConnectionClass(c.state), c.connection) << c.state;
        EXPECT_EQ(s::isIntegrityViolation(c.state), c.integrity) << c.state;
        EXPECT_EQ(s::isTransactionRollback(c.state), c.rollback) << c.state;
        EXPECT_EQ(s::isQueryCanceled(c.state), c.canceled) << c.state;
    }
}

}  // namespace
