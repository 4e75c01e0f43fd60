#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/company_connection.h"
#include "engine/statement_log.h"
#include "engine/statement_loop.h"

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

// Appends blocks of lines to one file; a block that would take the file past
// `maxSize` first moves it to "<file>.1" (replacing the older one).
class RunLogFile {
public:
    static constexpr std::uintmax_t kMaxSize = 1024 * 1024;
    explicit RunLogFile(std::filesystem::path path, std::uintmax_t maxSize = kMaxSize);
    const std::filesystem::path& path() const { return path_; }
    // The reason when the block could not be written.
    std::optional<std::string> append(const std::vector<std::string>& lines) const;

private:
    std::filesystem::path path_;
    std::uintmax_t maxSize_;
};

// The cause line of a company that could not be opened: every attempt with
// what it aimed at and what the server, libpq or the store said.
std::string connectCause(const std::vector<engine::ConnectAttempt>& attempts);

// The number a user knows a row by: the script's row number when the list
// is the script's, else its position in the list.
int rowNumber(const engine::RowFailure& row);

// What one update run did, company by company. The update run tells it what
// happens through the calls below; it writes the run log as it goes and puts
// the cause of every failure into the details area.
class RunJournal {
public:
    explicit RunJournal(ui::Memo& details, RunLogFile log = RunLogFile(runLogPath()));

    const std::filesystem::path& logPath() const { return log_.path(); }
    // True once the details area has named the log file.
    bool logNamed() const { return logNamed_; }

    void runStarted(const std::string& versionLabel);
    // The company's times are given by the step that passed it, which may
    // run ahead of the report (several companies at once).
    using Clock = std::chrono::steady_clock;
    void companyStarted(const std::string& entry, const std::string& database, Clock::time_point started = Clock::now());
    void connected(const std::string& dataSource);
    void connectFailed(const engine::ConnectResult& result);
    void rowNotApplied(const engine::RowFailure& row);
    void passEnded(engine::PassOutcome outcome, std::size_t rows);
    // A long wait of the company's pass for other sessions, over: the line
    // says how long and for whom.
    void waited(const std::string& line);
    // The pass lock is held by the sessions described.
    void lockedElsewhere(const std::string& holders);
    // The connection was lost during the pass: the company failed, the run goes on.
    void connectionLost(const std::exception_ptr& error);
    // An error escaped the pass (or the run): the run ends here.
    void passFailed(const std::exception_ptr& error, Clock::time_point ended = Clock::now());
    void legacyRenameFailed(const std::exception_ptr& error);
    void companyEnded(bool updated, Clock::time_point ended = Clock::now());
    void registerEmpty();
    void runEnded();

private:
    struct RowRecord {
        int number;
        std::string sqlState, message;
    };
    struct Company {
        std::string entry, database, dataSource, outcome, cause;
        std::chrono::steady_clock::time_point started;
        std::size_t rows = 0;
        std::vector<RowRecord> notApplied;
    };

    void detail(const std::string& line);
    void write(const std::vector<std::string>& lines);
    void writeCompany(Clock::time_point ended);

    ui::Memo& details_;
    RunLogFile log_;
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
    int companies_ = 0, updated_ = 0;
    std::optional<Company> company_;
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
