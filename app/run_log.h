#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/company_connection.h"
#include "engine/row_class.h"
#include "engine/statement_log.h"
#include "engine/statement_loop.h"
#include "platform/system/system.h"

namespace ui {
class Memo;
}

// The run log and the details of a run's failures.
namespace app {

// The script's number of the row at `index` of the statement list, when the
// list holds the script's own texts; else the index.
long long scriptRowNumber(std::size_t index, std::string_view text);

// $VELANTRIX_LOG, else $XDG_STATE_HOME/velantrix/update.log, else
// ~/.local/state/velantrix/update.log; empty when there is no home folder.
std::filesystem::path runLogPath();

// Appends blocks of lines to one file, each block with one write, so that
// the blocks of two updaters at once do not mix. The file is moved aside
// only between runs: a run holds the log's lock (a shared flock on
// "<file>.lock") from its start to its end, and at its start, when no other
// run holds it and the file is past `maxSize`, moves "<file>" to
// "<file>.1", "<file>.1" to "<file>.2" and so on, keeping `files` files in
// all (the oldest goes). A run's lines therefore stay in one file.
class RunLogFile {
public:
    static constexpr std::uintmax_t kMaxSize = 1024 * 1024;
    static constexpr int kFilesKept = 5;
    explicit RunLogFile(std::filesystem::path path, std::uintmax_t maxSize = kMaxSize, int files = kFilesKept);
    const std::filesystem::path& path() const { return path_; }
    // The reason when the block could not be written.
    std::optional<std::string> append(const std::vector<std::string>& lines) const;

    // Takes the log's lock for one run (and moves the log aside when it is
    // due); the lock goes with the object. A log that cannot be locked or
    // moved aside gives the reason in `failure` and the run goes on
    // (appends still work).
    sys::FileLock beginRun(std::optional<std::string>& failure) const;

private:
    std::filesystem::path path_;
    std::uintmax_t maxSize_;
    int files_;
};

// The cause line of a company that could not be opened: every attempt with
// what it aimed at and what the server, libpq or the store said.
std::string connectCause(const std::vector<engine::ConnectAttempt>& attempts);

// The number a user knows a row by: the script's row number when the list
// is the script's, else its position in the list.
int rowNumber(const engine::RowFailure& row);

// What one update run did, company by company. The update run tells it what
// happens through the calls below; it writes the run log as it goes and puts
// the cause of every failure into the details area. Every line of a run
// starts with the run's id ("[20261213-014502-4711]"), so that a run is
// whole with grep even when two updaters wrote at once; per company its
// rows are counted by class and only those that need attention are listed;
// the run ends with a summary of the causes.
class RunJournal {
public:
    explicit RunJournal(ui::Memo& details, RunLogFile log = RunLogFile(runLogPath()));

    const std::filesystem::path& logPath() const { return log_.path(); }
    // True once the details area has named the log file.
    bool logNamed() const { return logNamed_; }
    // The id of the run in progress (or of the last one).
    const std::string& runId() const { return runId_; }

