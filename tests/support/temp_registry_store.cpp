/*
 * Gives tests a private registry folder. Two process-wide environment variables are pointed into a
 * fresh mkdtemp folder, and their earlier values are saved so the destructor can put them back.
 * Data source records are written into whichever store the variable names at the time of the call.
 * Because each store restores what it saw on creation, stores that overlap must end in reverse
 * order of creation, and threads must not create them concurrently.
 */
#include "tests/support/temp_registry_store.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/registry/registry.h"
#include "tests/support/test_cluster.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {
constexpr const char* kStoreVariable = "VELANTRIX_REGISTRY";
constexpr const char* kLogVariable = "VELANTRIX_LOG";

// A variable that was unset before is unset again rather than set to an empty value.
void restore(const char* variable, const std::optional<std::string>& previous) {
    if (previous)
        setenv(variable, previous->c_str(), 1);
    else
        unsetenv(variable);
}
}  // namespace

TempRegistryStore::TempRegistryStore() {
    std::string pattern = (fs::temp_directory_path() / "velantrix-registry-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary registry store");
    path_ = pattern;
    // The old value is read before setenv overwrites it.
    if (const char* previous = std::getenv(kStoreVariable)) previous_ = previous;
    setenv(kStoreVariable, path_.c_str(), 1);
    if (const char* previous = std::getenv(kLogVariable)) previousLog_ = previous;
    setenv(kLogVariable, (path_ / "update.log").c_str(), 1);
}

TempRegistryStore::~TempRegistryStore() {
    restore(kStoreVariable, previous_);
    restore(kLogVariable, previousLog_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void writeDataSource(const std::string& dsn, const std::string& database) {
    // TestCluster::get() creates and starts the shared cluster on its first use.
    writeDataSource(dsn, database, TestCluster::get());
}

void writeDataSource(const std::string& dsn, const std::string& database, const TestCluster& cluster) {
    reg::Registry registry(reg::RootKey::LocalMachine);
    // A failure to open the key throws, but the three writes that follow are not checked.
    if (!registry.OpenKey("Software\\ODBC\\ODBC.INI\\" + dsn, true))
        throw std::runtime_error("cannot write the data source record " + dsn);
    registry.WriteString("Servername", cluster.host());
    registry.WriteString("Port", std::to_string(cluster.port()));
    registry.WriteString("Database", database);
    registry.CloseKey();
}

}  // namespace testsupport
