// What an update would do to each company database, without doing it: each
// company's rows run inside one transaction that is rolled back.
#include <chrono>
#include <exception>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/company_step.h"
#include "app/console/console_frontend.h"
#include "app/fleet_commands.h"
#include "app/in_list_order.h"
#include "app/run_log.h"
#include "app/stop_signals.h"
#include "platform/system/system.h"
#include "app/texts.h"
#include "companies/naming.h"
#include "engine/dry_run.h"
#include "engine/row_class.h"
#include "engine/texts.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "velantrix_release.h"

namespace app {

namespace {

// A message on one line: line breaks and the indentation after them become
// one blank.
std::string oneLine(const std::string& text) {
    // Spaces and tabs are dropped only right after a line break, and those before it are trimmed,
    // so "a  \n\t b" becomes "a b". A break at the very end adds nothing, because the blank is
    // written only before a following character.
    std::string line;
    bool blank = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r' || (blank && (c == ' ' || c == '\t'))) {
            if (c == '\n' || c == '\r') blank = true;
            continue;
        }
        if (blank) {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
            line += ' ';
            blank = false;
        }
        line += c;
    }
    return line;
}

// One company's dry run, kept until it is printed.
struct CompanyDryRun {
    std::string entry, database, dataSource;
    engine::ConnectResult connection;
    engine::DryRunOutcome outcome = engine::DryRunOutcome::Simulated;
    bool simulated = false;  // the rows ran (outcome Simulated)
    std::string holders;     // of the pass lock
    std::string error;       // what stopped the dry run
    double seconds = 0;      // from its start to its end, the connection's time included
    // Its rows by class and those that need attention (bounded, as a pass keeps them).
    engine::RowTally rows;

    // "simulated", "done", "in_progress", "not_connected", "failed", "interrupted".
    const char* outcomeKey() const {
        // Interrupted is checked before the connection, so a stop during connecting reads
        // "interrupted" rather than "not_connected". A failed connection in turn outranks an error
        // text.
        if (outcome == engine::DryRunOutcome::Interrupted) return "interrupted";
        if (!connection.opened) return "not_connected";
        if (!error.empty()) return "failed";
        switch (outcome) {
            case engine::DryRunOutcome::Simulated: return "simulated";
            case engine::DryRunOutcome::AlreadyDone: return "done";
            case engine::DryRunOutcome::LockedElsewhere: return "in_progress";
            case engine::DryRunOutcome::Interrupted: return "interrupted";
        }
        // Reached only by a value outside the listed enumerators.
        return "failed";
    }
    // LockedElsewhere and Interrupted companies are not answered, and one such company makes
    // runDryRun exit with 1.
    bool answered() const {
        return connection.opened && error.empty() && (outcome == engine::DryRunOutcome::Simulated ||
                                                      outcome == engine::DryRunOutcome::AlreadyDone);
    }
};

// What a company's dry run tells while it runs.
struct DryRunWatchers {
    engine::Progress progress;
    // Called with the text of what is awaited, or empty when the wait is over; DryRunProgress
    // prints only the non-empty ones.
    std::function<void(const std::string& what)> waiting;
};

// Connects, runs engine::simuleazaTrecerea and records its result. Database errors and other
// std::exception errors of the run become the one-line c.error rather than leaving the function.
CompanyDryRun dryRunCompany(const std::string& entry, const engine::Credentials& credentials,
                            const std::vector<std::string_view>& statements, const std::atomic<bool>& stop,
                            bool rerun, const DryRunWatchers& watchers) {
    const companies::Identity company = companies::identityOf(entry);
    const auto started = std::chrono::steady_clock::now();
    CompanyDryRun c;
    c.entry = entry;
    c.database = company.database;
    db::Database connection;
    connection.SetDatabaseName("simulare");
    // A stop ends the attempt at once.
    c.connection = engine::openCompany(connection, company, credentials, [&stop](const db::Wait&) {
        if (stop) throw engine::Interrupted();
    });
    if (!c.connection.opened) {
        // A failed opening with the stop flag set is recorded as Interrupted, so it is not
        // reported as a connection failure.
        if (stop) c.outcome = engine::DryRunOutcome::Interrupted;
        return c;
    }
    // A stop rolls the dry run back and ends its session before the program ends.
    const sys::OrderlyStop orderly;
    c.dataSource = c.connection.dataSource;
    const engine::DryRun run{
        .connection = connection,
        .versionLabel = VELANTRIX_RELEASE_LABEL,
        .statements = statements,
        .progress = watchers.progress,
        .waiting = watchers.waiting,
        .stop = &stop,
        .rowNumber = [&statements](std::size_t i) { return scriptRowNumber(i, statements[i]); },
        .tally = &c.rows,
        .rerun = rerun,
    };
    try {
        const engine::DryRunResult result = engine::simuleazaTrecerea(run);
        c.outcome = result.outcome;
        c.simulated = result.outcome == engine::DryRunOutcome::Simulated;
        c.holders = engine::texts::describeSessions(result.holders);
    } catch (const db::DbError& error) {
        c.error = texts::withSqlState(oneLine(error.what()), error.sqlState());
    } catch (const std::exception& error) {
        c.error = oneLine(error.what());
    }
    // Closed on both the success path and the caught-error paths before the time is taken, so
    // seconds includes the close.
    connection.Close();
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return c;
}

