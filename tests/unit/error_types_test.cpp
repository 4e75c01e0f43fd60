/*
 * Tests of db::errorFromCode, which turns a server message and its SQLSTATE into a
 * std::exception_ptr whose type tells a caller how to react. Each case rethrows that pointer and
 * checks it with catches: the expected specific type, exactly one of EnvironmentError or
 * StatementError, and the DbError base keeping the code and message. Further tests cover an empty
 * code, where only a lost connection is recognised, and prefix(), which changes the message in
 * place without changing the type.
 */
#include <exception>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/db/db_error.h"

namespace {

// Rethrows the stored exception and reports whether a catch of T matches it; a derived type
// matches too, so one error can pass is<ConnectionLost> and is<EnvironmentError> alike.
template <typename T>
bool is(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const T&) {
        return true;
    } catch (...) {
        return false;
    }
}

// What a caller can act on comes from the code alone, and every error keeps
// its message and code.
TEST(ErrorTypesTest, TheServersCodeGivesTheTypeCallersCatch) {
    struct Case {
        std::string state;
        std::function<bool(const std::exception_ptr&)> type;
        // True expects an EnvironmentError and no StatementError, false the reverse, so each code
        // must fall on one side only.
        bool environment;  // else the statement's own failure
    };
    for (const Case& c : {
             Case{"08006", is<db::ConnectionLost>, true},
             Case{"08001", is<db::ConnectionLost>, true},
             Case{"57P01", is<db::ConnectionLost>, true},  // admin shutdown
             Case{"57P05", is<db::ConnectionLost>, true},  // idle_session_timeout
             Case{"42501", is<db::PrivilegeError>, true},
             Case{"28P01", is<db::PrivilegeError>, true},
             Case{"53100", is<db::ResourceError>, true},  // disk full
             Case{"53200", is<db::ResourceError>, true},  // out of memory
             Case{"53300", is<db::ResourceError>, true},  // too many connections
             Case{"58030", is<db::ResourceError>, true},
             Case{"XX000", is<db::ResourceError>, true},
             Case{"25006", is<db::ReadOnlyError>, true},
             Case{"57014", is<db::Canceled>, true},
             Case{"40P01", is<db::Conflict>, true},
             Case{"40001", is<db::Conflict>, true},
             Case{"55P03", is<db::Conflict>, true},
             Case{"42P07", is<db::AlreadyExists>, false},
             Case{"42710", is<db::AlreadyExists>, false},
             Case{"42701", is<db::AlreadyExists>, false},
             Case{"42P01", is<db::Undefined>, false},
             Case{"42703", is<db::Undefined>, false},
             Case{"42883", is<db::Undefined>, false},
             Case{"22P02", is<db::DataError>, false},
             Case{"23505", is<db::DataError>, false},
             Case{"42601", is<db::SyntaxError>, false},
             Case{"42804", is<db::SyntaxError>, false},
             Case{"2BP01", is<db::StatementError>, false},  // not known here: the statement's
             Case{"P0001", is<db::StatementError>, false},
             Case{"54000", is<db::StatementError>, false},  // an index row too long: the data, on every run
         }) {
        // The same message "mesaj" is used for every case so the check through DbError can compare
        // what() with it.
        const std::exception_ptr error = db::errorFromCode("mesaj", c.state);
        EXPECT_TRUE(c.type(error)) << c.state;
        EXPECT_EQ(is<db::EnvironmentError>(error), c.environment) << c.state;
        EXPECT_EQ(is<db::StatementError>(error), !c.environment) << c.state;
        try {
            std::rethrow_exception(error);
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.sqlState(), c.state);
            EXPECT_STREQ(e.what(), "mesaj");
        }
    }
}

TEST(ErrorTypesTest, WithoutACodeOnlyTheConnectionTells) {
    // The third argument says the connection itself was lost; with no SQLSTATE it is the only
    // thing that yields ConnectionLost, while the bare call below still gives an EnvironmentError.
    EXPECT_TRUE(is<db::ConnectionLost>(db::errorFromCode("server closed the connection", "", true)));
    const std::exception_ptr other = db::errorFromCode("out of memory", "");
    EXPECT_TRUE(is<db::EnvironmentError>(other));
    EXPECT_FALSE(is<db::ConnectionLost>(other));
}

TEST(ErrorTypesTest, APrefixSaysWhereAndTheTypeStays) {
    try {
        try {
            std::rethrow_exception(db::errorFromCode("No space left on device", "53100"));
        } catch (db::DbError& e) {
            // prefix() changes the caught object through a non-const reference, and `throw;`
            // rethrows that same object, so the outer catch sees both the new text and the
            // original type and code.
            e.prefix("randul 12: ");
            throw;
        }
    } catch (const db::ResourceError& e) {
        EXPECT_STREQ(e.what(), "randul 12: No space left on device");
        EXPECT_EQ(e.sqlState(), "53100");
    }
}

}  // namespace
