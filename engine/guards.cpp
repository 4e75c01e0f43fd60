#include "engine/guards.h"

#include "engine/log_statements.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace engine {

AdvisoryLock::AdvisoryLock(db::Database& connection) : connection_(connection) {
    db::Query query;
    query.SetDatabaseName(connection.DatabaseName());
    query.SetSQL(sql::kTryLock);
    query.Open();
    held_ = query.FieldByName("obtinut").AsString() == "t";
}

AdvisoryLock::~AdvisoryLock() {
    if (!held_ || !connection_.Connected()) return;
    try {
        db::Query query;
        query.SetDatabaseName(connection_.DatabaseName());
        query.SetSQL(sql::kUnlock);
        query.ExecSQL();
    } catch (const std::exception&) {
        // The lock goes with the session when the connection is closed.
        connection_.Close();
    }
}

SessionSetting::SessionSetting(db::Database& connection, std::string set, std::string reset)
    : connection_(connection), reset_(std::move(reset)) {
    db::Query query;
    query.SetDatabaseName(connection.DatabaseName());
    query.SetSQL(std::move(set));
    query.ExecSQL();
}

SessionSetting::~SessionSetting() {
    if (!active_ || !connection_.Connected()) return;
    try {
        restore();
    } catch (const std::exception&) {
        // A setting lives no longer than its session.
        connection_.Close();
    }
}

void SessionSetting::restore() {
    if (!active_) return;
    active_ = false;
    db::Query query;
    query.SetDatabaseName(connection_.DatabaseName());
    query.SetSQL(reset_);
    query.ExecSQL();
}

Transaction::Transaction(db::Database& connection) : connection_(connection) { connection_.StartTransaction(); }

Transaction::~Transaction() {
    if (!open_ || !connection_.Connected()) return;
    try {
        rollback();
    } catch (const std::exception&) {
        connection_.Close();
    }
}

void Transaction::commit() {
    open_ = false;
    connection_.Commit();
}

void Transaction::rollback() {
    open_ = false;
    connection_.Rollback();
}

}  // namespace engine
