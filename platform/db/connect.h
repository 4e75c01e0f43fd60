#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/pg_handles.h"
#include "platform/db/wait.h"

namespace db::pg {

// TCP keepalives and the TCP user timeout on every connection made here, so
// that a network that has gone dead ends the session within about a minute
// instead of leaving it waiting forever: an idle session notices after
// kKeepalivesIdleSeconds + kKeepalivesCount * kKeepalivesIntervalSeconds
// (40 s), a session whose data goes unacknowledged after kTcpUserTimeoutMs.
inline constexpr int kKeepalivesIdleSeconds = 10;
inline constexpr int kKeepalivesIntervalSeconds = 5;
inline constexpr int kKeepalivesCount = 6;
inline constexpr int kTcpUserTimeoutMs = 60000;

// Connects with the given libpq keywords (values passed as they are, never
// parsed as a connection string; empty values count as unset). The keepalive
// settings above are added unless given. Waits at most `timeout` in all,
// through `waiter` when given (its handler is called while the server is
// awaited; its exceptions go through, and the half-made connection is
// dropped). Throws DbError on failure, with the server's SQLSTATE when the
// server refused the connection.
//
// libpq resolves host names with the system's resolver, which blocks and
// which no wait handler can interrupt.
ConnPtr connect(const std::vector<std::pair<std::string, std::string>>& settings, std::chrono::milliseconds timeout,
                Waiter* waiter = nullptr);

}  // namespace db::pg
