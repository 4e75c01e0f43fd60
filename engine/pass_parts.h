#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/guards.h"
#include "engine/log_statements.h"
#include "engine/pass_watch.h"
#include "engine/row_class.h"
#include "engine/statement_loop.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/pipeline.h"
#include "platform/db/query.h"

// What a pass and a dry run share: their session, their checks before the
// loop, how a row that lost to another session runs again, and how rows
// without effect are sorted and counted. Inside the engine only.
namespace engine {

class ScriptObjects;

// A row that lost to another session (deadlock, serialization, a lock not
// had) runs again this often in all, waiting a little longer each time.
inline constexpr int kConflictTries = 4;
inline constexpr std::chrono::milliseconds kConflictBackoff{100};

// What is said of a row settled without the server: its record would refuse it.
inline constexpr const char* kAlreadyRecorded = "textul este deja inregistrat in frazeupgrade";

// What a row's failure means for the pass: the one place that decides it,
// for both loops and the dry run.
// - Own: a statement error, or a right no administrator has refused at the
//   row itself (asksBeyondAnAdministrator). It did not take effect; the pass
//   goes on.
// - Conflict: it lost to another session (deadlock, serialization, a lock not
//   had). It runs again a few times; one that persists is the environment's.
// - Environment: anything else of the server's: a right the administrator
//   lacks here, the statement log refusing the record, a full disk, a lost
//   connection... The pass ends open, naming the row.
// Only for the server's errors (db::DbError): any other exception goes through.
enum class RowFailureKind { Own, Conflict, Environment };
RowFailureKind rowFailureKind(const std::exception_ptr& error, std::string_view text, bool atRecord);

// "randul N: ", put before an error of the environment met at a row.
std::string rowContext(std::size_t index, const RowNumber& rowNumber);

// Sleeps, stopping when the pass is told to.
void pause(std::chrono::milliseconds length, PassWatch* watch);

// True when the relation is visible. A statement error of the probe (a
// server without to_regclass) counts as absent; a fault of the environment
// goes through.
bool relationExists(db::Database& connection, const char* probe);

// Refuses (db::PrivilegeError, 42501) an administrator who could not run
// the script through: the rows it may not run would not take effect, and the
// release would be marked done without them.
void checkPrivileges(db::Database& connection);

// Makes one of the engine's tables with its grants; a table that is there
// already, or a grant the server refuses for a reason of its own, ends it
// silently; a fault of the environment goes through, naming the table.
void createTable(db::Database& connection, const char* table, const char* create,
                 std::span<const char* const> grants);

// Sorts each row that did not take effect (see classifyRow), counts it and
// keeps it in `tally` when it needs attention and there is room, then hands
// it on to `then`.
NotApplied sortingRows(const ScriptObjects& objects, RowTally* tally, const RowNumber& rowNumber,
                       const NotApplied& then);

// The statement that records a row's text in `frazeupgrade`, prepared on the
// connection under this name for the pipelined loops.
inline constexpr const char* kRecordStatement = "velantrix_fraza";
inline constexpr const char* kRecordText = "INSERT INTO frazeupgrade (fraza) VALUES ($1)";
// The statement that keeps a row in logfaraefect (sql::kRememberWithoutEffect).
inline constexpr const char* kRememberStatement = "velantrix_faraefect";

// The libpq error of the connection, thrown as the server's errors are.
[[noreturn]] void failedOn(PGconn* conn);

// Pipeline mode for a loop, left on every way out; after an error the
// session is in an unknown state, so the connection is closed instead.
class PipelineSession {
public:
    explicit PipelineSession(db::Database& connection);
    ~PipelineSession();
    PipelineSession(const PipelineSession&) = delete;
    PipelineSession& operator=(const PipelineSession&) = delete;

    void enter();
    // Out of pipeline mode for a while (every result taken), for rows run
    // one by one; enter() goes back.
    void leave();
    // Out of pipeline mode for good.
    void finish();
    PGconn* conn() const { return conn_; }

private:
    db::Database& connection_;
    PGconn* conn_;
    bool finished_ = false;
};

// The session settings of a pass, given back when it ends: no timeouts of
// the database's or the role's. Sent in a pipeline of the caller's; once it
// has run, taken() hands those the server took to the session state, and
// check() throws the failure of one it refused.
class PassSettings {
public:
    explicit PassSettings(db::Pipeline& setup);
    void taken(const db::Pipeline& setup, SessionState& state) const;
    void check(const db::Pipeline& setup) const;

private:
    struct Setting {
        db::Query* set;
        const char* reset;
    };
    std::vector<Setting> settings_;
};

// True when the probe sent in `pipeline` found the relation: as
// relationExists, once the pipeline has run.
bool relationExists(const db::Pipeline& pipeline, db::Query& probe);

// Refuses, as checkPrivileges does, from kPrivileges run in `pipeline`.
void checkPrivileges(const db::Pipeline& pipeline, db::Query& privileges);

// The watch sees every wait of the connection for as long as this lives.
class WatchedWaits {
public:
    WatchedWaits(db::Database& connection, PassWatch& watch)
        : connection_(connection), previous_(connection.waitHandler()) {
        connection.SetWaitHandler([&watch](const db::Wait& wait) { watch.waited(wait.elapsed); });
    }
    ~WatchedWaits() { connection_.SetWaitHandler(previous_); }
    WatchedWaits(const WatchedWaits&) = delete;
    WatchedWaits& operator=(const WatchedWaits&) = delete;

private:
    db::Database& connection_;
    db::WaitHandler previous_;
};

}  // namespace engine
