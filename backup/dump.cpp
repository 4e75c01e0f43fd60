#include "backup/dump.h"

#include <chrono>
#include <system_error>

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include "backup/texts.h"
#include "companies/company_register.h"
#include "engine/lock_holders.h"
#include "engine/texts.h"
#include "platform/db/connect.h"
#include "platform/db/db_error.h"
#include "platform/db/side_session.h"
#include "platform/db/timeouts.h"
#include "platform/system/system.h"

namespace fs = std::filesystem;

namespace backup {

namespace {

// How long the dump tool has to end after being asked to.
constexpr auto kStopGrace = std::chrono::seconds(5);
// At most this many of the dump tool's last lines are kept, each cut at
// this many bytes.
constexpr std::size_t kToolMessageLines = 50;
constexpr std::size_t kToolMessageBytes = 1024;

// The company's data source records that exist: its own, then the
// alternative one the connection falls back to. Empty when neither exists
// or the store cannot be read.
std::vector<DumpResult::Source> companyDataSources(const std::string& database) {
    const std::string dataSource = companies::dataSourceOf(database);
    std::vector<DumpResult::Source> found;
    for (const std::string& dsn : {dataSource, dataSource + std::string(companies::kAlternateSuffix)}) {
        try {
            if (auto record = db::readDataSource(dsn)) found.push_back({dsn, *record});
        } catch (const db::DbError&) {
            return {};
        }
    }
    return found;
}

// The updater's connect timeout in whole seconds, as libpq takes it.
std::string connectTimeoutSeconds() {
    return std::to_string(std::chrono::ceil<std::chrono::seconds>(db::connectTimeout()).count());
}

// True when a session opens on the record's server as the update's own
// connection would open it.
bool opens(const db::DataSourceRecord& record, const std::string& database, const std::string& user,
           const std::string& password) {
    const std::string host = hostOf(record), port = portOf(record);
    const std::string timeout = connectTimeoutSeconds();
    const std::string sslmode = record.sslmode.empty() ? "prefer" : record.sslmode;
    const std::string login = user.empty() ? record.username : user;
    const std::string secret = password.empty() ? record.password : password;
    const char* keys[] = {"host",    "port",            "dbname",           "user", "password",
                          "sslmode", "connect_timeout", "application_name", nullptr};
    const char* values[] = {host.c_str(),    port.c_str(),    database.c_str(),     login.c_str(), secret.c_str(),
                            sslmode.c_str(), timeout.c_str(), db::kApplicationName, nullptr};
    db::pg::readyMessages();
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    const bool ok = conn && PQstatus(conn) == CONNECTION_OK;
    PQfinish(conn);
    return ok;
}

// Nothing written for this long: the dump's session is looked at (and again
// as often while nothing comes).
constexpr auto kQuietBeforeLooking = std::chrono::seconds(2);
// A look (its own connection and two queries) takes at most this long.
constexpr auto kLookTimeout = std::chrono::seconds(5);

// The sessions holding the locks the dump tool's session waits for, named
// ("" when it waits for none, or the look failed: the dump goes on as
// before). The tool's session is the one of the program's name on the
// database, younger than the dump, waiting for a lock.
std::string dumpWaitsFor(const db::Database::Target& target, long long secondsRunning,
                         const std::atomic<bool>* stop) {
    struct Abandoned {};
    const auto start = std::chrono::steady_clock::now();
    db::Timeouts timeouts;
    timeouts.connect = kLookTimeout;
    try {
        db::SideSession look(target, timeouts, [&](const db::Wait&) {
            if ((stop && stop->load()) || std::chrono::steady_clock::now() - start > kLookTimeout) throw Abandoned{};
        });
        const db::pg::ResultPtr waiting = look.query(
            "SELECT array_to_string(pg_blocking_pids(pid), ',') FROM pg_stat_activity WHERE datname = $1 AND "
            "application_name = $2 AND pid <> pg_backend_pid() AND wait_event_type = 'Lock' AND "
            "backend_start >= now() - make_interval(secs => $3::int) ORDER BY backend_start",
            {target.dbname, db::kApplicationName, std::to_string(secondsRunning + 2)});
        std::vector<int> pids;
        for (int r = 0; r < PQntuples(waiting.get()); ++r) {
            std::istringstream list(PQgetvalue(waiting.get(), r, 0));
            for (std::string pid; std::getline(list, pid, ',');)
                if (!pid.empty() && std::find(pids.begin(), pids.end(), std::stoi(pid)) == pids.end())
                    pids.push_back(std::stoi(pid));
        }
        if (pids.empty()) return {};
        return engine::texts::describeSessions(engine::sessionsFrom(look.query(engine::sessionsByPidSql(pids)).get()));
    } catch (const Abandoned&) {
        return {};
    } catch (const std::exception&) {
        return {};
    }
}

// Why the tool could not be started, in the user's words.
std::string startFailure(const sys::Child& child, const std::string& tool, const fs::path& output) {
    switch (child.failure()) {
        case sys::StartFailure::OutputFile:
            return texts::partialNotCreated(output.string(), child.error());
        case sys::StartFailure::NotFound:
            return texts::toolNotFound(tool);
        case sys::StartFailure::NotPermitted:
            return texts::toolNotPermitted(tool);
        case sys::StartFailure::NotExecutable:
            return texts::toolNotExecutable(tool);
        default:
            return texts::toolNotStarted(tool, child.error());
    }
}

}  // namespace

#ifdef _WIN32
std::string shellQuote(std::string_view word) {
    // The command interpreter's quoting: double quotes around a word with
    // anything but these characters.
    constexpr std::string_view safe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.,/\\:@+";
    if (!word.empty() && word.find_first_not_of(safe) == std::string_view::npos) return std::string(word);
    return "\"" + std::string(word) + "\"";
}
#else
std::string shellQuote(std::string_view word) {
    // No "=": a leading word "A=b" would be taken as a variable assignment.
    constexpr std::string_view safe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.,/:@%+";
    if (!word.empty() && word.find_first_not_of(safe) == std::string_view::npos) return std::string(word);
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
#endif

bool dumpComplete(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The completion comment is followed by a few lines at most.
    const std::streamoff tail = std::min<std::streamoff>(size, 4096);
    in.seekg(size - tail);
    std::string text(static_cast<std::size_t>(tail), '\0');
    in.read(text.data(), tail);
    const std::string line = "-- PostgreSQL database dump complete";
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        const bool startsLine = at == 0 || text[at - 1] == '\n';
        const std::size_t end = at + line.size();
        const bool endsLine = end < text.size() && (text[end] == '\n' || text[end] == '\r');
        if (startsLine && endsLine) return true;
    }
    return false;
}

bool customDumpComplete(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[5] = {};
    return in.read(signature, sizeof signature) && std::string_view(signature, sizeof signature) == "PGDMP";
}

std::string explainDumpFailure(int exitStatus, const std::vector<std::string>& toolMessages) {
    // The tool's error line says most; its later lines only add hints.
    std::string message;
    for (const std::string& line : toolMessages)
        if (line.find("error:") != std::string::npos || line.find("FATAL:") != std::string::npos) {
            message = line;
            break;
        }
    if (message.empty())
        for (auto it = toolMessages.rbegin(); it != toolMessages.rend() && message.empty(); ++it) message = *it;
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
    std::string all;
    for (const std::string& line : toolMessages) all += line + "\n";
    auto says = [&](std::string_view text) { return all.find(text) != std::string::npos; };
    std::string cause;
    if (says("password authentication failed"))
        cause = texts::kPasswordRefused;
    else if (says("no password supplied"))
        cause = texts::kPasswordMissing;
    else if (says("role \"") && says("does not exist"))
        cause = texts::kUserMissing;
    else if (says("database \"") && says("does not exist"))
        cause = texts::kDatabaseMissing;
    else if (says("Connection refused") || says("could not connect") || says("timeout expired") ||
             says("could not translate host name") || says("No route to host") || says("Network is unreachable"))
        cause = texts::kServerUnreachable;
    else if (says("permission denied"))
        cause = texts::kNoReadRight;
    else if (says("server version mismatch"))
        cause = texts::kToolTooOld;
    else if (says("No space left on device"))
        cause = texts::kDiskFull;
    else if (exitStatus > 128)
        cause = texts::toolKilled(exitStatus - 128);
    else
        cause = texts::toolExitStatus(exitStatus);
    return message.empty() ? cause : texts::toolSays(cause, message);
}

std::string hostOf(const db::DataSourceRecord& record) {
    return record.servername.empty() ? "localhost" : record.servername;
}
std::string portOf(const db::DataSourceRecord& record) { return record.port.empty() ? "5432" : record.port; }

DumpResult dumpDatabase(const DumpRequest& request) {
    DumpResult result;
    // The server would cut the name short and the tool dump another database.
    if (request.database.size() > db::kMaxNameBytes) {
        result.failure = db::nameTooLong(request.database);
        return result;
    }
    std::string host, port, user = request.user, password = request.password, sslmode;
    if (request.server) {
        host = request.server->host;
        port = request.server->port;
        user = request.server->user;
        password = request.server->password;
        sslmode = request.server->sslmode;
    } else {
        // Without a record the dump would go to the tool's own default server.
        const std::vector<DumpResult::Source> records = companyDataSources(request.database);
        if (records.empty()) {
            result.outcome = DumpResult::Outcome::NoDataSource;
            return result;
        }
        // The server the update reaches: the first record whose connection
        // opens (the alternative one when the company's own points at a
        // server that cannot be reached), else the company's own, for the
        // tool to say why.
        result.dataSource = records.front();
        for (const DumpResult::Source& candidate : records) {
            if (opens(candidate.record, request.database, user, password)) {
                result.dataSource = candidate;
                break;
            }
        }
        host = result.dataSource->record.servername;
        port = result.dataSource->record.port;
        sslmode = result.dataSource->record.sslmode;
    }
    std::error_code ec;
    result.folder = request.folder.empty() ? fs::current_path(ec) : fs::absolute(request.folder, ec);
    result.fileName = request.database + "_backup_" + sys::localTime("%Y-%m-%d-%H-%M-%S") + (request.custom ? ".dump" : "");
    // The dump tool goes to the server of the company's data source, not to
    // its own default one.
    result.arguments = {request.tool.string()};
    if (!host.empty()) result.arguments.insert(result.arguments.end(), {"-h", host});
    if (!port.empty()) result.arguments.insert(result.arguments.end(), {"-p", port});
    result.arguments.insert(result.arguments.end(), {"-U", user});
    if (request.custom) result.arguments.push_back("-Fc");
    result.arguments.push_back(request.database);
    // The command offered for a dump by hand writes its file with -f, under
    // a umask that keeps it private: pg_dump makes its file as the umask
    // says, and a usual one leaves a shell's ">" readable by everyone.
    std::vector<std::string> manual = result.arguments;
    manual.insert(manual.end() - 1, {"-f", result.fileName});
#ifndef _WIN32
    result.command = "umask 077 &&";
#endif
    for (const std::string& word : manual) result.command += (result.command.empty() ? "" : " ") + shellQuote(word);

    // A partial dump never carries the backup's name: the output goes to a
    // hidden name beside it, which no one can guess and plant beforehand,
    // and is renamed only once it is known complete.
    const fs::path target = result.file();
    const fs::path partial = result.folder / ("." + result.fileName + "." + sys::unpredictableName() + ".partial");
    if (!fs::is_directory(result.folder, ec)) {
        result.failure = texts::folderMissing(result.folder.string());
        return result;
    }
    if (!sys::folderWritable(result.folder)) {
        result.failure = texts::folderNotWritable(result.folder.string());
        return result;
    }
    // What a killed dump of this company left here goes; a partial that a
    // running dump still writes is locked and stays.
    const std::string prefix = "." + request.database + "_backup_";
    for (const fs::directory_entry& entry : fs::directory_iterator(result.folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 8 ||
            name.compare(name.size() - 8, 8, ".partial") != 0)
            continue;
        if (sys::removeIfAbandoned(entry.path())) result.removedPartials.push_back(entry.path());
    }

    std::vector<std::string> argv = result.arguments;
    // No console to ask in: without a password the tool must fail, not wait.
    argv.insert(argv.begin() + 1, "--no-password");
    sys::RunOptions options;
    // The database client's variables go to the dump tool, and to it alone.
    options.withheld.clear();
    options.environment.emplace_back("PGPASSWORD", password);
    // The connection settings the updater's own connections use.
    if (!sslmode.empty()) options.environment.emplace_back("PGSSLMODE", sslmode);
    options.environment.emplace_back("PGCONNECT_TIMEOUT", connectTimeoutSeconds());
    options.environment.emplace_back("PGAPPNAME", db::kApplicationName);
    options.output = sys::Stream::newFile(partial);
    // Only its last lines are kept, each cut: a tool that floods its
    // standard error costs us no memory.
    options.errors = sys::Stream::capture();
    options.capture = {kToolMessageLines, kToolMessageBytes};
    // In its own group the terminal's Ctrl-C no longer reaches it: it must
    // end with us however we end.
    options.endWithParent = true;
    bool cancelled = false;
    {
        // A stop ends the dump tool and removes its partial before the
        // program ends.
        const sys::OrderlyStop orderly;
        // The child goes before the partial is renamed or removed: on
        // Windows what it held may keep the file while the child is ours.
        sys::Child child;
        if (!child.start(argv, options)) {
            result.failure = startFailure(child, argv[0], partial);
            fs::remove(partial, ec);  // made before the start failed
            return result;
        }
        const auto started = std::chrono::steady_clock::now();
        const db::Database::Target server{host, port, request.database, user, password, sslmode};
        std::uintmax_t lastWritten = 0;
        auto lastGrowth = started, lastLook = started;
        bool waitShown = false;
        while (!child.wait(std::chrono::milliseconds(100))) {
            if (request.stop && request.stop->load()) {
                child.stop(kStopGrace);
                cancelled = true;
                break;
            }
            std::uintmax_t written = fs::file_size(partial, ec);
            if (ec) written = 0;
            const auto now = std::chrono::steady_clock::now();
            const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now - started).count();
            if (request.progress) request.progress(written, seconds);
            if (written != lastWritten) {
                lastWritten = written;
                lastGrowth = now;
                if (waitShown && request.waiting) request.waiting("");
                waitShown = false;
            } else if (request.waiting && now - lastGrowth >= kQuietBeforeLooking &&
                       now - lastLook >= kQuietBeforeLooking) {
                const std::string holders = dumpWaitsFor(server, seconds, request.stop);
                lastLook = std::chrono::steady_clock::now();
                if (!holders.empty() || waitShown) request.waiting(holders);
                waitShown = !holders.empty();
            }
        }
        if (waitShown) request.waiting("");
        result.toolMessages = child.capturedErrors();
        result.toolExitStatus = child.exitStatus();
    }
    if (cancelled) {
        fs::remove(partial, ec);
        result.outcome = DumpResult::Outcome::Cancelled;
        return result;
    }
    if (result.toolExitStatus != 0) {
        result.failure = texts::toolExitStatus(result.toolExitStatus);
        result.toolFailureExplained = explainDumpFailure(result.toolExitStatus, result.toolMessages);
    } else if (!(request.custom ? customDumpComplete(partial) : dumpComplete(partial)))
        result.failure = texts::kDumpIncomplete;
    else if (std::optional<std::string> refused = sys::renameOwnFile(partial, target))
        result.failure = texts::notRenamed(*refused);
    if (!result.failure.empty()) {
        fs::remove(partial, ec);
        return result;
    }
    result.outcome = DumpResult::Outcome::Saved;
    return result;
}

}  // namespace backup
