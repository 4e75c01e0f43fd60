#pragma once

// The program started as a process of its own over company databases.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "companies/company_register.h"
#include "engine/log_statements.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/files.h"

namespace fleettest {

struct Finished {
    int status;
    std::string out, err;
};

// A session of its own on a company database, ended with the object.
class Session {
public:
    Session(const testsupport::TestCluster& cluster, const std::string& database, const std::string& application)
        : conn_(PQconnectdb(("host=" + cluster.host() + " port=" + std::to_string(cluster.port()) +
                             " dbname=" + database + " user=postgres application_name=" + application)
                                .c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn_));
    }
    ~Session() { PQfinish(conn_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    void execute(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK || PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok) throw std::runtime_error(PQerrorMessage(conn_));
    }

private:
    PGconn* conn_;
};

class FleetTest : public EngineTest {
protected:
    // The run log of every run of a test, in its own store folder.
    FleetTest() { setenv("VELANTRIX_LOG", (store.path() / "update.log").c_str(), 1); }
    ~FleetTest() override { unsetenv("VELANTRIX_LOG"); }

    void registerCompany(const std::string& entry) {
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza(entry), "");
    }

    Finished updater(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> environment = {}) {
        const auto folder = store.path();
        sys::RunOptions options;
        options.environment = {{"VELANTRIX_REGISTRY", folder.string()}, {"VELANTRIX_SYSTEM_DIR", folder.string()}};
        options.environment.insert(options.environment.end(), environment.begin(), environment.end());
        options.standardOutput = folder / "out";
        options.standardError = folder / "err";
        args.insert(args.begin(), UPDATER);
        const int status = sys::run(args, options).exitStatus;
        return {status, testsupport::readFile(folder / "out"), testsupport::readFile(folder / "err")};
    }

    // The program started without waiting for it, with our environment;
    // `finish` waits. Killed with its group if the test ends first.
    std::unique_ptr<sys::Child> start(std::vector<std::string> args,
                                      std::vector<std::pair<std::string, std::string>> environment = {}) {
        args.insert(args.begin(), UPDATER);
        sys::RunOptions options;
        options.withheld.clear();
        options.environment = std::move(environment);
        options.output = sys::Stream::toFile(store.path() / "out");
        options.errors = sys::Stream::toFile(store.path() / "err");
        options.endWithParent = true;
        auto child = std::make_unique<sys::Child>();
        if (!child->start(args, options)) throw std::runtime_error("cannot start the updater: " + child->error());
        return child;
    }
    Finished finish(sys::Child& child) {
        const int status = child.waitForExit();
        return {status, testsupport::readFile(store.path() / "out"), testsupport::readFile(store.path() / "err")};
    }
    // The signal to the program alone, as kill(1) sends it.
    static void signal(const sys::Child& child, int number) { ::kill(static_cast<pid_t>(child.processId()), number); }
    // Until the query gives something else than "0"; a safety net, not a measure.
    void awaitNonZero(const std::string& entry, const std::string& sql) {
        for (int i = 0; i < 6000 && value(entry, sql) == "0"; ++i) usleep(10000);
        ASSERT_NE(value(entry, sql), "0") << sql;
    }

    // The whole database as pg_dump writes it, without the session key it
    // draws afresh for every dump.
    std::string dump(const std::string& entry, const std::vector<std::string>& extra = {}) {
        return cluster.dump(companies::numeBaza(entry), extra);
    }

    static std::string sortedLines(const std::string& dumped) { return testsupport::sortedLines(dumped); }

    // A pass of this release left open, as a killed updater leaves it.
    void openPass(const std::string& entry) {
        cluster.execute(companies::numeBaza(entry), std::string("SET ROLE demo; ") + engine::sql::kCreateLogupdate +
                                                        "; INSERT INTO logupdate (versiuneUpdate, modul, descriere) "
                                                        "VALUES ('" +
                                                        label + "', 'Velantrix', 'update')");
    }

    // The line of the JSON array that holds the entry's object.
    static std::string objectOf(const std::string& json, const std::string& entry) {
        const std::size_t at = json.find("{\"entry\": \"" + entry + "\"");
        if (at == std::string::npos) return {};
        return json.substr(at, json.find('\n', at) - at);
    }
};

}  // namespace fleettest
