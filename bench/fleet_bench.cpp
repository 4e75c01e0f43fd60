// Measures the update run over many companies, side by side in one run:
// the program itself (`velantrix-update --console --jobs N`) over 8 company
// databases of a throwaway cluster, with one company at a time, two, and as
// many as the machine has processors; a first pass over new databases and a
// pass of a new release (the completed passes deleted from logupdate, so
// that the release passes again with every row recorded). Prints medians,
// speed-ups and the program's peak resident memory; with --scaling also the
// time per company for 1, 8 and 32 companies; with --memory [N] the peak
// resident memory of a new release's run over N companies (200 unless
// given) against that of one company, with one job and two; with --servers
// two clusters as two servers, each on a processor of its own where the
// machine has two, 8 companies in server order and --jobs 2: the jobs
// spread over both servers (the default share) against both on one server
// at a time (--jobs-per-server 2, the list's order); with --dry-run the
// program's dry run (`--dry-run --jobs N`) against the run it predicts, over
// the same 8 new companies, one at a time and two; with --fleet N [--jobs J]
// a fleet of N companies (copies of one older installation's company
// database): a first pass and a new release's pass with J jobs (2 unless
// given), each with its time, the time per company of its first 100
// companies against its last 100, the program's peak resident memory and
// its processor time per company, and --status over the fleet with one
// job, two, the default and eight; with --new-release as well, the new
// release's pass alone, over copies of a company this release has passed;
// with --status-only, --status alone over copies never passed; with
// --processor N PROGRAM the program's processor time per company over N
// companies, this build's against PROGRAM (an earlier build), side by side.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "companies/company_register.h"
#include "companies/naming.h"
#include "platform/registry/registry.h"
#include "tests/support/files.h"
#include "tests/support/test_cluster.h"


namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
    double seconds;
    long maxRssKb;
    double cpuSeconds = 0;  // user and system
    double systemSeconds = 0;
    // When each company's report ended, from the start, in the list's order.
    std::vector<double> reported;
};

class FleetBench {
public:
    // The companies go to `servers` (the test cluster, and more of their
    // own), in the list's order: the first share on the first, and so on.
    explicit FleetBench(int servers = 1) {
        servers_.push_back(&testsupport::TestCluster::get());
        for (int i = 1; i < servers; ++i) {
            others_.push_back(testsupport::TestCluster::another());
            servers_.push_back(others_.back().get());
        }
        // The program's run log beside the bench's registry store.
        setenv("VELANTRIX_LOG", (store_.path() / "update.log").c_str(), 1);
        // One template database with the older tables and the statement log:
        // each company database is a copy of it, made in a moment.
        for (testsupport::TestCluster* cluster : servers_) {
            cluster->dropDatabase(kTemplate);
            cluster->createDatabase(kTemplate);
            cluster->execute(kTemplate, "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) +
                                            "; CREATE TABLE frazeupgrade (fraza text, moment TIMESTAMP NOT NULL "
                                            "DEFAULT current_timestamp, UNIQUE (fraza))");
        }
    }

