/*
 * Tests the .reg text layer over the registry store. importRegFile and importRegText merge a file
 * into the per-root store files, exportStore and listKey render the store back as text, and the
 * velantrix-reg tool, started as a child process through a shell, wraps these commands. fillStore
 * builds a known starting store through Registry. kImport is then applied in several encodings,
 * and each export must equal kAfterImport exactly. Broken inputs must raise a RegistryError naming
 * the file and line and leave both root files byte-identical.
 */
#include <gtest/gtest.h>


#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/registry/regfile.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "store_fixture.h"

using reg::Registry;
using reg::RegistryError;
using reg::RootKey;

namespace {

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb"; a CR already standing before an LF would
// gain a second one, so the input is meant to use bare LF.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A store as the accounting application and an older updater leave it.
void fillStore(const std::filesystem::path& store) {
    // Each Registry writes its own root, so the classes and machine roots end up in separate files
    // of the same store; values are written in the order kAfterImport keeps for those that
    // survive.
    Registry classes(RootKey::ClassesRoot, store);
    ASSERT_TRUE(classes.OpenKey("VelantrixFirme\\CLSID", true));
    for (const char* name : {"654321OR", "0000000OR", "111OR"}) classes.WriteString(name, "");
    ASSERT_TRUE(classes.OpenKey("Gone\\Child", true));
    classes.WriteString("x", "1");
    Registry machine(RootKey::LocalMachine, store);
    ASSERT_TRUE(machine.OpenKey("Software\\ODBC\\ODBC.INI\\db1PGSQLDSN", true));
    machine.WriteString("Servername", "old");
    machine.WriteString("Extra", "keep");
}

// Exercises each merge rule: "=-" deletes a value, "654321or" replaces the value stored as
// 654321OR, "[-...]" deletes a key with its subkeys, deleting a missing key or value is no error,
// values under a deleted key are skipped, HKLM stands for HKEY_LOCAL_MACHINE and SOFTWARE matches
// the existing Software.
const std::string kImport =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "; written by hand\n"
    "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\n"
    "\"0000000OR\"=-\n"
    "\"222OR\"=\"\"\n"
    "\"654321or\"=\"now set\"\n"
    "\n"
    "[-HKEY_CLASSES_ROOT\\Gone]\n"
    "\n"
    "[-HKEY_CLASSES_ROOT\\NeverWas]\n"
    "\n"
    "[-HKEY_CLASSES_ROOT\\Deleted]\n"
    "\"ignored\"=\"values of a deleted key are skipped\"\n"
    "\n"
    "[HKLM\\SOFTWARE\\ODBC\\ODBC.INI\\db1PGSQLDSN]\n"
    "\"Servername\"=\"localhost\"\n"
    "\"Port\"=dword:00001538\n"
    "\"Missing\"=-\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\New\\Deep]\n"
    "@=\"d\"\n"
    "\"Firmă\"=\"Ștefan\"\n";

// Parent keys get their own empty sections, new values are appended after existing ones (222OR
// after 111OR, Port after Extra), existing names keep their first case, and Gone and NeverWas
// leave no trace.
const std::string kAfterImport =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CLASSES_ROOT\\VelantrixFirme]\n"
    "\n"
    "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\n"
    "\"654321OR\"=\"now set\"\n"
    "\"111OR\"=\"\"\n"
    "\"222OR\"=\"\"\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software]\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\ODBC]\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI]\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\db1PGSQLDSN]\n"
    "\"Servername\"=\"localhost\"\n"
    "\"Extra\"=\"keep\"\n"
    "\"Port\"=dword:00001538\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\New]\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\New\\Deep]\n"
    "@=\"d\"\n"
    "\"Firmă\"=\"Ștefan\"\n"
    "\n";

// UTF-16LE with a byte order mark, with U+0000 wherever `text` has a '~'.
std::string utf16WithNul(const std::string& text) {
    // Starts at index 2 to skip the two byte order mark bytes and looks only at even offsets, the
    // low byte of each code unit, so only a '~' whose high byte is 0 becomes U+0000 and no byte
    // inside another character is touched.
    std::string bytes = toUtf16le(text);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == '~' && bytes[i + 1] == 0) bytes[i] = 0;
    return bytes;
}

const std::string kHeaderLines = "Windows Registry Editor Version 5.00\n\n";

}  // namespace

// Each encoding starts from a freshly rebuilt store, so a merge left over from the previous round
// cannot hide a wrong one; all four must give the same export.
TEST_F(StoreTest, ImportMergesLikeRegeditInEveryEncoding) {
    const std::pair<const char*, std::string> encodings[] = {
        {"UTF-8, LF", kImport},
        {"UTF-8, CR LF", crlf(kImport)},
        {"UTF-8 with BOM, CR LF", "\xEF\xBB\xBF" + crlf(kImport)},
        {"UTF-16LE with BOM, CR LF", toUtf16le(crlf(kImport))},
    };
    for (const auto& [label, bytes] : encodings) {
        SCOPED_TRACE(label);
        std::filesystem::remove_all(store);
        fillStore(store);
        writeAll(base / "in.reg", bytes);
        reg::importRegFile(base / "in.reg", store);
        EXPECT_EQ(reg::exportStore(store), kAfterImport);
    }
}

