// Where each company database stands, and what a pass would attempt on one:
// read without changing anything in a database or in the registry store.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/fleet_commands.h"
#include "app/in_list_order.h"
#include "app/credentials.h"
#include "app/texts.h"
#include "platform/db/connect.h"
#include "companies/company_register.h"
#include "engine/company_connection.h"
#include "engine/lock_holders.h"
#include "engine/status.h"
#include "engine/texts.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "platform/text/utf8.h"
#include "script/builder.h"
#include "script/listing.h"
#include "velantrix_release.h"

namespace app {

namespace {

// Nothing that only reads waits long: a company's connection and its read
// each end within these, whatever the server or the network does.
db::Timeouts readerTimeouts() {
    db::Timeouts t;
    t.connect = std::chrono::seconds(5);
    t.keepalivesIdle = std::chrono::seconds(2);
    t.keepalivesInterval = std::chrono::seconds(1);
    t.keepalivesCount = 3;
    t.tcpUserTimeout = std::chrono::seconds(5);
    return t;
}
constexpr std::chrono::seconds kReadDeadline{8};

}  // namespace

CompanyStatus readCompany(const std::string& entry, const engine::Credentials& credentials,
                          const std::vector<std::string_view>* statements, const AlsoRead& alsoRead) {
    const companies::Identity company = companies::identityOf(entry);
    CompanyStatus result{entry, company.database, {}, {}, {}, {}, 0, false, {}, {}};
    // The server would cut the name short and answer for another database.
    if (company.database.size() > db::kMaxNameBytes) {
        result.unknownCause = db::nameTooLong(company.database);
        return result;
    }
    db::Database connection;
    connection.SetDatabaseName("stare");
    connection.timeouts = readerTimeouts();
    result.connection = engine::openCompany(connection, company, credentials);
    if (!result.connection.opened) return result;
    result.dataSource = result.connection.dataSource;
    const auto started = std::chrono::steady_clock::now();
    connection.SetWaitHandler([started](const db::Wait&) {
        if (std::chrono::steady_clock::now() - started > kReadDeadline)
            throw db::ConnectionLost(engine::texts::kServerDoesNotAnswer, "08006");
    });
    auto lockedOut = [&](const db::DbError& error) {
        try {
            result.holders = engine::logTableHolders(connection);
        } catch (const db::DbError&) {
        }
        result.unknownCause = result.holders.empty()
                                  ? texts::statusNoAnswerInTime(error.what())
                                  : texts::statusLogTablesLocked(engine::texts::describeSessions(result.holders));
    };
    try {
        result.status = engine::citesteStarea(connection, VELANTRIX_RELEASE_LABEL, statements);
        result.pendingCount = result.status.pendingRows.size();
        if (alsoRead) alsoRead(connection, result.status);
        result.read = true;
    } catch (const db::Conflict& error) {
        lockedOut(error);
    } catch (const db::Canceled& error) {
        lockedOut(error);
    } catch (const db::ConnectionLost& error) {
        result.unknownCause = error.what();
    } catch (const std::exception& error) {
        result.readError = error.what();
    }
    connection.Close();
    return result;
}

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

std::optional<std::vector<std::string>> selectEntries(const std::vector<std::string>& registered,
                                                      const std::vector<std::string>& only) {
    if (only.empty()) return registered;
    // The naming rule upper-cases entries: ro123 names RO123's database.
    auto sameLetters = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
               });
    };
    std::vector<bool> chosen(registered.size(), false);
    for (const std::string& wanted : only) {
        const auto exact = std::find(registered.begin(), registered.end(), wanted);
        bool found = exact != registered.end();
        if (found) {
            chosen[static_cast<std::size_t>(exact - registered.begin())] = true;
        } else {
            for (std::size_t i = 0; i < registered.size(); ++i)
                if (sameLetters(registered[i], wanted)) chosen[i] = found = true;
        }
        if (!found) {
            std::cerr << "velantrix-update: '" << wanted << "' is not in the company register; its entries: "
                      << (registered.empty() ? std::string("(none)") : joined(registered, ", ")) << '\n';
            return std::nullopt;
        }
    }
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < registered.size(); ++i)
        if (chosen[i]) entries.push_back(registered[i]);
    return entries;
}

