#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/windows.h"
#include "companies/naming.h"
#include "engine/statement_log.h"
#include "platform/db/database.h"
#include "script/builder.h"
#include "tests/app/fake_application.h"
#include "tests/support/files.h"
#include "tests/support/test_cluster.h"

// Fresh company databases on the test cluster, with their data source
// records in a fresh store.
class CompanyDatabasesTest : public ::testing::Test {
protected:
    testsupport::TestCluster& cluster = testsupport::TestCluster::get();
    testsupport::TempRegistryStore store;
    FakeApplication app;
    std::vector<std::string> databases;

    ~CompanyDatabasesTest() override {
        for (const std::string& db : databases) cluster.dropDatabase(db);
    }

    // A company database reachable as `entry`; with the statement log unless told otherwise.
    void createCompany(const std::string& entry, bool withStatementLog = true) {
        const std::string db = companies::numeBaza(entry);
        cluster.dropDatabase(db);
        cluster.createDatabase(db);
        databases.push_back(db);
        if (withStatementLog)
            cluster.execute(db,
                            "SET ROLE demo; CREATE TABLE frazeupgrade (fraza text, moment TIMESTAMP NOT NULL "
                            "DEFAULT current_timestamp, UNIQUE (fraza))");
        testsupport::writeDataSource(companies::numeSursaDate(entry), db);
    }

    // A company database made as a copy of `model`'s (CREATE DATABASE ...
    // TEMPLATE): many companies alike without building each.
    void createCompanyLike(const std::string& entry, const std::string& model) {
        const std::string db = companies::numeBaza(entry);
        cluster.dropDatabase(db);
        cluster.createDatabase(db, "demo", companies::numeBaza(model));
        databases.push_back(db);
        testsupport::writeDataSource(companies::numeSursaDate(entry), db);
    }

#ifdef OLDER_TABLES_SQL
    // An older installation's company database: the tables the script
    // extends but never creates, so that its pass leaves nothing to check.
    void createOlderCompany(const std::string& entry, const std::string& extra = "") {
        createCompany(entry);
        cluster.execute(companies::numeBaza(entry), "SET ROLE demo; " + testsupport::readFile(OLDER_TABLES_SQL) + extra);
    }
#endif

    std::vector<std::vector<std::string>> rows(const std::string& entry, const std::string& sql) {
        return cluster.query(companies::numeBaza(entry), sql);
    }
    std::string value(const std::string& entry, const std::string& sql) { return rows(entry, sql).at(0).at(0); }
    std::vector<std::string> column(const std::string& entry, const std::string& sql) {
        std::vector<std::string> result;
        for (auto& row : rows(entry, sql)) result.push_back(row.at(0));
        return result;
    }
};

// The engine on a connection of its own, without the windows.
class EngineTest : public CompanyDatabasesTest {
protected:
    db::Database connection;
    std::string label = TForm1::kVersionLabel;
    engine::LoopMode loop = engine::LoopMode::Pipeline;
    std::vector<std::string_view> statements = [] {
        std::vector<std::string_view> texts;
        for (const script::ScriptRow& row : script::rowsInOrder()) texts.push_back(row.text);
        return texts;
    }();
    std::vector<std::string> report;
    std::vector<engine::RowFailure> failures;
    std::vector<std::string> notAppliedTexts;
    std::vector<engine::Session> holders;  // of the pass lock, when another session held it
    engine::RowTally tally;                 // of every pass made, added up
    engine::Progress onProgress;
    std::function<void(const std::string&)> onWaiting;
    const std::atomic<bool>* stop = nullptr;

    // Short waits, so that a stalled network or a silent server ends a test
    // in a few seconds; the program's own are longer.
    static db::Timeouts shortTimeouts() {
        db::Timeouts t;
        t.connect = std::chrono::seconds(2);
        t.keepalivesIdle = std::chrono::seconds(1);
        t.keepalivesInterval = std::chrono::seconds(1);
        t.keepalivesCount = 2;
        t.tcpUserTimeout = std::chrono::seconds(3);
        return t;
    }
    static constexpr engine::WatchTimes kShortWatch{std::chrono::milliseconds(300), std::chrono::milliseconds(1000)};

    EngineTest() {
        connection.timeouts = shortTimeouts();
        connection.SetDatabaseName("engine-test");
        connection.Params = {"DATABASE NAME=", "ODBC DSN=", "USER NAME=demo", "PASSWORD=lynx"};
    }
    ~EngineTest() override { connection.Close(); }

    void useStatements(std::vector<std::string_view> texts) { statements = std::move(texts); }

    // Points the connection at the company as the update run does, and opens it.
    bool open(const std::string& entry) {
        const companies::Identity company = companies::identityOf(entry);
        return engine::openCompany(connection, company, {}).opened;
    }

    engine::PassOutcome runPass(const std::string& entry) {
        engine::Pass pass{
            .connection = connection,
            .versionLabel = label,
            .statements = statements,
            .report = [this](const std::string& line) { report.push_back(line); },
            .notApplied =
                [this](const engine::RowFailure& row) {
                    failures.push_back(row);
                    notAppliedTexts.emplace_back(row.text);
                },
            .progress = onProgress,
            .loop = loop,
            .lockedElsewhere = [this](const std::vector<engine::Session>& sessions) { holders = sessions; },
            .waiting = onWaiting,
            .stop = stop,
            .watchTimes = kShortWatch,
            .tally = &tally,
        };
        return engine::actualizeazaBaza(pass, entry);
    }

    void pass(const std::string& entry) {
        ASSERT_TRUE(open(entry));
        runPass(entry);
    }

    const std::vector<std::string>& notApplied() const { return notAppliedTexts; }
};

// The real main window against the test cluster.
class MainWindowDbTest : public CompanyDatabasesTest {
protected:
    Windows<> windows;
    TForm1& form = windows.form1;

    ~MainWindowDbTest() override { form.bazaDB.Close(); }

    // Points the main connection at the company as the update run does, and opens it.
    bool open(const std::string& entry) {
        form.bazaDB.Close();
        form.bazaDB.Params.Delete(0);
        form.bazaDB.Params.Insert(0, "DATABASE NAME=" + companies::numeBaza(entry));
        form.bazaDB.Params.Set(1, "ODBC DSN=" + companies::numeSursaDate(entry));
        return form.conecteazaFirma(entry);
    }
};
