#pragma once

#include <string>
#include <string_view>

#include "companies/company_register.h"

namespace db {
class Database;
}

// The legacy single database of old installations ("velantrix") becoming the
// first company's database.
namespace companies {

inline constexpr const char* kLegacyDatabase = "velantrix";
inline constexpr const char* kLegacyDataSource = "velantrixPGSQLDSN";
// The register value (stored, reversed form) of the placeholder company that
// old installations listed for the legacy database.
inline constexpr const char* kZeroEntry = "0000000OR";

// Renames the legacy database to the first company's database (see
// numeBazaRedenumita), then removes the zero entry from the register and
// writes the data source record of the register's first company. The
// connection is pointed at the maintenance database over the legacy data
// source for the rename and left open there. Throws on a failed rename; the
// register and record steps give their notices, in the order they came.
Notices redenumesteBazaVeche(db::Database& connection);

// Removes the zero entry from the register; a missing entry is no error.
// A register failure gives its notice; nothing is raised.
Notices stergeFirmaZero();

}  // namespace companies
