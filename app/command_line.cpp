/*
 * Turns the program's argument list into the Options the commands run with, or into an immediate
 * exit: `parseCommandLine` walks the arguments once, left to right, matching each by its exact
 * name or as "name=value", and only after the whole list is read checks which options may go
 * together, since an option may name another that comes later. The checks run in a fixed order and
 * the first one that fails gives the only message. `kUsage` is the text printed for --help and -h,
 * and its parts that differ between Windows and other systems are chosen when compiling. The
 * result carries `exitNow`, which is 0 after --help or --version and 2 after any usage error; when
 * it is not set, the caller goes on with the options.
 */
#include <cstdlib>
#include <iostream>

#include "app/commands.h"
#include "app/texts.h"
#include "velantrix_release.h"

namespace app {

namespace {

// Printed unchanged by --help and -h. Its statements about which options go together and which
// exit statuses they give are the ones the checks after the loop in `parseCommandLine` enforce, so
// a change to either one needs the same change to the other.
constexpr const char* kUsage =
    "Usage: velantrix-update [--console] [--user NAME [--password-stdin]]\n"
    "       velantrix-update [--console] (--backup ENTRY... | --backup-all) --user NAME\n"
    "                        [--output DIR] [--pg-dump PATH] [--password-stdin]\n"
    "                        [--format plain|custom]\n"
    "       velantrix-update [--console] [--jobs N] [--only ENTRY]...\n"
    "                        [--backup-before DIR [--pg-dump PATH]]\n"
    "                        [--jobs-per-server M]\n"
    "       velantrix-update --status [--json | --wide] [--only ENTRY]... [--jobs N]\n"
    "                        [--user NAME [--password-stdin]]\n"
    "       velantrix-update --pending ENTRY [--user NAME [--password-stdin]]\n"
    "       velantrix-update --dry-run [--json] [--only ENTRY]... [--user NAME [--password-stdin]]\n"
    "       velantrix-update --dry-run --jobs N [--json] [--only ENTRY]...\n"
    "       velantrix-update --rerun [--dry-run] [--jobs N] [--only ENTRY]...\n"
    "       velantrix-update --schema-check [--json] [--only ENTRY]... [--jobs N]\n"
    "                        [--user NAME [--password-stdin]]\n"
    "\n"
    "Brings every company database listed in the company register to the\n"
    "schema and reference data of this release, company by company.\n"
    "\n"
    "  --console   run without a window: the report goes to standard output,\n"
    "              messages to standard error (the default when no display\n"
    "              is available); exit status 0 when every company was\n"
    "              updated, 3 when every company was updated but rows that\n"
    "              did not take effect need attention (each is listed after\n"
    "              its company's lines: number, SQLSTATE, message, start of\n"
    "              the text), 1 otherwise\n"
    "  --backup ENTRY...\n"
    "              save the database of each company entry given (in the\n"
    "              company list's order) with pg_dump into a time-stamped\n"
    "              file, as the backup dialog does, and print one report per\n"
    "              company; the file is readable by its owner only; exit\n"
    "              status 0 when every backup was saved, 1 otherwise, 2 when\n"
    "              an entry is not in the register (the register's entries\n"
    "              are listed); Ctrl-C or SIGTERM stops the dump, removes its\n"
    "              partial file and exits with status 130 or 143\n"
    "  --backup-all\n"
    "              the same for every company entry of the register\n"
    "  --output DIR\n"
    "              the folder the backups go to (default: the current folder)\n"
    "  --user NAME the administrator user name: for --backup (required), or\n"
    "              for the update run, in place of the default administrator\n"
    "              (demo, password lynx) and of what would be typed into the\n"
    "              window's credential fields after a failure; the second\n"
    "              attempt through the data source <name>_IP uses it too\n"
#ifdef _WIN32
    "  --pg-dump PATH\n"
    "              the dump tool for --backup and --backup-before (default:\n"
    "              pg_dump.exe of the\n"
    "              newest release under %ProgramFiles%\\PostgreSQL, else\n"
    "              C:\\Program Files\\PostgreSQL\\8.2\\bin\\pg_dump.exe); a name\n"
    "              without a folder is looked up in PATH, .exe added\n"
#else
    "  --pg-dump PATH\n"
    "              the dump tool for --backup and --backup-before (default: the first of\n"
    "              /usr/bin/pg_dump, the newest /usr/lib/postgresql/*/bin/pg_dump\n"
    "              and /usr/local/bin/pg_dump that exists); a name without a\n"
    "              slash is looked up in PATH, as a shell would\n"
#endif
    "  --password-stdin\n"
    "              read the password of --user from the first line of\n"
    "              standard input (asked for with echo off when standard\n"
    "              input is a terminal); without it the password is\n"
    "              PGPASSWORD, else, when standard input is a terminal,\n"
    "              asked for there with echo off, else empty\n"
    "  --format plain|custom\n"
    "              the backup's format: plain SQL (the default; restore with\n"
    "              psql -d DB -f FILE) or pg_dump's custom archive, file name\n"
    "              ending in .dump (restore with pg_restore -d DB FILE); DB is a\n"
    "              new database made from the company's own (createdb's\n"
    "              maintenance database), since after the release's first pass\n"
    "              as a superuser the server's other databases refuse\n"
    "              connections (see RESTORING in the manual)\n"
    "  --status    show where each company database of the register stands,\n"
    "              in the company list's order, changing nothing: entry,\n"
    "              database, data source used, connection (ok, or each failed\n"
    "              attempt's message and SQLSTATE), this release's state (done\n"
    "              with its end time; in progress: not done while another\n"
    "              session holds the pass lock, named; interrupted: an open\n"
    "              pass while the lock is free; never), what can be done\n"
    "              (nothing; an update; an update that resumes the\n"
    "              interrupted pass; wait for the other session's pass; try\n"
    "              again once the log tables are free; check the connection;\n"
    "              verify the rows its pass kept as needing attention, listed\n"
    "              under the table, then --rerun), and the last pass of any\n"
    "              release; no figure that depends on the passes made so far;\n"
    "              columns aligned as a terminal shows the characters; on a\n"
    "              terminal a long cause is cut at its right edge, ending in\n"
    "              \"...\"; last, a line counting the companies by what can be\n"
    "              done (Total: N firme; la zi, de actualizat, de verificat,\n"
    "              necunoscute); exit status 0 when every company has this\n"
    "              release done, 3 when it is done everywhere but rows need\n"
    "              attention, 1 otherwise\n"
    "  --wide      with --status: every cause whole on a terminal too (a file\n"
    "              or a pipe always takes them whole, as does --json)\n"
    "  --json      with --status: a JSON array, one object per company with\n"
    "              the keys entry, database, data_source, connection {ok,\n"
    "              error, sqlstate, attempts [{data_source, message,\n"
    "              sqlstate}]}, action (none, verify, update, resume, wait, retry or\n"
    "              check_connection: what can be done, as above), release\n"
    "              {label, state (done, in_progress, interrupted, never or\n"
    "              unknown), started_at (of an open pass), ended_at (of the\n"
    "              completed pass), holder {pid, application_name, user,\n"
    "              client_addr, since} or null}, pending_rows (the rows a pass\n"
    "              would send to the server now: row 0 and every row whose\n"
    "              text is not recorded; after a completed release it counts\n"
    "              the rows that never take effect on this database, so it is\n"
    "              no count of work left), last_pass {label, started_at,\n"
    "              ended_at, outcome (done, closed or open)} or null, tables\n"
    "              {logupdate, frazeupgrade}, to_verify {rows, listed [{row,\n"
    "              sqlstate, message, text}]} (the rows kept as needing\n"
    "              attention, still unrecorded; the first 100 listed);\n"
    "              release, pending_rows, last_pass and tables are null (and\n"
    "              to_verify absent) when the database could not be read.\n"
    "              With --dry-run: one object per company with the keys\n"
    "              entry, database, data_source, outcome (simulated, done,\n"
    "              in_progress, not_connected, failed or interrupted), cause\n"
    "              (why it was not simulated, or null), rows\n"
    "              {would_take_effect, recorded_earlier, already_in_place,\n"
    "              script_fault, needs_attention} (null unless simulated) and\n"
    "              needs_attention [{row, sqlstate, message, text}] (the first\n"
    "              100; rows.needs_attention counts them all). Strings\n"
    "              are always valid: quotes, backslashes and control characters\n"
    "              are escaped, and each byte that is not part of valid UTF-8\n"
    "              is written as the character of the same number (\\u0080 to\n"
    "              \\u00ff, as if the text were Latin-1)\n"
    "  --dry-run   show what an update would do to each company database of\n"
    "              the register (or of --only), doing it and taking it back:\n"
    "              as the update, it takes the pass lock and opens the company\n"
    "              as the run does, then runs every row whose text is not\n"
    "              recorded, with its record, inside one transaction, each\n"
    "              row under a savepoint, and rolls the transaction back;\n"
    "              nothing is recorded, logupdate is not touched, and only\n"
    "              sequences that rows draw from stay advanced. It takes the\n"
    "              same locks an update takes, and holds them until the\n"
    "              company's dry run ends: the application's users of that\n"
    "              company wait meanwhile. Per company: the rows that would\n"
    "              take effect, recorded earlier, already in place, script\n"
    "              faults, and those that need attention, listed (row number,\n"
    "              SQLSTATE, message, start of the text); a company whose\n"
    "              release is done, or whose pass lock another session holds,\n"
    "              is said to be so. Exit status 0 when every company was\n"
    "              simulated (or is done) with no row needing attention, 3\n"
    "              when some row needs attention, 1 when some company could\n"
    "              not be simulated, 130 or 143 when stopped (Ctrl-C, SIGTERM)\n"
    "  --pending ENTRY\n"
    "              print the rows a pass would attempt on the company, one a\n"
    "              line: the row number, a TAB and the text with the escapes\n"
    "              of the listing of velantrix-script: row 0, and every later row\n"
    "              whose text is not recorded in frazeupgrade (the records a\n"
    "              pass removes before its loop count as not recorded); changes\n"
    "              nothing; exit status 0 when listed, 1 when the company\n"
    "              database could not be opened or read, 2 when the entry is\n"
    "              not in the register (the register's entries are listed)\n"
    "  --only ENTRY\n"
    "              restrict the run (or --status, --dry-run) to this company\n"
    "              entry; give it once per entry; an entry not in the register\n"
    "              is an error (exit status 2) that lists the register's\n"
    "              entries; implies\n"
    "              --console for the run. Entries given to --only, --pending\n"
    "              and --backup match the register's without regard to the\n"
    "              case of their letters (the naming rule upper-cases them)\n"
    "  --jobs N    update up to N companies at once on the console, each on a\n"
    "              connection of its own (default 1: one after the other); the\n"
    "              report keeps each company's lines together, in the company\n"
    "              list's order, the exit status is the serial run's; implies\n"
    "              --console\n"
    "              With --dry-run: up to N companies simulated at once, each on\n"
    "              a connection of its own, the report in the list's order as\n"
    "              with one\n"
    "              With --status and --schema-check: up to N companies read at\n"
    "              once, each on a connection of its own (default 4), the output\n"
    "              as with one; each company keeps its own time limits\n"
    "  --jobs-per-server M\n"
    "              with --jobs: at most M of the companies under way on one\n"
    "              server (the host and port of the company's data source\n"
    "              record); a company whose server has M under way waits and\n"
    "              a later one of another server starts in its place. Default:\n"
    "              the N jobs shared evenly among the servers that still have\n"
    "              companies to start (rounded up), so that a register ordered\n"
    "              by server keeps every server busy, one server alone takes\n"
    "              all N, and no job idles while a company could start; give M\n"
    "              to spare a small server. A company whose record cannot be\n"
    "              read counts on no server\n"
    "  --backup-before DIR\n"
    "              before a company's pass of this release, under its pass\n"
    "              lock, save its database with pg_dump (custom archive,\n"
    "              readable by its owner only) into DIR, one file per company\n"
    "              named as --backup names it; a company whose backup fails is\n"
    "              not updated (its cause is printed, exit status 1); a\n"
    "              company whose release is already done is not saved again;\n"
    "              with --jobs the backups run side by side like the passes;\n"
    "              --pg-dump names the tool; implies --console. Restore with\n"
    "              pg_restore into a new database (see RESTORING in the manual)\n"
    "  --rerun     pass this release again over the companies where it is\n"
    "              done: every row not recorded in frazeupgrade runs once more\n"
    "              (the recorded ones are skipped), without a second done mark;\n"
    "              for after rows that needed attention were mended (see\n"
    "              --status); the rows that still need attention are kept\n"
    "              again, those that took effect are cleared; a company where\n"
    "              the release is not done gets its normal pass; with --only,\n"
    "              --jobs, --backup-before, and --dry-run (what it would do);\n"
    "              implies --console\n"
    "  --schema-check\n"
    "              tell whether the companies of the register (or of --only) at\n"
    "              this release share one schema, changing nothing: each is\n"
    "              opened and its state read as --status does; where the release\n"
    "              is done, the structure of its public schema (tables with\n"
    "              their columns in order, columns, constraints, indexes,\n"
    "              triggers, sequences by name, views, functions; not the\n"
    "              updater's tables frazeupgrade, logupdate, logverificare and\n"
    "              logfaraefect, nor owners, rights or sequence values) is read\n"
    "              as a canonical text whose SHA-256 is its fingerprint; the\n"
    "              companies are grouped by fingerprint, the largest group is\n"
    "              the reference (on a tie, the first company's), and every\n"
    "              other company is named with the lines it lacks (lipseste) and\n"
    "              has beyond the reference (in plus), the first 20; the\n"
    "              companies not compared are named with why; with --json an\n"
    "              object with companies [{entry, database, data_source, state,\n"
    "              compared, cause, fingerprint, group, differs, differences\n"
    "              {missing, extra, listed [{change, line}]}}] (the first 100\n"
    "              listed) and summary {label, compared, groups,\n"
    "              reference_fingerprint, reference_companies, differing,\n"
    "              not_compared}; with --user and --password-stdin as --status;\n"
    "              exit status 0 when every company was compared and all share\n"
    "              one schema, 4 when some differ, 1 when some company was not\n"
    "              compared\n"
    "  --user NAME, --password-stdin\n"
    "              also the credentials for --status, --pending and --dry-run\n"
    "              (default: those of the run)\n"
    "  --help      show this text\n"
    "  --version   show the release this program updates to\n"
    "\n"
#ifdef _WIN32
    "The window is the system's own; with --console, or without a visible\n"
    "desktop, the console front end runs.\n"
    "The register and the data sources are the registry's (its 32-bit view).\n"
    "Environment: VELANTRIX_SYSTEM_DIR names another folder than the system\n"
    "folder for the registration tool, PGCONNECT_TIMEOUT the connect timeout\n"
    "in seconds (1 to 3600, default 10).\n"
    "\n"
    "Every update run appends what it did to the run log\n"
    "%LOCALAPPDATA%\\velantrix\\update.log (VELANTRIX_LOG names another file),\n"
#else
    "Environment: VELANTRIX_REGISTRY names the registry store folder,\n"
    "VELANTRIX_SYSTEM_DIR the folder of the system's registration tool,\n"
    "PGCONNECT_TIMEOUT the connect timeout in seconds (1 to 3600, default 10).\n"
    "\n"
    "Every update run appends what it did to the run log\n"
    "$XDG_STATE_HOME/velantrix/update.log (default\n"
    "~/.local/state/velantrix/update.log; VELANTRIX_LOG names another file),\n"
#endif
    "every line of a run beginning with the run's id: per company the outcome,\n"
    "the cause of a failure, the duration and the rows counted by class\n"
    "(recorded earlier, took effect, already in place, script fault, needs\n"
    "attention), each row that needs attention listed; at the end a summary of\n"
    "the causes. Past 1 MB the log is moved to update.log.1 (and so on, five\n"
    "files kept), only when a run starts while no other is running.\n";

}  // namespace

// The function returns at the first error it finds, so `parsed.options` may be only partly filled
// when `exitNow` is 2, and the caller must check `exitNow` before using the options.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    // One line, in the user's language; the usage is one --help away.
    auto usageError = [&](std::string message) {
        // An argument quoted in it stays on the line.
        for (char& c : message)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        // Every byte below 0x20 has been turned into '?' at this point, so the argument
        // "a<newline>b" prints as "a?b". Bytes from 0x80 up compare as unsigned and stay as they
        // are, which leaves UTF-8 text readable.
        std::cerr << texts::usageError(message) << '\n';
        // 2 is the exit status for any usage error. The lambda returns a copy of `parsed` taken at
        // that moment, so each check can end the function with `return usageError(...)`.
        parsed.exitNow = 2;
        return parsed;
    };
    // The index is also moved forward inside `valueOf` and inside the entry loop of --backup. An
    // option's value is therefore used up here and is never read again as an option of its own.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The options with a value take it as the next argument or after "=".
        bool valueMissing = false;
        // True when `arg` is the option `name`. The value comes from the next argument, or from
        // the text after "=". The next argument is taken as the value whatever it is, so "--user
        // --console" sets the user to "--console". When the option is the last argument, `value`
        // keeps what it held before and `valueMissing` is set instead.
        auto valueOf = [&](const std::string& name, std::optional<std::string>& value) {
            if (arg == name) {
                if (i + 1 < args.size())
                    value = args[++i];
                else
                    valueMissing = true;
                // It still returns true when the value is missing, so the caller knows the option
                // was matched and reports it by its own name rather than as an unknown argument.
                return true;
            }
            // This is a prefix test that includes the "=". "--jobs=4" gives "4", while
            // "--jobs-per-server=2" does not match "--jobs=", because after "--jobs" comes '-' and
            // not '='.
            if (arg.rfind(name + "=", 0) == 0) {
                value = arg.substr(name.size() + 1);
                return true;
            }
            return false;
        };
        // --backup takes the entries that follow it, up to the next option.
        std::optional<std::string> backupEntry;
        // "--backup A B --user x" gives the entries A and B, and "--backup=A B" does the same. An
        // argument that starts with "-" ends the list. Giving --backup again adds more entries to
        // the ones already there.
        if (valueOf("--backup", backupEntry)) {
            // Only "--backup" as the last argument gets here. "--backup=" counts as a value, and
            // that value is empty.
            if (valueMissing) return usageError(texts::optionNeedsValue(arg));
            options.backupEntries.push_back(*backupEntry);
            while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) options.backupEntries.push_back(args[++i]);
            continue;
        }
        // Whether this conflicts with named --backup entries is checked after the loop, because
        // the two may come in either order.
        if (arg == "--backup-all") {
            options.backupAll = true;
            continue;
        }
        // Because of short-circuit evaluation, the first name that matches ends the test and the
        // later calls to `valueOf` do not run. When one of these options is given twice, the later
        // value replaces the earlier one.
        if (valueOf("--user", options.user) || valueOf("--pg-dump", options.dumpTool) ||
            valueOf("--output", options.backupOutput) || valueOf("--backup-before", options.backupBefore)) {
            if (valueMissing) return usageError(texts::optionNeedsValue(arg));
            continue;
        }
        // The state of the databases, and the run over several companies at once.
        std::optional<std::string> only, jobs, perServer;
        // `only`, `jobs` and `perServer` are declared anew for each argument, so the tests below
        // see only the value of the current argument. --only collects every value it is given,
        // while --pending keeps the last one.
        if (valueOf("--pending", options.pendingEntry) || valueOf("--only", only) || valueOf("--jobs", jobs) ||
            valueOf("--jobs-per-server", perServer)) {
            if (valueMissing) return usageError(texts::optionNeedsValue(arg));
            if (only) options.only.push_back(*only);
            if (jobs) {
                char* end = nullptr;
                // `strtol` skips leading white space and accepts a sign, so "+4" passes as 4. "4x"
                // leaves `end` at 'x' and is refused, "" is refused by the empty-string test, and
                // "0" and "300" fall outside the range 1 to 256.
                const long n = std::strtol(jobs->c_str(), &end, 10);
                if (jobs->empty() || *end != '\0' || n < 1 || n > 256)
                    return usageError(texts::optionNeedsNumber("--jobs", 1, 256));
                options.jobs = static_cast<int>(n);
                // This flag is kept apart from the number because "--jobs 1" and no --jobs at all
                // give the same `jobs`. Only the flag tells the check on --jobs-per-server that
                // --jobs was given.
                options.jobsGiven = true;
            }
            if (perServer) {
                char* end = nullptr;
                const long n = std::strtol(perServer->c_str(), &end, 10);
                if (perServer->empty() || *end != '\0' || n < 1 || n > 256)
                    return usageError(texts::optionNeedsNumber("--jobs-per-server", 1, 256));
                // Whether --jobs was also given is not checked here, because --jobs may come after
                // this option on the command line.
                options.jobsPerServer = static_cast<int>(n);
            }
            continue;
        }
        if (arg == "--rerun") {
            options.rerun = true;
            continue;
        }
        if (arg == "--schema-check") {
            options.schemaCheck = true;
            continue;
        }
        // The nested conditional chooses which flag gets the assignment. All four are plain flags
        // that only turn on, so repeating one of them has no further effect.
        if (arg == "--status" || arg == "--json" || arg == "--dry-run" || arg == "--wide") {
            (arg == "--status" ? options.status
             : arg == "--json" ? options.json
             : arg == "--wide" ? options.wide
                               : options.dryRun) = true;
            continue;
        }
        // The value is compared exactly and with case, so "Custom" is refused with the list of
        // allowed values.
        if (valueOf("--format", options.dumpFormat)) {
            if (valueMissing) return usageError(texts::optionNeedsValue(arg));
            if (*options.dumpFormat != "plain" && *options.dumpFormat != "custom")
                return usageError(texts::kFormatValues);
            continue;
        }
        if (arg == "--password-stdin") {
            options.passwordFromStdin = true;
            continue;
        }
        // Both --help and --version end the walk at once. A bad argument before them has already
        // returned 2, while anything after them is never looked at: "--help --bogus" prints the
        // help and exits with 0.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            parsed.exitNow = 0;
            return parsed;
        }
        if (arg == "--version") {
            std::cout << VELANTRIX_RELEASE_LABEL << '\n';
            parsed.exitNow = 0;
            return parsed;
        }
        if (arg == "--console") {
            options.console = true;
            continue;
        }
        // Everything that is not matched above ends up here, including a bare word that does not
        // follow a --backup entry list and a single-dash option other than "-h".
        return usageError(texts::unknownArgument(arg));
    }
    // These modes only read the databases. Below, they refuse the dump options and return before
    // the checks that belong to the update run.
    const bool reading = options.status || options.pendingEntry || options.dryRun || options.schemaCheck;
    // Both spellings of the backup were accepted during the walk, so this conflict can only be
    // found once every argument has been read.
    if (!options.backupEntries.empty() && options.backupAll)
        return usageError(texts::notTogether("--backup", "--backup-all"));
    // Each flag counts as 0 or 1. "--status --dry-run" adds up to 2 and is refused, while
    // "--status --json" adds up to 1.
    if (int(options.status) + int(options.pendingEntry.has_value()) + int(options.backup()) + int(options.dryRun) > 1)
        return usageError(texts::onlyOneOf("--status, --pending, --dry-run si --backup"));
    // --schema-check is left out of the count above, so it gets its own test against the same four
    // modes.
    if (options.schemaCheck && (options.status || options.pendingEntry || options.backup() || options.dryRun))
        return usageError(texts::notWith("--schema-check", "--status, --pending, --dry-run sau --backup"));
    // --json alone, or with the update run, is refused here. With --schema-check it is accepted.
    if (options.json && !options.status && !options.dryRun && !options.schemaCheck)
        return usageError(texts::onlyWith("--json", "--status, --dry-run sau --schema-check"));
    // When --wide and --json are given without --status, this test answers first, so the user is
    // told that --status is needed.
    if (options.wide && !options.status) return usageError(texts::onlyWith("--wide", "--status"));
    // This is reached only when --status is set, because the test above returns whenever --wide
    // comes without it.
    if (options.wide && options.json) return usageError(texts::notTogether("--wide", "--json"));
    // --pending reads one company.
    if (options.jobs != 1 && (options.pendingEntry || options.backup()))
        return usageError(texts::onlyWith("--jobs", texts::kTheRunOrReaders));
    // This test uses `jobsGiven` and not the job count, so "--jobs 1 --jobs-per-server 2" passes
    // here.
    if (options.jobsPerServer && !options.jobsGiven) return usageError(texts::needs("--jobs-per-server", "--jobs"));
    // The reading modes accept --jobs but not a limit per server.
    if (options.jobsPerServer && reading) return usageError(texts::onlyWith("--jobs-per-server", texts::kTheRun));
    // --pending and --backup each name their own entries, so a list from --only would have nothing
    // to restrict.
    if (!options.only.empty() && (options.pendingEntry || options.backup()))
        return usageError(texts::onlyWith("--only", texts::kTheRunOrReaders));
    // --dry-run is missing from this test on purpose, because "--rerun --dry-run" shows what the
    // rerun would do.
    if (options.rerun && (options.status || options.pendingEntry || options.backup() || options.schemaCheck))
        return usageError(texts::onlyWith("--rerun", texts::kTheRunOrDryRun));
    // --backup-before belongs only to the update run, where each company is saved before its pass.
    if (options.backupBefore && (reading || options.backup()))
        return usageError(texts::onlyWith("--backup-before", texts::kTheRun));
    // The reading modes end here, so the run-only tests on --output, --format and --pg-dump below
    // never reach them. Any of those options with a reading mode is refused with a single message.
    if (reading) {
        if (options.dumpTool || options.dumpFormat || options.backupOutput)
            return usageError(texts::kDumpOptionsWithBackup);
        // Without a user name there is no account to read the password for. The same test is made
        // for the update run at the end.
        if (options.passwordFromStdin && !options.user)
            return usageError(texts::needs("--password-stdin", "--user"));
        return parsed;
    }
    if (options.backup()) {
        // Returning here lets the backup keep --output, --format, --pg-dump and --password-stdin,
        // all of which are refused for the update run below. --password-stdin cannot be left
        // without a user in this mode, because the user is required here.
        if (!options.user) return usageError(texts::needs("--backup", "--user"));
        return parsed;
    }
    // From this point on only the update run is left, and it writes no backup file of its own
    // choosing.
    if (options.backupOutput) return usageError(texts::onlyWith("--output", "--backup"));
    if (options.dumpFormat) return usageError(texts::onlyWith("--format", "--backup"));
    // The run uses a dump tool only to save each company before its pass, which is what
    // --backup-before asks for.
    if (options.dumpTool && !options.backupBefore)
        return usageError(texts::onlyWith("--pg-dump", "--backup sau --backup-before"));
    // --user and --password-stdin alone: the update run with these credentials.
    if (options.passwordFromStdin && !options.user) return usageError(texts::needs("--password-stdin", "--user"));
    // No mode was chosen, so the caller runs the update with the options gathered, including
    // --jobs, --only, --rerun and --console.
    return parsed;
}

}  // namespace app
