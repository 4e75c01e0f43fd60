// The store's files as other processes see them: a file parsed once is
// parsed again only when it changed, and writers killed half way leave no
// temporary files behind for long.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "store_fixture.h"

using reg::Registry;
using reg::RootKey;
using Names = std::vector<std::string>;

namespace {

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

// Counts how often the files of a folder are opened, by anyone.
class OpenCounter {
public:
    explicit OpenCounter(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN) >= 0;
    }
    ~OpenCounter() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;
    bool active() const { return fd_ >= 0 && watching_; }

    // Opens of `name` since the last call; the events are queued as the opens happen.
    int opensOf(const std::string& name) {
        int count = 0;
        alignas(inotify_event) char buf[65536];
        ssize_t n;
        while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
            for (char* p = buf; p < buf + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0 && name == event->name) ++count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd_;
    bool watching_ = false;
};

// Another process writing beside us (tests/registry/registry_child.cpp);
// killed with its group if the test ends first.
std::unique_ptr<sys::Child> otherProcess(const std::vector<std::string>& args) {
    auto child = std::make_unique<sys::Child>();
    std::vector<std::string> argv{REGISTRY_CHILD};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!child->start(argv)) throw std::runtime_error("cannot start the other process: " + child->error());
    return child;
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST_F(StoreTest, FileIsParsedOnceAndAgainWhenAnyoneChangesIt) {
    const std::string record = "Software\\ODBC\\ODBC.INI\\db1PGSQLDSN";
    // The file as this store writes it, parents included.
    auto storeWith = [&](const std::string& servername, const std::string& more = "") {
        return kHeader +
               "[HKEY_LOCAL_MACHINE\\Software]\n\n[HKEY_LOCAL_MACHINE\\Software\\ODBC]\n\n"
               "[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI]\n\n"
               "[HKEY_LOCAL_MACHINE\\" +
               record + "]\n\"Servername\"=\"" + servername + "\"\n" + more + "\n";
    };
    writeAll(machineFile(), storeWith("host-a"));
    OpenCounter opens(store);
    ASSERT_TRUE(opens.active()) << "cannot watch " << store << " with inotify";
    const std::string fileName = machineFile().filename().string();

    // What an update run asks about one company's record.
    Registry r(RootKey::LocalMachine, store);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(r.OpenKey(record, false));
        EXPECT_EQ(r.ReadString("servername"), "host-a");
    }
    EXPECT_EQ(opens.opensOf(fileName), 1);

    // Another process writes: its temporary file is renamed over ours.
    ASSERT_EQ(otherProcess({"write", store.string(), record, "Servername", "host-b"})->waitForExit(), 0);
    opens.opensOf(fileName);  // the writer's own, which parsed the file for itself
    EXPECT_EQ(r.ReadString("Servername"), "host-b");
    EXPECT_EQ(r.ReadString("Servername"), "host-b");
    EXPECT_EQ(opens.opensOf(fileName), 1);

    // A file renamed in place of the old one, of the same size and
    // modification time: the inode tells them apart.
    struct stat before;
    ASSERT_EQ(::stat(machineFile().c_str(), &before), 0);
    const std::filesystem::path other = base / "replacement.reg";
    writeAll(other, storeWith("host-c"));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    std::filesystem::rename(other, machineFile());
    EXPECT_EQ(r.ReadString("Servername"), "host-c");

    // Edited in place by hand, then removed.
    writeAll(machineFile(), storeWith("host-d.example"));
    EXPECT_EQ(r.ReadString("Servername"), "host-d.example");
    std::filesystem::remove(machineFile());
    EXPECT_FALSE(r.OpenKey(record, false));
    EXPECT_EQ(r.GetKeyNames(), Names{});

    // A write works on the file as it is at that moment, with what another
    // process wrote since this one last read.
    writeAll(machineFile(), storeWith("host-e"));
    ASSERT_TRUE(r.OpenKey(record, false));
    ASSERT_EQ(otherProcess({"write", store.string(), record, "Database", "db1"})->waitForExit(), 0);
    r.WriteString("Port", "5432");
    EXPECT_EQ(readAll(machineFile()), storeWith("host-e", "\"Database\"=\"db1\"\n\"Port\"=\"5432\"\n"));
}

TEST_F(StoreTest, NextWriteRemovesTemporaryFilesOfDeadWritersOnly) {
    {
        Registry r(RootKey::LocalMachine, store);
        ASSERT_TRUE(r.OpenKey("Software", true));
        r.WriteString("Small", "x");
    }
    const std::string before = readAll(machineFile());

    // A writer killed half way through its temporary file: the file size
    // limit makes the kernel kill it in the middle of the write.
    ASSERT_EQ(otherProcess({"big", store.string()})->waitForExit(), 128 + SIGXFSZ);
    std::set<std::string> left;
    for (const std::string& name : namesIn(store))
        if (name.find(".reg.tmp.") != std::string::npos) left.insert(name);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(readAll(machineFile()), before);

    // One of a writer still at work, as far as its pid tells, stays; so does
    // anything that is not a temporary file.
    sys::Child alive;
    ASSERT_TRUE(alive.start({"sleep", "600"})) << alive.error();
    const std::string aliveTemp = "HKEY_LOCAL_MACHINE.reg.tmp." + std::to_string(alive.processId()) + ".AbCdEf";
    writeAll(store / aliveTemp, "half");
    writeAll(store / "notes.txt", "mine");

    Registry r(RootKey::ClassesRoot, store);
    ASSERT_TRUE(r.OpenKey("VelantrixFirme\\CLSID", true));
    EXPECT_EQ(namesIn(store), (std::set<std::string>{"HKEY_CLASSES_ROOT.reg", "HKEY_LOCAL_MACHINE.reg", aliveTemp,
                                                     "notes.txt", "registry.lock"}));

    Registry machine(RootKey::LocalMachine, store);
    ASSERT_TRUE(machine.OpenKey("Software", false));
    EXPECT_EQ(machine.GetValueNames(), Names{"Small"});
}
