/*
 * Keeps the run log of the updater. RunLogFile appends whole blocks of lines to one private file
 * and, under a lock file, moves an oversized log aside when a run starts alone. RunJournal is
 * driven in order: runStarted, then for each company companyStarted, event calls (connected,
 * connectFailed, rowsCounted, passEnded, and so on), and companyEnded or passFailed, then
 * runEnded. It gathers each company's facts, writes one record when the company ends and a summary
 * when the run ends, and copies causes into the details memo. DryRunJournal does the same for a
 * dry run from whole Company records and ends on destruction. JournaledRun ties runStarted and
 * runEnded to a scope, and every written line carries the run's id.
 */
#include "app/run_log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <utility>

#include "app/texts.h"
#include "platform/text/counted.h"
#include "engine/row_class.h"
#include "companies/company_register.h"
#include "platform/db/db_error.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "platform/ui/components.h"
#include "script/builder.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// One line per record: the server's messages may span lines; a line break
// and the indentation after it become one blank.
std::string oneLine(const std::string& text) {
    // Break characters are dropped with the blanks around them and one space is put in their
    // place. For example, "a  \r\n    b" becomes "a b", and a trailing "a\n" becomes "a ".
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') {
            line += text[i];
            continue;
        }
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Skips the blanks and further line breaks after this break, so a run of empty lines also
        // yields a single space.
        while (i + 1 < text.size() &&
               (text[i + 1] == ' ' || text[i + 1] == '\t' || text[i + 1] == '\n' || text[i + 1] == '\r'))
            ++i;
        line += ' ';
    }
    return line;
}

// Two fixed decimals: 1.5 seconds is written as "1.50 s", and 0.004 as "0.00 s".
std::string secondsText(double seconds) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << seconds << " s";
    return out.str();
}

// One numbered cause of a failed connection attempt; `number` starts at 1. The host, port,
// database and user are named only when a host is known. A timeout shows the rounded seconds plus
// the server message, so 2.6 s reads as 3.
std::string attemptCause(int number, const engine::ConnectAttempt& attempt) {
    std::string text = texts::attemptThrough(number, attempt.dataSource);
    if (!attempt.host.empty()) text += texts::attemptTarget(attempt.host, attempt.port, attempt.database, attempt.user);
    text += ": ";
    switch (attempt.failure) {
        case engine::ConnectFailure::NoDataSource:
            return text + texts::noDataSourceRecord(attempt.dataSource);
        case engine::ConnectFailure::StoreUnreadable:
            return text + texts::storeUnreadable(oneLine(attempt.message));
        case engine::ConnectFailure::TimedOut:
            return text + texts::withSqlState(texts::timedOut(static_cast<int>(std::lround(attempt.seconds))) + " (" +
                                                  oneLine(attempt.message) + ")",
                                              attempt.sqlState);
        // Refused and any unlisted failure fall through to the plain server message with its
        // SQLSTATE.
        case engine::ConnectFailure::Refused:
            break;
    }
    return text + texts::withSqlState(oneLine(attempt.message), attempt.sqlState);
}

// The message of a failure, with its SQLSTATE when the database gave one.
std::string errorText(const std::exception_ptr& failure) {
    // Rethrows the stored exception to recover its type; the pointer must not be null, as
    // std::rethrow_exception requires. A DbError is tried first so that its SQLSTATE is kept;
    // anything that is not a std::exception reads "?".
    try {
        std::rethrow_exception(failure);
    } catch (const db::DbError& error) {
        return texts::withSqlState(oneLine(error.what()), error.sqlState());
    } catch (const std::exception& error) {
        return oneLine(error.what());
    } catch (...) {
        return "?";
    }
}

