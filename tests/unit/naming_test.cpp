#include <gtest/gtest.h>

#include <string>

#include "companies/naming.h"

namespace {

TEST(CompanyNaming, EveryNameComesFromTheEntryByOneRule) {
    const struct {
        std::string entry, digits, database, dataSource;
    } cases[] = {
        {"RO123456", "123456", "db123456", "db123456PGSQLDSN"},
        {" ro 0012345 ", "0012345", "db0012345", "db0012345PGSQLDSN"},  // lower case and blanks
        {"db0001234", "0001234", "db0001234", "db0001234PGSQLDSN"},     // a database name back to digits
        {"RO12a", "12A", "db12A", "db12APGSQLDSN"},                     // mixed case: upper-cased
        {"_X1", "_X1", "db_X1", "db_X1PGSQLDSN"},
        {"FIRMA", "", "db", "dbPGSQLDSN"},  // no digits
        {"   ", "0", "db0", "db0PGSQLDSN"},
        {"", "0", "db0", "db0PGSQLDSN"},
        {"\t\r\n", "0", "db0", "db0PGSQLDSN"},
        {" RO5 ", "5", "db5", "db5PGSQLDSN"},
        {"RO1; DROP DATABASE db2", "1; DROP DATABASE DB2", "db1; DROP DATABASE DB2", "db1; DROP DATABASE DB2PGSQLDSN"},
    };
    for (const auto& c : cases) {
        const companies::Identity names = companies::identityOf(c.entry);
        EXPECT_EQ(names.digits, c.digits) << '"' << c.entry << '"';
        EXPECT_EQ(names.database, c.database) << '"' << c.entry << '"';
        EXPECT_EQ(names.dataSource, c.dataSource) << '"' << c.entry << '"';
        EXPECT_EQ(names.alternateDataSource, c.dataSource + "_IP") << '"' << c.entry << '"';
        EXPECT_EQ(companies::cifreFirma(c.entry), c.digits);
    }
    // The legacy rename folds to lower case, as the server folds an unquoted name.
    EXPECT_EQ(companies::numeBazaRedenumita("12A"), "db12a");
    EXPECT_THROW(companies::numeBazaRedenumita(std::string(62, '1')), std::invalid_argument);
}

TEST(CompanyNaming, ReversalKeepsCharactersOrBytesAsTheTextIsWritten) {
    const struct {
        std::string stored, entry;
    } cases[] = {
        {"654321OR", "RO123456"},
        {"", ""},
        {"9\xC8\x98OR",
         "RO\xC8\x98"
         "9"},  // UTF-8: a two-byte character keeps its bytes in order
        // A name written in a legacy 8-bit code page is not UTF-8: byte by byte.
        {"77\xBAOR",
         "RO\xBA"
         "77"},
        {"\xE2\x82OR", "RO\x82\xE2"},  // a cut UTF-8 sequence
    };
    for (const auto& c : cases) EXPECT_EQ(companies::inverseaza(c.stored), c.entry);
    const std::string text = "\xC3\x8Entreprindere \xC4\x83\xC3\xA2\xC3\xAE\xC8\x99\xC8\x9B 7";
    EXPECT_EQ(companies::inverseaza(companies::inverseaza(text)), text);
}

}  // namespace
