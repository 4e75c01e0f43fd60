// Measures the statement loop on a throwaway cluster, side by side in one run:
//  (a) the first pass of the script over a new company database,
//  (b) a pass of a new release over a database where every row is recorded,
// each with the pipelined loop and the one-by-one loop, and for (a) the raw
// lower bound: the statements that take effect, sent by `psql -1 -f` in one
// transaction. Prints medians and ratios; the machine's noise cancels out.
// With --delay MS every connection (the engine's and psql's) goes through a
// relay that holds each byte back MS milliseconds in each direction: the
// cost of round trips over a network.
//
// With --round-trips the first pass and a new release's pass are counted
// and timed through three relays side by side in every round: 0, 1 and 5 ms
// each way (0, 2 and 10 ms round trip). The relay counts the request/response
// turns of every connection through it (testsupport::Relay::traffic): the
// opening of the company connection and the pass are counted apart. The
// round trips a pass waited for are also estimated from its times: the time
// it took more than through the 0 ms relay, over the round trip.
//
// With --dry-run it measures instead the
// dry run against the pass it predicts, over the same database in the same
// round: a first pass over the older-installation fixture, a new release
// over it once passed, and a first pass over a database without the older
// tables (many rows fail: the dry run's worst case).
//
// With --new-releases it makes one first pass over the older-installation
// fixture and then times N passes of new releases over it (N the rounds).
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/windows.h"
#include "companies/company_register.h"
#include "engine/dry_run.h"
#include "engine/statement_log.h"
#include "platform/system/system.h"
#include "tests/app/fake_application.h"
#include "platform/registry/registry.h"
#include "tests/support/files.h"
#include "tests/support/relay.h"
#include "tests/support/test_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;

class Bench {
public:
    explicit Bench(int delayMs) : cluster_(testsupport::TestCluster::get()) {
        if (delayMs > 0)
            relay_ = std::make_unique<testsupport::Relay>(cluster_.host(), cluster_.port(),
                                                          std::chrono::milliseconds(delayMs));
    }

    testsupport::TestCluster& cluster() { return cluster_; }

    // From the next freshDatabase on, the engine goes through this relay.
    void route(testsupport::Relay* relay) { through_ = relay; }

