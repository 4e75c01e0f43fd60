#pragma once

#include <string_view>

// The SQLSTATEs this program acts on, by name, and the classes it tells
// apart. DbError::sqlState() compares with them directly.
namespace db::sqlstate {

// Class 08: the connection.
inline constexpr const char* kCannotConnect = "08001";      // also ours: the server was not reached
inline constexpr const char* kConnectionFailure = "08006";  // also ours: the connection broke mid-statement

// Class 23: integrity constraints.
inline constexpr const char* kUniqueViolation = "23505";

// Class 25: transaction state.
inline constexpr const char* kActiveTransaction = "25001";
inline constexpr const char* kInFailedTransaction = "25P02";

// Class 28: authorization.
inline constexpr const char* kInvalidAuthorization = "28000";
inline constexpr const char* kInvalidPassword = "28P01";

// Class 3D: the database named does not exist.
inline constexpr const char* kInvalidCatalogName = "3D000";

// Class 40: the server rolled the transaction back; running it again may succeed.
inline constexpr const char* kSerializationFailure = "40001";
inline constexpr const char* kDeadlockDetected = "40P01";

// Class 42: the statement itself.
inline constexpr const char* kUndefinedTable = "42P01";
inline constexpr const char* kDuplicatePreparedStatement = "42P05";

// Class 55: the object is not in the state the statement needs.
inline constexpr const char* kLockNotAvailable = "55P03";

// Class 57: the operator (or the program) intervened.
inline constexpr const char* kQueryCanceled = "57014";
inline constexpr const char* kAdminShutdown = "57P01";
inline constexpr const char* kCrashShutdown = "57P02";
inline constexpr const char* kCannotConnectNow = "57P03";

// The two-character class of a code ("" for anything but five characters).
constexpr std::string_view classOf(std::string_view state) {
    return state.size() == 5 ? state.substr(0, 2) : std::string_view();
}

// The session is gone or going: class 08, and the server's shutdowns and
// refusals of class 57 (57P01..57P05). Another statement on the same
// connection will not help; a new connection may.
constexpr bool isConnectionClass(std::string_view state) {
    return classOf(state) == "08" || (state.size() == 5 && state.substr(0, 4) == "57P0");
}

// A constraint refused the data (class 23).
constexpr bool isIntegrityViolation(std::string_view state) { return classOf(state) == "23"; }

// The server rolled back the transaction for a conflict with another
// session (class 40); the same work may succeed when run again.
constexpr bool isTransactionRollback(std::string_view state) { return classOf(state) == "40"; }

// The statement was cancelled: by a cancel request or by statement_timeout.
constexpr bool isQueryCanceled(std::string_view state) { return state == kQueryCanceled; }

}  // namespace db::sqlstate
