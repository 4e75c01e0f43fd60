#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace companies {
struct Identity;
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
    // The data source the connection opened through (the company's own or
    // its "_IP" variant); set by openCompany.
    std::string dataSource{};
};

// The parameter lines of the credentials, by name.
inline constexpr const char* kUserLine = "USER NAME";
inline constexpr const char* kPasswordLine = "PASSWORD";
// The credentials a connection has until others are typed or given.
inline constexpr const char* kDefaultUserLine = "USER NAME=demo";
inline constexpr const char* kDefaultPasswordLine = "PASSWORD=lynx";

// Opens the connection on the database and data source of its parameter
// lines 0 and 1. Present credentials replace the credential lines first;
// otherwise the lines stay as they are (the defaults, or those an earlier
// attempt wrote). After a failed attempt "_IP" is appended to line 1 and
// one more attempt is made; the suffix stays until the caller rewrites the
// line. Raises nothing.
ConnectResult deschideConexiunea(db::Database& connection, const Credentials& typed);

// The attempt itself; deschideConexiunea unless a test stands in for the server.
using Attempt = std::function<ConnectResult(db::Database& connection, const Credentials& typed)>;

// Opens a company's database: the one way every part of the program (the
// pass, the legacy rename, the status, the dry run) does it. Lines 0 and 1
// of the parameters name the database and its data source, by position as
// the connection expects them; a connection with no parameters yet gets
// those two and the default credentials. While the attempt waits on the
// server, `whileConnecting` is the connection's wait handler (it may throw
// to end the attempt, which then goes on to the caller); the handler before
// is given back on every way out.
ConnectResult openCompany(db::Database& connection, const companies::Identity& company, const Credentials& typed,
                          const db::WaitHandler& whileConnecting = {}, const Attempt& attempt = deschideConexiunea);

}  // namespace engine
