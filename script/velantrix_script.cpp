// velantrix-script: the migration script of this release, for a person to
// read, count or review.
#include <iostream>
#include <string>

#include "script/builder.h"
#include "script/listing.h"
#include "script/statistics.h"
#include "velantrix_release.h"

namespace {

constexpr const char* kUsage =
    "Usage: velantrix-script --list | --stats | --sql | --version\n"
    "\n"
    "  --list   one line per row: the row number, a TAB, and the text with\n"
    "           backslash, TAB, CR and LF written as \\\\, \\t, \\r and \\n\n"
    "  --stats  the number of rows of each kind, and in all\n"
    "  --sql    the whole script as one file that psql can run (each row a\n"
    "           statement of its own, preceded by its number)\n"
    "  --version the release this script brings the databases to\n";

void list() {
    // escapedRow stops a line break inside a row from splitting its listing line.
    for (const script::ScriptRow& row : script::rowsInOrder()) std::cout << row.number << '\t' << script::escapedRow(row.text) << '\n';
}

void stats() {
    const script::Counts counts = script::count(script::rowsInOrder());
    // Kinds print in the order counts.byKind yields them; the alter actions print, indented by two
    // spaces, under ALTER TABLE alone.
    for (const auto& [kind, n] : counts.byKind) {
        std::cout << kind << '\t' << n << '\n';
        if (kind == "ALTER TABLE")
            for (const auto& [action, m] : counts.byAlterAction) std::cout << "  " << action << '\t' << m << '\n';
    }
    std::cout << "total\t" << counts.total << '\n';
}

void sql() {
    // Turning ON_ERROR_STOP off lets the later rows run after one fails.
    std::cout << "-- The migration script, row by row. Each row runs on its own; in a company\n"
                 "-- database the updater records every row that took effect in frazeupgrade.\n"
                 "\\set ON_ERROR_STOP off\n";
    for (const script::ScriptRow& row : script::rowsInOrder()) {
        std::cout << "\n-- row " << row.number << '\n' << row.text;
        // Rows that end with a semicolon already end their statement.
        std::string_view text = row.text;
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        // Trailing spaces are ignored in the check: "DROP x; " gets no semicolon, "SELECT 1" gets
        // one, an empty row a lone one.
        if (text.empty() || text.back() != ';') std::cout << ';';
        std::cout << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Anything but exactly one argument leaves the option empty and ends in the usage error.
    const std::string option = argc == 2 ? argv[1] : "";
    if (option == "--list") list();
    else if (option == "--stats") stats();
    else if (option == "--sql") sql();
    else if (option == "--help" || option == "-h") std::cout << kUsage;
    else if (option == "--version") std::cout << "velantrix-script " << VELANTRIX_RELEASE << '\n';
    else {
        // A bad call gets the usage on standard error with status 2; --help prints it on standard
        // output with status 0.
        std::cerr << kUsage;
        return 2;
    }
    return 0;
}