// Why the company register cannot be read, naming the store file; empty
// when it can. The list then holds its placeholders, whose data sources
// have no record for a reason the attempts alone do not show.
std::string registerProblem() {
    // The answer of KeyExists is discarded: only whether opening the register throws matters, and
    // the thrown message becomes the problem.
    try {
        const reg::Registry registry(reg::RootKey::ClassesRoot);
        registry.KeyExists(companies::kRegisterKey);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

}  // namespace

namespace {
// Why there is no log to write: the system gave no folder for it.
#ifdef _WIN32
constexpr const char* kNoLogFolder = "no local application data folder: set VELANTRIX_LOG";
#else
constexpr const char* kNoLogFolder = "no home folder: set VELANTRIX_LOG or HOME";
#endif
}  // namespace

// A set, non-empty VELANTRIX_LOG wins; an empty value falls through to the state folder. An empty
// path means no log, which RunLogFile reports with kNoLogFolder.
fs::path runLogPath() {
    if (std::optional<std::string> path = sys::environmentVariable("VELANTRIX_LOG"); path && !path->empty())
        return fs::path(*path);
    const fs::path state = sys::stateDirectory();
    if (state.empty()) return {};
    return state / "velantrix" / "update.log";
}

// A file count below 1 is raised to 1; with one file, rotation deletes the oversized log and the
// run starts a new one.
RunLogFile::RunLogFile(fs::path path, std::uintmax_t maxSize, int files)
    : path_(std::move(path)), maxSize_(maxSize), files_(std::max(files, 1)) {}

std::optional<std::string> RunLogFile::append(const std::vector<std::string>& lines) const {
    if (path_.empty()) return std::string(kNoLogFolder);
    std::string block;
    for (const std::string& line : lines) block += line + '\n';
    // Private, and one write: blocks of two updaters at once do not mix.
    return sys::appendPrivately(path_, block);
}

// Returns the lock by value, and `failure` receives the first problem met. A log that cannot be
// locked leaves the lock unopened, and the run goes on without it.
sys::FileLock RunLogFile::beginRun(std::optional<std::string>& failure) const {
    sys::FileLock lock;
    if (path_.empty()) {
        failure = std::string(kNoLogFolder);
        return lock;
    }
    const fs::path lockFile = path_.string() + ".lock";
    if ((failure = lock.open(lockFile))) {
        failure = lockFile.string() + ": " + *failure;
        return lock;
    }
    // Alone: no other run is writing, so the log may be moved aside. With
    // others at work it grows on until a run starts alone.
    if (lock.tryAlone()) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path_, ec);
        // A log exactly at maxSize_ stays; a missing log makes file_size fail and skips rotation.
        // With three files: log.2 is removed, log.1 becomes log.2, and the log becomes log.1.
        if (!ec && size > maxSize_) {
            auto numbered = [&](int n) { return n == 0 ? path_ : fs::path(path_.string() + "." + std::to_string(n)); };
            // Only regular files of ours go or move: whatever else was put at
            // one of the names stays, and the log grows on.
            if (std::optional<std::string> refused = sys::removeOwnFile(numbered(files_ - 1)))
                failure = numbered(files_ - 1).string() + ": " + *refused;
            // Stops at the first refused rename so that no older file is overwritten; missing
            // names are skipped, so gaps do not stop the shift.
            for (int n = files_ - 2; n >= 0 && !failure; --n) {
                if (!fs::exists(fs::symlink_status(numbered(n), ec))) continue;
                if (std::optional<std::string> refused = sys::renameOwnFile(numbered(n), numbered(n + 1)))
                    failure = numbered(n).string() + " -> " + numbered(n + 1).string() + ": " + *refused;
            }
        }
    }
    // Shared from here to the end of the run; a run moving the log aside
    // holds it alone for that moment only.
    if (std::optional<std::string> refused = lock.share(); refused && !failure) failure = refused;
    return lock;
}

// The attempts in order, joined by "; "; no attempts yield an empty string.
std::string connectCause(const std::vector<engine::ConnectAttempt>& attempts) {
    std::string text;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        if (i > 0) text += "; ";
        text += attemptCause(static_cast<int>(i + 1), attempts[i]);
    }
    return text;
}

