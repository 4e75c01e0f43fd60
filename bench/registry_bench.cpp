// Measures what an update run asks of the registry store, side by side in
// one run: a store with 100,000 data source records and a store with only
// the records the run needs. For each of 20 companies the run opens the
// company register and lists it, then reads the company's data source
// record value by value, as the updater does. Every pass runs in a process
// of its own, so each starts with nothing parsed, as a real run does.
// Prints the median of each (wall clock, and processor time, which the
// other work on a shared machine does not inflate) and the difference; the
// store's size should cost at most one parse of its files, well under a
// second. `registry_bench RECORDS` sets the big store's size.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/registry/regfile.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCompanies = 20;
constexpr int kBigRecords = 100000;  // unless given on the command line
constexpr int kRounds = 3;
const char* const kRegisterKey = "VelantrixFirme\\CLSID";
const char* const kDataSources = "Software\\ODBC\\ODBC.INI\\";

std::string dsnOf(int company) { return "db" + std::to_string(100000 + company) + "PGSQLDSN"; }

// The register of kCompanies companies and `records` data source records,
// the companies' own among them, as regedit text.
std::string storeText(int records) {
    std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\n";
    for (int c = 0; c < kCompanies; ++c) text += "\"" + std::to_string(100000 + c) + "OR\"=\"\"\n";
    text += "\n[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources]\n";
    for (int r = 0; r < records; ++r) text += "\"" + dsnOf(r) + "\"=\"PostgreSQL ANSI\"\n";
    for (int r = 0; r < records; ++r) {
        const std::string dsn = dsnOf(r);
        text += "\n[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\" + dsn +
                "]\n"
                "\"Driver\"=\"C:\\\\Program Files\\\\psqlODBC\\\\bin\\\\psqlodbc30a.dll\"\n"
                "\"Servername\"=\"localhost\"\n"
                "\"Port\"=\"5432\"\n"
                "\"SSLmode\"=\"disable\"\n"
                "\"Database\"=\"" +
                dsn.substr(0, dsn.size() - 8) +
                "\"\n"
                "\"Username\"=\"velantrix\"\n"
                "\"Password\"=\"secret\"\n";
    }
    return text;
}

std::string readValue(const reg::Registry& registry, const char* name) {
    return registry.ValueExists(name) ? registry.ReadString(name) : std::string();
}

// What an update run does with the registry, company by company.
void updateRun(const fs::path& store) {
    for (int c = 0; c < kCompanies; ++c) {
        reg::Registry classes(reg::RootKey::ClassesRoot, store);
        if (!classes.OpenKey(kRegisterKey, true)) throw std::runtime_error("no company register");
        if (classes.GetValueNames().size() != kCompanies) throw std::runtime_error("wrong company register");
        classes.CloseKey();

        reg::Registry machine(reg::RootKey::LocalMachine, store);
        if (!machine.OpenKey(std::string(kDataSources) + dsnOf(c), false))
            throw std::runtime_error("no data source record");
        // The record's fields in the order the updater reads them.
        std::string fields;
        for (const char* name : {"Servername", "Port", "SSLmode", "Database"}) fields += readValue(machine, name);
        std::string username = readValue(machine, "Username");
        if (username.empty()) username = readValue(machine, "UID");
        fields += username + readValue(machine, "Password");
        if (username.empty() || fields.empty()) throw std::runtime_error("incomplete data source record");
        machine.CloseKey();
    }
}

struct Measure {
    double wall = -1;
    double cpu = -1;
};

double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Measures `work` in this process: what a child started by inChild does.
Measure measured(const std::function<void()>& work) {
    Measure m;
    const double cpu = cpuSeconds();
    const auto start = Clock::now();
    work();
    m.wall = std::chrono::duration<double>(Clock::now() - start).count();
    m.cpu = cpuSeconds() - cpu;
    return m;
}

// Runs this program again to measure one piece of work in a process of its
// own (`registry_bench --measure build STORE RECORDS`, `--measure run
// STORE`): a new process has none of this one's parsed files, which has
// none itself.
Measure inChild(const std::vector<std::string>& work) {
    std::vector<std::string> argv{"/proc/self/exe", "--measure"};
    argv.insert(argv.end(), work.begin(), work.end());
    sys::RunOptions options;
    options.output = sys::Stream::capture();
    const sys::RunResult ran = sys::run(argv, options);
    Measure m;
    if (ran.exitStatus != 0 || ran.output.empty() || std::sscanf(ran.output.back().c_str(), "%lf %lf", &m.wall, &m.cpu) != 2 ||
        m.wall < 0)
        throw std::runtime_error("a measuring process failed");
    return m;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "velantrix-registry-bench.XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc > 3 && std::string(argv[1]) == "--measure") {
            const std::string work = argv[2];
            const fs::path store = argv[3];
            const Measure m = work == "build" && argc > 4
                                  ? measured([&] {
                                        reg::importRegText(storeText(std::atoi(argv[4])), store.filename().string() + ".reg",
                                                           store);
                                    })
                                  : measured([&] { updateRun(store); });
            std::printf("%.6f %.6f\n", m.wall, m.cpu);
            return 0;
        }
        const int bigRecords = argc > 1 ? std::max(kCompanies, std::atoi(argv[1])) : kBigRecords;
        TempFolder folder;
        const fs::path small = folder.path() / "small";
        const fs::path big = folder.path() / "big";
        const Measure buildSmall = inChild({"build", small.string(), std::to_string(kCompanies)});
        const Measure buildBig = inChild({"build", big.string(), std::to_string(bigRecords)});
        std::printf(
            "stores: small %d records (%ju bytes, built in %.3f s), big %d records (%ju bytes, built in %.3f s)\n",
            kCompanies, static_cast<uintmax_t>(fs::file_size(small / "HKEY_LOCAL_MACHINE.reg")), buildSmall.wall,
            bigRecords, static_cast<uintmax_t>(fs::file_size(big / "HKEY_LOCAL_MACHINE.reg")), buildBig.wall);

        std::vector<double> smallWall, bigWall, smallCpu, bigCpu;
        for (int round = 0; round < kRounds; ++round) {
            const Measure s = inChild({"run", small.string()});
            const Measure b = inChild({"run", big.string()});
            smallWall.push_back(s.wall);
            smallCpu.push_back(s.cpu);
            bigWall.push_back(b.wall);
            bigCpu.push_back(b.cpu);
            std::printf("round %d: small %.3f s (processor %.3f s), big %.3f s (processor %.3f s)\n", round + 1, s.wall,
                        s.cpu, b.wall, b.cpu);
        }
        const double s = median(smallWall), b = median(bigWall);
        std::printf(
            "update run of %d companies, median of %d: small store %.3f s, big store %.3f s, difference %.3f s "
            "(processor: %.3f s, %.3f s, difference %.3f s): %s\n",
            kCompanies, kRounds, s, b, b - s, median(smallCpu), median(bigCpu), median(bigCpu) - median(smallCpu),
            b - s <= 1.0 ? "within 1 s" : "MORE than 1 s");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "registry_bench: %s\n", e.what());
        return 1;
    }
}