std::string textOf(const CompanyDryRun& c) {
    std::string text = texts::dryRunCompany(c.entry);
    // Same precedence as outcomeKey; only a Simulated company with no error reaches the counts.
    if (c.outcome == engine::DryRunOutcome::Interrupted) return text + texts::kDryRunInterrupted;
    if (!c.connection.opened) return text + texts::dryRunNotConnected(connectCause(c.connection.failures));
    if (!c.error.empty()) return text + texts::dryRunStopped(c.error);
    switch (c.outcome) {
        case engine::DryRunOutcome::AlreadyDone: return text + texts::kDryRunAlreadyDone;
        case engine::DryRunOutcome::LockedElsewhere: return text + texts::dryRunLockedElsewhere(c.holders);
        case engine::DryRunOutcome::Interrupted: return text + texts::kDryRunInterrupted;
        case engine::DryRunOutcome::Simulated: break;
    }
    const engine::RowCounts& n = c.rows.counts;
    text += texts::dryRunCounts(n.tookEffect, n.recordedEarlier, n.alreadyInPlace, n.scriptFault, n.needsAttention);
    for (const engine::AttentionRow& row : c.rows.attention)
        text += "\n" + texts::rowNeedingAttention(row.number, texts::withSqlState(row.message, row.sqlState), row.text);
    // The attention list is bounded, so for example 12 rows needing attention with 10 kept adds a
    // line for the 2 more.
    if (const long long more = n.needsAttention - static_cast<long long>(c.rows.attention.size()); more > 0)
        text += "\n" + texts::moreRowsNeedingAttention(more);
    return text;
}

// One JSON object per company. cause is the connect failure, the error or the lock holders, in
// that order, else null. rows is null unless the rows ran without error, and needs_attention is
// always an array, possibly empty.
std::string jsonOf(const CompanyDryRun& c) {
    std::ostringstream out;
    out << "{\"entry\": " << json(c.entry) << ", \"database\": " << json(c.database)
        << ", \"data_source\": " << jsonOrNull(c.dataSource) << ", \"outcome\": \"" << c.outcomeKey() << "\""
        << ", \"cause\": ";
    if (!c.connection.opened)
        out << json(connectCause(c.connection.failures));
    else if (!c.error.empty())
        out << json(c.error);
    else if (c.outcome == engine::DryRunOutcome::LockedElsewhere)
        out << json(c.holders);
    else
        out << "null";
    out << ", \"rows\": ";
    if (c.simulated && c.error.empty()) {
        const engine::RowCounts& n = c.rows.counts;
        out << "{\"would_take_effect\": " << n.tookEffect << ", \"recorded_earlier\": " << n.recordedEarlier
            << ", \"already_in_place\": " << n.alreadyInPlace << ", \"script_fault\": " << n.scriptFault
            << ", \"needs_attention\": " << n.needsAttention << "}";
    } else {
        out << "null";
    }
    out << ", \"needs_attention\": [";
    for (std::size_t i = 0; i < c.rows.attention.size(); ++i) {
        const engine::AttentionRow& row = c.rows.attention[i];
        // The separator goes before every element but the first.
        out << (i ? ", " : "") << "{\"row\": " << row.number << ", \"sqlstate\": " << jsonOrNull(row.sqlState)
            << ", \"message\": " << json(row.message) << ", \"text\": " << json(row.text) << "}";
    }
    out << "]}";
    return out.str();
}

// The companies under way, for the progress line on standard error: one
// line for all of them, at most every 200 ms on a terminal, every two
// seconds in a log, taken away before any other line is printed. The jobs
// report to it from their threads.
class DryRunProgress {
public:
    explicit DryRunProgress(int companies)
        : line_(std::cerr, std::chrono::milliseconds(200), std::chrono::seconds(2)), companies_(companies) {}