    // Without the older tables, a fifth of the rows fail for want of them.
    void freshDatabase(bool olderTables = true) {
        testsupport::Relay* relay = through_ ? through_ : relay_.get();
        cluster_.dropDatabase(kDatabase);
        cluster_.createDatabase(kDatabase);
        cluster_.execute(kDatabase, "SET ROLE demo; " + (olderTables ? testsupport::readFile(OLDER_TABLES_SQL) : "") +
                                        "; CREATE TABLE frazeupgrade (fraza text, moment TIMESTAMP NOT NULL DEFAULT "
                                        "current_timestamp, UNIQUE (fraza))");
        testsupport::writeDataSource(companies::numeSursaDate(kEntry), kDatabase);
        if (relay) {
            // The engine reaches the database through the relay.
            reg::Registry registry(reg::RootKey::LocalMachine);
            if (!registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + companies::numeSursaDate(kEntry), false))
                throw std::runtime_error("no data source record");
            registry.WriteString("Port", std::to_string(relay->port()));
        }
    }

    // One pass counted: the opening of its connection and the pass itself,
    // each timed and with the turns the relay saw.
    struct Counted {
        double openSeconds = 0, passSeconds = 0;
        testsupport::Relay::Traffic open, pass;
    };
    Counted countedPass(engine::LoopMode mode, const std::string& label) {
        TForm1& form = windows_.form1;
        form.loopMode = mode;
        form.versiuneUpdateLL.SetCaption(label);
        form.bazaDB.Close();
        form.bazaDB.Params.Delete(0);
        form.bazaDB.Params.Insert(0, std::string("DATABASE NAME=") + kDatabase);
        form.bazaDB.Params.Set(1, "ODBC DSN=" + companies::numeSursaDate(kEntry));
        form.mesajeMM.Lines.Clear();
        Counted counted;
        through_->traffic();
        auto start = Clock::now();
        if (!form.conecteazaFirma(kEntry)) throw std::runtime_error("cannot open the bench database");
        counted.openSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        counted.open = through_->traffic();
        start = Clock::now();
        form.actualizeazaBaza(kEntry);
        counted.passSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        counted.pass = through_->traffic();
        form.bazaDB.Close();
        return counted;
    }

    // Rows of the last pass that went to the server again without effect.
    std::size_t withoutEffect() const { return windows_.form1.mesajeMM.Lines.lines().size(); }

    // One engine pass under a label; returns seconds.
    double pass(engine::LoopMode mode, const std::string& label) {
        TForm1& form = windows_.form1;
        form.loopMode = mode;
        form.versiuneUpdateLL.SetCaption(label);
        form.bazaDB.Close();
        form.bazaDB.Params.Delete(0);
        form.bazaDB.Params.Insert(0, std::string("DATABASE NAME=") + kDatabase);
        form.bazaDB.Params.Set(1, "ODBC DSN=" + companies::numeSursaDate(kEntry));
        if (!form.conecteazaFirma(kEntry)) throw std::runtime_error("cannot open the bench database");
        form.mesajeMM.Lines.Clear();
        auto start = Clock::now();
        form.actualizeazaBaza(kEntry);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        form.bazaDB.Close();
        return seconds;
    }

    // The statements that took effect in the last pass, in list order, as one
    // psql file: the report of the rows that did not take effect is in list
    // order too, so the two are walked side by side. A text that took effect
    // earlier in the list does not again: its record is there, and the row's
    // refusal at the record is no row without effect of the report.
    std::string effectiveStatements() {
        const std::vector<std::string> failed = windows_.form1.mesajeMM.Lines.lines();
        windows_.utility.construiesteFrazeUpgrade();
        std::string file = "/tmp/velantrix-bench-" + std::to_string(getpid()) + ".sql";
        std::ofstream out(file);
        out << "SET DateStyle = 'ISO, DMY';\n";  // as the engine's session has it
        std::size_t next = 0;
        std::set<std::string_view> tookEffect;
        for (std::string_view text : windows_.utility.listaFraze) {
            if (next < failed.size() && failed[next] == text) {
                ++next;
                continue;
            }
            if (!tookEffect.insert(text).second) continue;
            std::string s(text);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            out << s << (s.empty() || s.back() != ';' ? ";\n" : "\n");
        }
        return file;
    }

    double psqlOneTransaction(const std::string& file) {
        sys::RunOptions options;
        options.environment = {{"PGPASSWORD", "lynx"}};
        options.output = sys::Stream::null();
        options.errors = sys::Stream::capture();
        auto start = Clock::now();
        auto result = sys::run(
            {cluster_.binDir() + "/psql", "-X", "-q", "-1", "-v", "ON_ERROR_STOP=1", "-h",
             relay_ ? relay_->host() : cluster_.host(), "-p", std::to_string(relay_ ? relay_->port() : cluster_.port()),
             "-U", "demo", "-d", kDatabase, "-f", file},
            options);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!result.started || result.exitStatus != 0) {
            std::string why = result.started ? " status " + std::to_string(result.exitStatus) : " " + result.error;
            for (const std::string& line : result.errors) why += "\n" + line;
            throw std::runtime_error("psql failed:" + why);
        }
        return seconds;
    }

    // One dry run under a label, on the connection a pass opens; returns
    // seconds. The rows it predicts are counted in `predicted`.
    double dryRun(const std::string& label, std::size_t& predicted) {
        TForm1& form = windows_.form1;
        form.bazaDB.Close();
        form.bazaDB.Params.Delete(0);
        form.bazaDB.Params.Insert(0, std::string("DATABASE NAME=") + kDatabase);
        form.bazaDB.Params.Set(1, "ODBC DSN=" + companies::numeSursaDate(kEntry));
        if (!form.conecteazaFirma(kEntry)) throw std::runtime_error("cannot open the bench database");
        windows_.utility.construiesteFrazeUpgrade();
        predicted = 0;
        const engine::DryRun run{
            .connection = form.bazaDB,
            .versionLabel = label,
            .statements = windows_.utility.listaFraze,
            .notApplied = [&](const engine::RowFailure&) { ++predicted; },
            .wouldTakeEffect = [&](std::size_t) { ++predicted; },
        };
        auto start = Clock::now();
        const engine::DryRunOutcome outcome = engine::simuleazaTrecerea(run).outcome;
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        form.bazaDB.Close();
        if (outcome != engine::DryRunOutcome::Simulated) throw std::runtime_error("the dry run did not simulate");
        return seconds;
    }

    int rows() {
        windows_.utility.construiesteFrazeUpgrade();
        return static_cast<int>(windows_.utility.listaFraze.size());
    }

