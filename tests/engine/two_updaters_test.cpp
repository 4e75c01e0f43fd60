// Two updaters on one database: the one that holds the pass lock passes the
// release; the other says the update is in progress elsewhere and counts
// the company as not updated. The test makes the overlap certain: a session
// of its own inserts the record of the script's second row and keeps its
// transaction open, so that the first updater's pass waits at that row
// until the test rolls it back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "companies/company_register.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"
#include "tests/engine/updater_process.h"

namespace {

class TwoUpdatersTest : public EngineTest {
protected:
    const std::string entry = "RO4242";
    const std::string database = "db4242";

    void SetUp() override {
        createOlderCompany(entry);
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza(entry), "");
    }

    // True once a session other than `except` holds the pass lock.
    bool passLockTaken(int except) {
        return value(entry,
                     "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND classid = 1 AND "
                     "objid = 3086974755 AND objsubid = 1 AND pid <> " +
                         std::to_string(except)) != "0";
    }

    // Holds the first updater's pass at the record of the script's second row.
    void holdSecondRow(testsupport::OtherSession& session) {
        std::string text(statements.at(1));
        for (std::size_t at = 0; (at = text.find('\'', at)) != std::string::npos; at += 2) text.insert(at, 1, '\'');
        session.exec("BEGIN");
        session.exec("INSERT INTO frazeupgrade (fraza) VALUES ('" + text + "')");
    }
    // True once an updater's pass waits for the session holding the row.
    bool passWaits() {
        return value(entry,
                     "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'velantrix-update' AND "
                     "wait_event_type = 'Lock'") != "0";
    }

    // A run that finds the pass lock taken: exit 1, the in-progress line
    // naming the holder, the company among the failed, nothing done.
    void expectInProgressElsewhere(testsupport::UpdaterProcess& run) {
        EXPECT_EQ(run.wait(), 1);
        const std::string out = run.out();
        EXPECT_NE(out.find("Update-ul firmei RO4242 este in curs din alta sesiune (velantrix-update, utilizator demo, "
                           "127.0.0.1, din "),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("NU S-A FACUT UPDATE pentru RO4242"), std::string::npos) << out;
        EXPECT_NE(out.find("Update-ul NU s-a efectuat pentru firmele urmatoare :"), std::string::npos) << out;
        EXPECT_EQ(out.find("SUCCES"), std::string::npos) << out;
        EXPECT_EQ(out.find("UPDATE a fost deja efectuat"), std::string::npos) << out;
        EXPECT_EQ(out.find("Utilizator sau parola incorecte"), std::string::npos) << out;
    }

    int runToEnd(const std::string& name, std::string* out = nullptr) {
        testsupport::UpdaterProcess run(store.path(), name);
        const int status = run.wait();
        if (out) *out = run.out();
        return status;
    }
};

TEST_F(TwoUpdatersTest, TheSecondUpdaterDuringAPassFailsAndTheFirstCompletes) {
    testsupport::OtherSession table(cluster, database, "test");
    holdSecondRow(table);
    testsupport::UpdaterProcess first(store.path(), "first");
    ASSERT_TRUE(testsupport::eventually([&] { return passWaits(); }));

    // The first shows what it waits for on standard error.
    EXPECT_TRUE(testsupport::eventually([&] {
        return first.err().find(
                   "Se asteapta eliberarea datelor blocate de alta sesiune (test, utilizator demo, "
                   "127.0.0.1, din ") != std::string::npos;
    })) << first.err();

    testsupport::UpdaterProcess second(store.path(), "second");
    expectInProgressElsewhere(second);

    table.exec("ROLLBACK");
    EXPECT_EQ(first.wait(), 0);
    EXPECT_NE(first.out().find("Update-ul s-a efectuat cu SUCCES pentru toate firmele"), std::string::npos);
    EXPECT_EQ(value(entry, "SELECT count(*) FROM logupdate WHERE executat = 'Y'"), "1");
    EXPECT_EQ(value(entry, "SELECT count(*) FROM logupdate WHERE executat IS NULL"), "0");

    // Once the release is done, a run refuses it and succeeds.
    std::string out;
    EXPECT_EQ(runToEnd("third", &out), 0);
    EXPECT_NE(out.find("UPDATE a fost deja efectuat pentru RO4242"), std::string::npos) << out;
}

// A killed updater's session lives on while the server waits on its behalf:
// a new run meanwhile must not take the pass as done; once the session has
// ended, the interrupted pass is closed and made again.
TEST_F(TwoUpdatersTest, AKilledUpdatersLingeringSessionIsNotAPassDone) {
    testsupport::OtherSession table(cluster, database, "test");
    holdSecondRow(table);
    {
        testsupport::UpdaterProcess killed(store.path(), "killed");
        ASSERT_TRUE(testsupport::eventually([&] { return passWaits(); }));
        killed.signal(SIGKILL);
        killed.wait();
    }
    ASSERT_TRUE(passLockTaken(table.pid()));
    testsupport::UpdaterProcess rerun(store.path(), "rerun");
    expectInProgressElsewhere(rerun);
    EXPECT_EQ(value(entry, "SELECT count(*) FROM logupdate WHERE executat IS NULL"), "1");

    table.exec("ROLLBACK");
    ASSERT_TRUE(testsupport::eventually([&] { return !passLockTaken(table.pid()); }));
    std::string out;
    EXPECT_EQ(runToEnd("after", &out), 0) << out;
    EXPECT_EQ(column(entry, "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"N", "Y"}));
}

// Ctrl-C or SIGTERM during a pass (here while it waits for another
// session): the run stops at once with the company named, reports nothing
// done, leaves the pass open for the next run and frees the pass lock.
TEST_F(TwoUpdatersTest, ASignalStopsTheRunCleanly) {
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        testsupport::OtherSession table(cluster, database, "test");
        holdSecondRow(table);
        testsupport::UpdaterProcess run(store.path(), "stopped");
        ASSERT_TRUE(testsupport::eventually([&] { return passWaits(); }));
        run.signal(c.signal);
        EXPECT_EQ(run.wait(), c.status);
        const std::string out = run.out();
        EXPECT_NE(out.find("Update-ul firmei RO4242 a fost intrerupt."), std::string::npos) << out;
        EXPECT_EQ(out.find("SUCCES"), std::string::npos) << out;
        EXPECT_EQ(out.find("UPDATE a fost deja efectuat"), std::string::npos) << out;
        EXPECT_EQ(value(entry, "SELECT count(*) FROM logupdate WHERE executat IS NULL"), "1");
        // The updater's session is gone with its lock, though the test still
        // holds what the pass waited for.
        testsupport::OtherSession next(cluster, database, "next");
        EXPECT_TRUE(testsupport::eventually([&] {
            return value(entry, "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'velantrix-update'") ==
                   "0";
        }));
        EXPECT_EQ(next.exec("SELECT pg_try_advisory_lock(7381942051)"), "t");
        table.exec("ROLLBACK");
    }
    // The next run closes the stopped passes and makes the pass.
    std::string out;
    EXPECT_EQ(runToEnd("after", &out), 0) << out;
    EXPECT_EQ(column(entry, "SELECT executat FROM logupdate ORDER BY idlogupdate"),
              (std::vector<std::string>{"N", "N", "Y"}));
}

}  // namespace
