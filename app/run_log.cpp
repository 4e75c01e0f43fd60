#include "app/run_log.h"


#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "app/texts.h"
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
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') {
            line += text[i];
            continue;
        }
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        while (i + 1 < text.size() &&
               (text[i + 1] == ' ' || text[i + 1] == '\t' || text[i + 1] == '\n' || text[i + 1] == '\r'))
            ++i;
        line += ' ';
    }
    return line;
}

std::string secondsText(double seconds) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << seconds << " s";
    return out.str();
}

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
        case engine::ConnectFailure::Refused:
            break;
    }
    return text + texts::withSqlState(oneLine(attempt.message), attempt.sqlState);
}

// The message of a failure, with its SQLSTATE when the database gave one.
std::string errorText(const std::exception_ptr& failure) {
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
    try {
        const reg::Registry registry(reg::RootKey::ClassesRoot);
        registry.KeyExists(companies::kRegisterKey);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

}  // namespace

fs::path runLogPath() {
    if (const char* path = std::getenv("VELANTRIX_LOG"); path && *path) return path;
    const fs::path state = sys::stateDirectory();
    if (state.empty()) return {};
    return state / "velantrix" / "update.log";
}

RunLogFile::RunLogFile(fs::path path, std::uintmax_t maxSize) : path_(std::move(path)), maxSize_(maxSize) {}

std::optional<std::string> RunLogFile::append(const std::vector<std::string>& lines) const {
    if (path_.empty()) return std::string("no home folder: set VELANTRIX_LOG or HOME");
    std::string block;
    for (const std::string& line : lines) block += line + '\n';
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path_, ec);
    if (!ec && size > 0 && size + block.size() > maxSize_) {
        fs::rename(path_, fs::path(path_.string() + ".1"), ec);
        if (ec) return ec.message();
    }
    // Private, and one write: blocks of two updaters at once do not mix.
    return sys::appendPrivately(path_, block);
}

std::string connectCause(const std::vector<engine::ConnectAttempt>& attempts) {
    std::string text;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        if (i > 0) text += "; ";
        text += attemptCause(static_cast<int>(i + 1), attempts[i]);
    }
    return text;
}

long long scriptRowNumber(std::size_t index, std::string_view text) {
    const auto& rows = script::rowsInOrder();
    if (index < rows.size() && rows[index].text.data() == text.data()) return rows[index].number;
    return static_cast<long long>(index);
}

int rowNumber(const engine::RowFailure& row) { return static_cast<int>(scriptRowNumber(row.index, row.text)); }

RunJournal::RunJournal(ui::Memo& details, RunLogFile log) : details_(details), log_(std::move(log)) {
    try {
        storeFolder_ = reg::storeFolder();
    } catch (const std::exception&) {
    }
    lookAtRegister();
}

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

void RunJournal::write(const std::vector<std::string>& lines) {
    const std::optional<std::string> failure = log_.append(lines);
    if (!failure || logFailureReported_) return;
    logFailureReported_ = true;
    detail(texts::runLogUnwritable(log_.path().string(), *failure));
}

void RunJournal::runStarted(const std::string& versionLabel) {
    if (!firstRun_) lookAtRegister();
    firstRun_ = false;
    inRun_ = true;
    companies_ = updated_ = 0;
    company_.reset();
    logNamed_ = false;
    details_.Lines.Clear();
    write({sys::localTime("%Y-%m-%d %H:%M:%S") + " inceput rulare: " + versionLabel,
           "  registru: " + registerPlace() + " (" + texts::registerPlaceExisted(registerIsKey_, storeExisted_) + ")"});
}

void RunJournal::companyStarted(const std::string& entry, const std::string& database, Clock::time_point started) {
    company_ = Company{entry, database, {}, {}, {}, started, 0, {}};
    ++companies_;
}

void RunJournal::connected(const std::string& dataSource) {
    if (company_) company_->dataSource = dataSource;
}

void RunJournal::connectFailed(const engine::ConnectResult& result) {
    if (!company_) return;
    company_->cause = connectCause(result.failures);
    if (const std::string problem = registerProblem(); !problem.empty())
        company_->cause = texts::storeUnreadable(oneLine(problem)) + "; " + company_->cause;
    detail(texts::causeFor(company_->entry, company_->cause));
}

void RunJournal::rowNotApplied(const engine::RowFailure& row) {
    if (company_) company_->notApplied.push_back({rowNumber(row), row.sqlState, oneLine(row.message)});
}

void RunJournal::passEnded(engine::PassOutcome outcome, std::size_t rows) {
    if (!company_) return;
    company_->rows = rows;
    switch (outcome) {
        case engine::PassOutcome::Completed:
            company_->outcome = "actualizata";
            break;
        case engine::PassOutcome::AlreadyDone:
            company_->outcome = "refuzata (versiunea era deja trecuta)";
            break;
        case engine::PassOutcome::LockedElsewhere:
            company_->outcome = "neactualizata (trecere in curs din alta sesiune)";
            break;
        case engine::PassOutcome::Interrupted:
            company_->outcome = "intrerupta la cerere";
            company_->cause = texts::kStoppedOnRequest;
            detail(texts::causeFor(company_->entry, company_->cause));
            break;
    }
}

void RunJournal::waited(const std::string& line) { write({"  " + line}); }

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

void RunJournal::companyEnded(bool updated, Clock::time_point ended) {
    if (!company_) return;
    if (updated) ++updated_;
    if (!updated && company_->outcome.empty()) company_->outcome = "neconectata";
    writeCompany(ended);
}

void RunJournal::writeCompany(Clock::time_point ended) {
    Company& c = *company_;
    const double seconds = std::chrono::duration<double>(ended - c.started).count();
    std::string line = "firma " + c.entry + ": baza " + c.database;
    if (!c.dataSource.empty()) line += "; sursa de date " + c.dataSource;
    line += "; rezultat: " + c.outcome + "; durata " + secondsText(seconds);
    if (c.rows > 0)
        line += "; randuri cu efect " + std::to_string(c.rows - c.notApplied.size()) + ", fara efect " +
                std::to_string(c.notApplied.size());
    if (!c.cause.empty()) line += "; cauza: " + c.cause;
    std::vector<std::string> lines{line};
    for (const RowRecord& row : c.notApplied)
        lines.push_back("  rand " + std::to_string(row.number) +
                        " fara efect: " + texts::withSqlState(row.message, row.sqlState));
    write(lines);
    company_.reset();
}

void RunJournal::registerEmpty() {
    const std::string warning = texts::emptyRegister(registerPlace(), registerIsKey_, storeExisted_);
    detail(warning);
    write({"  " + warning});
}

void RunJournal::runEnded() {
    if (!inRun_) return;
    inRun_ = false;
    if (company_) writeCompany(Clock::now());  // a company the run left halfway
    write({sys::localTime("%Y-%m-%d %H:%M:%S") + " sfarsit rulare: " + std::to_string(updated_) + " din " +
           std::to_string(companies_) + " firme actualizate" +
           (std::uncaught_exceptions() > 0 ? " (rulare intrerupta de o eroare)" : "")});
    if (details_.Lines.Count() > 0) {
        detail(texts::runLogAt(log_.path().string()));
        logNamed_ = true;
    }
}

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
