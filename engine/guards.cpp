/*
 * Scoped guards that tie pass session state (the advisory lock, session settings, recorded
 * give-backs, a transaction) to C++ scope. Each destructor gives its state back through
 * releaseOrEndSession, which does nothing on a closed connection and closes the connection when
 * the give-back throws, so no destructor throws. SessionState keeps the statements that undo what
 * was taken and queues them, newest first, into a caller's pipeline. After that pipeline runs,
 * settle() keeps only the entries that failed or were never queued.
 */
#include "engine/guards.h"

#include <stdexcept>
#include <utility>

#include "engine/log_statements.h"
#include "platform/db/database.h"
#include "platform/db/pipeline.h"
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
    // A closed connection has no session left whose state could need giving back.
    if (!connection.Connected()) return;
    try {
        release();
    } catch (const std::exception&) {
        // Closing ends the session, and with it whatever the refused statement left held.
        connection.Close();
    }
}

}  // namespace

AdvisoryLock::AdvisoryLock(db::Database& connection) : connection_(connection) {
    db::Query query(connection);
    query.SetSQL(sql::kTryLock);
    query.Open();
    // Held only when the column reads "t", the server's text for true; otherwise the destructor
    // sends no unlock.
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
    // Cleared first, so a reset that throws is not tried again by the destructor.
    active_ = false;
    execute(connection_, reset_);
}

SessionState::SessionState(db::Database& connection) : connection_(connection) {}

SessionState::~SessionState() {
    if (held_.empty()) return;
    releaseOrEndSession(connection_, [this] {
        db::Pipeline ending(connection_);
        giveBackAllIn(ending);
        ending.run();
        settle(ending);
        // Throwing here makes releaseOrEndSession close the connection, so anything not given back
        // goes with the session.
        if (!held_.empty()) throw std::runtime_error("the session state was not given back");
    });
}

void SessionState::took(std::string giveBack) { held_.push_back({std::move(giveBack), nullptr}); }

db::Query& SessionState::giveBackIn(db::Pipeline& pipeline, std::string_view giveBack) {
    // Searching from the newest picks the latest matching entry not yet queued, so two equal
    // entries are given back one per call.
    for (auto held = held_.rbegin(); held != held_.rend(); ++held)
        if (held->giveBack == giveBack && !held->inFlight) {
            db::Query& query = pipeline.add(held->giveBack);
            held->inFlight = &query;
            return query;
        }
    // Not held: nothing to give back, which the statement does all the same.
    return pipeline.add(std::string(giveBack));
}

void SessionState::giveBackAllIn(db::Pipeline& pipeline) {
    for (auto held = held_.rbegin(); held != held_.rend(); ++held)
        if (!held->inFlight) held->inFlight = &pipeline.add(held->giveBack);
}

void SessionState::settle(const db::Pipeline& pipeline) {
    std::vector<Held> still;
    for (Held& held : held_) {
        // Kept are entries never queued or whose query failed, with inFlight reset so a later
        // pipeline can queue them again.
        if (held.inFlight && !pipeline.failed(*held.inFlight)) continue;
        still.push_back({std::move(held.giveBack), nullptr});
    }
    held_ = std::move(still);
}

Transaction::Transaction(db::Database& connection) : connection_(connection) { connection_.StartTransaction(); }

Transaction::~Transaction() {
    if (open_) releaseOrEndSession(connection_, [this] { rollback(); });
}

void Transaction::commit() {
    // Cleared before the server call, so a Commit that throws is not followed by a rollback in the
    // destructor.
    open_ = false;
    connection_.Commit();
}

void Transaction::rollback() {
    open_ = false;
    connection_.Rollback();
}

}  // namespace engine