engine::Credentials credentialsOf(const Options& options) {
    if (!options.user) return {};
    const std::string user = companies::trim(*options.user);
    return {user, readPassword(options, user)};
}

std::vector<std::string_view> scriptTexts() {
    std::vector<std::string_view> texts;
    for (const script::ScriptRow& row : script::rowsInOrder()) texts.push_back(row.text);
    return texts;
}

Selection selectCompanies(const Options& options) {
    Selection result;
    std::optional<std::vector<std::string>> registered;
    try {
        registered = companies::intrarileRegistrului();
    } catch (const std::exception& error) {
        std::cerr << "velantrix-update: the company register cannot be read: " << error.what() << '\n';
        result.exitNow = 1;
        return result;
    }
    if (!registered) {
        // Under sudo or cron the store may not be the one meant: name it.
        std::cerr << "velantrix-update: there is no company register (" << companies::kRegisterKey
                  << ") in the registry store " << reg::storeFolder().string() << '\n';
        result.exitNow = 1;
        return result;
    }
    std::optional<std::vector<std::string>> chosen = selectEntries(*registered, options.only);
    if (!chosen) {
        result.exitNow = 2;
        return result;
    }
    result.entries = std::move(*chosen);
    return result;
}

std::string connectionError(const engine::ConnectResult& connection) {
    std::vector<std::string> parts;
    for (const engine::ConnectAttempt& attempt : connection.failures) {
        // libpq's messages run over several lines; a cell of the table holds one.
        std::string message;
        for (char c : attempt.message) message += (c == '\n' || c == '\t' || c == '\r') ? ' ' : c;
        while (!message.empty() && message.back() == ' ') message.pop_back();
        parts.push_back(attempt.dataSource + ": " + message +
                        (attempt.sqlState.empty() ? "" : " (SQLSTATE " + attempt.sqlState + ")"));
    }
    return joined(parts, "; ");
}

const char* stateKey(engine::ReleaseState state) {
    switch (state) {
        case engine::ReleaseState::Done:
            return "done";
        case engine::ReleaseState::InProgress:
            return "in_progress";
        case engine::ReleaseState::Interrupted:
            return "interrupted";
        case engine::ReleaseState::Never:
            return "never";
    }
    return "never";
}

// A JSON string. Texts come from the register, the data source records and
// the server, and may hold anything: quotes and backslashes are escaped,
// control characters written as \u00XX, and each byte that is not part of
// valid UTF-8 is written as the character of the same number, \u0080 to
// \u00ff (as if the text were Latin-1), so that the output is always valid.
std::string json(std::string_view text) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto u = static_cast<unsigned char>(c);
        const std::size_t length = utf8::sequenceLength(text.substr(at));
        if (length > 1) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        ++at;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20 || u >= 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string jsonOrNull(const std::string& text) { return text.empty() ? "null" : json(text); }

