// Stands in for pg_dump.exe in the backup dialog's suite: what it does is
// chosen by VELANTRIX_STAND_IN_DUMP.
//   complete  a small plain dump with its completion line, status 0
//   endless   dump lines, a few a second, until it is stopped
//   refused   pg_dump's message for a refused login on standard error, status 1
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const char* mode = std::getenv("VELANTRIX_STAND_IN_DUMP");
    const std::string what = mode ? mode : "complete";
    const std::string database = argc > 1 ? argv[argc - 1] : "";
    if (what == "refused") {
        std::fprintf(stderr,
                     "pg_dump: error: connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password "
                     "authentication failed for user \"admin\"\n");
        return 1;
    }
    std::printf("--\n-- PostgreSQL database dump\n--\n\nSET statement_timeout = 0;\n");
    std::fflush(stdout);
    if (what == "endless") {
        for (long i = 0;; ++i) {
            std::printf("INSERT INTO t VALUES (%ld); -- %s\n", i, database.c_str());
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::printf("\n--\n-- PostgreSQL database dump complete\n--\n\n");
    return 0;
}