    // Each server's processes on a processor of their own (its sessions
    // are forked from its main process later): servers that do not share
    // a machine. False when the machine has fewer processors than servers.
    bool serverPerProcessor() {
        const long processors = sysconf(_SC_NPROCESSORS_ONLN);
        if (processors < static_cast<long>(servers_.size())) return false;
        for (std::size_t i = 0; i < servers_.size(); ++i) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(static_cast<int>(i), &one);
            if (sched_setaffinity(servers_[i]->serverProcessId(), sizeof one, &one) != 0) return false;
        }
        return true;
    }

    static std::string entry(int i) { return "RO88" + std::to_string(10000 + i); }

    // `count` new company databases (copies of `source`), and a register listing exactly them.
    void companies(int count, const std::string& source = kTemplate) {
        for (std::size_t i = 0; i < registered_.size(); ++i)
            serverOf(i, registered_.size()).dropDatabase(companies::numeBaza(registered_[i]));
        reg::Registry registry(reg::RootKey::ClassesRoot);
        registry.DeleteKey(companies::kRegisterKey);
        registry.CloseKey();
        registered_.clear();
        if (!registry.OpenKey(companies::kRegisterKey, true)) throw std::runtime_error("no register");
        for (int i = 0; i < count; ++i) {
            const std::string name = entry(i), database = companies::numeBaza(name);
            const testsupport::TestCluster& cluster = serverOf(static_cast<std::size_t>(i), count);
            cluster.dropDatabase(database);
            cluster.createDatabase(database, "demo", source);
            testsupport::writeDataSource(companies::numeSursaDate(name), database, cluster);
            registry.WriteString(companies::inverseaza(name), "");
            registered_.push_back(name);
        }
    }

    // The completed passes forgotten: the next run passes the release again.
    void newRelease() {
        for (std::size_t i = 0; i < registered_.size(); ++i)
            serverOf(i, registered_.size())
                .execute(companies::numeBaza(registered_[i]), "DELETE FROM logupdate WHERE executat = 'Y'");
    }

    // A template of a company database that this release has passed, its
    // completed pass forgotten: each copy is a company on a new-release day,
    // made without a first pass of its own.
    std::string passedTemplate() {
        companies(1);
        run(1);
        newRelease();
        servers_.front()->dropDatabase(kPassed);
        servers_.front()->execute("postgres", std::string("CREATE DATABASE ") + kPassed + " OWNER demo TEMPLATE " +
                                         companies::numeBaza(registered_.front()));
        return kPassed;
    }

    Measured run(int jobs, const std::vector<std::string>& extra = {}) {
        sys::RunOptions options;
        options.withheld.clear();
        options.output = sys::Stream::null();
        options.errors = getenv("BENCH_ERR") ? sys::Stream::appendTo(getenv("BENCH_ERR")) : sys::Stream::null();
        const auto start = Clock::now();
        sys::Child updater;
        std::vector<std::string> args{program_, "--console", "--jobs", std::to_string(jobs)};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!updater.start(args, options))
            throw std::runtime_error("cannot start the updater: " + updater.error());
        const int status = updater.waitForExit();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (status != 0) throw std::runtime_error("the run did not update all");
        return measured(updater, seconds);
    }

    // The run, with the moment each company's report ended (its last line).
    Measured timedRun(int jobs) {
        sys::RunOptions options;
        options.withheld.clear();
        options.output = sys::Stream::pipe();
        options.errors = getenv("BENCH_ERR") ? sys::Stream::appendTo(getenv("BENCH_ERR")) : sys::Stream::null();
        const auto start = Clock::now();
        sys::Child updater;
        if (!updater.start({UPDATER, "--console", "--jobs", std::to_string(jobs)}, options))
            throw std::runtime_error("cannot start the updater: " + updater.error());
        std::vector<double> reported;
        auto seen = [&](const std::string& line) {
            if (line.rfind("UPDATE finalizat cu SUCCES pentru ", 0) == 0)
                reported.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        };
        for (;;) {
            if (const std::optional<std::string> line = updater.readLine(std::chrono::milliseconds(500))) {
                seen(*line);
            } else if (updater.poll()) {
                while (const std::optional<std::string> rest = updater.readLine(std::chrono::milliseconds(0))) seen(*rest);
                break;
            }
        }
        const int status = updater.waitForExit();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (status != 0) throw std::runtime_error("the run did not update all");
        Measured m = measured(updater, seconds);
        m.reported = std::move(reported);
        return m;
    }

    // `velantrix-update --status`, with `--jobs N` when given (0: the
    // default); its exit status `expected` (0: every company done).
    Measured status(int jobs, int expected = 0) {
        sys::RunOptions options;
        options.withheld.clear();
        options.output = sys::Stream::null();
        options.errors = getenv("BENCH_ERR") ? sys::Stream::appendTo(getenv("BENCH_ERR")) : sys::Stream::null();
        std::vector<std::string> args{UPDATER, "--status"};
        if (jobs > 0) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
        const auto start = Clock::now();
        sys::Child updater;
        if (!updater.start(args, options)) throw std::runtime_error("cannot start the updater: " + updater.error());
        const int status = updater.waitForExit();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (status != expected) throw std::runtime_error("--status ended with " + std::to_string(status));
        return measured(updater, seconds);
    }

    // The size of the company databases on disk, in all.
    long long databaseBytes() const {
        return std::stoll(servers_.front()
                              ->query("postgres", "SELECT coalesce(sum(pg_database_size(datname)), 0) FROM pg_database "
                                                  "WHERE datname LIKE 'db88%'")
                              .at(0)
                              .at(0));
    }

    // `velantrix-update --dry-run --jobs N` over the register; 0 or 3 (rows
    // that need attention) is a dry run that simulated every company.
    double dryRun(int jobs) {
        sys::RunOptions options;
        options.withheld.clear();
        options.output = sys::Stream::null();
        options.errors = getenv("BENCH_ERR") ? sys::Stream::appendTo(getenv("BENCH_ERR")) : sys::Stream::null();
        const auto start = Clock::now();
        sys::Child updater;
        if (!updater.start({UPDATER, "--dry-run", "--jobs", std::to_string(jobs)}, options))
            throw std::runtime_error("cannot start the updater: " + updater.error());
        const int status = updater.waitForExit();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (status != 0 && status != 3) throw std::runtime_error("the dry run did not simulate all");
        return seconds;
    }