// The index maps to the script row's own number only when `text` points into the same storage as
// that row's text (a pointer comparison, not a content one); otherwise the index itself is
// returned.
long long scriptRowNumber(std::size_t index, std::string_view text) {
    const auto& rows = script::rowsInOrder();
    if (index < rows.size() && rows[index].text.data() == text.data()) return rows[index].number;
    return static_cast<long long>(index);
}

int rowNumber(const engine::RowFailure& row) { return static_cast<int>(scriptRowNumber(row.index, row.text)); }

// If the store folder cannot be read, storeFolder_ stays empty, and lookAtRegister then treats the
// register as the registry key.
RunJournal::RunJournal(ui::Memo& details, RunLogFile log) : details_(details), log_(std::move(log)) {
    try {
        storeFolder_ = reg::storeFolder();
    } catch (const std::exception&) {
    }
    lookAtRegister();
}

// Records whether the register existed before the run could create it, for runStarted's header
// line and registerEmpty's warning; it is taken again at each later run.
void RunJournal::lookAtRegister() {
    // Whether the store folder is there before anything of the run creates
    // it; without one (Windows) the register is the registry's key.
    std::error_code ec;
    registerIsKey_ = storeFolder_.empty();
    if (!registerIsKey_) {
        storeExisted_ = fs::is_directory(storeFolder_, ec);
        return;
    }
    try {
        storeExisted_ = reg::Registry(reg::RootKey::ClassesRoot).KeyExists(companies::kRegisterKey);
    } catch (const std::exception&) {
        storeExisted_ = false;
    }
}

std::string RunJournal::registerPlace() const {
    if (!registerIsKey_) return storeFolder_.string();
    return std::string(reg::rootName(reg::RootKey::ClassesRoot)) + "\\" + companies::kRegisterKey;
}

void RunJournal::detail(const std::string& line) { details_.Lines.Add(line); }

// The first failed append is reported in the details once for the journal's life, because
// runStarted does not reset the flag. Later failures are dropped silently.
void RunJournal::write(std::vector<std::string> lines) {
    if (!runId_.empty())
        for (std::string& line : lines) line = "[" + runId_ + "] " + line;
    const std::optional<std::string> failure = log_.append(lines);
    if (!failure || logFailureReported_) return;
    logFailureReported_ = true;
    detail(texts::runLogUnwritable(log_.path().string(), *failure));
}

namespace {
// A run's id: its start and the process, unique among the runs of this
// machine (the window's later runs add their number).
std::string newRunId() { return sys::localTime("%Y%m%d-%H%M%S") + "-" + std::to_string(sys::currentProcessId()); }

// A function-local static, so setInvocation can be called before any journal exists.
std::string& invocation() {
    static std::string commandLine;
    return commandLine;
}
}  // namespace

void setInvocation(std::string commandLine) { invocation() = std::move(commandLine); }

void RunJournal::exitStatus(int status) { write({"  stare la iesire: " + std::to_string(status)}); }

void RunJournal::companiesOfRun(int companies) { ofRun_ = companies; }

void RunJournal::runStopped() { stopped_ = true; }

// Example: ofRun_ 10, 4 companies reached, 3 updated gives 10 companies, 3 updated, 1 not updated
// and 6 not started. The counts never drop below what was reached.
RunJournal::Tally RunJournal::tally() const {
    const int reached = companies_;
    return {std::max(ofRun_, reached), updated_, reached - updated_, std::max(ofRun_ - reached, 0)};
}

