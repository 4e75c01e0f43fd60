#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/company_connection.h"
#include "engine/row_class.h"
#include "engine/statement_log.h"
#include "platform/db/database.h"

class TForm1;


// One company of an update run: its step (connect with the "_IP" retry,
// pass, and the end of its server session when stopped), which runs on the
// run's worker thread, and the report of it, which runs on the window
// thread. Every run uses them: the window's, the console's, several
// companies at once.
namespace app {

using Clock = std::chrono::steady_clock;

// A backup of each company right before its pass (--backup-before).
struct BackupBefore {
    std::filesystem::path folder;  // empty: none
    std::filesystem::path tool;    // the dump tool
};

// What every company's step of one run shares; fixed before the run starts.
struct RunInputs {
    engine::Credentials credentials;
    std::string label;
    std::vector<std::string_view> statements;
    engine::LoopMode loop = engine::LoopMode::Pipeline;
    // The run's stop: the step under way ends at it (its statement
    // cancelled, its session ended), and no other starts.
    const std::atomic<bool>* stop = nullptr;
    BackupBefore backupBefore;
    // --rerun: a release done passes again (engine::Pass::rerun).
    bool rerun = false;
    // The rows that failed as their own in the run's passes so far.
    engine::SharedFailures* failedInRun = nullptr;
};

// How one company's step ended.
struct CompanyOutcome {
    std::string entry, database;
    engine::ConnectResult connection;
    std::string dataSource;  // the one that opened
    engine::PassOutcome pass = engine::PassOutcome::Completed;
    bool interrupted = false;               // stopped on request (while connecting, or its pass)
    std::vector<engine::Session> holders;   // of the pass lock, when another session held it
    // Its rows by class and the rows that need attention (bounded): all a
    // company keeps for its report and the run log, whatever the script's length.
    engine::RowTally rows;
    // The release was done: the rows its pass kept as needing attention,
    // still unrecorded.
    engine::RowTally kept;
    std::exception_ptr lost;   // the connection was lost during the pass: this company failed
    std::exception_ptr fault;  // another fault of the environment ended the pass: this company failed
    std::exception_ptr error;  // any other error of the pass: this company failed, named by its cause
    std::string backupFailure;  // why the backup before the pass failed: the pass did not run
    Clock::time_point started, ended;

    bool updated() const {
        return connection.opened && !interrupted && !lost && !fault && !error && backupFailure.empty() &&
               pass != engine::PassOutcome::LockedElsewhere;
    }
    // Updated, with rows that need attention: the report says so, the run's status is 3.
    bool needsAttention() const {
        return updated() && (rows.counts.needsAttention > 0 || kept.counts.needsAttention > 0);
    }
    // The run reports nothing after this company.
    bool endsRun() const { return interrupted; }
};

// A company's progress while its step runs, read by the window thread.
struct CompanyProgress {
    std::atomic<int> done{0}, total{0};
    std::mutex mutex;
    std::string waiting;  // what its pass waits for (another session's locks), "" when nothing
    Clock::time_point waitingSince;
    // The connection attempt that has waited a second or more for the
    // server ("" when none), and since when.
    std::string connecting;
    Clock::time_point connectingSince;
};

// A company being passed, for the progress line.
struct CompanyInProgress {
    int number;  // its place in the run, from 1
    std::string entry;
    int done, total;      // rows
    std::string waiting;  // what its pass waits for (another session's locks), "" when nothing
    std::string connecting;  // the connection attempt that waits for the server, "" when none
    long long waitSeconds = 0;  // how long the wait (or the attempt) has lasted
};

// A piece of the report of one company, for the window thread.
using ReportPiece = std::function<void(TForm1& form)>;
// Hands the pieces on, in the order the step makes them.
using Emit = std::function<void(ReportPiece piece)>;

// Passes one company over `connection` (lines 0 and 1 of its parameters are
// pointed at the company here). The report goes out through `emit` as the
// step goes; `changed` is called when its progress changes (urgent: what it
// waits for changed). Raises nothing:
// errors are in the outcome.
CompanyOutcome passCompany(TForm1& form, db::Database& connection, const RunInputs& inputs, const std::string& entry,
                           CompanyProgress& progress, const Emit& emit, const std::function<void(bool urgent)>& changed);

// The report of a company that was stopped before its step began.
void reportInterrupted(TForm1& form, const std::string& entry);
// What a company's step did, for the run log alone: the report had ended
// (at an error of an earlier company) when it finished.
void journalOnly(TForm1& form, const CompanyOutcome& company, std::size_t rows);

// Waits until the server no longer lists session `pid`, at most `limit`; a
// session that lingers is asked to end (pg_terminate_backend). True once
// the server confirms it gone. Connects with the credentials of `target`.
bool awaitSessionEnd(const db::Database::Target& target, int pid, std::chrono::milliseconds limit);

}  // namespace app