private:
    static Measured measured(const sys::Child& updater, double seconds) {
        Measured m{seconds, updater.peakMemoryKilobytes(), 0, 0, {}};
        m.systemSeconds = std::chrono::duration<double>(updater.systemTime()).count();
        m.cpuSeconds = std::chrono::duration<double>(updater.userTime()).count() + m.systemSeconds;
        return m;
    }

    const testsupport::TestCluster& serverOf(std::size_t company, std::size_t count) const {
        return *servers_[company * servers_.size() / std::max<std::size_t>(count, 1)];
    }

    static constexpr const char* kTemplate = "velantrix_bench_template";
    // The program run() starts: this build's unless told otherwise.
    std::string program_ = UPDATER;

public:
    void useProgram(std::string program) { program_ = std::move(program); }

private:
    static constexpr const char* kPassed = "velantrix_bench_passed";
    std::vector<std::unique_ptr<testsupport::TestCluster>> others_;
    std::vector<testsupport::TestCluster*> servers_;
    testsupport::TempRegistryStore store_;
    std::vector<std::string> registered_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Two servers, 8 companies in server order, --jobs 2: spread over both
// against both jobs on one server at a time, side by side in every round.
int serversBench(int rounds) {
    constexpr int kCompanies = 8;
    FleetBench bench(2);
    const bool pinned = bench.serverPerProcessor();
    const std::vector<std::string> spread, oneServer{"--jobs-per-server", "2"};
    std::vector<double> first[2], again[2];
    for (int round = 0; round < rounds; ++round) {
        for (int variant = 0; variant < 2; ++variant) {
            const std::vector<std::string>& extra = variant == 0 ? spread : oneServer;
            bench.companies(kCompanies);
            first[variant].push_back(bench.run(2, extra).seconds);
            bench.newRelease();
            again[variant].push_back(bench.run(2, extra).seconds);
        }
    }
    std::printf("%d companies on 2 servers (%s), --jobs 2, rounds: %d (medians)\n\n", kCompanies,
                pinned ? "a processor each" : "sharing the processors", rounds);
    std::printf("| jobs at once on a server | first pass | speed-up | new release | speed-up |\n");
    std::printf("|---|---|---|---|---|\n");
    const double firstOne = median(first[1]), againOne = median(again[1]);
    std::printf("| 2 (--jobs-per-server 2: the list's order) | %.2f s | 1.00x | %.3f s | 1.00x |\n", firstOne,
                againOne);
    std::printf("| 1 (the default share: spread) | %.2f s | %.2fx | %.3f s | %.2fx |\n", median(first[0]),
                firstOne / median(first[0]), median(again[0]), againOne / median(again[0]));
    return 0;
}

