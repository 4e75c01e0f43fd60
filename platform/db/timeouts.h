#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace db {

// How long opening a connection may take in all, by default; the dump tool
// gets the same.
inline constexpr std::chrono::seconds kConnectTimeout{10};

// The program's connect timeout: PGCONNECT_TIMEOUT, the client library's
// own variable, when it is a whole number of seconds from 1 to 3600, else
// kConnectTimeout. A value that would wait forever (0) is not taken: no wait
// of the program is without an end.
std::chrono::milliseconds connectTimeout();
// PGCONNECT_TIMEOUT's value when it is set but not taken (see above).
std::optional<std::string> connectTimeoutRefused();

// How long the program waits on the network before it gives up. The
// defaults are the program's; tests and callers with other needs set their
// own on the connection (Database::timeouts).
//
// Keepalives and the TCP user timeout make a network that has gone dead end
// the session within about a minute instead of leaving it waiting forever:
// an idle session notices after keepalivesIdle + keepalivesCount *
// keepalivesInterval (40 s), a session whose data goes unacknowledged after
// tcpUserTimeout.
struct Timeouts {
    // Opening a connection, in all.
    std::chrono::milliseconds connect{connectTimeout()};
    std::chrono::seconds keepalivesIdle{10};
    std::chrono::seconds keepalivesInterval{5};
    int keepalivesCount = 6;
    std::chrono::milliseconds tcpUserTimeout{60000};
};

}  // namespace db
