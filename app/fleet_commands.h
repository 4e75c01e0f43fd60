#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "engine/company_connection.h"

// What --status, --pending and --dry-run share: the companies chosen, the
// credentials, the script's texts and the JSON they print.
namespace app {

// The register's entries, restricted to --only; an exit status when the
// register cannot give them or an entry is not in it (already said on
// standard error).
struct Selection {
    std::vector<std::string> entries;
    std::optional<int> exitNow;
};
Selection selectCompanies(const Options& options);

// --user, with its password read as the run reads it; else the run's
// default administrator.
engine::Credentials credentialsOf(const Options& options);

std::vector<std::string_view> scriptTexts();

// Every failed attempt as "DSN: message (SQLSTATE x)", joined by "; ".
std::string connectionError(const engine::ConnectResult& connection);

// A JSON string that is always valid: quotes, backslashes and control
// characters escaped, each byte that is not part of valid UTF-8 written as
// the character of the same number (\u0080 to \u00ff).
std::string json(std::string_view text);
// null for an empty text.
std::string jsonOrNull(const std::string& text);

}  // namespace app
