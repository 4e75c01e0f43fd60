// The run's backup before each company's pass (--backup-before): taken
// under the pass lock before anything of the release is written, side by
// side with --jobs; a company whose backup fails is not updated.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/fleet/fleet_fixture.h"

namespace {

namespace fs = std::filesystem;
using fleettest::Finished;
using fleettest::FleetTest;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class BackupBeforeTest : public FleetTest {
protected:
    const fs::path folder = store.path() / "copii";
    const std::string binDir = cluster.binDir();

    BackupBeforeTest() { fs::create_directory(folder); }

    // A stand-in for the dump tool: a shell script.
    fs::path tool(const std::string& name, const std::string& body) {
        const fs::path file = store.path() / name;
        std::ofstream(file) << "#!/bin/sh\n" << body;
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }

    std::set<std::string> namesIn(const fs::path& dir) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        return names;
    }

    // Rows of the release's own pass in the company's log.
    std::string passesOfThisRelease(const std::string& entry) {
        return value(entry, "SELECT count(*) FROM logupdate WHERE trim(versiuneupdate) = trim('" + label + "')");
    }
};

// Two companies, two at a time, through the real dump tool behind a script
// that first notes what the server shows: each dump runs while its
// company's pass lock is held by the updater and the other dump runs too;
// the archives hold the databases as they were before the pass; a second
// run finds the release done and saves nothing again.
TEST_F(BackupBeforeTest, EachCompanyIsSavedUnderItsPassLockBeforeItsPassSideBySide) {
    const std::vector<std::string> entries{"RO7501", "RO7502"};
    for (const std::string& entry : entries) {
        createCompany(entry);
        registerCompany(entry);
    }
    const fs::path seen = store.path() / "vazut";
    fs::create_directory(seen);
    const std::string lockHeld =
        "SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a USING (pid) WHERE l.locktype = 'advisory' AND "
        "l.granted AND a.datname = current_database() AND a.application_name = 'velantrix-update'";
    // Each waits (a safety net of 30 s, not a measure) until the other one
    // has started: two dumps one after the other would not see each other.
    const fs::path dumpTool =
        tool("pg_dump",
             "for a; do db=$a; done\n"
             "'" + binDir + "/psql' -h " + cluster.host() + " -p " + std::to_string(cluster.port()) +
                 " -U postgres -d \"$db\" -Atc \"" + lockHeld + "\" > '" + seen.string() + "'/lacat-$db\n"
                 "touch '" + seen.string() + "'/pornit-$db\n"
                 "i=0\n"
                 "while [ \"$(ls '" + seen.string() + "' | grep -c pornit-)\" -lt 2 ] && [ $i -lt 300 ]; do\n"
                 "  sleep 0.1; i=$((i+1))\n"
                 "done\n"
                 "ls '" + seen.string() + "' | grep -c pornit- > '" + seen.string() + "'/alaturi-$db\n"
                 "exec '" + binDir + "/pg_dump' \"$@\"\n");

    const ::mode_t umask = ::umask(022);
    const Finished run =
        updater({"--console", "--jobs", "2", "--backup-before", folder.string(), "--pg-dump", dumpTool.string()});
    ::umask(umask);
    // Updated (3: updated, with rows that need a check).
    EXPECT_TRUE(run.status == 0 || run.status == 3) << run.status << run.out << run.err;
    const std::set<std::string> saved = namesIn(folder);
    ASSERT_EQ(saved.size(), 2u);
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        const std::string db = companies::numeBaza(entry);
        EXPECT_EQ(testsupport::readFile(seen / ("lacat-" + db)), "1\n") << "the pass lock is held during the dump";
        EXPECT_EQ(testsupport::readFile(seen / ("alaturi-" + db)), "2\n") << "the dumps run side by side";
        const auto file = std::find_if(saved.begin(), saved.end(),
                                       [&](const std::string& name) { return name.rfind(db + "_backup_", 0) == 0; });
        ASSERT_NE(file, saved.end());
        EXPECT_EQ(fs::path(*file).extension(), ".dump");
        struct stat about {};
        ASSERT_EQ(::stat((folder / *file).c_str(), &about), 0);
        EXPECT_EQ(about.st_mode & 0777, 0600u);
        const std::string savedLine =
            "Copia de siguranta a firmei " + entry + " s-a salvat in fisierul '" + (folder / *file).string() + "'.";
        EXPECT_TRUE(contains(run.out, savedLine)) << run.out;
        // The run log keeps it for the audit, with the company.
        EXPECT_TRUE(contains(testsupport::readFile(store.path() / "update.log"), "]   " + savedLine + "\n"));
        EXPECT_TRUE(contains(run.out, "UPDATE finalizat cu SUCCES pentru " + entry)) << run.out;
        // The archive is the database before the pass: no pass of this
        // release in its log, which the database has now.
        EXPECT_EQ(passesOfThisRelease(entry), "1");
        const fs::path data = store.path() / (db + ".sql");
        ASSERT_EQ(sys::run({binDir + "/pg_restore", "--data-only", "--table=logupdate", "-f", data.string(),
                            (folder / *file).string()})
                      .exitStatus,
                  0);
        const std::string restored = testsupport::readFile(data);
        EXPECT_TRUE(contains(restored, "COPY public.logupdate")) << restored;
        EXPECT_FALSE(contains(restored, label)) << restored;
    }

    const Finished again = updater({"--console", "--backup-before", folder.string(), "--pg-dump", dumpTool.string()});
    EXPECT_TRUE(again.status == 0 || again.status == 3) << again.status << again.err;
    EXPECT_EQ(namesIn(folder), saved) << "a company whose release is done is not saved again";
}