// Both root files are read once before the loop; every case must leave them unchanged, so this one
// snapshot serves all cases.
TEST_F(StoreTest, BrokenImportChangesNothing) {
    fillStore(store);
    const std::string classesBefore = readAll(classesFile());
    const std::string machineBefore = readAll(machineFile());
    struct Case {
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        // The good sections before the fault are not applied either.
        {kImport + "\"late\"=\"x\"junk\n", "in.reg:24: "},
        {kImport + "[HKEY_CURRENT_USER\\Software]\n", "in.reg:24: unsupported root"},
        {"\xFE\xFF", "in.reg:1: UTF-16 big-endian"},
        {"REGEDIT4\n\n[HKEY_CLASSES_ROOT\\X]\n", "in.reg:1: the first line must be"},
        {toUtf16le("Windows Registry Editor Version 5.00\r\n") + std::string("\x00\xD8", 2),
         "in.reg:2: invalid UTF-16LE"},
        {"", "in.reg:1: "},
        // U+0000 decodes to a NUL that no store file may hold, wherever it stands.
        {utf16WithNul("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\K]\r\n\"name~\"=\"x\"\r\n"),
         "in.reg:4: NUL character (U+0000) in text"},
        {utf16WithNul("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\K]\r\n\"a\"=\"x~y\"\r\n"),
         "in.reg:4: NUL character (U+0000) in text"},
        {utf16WithNul("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\K~]\r\n"),
         "in.reg:3: NUL character (U+0000) in text"},
        // Paths and names beyond the registry's limits.
        {kHeaderLines + "[HKEY_CLASSES_ROOT\\" + keyPathOf(513) + "]\n",
         "in.reg:3: the key path is deeper than 512 levels"},
        {kHeaderLines + "[-HKEY_CLASSES_ROOT\\" + keyPathOf(100000) + "]\n",
         "in.reg:3: the key path is longer than 16384 bytes"},
        {kHeaderLines + "[HKEY_CLASSES_ROOT\\K\\" + std::string(256, 'n') + "]\n",
         "in.reg:3: the key name \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\" is longer than 255 characters"},
        {kHeaderLines + "[HKEY_CLASSES_ROOT\\K]\n\"" + std::string(16384, 'v') + "\"=\"x\"\n",
         "in.reg:4: the value name"},
    };
    // Messages are matched as substrings of what(), so each expected text only needs a stable part
    // such as file name and line; after every attempt both root files must still equal the
    // snapshot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        writeAll(base / "in.reg", c.bytes);
        try {
            reg::importRegFile(base / "in.reg", store);
            ADD_FAILURE() << "imported";
        } catch (const RegistryError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(readAll(classesFile()), classesBefore);
        EXPECT_EQ(readAll(machineFile()), machineBefore);
    }
    // A file that does not exist also throws RegistryError rather than another exception type.
    EXPECT_THROW(reg::importRegFile(base / "no-such.reg", store), RegistryError);
}

// Fills the store with backslashes, quotes, CR LF text, an empty name, an empty key and non-string
// data. Export and import into a new store must then reproduce the export and each root file byte
// for byte, and importing the export into the same store must change nothing.
TEST_F(StoreTest, ExportThenImportGivesTheSameStore) {
    fillStore(store);
    {
        Registry r(RootKey::LocalMachine, store);
        ASSERT_TRUE(r.OpenKey("Software\\ODBC\\ODBC.INI\\db1PGSQLDSN", false));
        r.WriteString("DRIVER", "C:\\Program Files\\PostgreSQL\\bin\\psqlodbc30a.dll");
        r.WriteString("ExtraSysTablePrefixes", "dd_;");
        r.WriteString("Quoted \"name\"", "multi\r\nline ț");
        r.WriteString("", "");
        ASSERT_TRUE(r.CreateKey("Empty"));
    }
    // The non-string data arrives by import, spelled in upper-case HEX with spaces and a line
    // continuation, so the round trip has to reproduce whatever form the store keeps for it.
    reg::importRegText(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Types]\n"
        "\"Expand\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00\n"
        "\"Odd\"=HEX:0A , 0b,\\\n    0c\n",
        "types.reg", store);

    const std::string exported = reg::exportStore(store);
    const std::filesystem::path other = base / "other";
    reg::importRegText(exported, "exported.reg", other);
    EXPECT_EQ(reg::exportStore(other), exported);
    // The files must match byte for byte, not only the exports, so a store file's text follows
    // from its contents alone.
    EXPECT_EQ(readAll(other / "HKEY_CLASSES_ROOT.reg"), readAll(classesFile()));
    EXPECT_EQ(readAll(other / "HKEY_LOCAL_MACHINE.reg"), readAll(machineFile()));

    // Importing the export again into the same store changes nothing.
    reg::importRegText(exported, "exported.reg", store);
    EXPECT_EQ(reg::exportStore(store), exported);
}