private:
    static constexpr const char* kEntry = "RO8880001";
    static constexpr const char* kDatabase = "db8880001";
    testsupport::TestCluster& cluster_;
    std::unique_ptr<testsupport::Relay> relay_;
    testsupport::Relay* through_ = nullptr;
    testsupport::TempRegistryStore store_;
    FakeApplication app_;
    Windows<> windows_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long long medianTurns(std::vector<long long> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int roundTrips(Bench& bench, int rounds) {
    constexpr int kOneWay[] = {0, 1, 5};
    constexpr int kDelays = 3;
    std::vector<std::unique_ptr<testsupport::Relay>> relays;
    for (int ms : kOneWay)
        relays.push_back(std::make_unique<testsupport::Relay>(bench.cluster().host(), bench.cluster().port(),
                                                              std::chrono::milliseconds(ms)));
    struct Series {
        std::vector<double> openSeconds, passSeconds;
        std::vector<long long> openTurns, passTurns, connections;
        void add(const Bench::Counted& c) {
            openSeconds.push_back(c.openSeconds);
            passSeconds.push_back(c.passSeconds);
            openTurns.push_back(c.open.turns);
            passTurns.push_back(c.pass.turns);
            connections.push_back(c.pass.connections);
        }
    };
    Series first[kDelays], again[kDelays];
    std::size_t resent = 0;
    for (int round = 0; round < rounds; ++round) {
        // Side by side in every round, so that a noisy moment hits all of them.
        for (int d = 0; d < kDelays; ++d) {
            bench.route(relays[d].get());
            bench.freshDatabase();
            first[d].add(bench.countedPass(engine::LoopMode::Pipeline, "bench 1"));
            again[d].add(bench.countedPass(engine::LoopMode::Pipeline, "bench 2"));
            resent = bench.withoutEffect();
        }
    }
    std::printf("script rows: %d, rounds: %d (medians), pipelined loop, through relays delaying 0, 1 and 5 ms each way\n",
                bench.rows(), rounds);
    std::printf("a new release's pass sends again the %zu rows that did not take effect, and row 0\n\n", resent);
    auto table = [&](const char* title, Series* series) {
        std::printf("%s\n", title);
        std::printf("    round trip   opening: turns  time      pass: turns  connections  time      vs 0 ms  waited (est.)\n");
        const double base = median(series[0].passSeconds);
        for (int d = 0; d < kDelays; ++d) {
            const Series& s = series[d];
            const double t = median(s.passSeconds);
            const double rtt = 2 * kOneWay[d] / 1000.0;
            std::printf("    %5d ms     %14lld  %6.3f s  %11lld  %11lld  %6.3f s  %5.2fx", 2 * kOneWay[d],
                        medianTurns(s.openTurns), median(s.openSeconds), medianTurns(s.passTurns),
                        medianTurns(s.connections), t, t / base);
            if (rtt > 0) std::printf("   %6.1f", (t - base) / rtt);
            std::printf("\n");
        }
    };
    table("(a) first pass over a new database", first);
    table("(b) new release, every row that took effect recorded", again);
    return 0;
}

}  // namespace