// The dry run against the run it predicts, per company: each dry run is
// followed by the run over the same new companies.
int dryRunBench(int rounds) {
    constexpr int kCompanies = 8;
    FleetBench bench;
    std::map<int, std::vector<double>> dry, passed;
    for (int round = 0; round < rounds; ++round)
        for (int n : {1, 2}) {
            bench.companies(kCompanies);
            dry[n].push_back(bench.dryRun(n));
            passed[n].push_back(bench.run(n).seconds);
        }
    std::printf("%d new companies, rounds: %d (medians), per company\n\n", kCompanies, rounds);
    std::printf("| --jobs | run | dry run | dry run / run |\n|---|---|---|---|\n");
    for (int n : {1, 2}) {
        const double a = median(passed[n]) / kCompanies, b = median(dry[n]) / kCompanies;
        std::printf("| %d | %.3f s | %.3f s | %.2fx |\n", n, a, b, b / a);
    }
    return 0;
}

// The program's own processor time per company (user and system, from
// `wait4`), this build's against the program at `before`, side by side in
// every round: a first pass over `count` new copies of the older
// installation's company, then a new release over them, with one job.
int processorBench(int rounds, int count, const std::string& before) {
    FleetBench bench;
    struct Series {
        std::vector<double> firstCpu, firstSys, firstWall, againCpu, againSys, againWall;
    };
    Series series[2];
    const std::string programs[2] = {before, UPDATER};
    for (int round = 0; round < rounds; ++round) {
        for (int p = 0; p < 2; ++p) {
            bench.useProgram(programs[p]);
            bench.companies(count);
            const Measured first = bench.run(1);
            bench.newRelease();
            const Measured again = bench.run(1);
            Series& s = series[p];
            s.firstCpu.push_back(first.cpuSeconds / count);
            s.firstSys.push_back(first.systemSeconds / count);
            s.firstWall.push_back(first.seconds / count);
            s.againCpu.push_back(again.cpuSeconds / count);
            s.againSys.push_back(again.systemSeconds / count);
            s.againWall.push_back(again.seconds / count);
        }
    }
    std::printf("%d companies, --console --jobs 1, rounds: %d (medians), per company\n\n", count, rounds);
    std::printf("| pass | program | wall | processor (system) | processor against before |\n|---|---|---|---|---|\n");
    auto row = [&](const char* pass, const char* what, const std::vector<double>& wall, const std::vector<double>& cpu,
                   const std::vector<double>& sys, double base) {
        std::printf("| %s | %s | %.3f s | %.3f s (%.3f s) | %.2fx |\n", pass, what, median(wall), median(cpu),
                    median(sys), median(cpu) / base);
    };
    const double firstBase = median(series[0].firstCpu), againBase = median(series[0].againCpu);
    row("first", "before", series[0].firstWall, series[0].firstCpu, series[0].firstSys, firstBase);
    row("first", "this build", series[1].firstWall, series[1].firstCpu, series[1].firstSys, firstBase);
    row("new release", "before", series[0].againWall, series[0].againCpu, series[0].againSys, againBase);
    row("new release", "this build", series[1].againWall, series[1].againCpu, series[1].againSys, againBase);
    std::fflush(stdout);
    return 0;
}