    void started(int number, const std::string& entry) {
        const std::lock_guard<std::mutex> hold(mutex_);
        // The progress line is taken off stderr before the started line, so the two never share a
        // line.
        line_.clear();
        std::cerr << texts::dryRunCompany(entry) << "..." << std::endl;
        active_.push_back({number, entry, 0, 0, "", ""});
    }
    // The callbacks are bound to the company's number and come from its job's thread; each one
    // takes the mutex.
    DryRunWatchers watchers(int number) {
        return {[this, number](int done, int total) { reached(number, done, total); },
                [this, number](const std::string& what) { waiting(number, what); }};
    }
    void ended(int number) {
        const std::lock_guard<std::mutex> hold(mutex_);
        std::erase_if(active_, [number](const CompanyInProgress& c) { return c.number == number; });
        // When the last company ends, the line is removed so no stale progress remains.
        if (active_.empty()) line_.clear();
    }
    // Before a line of the report.
    void clear() {
        const std::lock_guard<std::mutex> hold(mutex_);
        line_.clear();
    }

private:
    // Called with the mutex held. It returns null once the company has ended, so late reports from
    // that company are ignored.
    CompanyInProgress* find(int number) {
        for (CompanyInProgress& c : active_)
            if (c.number == number) return &c;
        return nullptr;
    }
    void reached(int number, int done, int total) {
        const std::lock_guard<std::mutex> hold(mutex_);
        CompanyInProgress* c = find(number);
        if (!c) return;
        c->done = done;
        c->total = total;
        // Redraws the line from every active company, not only this one.
        line_.show(progressText(active_, companies_));
    }
    void waiting(int number, const std::string& what) {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (CompanyInProgress* c = find(number)) c->waiting = what;
        // An empty text only clears the company's wait; a non-empty one is also printed on a line
        // of its own after the progress line is removed.
        if (what.empty()) return;
        line_.clear();
        std::cerr << what << '\n';
    }

    // Guards active_ and every write made here through line_ or to std::cerr.
    std::mutex mutex_;
    consolefront::ProgressLine line_;
    int companies_;
    std::vector<CompanyInProgress> active_;
};

// The company's lines of the run log.
DryRunJournal::Company journalOf(const CompanyDryRun& c) {
    DryRunJournal::Company company{c.entry, c.database, c.dataSource, c.outcomeKey(), {}, c.seconds, nullptr};
    // A failed opening gives the connect cause unless it was interrupted, which carries no cause;
    // a connected company takes its error or its lock holders.
    if (!c.connection.opened && c.outcome != engine::DryRunOutcome::Interrupted)
        company.cause = connectCause(c.connection.failures);
    else if (!c.error.empty())
        company.cause = c.error;
    else if (c.outcome == engine::DryRunOutcome::LockedElsewhere)
        company.cause = c.holders;
    // rows points into c, so the entry is valid only while c lives.
    if (c.simulated && c.error.empty()) company.rows = &c.rows;
    return company;
}

}  // namespace

// Selects the companies, dry-runs them on options.jobs jobs and prints each in list order, as text
// or as a JSON array. It then writes the run log and returns the exit code.
int runDryRun(const Options& options) {
    const Selection chosen = selectCompanies(options);
    if (chosen.exitNow) return *chosen.exitNow;
    const engine::Credentials credentials = credentialsOf(options);
    const std::vector<std::string_view> statements = scriptTexts();
    // One flag shared by every job. StopOnSignals sets it, and each dry run checks it while
    // connecting and running.
    std::atomic<bool> stop{false};
    const StopOnSignals signals(stop);
    DryRunJournal journal(VELANTRIX_RELEASE_LABEL);
    if (options.json)
        std::cout << "[";
    else
        std::cout << texts::dryRunHeading(VELANTRIX_RELEASE_LABEL) << std::endl;
    bool allAnswered = true, attention = false;
    DryRunProgress progress(static_cast<int>(chosen.entries.size()));
    // Runs on a job and frames the company's dry run with started and ended, so the progress line
    // follows it.
    auto dryRun = [&](std::size_t i) {
        progress.started(static_cast<int>(i + 1), chosen.entries[i]);
        CompanyDryRun c = dryRunCompany(chosen.entries[i], credentials, statements, stop, options.rerun,
                                        progress.watchers(static_cast<int>(i + 1)));
        progress.ended(static_cast<int>(i + 1));
        return c;
    };
    // Called in list order; only here are allAnswered and attention updated and output written.
    auto report = [&](std::size_t i, const CompanyDryRun& c) {
        // Removes the stderr progress line before a report line goes to stdout, so the two do not
        // mix on a terminal.
        progress.clear();
        allAnswered = allAnswered && c.answered();
        attention = attention || c.rows.counts.needsAttention > 0;
        if (options.json)
            std::cout << (i ? ",\n " : "\n ") << jsonOf(c) << std::flush;
        else
            std::cout << textOf(c) << std::endl;
        journal.company(journalOf(c));
    };
    // Each company is printed, and its rows let go, as soon as those before it are.
    inListOrder<CompanyDryRun>(chosen.entries.size(), options.jobs, dryRun, report, stop);
    // Each element was written with a leading break, so two companies give "[\n {…},\n {…}\n]\n"
    // and none gives "[]\n".
    if (options.json)
        std::cout << (chosen.entries.empty() ? "]\n" : "\n]\n");
    else
        std::cout << texts::kDryRunEnd << '\n';
    std::cout.flush();
    journal.ended();
    // A log that cannot be written is only reported; it leaves the exit code alone.
    if (journal.failure()) std::cerr << texts::runLogUnwritable(journal.logPath().string(), *journal.failure()) << '\n';
    // Exit codes are checked in order: 128 plus the signal's number first (signal 2 gives 130),
    // then 1 if any company was not answered, then 3 if any row needs attention, else 0.
    if (signals.received()) return 128 + signals.received();
    if (!allAnswered) return 1;
    return attention ? 3 : 0;
}

}  // namespace app
