#include "engine/lock_holders.h"

#include <string>

#include "platform/db/database.h"
#include "platform/db/pg_errors.h"

namespace engine {

namespace {

// The columns of a session, in the order rowsToSessions reads them.
constexpr const char* kSessionColumns =
    "SELECT a.pid, coalesce(a.application_name, ''), coalesce(a.usename::text, ''), "
    "coalesce(host(a.client_addr), ''), coalesce(to_char(a.backend_start, 'YYYY-MM-DD HH24:MI:SS'), ''), "
    "coalesce(a.state, '') ";

// The sessions holding the pass lock, as the server stores a bigint
// advisory key (see sql::kTryLock): its high half in classid, its low half
// in objid, objsubid 1. pg_locks alone: in a new session the first look at
// pg_stat_activity costs the server tens of milliseconds of processor (its
// view's definition read and planned), and --status asks every company.
constexpr const char* kHolderPids =
    "SELECT l.pid FROM pg_locks l "
    "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
    "AND l.classid = (7381942051 >> 32)::oid AND l.objid = (7381942051 & 4294967295)::oid "
    "AND l.pid <> pg_backend_pid()";

std::vector<Session> rowsToSessions(const PGresult* result) {
    std::vector<Session> sessions;
    for (int r = 0; r < PQntuples(result); ++r)
        sessions.push_back({std::stoi(PQgetvalue(result, r, 0)), PQgetvalue(result, r, 1), PQgetvalue(result, r, 2),
                            PQgetvalue(result, r, 3), PQgetvalue(result, r, 4), PQgetvalue(result, r, 5)});
    return sessions;
}

}  // namespace

namespace {

db::pg::ResultPtr rowsOf(db::Database& connection, const std::string& sql) {
    db::pg::ResultPtr result =
        connection.Execute(db::WaitKind::Statement, sql, [&](PGconn* conn) { return PQsendQuery(conn, sql.c_str()); });
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        std::rethrow_exception(db::pg::errorFromResult(result.get(), connection.handle()));
    return result;
}

}  // namespace

std::vector<Session> passLockHolders(db::Database& connection) {
    const db::pg::ResultPtr pids = rowsOf(connection, kHolderPids);
    if (PQntuples(pids.get()) == 0) return {};
    // Held: the sessions, looked at now. One that has ended meanwhile no
    // longer holds it.
    std::string list;
    for (int r = 0; r < PQntuples(pids.get()); ++r) list += (r ? "," : "") + std::string(PQgetvalue(pids.get(), r, 0));
    return rowsToSessions(rowsOf(connection, std::string(kSessionColumns) + "FROM pg_stat_activity a WHERE a.pid IN (" +
                                                 list + ") ORDER BY a.backend_start")
                              .get());
}

std::vector<Session> logTableHolders(db::Database& connection) {
    const std::string sql = std::string(kSessionColumns) +
                            "FROM pg_stat_activity a WHERE a.pid <> pg_backend_pid() AND a.pid IN (SELECT l.pid FROM "
                            "pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE l.granted AND l.mode = "
                            "'AccessExclusiveLock' AND c.relname IN ('logupdate', 'frazeupgrade') AND l.database = "
                            "(SELECT oid FROM pg_database WHERE datname = current_database())) ORDER BY a.backend_start";
    db::pg::ResultPtr result =
        connection.Execute(db::WaitKind::Statement, sql, [&](PGconn* conn) { return PQsendQuery(conn, sql.c_str()); });
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        std::rethrow_exception(db::pg::errorFromResult(result.get(), connection.handle()));
    return rowsToSessions(result.get());
}

std::string sessionsByPidSql(const std::vector<int>& pids) {
    std::string list;
    for (int pid : pids) list += (list.empty() ? "" : ",") + std::to_string(pid);
    return std::string(kSessionColumns) + "FROM unnest('{" + list +
           "}'::int[]) WITH ORDINALITY p(pid, n) JOIN pg_stat_activity a ON a.pid = p.pid ORDER BY p.n";
}

std::vector<Session> sessionsFrom(const PGresult* result) { return rowsToSessions(result); }

}  // namespace engine
