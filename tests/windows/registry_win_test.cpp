// The registry accessor and velantrix-reg on the real Windows registry. Each
// test works below keys of its own, removed however it ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry/regfile.h"
#include "platform/registry/registry.h"

using reg::Registry;
using reg::RegistryError;
using reg::RootKey;
using Names = std::vector<std::string>;

namespace {

std::string g_tool = "velantrix-reg.exe";

// Converts UTF-8 to UTF-16 in two passes: the first call, with no buffer, returns how many UTF-16
// units are needed, and the second fills a string of exactly that size. The length is passed
// explicitly, so no terminating null is counted or written. An empty input gives an empty result.
std::wstring wide(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Keys named after the process, under both roots, deleted at the end.
class RealRegistryTest : public ::testing::Test {
protected:
    // Combines the process id and the tick count so that runs following each other, or side by
    // side, never share a key. classesKey sits directly under HKEY_CLASSES_ROOT, and machineKey
    // sits under Software in HKEY_LOCAL_MACHINE.
    void SetUp() override {
        // Wine hands out small process ids again and again: the time too.
        const std::string id = std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64());
        classesKey = "VelantrixTest" + id;
        machineKey = "Software\\VelantrixTest" + id;
    }
    // Runs even after a failed ASSERT, so keys a test left behind are removed. The leading
    // backslash makes each path start at the root. The result is ignored because a test may never
    // have created the key in one of the two roots.
    void TearDown() override {
        for (RootKey root : {RootKey::ClassesRoot, RootKey::LocalMachine}) {
            Registry r(root);
            r.DeleteKey(root == RootKey::ClassesRoot ? "\\" + classesKey : "\\" + machineKey);
        }
    }

    // The key as another program of the 32-bit view sees it.
    static bool seenIn32BitView(HKEY root, const std::string& path) {
        HKEY key = nullptr;
        // KEY_WOW64_32KEY sends the lookup through the 32-bit registry view, so success means the
        // accessor wrote where a 32-bit program looks. The handle is closed at once, since only
        // the key's existence matters.
        if (::RegOpenKeyExW(root, wide(path).c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }

    // Set in SetUp; both are relative to their root, with no leading backslash.
    std::string classesKey, machineKey;
};

// Returns the RegistryError message, or an empty string when nothing was thrown. Any other
// exception type goes on to gtest. Callers search the result with find, so an empty string makes
// their EXPECT_NE fail.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RegistryError& e) {
        return e.what();
    }
    return "";
}

TEST_F(RealRegistryTest, ValuesAndKeysGoInAndComeBackAsWritten) {
    Registry r(RootKey::ClassesRoot);
    const std::string clsid = classesKey + "\\CLSID";
    // With create set to false, OpenKey fails on a missing key and leaves no key open.
    EXPECT_FALSE(r.OpenKey(clsid, false));
    EXPECT_FALSE(r.hasCurrentKey());
    EXPECT_THROW(r.WriteString("x", "y"), RegistryError);  // no key open
    ASSERT_TRUE(r.OpenKey(clsid, true));
    EXPECT_EQ(r.GetValueNames(), Names{});
    // Names as the register holds them: reversed entries, Romanian letters.
    // (The order is the registry's: Windows keeps the order of writing,
    // Wine sorts by name.)
    const std::set<std::string> names = {"654321OR", "\xC8\x99" "7OR", " 5OR ", ""};
    // Every name gets empty data. The empty name is the key's default value in Windows.
    for (const std::string& n : names) r.WriteString(n, "");
    const Names listed = r.GetValueNames();
    // Compared as sets because the order differs between Windows and Wine. The size check on the
    // next line catches duplicates that a set would hide.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), names);
    EXPECT_EQ(listed.size(), names.size());
    // Non-ASCII UTF-8 data must come back byte for byte.
    r.WriteString("text", "Firm\xC4\x83 \xC8\x98" "A");
    EXPECT_EQ(r.ReadString("text"), "Firm\xC4\x83 \xC8\x98" "A");
    r.WriteString("TEXT", "replaced");  // names compare without case
    EXPECT_EQ(r.ReadString("text"), "replaced");
    EXPECT_TRUE(r.ValueExists("\xC8\x99" "7OR"));
    // DeleteValue returns true only when it removed something, so the second call returns false.
    EXPECT_TRUE(r.DeleteValue("\xC8\x99" "7OR"));
    EXPECT_FALSE(r.DeleteValue("\xC8\x99" "7OR"));
    EXPECT_FALSE(r.ValueExists("\xC8\x99" "7OR"));
    // The message quotes the name of the missing value.
    EXPECT_NE(errorOf([&] { r.ReadString("missing"); }).find("no value \"missing\""), std::string::npos);
    // A value with an embedded NUL must be refused with an exception.
    EXPECT_THROW(r.WriteString("nul", std::string("a\0b", 3)), RegistryError);

    // Subkeys: relative to the open key, or to the root with a backslash.
    EXPECT_TRUE(r.CreateKey("a\\b\\c"));
    // A relative path with different letter case still finds the key.
    EXPECT_TRUE(r.KeyExists("A\\B"));
    EXPECT_TRUE(r.KeyExists("\\" + clsid + "\\a"));
    // Only direct children are listed: "a", but not "b" or "c".
    EXPECT_EQ(r.GetKeyNames(), Names{"a"});
    EXPECT_TRUE(r.DeleteKey("a"));  // with its subkeys
    EXPECT_FALSE(r.KeyExists("a"));
    // Deleting a key that is not there returns false rather than throwing.
    EXPECT_FALSE(r.DeleteKey("a"));

    // The open key deleted by someone else: calls say so.
    Registry other(RootKey::ClassesRoot);
    // A second accessor deletes the key that r still has open.
    ASSERT_TRUE(other.DeleteKey("\\" + clsid));
    EXPECT_NE(errorOf([&] { r.GetValueNames(); }).find("no longer exists"), std::string::npos);
    // Creating a subkey under the deleted key fails with false.
    EXPECT_FALSE(r.CreateKey("again"));
    // Only CLSID was deleted, so classesKey itself still exists.
    EXPECT_TRUE(seenIn32BitView(HKEY_CLASSES_ROOT, classesKey));
}

// Values are written through the raw API with types the accessor does not write, to see how
// ReadString treats them.
TEST_F(RealRegistryTest, ValuesOfOtherTypesAreNoStrings) {
    Registry r(RootKey::LocalMachine);
    ASSERT_TRUE(r.OpenKey(machineKey, true));
    HKEY key = nullptr;
    // Opened in the 32-bit view, the same view the accessor uses according to seenIn32BitView.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(machineKey).c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &key),
              ERROR_SUCCESS);
    const DWORD n = 7;
    ::RegSetValueExW(key, L"number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
    // sizeof covers the terminating L'\0', so the stored data ends with it.
    const wchar_t expand[] = L"%SystemRoot%\\x";
    ::RegSetValueExW(key, L"expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
    ::RegCloseKey(key);
    // A REG_DWORD is refused rather than converted to text.
    EXPECT_NE(errorOf([&] { r.ReadString("number"); }).find("is not a string"), std::string::npos);
    EXPECT_EQ(r.ReadString("expand"), "%SystemRoot%\\x");  // as written, not expanded
    EXPECT_TRUE(seenIn32BitView(HKEY_LOCAL_MACHINE, machineKey));
}

// A key whose access list lets everyone read and nobody write: the store's
// read-only file, on the registry. Reads go on, every change is refused.
TEST_F(RealRegistryTest, AKeyThatMayNotBeWrittenReadsButRefusesChanges) {
    {
        // Kept in its own scope so that this accessor is gone before the access list changes.
        Registry r(RootKey::LocalMachine);
        ASSERT_TRUE(r.OpenKey(machineKey + "\\ODBC Data Sources", true));
        r.WriteString("db1PGSQLDSN", "PostgreSQL ANSI");
    }
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(machineKey + "\\ODBC Data Sources").c_str(), 0,
                              KEY_ALL_ACCESS | KEY_WOW64_32KEY, &key),
              ERROR_SUCCESS);
    // Everyone gets read access plus WRITE_DAC. WRITE_DAC is what lets the test open the key again
    // at the end and restore full access.
    EXPLICIT_ACCESSW readOnly{};
    wchar_t everyone[] = L"EVERYONE";
    ::BuildExplicitAccessWithNameW(&readOnly, everyone, KEY_READ | WRITE_DAC, SET_ACCESS, NO_INHERITANCE);
    PACL acl = nullptr;
    // With no old list given, the new list holds only this one entry. The system allocates it, and
    // LocalFree releases it.
    ASSERT_EQ(::SetEntriesInAclW(1, &readOnly, nullptr, &acl), ERROR_SUCCESS);
    // The PROTECTED flag keeps entries inherited from the parent out, so the single entry is the
    // whole list.
    const DWORD set = ::SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                        nullptr, nullptr, acl, nullptr);
    ::LocalFree(acl);
    ::RegCloseKey(key);
    // Checked only after the list is freed and the handle closed, so a failure leaks neither.
    ASSERT_EQ(set, ERROR_SUCCESS);
    HKEY probe = nullptr;
    // If a write-access open still succeeds, access lists are not enforced here and the test is
    // skipped.
    const LONG enforced = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(machineKey + "\\ODBC Data Sources").c_str(), 0,
                                          KEY_SET_VALUE | KEY_WOW64_32KEY, &probe);
    if (enforced == ERROR_SUCCESS) {
        ::RegCloseKey(probe);
        GTEST_SKIP() << "this registry does not enforce key access lists";
    }

    Registry r(RootKey::LocalMachine);
    // The key already exists, so OpenKey succeeds without needing write access.
    ASSERT_TRUE(r.OpenKey(machineKey + "\\ODBC Data Sources", true));  // no write needed: it is there
    EXPECT_EQ(r.ReadString("db1PGSQLDSN"), "PostgreSQL ANSI");
    // The refusal names the key's path.
    EXPECT_NE(errorOf([&] { r.WriteString("db2PGSQLDSN", "PostgreSQL ANSI"); }).find(machineKey), std::string::npos);
    EXPECT_THROW(r.DeleteValue("db1PGSQLDSN"), RegistryError);
    // A missing value is reported as false, not as a refusal.
    EXPECT_FALSE(r.DeleteValue("missing"));
    // Nothing was added or removed.
    EXPECT_EQ(r.GetValueNames(), Names{"db1PGSQLDSN"});

    // Let the test's own clean-up delete it.
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(machineKey + "\\ODBC Data Sources").c_str(), 0,
                              WRITE_DAC | KEY_WOW64_32KEY, &key),
              ERROR_SUCCESS);
    // Gives Everyone full access again so that TearDown can delete the key.
    EXPLICIT_ACCESSW all{};
    ::BuildExplicitAccessWithNameW(&all, everyone, KEY_ALL_ACCESS, SET_ACCESS, NO_INHERITANCE);
    ::SetEntriesInAclW(1, &all, nullptr, &acl);
    ::SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, acl, nullptr);
    ::LocalFree(acl);
    ::RegCloseKey(key);
}

