#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// A temporary registry store: creates a folder and points VELANTRIX_REGISTRY
// at it, and VELANTRIX_LOG at update.log inside it, so that runs of tests
// keep their run log to themselves; on destruction restores the variables
// and removes the folder.
class TempRegistryStore {
public:
    TempRegistryStore();
    ~TempRegistryStore();
    TempRegistryStore(const TempRegistryStore&) = delete;
    TempRegistryStore& operator=(const TempRegistryStore&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_, previousLog_;
};

// Writes the data source record Software\ODBC\ODBC.INI\<dsn> of the machine
// root (Servername, Port, Database) pointing at the test cluster, into the
// store that VELANTRIX_REGISTRY names.
void writeDataSource(const std::string& dsn, const std::string& database);
// The same, pointing at `cluster`.
class TestCluster;
void writeDataSource(const std::string& dsn, const std::string& database, const TestCluster& cluster);

}  // namespace testsupport
