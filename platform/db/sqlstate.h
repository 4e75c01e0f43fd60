#pragma once

// The SQLSTATEs this layer gives to failures of its own making, where libpq
// has none to give.
namespace db::sqlstate {

inline constexpr const char* kNameTooLong = "42622";         // a name longer than the server keeps
inline constexpr const char* kCannotConnect = "08001";        // the server was not reached
inline constexpr const char* kConnectionClosed = "08003";     // the connection was not open
inline constexpr const char* kConnectionFailure = "08006";    // the connection broke mid-statement
inline constexpr const char* kActiveTransaction = "25001";    // a transaction is already active
inline constexpr const char* kInFailedTransaction = "25P02";  // COMMIT came back as ROLLBACK
inline constexpr const char* kFeatureNotSupported = "0A000";  // COPY with the client

}  // namespace db::sqlstate
