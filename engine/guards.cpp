#include "engine/guards.h"

#include <utility>

#include "engine/log_statements.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace engine {

namespace {

// Runs one statement of a guard on the guarded connection.
void execute(db::Database& connection, const std::string& sql) {
    db::Query query(connection);
    query.SetSQL(sql);
    query.ExecSQL();
}

// Gives session state back on the way out of a guard. When the server
// refuses, the session is ended instead: its locks, settings and open
// transaction go with it.
template <typename Release>
void releaseOrEndSession(db::Database& connection, Release release) noexcept {
    if (!connection.Connected()) return;
    try {
        release();
    } catch (const std::exception&) {
        connection.Close();
    }
}

}  // namespace

AdvisoryLock::AdvisoryLock(db::Database& connection) : connection_(connection) {
    db::Query query(connection);
    query.SetSQL(sql::kTryLock);
    query.Open();
    held_ = query.FieldByName("obtinut").AsString() == "t";
}

AdvisoryLock::~AdvisoryLock() {
    if (held_) releaseOrEndSession(connection_, [this] { execute(connection_, sql::kUnlock); });
}

SessionSetting::SessionSetting(db::Database& connection, std::string set, std::string reset)
    : connection_(connection), reset_(std::move(reset)) {
    execute(connection, set);
}

SessionSetting::~SessionSetting() {
    if (active_) releaseOrEndSession(connection_, [this] { restore(); });
}

void SessionSetting::restore() {
    if (!active_) return;
    active_ = false;
    execute(connection_, reset_);
}

Transaction::Transaction(db::Database& connection) : connection_(connection) { connection_.StartTransaction(); }

Transaction::~Transaction() {
    if (open_) releaseOrEndSession(connection_, [this] { rollback(); });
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