namespace {

// What can be done about the company, from where it stands now alone:
// "none", "verify", "update", "resume", "wait", "retry" or "check_connection".
const char* actionKey(const CompanyStatus& c) {
    if (!c.connection.opened || (!c.read && c.unknownCause.empty())) return "check_connection";
    if (!c.unknownCause.empty()) return "retry";
    switch (c.status.state) {
        case engine::ReleaseState::Done:
            return c.status.toVerify.counts.needsAttention > 0 ? "verify" : "none";
        case engine::ReleaseState::InProgress:
            return "wait";
        case engine::ReleaseState::Interrupted:
            return "resume";
        case engine::ReleaseState::Never:
            return "update";
    }
    return "update";
}

void printJson(const std::vector<CompanyStatus>& companies) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < companies.size(); ++i) {
        const CompanyStatus& c = companies[i];
        const engine::DatabaseStatus& s = c.status;
        out << (i ? ",\n " : "\n ") << "{\"entry\": " << json(c.entry) << ", \"database\": " << json(c.database)
            << ", \"data_source\": " << jsonOrNull(c.dataSource);
        out << ", \"connection\": {\"ok\": " << (c.connection.opened ? "true" : "false")
            << ", \"error\": " << jsonOrNull(c.connection.opened ? c.readError : connectionError(c.connection))
            << ", \"sqlstate\": "
            << (c.connection.opened || c.connection.failures.empty()
                    ? "null"
                    : jsonOrNull(c.connection.failures.front().sqlState))
            << ", \"attempts\": [";
        for (std::size_t a = 0; a < c.connection.failures.size(); ++a) {
            const engine::ConnectAttempt& attempt = c.connection.failures[a];
            out << (a ? ", " : "") << "{\"data_source\": " << json(attempt.dataSource)
                << ", \"message\": " << json(attempt.message) << ", \"sqlstate\": " << jsonOrNull(attempt.sqlState)
                << "}";
        }
        out << "]}, \"action\": \"" << actionKey(c) << "\"";
        if (!c.unknownCause.empty()) {
            out << ", \"release\": {\"label\": " << json(VELANTRIX_RELEASE_LABEL)
                << ", \"state\": \"unknown\", \"cause\": " << json(c.unknownCause)
                << ", \"started_at\": null, \"ended_at\": null, \"holder\": ";
            if (!c.holders.empty()) {
                const engine::Session& h = c.holders.front();
                out << "{\"pid\": " << h.pid << ", \"application_name\": " << json(h.applicationName)
                    << ", \"user\": " << json(h.user) << ", \"client_addr\": " << jsonOrNull(h.clientAddress)
                    << ", \"since\": " << jsonOrNull(h.since) << "}";
            } else {
                out << "null";
            }
            out << "}, \"pending_rows\": null, \"last_pass\": null, \"tables\": null}";
            continue;
        }
        if (!c.read) {
            out << ", \"release\": null, \"pending_rows\": null, \"last_pass\": null, \"tables\": null}";
            continue;
        }
        out << ", \"release\": {\"label\": " << json(VELANTRIX_RELEASE_LABEL) << ", \"state\": \"" << stateKey(s.state)
            << "\", \"started_at\": " << jsonOrNull(s.openSince)
            << ", \"ended_at\": " << jsonOrNull(s.state == engine::ReleaseState::Done ? s.endedAt : "")
            << ", \"holder\": ";
        if (!s.holders.empty()) {
            const engine::Session& h = s.holders.front();
            out << "{\"pid\": " << h.pid << ", \"application_name\": " << json(h.applicationName)
                << ", \"user\": " << json(h.user) << ", \"client_addr\": " << jsonOrNull(h.clientAddress)
                << ", \"since\": " << jsonOrNull(h.since) << "}";
        } else {
            out << "null";
        }
        out << "}, \"pending_rows\": " << c.pendingCount << ", \"last_pass\": ";
        if (s.lastPass)
            out << "{\"label\": " << json(s.lastPass->label) << ", \"started_at\": " << json(s.lastPass->startedAt)
                << ", \"ended_at\": " << jsonOrNull(s.lastPass->endedAt) << ", \"outcome\": \"" << s.lastPass->outcome
                << "\"}";
        else
            out << "null";
        out << ", \"tables\": {\"logupdate\": " << (s.hasLogupdate ? "true" : "false")
            << ", \"frazeupgrade\": " << (s.hasFrazeupgrade ? "true" : "false") << "}";
        // The rows kept as needing attention, when the release is done.
        out << ", \"to_verify\": {\"rows\": " << s.toVerify.counts.needsAttention << ", \"listed\": [";
        for (std::size_t r = 0; r < s.toVerify.attention.size(); ++r) {
            const engine::AttentionRow& row = s.toVerify.attention[r];
            out << (r ? ", " : "") << "{\"row\": " << row.number << ", \"sqlstate\": " << jsonOrNull(row.sqlState)
                << ", \"message\": " << json(row.message) << ", \"text\": " << json(row.text) << "}";
        }
        out << "]}}";
    }
    out << (companies.empty() ? "]\n" : "\n]\n");
    std::cout << out.str();
}

}  // namespace

std::string releaseText(const engine::DatabaseStatus& s) {
    std::string holder;
    if (!s.holders.empty()) {
        const engine::Session& h = s.holders.front();
        holder = " (" + texts::statusHolder(h.applicationName, h.user, h.clientAddress, h.since) + ")";
    }
    switch (s.state) {
        case engine::ReleaseState::Done:
            return texts::kStatusDone + s.endedAt + holder;
        case engine::ReleaseState::InProgress:
            return texts::kStatusInProgress + texts::statusSince(s.openSince) + holder;
        case engine::ReleaseState::Interrupted:
            return texts::kStatusInterrupted + texts::statusSince(s.openSince) + holder;
        case engine::ReleaseState::Never:
            return (s.hasLogupdate ? texts::kStatusNever : texts::kStatusNoLogupdate) + holder;
    }
    return {};
}

