#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's front ends and their command line.
class TForm1;

namespace app {

struct Options {
    bool console = false;
    // --backup ENTRY... or --backup-all, with their own options (--output
    // DIR, --pg-dump, --format); --user (and --password-stdin) serve the
    // update run as well.
    std::vector<std::string> backupEntries;
    bool backupAll = false;
    std::optional<std::string> backupOutput, user, dumpTool;
    bool backup() const { return backupAll || !backupEntries.empty(); }
    bool passwordFromStdin = false;
    // --format plain|custom for --backup.
    std::optional<std::string> dumpFormat;
    // --status [--json], --pending ENTRY; --only ENTRY (repeatable) and
    // --jobs N for the run on the console.
    bool status = false, json = false;
    // --wide: --status's causes whole on a terminal, as in a file.
    bool wide = false;
    // --dry-run [--json] [--only ENTRY]...
    bool dryRun = false;
    std::optional<std::string> pendingEntry;
    std::vector<std::string> only;
    int jobs = 1;
    bool jobsGiven = false;  // --jobs on the command line, else the default of each command
    // --jobs-per-server M: at most M of the --jobs passes on one server (0:
    // not given, the jobs shared among the servers).
    int jobsPerServer = 0;
    // --backup-before DIR: the run dumps each company into DIR before its
    // pass (with --pg-dump's tool).
    std::optional<std::string> backupBefore;
    // --rerun: the run (or --dry-run) passes the release again over the
    // companies where it is done, once the data that kept rows from taking
    // effect is mended.
    bool rerun = false;
    // --schema-check [--json] [--only ENTRY]...: the companies at this
    // release grouped by the structure of their schema.
    bool schemaCheck = false;
};

// What the command line asks for: options to run with, or an exit status
// right away (after --help, --version or a usage error, already printed).
struct ParsedCommandLine {
    Options options;
    std::optional<int> exitNow;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// True when a window can be shown.
bool displayAvailable();

int runWindowed(int argc, char** argv, const Options& options);
// The run on the console: over the whole list, or over --only's companies,
// --jobs of them at once.
int runConsole(const Options& options);
int runBackup(const Options& options);
int runStatus(const Options& options);
int runPending(const Options& options);
int runDryRun(const Options& options);
int runSchemaCheck(const Options& options);

struct CompanyInProgress;
// The progress of every company in progress, on one line (standard error):
// "Firma 2 din 12: ENTRY  1234/6151 (20%)", joined by " | ".
std::string progressText(const std::vector<CompanyInProgress>& active, int companies);

class StopOnSignals;
// The end of an update run on the console: the window closes (its exit step
// runs), the run log is named, and the exit status says whether every
// company was updated (0; 3 when rows of theirs need attention) or not (1),
// or which signal stopped the run.
int endConsoleRun(TForm1& form, const StopOnSignals& stop);
// The registered entries named by `only` (all when empty), in the register's
// order; an entry matches without regard to the case of its letters (an
// exact match first). Nullopt, after listing the register's entries on
// standard error, when one is not registered.
std::optional<std::vector<std::string>> selectEntries(const std::vector<std::string>& registered,
                                                      const std::vector<std::string>& only);

}  // namespace app
