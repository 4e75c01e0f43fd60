#pragma once

#include <libpq-fe.h>

#include <stdexcept>
#include <string>

#include "tests/support/test_cluster.h"

namespace testsupport {

// A second session on a company database, as another program would hold
// it: its own application name, user demo (or the superuser, for what demo
// may not do). Ended when the object goes.
class OtherSession {
public:
    OtherSession(const TestCluster& cluster, const std::string& database, const std::string& application,
                 const std::string& user = "demo") {
        const std::string conninfo = "host=127.0.0.1 port=" + std::to_string(cluster.port()) + " dbname=" + database +
                                     " user=" + user + " password=lynx application_name=" + application;
        conn_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn_));
    }
    ~OtherSession() { PQfinish(conn_); }
    OtherSession(const OtherSession&) = delete;
    OtherSession& operator=(const OtherSession&) = delete;

    // The first column of the first row, "" when none; throws on error.
    std::string exec(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        std::string value;
        if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
        const std::string error = PQresultErrorMessage(result);
        PQclear(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw std::runtime_error(error);
        return value;
    }
    int pid() const { return PQbackendPID(conn_); }

private:
    PGconn* conn_ = nullptr;
};

}  // namespace testsupport