// Resets all per-run state and clears the memo. logFailureReported_ is kept, and the lock taken
// here is held in runLock_ until runEnded.
void RunJournal::runStarted(const std::string& versionLabel) {
    if (!firstRun_) lookAtRegister();
    firstRun_ = false;
    inRun_ = true;
    companies_ = updated_ = ofRun_ = 0;
    stopped_ = false;
    company_.reset();
    summary_.clear();
    logNamed_ = false;
    details_.Lines.Clear();
    // Unique among the runs of this machine: its start, the process, and
    // which run of the process (the window may run again).
    runId_ = newRunId();
    // The second run of the same process gets "-2" appended, the third "-3".
    if (++runsStarted_ > 1) runId_ += "-" + std::to_string(runsStarted_);
    std::optional<std::string> failure;
    runLock_ = log_.beginRun(failure);
    if (failure && !logFailureReported_) {
        logFailureReported_ = true;
        detail(texts::runLogUnwritable(log_.path().string(), *failure));
    }
    std::vector<std::string> lines{sys::localTime("%Y-%m-%d %H:%M:%S") + " inceput rulare: " + versionLabel};
    // Who ran what: the audit of a run needs both.
    if (!invocation().empty()) lines.push_back("  comanda: " + invocation());
    lines.push_back("  utilizator: " + sys::accountName());
    lines.push_back("  registru: " + registerPlace() + " (" + texts::registerPlaceExisted(registerIsKey_, storeExisted_) +
                    ")");
    write(std::move(lines));
}

void RunJournal::companyStarted(const std::string& entry, const std::string& database, Clock::time_point started) {
    company_ = Company{};
    company_->entry = entry;
    company_->database = database;
    company_->started = started;
    ++companies_;
}

void RunJournal::connected(const std::string& dataSource) {
    if (company_) company_->dataSource = dataSource;
}

// A register that cannot be read is put before the attempts, because it explains why their data
// sources have no record.
void RunJournal::connectFailed(const engine::ConnectResult& result) {
    if (!company_) return;
    company_->cause = connectCause(result.failures);
    if (const std::string problem = registerProblem(); !problem.empty())
        company_->cause = texts::storeUnreadable(oneLine(problem)) + "; " + company_->cause;
    detail(texts::causeFor(company_->entry, company_->cause));
}

void RunJournal::rowsCounted(const engine::RowTally& rows) {
    // An empty tally is ignored, so passRan stays false unless a completed pass sets it.
    if (!company_ || rows.counts.total() == 0) return;
    company_->rows = rows;
    company_->passRan = true;
}

void RunJournal::passEnded(engine::PassOutcome outcome) {
    if (!company_) return;
    Company& c = *company_;
    switch (outcome) {
        case engine::PassOutcome::Completed:
            c.outcome = "actualizata";
            c.passRan = true;
            break;
        case engine::PassOutcome::AlreadyDone:
            c.outcome = "refuzata (versiunea era deja trecuta)";
            break;
        case engine::PassOutcome::LockedElsewhere:
            c.outcome = "neactualizata (trecere in curs din alta sesiune)";
            break;
        case engine::PassOutcome::Interrupted:
            c.outcome = "intrerupta la cerere";
            c.cause = texts::kStoppedOnRequest;
            detail(texts::causeFor(c.entry, c.cause));
            break;
    }
}

// During a company, notes wait and are written after its record line; outside one they are written
// at once.
void RunJournal::noted(const std::string& line) {
    if (company_)
        company_->notes.push_back("  " + line);
    else
        write({"  " + line});
}

void RunJournal::lockedElsewhere(const std::string& holders) {
    if (!company_) return;
    company_->cause = texts::lockedElsewhere(holders);
    detail(texts::causeFor(company_->entry, company_->cause));
}

void RunJournal::connectionLost(const std::exception_ptr& error) {
    if (!company_) return;
    company_->outcome = "conexiune pierduta";
    company_->cause = texts::connectionLostCause(errorText(error));
    detail(texts::causeFor(company_->entry, company_->cause));
}

