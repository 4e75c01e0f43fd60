#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one rule by which a company entry of the register becomes the names of
// its database and data sources. Every caller that connects to, renames or
// dumps a company database asks here.
namespace companies {

// Trimmed of leading and trailing blanks and control characters.
std::string trim(std::string_view text);

// The text with its characters in reverse order: by UTF-8 characters when
// the text is valid UTF-8 (the store's encoding), else byte by byte (a name
// written in a legacy 8-bit code page).
std::string inverseaza(std::string_view text);

// Every letter in upper case by Unicode's simple mappings (ș to Ș, ß kept),
// whatever the process locale; a text that is not UTF-8 gets ASCII letters
// alone upper-cased.
std::string upperCase(std::string_view text);

// The company digits of an entry: upper-cased and trimmed, leading
// characters removed up to the first decimal digit or underscore; a blank
// entry gives "0".
std::string cifreFirma(std::string_view entry);

inline constexpr std::string_view kDatabasePrefix = "db";
inline constexpr std::string_view kDataSourceSuffix = "PGSQLDSN";
// The alternative data source a workstation may have been given for a
// company; the connection tries it after the first attempt failed.
inline constexpr std::string_view kAlternateSuffix = "_IP";

// The names of one company.
struct Identity {
    std::string digits;               // cifreFirma(entry)
    std::string database;             // "db" + digits
    std::string dataSource;           // database + "PGSQLDSN"
    std::string alternateDataSource;  // dataSource + "_IP"
};

Identity identityOf(std::string_view entry);

// The data source of a database name (a company's database, or a
// placeholder such as db0000000).
std::string dataSourceOf(std::string_view database);

// Shorthands for identityOf(entry).database and .dataSource.
std::string numeBaza(std::string_view entry);
std::string numeSursaDate(std::string_view entry);

// The longest database name the server keeps without cutting it short.
inline constexpr std::size_t kMaxDatabaseName = 63;

// The name the legacy database is renamed to for these company digits.
// Unlike `database` above it is folded to lower case, as the server folds
// an unquoted name: old installations created the company databases with
// unquoted names, so a database renamed to "db12A" could never be reached
// by the name the accounting application uses. Throws std::invalid_argument
// for a name the server would not keep as it is (too long, or holding a NUL).
std::string numeBazaRedenumita(std::string_view digits);

}  // namespace companies
