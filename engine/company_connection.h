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

// Why an attempt failed, as far as the program can tell.
enum class ConnectFailure {
    Refused,          // the server or libpq refused: see message and sqlState
    TimedOut,         // no answer within the connect timeout
    NoDataSource,     // the data source has no record
    StoreUnreadable,  // the registry store holding the records could not be read
};

// One failed attempt: the data source it went through, what it aimed at
// (empty when the data source gave no target) and why it failed.
struct ConnectAttempt {
    std::string dataSource;
    std::string message;
    std::string sqlState;
    ConnectFailure failure = ConnectFailure::Refused;
    std::string host, port, database, user;
    double seconds = 0;  // how long the attempt took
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