namespace {

// A cell of the table; a cause (why a company could not be opened or read)
// may run long, and is cut to the terminal's width.
struct Cell {
    std::string text;
    bool cause = false;
};

// A cause cut on a terminal keeps at least this many columns, however little
// room the other columns leave it.
constexpr std::size_t kCauseColumnsAtLeast = 40;

// `columns`: the terminal's width, when causes are cut to it.
void printTable(const std::vector<CompanyStatus>& companies, std::optional<std::size_t> columns) {
    std::vector<std::vector<Cell>> rows(1);
    for (const char* heading : texts::kStatusHeadings) rows.front().push_back({heading});
    for (const CompanyStatus& c : companies) {
        std::vector<Cell> row{{c.entry}, {c.database}, {c.dataSource.empty() ? "-" : c.dataSource}};
        const std::string action = texts::statusAction(actionKey(c));
        if (!c.connection.opened && !c.unknownCause.empty()) {
            row.insert(row.end(), {{"-"}, {texts::kStatusUnknown + c.unknownCause, true}, {action}, {"-"}});
        } else if (!c.connection.opened) {
            row.insert(row.end(),
                       {{texts::kStatusNotConnected + connectionError(c.connection), true}, {"-"}, {action}, {"-"}});
        } else if (!c.unknownCause.empty()) {
            row.insert(row.end(), {{"ok"}, {texts::kStatusUnknown + c.unknownCause, true}, {action}, {"-"}});
        } else if (!c.read) {
            row.insert(row.end(), {{texts::kStatusReadFailed + c.readError, true}, {"-"}, {action}, {"-"}});
        } else {
            const engine::DatabaseStatus& s = c.status;
            row.push_back({"ok"});
            row.push_back({releaseText(s)});
            // No figure that depends on the passes made so far: what can be done.
            const long long toVerify = s.toVerify.counts.needsAttention;
            row.push_back({(toVerify > 0 ? texts::statusToVerify(toVerify) : "") + action +
                           (s.hasFrazeupgrade ? "" : texts::kStatusNoFrazeupgrade)});
            row.push_back({s.lastPass ? s.lastPass->label + " | " + s.lastPass->startedAt + " - " +
                                            (s.lastPass->endedAt.empty() ? "..." : s.lastPass->endedAt) + " | " +
                                            texts::statusOutcome(s.lastPass->outcome)
                                      : "-"});
        }
        rows.push_back(std::move(row));
    }
    // Every column as wide as its widest cell, in the columns a terminal
    // shows (a "ș" takes one, whatever its bytes); the last is not padded.
    // On a terminal the causes first count for nothing: a server's long
    // message would widen its column for every company. Each column of
    // causes then takes the room the others leave on the terminal's line,
    // and a cause longer than that is cut.
    const std::size_t count = rows.front().size();
    std::vector<std::size_t> width(count, 0);
    std::vector<bool> causes(count, false);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < count; ++i) {
            if (columns && row[i].cause) {
                causes[i] = true;
                continue;
            }
            width[i] = std::max(width[i], utf8::displayWidth(row[i].text));
        }
    for (std::size_t i = 0; i < count && columns; ++i) {
        if (!causes[i]) continue;
        std::size_t others = 2 * (count - 1);
        for (std::size_t j = 0; j < count; ++j)
            if (j != i) others += width[j];
        const std::size_t room = std::max(kCauseColumnsAtLeast, *columns > others ? *columns - others : 0);
        for (auto& row : rows) {
            if (!row[i].cause) continue;
            row[i].text = utf8::cutToWidth(row[i].text, room);
            width[i] = std::max(width[i], utf8::displayWidth(row[i].text));
        }
    }
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < count; ++i) {
            out += row[i].text;
            if (i + 1 < count) out += std::string(width[i] - utf8::displayWidth(row[i].text) + 2, ' ');
        }
        out += '\n';
    }
    out += texts::statusLabel(VELANTRIX_RELEASE_LABEL) + '\n';
    // Under the table, the rows to verify, as the run's details name them.
    for (const CompanyStatus& c : companies) {
        const engine::RowTally& kept = c.status.toVerify;
        for (const engine::AttentionRow& row : kept.attention)
            out += texts::attentionRow(c.entry, row.number, texts::withSqlState(row.message, row.sqlState), row.text) +
                   '\n';
        if (const long long unlisted = kept.counts.needsAttention - static_cast<long long>(kept.attention.size());
            unlisted > 0)
            out += texts::moreAttentionRows(c.entry, unlisted) + '\n';
    }
    // Last, the companies counted by what can be done about them.
    texts::StatusTotals totals;
    for (const CompanyStatus& c : companies) {
        const std::string key = actionKey(c);
        ++totals.companies;
        ++(key == "none"                        ? totals.upToDate
           : key == "update" || key == "resume" ? totals.toUpdate
           : key == "wait"                      ? totals.inProgress
           : key == "verify"                    ? totals.toVerify
                                                : totals.unknown);
    }
    out += texts::statusTotals(totals) + '\n';
    std::cout << out;
}

}  // namespace

