// The dialog's pure helpers: shell quoting, the dump tool's
// default place and the completeness of a dump.
#include "platform/system/system.h"
#include "tests/backup/backup_fixture.h"

namespace backuptest {
namespace {

// Each word goes through /bin/sh as the argument of printf '%s', and the output must match the
// word byte for byte, so any expansion, splitting or dropped character fails the case. The three
// checks at the end fix the exact form: demo stays bare, a word with a space goes in single
// quotes, and an inner single quote becomes '\''.
TEST(ShellQuote, GivesTheShellBackEveryWordUnchanged) {
    const ToolFolder tools;
    // The words include the empty string, spaces, both quote kinds, command substitution,
    // variables, tilde, globs, a tab, a newline, shell operators and a leading dash.
    const std::string words[] = {"demo",
                                 "/usr/lib/postgresql/15/bin/pg_dump",
                                 "db123456_backup_2024-10-19-08-05-09",
                                 "",
                                 "a b",
                                 "o'brien",
                                 "''",
                                 "x & rm -rf ~",
                                 "$(id) `id` ${HOME} $HOME",
                                 "a\"b\\c",
                                 "tab\there",
                                 "line\nbreak",
                                 "-U",
                                 "A=b",
                                 "~",
                                 "*.sql ?",
                                 "; | < > ( ) { } [ ] ! #"};
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        sys::RunOptions options;
        options.standardOutput = tools.path() / "out";
        // printf '%s' adds no newline, so the captured file must equal the word exactly, even when
        // the word is empty.
        const sys::RunResult result = sys::run({"/bin/sh", "-c", "printf '%s' " + backup::shellQuote(word)}, options);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(readFile(tools.path() / "out"), word);
    }
    EXPECT_EQ(backup::shellQuote("demo"), "demo");
    EXPECT_EQ(backup::shellQuote("a b"), "'a b'");
    EXPECT_EQ(backup::shellQuote("o'x"), "'o'\\''x'");
}

// Each case builds a fresh root holding only the listed files, and defaultDumpToolPath, searching
// below that root, must return the expected file.
TEST(DumpToolPlace, PrefersTheUsualPlacesInOrderAndTheNewestRelease) {
    struct Case {
        const char* name;
        std::vector<std::string> present;  // files below the root
        std::string expected;
    };
    // usr/bin comes before any release folder. Among releases, 16 beats 15 and 9.6, so versions
    // compare as numbers. A release whose bin has no pg_dump is skipped. usr/local/bin is chosen
    // over the folder named old. With nothing present, the usr/bin path is still returned.
    const Case cases[] = {
        {"the common wrapper first", {"usr/bin/pg_dump", "usr/lib/postgresql/15/bin/pg_dump"}, "usr/bin/pg_dump"},
        {"the newest release by number",
         {"usr/lib/postgresql/9.6/bin/pg_dump", "usr/lib/postgresql/16/bin/pg_dump",
          "usr/lib/postgresql/15/bin/pg_dump", "usr/local/bin/pg_dump"},
         "usr/lib/postgresql/16/bin/pg_dump"},
        {"a release without client tools is passed over",
         {"usr/lib/postgresql/13/bin/pg_dump", "usr/lib/postgresql/17/bin/postgres"},
         "usr/lib/postgresql/13/bin/pg_dump"},
        {"a local build last",
         {"usr/local/bin/pg_dump", "usr/lib/postgresql/old/bin/pg_dump"},
         "usr/local/bin/pg_dump"},
        {"none: the first usual place", {}, "usr/bin/pg_dump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolFolder root;
        for (const std::string& file : c.present) {
            fs::create_directories((root.path() / file).parent_path());
            // These files get no execute permission, so being present is enough for a file to be
            // chosen.
            std::ofstream(root.path() / file) << "#!/bin/sh\n";
        }
        EXPECT_EQ(backup::defaultDumpToolPath(root.path()), root.path() / c.expected);
    }
}

TEST(DumpComplete, LooksForTheCompletionLineAtTheEnd) {
    const ToolFolder tools;
    const std::string body(10000, 'x');
    const std::pair<std::string, bool> cases[] = {
        {"-- PostgreSQL database dump\n" + body + "\n--\n-- PostgreSQL database dump complete\n--\n\n", true},
        {"--\n-- PostgreSQL database dump complete\n--\n\n\\unrestrict abc\n\n", true},
        {"-- PostgreSQL database dump complete\r\n", true},
        {"-- PostgreSQL database dump\n" + body, false},
        {"-- PostgreSQL database dump complete\n" + body + "\n", false},
        {"INSERT INTO t VALUES ('-- PostgreSQL database dump complete');\n", false},
        {"--\n-- PostgreSQL database dump complete", false},
        {"", false},
    };
    for (const auto& [text, complete] : cases) {
        // Binary mode writes the CRLF case's bytes unchanged.
        std::ofstream(tools.path() / "dump", std::ios::binary) << text;
        EXPECT_EQ(backup::dumpComplete(tools.path() / "dump"), complete) << text.substr(0, 60);
    }
    EXPECT_FALSE(backup::dumpComplete(tools.path() / "absent"));
}

// A failed dump is told in words, with the tool's own error line quoted.
TEST(ExplainDumpFailure, SaysWhatTheToolsMessageMeans) {
    const std::string refused =
        "pg_dump: error: connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication "
        "failed for user \"demo\"";
    struct Case {
        int status;
        std::vector<std::string> messages;
        std::string expected;
    };
    // Each known error line maps to a Romanian reason, followed by the first error line in quotes.
    // A second line, such as the connection hint or the query detail, is left out. An unknown
    // message gives the exit code plus the message with trailing spaces trimmed. No messages gives
    // the code alone. Status 137 is reported as signal 9, that is 137 minus 128.
    const Case cases[] = {
        {1, {refused}, "serverul nu a acceptat parola utilizatorului; pg_dump spune: \"" + refused + "\""},
        {1,
         {"pg_dump: error: connection to server at \"10.0.0.9\", port 5432 failed: fe_sendauth: no password supplied"},
         "serverul cere o parola, dar nu a fost data niciuna; pg_dump spune: \"pg_dump: error: connection to server at "
         "\"10.0.0.9\", port 5432 failed: fe_sendauth: no password supplied\""},
        {1,
         {"pg_dump: error: connection to server on socket \"/run/x\" failed: FATAL:  database \"db404\" does not exist"},
         "baza de date nu exista pe server; pg_dump spune: \"pg_dump: error: connection to server on socket "
         "\"/run/x\" failed: FATAL:  database \"db404\" does not exist\""},
        {1,
         {"pg_dump: error: connection to server at \"127.0.0.1\", port 1 failed: Connection refused",
          "\tIs the server running on that host and accepting TCP/IP connections?"},
         "serverul bazei de date nu a putut fi contactat; pg_dump spune: \"pg_dump: error: connection to server at "
         "\"127.0.0.1\", port 1 failed: Connection refused\""},
        {1,
         {"pg_dump: error: query failed: ERROR:  permission denied for table facturi",
          "pg_dump: detail: Query was: LOCK TABLE public.facturi IN ACCESS SHARE MODE"},
         "utilizatorul nu are drept de citire asupra tuturor datelor bazei; pg_dump spune: \"pg_dump: error: query "
         "failed: ERROR:  permission denied for table facturi\""},
        {1,
         {"pg_dump: error: aborting because of server version mismatch"},
         "programul pg_dump este mai vechi decat serverul bazei de date; pg_dump spune: \"pg_dump: error: aborting "
         "because of server version mismatch\""},
        {1, {"ceva neasteptat  "}, "pg_dump s-a terminat cu codul 1; pg_dump spune: \"ceva neasteptat\""},
        {1, {}, "pg_dump s-a terminat cu codul 1"},
        {137, {}, "pg_dump a fost oprit fortat (semnalul 9)"},
    };
    // The whole sentence is compared, so wording, punctuation and quoting must match exactly.
    for (const Case& c : cases) EXPECT_EQ(backup::explainDumpFailure(c.status, c.messages), c.expected);
}

}  // namespace
}  // namespace backuptest
