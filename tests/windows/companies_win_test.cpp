// The company register and the data source record on the real registry
// (Wine's, in the suite's own prefix): the keys the accounting application
// uses, emptied before and after each test.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "companies/company_register.h"
#include "companies/naming.h"
#include "companies/odbc_dsn.h"
#include "platform/registry/registry.h"

#include <windows.h>

#include <aclapi.h>

namespace {

const std::string kWriteError = "A aparut o eroare la scrierea in CREAREA ODBC DSN corespunzator.";

// Converts UTF-8 to UTF-16 in two passes: the first call, with no buffer, measures the length in
// UTF-16 units, and the second fills a string of exactly that size. An empty input measures zero
// and gives an empty string.
std::wstring wide(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Gives everyone `access` to a key of the 32-bit view, as its only rights.
bool setAccess(const std::string& path, DWORD access) {
    HKEY key = nullptr;
    // The key is opened with WRITE_DAC only, so that its access list can be replaced. Opening
    // fails, and false is returned, when the key does not exist.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(path).c_str(), 0, WRITE_DAC | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return false;
    EXPLICIT_ACCESSW entry{};
    wchar_t everyone[] = L"EVERYONE";
    ::BuildExplicitAccessWithNameW(&entry, everyone, access | WRITE_DAC, SET_ACCESS, SUB_CONTAINERS_AND_OBJECTS_INHERIT);
    PACL acl = nullptr;
    bool ok = ::SetEntriesInAclW(1, &entry, nullptr, &acl) == ERROR_SUCCESS &&
              ::SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    // SetEntriesInAclW allocates the list. It is freed here whether or not SetSecurityInfo
    // succeeded.
    if (acl) ::LocalFree(acl);
    ::RegCloseKey(key);
    return ok;
}

class WindowsCompaniesTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    // Full access is restored before clearing; otherwise deleting a key narrowed to KEY_READ by a
    // test would fail. A missing key just makes setAccess return false.
    void TearDown() override {
        setAccess(companies::kDataSourcesKey, KEY_ALL_ACCESS);
        setAccess(companies::kDataSourcesListKey, KEY_ALL_ACCESS);
        clear();
    }
    // Also runs in SetUp, so keys left by an earlier run cannot change a test's result.
    static void clear() {
        reg::Registry(reg::RootKey::ClassesRoot).DeleteKey("\\VelantrixFirme");
        reg::Registry(reg::RootKey::LocalMachine).DeleteKey(std::string("\\") + companies::kDataSourcesKey);
    }
    // Each name becomes one value with empty data under the register key.
    static void writeRegister(const std::vector<std::string>& names) {
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        for (const std::string& n : names) registry.WriteString(n, "");
    }
};

TEST_F(WindowsCompaniesTest, TheRegisterFillsTheSortedListAndNamesTheFirstCompany) {
    companies::Notices notices;
    // A missing register reads as an empty one.
    EXPECT_EQ(companies::citesteListaFirme(notices), std::vector<std::string>{});
    EXPECT_TRUE(notices.empty());

    // The empty name is dropped, and each kept name comes back reversed. For example, "654321OR"
    // becomes "RO123456", and the two-byte character stays whole at its new end.
    writeRegister({"654321OR", "111OR", "", "\xC8\x99" "7OR"});
    const std::optional<std::vector<std::string>> list = companies::citesteListaFirme(notices);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<std::string>{"RO111", "RO123456", "RO7\xC8\x99"}));
    EXPECT_EQ(companies::numeSursaDate(list->at(2)), "db7\xC8\x98PGSQLDSN");

    // The first company is the registry's first value, in its own order.
    reg::Registry registry(reg::RootKey::ClassesRoot);
    ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, false));
    // The expectation is derived from the order the registry returns, not from the order the
    // values were written.
    const std::string first = companies::inverseaza(registry.GetValueNames().at(0));
    EXPECT_EQ(companies::primaFirma(notices), first);
    EXPECT_TRUE(notices.empty());
}

TEST_F(WindowsCompaniesTest, TheRecordOfTheFirstCompanyIsWrittenWhole) {
    writeRegister({"654321OR"});
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey(companies::kDataSourcesListKey, true));
        ASSERT_TRUE(registry.CreateKey("velantrixPGSQLDSN\\below"));
    }
    // No notices means the write succeeded.
    EXPECT_TRUE(companies::creeazaOdbcDsn().empty());
    reg::Registry registry(reg::RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey(companies::kDataSourcesListKey, false));
    EXPECT_EQ(registry.ReadString("db123456PGSQLDSN"), "PostgreSQL ANSI");
    EXPECT_FALSE(registry.KeyExists("velantrixPGSQLDSN"));
    ASSERT_TRUE(registry.OpenKey(std::string(companies::kDataSourcesKey) + "\\db123456PGSQLDSN", false));
    const auto expected = companies::setariSursaDate("db123456");
    ASSERT_EQ(expected.size(), 42u);
    for (const auto& [name, value] : expected) EXPECT_EQ(registry.ReadString(name), value) << name;
    // Exactly 42 values, so the record holds nothing beyond the expected settings.
    EXPECT_EQ(registry.GetValueNames().size(), 42u);
}

// Writing under HKEY_LOCAL_MACHINE refused: one message box, and the caller goes on.
TEST_F(WindowsCompaniesTest, ARefusedWriteGivesOneMessageAndReturns) {
    writeRegister({"654321OR"});
    {
        // The list key must exist before setAccess, which cannot open a missing key.
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey(companies::kDataSourcesListKey, true));
    }
    ASSERT_TRUE(setAccess(companies::kDataSourcesListKey, KEY_READ));
    ASSERT_TRUE(setAccess(companies::kDataSourcesKey, KEY_READ));
    const companies::Notices notices = companies::creeazaOdbcDsn();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, kWriteError);
    EXPECT_EQ(notices[0].caption, "Mesaj eroare");
    // The flag stays false even though the caption reads as an error.
    EXPECT_FALSE(notices[0].error);
    reg::Registry registry(reg::RootKey::LocalMachine);
    ASSERT_TRUE(registry.OpenKey(companies::kDataSourcesListKey, false));
    // The refusal left no value behind.
    EXPECT_FALSE(registry.ValueExists("db123456PGSQLDSN"));
}

}  // namespace