int readJobs(const Options& options) { return options.jobsGiven ? options.jobs : kReadJobs; }

int runStatus(const Options& options) {
    const Selection chosen = selectCompanies(options);
    if (chosen.exitNow) return *chosen.exitNow;
    const engine::Credentials credentials = credentialsOf(options);
    // The table has no column for the rows a pass would attempt: only the JSON reads them.
    const std::vector<std::string_view> statements = options.json ? scriptTexts() : std::vector<std::string_view>{};
    std::vector<CompanyStatus> companies;
    companies.reserve(chosen.entries.size());
    bool allDone = true, toVerify = false;
    std::atomic<bool> never{false};
    inListOrder<CompanyStatus>(
        chosen.entries.size(), readJobs(options),
        [&](std::size_t i) {
            CompanyStatus c = readCompany(chosen.entries[i], credentials, options.json ? &statements : nullptr);
            // The JSON needs the count alone: a list of rows for each of a
            // thousand companies would be tens of megabytes.
            c.status.pendingRows = {};
            return c;
        },
        [&](std::size_t, CompanyStatus& c) {
            allDone = allDone && c.read && c.status.state == engine::ReleaseState::Done;
            toVerify = toVerify || c.status.toVerify.counts.needsAttention > 0;
            companies.push_back(std::move(c));
        },
        never);
    if (options.json) {
        printJson(companies);
    } else {
        // On a terminal, causes are cut to its width, unless --wide.
        const std::optional<int> columns = options.wide ? std::nullopt : sys::outputColumns();
        printTable(companies, columns ? std::optional<std::size_t>(static_cast<std::size_t>(*columns)) : std::nullopt);
    }
    // As the run's: 3 when every company is done but rows kept need attention.
    return !allDone ? 1 : toVerify ? 3 : 0;
}

int runPending(const Options& options) {
    Options one = options;
    one.only = {*options.pendingEntry};
    const Selection chosen = selectCompanies(one);
    if (chosen.exitNow) return *chosen.exitNow;
    const std::vector<std::string_view> statements = scriptTexts();
    const CompanyStatus company = readCompany(chosen.entries.front(), credentialsOf(options), &statements);
    if (!company.connection.opened && company.unknownCause.empty()) {
        std::cerr << "velantrix-update: " << texts::kStatusNotConnected << connectionError(company.connection) << '\n';
        return 1;
    }
    if (!company.unknownCause.empty()) {
        std::cerr << "velantrix-update: " << texts::kStatusUnknown << company.unknownCause << '\n';
        return 1;
    }
    if (!company.read) {
        std::cerr << "velantrix-update: " << texts::kStatusReadFailed << company.readError << '\n';
        return 1;
    }
    const auto& rows = script::rowsInOrder();
    std::string out;
    for (std::size_t i : company.status.pendingRows)
        out += std::to_string(rows[i].number) + '\t' + script::escapedRow(rows[i].text) + '\n';
    std::cout << out;
    return 0;
}

}  // namespace app