// Writes the company's record at once and clears company_, so a companyEnded after it finds no
// company and does nothing.
void RunJournal::passFailed(const std::exception_ptr& error, Clock::time_point ended) {
    const std::string cause = texts::passStopped(errorText(error));
    if (!company_) {
        detail(cause);
        write({"  " + cause});
        return;
    }
    company_->outcome = "oprita de o eroare";
    company_->cause = cause;
    detail(texts::causeFor(company_->entry, cause));
    writeCompany(ended);
}

void RunJournal::legacyRenameFailed(const std::exception_ptr& error) {
    const std::string cause = texts::legacyRenameStopped(errorText(error));
    detail(cause);
    write({"  " + cause});
}

void RunJournal::backupFailed(const std::string& why) {
    if (!company_) return;
    company_->outcome = "neactualizata (fara copie de siguranta)";
    company_->cause = texts::backupBeforeCause(why);
    detail(texts::causeFor(company_->entry, company_->cause));
}

void RunJournal::companyEnded(bool updated, Clock::time_point ended) {
    if (!company_) return;
    if (updated) ++updated_;
    // "neconectata" fills in only when no event set an outcome.
    if (!updated && company_->outcome.empty()) company_->outcome = "neconectata";
    writeCompany(ended, updated);
}

// Needs company_ to be set; it is cleared at the end. The summary entry feeds runEnded's grouping.
// Row counts appear only when a pass ran. If 12 rows need attention and 10 are listed, one more
// line tells of the remaining 2.
void RunJournal::writeCompany(Clock::time_point ended, bool updated) {
    Company& c = *company_;
    summary_.push_back({c.entry, c.outcome, updated, c.rows.counts.needsAttention});
    const double seconds = std::chrono::duration<double>(ended - c.started).count();
    std::string line = "firma " + c.entry + ": baza " + c.database;
    if (!c.dataSource.empty()) line += "; sursa de date " + c.dataSource;
    line += "; rezultat: " + c.outcome + "; durata " + secondsText(seconds);
    if (c.passRan) {
        const engine::RowCounts& n = c.rows.counts;
        line += "; randuri: inregistrate anterior " + std::to_string(n.recordedEarlier) + ", cu efect " +
                std::to_string(n.tookEffect) + ", deja aplicate " + std::to_string(n.alreadyInPlace) +
                ", erori ale scriptului " + std::to_string(n.scriptFault) + ", cer verificare " +
                std::to_string(n.needsAttention);
    }
    if (!c.cause.empty()) line += "; cauza: " + c.cause;
    std::vector<std::string> lines{line};
    lines.insert(lines.end(), c.notes.begin(), c.notes.end());
    for (const engine::AttentionRow& row : c.rows.attention)
        lines.push_back(texts::rowNeedingAttention(row.number, texts::withSqlState(row.message, row.sqlState), row.text));
    if (const long long more = c.rows.counts.needsAttention - static_cast<long long>(c.rows.attention.size()); more > 0)
        lines.push_back(texts::moreRowsNeedingAttention(more));
    write(std::move(lines));
    company_.reset();
}

void RunJournal::registerEmpty() {
    const std::string warning = texts::emptyRegister(registerPlace(), registerIsKey_, storeExisted_);
    detail(warning);
    write({"  " + warning});
}

void RunJournal::runNoted(const std::string& line) {
    detail(line);
    write({"  " + line});
}

