#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/pg_handles.h"
#include "platform/db/timeouts.h"
#include "platform/db/wait.h"

namespace db {

// The longest name (of a database, a table, a user) the server keeps as it
// is; a longer one it cuts short.
inline constexpr std::size_t kMaxNameBytes = 63;

// Why a database name is refused before any connection (SQLSTATE 42622).
std::string nameTooLong(const std::string& database);

}  // namespace db

namespace db::pg {

// Readies libpq's translated messages once, whichever thread comes first,
// before any connection of this process: the first message libpq looks up
// binds its text domain, and the gettext of the Windows build aborts the
// program when threads do that at once (three connections refused together).
// connect() calls it; so must any other first use of libpq that may run on
// several threads.
void readyMessages();

// Connects with the given libpq keywords (values passed as they are, never
// parsed as a connection string; empty values count as unset). The keepalive
// settings and TCP user timeout of `timeouts` are added unless given. Waits
// at most `timeouts.connect` in all,
// through `waiter` when given (its handler is called while the server is
// awaited; its exceptions go through, and the half-made connection is
// dropped). Throws DbError on failure, with the server's SQLSTATE when the
// server refused the connection.
//
// libpq resolves host names with the system's resolver, which blocks and
// which no wait handler can interrupt.
ConnPtr connect(const std::vector<std::pair<std::string, std::string>>& settings, const Timeouts& timeouts,
                Waiter* waiter = nullptr);

}  // namespace db::pg
