#pragma once

#include <string>
#include <vector>

#include <libpq-fe.h>

namespace db {
class Database;
}

namespace engine {

// Another server session as pg_stat_activity shows it. Fields the server
// keeps from us (another user's session, for a non-superuser) stay empty.
struct Session {
    int pid = 0;
    std::string applicationName;
    std::string user;
    std::string clientAddress;  // empty for a local socket
    std::string since;          // when the session connected, YYYY-MM-DD HH:MM:SS
    std::string state;          // active, idle, idle in transaction...
};

// The sessions other than the connection's own that hold the pass lock.
std::vector<Session> passLockHolders(db::Database& connection);

// The sessions other than the connection's own that hold a lock on the log
// tables (logupdate, frazeupgrade) that keeps readers out.
std::vector<Session> logTableHolders(db::Database& connection);

// A query of the sessions with these pids, in the order of the list (a pid
// without a session is left out); its rows read with sessionsFrom.
std::string sessionsByPidSql(const std::vector<int>& pids);
std::vector<Session> sessionsFrom(const PGresult* result);

}  // namespace engine
