#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Database;
}

// The structure of a company database's public schema as a canonical text,
// so that companies at the same release can be told alike or not: the same
// structure gives the same lines, whatever the order the objects were made
// in, on whichever server of the same major version.
namespace engine {

struct SchemaText {
    // One line per object, each naming its kind: tables by name with their
    // columns in order, then each column, constraint, index and trigger of
    // the table; then sequences, views and functions. Sorted by byte order
    // within each kind, columns kept in their order.
    std::vector<std::string> lines;
    std::string fingerprint;  // schemaFingerprint(lines)
};

// Reads the public schema over the open connection in one read-only,
// repeatable-read transaction, with the reader's timeouts (status.h).
// Left out: the updater's own tables and what hangs on them, objects of
// extensions, owners, rights, sequence values and settings, statistics.
// Throws db::DbError when a query fails; the session is left as it was.
SchemaText readSchema(db::Database& connection);

// The SHA-256 of the lines, each ended by a line feed, in lower-case hex.
std::string schemaFingerprint(const std::vector<std::string>& lines);
std::string sha256Hex(std::string_view data);

// The lines of `reference` that `other` lacks and those it has beyond them,
// each in its text's order; a line present twice counts twice.
struct SchemaDifferences {
    std::vector<std::string> missing, extra;
};
SchemaDifferences compareSchemas(const std::vector<std::string>& reference, const std::vector<std::string>& other);

// The group of each fingerprint, in the order given: 1 for the largest
// group (on a tie, the one seen first), then by size and first sight; 0 for
// an empty fingerprint (not compared).
std::vector<int> groupBySchema(const std::vector<std::string>& fingerprints);

}  // namespace engine
