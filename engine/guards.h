#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {
class Database;
class Pipeline;
class Query;
}

// Scoped owners of the session state a pass sets up, so that every way out
// of a pass (exceptions included) gives it back. Their destructors never
// throw: on a connection that broke they leave the cleanup to the server,
// which drops a session's locks and settings with the session.
namespace engine {

// The pass lock: one updater at a time per database. Tried, not waited for.
class AdvisoryLock {
public:
    explicit AdvisoryLock(db::Database& connection);
    ~AdvisoryLock();
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;

    bool held() const { return held_; }

private:
    db::Database& connection_;
    bool held_ = false;
};

// A session setting in force for as long as the guard lives: `set` runs now,
// `reset` when the guard ends or at restore().
class SessionSetting {
public:
    SessionSetting(db::Database& connection, std::string set, std::string reset);
    ~SessionSetting();
    SessionSetting(const SessionSetting&) = delete;
    SessionSetting& operator=(const SessionSetting&) = delete;

    // Resets now; throws when the server refuses.
    void restore();

private:
    db::Database& connection_;
    std::string reset_;
    bool active_ = true;
};

// Session state taken in a pipeline (settings, the pass lock) and given
// back together on every way out: one round trip for all of it, the last
// taken first.
class SessionState {
public:
    explicit SessionState(db::Database& connection);
    // Gives back whatever is still held; when the server refuses any of it,
    // the session is ended instead.
    ~SessionState();
    SessionState(const SessionState&) = delete;
    SessionState& operator=(const SessionState&) = delete;

    // Something was taken that `giveBack` gives back.
    void took(std::string giveBack);
    // Adds the giving back of what `giveBack` gives back, or of everything
    // still held, to a pipeline of the caller's (whose statements joined to
    // it share its fate); settle() once it has run.
    db::Query& giveBackIn(db::Pipeline& pipeline, std::string_view giveBack);
    void giveBackAllIn(db::Pipeline& pipeline);
    // What the pipeline gave back is no longer held; what it failed to give
    // back still is.
    void settle(const db::Pipeline& pipeline);

private:
    struct Held {
        std::string giveBack;
        const db::Query* inFlight = nullptr;
    };
    db::Database& connection_;
    std::vector<Held> held_;
};

// A transaction block: begun now, rolled back when the guard ends without
// commit() or rollback().
class Transaction {
public:
    explicit Transaction(db::Database& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Rolls back now; throws when the server refuses.
    void rollback();

private:
    db::Database& connection_;
    bool open_ = true;
};

}  // namespace engine
