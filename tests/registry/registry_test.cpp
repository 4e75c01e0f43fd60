/*
 * Tests the Registry class over the on-disk store. Each root key lives in its own .reg-format text
 * file, with values and keys kept in first-write order, looked up in any case and keeping the
 * first case written. The tests cover round-tripping of awkward text and other value types, and
 * refusal to change a malformed, read-only or immutable store. They also cover the open key's
 * state after failures, concurrent writer processes, limits on paths and names shared with the
 * importer, and how the store folder is chosen from the environment. EnvGuard and ImmutableFolder
 * restore whatever they change when they go out of scope.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <cctype>
#include <optional>
#include <set>

#include "platform/registry/regfile.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "store_fixture.h"

using reg::Registry;
using reg::RegistryError;
using reg::RootKey;
using Names = std::vector<std::string>;

namespace {

// The header line and blank line that begin every store file, as the expected file texts show.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// Sets or clears one environment variable for a test's duration.
class EnvGuard {
public:
    // The previous value, if set, is copied before changing it so the destructor can restore
    // either that value or the variable's absence; a null value unsets the variable.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // The caller's pointer is kept, not a copy, so the name has to outlive the guard, as string
    // literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// Gives the message of a RegistryError thrown by f, or a fixed marker when none is thrown, so
// callers can search it with find; other exceptions pass through.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RegistryError& e) {
        return e.what();
    }
    return "(no RegistryError)";
}

}  // namespace

// Values keep the order their names were first written in, the empty name is written as @, and a
// rewrite under another case keeps the first case. Subkeys follow their parent depth-first in
// creation order, and "B\\Deep" lands under "b". The leading backslash is accepted.
TEST_F(StoreTest, RoundTripKeepsWriteOrderAndFirstCase) {
    {
        Registry r(RootKey::ClassesRoot, store);
        ASSERT_TRUE(r.OpenKey("\\VelantrixFirme\\CLSID", true));
        r.WriteString("654321OR", "");
        r.WriteString("Zeta", "1");
        r.WriteString("alpha", "2");
        r.WriteString("", "default");
        r.WriteString("ZETA", "3");  // replaces in place; the name stays "Zeta"
        ASSERT_TRUE(r.CreateKey("b"));
        ASSERT_TRUE(r.CreateKey("A"));
        ASSERT_TRUE(r.CreateKey("B\\Deep"));
        ASSERT_TRUE(r.CreateKey("c"));
    }
    EXPECT_EQ(readAll(classesFile()), kHeader +
                                          "[HKEY_CLASSES_ROOT\\VelantrixFirme]\n\n"
                                          "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\n"
                                          "\"654321OR\"=\"\"\n"
                                          "\"Zeta\"=\"3\"\n"
                                          "\"alpha\"=\"2\"\n"
                                          "@=\"default\"\n\n"
                                          "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID\\b]\n\n"
                                          "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID\\b\\Deep]\n\n"
                                          "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID\\A]\n\n"
                                          "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID\\c]\n\n");
    // Only the root that was written gets a file.
    EXPECT_FALSE(std::filesystem::exists(machineFile()));

    Registry r(RootKey::ClassesRoot, store);
    // The key is found in any case, and GetKeyNames lists direct subkeys only, so Deep is absent.
    ASSERT_TRUE(r.OpenKey("velantrixfirme\\clsid", false));
    EXPECT_EQ(r.GetValueNames(), (Names{"654321OR", "Zeta", "alpha", ""}));
    EXPECT_EQ(r.GetKeyNames(), (Names{"b", "A", "c"}));
    EXPECT_EQ(r.ReadString("zeta"), "3");
    EXPECT_EQ(r.ReadString(""), "default");
    EXPECT_TRUE(r.ValueExists("ALPHA"));
    EXPECT_FALSE(r.ValueExists("beta"));
    EXPECT_THROW(r.ReadString("beta"), RegistryError);

    // A value deleted and written again counts as first written now.
    EXPECT_TRUE(r.DeleteValue("ALPHA"));
    // The value is already gone, so the delete returns false rather than throwing.
    EXPECT_FALSE(r.DeleteValue("alpha"));
    r.WriteString("Alpha", "4");
    EXPECT_EQ(r.GetValueNames(), (Names{"654321OR", "Zeta", "", "Alpha"}));
}

// Each pair is written, then read back through a new Registry, so every name and value must
// survive the file's quoting and escaping.
TEST_F(StoreTest, AwkwardTextSurvivesTheFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"quote\"inside", "say \"hi\""},
        {"back\\slash", "C:\\Program Files\\PostgreSQL\\bin\\psqlodbc30a.dll"},
        {"semi;colon", "dd_;"},
        {"ăîșțâ ĂÎȘȚÂ", "Societatea Ștefănescu – 100 € 😀"},
        {"", "trailing backslash\\"},
        {"spaces", "  padded  "},
        {"brackets]", "[HKEY_CLASSES_ROOT\\Fake]"},
        {"eq=sign", "\"=\"@=-"},
        {"tab", "a\tb"},
        {"empty", ""},
        {"lines", "one\r\ntwo\nthree ț"},
    };
    {
        Registry r(RootKey::LocalMachine, store);
        ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\db1PGSQLDSN", true));
        for (const auto& [name, value] : cases) r.WriteString(name, value);
    }
    Registry r(RootKey::LocalMachine, store);
    ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\db1PGSQLDSN", false));
    Names expectedNames;
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(r.ReadString(name), value);
        expectedNames.push_back(name);
    }
    EXPECT_EQ(r.GetValueNames(), expectedNames);

    // Backslashes and quotes inside names and values are each escaped with a backslash in the
    // file.
    const std::string text = readAll(machineFile());
    EXPECT_NE(text.find("\n\"back\\\\slash\"=\"C:\\\\Program Files\\\\PostgreSQL\\\\bin\\\\psqlodbc30a.dll\"\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n\"quote\\\"inside\"=\"say \\\"hi\\\"\"\n"), std::string::npos);
    // Text with line breaks is kept in regedit's hex(1) spelling of REG_SZ.
    EXPECT_NE(text.find("\n\"lines\"=hex(1):6f,00,6e,00,65,00,0d,00,0a,00,74,00"), std::string::npos);
}

// The hand-written file holds dword, hex, hex(2), hex(7), hex(b) and a spaced, continued,
// upper-case HEX value; adding one string must append one line and keep every other line exactly,
// so data not written is never re-spelled.
TEST_F(StoreTest, ValuesOfOtherTypesAreKeptByteForByte) {
    const std::string before =
        "[HKEY_LOCAL_MACHINE\\Software]\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Types]\n"
        "\"Dword\"=dword:0000002a\n"
        "\"Binary\"=hex:00,ff,10\n"
        "\"Expand\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,5c,00,62,00,69,00,6e,00,00,\\\n"
        "  00\n"
        "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\n"
        "\"Qword\"=hex(b):01,00,00,00,00,00,00,00\n"
        "\"Odd\"=HEX:0A , 0b,\\\n"
        "    0c\n"
        "\"Plain\"=\"text\"\n";
    writeAll(machineFile(), kHeader + before + "\n");

    Registry r(RootKey::LocalMachine, store);
    ASSERT_TRUE(r.OpenKey("Software\\Types", false));
    r.WriteString("Added", "x");
    EXPECT_EQ(readAll(machineFile()), kHeader + before + "\"Added\"=\"x\"\n\n");

    EXPECT_EQ(r.GetValueNames(), (Names{"Dword", "Binary", "Expand", "Multi", "Qword", "Odd", "Plain", "Added"}));
    // ReadString returns text for hex(2) data but throws RegistryError for dword and hex(7)
    // values.
    EXPECT_EQ(r.ReadString("Expand"), "%PATH%\\bin");
    EXPECT_THROW(r.ReadString("Dword"), RegistryError);
    EXPECT_THROW(r.ReadString("Multi"), RegistryError);
    // Writing a string over another type replaces it, in place.
    r.WriteString("Dword", "now text");
    EXPECT_EQ(r.ReadString("Dword"), "now text");
    // The replaced value keeps first place.
    EXPECT_EQ(r.GetValueNames().front(), "Dword");
}

// The file is written as UTF-16LE with CR LF line ends, and reading must decode both the names and
// the non-ASCII value.
TEST_F(StoreTest, ReadsUtf16RegeditExportWithCrLf) {
    writeAll(classesFile(), toUtf16le("Windows Registry Editor Version 5.00\r\n\r\n"
                                      "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\r\n"
                                      "\"654321OR\"=\"Ștefan\"\r\n"
                                      "\"111OR\"=\"\"\r\n\r\n"));
    Registry r(RootKey::ClassesRoot, store);
    ASSERT_TRUE(r.OpenKey("VelantrixFirme\\CLSID", false));
    EXPECT_EQ(r.GetValueNames(), (Names{"654321OR", "111OR"}));
    EXPECT_EQ(r.ReadString("654321OR"), "Ștefan");
}

TEST_F(StoreTest, MalformedStoreFileIsReportedAndNeverRewritten) {
    struct Case {
        std::string body;  // after the header line
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"\n\"a\"=\"b\"\n", 3, "value outside of any key"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\"a\"=\"C:\\dir\"\n", 4, "backslash"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\"a\"=\"open\n", 4, "unterminated"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\"a\"=\"b\" trailing\n", 4, "after the quoted value"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\"a\"=hex:0g\n", 4, "unrecognised value data"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\"a\"=text\n", 4, "unrecognised value data"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\n\"a\"=hex:00,\\\n", 5, "continued value"},
        {"\n[HKEY_CLASSES_ROOT\\K]\njunk\n", 4, "unrecognised line"},
        {"\n[HKEY_CLASSES_ROOT\\K\n", 3, "must end with ']'"},
        {"\n[HKEY_CLASSES_ROOT\\\\K]\n", 3, "malformed key path"},
        {"\n[HKEY_CURRENT_USER\\K]\n", 3, "unsupported root"},
        {"\n[HKEY_LOCAL_MACHINE\\K]\n", 3, "another root"},
        {"\n[-HKEY_CLASSES_ROOT\\K]\n", 3, "deletions"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\"a\"=-\n", 4, "deletions"},
        {"\n[HKEY_CLASSES_ROOT\\K]\n\n[HKEY_CLASSES_ROOT\\K\\" + keyPathOf(512) + "]\n", 5, "deeper than 512 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::filesystem::remove_all(store);
        Registry opened(RootKey::ClassesRoot, store);
        ASSERT_TRUE(opened.OpenKey("K", true));
        // A CR LF header is accepted, so only the body makes the file bad.
        const std::string bad = "Windows Registry Editor Version 5.00\r\n" + c.body;
        writeAll(classesFile(), bad);

        const std::string where = classesFile().string() + ":" + std::to_string(c.line) + ": ";
        // Calls that give data or change the store throw; CreateKey and OpenKey report the same
        // fault by returning false.
        const std::string message = errorOf([&] { opened.GetValueNames(); });
        EXPECT_NE(message.find(where), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_THROW(opened.WriteString("a", "b"), RegistryError);
        EXPECT_THROW(opened.DeleteValue("a"), RegistryError);
        EXPECT_THROW(opened.DeleteKey("\\K"), RegistryError);
        EXPECT_FALSE(opened.CreateKey("Sub"));

        Registry fresh(RootKey::ClassesRoot, store);
        EXPECT_FALSE(fresh.OpenKey("K", false));
        EXPECT_FALSE(fresh.OpenKey("K", true));
        EXPECT_FALSE(fresh.OpenKey("New", true));
        EXPECT_EQ(readAll(classesFile()), bad);

        // The other root's file is a separate matter.
        Registry machine(RootKey::LocalMachine, store);
        EXPECT_TRUE(machine.OpenKey("Software", true));
    }

    writeAll(classesFile(), "Windows Registry Editor Version 4.00\n");
    EXPECT_NE(
        errorOf([&] { Registry(RootKey::ClassesRoot, store).KeyExists("K"); }).find(classesFile().string() + ":1: "),
        std::string::npos);
}

TEST_F(StoreTest, StoreBelowARegularFileCannotBeCreated) {
    // Root ignores permission bits, but no one can make a folder inside a file.
    writeAll(base / "plain", "not a folder");
    EnvGuard env("VELANTRIX_REGISTRY", (base / "plain" / "store").c_str());
    // Built without a store path, so the folder comes from VELANTRIX_REGISTRY as set by the guard.
    Registry r(RootKey::ClassesRoot);
    // The store cannot be created, so the calls that return bool give false, GetKeyNames gives an
    // empty list and WriteString throws.
    EXPECT_FALSE(r.OpenKey("VelantrixFirme\\CLSID", true));
    EXPECT_FALSE(r.OpenKey("VelantrixFirme\\CLSID", false));
    EXPECT_FALSE(r.hasCurrentKey());
    EXPECT_THROW(r.WriteString("a", "b"), RegistryError);
    EXPECT_FALSE(r.CreateKey("Top"));
    EXPECT_FALSE(r.DeleteKey("Top"));
    EXPECT_EQ(r.GetKeyNames(), Names{});
    EXPECT_NE(errorOf([] {
                  Registry w(RootKey::LocalMachine);
                  w.OpenKey("", false);
                  w.WriteString("x", "y");
              }).find("cannot create the registry store folder"),
              std::string::npos);
}

namespace {

// The immutable attribute (chattr +i) stops root too, which plain
// permissions do not. Cleared again however the test ends.
class ImmutableFolder {
public:
    // Opens the folder itself and sets the immutable flag through FS_IOC_SETFLAGS; set_ records
    // success, so the destructor clears only what was set and tests can skip on file systems
    // without the flag.
    explicit ImmutableFolder(const std::filesystem::path& p) : fd_(::open(p.c_str(), O_RDONLY | O_DIRECTORY)) {
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // The flags are read again before clearing, so other flags are put back as they are now.
    ~ImmutableFolder() {
        if (set_) {
            int flags = 0;
            ::ioctl(fd_, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    bool active() const { return set_; }

private:
    int fd_;
    bool set_ = false;
};

}  // namespace

// The store was written before the folder became immutable, so reads still work. Any change must
// fail, and afterwards the folder must hold only the root file and registry.lock, with no new
// files.
TEST_F(StoreTest, UnwritableStoreStillReadsButRefusesChanges) {
    {
        Registry r(RootKey::LocalMachine, store);
        ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", true));
        r.WriteString("db1PGSQLDSN", "PostgreSQL ANSI");
    }
    const std::string before = readAll(machineFile());
    ImmutableFolder immutable(store);
    if (!immutable.active()) GTEST_SKIP() << "this file system does not support the immutable attribute";

    Registry r(RootKey::LocalMachine, store);
    // Opening with create needs no write when the key is there.
    ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", true));
    EXPECT_EQ(r.ReadString("db1PGSQLDSN"), "PostgreSQL ANSI");
    EXPECT_THROW(r.WriteString("db1PGSQLDSN", "other"), RegistryError);
    EXPECT_THROW(r.WriteString("db2PGSQLDSN", "PostgreSQL ANSI"), RegistryError);
    EXPECT_THROW(r.DeleteValue("db1PGSQLDSN"), RegistryError);
    // No such value, so no write is needed and the call returns false rather than throwing.
    EXPECT_FALSE(r.DeleteValue("missing"));
    EXPECT_FALSE(r.CreateKey("velantrixPGSQLDSN"));
    EXPECT_FALSE(r.DeleteKey("velantrixPGSQLDSN"));  // missing: no write needed, no error
    // This key exists, so deleting it needs a write and throws, where the missing one above only
    // returned false.
    EXPECT_THROW(r.DeleteKey("\\Software"), RegistryError);
    // The key is missing, so opening with create needs a write; it fails and leaves no key open.
    EXPECT_FALSE(r.OpenKey("Software\\ODBC\\ODBC.INI\\db1PGSQLDSN", true));
    EXPECT_THROW(r.WriteString("Database", "db1"), RegistryError);  // the failed open left no key open

    EXPECT_EQ(readAll(machineFile()), before);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"HKEY_LOCAL_MACHINE.reg", "registry.lock"}));
}

// A store file made read-only in a writable folder refuses every change, as
// a read-only folder does; a file the user may write keeps its mode.
TEST_F(StoreTest, AReadOnlyStoreFileRefusesChangesAndAWritableOneKeepsItsMode) {
    {
        Registry r(RootKey::LocalMachine, store);
        ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", true));
        r.WriteString("db1PGSQLDSN", "PostgreSQL ANSI");
    }
    // Both read-only modes must give an error saying "is read-only" and leave the file's text and
    // mode unchanged.
    for (const mode_t mode : {0444, 0400}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(machineFile().c_str(), mode), 0);
        const std::string before = readAll(machineFile());
        Registry r(RootKey::LocalMachine, store);
        ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", true));
        EXPECT_EQ(r.ReadString("db1PGSQLDSN"), "PostgreSQL ANSI");
        EXPECT_NE(errorOf([&] { r.WriteString("db2PGSQLDSN", "PostgreSQL ANSI"); }).find("is read-only"),
                  std::string::npos);
        EXPECT_THROW(r.DeleteValue("db1PGSQLDSN"), RegistryError);
        EXPECT_FALSE(r.CreateKey("velantrixPGSQLDSN"));
        EXPECT_FALSE(r.OpenKey("Software\\ODBC\\ODBC.INI\\db1PGSQLDSN", true));
        EXPECT_EQ(readAll(machineFile()), before);
        struct stat st;
        ASSERT_EQ(::stat(machineFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode);
        // The other root's file is not concerned.
        Registry classes(RootKey::ClassesRoot, store);
        EXPECT_TRUE(classes.OpenKey("VelantrixFirme\\CLSID", true));
    }
    // Under a writable mode a write must keep 0600 rather than reset the mode.
    ASSERT_EQ(::chmod(machineFile().c_str(), 0600), 0);
    Registry r(RootKey::LocalMachine, store);
    ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", true));
    r.WriteString("db2PGSQLDSN", "PostgreSQL ANSI");
    struct stat st;
    ASSERT_EQ(::stat(machineFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(r.GetValueNames(), (Names{"db1PGSQLDSN", "db2PGSQLDSN"}));
}

// Two child processes each add 60 values and 60 subkeys to the same key at once. Afterwards all
// 120 of each must be present, so no process's update is lost to the other's rewrite of the file,
// and each child's values keep its own write order.
TEST_F(StoreTest, ConcurrentWritersLoseNothing) {
    constexpr int kChildren = 2;
    constexpr int kWrites = 60;
    // Started together, waited for together.
    std::vector<std::unique_ptr<sys::Child>> children;
    for (int c = 0; c < kChildren; ++c) {
        children.push_back(std::make_unique<sys::Child>());
        ASSERT_TRUE(children.back()->start(
            {REGISTRY_CHILD, "writers", store.string(), std::to_string(c), std::to_string(kWrites)}))
            << children.back()->error();
    }
    // An exit status of 0 means the child's opens and creates all succeeded.
    for (const auto& child : children) EXPECT_EQ(child->waitForExit(), 0);

    Registry r(RootKey::LocalMachine, store);
    ASSERT_TRUE(r.OpenKey("Software\\Shared", false));
    const Names values = r.GetValueNames();
    const Names keys = r.GetKeyNames();
    ASSERT_EQ(values.size(), size_t{kChildren * kWrites});
    ASSERT_EQ(keys.size(), size_t{kChildren * kWrites});
    for (int c = 0; c < kChildren; ++c) {
        // Each writer's own values keep its order among the interleaving.
        Names own;
        for (const std::string& v : values)
            if (v.rfind("c" + std::to_string(c) + "_", 0) == 0) own.push_back(v);
        ASSERT_EQ(own.size(), size_t{kWrites});
        for (int i = 0; i < kWrites; ++i) EXPECT_EQ(own[i], "c" + std::to_string(c) + "_" + std::to_string(i));
    }
}

// Paths given to CreateKey, DeleteKey and KeyExists are relative to the open key and matched in
// any case.
TEST_F(StoreTest, KeysAreCreatedRelativeAndDeletedWithTheirSubkeys) {
    Registry r(RootKey::LocalMachine, store);
    // Deleting what is missing is no error and creates nothing.
    EXPECT_FALSE(r.DeleteKey("Software\\Nothing"));
    // Not even the store folder is created.
    EXPECT_FALSE(std::filesystem::exists(store));

    ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", true));
    ASSERT_TRUE(r.CreateKey("velantrixPGSQLDSN\\Inner\\Deeper"));
    // A leading backslash makes the path start at the root instead of at the open key.
    ASSERT_TRUE(r.CreateKey("\\Software\\ODBC\\ODBC.INI\\velantrixPGSQLDSN"));  // from the root
    r.WriteString("velantrixPGSQLDSN", "PostgreSQL ANSI");
    EXPECT_TRUE(r.KeyExists("VELANTRIXpgsqldsn\\inner\\deeper"));

    // Relative to the open key, so this removes ODBC Data Sources\velantrixPGSQLDSN together with
    // Inner\Deeper; the second delete finds nothing.
    EXPECT_TRUE(r.DeleteKey("velantrixPGSQLDSN"));
    EXPECT_FALSE(r.KeyExists("velantrixPGSQLDSN"));
    EXPECT_FALSE(r.DeleteKey("velantrixPGSQLDSN"));
    // Only the subkey went: the listing value and the record elsewhere remain.
    EXPECT_EQ(r.ReadString("velantrixPGSQLDSN"), "PostgreSQL ANSI");
    EXPECT_TRUE(r.KeyExists("\\Software\\ODBC\\ODBC.INI\\velantrixPGSQLDSN"));

    // With no key open, GetKeyNames lists the root's own subkeys.
    r.CloseKey();
    EXPECT_EQ(r.GetKeyNames(), Names{"Software"});
    // A path with an empty segment is refused by both calls.
    EXPECT_FALSE(r.CreateKey("bad\\\\path"));
    EXPECT_FALSE(r.OpenKey("bad\\\\path", true));
}

// Value calls throw with no key open. A key deleted through another Registry leaves this one's
// open key stale: writes fail and do not bring it back.
TEST_F(StoreTest, ValueCallsNeedAKeyThatStillExists) {
    Registry r(RootKey::ClassesRoot, store);
    EXPECT_THROW(r.WriteString("a", "b"), RegistryError);
    EXPECT_THROW(r.GetValueNames(), RegistryError);

    ASSERT_TRUE(r.OpenKey("Gone\\Soon", true));
    Registry other(RootKey::ClassesRoot, store);
    ASSERT_TRUE(other.DeleteKey("Gone"));
    EXPECT_NE(errorOf([&] { r.WriteString("a", "b"); }).find("no longer exists"), std::string::npos);
    EXPECT_THROW(r.GetValueNames(), RegistryError);
    EXPECT_FALSE(other.KeyExists("Gone"));  // the failed write did not bring it back
    EXPECT_FALSE(r.CreateKey("Child"));

    // A failed open drops the key that was open before.
    ASSERT_TRUE(r.OpenKey("Here", true));
    EXPECT_FALSE(r.OpenKey("Missing", false));
    EXPECT_FALSE(r.hasCurrentKey());
    EXPECT_THROW(r.WriteString("a", "b"), RegistryError);

    ASSERT_TRUE(r.OpenKey("Here", false));
    // A name with a line break and a value holding a NUL are refused before anything is written.
    EXPECT_THROW(r.WriteString("line\nbreak", "b"), RegistryError);
    EXPECT_THROW(r.WriteString("nul", std::string_view("a\0b", 3)), RegistryError);
    EXPECT_EQ(r.GetValueNames(), Names{});
}

// Exercises each limit at its maximum and one step past it: key depth, key name length in
// characters, key path length in bytes and value name length.
TEST_F(StoreTest, KeysAtTheLimitsRoundTripAndOneStepMoreIsRefused) {
    const std::string deepest = keyPathOf(reg::kMaxKeyDepth);
    // A name at the character limit that takes twice as many bytes shows the name limit counts
    // characters, not bytes.
    const std::string longName = repeated("ț", reg::kMaxKeyNameChars);  // 510 bytes
    // 63 names of 255 bytes, one of 256 (two-byte characters) and 63 backslashes.
    const std::string longest = keyPathOf(63, std::string(255, 'a')) + "\\" + repeated("ț", 128);
    // 63 × 255 bytes + 63 backslashes + 128 × 2 bytes = 16065 + 63 + 256 = 16384.
    ASSERT_EQ(longest.size(), reg::kMaxKeyPathBytes);
    const std::string valueName(reg::kMaxValueNameChars, 'v');
    // One import writes a value with the longest name in the deepest key, a key with the longest
    // name and the longest path; its export imported elsewhere must export the same.
    reg::importRegText(kHeader + "[HKEY_LOCAL_MACHINE\\" + deepest + "]\n\"" + valueName + "\"=\"deep\"\n\n" +
                           "[HKEY_LOCAL_MACHINE\\Software\\" + longName + "]\n\n" + "[HKEY_CLASSES_ROOT\\" + longest +
                           "]\n",
                       "limits.reg", store);
    const std::string exported = reg::exportStore(store);
    reg::importRegText(exported, "exported.reg", base / "other");
    EXPECT_EQ(reg::exportStore(base / "other"), exported);

    Registry machine(RootKey::LocalMachine, store);
    ASSERT_TRUE(machine.OpenKey(deepest, false));
    EXPECT_EQ(machine.ReadString(valueName), "deep");
    // One level, one character or one byte more: false from the calls that
    // never throw, a RegistryError naming the limit from the others.
    EXPECT_FALSE(machine.CreateKey("k"));
    // Relative to the deepest open key, "k" would be level 513.
    EXPECT_NE(errorOf([&] { machine.KeyExists("k"); }).find("deeper than 512 levels"), std::string::npos);
    EXPECT_FALSE(machine.OpenKey(deepest + "\\k", true));
    EXPECT_FALSE(machine.OpenKey("Software\\" + longName + "x", true));
    EXPECT_NE(errorOf([&] { machine.DeleteKey("Software\\" + longName + "x"); }).find("longer than 255 characters"),
              std::string::npos);
    ASSERT_TRUE(machine.OpenKey("Software", false));
    EXPECT_NE(errorOf([&] { machine.WriteString(valueName + "v", "x"); }).find("longer than 16383 characters"),
              std::string::npos);
    Registry classes(RootKey::ClassesRoot, store);
    EXPECT_FALSE(classes.OpenKey(longest + "x", true));
    EXPECT_NE(errorOf([&] { classes.KeyExists(longest + "x"); }).find("longer than 16384 bytes"), std::string::npos);
    EXPECT_TRUE(classes.OpenKey(longest, false));
    // The depth is checked on the path itself, so the error comes even for a store folder that
    // does not exist.
    EXPECT_NE(errorOf([] {
                  reg::listKey("HKLM\\" + keyPathOf(513), std::filesystem::path("/nonexistent"));
              }).find("deeper than 512 levels"),
              std::string::npos);
    // None of the refused calls changed the store.
    EXPECT_EQ(reg::exportStore(store), exported);

    // A deep tree goes in one delete, by a call or by an import.
    machine.CloseKey();
    // The final export holds only Software and the long-named key, so the 512-level tree and the
    // classes tree each went in one delete with all their subkeys.
    EXPECT_TRUE(machine.DeleteKey("k"));
    reg::importRegText(kHeader + "[-HKEY_CLASSES_ROOT\\" + std::string(255, 'a') + "]\n", "delete.reg", store);
    EXPECT_EQ(reg::exportStore(store),
              kHeader + "[HKEY_LOCAL_MACHINE\\Software]\n\n[HKEY_LOCAL_MACHINE\\Software\\" + longName + "]\n\n");
}

TEST_F(StoreTest, ManyNamesInOneKeyKeepTheirOrderAndAnyCaseFindsThem) {
    // Enough values and subkeys that lookups go by index rather than by scan.
    constexpr int kCount = 40;
    Registry r(RootKey::LocalMachine, store);
    ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", true));
    Names names, keys;
    for (int i = 0; i < kCount; ++i) {
        names.push_back("db" + std::to_string(i) + "PGSQLDSN");
        r.WriteString(names.back(), "PostgreSQL ANSI");
        keys.push_back("Key" + std::to_string(i));
        ASSERT_TRUE(r.CreateKey(keys.back()));
    }
    // Replaced in place under another case; removed from the middle and the
    // ends; one written again goes to the end.
    r.WriteString("DB7pgsqldsn", "other");
    for (int i : {0, 13, 39}) {
        EXPECT_TRUE(r.DeleteValue("DB" + std::to_string(i) + "PGSQLDSN"));
        EXPECT_TRUE(r.DeleteKey("KEY" + std::to_string(i)));
    }
    // Erased from the highest index down, so earlier erasures do not shift the positions still to
    // be erased.
    for (int i : {39, 13, 0}) {
        names.erase(names.begin() + i);
        keys.erase(keys.begin() + i);
    }
    // Written again after deletion, so it goes to the end with the case given now, as does the
    // re-created key.
    r.WriteString("Db13PgSqlDsn", "again");
    names.push_back("Db13PgSqlDsn");
    ASSERT_TRUE(r.CreateKey("kEY13"));
    keys.push_back("kEY13");

    EXPECT_EQ(r.GetValueNames(), names);
    EXPECT_EQ(r.GetKeyNames(), keys);
    for (const std::string& name : names) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(r.ValueExists(upper)) << upper;
    }
    for (const std::string& key : keys) EXPECT_TRUE(r.KeyExists(key)) << key;
    // A deleted name is gone under any case.
    EXPECT_FALSE(r.ValueExists("db0PGSQLDSN"));
    EXPECT_FALSE(r.KeyExists("key39"));
    EXPECT_EQ(r.ReadString("db7PGSQLDSN"), "other");
    EXPECT_EQ(r.ReadString("DB13PGSQLDSN"), "again");

    // What this process holds is what the file says.
    reg::importRegText(readAll(machineFile()), "copy.reg", base / "copy");
    Registry copy(RootKey::LocalMachine, base / "copy");
    ASSERT_TRUE(copy.OpenKey("Software\\ODBC\\ODBC.INI\\ODBC Data Sources", false));
    EXPECT_EQ(copy.GetValueNames(), names);
    EXPECT_EQ(copy.GetKeyNames(), keys);
}

// A non-empty VELANTRIX_REGISTRY wins; otherwise an absolute XDG_DATA_HOME gives
// XDG_DATA_HOME/velantrix/registry; otherwise HOME/.local/share/velantrix/registry is used. An
// empty VELANTRIX_REGISTRY and a relative XDG_DATA_HOME are both passed over.
TEST(StoreFolder, FollowsTheEnvironment) {
    struct Case {
        const char* registry;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/reg", "/xdg", "/home/u", "/srv/reg"},
        {nullptr, "/xdg", "/home/u", "/xdg/velantrix/registry"},
        {"", "relative/ignored", "/home/u", "/home/u/.local/share/velantrix/registry"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/velantrix/registry"},
    };
    for (const Case& c : cases) {
        // The guards are destroyed at the end of each iteration, restoring all three variables
        // before the next case.
        EnvGuard a("VELANTRIX_REGISTRY", c.registry), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(reg::storeFolder(), std::filesystem::path(c.expected));
    }
}
