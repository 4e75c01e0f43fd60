#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace db {

// The settings of one data source record that the access layer honours.
// Absent values stay empty; the caller applies the defaults.
struct DataSourceRecord {
    std::string servername, port, sslmode, database, username, password;
};

// The key of the data source records under the machine root, each record a
// key below it: read here, written by the company register's code.
inline constexpr const char* kDataSourcesKey = "Software\\ODBC\\ODBC.INI";

// Reads Software\ODBC\ODBC.INI\<dsn> of the machine root of our registry
// store. Nothing when no such record exists; throws DbError when the store
// cannot be read.
std::optional<DataSourceRecord> readDataSource(std::string_view dsn);

}  // namespace db
