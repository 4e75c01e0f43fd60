#pragma once

#include <exception>
#include <string>

#include <libpq-fe.h>

#include "platform/db/db_error.h"
#include "platform/db/sqlstate.h"

// Turning libpq's failures into DbError.
namespace db::pg {

// The failure of a statement, typed by its SQLSTATE (db::errorFromCode):
// the result's message and code, or the connection's message when there is
// no result (out of memory, connection lost: ConnectionLost, 08006).
std::exception_ptr errorFromResult(const PGresult* result, const PGconn* conn);

// The failure of a connection attempt made with PQERRORS_VERBOSE (the only
// way libpq lets a caller see the SQLSTATE of a refused connection). The
// code is taken out of the text, which then reads as the default verbosity
// shows it. ConnectionLost (08001) when the server gave no code.
std::exception_ptr errorFromVerboseConnect(const std::string& verboseMessage);

// Text without leading and trailing white space (libpq ends with "\n").
std::string trimmed(const std::string& text);

}  // namespace db::pg