// listKey takes a short root name in any case and prints the canonical path, the values in write
// order and then only the direct subkeys; Sub\Deeper is not listed.
TEST_F(StoreTest, ListShowsOneKeyWithItsSubkeys) {
    fillStore(store);
    Registry r(RootKey::ClassesRoot, store);
    ASSERT_TRUE(r.OpenKey("VelantrixFirme\\CLSID", false));
    ASSERT_TRUE(r.CreateKey("Sub"));
    ASSERT_TRUE(r.CreateKey("Sub\\Deeper"));
    ASSERT_TRUE(r.CreateKey("Other"));

    EXPECT_EQ(reg::listKey("hkcr\\velantrixfirme\\clsid", store),
              "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\n"
              "\"654321OR\"=\"\"\n"
              "\"0000000OR\"=\"\"\n"
              "\"111OR\"=\"\"\n"
              "\n"
              "Subkeys:\n"
              "  Sub\n"
              "  Other\n");
    EXPECT_EQ(reg::listKey("HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\db1PGSQLDSN", store),
              "[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\db1PGSQLDSN]\n"
              "\"Servername\"=\"old\"\n"
              "\"Extra\"=\"keep\"\n"
              "\n"
              "No subkeys.\n");
    // A root alone can be listed; a missing key or an unsupported root throws.
    EXPECT_EQ(reg::listKey("HKLM", store), "[HKEY_LOCAL_MACHINE]\n\nSubkeys:\n  Software\n");
    EXPECT_THROW(reg::listKey("HKCR\\Nope", store), RegistryError);
    EXPECT_THROW(reg::listKey("HKEY_CURRENT_USER\\Software", store), RegistryError);
}

namespace {

// What one run of the command-line tool gives the test.
struct ToolRun {
    int status;
    std::string output;  // standard output and standard error together
};

// Both streams append to one file, so their text keeps the order it was written in; an exit status
// of 128 or more is reported as -1, the same as a tool that could not start.
ToolRun runTool(const std::filesystem::path& store, const std::string& args) {
    // The arguments are written as a shell reads them.
    const std::filesystem::path output = store.parent_path() / "tool-output";
    // The streams append, so the previous run's output is removed first.
    std::filesystem::remove(output);
    sys::RunOptions options;
    options.environment = {{"VELANTRIX_REGISTRY", store.string()}};
    options.output = sys::Stream::appendTo(output);
    options.errors = sys::Stream::appendTo(output);
    // Only the tool path is single-quoted; the arguments are pasted as they are, so callers quote
    // their own paths and may use shell redirection such as "< file".
    const sys::RunResult ran = sys::run({"/bin/sh", "-c", "'" VELANTRIX_REG_TOOL "' " + args}, options);
    if (!ran.started) return {-1, "cannot start: " + ran.error};
    std::ifstream in(output, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {ran.exitStatus >= 128 ? -1 : ran.exitStatus, text};
}

}  // namespace

// Cases run in order against one store, so every failed import before the good one must leave
// nothing behind; then the good import, a list that must show its 222OR, and an import from
// standard input via "-". Usage errors exit with 2, failures with 1.
TEST_F(StoreTest, ToolCommandsAndExitStatus) {
    writeAll(base / "good.reg", crlf(kImport));
    writeAll(base / "bad.reg", "Windows Registry Editor Version 5.00\n\nnonsense\n");
    writeAll(base / "nul.reg", utf16WithNul("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\r\n\"654321OR~\"=\"\"\r\n"));
    writeAll(base / "deep.reg", kHeaderLines + "[HKEY_CLASSES_ROOT\\" + keyPathOf(100000) + "]\n");
    const std::string good = "'" + (base / "good.reg").string() + "'";
    const std::string bad = "'" + (base / "bad.reg").string() + "'";
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "Usage: velantrix-reg"},
        {"", 2, "no command given"},
        {"frobnicate", 2, "unknown command"},
        {"list", 2, "list takes one key name"},
        {"export now", 2, "export takes no argument"},
        {"import a.reg b.reg", 2, "import takes one file name"},
        {"import /no/such/file.reg", 1, "cannot open /no/such/file.reg"},
        {"import " + bad, 1, "bad.reg:3: unrecognised line"},
        // Refused whole: nothing reaches the store to spoil the commands after.
        {"import '" + (base / "nul.reg").string() + "'", 1, "nul.reg:4: NUL character (U+0000) in text"},
        {"import '" + (base / "deep.reg").string() + "'", 1, "deep.reg:3: the key path is longer than 16384 bytes"},
        {"list 'HKCR\\Nope'", 1, "no such key: HKEY_CLASSES_ROOT\\Nope"},
        {"list 'HKCU\\Software'", 1, "unknown root"},
        {"import " + good, 0, ""},
        {"list 'HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID'", 0, "\"222OR\"=\"\"\n"},
        {"import - < " + good, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun run = runTool(store, c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // The export's combined output must equal exportStore exactly, so on success the tool writes
    // nothing else.
    ToolRun exported = runTool(store, "export");
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.output, reg::exportStore(store));
    // Keys the store did not have keep the case the file gave them.
    EXPECT_NE(exported.output.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\New\\Deep]\n@=\"d\"\n"), std::string::npos);
}