// What a command prints on its standard output, and its exit status.
std::pair<std::string, int> run(const std::string& command) {
    // Takes the command as UTF-16 so non-ASCII text survives. "rb" keeps CR LF unchanged, which
    // the exact comparisons below depend on.
    FILE* pipe = ::_wpopen(wide(command).c_str(), L"rb");
    // A command that cannot be started yields -1, which no test accepts as a success.
    if (!pipe) return {"", -1};
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    // _pclose returns the command's exit status, which the tests compare with 0 and 1.
    return {out, ::_pclose(pipe)};
}

// Writes the FF FE byte-order mark, then the raw bytes of the 16-bit wchar_t units, two bytes
// each. For example, "A" becomes FF FE 41 00.
std::string utf16le(const std::string& utf8) {
    const std::wstring w = wide(utf8);
    std::string out = "\xFF\xFE";
    out.append(reinterpret_cast<const char*>(w.data()), w.size() * 2);
    return out;
}

// A workstation's regedit export (UTF-16, CR LF) goes in through the tool,
// and the program reads it as regedit would show it.
TEST_F(RealRegistryTest, TheToolImportsAWorkstationsRegeditFileAndListsIt) {
    const std::string file = "velantrix-test-" + std::to_string(::GetCurrentProcessId()) + ".reg";
    // The file's lines are applied in order: "Gone" is set and then removed with =-, and "old" is
    // created and then removed by the [-...] section.
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CLASSES_ROOT\\" + classesKey + "\\CLSID]\r\n"
        "\"654321OR\"=\"\"\r\n"
        "\"\xC8\x99" "7OR\"=\"\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\" + machineKey + "\\db123456PGSQLDSN]\r\n"
        "\"Database\"=\"db123456\"\r\n"
        "\"Port\"=\"5432\"\r\n"
        "\"Count\"=dword:0000002a\r\n"
        "\"Gone\"=\"x\"\r\n"
        "\"Gone\"=-\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\" + machineKey + "\\old]\r\n\r\n"
        "[-HKEY_LOCAL_MACHINE\\" + machineKey + "\\old]\r\n";
    // The temporary stream is closed at the end of this statement, before the tool reads the file.
    std::ofstream(file, std::ios::binary) << utf16le(text);
    const auto imported = run(g_tool + " import " + file);
    // Removed before the assertion, so a failure does not leave the file behind.
    std::remove(file.c_str());
    ASSERT_EQ(imported.second, 0) << imported.first;

    Registry classes(RootKey::ClassesRoot);
    ASSERT_TRUE(classes.OpenKey(classesKey + "\\CLSID", false));
    const Names entries = classes.GetValueNames();
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
              (std::set<std::string>{"654321OR", "\xC8\x99" "7OR"}));
    Registry machine(RootKey::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(machineKey + "\\db123456PGSQLDSN", false));
    EXPECT_EQ(machine.ReadString("Database"), "db123456");
    EXPECT_FALSE(machine.ValueExists("Gone"));
    // The leading backslash checks from the root that the deleted key is gone.
    EXPECT_FALSE(machine.KeyExists("\\" + machineKey + "\\old"));

    const auto listed = run(g_tool + " list HKLM\\" + machineKey + "\\db123456PGSQLDSN");
    ASSERT_EQ(listed.second, 0);
    const std::string section = "[HKEY_LOCAL_MACHINE\\" + machineKey + "\\db123456PGSQLDSN]\r\n";
    ASSERT_EQ(listed.first.substr(0, section.size()), section);
    for (const char* line : {"\"Database\"=\"db123456\"\r\n", "\"Port\"=\"5432\"\r\n", "\"Count\"=dword:0000002a\r\n"})
        EXPECT_NE(listed.first.find(line), std::string::npos) << line;
    // The three value lines come to 23 + 15 + 24 = 62 bytes, and the trailer is 15. Any other
    // line, such as "Gone", would change the length.
    EXPECT_EQ(listed.first.size(), section.size() + 62 + 15);
    EXPECT_EQ(listed.first.substr(listed.first.size() - 15), "\r\nNo subkeys.\r\n");
    // 2>NUL is handled by the command interpreter that _wpopen starts. Only the exit status 1 is
    // checked.
    const auto missing = run(g_tool + " list HKLM\\" + machineKey + "\\nothing 2>NUL");
    EXPECT_EQ(missing.second, 1);
}

