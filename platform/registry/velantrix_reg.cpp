// velantrix-reg: looks at and fills the registry store by hand, with the
// same regedit files that a Windows installation exports.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

#include "platform/registry/regfile.h"
#include "platform/registry/registry.h"
#include "velantrix_release.h"

namespace {

// Prints the help text. The export lines and the closing lines differ by platform: on Windows the
// keys are read from the Windows registry itself, elsewhere from a store folder.
void usage(std::ostream& out) {
    out << "Usage: velantrix-reg COMMAND [ARGUMENT]\n"
           "\n"
           "Commands:\n"
           "  import FILE.reg  merge a regedit file into the store, as regedit does\n"
           "                   ([-KEY] deletes a key, \"Name\"=- deletes a value;\n"
           "                   UTF-8 or UTF-16LE with BOM; FILE - reads standard input)\n"
#ifdef _WIN32
           "  export           print the program's keys as one regedit file: the company\n"
           "                   register (HKEY_CLASSES_ROOT\\VelantrixFirme) and the ODBC\n"
           "                   data sources (HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI)\n"
#else
           "  export           print the whole store as one regedit file\n"
#endif
           "  list KEY         print the values and the subkeys of one key, such as\n"
           "                   HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID\n"
           "  --help           print this text\n"
           "  --version        print the release this tool belongs to\n"
           "\n"
           "Roots: HKEY_CLASSES_ROOT (HKCR) and HKEY_LOCAL_MACHINE (HKLM).\n"
#ifdef _WIN32
           "The keys are the Windows registry's own, in its 32-bit view, where the\n"
           "accounting application keeps them; writing under HKLM needs an administrator.\n";
#else
           "The store folder is $VELANTRIX_REGISTRY, else $XDG_DATA_HOME/velantrix/registry,\n"
           "else ~/.local/share/velantrix/registry.\n";
#endif
}

// Every misuse ends here. The message and then the full help go to standard error, and status 2
// sets a usage mistake apart from a failed command, which returns 1.
int usageError(const std::string& message) {
    std::cerr << "velantrix-reg: " << message << "\n";
    usage(std::cerr);
    return 2;
}

#ifdef _WIN32
// The arguments as UTF-8 (Windows hands main() the ANSI code page's), and
// the console's output taken as UTF-8.
std::vector<std::string> utf8Arguments() {
    // Each wide argument becomes UTF-8 in two passes. The first pass only measures, and since the
    // length -1 is passed its count includes the terminating NUL, so the string is sized one less;
    // "abc" gives n = 4 and a 3-byte string.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    // A null result from CommandLineToArgvW leaves the list empty, and main then reports that no
    // command was given.
    for (int i = 0; wide && i < count; ++i) {
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
        // The second pass writes n bytes, the last of them the NUL, which lands on the string's
        // own terminator.
        if (n > 1) ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    // The wide array is freed once the UTF-8 copies are made.
    if (wide) ::LocalFree(wide);
    ::SetConsoleOutputCP(CP_UTF8);
    // A .reg file comes in as its bytes, whatever its line ends.
    _setmode(_fileno(stdin), _O_BINARY);
    return args;
}

// The bytes are taken as UTF-8 through u8string rather than in the ANSI code page a plain
// std::string path would use.
std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
#else
// Elsewhere a path is the argument's bytes unchanged.
std::filesystem::path pathOf(const std::string& text) { return text; }
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // argv points into these strings' buffers, so they must outlive every use of argv. The
    // trailing nullptr keeps argv[argc] null.
    std::vector<std::string> utf8 = utf8Arguments();
    std::vector<char*> pointers;
    for (std::string& a : utf8) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    argc = static_cast<int>(utf8.size());
    argv = pointers.data();
#endif
    if (argc < 2) return usageError("no command given");
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        usage(std::cout);
        return 0;
    }
    if (command == "--version") {
        std::cout << "velantrix-reg " << VELANTRIX_RELEASE << '\n';
        return 0;
    }
    // Counts the arguments after the command; "velantrix-reg list KEY" gives argc 3 and extra 1.
    const int extra = argc - 2;
    try {
        if (command == "import") {
            if (extra != 1) return usageError("import takes one file name");
            const std::string file = argv[2];
            // "-" reads standard input to its end as raw bytes, so a UTF-16LE file can be piped
            // in.
            if (file == "-") {
                std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
                reg::importRegText(bytes, "<standard input>", reg::storeFolder());
            } else {
                reg::importRegFile(pathOf(file), reg::storeFolder());
            }
            return 0;
        }
        if (command == "export") {
            if (extra != 0) return usageError("export takes no argument");
            // The flush comes before the stream is tested, so a failed write still turns into
            // status 1.
            std::cout << reg::exportStore(reg::storeFolder()) << std::flush;
            return std::cout ? 0 : 1;
        }
        if (command == "list") {
            if (extra != 1) return usageError("list takes one key name");
            std::cout << reg::listKey(argv[2], reg::storeFolder()) << std::flush;
            return std::cout ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "velantrix-reg: " << e.what() << "\n";
        return 1;
    }
    // Reached only when no branch above matched the command.
    return usageError("unknown command \"" + std::string(command) + "\"");
}
