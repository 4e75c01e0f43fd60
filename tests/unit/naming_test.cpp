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
        // Upper case is Unicode's, not the C locale's: the Romanian letters too.
        {"RO7\xC8\x99", "7\xC8\x98", "db7\xC8\x98", "db7\xC8\x98PGSQLDSN"},                  // 7ș: 7Ș
        {"ro 12\xC4\x83\xC3\xA2\xC3\xAE\xC8\x9B ", "12\xC4\x82\xC3\x82\xC3\x8E\xC8\x9A",  // ăâîț
         "db12\xC4\x82\xC3\x82\xC3\x8E\xC8\x9A", "db12\xC4\x82\xC3\x82\xC3\x8E\xC8\x9APGSQLDSN"},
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

TEST(CompanyNaming, UpperCaseIsUnicodesWhateverTheLocale) {
    const struct {
        std::string text, upper;
    } cases[] = {
        {"ro7\xC8\x99\xC8\x9B", "RO7\xC8\x98\xC8\x9A"},          // ș ț (comma below)
        {"\xC5\x9F\xC5\xA3", "\xC5\x9E\xC5\xA2"},                  // ş ţ (cedilla), two apart from their capitals
        {"\xC3\xA4\xC3\xBF", "\xC3\x84\xC5\xB8"},                  // ä ÿ: ÿ's capital is far away
        {"\xCE\xB1\xD0\xB6", "\xCE\x91\xD0\x96"},                  // Greek and Cyrillic
        {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},                  // four bytes: Deseret
        {"\xC3\x9F", "\xC3\x9F"},                                    // ß has no one-letter capital: kept
        {"\xC8\x98\xC3\x89 12", "\xC8\x98\xC3\x89 12"},            // capitals and digits stay
        {"\xC0\xB1", "\xC0\xB1"},                                    // an overlong form keeps its bytes
        {"ro\xBA" "a", "RO\xBA" "A"},                                 // not UTF-8: ASCII letters alone
    };
    for (const auto& c : cases) EXPECT_EQ(companies::upperCase(c.text), c.upper) << c.text;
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