    void runStarted(const std::string& versionLabel);
    // The company's times are given by the step that passed it, which may
    // run ahead of the report (several companies at once).
    using Clock = std::chrono::steady_clock;
    void companyStarted(const std::string& entry, const std::string& database, Clock::time_point started = Clock::now());
    void connected(const std::string& dataSource);
    void connectFailed(const engine::ConnectResult& result);
    // What the pass did with its rows (also when it ended early: the rows
    // it reached); nothing is said of rows for a pass that ran none.
    void rowsCounted(const engine::RowTally& rows);
    void passEnded(engine::PassOutcome outcome);
    // A line of the company's report the log keeps too, with the company's
    // lines: a long wait of its pass for other sessions (how long, for
    // whom), a partial file of an interrupted backup removed.
    void noted(const std::string& line);
    // The pass lock is held by the sessions described.
    void lockedElsewhere(const std::string& holders);
    // The connection was lost during the pass: the company failed, the run goes on.
    void connectionLost(const std::exception_ptr& error);
    // An error escaped the pass (or the run): the run ends here.
    void passFailed(const std::exception_ptr& error, Clock::time_point ended = Clock::now());
    void legacyRenameFailed(const std::exception_ptr& error);
    // The backup before the pass failed (`why`): the pass did not run.
    void backupFailed(const std::string& why);
    void companyEnded(bool updated, Clock::time_point ended = Clock::now());
    void registerEmpty();
    // A line of the report that concerns the run, not a company: kept in the
    // log and the details.
    void runNoted(const std::string& line);
    void runEnded();
    // The program's exit status after the run (the console's), for the record.
    void exitStatus(int status);
    // How many companies the run is to pass (the register's, or --only's).
    void companiesOfRun(int companies);
    // The run was stopped on request: its end says what became of every
    // company of the run.
    void runStopped();
    // The companies of the last run by what became of them: updated, not
    // updated (failed, refused or stopped), not started.
    struct Tally {
        int companies = 0, updated = 0, notUpdated = 0, notStarted = 0;
    };
    Tally tally() const;

private:
    struct Company {
        std::string entry, database, dataSource, outcome, cause;
        Clock::time_point started;
        bool passRan = false;  // its statement loop ran (wholly or in part)
        engine::RowTally rows;
        std::vector<std::string> notes;  // see noted()
    };
    // What the end of the run sums up of each company.
    struct Summary {
        std::string entry, outcome;
        bool updated;
        long long needsAttention;
    };

    void detail(const std::string& line);
    void write(std::vector<std::string> lines);
    void writeCompany(Clock::time_point ended, bool updated = false);

    ui::Memo& details_;
    RunLogFile log_;
    sys::FileLock runLock_;
    std::string runId_;
    int runsStarted_ = 0;
    // Where the register is: the store folder, or (none: Windows) its key.
    void lookAtRegister();
    std::string registerPlace() const;
    std::filesystem::path storeFolder_;
    bool registerIsKey_ = false;
    bool storeExisted_ = false;
    bool firstRun_ = true;
    bool logFailureReported_ = false;
    bool logNamed_ = false;
    bool inRun_ = false;
    bool stopped_ = false;
    int companies_ = 0, updated_ = 0, ofRun_ = 0;
    std::optional<Company> company_;
    std::vector<Summary> summary_;
};

// The program's command line (its options; no password is ever on it), named
// by the run log at every run's start.
void setInvocation(std::string commandLine);

// The run log's lines of a dry run (--dry-run), in the style of a run's and
// marked as a simulation: its start, each company's outcome with its rows
// by class (and those that need attention), its end with the outcomes
// summed up. Nothing of it goes to the details area; the log's lock is held
// from the start to the end, as a run holds it.
class DryRunJournal {
public:
    struct Company {
        std::string entry, database, dataSource;
        // As the JSON report names it: "simulated", "done", "in_progress",
        // "not_connected", "failed", "interrupted".
        std::string outcome;
        std::string cause;  // why it was not simulated, or ""
        double seconds = 0;
        const engine::RowTally* rows = nullptr;  // when its rows ran
    };
    explicit DryRunJournal(const std::string& versionLabel, RunLogFile log = RunLogFile(runLogPath()));
    // The end, when ended() was not called (an error of the dry run itself).
    ~DryRunJournal();
    DryRunJournal(const DryRunJournal&) = delete;
    DryRunJournal& operator=(const DryRunJournal&) = delete;

    void company(const Company& company);
    void ended();
    const std::filesystem::path& logPath() const { return log_.path(); }
    // Why the log could not be written (the first failure), if it could not.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    void write(std::vector<std::string> lines);

    RunLogFile log_;
    sys::FileLock runLock_;
    std::string runId_;
    std::optional<std::string> failure_;
    bool ended_ = false;
    int companies_ = 0, simulated_ = 0;
    std::vector<std::pair<std::string, std::string>> outcomes_;  // entry, outcome text
    std::vector<std::string> attention_;                         // "ENTRY N"
    long long attentionRows_ = 0;
};

// Tells the journal that a run started, and that it ended on every way out.
class JournaledRun {
public:
    JournaledRun(RunJournal& journal, const std::string& versionLabel);
    ~JournaledRun();
    JournaledRun(const JournaledRun&) = delete;
    JournaledRun& operator=(const JournaledRun&) = delete;

private:
    RunJournal& journal_;
};

}  // namespace app
