#include "engine/row_class.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

// The row's words in upper case, comments and blank runs dropped; enough of
// the front of the text to tell its kind.
std::string leadingWords(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && out.size() < 400) {
        const char c = text[i];
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
            out += ' ';
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == ',' || c == ';') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        ++i;
    }
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }
bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

bool oneOf(std::string_view state, std::initializer_list<std::string_view> states) {
    for (std::string_view s : states)
        if (state == s) return true;
    return false;
}

}  // namespace

StatementKind statementKind(std::string_view text) {
    const std::string w = leadingWords(text);
    if (startsWith(w, "INSERT ")) return StatementKind::Insert;
    if (startsWith(w, "CREATE UNIQUE INDEX ")) return StatementKind::CreateUniqueIndex;
    if (startsWith(w, "CREATE ")) return StatementKind::Create;
    if (startsWith(w, "DROP ")) return StatementKind::Drop;
    if (startsWith(w, "ALTER TABLE ")) {
        // One action per row in this script: the first action word decides.
        const std::size_t drop = w.find(" DROP ");
        const std::size_t add = w.find(" ADD ");
        const std::size_t alter = w.find(" ALTER ", 11);
        const std::size_t first = std::min({drop, add, alter});
        if (first == std::string::npos) return StatementKind::Other;
        // ALTER COLUMN ... DROP DEFAULT finds ALTER first and is no drop of an object.
        if (first == drop) return StatementKind::Drop;
        if (first == add) {
            if (contains(w, " UNIQUE") || contains(w, " PRIMARY KEY")) return StatementKind::AddUniqueOrKey;
            return StatementKind::Create;
        }
        if (contains(w, " SET NOT NULL")) return StatementKind::SetNotNull;
        return StatementKind::Other;
    }
    return StatementKind::Other;
}

bool asksBeyondAnAdministrator(std::string_view text) {
    const std::string w = leadingWords(text);
    for (std::string_view verb : {"UPDATE ", "INSERT INTO ", "DELETE FROM ", "ALTER TABLE ", "TRUNCATE "}) {
        if (!startsWith(w, verb)) continue;
        std::string target = w.substr(verb.size());
        if (startsWith(target, "ONLY ")) target.erase(0, 5);
        if (startsWith(target, "PG_CATALOG.")) target.erase(0, 11);
        if (startsWith(target, "\"PG_CATALOG\".")) target.erase(0, 13);
        if (startsWith(target, "PG_") || startsWith(target, "\"PG_")) return true;
    }
    for (std::string_view command : {"CREATE EXTENSION ", "ALTER EXTENSION ", "CREATE LANGUAGE ", "CREATE ROLE ",
                                     "ALTER ROLE ", "CREATE USER ", "ALTER USER ", "DROP ROLE ", "DROP USER ",
                                     "ALTER SYSTEM ", "CREATE EVENT TRIGGER ", "COPY "})
        if (startsWith(w, command)) return true;
    return contains(w, " OWNER TO ");
}

RowClass classifyRow(std::string_view text, std::string_view sqlState, bool atRecord) {
    if (atRecord) {
        // Its text is in the log already; any other failure of the log's
        // insertion is the log's own trouble, not the row's.
        return sqlState == "23505" ? RowClass::RecordedEarlier : RowClass::NeedsAttention;
    }
    // duplicate table, column, object, schema, function, database; a second primary key
    if (oneOf(sqlState, {"42P07", "42701", "42710", "42P06", "42723", "42P04", "42P16"}))
        return RowClass::AlreadyInPlace;
    // Syntax and definitions that are wrong on every database alike.
    if (oneOf(sqlState, {"42601", "42602", "42622", "42P02", "42P10", "42P13", "42P17", "42P18", "42611", "42702",
                         "42725", "42803", "0A000"}))
        return RowClass::ScriptFault;
    // Rights beyond any administrator's (a superuser's: pg_database, an
    // owner given to postgres): the loops let only such refusals through
    // as a row's own (asksBeyondAnAdministrator), so the row fails alike on
    // every database of the run.
    if (sqlState == "42501") return RowClass::ScriptFault;
    const StatementKind kind = statementKind(text);
    // An existing reference row: the insertion is already in place.
    if (sqlState == "23505" && kind == StatementKind::Insert) return RowClass::AlreadyInPlace;
    // Dropping what is gone already: undefined table, column, object, function.
    if (kind == StatementKind::Drop && oneOf(sqlState, {"42P01", "42703", "42704", "42883"}))
        return RowClass::AlreadyInPlace;
    return RowClass::NeedsAttention;
}

void RowCounts::add(RowClass c) {
    switch (c) {
        case RowClass::RecordedEarlier: ++recordedEarlier; return;
        case RowClass::AlreadyInPlace: ++alreadyInPlace; return;
        case RowClass::ScriptFault: ++scriptFault; return;
        case RowClass::NeedsAttention: ++needsAttention; return;
    }
}

std::string textStart(std::string_view text, std::size_t length) {
    std::string out;
    bool blank = false, cut = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = !out.empty();
            continue;
        }
        if (out.size() + (blank ? 1 : 0) >= length) {
            cut = true;
            break;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    if (cut) out += "...";
    return out;
}

const char* rowClassKey(RowClass c) {
    switch (c) {
        case RowClass::RecordedEarlier: return "recorded-earlier";
        case RowClass::AlreadyInPlace: return "already-in-place";
        case RowClass::ScriptFault: return "script-fault";
        case RowClass::NeedsAttention: return "needs-attention";
    }
    return "needs-attention";
}

}  // namespace engine