// Runs once per run through inRun_. A company still open is written with the current time. A
// non-zero std::uncaught_exceptions marks the run as interrupted when this is called from
// JournaledRun's destructor during unwinding.
void RunJournal::runEnded() {
    if (!inRun_) return;
    inRun_ = false;
    if (company_) {
        // A company the run left halfway (an error of the run itself).
        if (company_->outcome.empty()) company_->outcome = "neterminata";
        writeCompany(Clock::now());
    }
    // The causes, each with the companies it befell, in the run's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> causes;
    std::vector<std::string> attention;
    long long attentionRows = 0;
    for (const Summary& s : summary_) {
        if (s.needsAttention > 0) {
            attention.push_back(s.entry + " " + std::to_string(s.needsAttention));
            attentionRows += s.needsAttention;
        }
        if (s.updated) continue;
        // Groups companies that were not updated by outcome text, in first-seen order. For
        // example, A refused, B updated and C refused give "refuzata (...): 2 (A, C)".
        auto cause = std::find_if(causes.begin(), causes.end(), [&](const auto& c) { return c.first == s.outcome; });
        if (cause == causes.end()) cause = causes.insert(causes.end(), {s.outcome, {}});
        cause->second.push_back(s.entry);
    }
    std::vector<std::string> lines{sys::localTime("%Y-%m-%d %H:%M:%S") + " sfarsit rulare: " +
                                   std::to_string(updated_) + " din " +
                                   ro::counted(companies_, "firma actualizata", "firme actualizate") +
                                   (std::uncaught_exceptions() > 0 ? " (rulare intrerupta de o eroare)" : "")};
    if (stopped_) {
        const Tally n = tally();
        lines.push_back("  " + texts::runStopped(n.companies, n.updated, n.notUpdated, n.notStarted));
    }
    for (const auto& [outcome, entries] : causes) {
        std::string line = "  " + outcome + ": " + std::to_string(entries.size()) + " (";
        for (std::size_t i = 0; i < entries.size(); ++i) line += (i ? ", " : "") + entries[i];
        lines.push_back(line + ")");
    }
    if (!attention.empty()) {
        std::string line = "  randuri care cer verificare: " + std::to_string(attentionRows) + " in " +
                           ro::counted(static_cast<long long>(attention.size()), "firma", "firme") + " (";
        for (std::size_t i = 0; i < attention.size(); ++i) line += (i ? ", " : "") + attention[i];
        lines.push_back(line + ")");
    }
    write(std::move(lines));
    // Assigning an empty FileLock releases the shared lock, so a later run may start alone and
    // rotate the log.
    runLock_ = sys::FileLock();
    // The log's path is named only when the memo already has lines to explain.
    if (details_.Lines.Count() > 0) {
        detail(texts::runLogAt(log_.path().string()));
        logNamed_ = true;
    }
}

namespace {

// A company's outcome in the dry run's lines of the run log.
std::string dryRunOutcomeText(const std::string& key) {
    if (key == "simulated") return "simulata (nimic schimbat)";
    if (key == "done") return "versiunea era deja trecuta";
    if (key == "in_progress") return "trecere in curs din alta sesiune";
    if (key == "not_connected") return "neconectata";
    if (key == "interrupted") return "intrerupta la cerere";
    // Any key not listed is treated as a failure of the simulation.
    return "simulare oprita de o eroare";
}

}  // namespace

// The dry run starts at construction: it takes the run lock and writes its first line. failure_
// keeps the first log problem.
DryRunJournal::DryRunJournal(const std::string& versionLabel, RunLogFile log) : log_(std::move(log)) {
    // An id as a run's: the dry run's lines are whole with grep too.
    runId_ = newRunId();
    runLock_ = log_.beginRun(failure_);
    write({sys::localTime("%Y-%m-%d %H:%M:%S") + " inceput simulare (--dry-run, nicio baza de date schimbata): " +
           versionLabel});
}

DryRunJournal::~DryRunJournal() {
    try {
        ended();
    } catch (...) {
        // The dry run's own outcome matters more than its log.
    }
}

// Keeps only the first refused append; unlike RunJournal, nothing goes to a details memo.
void DryRunJournal::write(std::vector<std::string> lines) {
    for (std::string& line : lines) line = "[" + runId_ + "] " + line;
    std::optional<std::string> refused = log_.append(lines);
    if (refused && !failure_) failure_ = std::move(refused);
}

