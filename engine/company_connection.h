#pragma once

#include <string>
#include <vector>

namespace db {
class Database;
}

// Opening a company database with the administrator credentials.
namespace engine {

// The credentials the user typed (or gave on the command line), trimmed.
struct Credentials {
    std::string user, password;
    // Present when the user name is not empty, or else the password.
    bool present() const { return !user.empty() || !password.empty(); }
};

// One failed attempt: the data source it went through and why it failed.
struct ConnectAttempt {
    std::string dataSource;
    std::string message;
    std::string sqlState;
};

struct ConnectResult {
    bool opened = false;
    std::vector<ConnectAttempt> failures;  // in the order they happened
};

// The parameter lines of the credentials, by name.
inline constexpr const char* kUserLine = "USER NAME";
inline constexpr const char* kPasswordLine = "PASSWORD";

// Opens the connection on the database and data source of its parameter
// lines 0 and 1. Present credentials replace the credential lines first;
// otherwise the lines stay as they are (the defaults, or those an earlier
// attempt wrote). After a failed attempt "_IP" is appended to line 1 and
// one more attempt is made; the suffix stays until the caller rewrites the
// line. Raises nothing.
ConnectResult deschideConexiunea(db::Database& connection, const Credentials& typed);

}  // namespace engine