// The dry run against the pass, per company: each dry run is followed by
// the pass it predicts, over the same database.
int dryRunAgainstPass(Bench& bench, int rounds) {
    std::vector<double> firstDry, firstPass, againDry, againPass, bareDry, barePass;
    const std::size_t total = static_cast<std::size_t>(bench.rows());
    for (int round = 0; round < rounds; ++round) {
        bench.freshDatabase();
        std::size_t predicted = 0;
        firstDry.push_back(bench.dryRun("bench 1", predicted));
        if (predicted != total) throw std::runtime_error("the dry run missed rows");
        firstPass.push_back(bench.pass(engine::LoopMode::Pipeline, "bench 1"));
        againDry.push_back(bench.dryRun("bench 2", predicted));
        againPass.push_back(bench.pass(engine::LoopMode::Pipeline, "bench 2"));
        bench.freshDatabase(false);
        bareDry.push_back(bench.dryRun("bench 1", predicted));
        barePass.push_back(bench.pass(engine::LoopMode::Pipeline, "bench 1"));
    }
    const double a1 = median(firstPass), a2 = median(firstDry), b1 = median(againPass), b2 = median(againDry);
    std::printf("script rows: %d, rounds: %d (medians)\n\n", bench.rows(), rounds);
    std::printf("(a) first pass over the older-installation fixture\n");
    std::printf("    pass (pipelined)   %7.3f s\n", a1);
    std::printf("    dry run            %7.3f s   %.2fx the pass\n", a2, a2 / a1);
    std::printf("(b) new release, every row already recorded\n");
    std::printf("    pass (pipelined)   %7.3f s\n", b1);
    std::printf("    dry run            %7.3f s   %.2fx the pass\n", b2, b2 / b1);
    const double c1 = median(barePass), c2 = median(bareDry);
    std::printf("(c) first pass over a database without the older tables\n");
    std::printf("    pass (pipelined)   %7.3f s\n", c1);
    std::printf("    dry run            %7.3f s   %.2fx the pass\n", c2, c2 / c1);
    return 0;
}

int main(int argc, char** argv) {
    int rounds = 3, delayMs = 0;
    bool countTurns = false, dryRun = false, newReleases = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--delay") == 0 && i + 1 < argc)
            delayMs = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--round-trips") == 0)
            countTurns = true;
        else if (std::strcmp(argv[i], "--dry-run") == 0)
            dryRun = true;
        else if (std::strcmp(argv[i], "--new-releases") == 0)
            newReleases = true;
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    if (countTurns) {
        Bench bench(0);
        return roundTrips(bench, rounds);
    }
    Bench bench(delayMs);
    if (dryRun) return dryRunAgainstPass(bench, rounds);
    if (newReleases) {
        // One first pass, then `rounds` passes of new releases over it.
        bench.freshDatabase();
        bench.pass(engine::LoopMode::Pipeline, "bench 1");
        std::vector<double> seconds;
        for (int round = 0; round < rounds; ++round)
            seconds.push_back(bench.pass(engine::LoopMode::Pipeline, "bench " + std::to_string(round + 2)));
        std::printf("script rows: %d, %d new releases after one first pass, pipelined: median %.3f s\n", bench.rows(),
                    rounds, median(seconds));
        return 0;
    }
    std::vector<double> firstPipelined, firstOneByOne, raw, againPipelined, againOneByOne;
    for (int round = 0; round < rounds; ++round) {
        // Side by side in every round, so that a noisy moment hits all of them.
        bench.freshDatabase();
        firstOneByOne.push_back(bench.pass(engine::LoopMode::OneByOne, "bench 1"));
        againOneByOne.push_back(bench.pass(engine::LoopMode::OneByOne, "bench 2"));
        bench.freshDatabase();
        firstPipelined.push_back(bench.pass(engine::LoopMode::Pipeline, "bench 1"));
        const std::string file = bench.effectiveStatements();
        againPipelined.push_back(bench.pass(engine::LoopMode::Pipeline, "bench 2"));
        bench.freshDatabase();
        raw.push_back(bench.psqlOneTransaction(file));
        std::remove(file.c_str());
    }
    const double a1 = median(firstPipelined), a2 = median(firstOneByOne), a3 = median(raw);
    const double b1 = median(againPipelined), b2 = median(againOneByOne);
    std::printf("script rows: %d, rounds: %d (medians)", bench.rows(), rounds);
    if (delayMs > 0) std::printf(", through a relay delaying %d ms each way", delayMs);
    std::printf("\n\n");
    std::printf("(a) first pass over a new database\n");
    std::printf("    pipelined          %7.3f s\n", a1);
    std::printf("    one by one         %7.3f s   pipelined is %.1fx faster\n", a2, a2 / a1);
    std::printf("    psql -1 -f (raw)   %7.3f s   pipelined takes %.2fx the raw lower bound\n", a3, a1 / a3);
    std::printf("(b) new release, every row already recorded\n");
    std::printf("    pipelined          %7.3f s\n", b1);
    std::printf("    one by one         %7.3f s   pipelined is %.1fx faster\n", b2, b2 / b1);
    return 0;
}