// A backup that cannot be made leaves its company as it was, reported as
// not updated with its cause; the companies whose backup succeeds are
// updated, with --jobs as without.
TEST_F(BackupBeforeTest, ACompanyWhoseBackupFailsIsNotUpdated) {
    const fs::path failing = tool("pg_dump-esuat",
                                  "echo 'pg_dump: error: connection to server failed: ceva' >&2\n"
                                  "echo partial\n"
                                  "exit 1\n");
    // Fails for one database only.
    const fs::path choosy = tool("pg_dump-ales",
                                 "for a; do db=$a; done\n"
                                 "if [ \"$db\" = db7602 ]; then echo 'pg_dump: error: nu' >&2; exit 3; fi\n"
                                 "exec '" + binDir + "/pg_dump' \"$@\"\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::set<std::string> updated, failed;
        std::string cause;  // of each failed company, after its entry
        std::size_t files;  // left in the folder
    };
    const std::string causeStart = ": copia de siguranta de dinaintea actualizarii nu s-a putut face: ";
    const Case cases[] = {
        {"a tool that fails",
         {"--only", "RO7601", "--pg-dump", failing.string()},
         {},
         {"RO7601"},
         causeStart +
             "pg_dump s-a terminat cu codul 1; pg_dump spune: \"pg_dump: error: connection to server failed: ceva\"",
         0},
        {"a tool that is not there",
         {"--pg-dump", (store.path() / "nu-exista").string(), "--jobs", "2"},
         {},
         {"RO7601", "RO7602"},
         causeStart + "programul '" + (store.path() / "nu-exista").string() + "' nu exista",
         0},
        {"one company of two, two at a time",
         {"--pg-dump", choosy.string(), "--jobs", "2"},
         {"RO7601"},
         {"RO7602"},
         causeStart + "pg_dump s-a terminat cu codul 3; pg_dump spune: \"pg_dump: error: nu\"",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string entry : {"RO7601", "RO7602"}) {
            createCompany(entry);
            registerCompany(entry);
        }
        fs::remove_all(folder);
        fs::create_directory(folder);
        std::vector<std::string> args{"--console", "--backup-before", folder.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Finished run = updater(args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(namesIn(folder).size(), c.files) << "no partial file is left";
        for (const std::string& entry : c.failed) {
            EXPECT_TRUE(contains(run.out, "Copia de siguranta a firmei " + entry +
                                              " nu s-a putut face; firma nu a fost actualizata.\n"))
                << run.out;
            EXPECT_TRUE(contains(run.out, "NU S-A FACUT UPDATE pentru " + entry + "\n")) << run.out;
            EXPECT_TRUE(contains(run.err, "Cauza pentru " + entry + c.cause + "\n")) << run.err;
            EXPECT_TRUE(contains(testsupport::readFile(store.path() / "update.log"), c.cause.substr(2)));
            // Nothing of the release was written.
            EXPECT_EQ(passesOfThisRelease(entry), "0");
            EXPECT_EQ(value(entry, "SELECT count(*) FROM frazeupgrade"), "0");
        }
        for (const std::string& entry : c.updated) {
            EXPECT_TRUE(contains(run.out, "UPDATE finalizat cu SUCCES pentru " + entry)) << run.out;
            EXPECT_EQ(passesOfThisRelease(entry), "1");
        }
    }
}

}  // namespace
