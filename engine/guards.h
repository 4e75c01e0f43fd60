#pragma once

#include <string>

namespace db {
class Database;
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
