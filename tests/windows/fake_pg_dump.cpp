// A stand-in for pg_dump.exe (the npm package of libpq has none): writes a
// plain dump's last line after what it was given, so that the backup's
// file, its rename and what reached the tool can be read back.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/system/system.h"

int main(int argc, char** argv) {
    const sys::Utf8Console console;  // LF line ends, as pg_dump writes them
    const std::vector<std::string> args = sys::arguments(argc, argv);
    std::cout << "-- arguments:";
    for (const std::string& arg : args) std::cout << ' ' << arg;
    const char* password = std::getenv("PGPASSWORD");
    const char* application = std::getenv("PGAPPNAME");
    std::cout << "\n-- PGPASSWORD " << (password ? password : "(none)") << "\n-- PGAPPNAME "
              << (application ? application : "(none)") << "\n--\n-- PostgreSQL database dump complete\n--\n";
    return 0;
}