// export prints the program's two trees; what it prints imports back to
// the same registry content.
TEST_F(RealRegistryTest, TheExportOfTheProgramsKeysImportsBackToTheSame) {
    // These trees are fixed names shared by every run, not the per-test keys, so TearDown does not
    // cover them.
    const auto removeTrees = [] {
        Registry(RootKey::ClassesRoot).DeleteKey("\\VelantrixFirme");
        Registry(RootKey::LocalMachine).DeleteKey("\\Software\\ODBC\\ODBC.INI");
    };
    // Clears anything left by an earlier run so it cannot appear in the export.
    removeTrees();
    {
        Registry classes(RootKey::ClassesRoot);
        ASSERT_TRUE(classes.OpenKey("VelantrixFirme\\CLSID", true));
        classes.WriteString("654321OR", "");
        classes.WriteString("\xC8\x99" "7OR", "");
        Registry machine(RootKey::LocalMachine);
        ASSERT_TRUE(machine.OpenKey("Software\\ODBC\\ODBC.INI\\db123456PGSQLDSN", true));
        machine.WriteString("Database", "db123456");
        machine.WriteString("ConnSettings", "");
        machine.WriteString("Note", "two\r\nlines");
        HKEY key = nullptr;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\ODBC\\ODBC.INI\\db123456PGSQLDSN", 0,
                                  KEY_ALL_ACCESS | KEY_WOW64_32KEY, &key),
                  ERROR_SUCCESS);
        // 42 is 0x2a, which matches dword:0000002a below.
        const DWORD n = 42;
        ::RegSetValueExW(key, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
        // Expected in the export as hex:01,02,fe.
        const BYTE bytes[] = {1, 2, 0xfe};
        ::RegSetValueExW(key, L"Raw", 0, REG_BINARY, bytes, sizeof bytes);
        ::RegCloseKey(key);
    }
    const auto first = run(g_tool + " export");
    ASSERT_EQ(first.second, 0);
    const std::string& text = first.first;
    // rfind starting at position 0 tests whether the text starts with the header.
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\r\n\r\n", 0), 0u);
    for (const char* part : {"[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\r\n", "\"654321OR\"=\"\"\r\n",
                             "[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\db123456PGSQLDSN]\r\n",
                             "\"Count\"=dword:0000002a\r\n", "\"Raw\"=hex:01,02,fe\r\n", "\"ConnSettings\"=\"\"\r\n",
                             "\"Note\"=hex(1):"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    removeTrees();
    // Imports in-process, from the exact text the tool printed.
    EXPECT_NO_THROW(reg::importRegText(text, "export", {}));
    const auto second = run(g_tool + " export");
    // A byte-identical second export shows that the round trip lost nothing.
    EXPECT_EQ(second.first, text);
    Registry machine(RootKey::LocalMachine);
    ASSERT_TRUE(machine.OpenKey("Software\\ODBC\\ODBC.INI\\db123456PGSQLDSN", false));
    // The CR LF inside the value is restored from its hex(1) form.
    EXPECT_EQ(machine.ReadString("Note"), "two\r\nlines");
    removeTrees();
}

TEST_F(RealRegistryTest, AMalformedFileChangesNothing) {
    const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\" + classesKey +
                             "\\CLSID]\n\"a\"=\"\"\n\"b\"=bogus\n";
    // "b"=bogus is not a valid value line, so the import throws.
    EXPECT_THROW(reg::importRegText(text, "in.reg", {}), RegistryError);
    // The key is not created, even though its section header and "a" line come before the bad
    // line.
    EXPECT_FALSE(Registry(RootKey::ClassesRoot).KeyExists("\\" + classesKey));
}

}  // namespace

// InitGoogleTest removes gtest's own flags first, so argv[1] is the first remaining argument. That
// argument, when present, replaces the tool path.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) g_tool = argv[1];
    return RUN_ALL_TESTS();
}
