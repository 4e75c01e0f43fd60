#pragma once

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/pg_handles.h"
#include "platform/db/timeouts.h"
#include "platform/db/wait.h"

namespace db {

// A short session of its own on the server of a connection, to look at that
// connection's session or to end it from outside while it waits. It names
// itself as every session of the program does; every wait of it (the
// connection, each statement) goes through `handler`, whose exceptions go
// through to the caller. The session ends with the object.
class SideSession {
public:
    // Throws DbError when the session cannot be opened within `timeouts.connect`.
    SideSession(const Database::Target& target, const Timeouts& timeouts, WaitHandler handler);

    // Runs `sql` with its $1... parameters as text. Gives the rows; throws
    // the statement's typed error when it fails.
    pg::ResultPtr query(const std::string& sql, const std::vector<std::string>& parameters = {});

private:
    pg::Waiter waiter_;
    pg::ConnPtr conn_;
};

}  // namespace db
