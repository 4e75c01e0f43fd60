// velantrix-update: brings every company database of this workstation to the
// schema and reference data of this release.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/run_log.h"
#include "app/texts.h"
#include "platform/db/timeouts.h"
#include "platform/system/system.h"

int main(int argc, char** argv) {
    // A crash never reads as status 3, "updated, rows to verify".
    sys::abortAsOnLinux();
    // The texts the console shows are UTF-8, as are the arguments.
    const sys::Utf8Console console;
    const app::ParsedCommandLine parsed = app::parseCommandLine(sys::arguments(argc, argv));
    if (parsed.exitNow) return *parsed.exitNow;
    const app::Options& options = parsed.options;
    {
        // The run log names what was asked for; an argument with blanks is quoted.
        std::string commandLine = "velantrix-update";
        for (const std::string& arg : sys::arguments(argc, argv))
            commandLine += " " + (!arg.empty() && arg.find_first_of(" \t'\"") == std::string::npos
                                      ? arg
                                      : "'" + arg + "'");
        app::setInvocation(std::move(commandLine));
    }
    // Said once, before any connection waits by the default instead.
    if (const std::optional<std::string> refused = db::connectTimeoutRefused())
        std::cerr << app::texts::connectTimeoutIgnored(*refused, db::kConnectTimeout.count()) << std::endl;
    if (options.backup()) return app::runBackup(options);
    if (options.status) return app::runStatus(options);
    if (options.schemaCheck) return app::runSchemaCheck(options);
    if (options.pendingEntry) return app::runPending(options);
    if (options.dryRun) return app::runDryRun(options);
    // The window keeps the serial run over the whole list.
    if (options.jobs > 1 || !options.only.empty() || options.backupBefore || options.rerun || options.console ||
        !app::displayAvailable())
        return app::runConsole(options);
    return app::runWindowed(argc, argv, options);
}
