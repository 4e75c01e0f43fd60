#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's front ends and their command line.
namespace app {

struct Options {
    bool console = false;
    // --backup ENTRY with its own options; --user (and --password-stdin)
    // serve the update run as well.
    std::optional<std::string> backupEntry, user, dumpTool;
    bool passwordFromStdin = false;
    // --format plain|custom for --backup.
    std::optional<std::string> dumpFormat;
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
int runConsole(const Options& options);
int runBackup(const Options& options);

}  // namespace app
