#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace db {

// A failure of the data access layer. what() is the server's message (or
// libpq's own, when the server never answered); sqlState is the five-character
// SQLSTATE when one is known, and empty otherwise.
//
// The server's failures come as one of the subclasses below (errorFromCode),
// so that callers catch what they can act on by its type: a failure of the
// environment (the connection, the server's resources, privileges, a cancel,
// a conflict with another session) is never taken for a statement's own.
class DbError : public std::runtime_error {
public:
    explicit DbError(std::string message, std::string sqlState = {});
    const std::string& sqlState() const { return sqlState_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // Puts `context` (where the failure happened: "randul 12: ") before the
    // message, for a handler that passes the error on with `throw;`.
    void prefix(const std::string& context) { message_ = context + message_; }

    // Where in the statement's text the server found the fault: a character
    // position from 1, 0 when it said none.
    int position() const { return position_; }
    void setPosition(int position) { position_ = position; }

private:
    std::string message_;
    std::string sqlState_;
    int position_ = 0;
};

// Not the statement's doing: whatever ran, the work on this connection
// cannot be trusted to go on.
class EnvironmentError : public DbError {
public:
    using DbError::DbError;
};
// The connection is gone or going (class 08, the server's shutdowns 57P01
// to 57P05), or was closed before the call.
class ConnectionLost : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};
// The user may not do it (42501) or may not log in (class 28).
class PrivilegeError : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};
// The server ran out of something or broke: disk, memory, connections
// (class 53), the system (58), an internal error (XX).
class ResourceError : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};
// The server is read-only (25006: a standby, default_transaction_read_only).
class ReadOnlyError : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};
// The statement was cancelled: a cancel request, or statement_timeout (57014).
class Canceled : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};
// Another session got in the way: deadlock (40P01), serialization failure
// (40001), a lock not had within lock_timeout or NOWAIT (55P03). The same
// work may succeed when run again.
class Conflict : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};

// The statement's own failure: its objects, its data, its text. Codes this
// layer does not know land here too.
class StatementError : public DbError {
public:
    using DbError::DbError;
};
// What it creates is already there (42P07, 42710, 42701, 42P06, 42723...).
class AlreadyExists : public StatementError {
public:
    using StatementError::StatementError;
};
// What it names is not there (42P01, 42703, 42704, 42883, 3F000, 3D000...).
class Undefined : public StatementError {
public:
    using StatementError::StatementError;
};
// The data does not fit: class 22 (data exceptions) and 23 (constraints).
class DataError : public StatementError {
public:
    using StatementError::StatementError;
};
// The text is not valid SQL for this server (42601 and the rest of class 42).
class SyntaxError : public StatementError {
public:
    using StatementError::StatementError;
};

// The error of the server's SQLSTATE, typed as above. An empty code (the
// server sent none) gives ConnectionLost when `connectionLost`, else an
// EnvironmentError: libpq itself failed.
std::exception_ptr errorFromCode(std::string message, const std::string& sqlState, bool connectionLost = false);

}  // namespace db