// A fleet of `count` companies, copies of one company database of an older
// installation: a first pass and a new release's pass with `jobs`, and
// --status over the fleet with one job, two, the default and eight. With
// `newReleaseOnly` the copies are of a company this release has passed, its
// completed pass forgotten: a new release's day without the first passes,
// which take an hour for a thousand companies.
int fleetBench(int count, int jobs, bool newReleaseOnly) {
    FleetBench bench;
    if (jobs == 0) {
        // --status alone over new copies, none passed: a thousand companies
        // passed would be twenty gigabytes to write.
        bench.companies(count);
        std::printf("%d companies never passed, --status\n\n", count);
        std::printf("| --status | wall | against one job | peak RSS | CPU per company |\n|---|---|---|---|---|\n");
        std::vector<std::pair<std::string, Measured>> looks;
        for (int n : {1, 2, 0, 8}) looks.emplace_back(n ? "--jobs " + std::to_string(n) : "default", bench.status(n, 1));
        for (const auto& [what, m] : looks)
            std::printf("| %s | %.2f s | %.2fx | %ld MB | %.4f s |\n", what.c_str(), m.seconds,
                        m.seconds / looks.front().second.seconds, m.maxRssKb / 1024, m.cpuSeconds / count);
        std::fflush(stdout);
        return 0;
    }
    const std::string source = newReleaseOnly ? bench.passedTemplate() : std::string();
    const auto made = Clock::now();
    if (newReleaseOnly)
        bench.companies(count, source);
    else
        bench.companies(count);
    const double making = std::chrono::duration<double>(Clock::now() - made).count();
    std::printf("%d companies (copies made in %.0f s), --console --jobs %d\n\n", count, making, jobs);
    std::printf("| pass | wall | per company: first 100 | last 100 | peak RSS | CPU per company (system) |\n");
    std::printf("|---|---|---|---|---|---|\n");
    auto row = [&](const char* what, const Measured& m) {
        const std::size_t n = m.reported.size(), k = std::min<std::size_t>(100, n);
        if (n != static_cast<std::size_t>(count)) throw std::runtime_error("not every company was reported");
        const double first = m.reported[k - 1] / static_cast<double>(k);
        const double last = (m.reported[n - 1] - (n > k ? m.reported[n - k - 1] : 0.0)) / static_cast<double>(k);
        std::printf("| %s | %.1f s | %.3f s | %.3f s (%.2fx) | %ld MB | %.3f s (%.3f s) |\n", what, m.seconds, first,
                    last, last / first, m.maxRssKb / 1024, m.cpuSeconds / count, m.systemSeconds / count);
        std::fflush(stdout);
    };
    row(newReleaseOnly ? "new release" : "first", bench.timedRun(jobs));
    const long long bytes = bench.databaseBytes();
    std::vector<std::pair<std::string, Measured>> looks;
    for (int n : {1, 2, 0, 8}) looks.emplace_back(n ? "--jobs " + std::to_string(n) : "default", bench.status(n));
    if (!newReleaseOnly) {
        bench.newRelease();
        row("new release", bench.timedRun(jobs));
    }
    std::printf("\ndatabases: %.1f GB\n\n", static_cast<double>(bytes) / 1e9);
    std::printf("| --status | wall | against one job | peak RSS | CPU per company |\n|---|---|---|---|---|\n");
    for (const auto& [what, m] : looks)
        std::printf("| %s | %.2f s | %.2fx | %ld MB | %.4f s |\n", what.c_str(), m.seconds,
                    m.seconds / looks.front().second.seconds, m.maxRssKb / 1024, m.cpuSeconds / count);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    bool scaling = false;
    int memoryCompanies = 0;
    bool servers = false, dryRun = false;
    int fleet = 0, fleetJobs = 2, processor = 0;
    std::string before;
    bool fleetNewRelease = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fleet") == 0 && i + 1 < argc) {
            fleet = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--processor") == 0 && i + 2 < argc) {
            processor = std::max(1, std::atoi(argv[++i]));
            before = argv[++i];
        } else if (std::strcmp(argv[i], "--new-release") == 0) {
            fleetNewRelease = true;
        } else if (std::strcmp(argv[i], "--status-only") == 0) {
            fleetJobs = 0;
        } else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
            fleetJobs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--dry-run") == 0) {
            dryRun = true;
        } else if (std::strcmp(argv[i], "--scaling") == 0) {
            scaling = true;
        } else if (std::strcmp(argv[i], "--servers") == 0) {
            servers = true;
        } else if (std::strcmp(argv[i], "--memory") == 0) {
            memoryCompanies = 200;
            if (i + 1 < argc && std::atoi(argv[i + 1]) > 0) memoryCompanies = std::atoi(argv[++i]);
        } else {
            rounds = std::max(1, std::atoi(argv[i]));
        }
    }
    const int processors = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    std::vector<int> jobs{1, 2};
    if (processors > 2) jobs.push_back(processors);
    setenv("VELANTRIX_SYSTEM_DIR", "/nonexistent", 1);
    if (fleet > 0) return fleetBench(fleet, fleetJobs, fleetNewRelease);
    if (processor > 0) return processorBench(rounds, processor, before);
    if (servers) return serversBench(rounds);
    if (dryRun) return dryRunBench(rounds);

    FleetBench bench;
    if (memoryCompanies > 0) {
        // What a run keeps per company: its peak memory over many companies
        // should stay near that of one.
        const std::string passed = bench.passedTemplate();
        std::printf("new release, peak RSS of the program: %d companies against one\n\n", memoryCompanies);
        std::printf("| --jobs | 1 company | %d companies | ratio | time for %d |\n|---|---|---|---|---|\n",
                    memoryCompanies, memoryCompanies);
        for (int n : {1, 2}) {
            bench.companies(1, passed);
            const Measured one = bench.run(n);
            bench.companies(memoryCompanies, passed);
            const Measured many = bench.run(n);
            std::printf("| %d | %ld MB | %ld MB | %.2fx | %.1f s |\n", n, one.maxRssKb / 1024, many.maxRssKb / 1024,
                        static_cast<double>(many.maxRssKb) / static_cast<double>(one.maxRssKb), many.seconds);
            std::fflush(stdout);
        }
        return 0;
    }
    constexpr int kCompanies = 8;
    std::map<int, std::vector<double>> first, again;
    std::map<int, long> firstRss, againRss;
    for (int round = 0; round < rounds; ++round) {
        // Side by side in every round, so that a noisy moment hits all of them.
        for (int n : jobs) {
            bench.companies(kCompanies);
            const Measured a = bench.run(n);
            bench.newRelease();
            const Measured b = bench.run(n);
            first[n].push_back(a.seconds);
            again[n].push_back(b.seconds);
            firstRss[n] = std::max(firstRss[n], a.maxRssKb);
            againRss[n] = std::max(againRss[n], b.maxRssKb);
        }
    }
    std::printf("%d companies, %d processors, rounds: %d (medians; peak RSS of the program)\n\n", kCompanies,
                processors, rounds);
    std::printf("| --jobs | first pass | speed-up | peak RSS | new release | speed-up | peak RSS |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    const double first1 = median(first[1]), again1 = median(again[1]);
    for (int n : jobs) {
        const double a = median(first[n]), b = median(again[n]);
        std::printf("| %d | %.2f s | %.2fx | %ld MB | %.3f s | %.2fx | %ld MB |\n", n, a, first1 / a,
                    firstRss[n] / 1024, b, again1 / b, againRss[n] / 1024);
    }

    if (scaling) {
        std::printf("\nscaling, first pass, one round\n\n| companies |");
        for (int n : jobs) std::printf(" --jobs %d per company |", n);
        std::printf("\n|---|");
        for (std::size_t i = 0; i < jobs.size(); ++i) std::printf("---|");
        std::printf("\n");
        for (int count : {1, 8, 32}) {
            std::printf("| %d |", count);
            for (int n : jobs) {
                bench.companies(count);
                const Measured m = bench.run(n);
                std::printf(" %.3f s (%ld MB) |", m.seconds / count, m.maxRssKb / 1024);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
