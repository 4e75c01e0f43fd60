#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/database.h"

// One dump of a company database with the dump tool, without a window: the
// backup dialog's and the update run's (--backup-before). It runs on the
// caller's thread and waits there.
namespace backup {

struct DumpRequest {
    std::filesystem::path tool;  // resolved (sys::resolveProgram)
    std::string database;
    std::filesystem::path folder;  // empty: the current folder
    std::string user, password;
    bool custom = false;  // the tool's custom archive, else plain SQL
    // The server to dump from; without it, the company's data source record
    // whose connection opens (its own, else "<name>_IP"), as the update
    // connects.
    std::optional<db::Database::Target> server;
    // When it turns true the dump is stopped and its partial file removed.
    const std::atomic<bool>* stop = nullptr;
    // Told about every 100 ms while the tool runs: bytes written, seconds spent.
    std::function<void(std::uintmax_t bytes, long long seconds)> progress;
    // Told while the tool waits for locks that other sessions hold (nothing
    // written for a few seconds, its session waiting on the server), with a
    // text naming those sessions, again every few seconds; "" when the wait
    // is over.
    std::function<void(const std::string& holders)> waiting;
};

struct DumpResult {
    enum class Outcome { Saved, Failed, Cancelled, NoDataSource };
    Outcome outcome = Outcome::Failed;
    std::filesystem::path folder;  // absolute
    std::string fileName;          // the backup's name in `folder`
    // The tool and its arguments, and the command a user would type (without
    // the options only the program needs, its output sent to `fileName`).
    std::vector<std::string> arguments;
    std::string command;
    // The data source whose server the dump went to (none with a given server).
    struct Source {
        std::string name;
        db::DataSourceRecord record;
    };
    std::optional<Source> dataSource;
    // Partials of killed dumps of the same company that were removed.
    std::vector<std::filesystem::path> removedPartials;
    // The tool's last lines on its standard error, and why the dump failed.
    std::vector<std::string> toolMessages;
    std::string failure;
    // A tool that ran and failed, explained in the user's words with its own
    // message (see explainDumpFailure).
    std::string toolFailureExplained;
    // The tool's exit status when it ran and ended, else -1.
    int toolExitStatus = -1;

    // Why the dump failed, in the user's words.
    const std::string& why() const { return toolFailureExplained.empty() ? failure : toolFailureExplained; }

    std::filesystem::path file() const { return folder / fileName; }
};

// Dumps the database into a file named <database>_backup_<local time>
// (".dump" for the custom archive) in the folder, readable by its owner
// only. The tool writes to a hidden partial file of a name no one can guess,
// locked while it is written; the backup gets its name only once it is
// known complete. A partial that a killed dump of the same company left in
// the folder is removed first.
DumpResult dumpDatabase(const DumpRequest& request);

// One word for a POSIX shell: unchanged when it has nothing the shell would
// interpret, else single-quoted (on Windows, for the command interpreter:
// double-quoted).
std::string shellQuote(std::string_view word);

// True when the tail of the file holds the dump tool's completion line.
bool dumpComplete(const std::filesystem::path& file);
// True when the file is a custom-format archive: not empty and starting with
// its signature (the format has no completion line).
bool customDumpComplete(const std::filesystem::path& file);

// Why the dump tool failed, in the user's words, with its own message
// quoted: from its exit status and the last lines of its standard error.
std::string explainDumpFailure(int exitStatus, const std::vector<std::string>& toolMessages);

// The host and port a record points at, with the defaults of the client.
std::string hostOf(const db::DataSourceRecord& record);
std::string portOf(const db::DataSourceRecord& record);

}  // namespace backup