// Simulated companies are only counted; each other outcome is kept for the grouped lines of ended.
// The cause is put on one line here because callers pass it as given.
void DryRunJournal::company(const Company& c) {
    ++companies_;
    const std::string outcome = dryRunOutcomeText(c.outcome);
    if (c.outcome == "simulated")
        ++simulated_;
    else
        outcomes_.push_back({c.entry, outcome});
    std::string line = "simulare firma " + c.entry + ": baza " + c.database;
    if (!c.dataSource.empty()) line += "; sursa de date " + c.dataSource;
    line += "; rezultat: " + outcome + "; durata " + secondsText(c.seconds);
    if (c.rows) {
        const engine::RowCounts& n = c.rows->counts;
        line += "; randuri: inregistrate anterior " + std::to_string(n.recordedEarlier) + ", ar avea efect " +
                std::to_string(n.tookEffect) + ", deja aplicate " + std::to_string(n.alreadyInPlace) +
                ", erori ale scriptului " + std::to_string(n.scriptFault) + ", cer verificare " +
                std::to_string(n.needsAttention);
        if (n.needsAttention > 0) {
            attention_.push_back(c.entry + " " + std::to_string(n.needsAttention));
            attentionRows_ += n.needsAttention;
        }
    }
    if (!c.cause.empty()) line += "; cauza: " + oneLine(c.cause);
    std::vector<std::string> lines{line};
    if (c.rows) {
        for (const engine::AttentionRow& row : c.rows->attention)
            lines.push_back(
                texts::rowNeedingAttention(row.number, texts::withSqlState(row.message, row.sqlState), row.text));
        if (const long long more = c.rows->counts.needsAttention - static_cast<long long>(c.rows->attention.size());
            more > 0)
            lines.push_back(texts::moreRowsNeedingAttention(more));
    }
    write(std::move(lines));
}

// Runs once, either when called or from the destructor. It writes the same grouping as runEnded,
// then releases the lock.
void DryRunJournal::ended() {
    if (ended_) return;
    ended_ = true;
    std::vector<std::string> lines{sys::localTime("%Y-%m-%d %H:%M:%S") + " sfarsit simulare: " +
                                   std::to_string(simulated_) + " din " +
                                   ro::counted(companies_, "firma simulata", "firme simulate") +
                                   "; nicio baza de date nu a fost schimbata" +
                                   (std::uncaught_exceptions() > 0 ? " (simulare intrerupta de o eroare)" : "")};
    // The other outcomes, each with its companies, in the dry run's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> causes;
    for (const auto& [entry, outcome] : outcomes_) {
        auto cause = std::find_if(causes.begin(), causes.end(), [&](const auto& c) { return c.first == outcome; });
        if (cause == causes.end()) cause = causes.insert(causes.end(), {outcome, {}});
        cause->second.push_back(entry);
    }
    for (const auto& [outcome, entries] : causes) {
        std::string line = "  " + outcome + ": " + std::to_string(entries.size()) + " (";
        for (std::size_t i = 0; i < entries.size(); ++i) line += (i ? ", " : "") + entries[i];
        lines.push_back(line + ")");
    }
    if (!attention_.empty()) {
        std::string line = "  randuri care ar cere verificare: " + std::to_string(attentionRows_) + " in " +
                           ro::counted(static_cast<long long>(attention_.size()), "firma", "firme") + " (";
        for (std::size_t i = 0; i < attention_.size(); ++i) line += (i ? ", " : "") + attention_[i];
        lines.push_back(line + ")");
    }
    write(std::move(lines));
    runLock_ = sys::FileLock();
}

// Starts the run on construction; the destructor ends it even when an exception leaves the scope.
JournaledRun::JournaledRun(RunJournal& journal, const std::string& versionLabel) : journal_(journal) {
    journal_.runStarted(versionLabel);
}

JournaledRun::~JournaledRun() {
    try {
        journal_.runEnded();
    } catch (...) {
        // The run's own outcome matters more than its log.
    }
}

}  // namespace app
