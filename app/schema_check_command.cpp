// Whether the companies at this release share one schema: each read as
// --status reads it, without changing anything, then grouped by the
// fingerprint of its schema's canonical text.
#include <algorithm>
#include <atomic>
#include <map>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/fleet_commands.h"
#include "app/in_list_order.h"
#include "app/texts.h"
#include "engine/schema_check.h"
#include "engine/status.h"
#include "velantrix_release.h"

namespace app {

namespace {

// The differences a company's text lines show; the JSON lists more.
constexpr std::size_t kListedInText = 20;
constexpr std::size_t kListedInJson = 100;
// The fingerprint as the text shows it: enough to tell groups apart by eye.
constexpr std::size_t kShortFingerprint = 16;

// One company's status and schema as the check sees it; group 1 is the reference group the other
// groups are compared against, and group 0 marks a company left out of the comparison.
struct CompanySchema {
    CompanyStatus company;
    // Once the results are gathered its lines are moved into the shared linesOf map, so only the
    // fingerprint stays in use here.
    std::optional<engine::SchemaText> schema;  // read when the release is done
    int group = 0;                             // 0: not compared
    engine::SchemaDifferences differences;     // against the reference group
    bool differs() const { return group > 1; }
};

// Why a company is not compared, empty when it is.
std::string notComparedCause(const CompanySchema& c) {
    // The checks run in a fixed order: a company with no connection but an unknown cause is
    // reported as unknown rather than as not connected, and a release that is not done comes last,
    // since it only matters once the read succeeded.
    const CompanyStatus& s = c.company;
    if (!s.connection.opened && !s.unknownCause.empty()) return texts::kSchemaStateUnknown + s.unknownCause;
    if (!s.connection.opened) return texts::kStatusNotConnected + connectionError(s.connection);
    if (!s.unknownCause.empty()) return texts::kSchemaStateUnknown + s.unknownCause;
    if (!s.read) return texts::kStatusReadFailed + s.readError;
    if (!c.schema) return texts::schemaReleaseNotDone(releaseText(s.status));
    return {};
}

// The differences in the order shown: those missing, then those beyond.
std::vector<std::pair<bool, const std::string*>> differenceLines(const engine::SchemaDifferences& d) {
    // Pointers into `d`, valid only while `d` lives unchanged; `first` is true for a missing line
    // and false for one beyond the reference.
    std::vector<std::pair<bool, const std::string*>> lines;
    for (const std::string& line : d.missing) lines.emplace_back(true, &line);
    for (const std::string& line : d.extra) lines.emplace_back(false, &line);
    return lines;
}

struct Summary {
    long long compared = 0, groups = 0, referenceSize = 0;
    std::string referenceFingerprint;
    std::vector<std::string> differing, notCompared;
};

// groups is the highest group number seen, so with groups 1, 2 and 3 present it is 3; every
// group-1 company shares one fingerprint, so whichever sets referenceFingerprint last gives the
// same text.
Summary summaryOf(const std::vector<CompanySchema>& companies) {
    Summary summary;
    for (const CompanySchema& c : companies) {
        if (c.group == 0) {
            summary.notCompared.push_back(c.company.entry);
            continue;
        }
        ++summary.compared;
        summary.groups = std::max<long long>(summary.groups, c.group);
        if (c.group == 1) {
            ++summary.referenceSize;
            summary.referenceFingerprint = c.schema->fingerprint;
        } else {
            summary.differing.push_back(c.company.entry);
        }
    }
    return summary;
}

void printText(const std::vector<CompanySchema>& companies, const Summary& summary) {
    std::ostringstream out;
    out << texts::schemaHeading(VELANTRIX_RELEASE_LABEL) << '\n';
    for (const CompanySchema& c : companies) {
        if (c.group == 0) {
            out << texts::schemaNotCompared(c.company.entry, notComparedCause(c)) << '\n';
            continue;
        }
        // Only the first 16 characters of the fingerprint are shown; the JSON keeps it whole.
        out << texts::schemaGroup(c.company.entry, c.group, c.schema->fingerprint.substr(0, kShortFingerprint));
        if (!c.differs()) {
            out << '\n';
            continue;
        }
        const auto lines = differenceLines(c.differences);
        out << texts::schemaDiffers(static_cast<long long>(c.differences.missing.size()),
                                    static_cast<long long>(c.differences.extra.size()))
            << '\n';
        // At most 20 differences are listed: with 25 lines, 20 are printed and the line after says
        // 5 more.
        for (std::size_t i = 0; i < lines.size() && i < kListedInText; ++i)
            out << (lines[i].first ? texts::schemaMissing(*lines[i].second) : texts::schemaExtra(*lines[i].second))
                << '\n';
        if (lines.size() > kListedInText)
            out << texts::moreSchemaDifferences(static_cast<long long>(lines.size() - kListedInText)) << '\n';
    }
    out << texts::schemaCompared(summary.compared, summary.groups) << '\n';
    // With nothing compared, groups is 0 and neither the alike line nor the differing line is
    // printed.
    if (summary.groups == 1) out << texts::kSchemaAllAlike << '\n';
    if (summary.groups > 1)
        out << texts::schemaDiffering(summary.referenceSize, joined(summary.differing, ", ")) << '\n';
    if (!summary.notCompared.empty()) out << texts::schemaNotComparedList(joined(summary.notCompared, ", ")) << '\n';
    std::cout << out.str();
}

// Each item goes through json(), so quotes, control characters and bytes that are not UTF-8 are
// escaped.
std::string jsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + json(items[i]);
    return out + "]";
}

void printJson(const std::vector<CompanySchema>& companies, const Summary& summary) {
    std::ostringstream out;
    // One company a line.
    out << "{\"companies\": [";
    for (std::size_t i = 0; i < companies.size(); ++i) {
        const CompanySchema& c = companies[i];
        const CompanyStatus& s = c.company;
        out << (i ? ",\n " : "\n ") << "{\"entry\": " << json(s.entry) << ", \"database\": " << json(s.database)
            << ", \"data_source\": " << jsonOrNull(s.dataSource) << ", \"state\": ";
        // An unknown cause wins over a read, and a company never read has a null state.
        if (!s.unknownCause.empty())
            out << "\"unknown\"";
        else if (s.read)
            out << '"' << stateKey(s.status.state) << '"';
        else
            out << "null";
        out << ", \"compared\": " << (c.group ? "true" : "false") << ", \"cause\": " << jsonOrNull(notComparedCause(c));
        // A company not compared gets every comparison field as null, so each object carries the
        // same keys.
        if (c.group == 0) {
            out << ", \"fingerprint\": null, \"group\": null, \"differs\": null, \"differences\": null}";
            continue;
        }
        out << ", \"fingerprint\": " << json(c.schema->fingerprint) << ", \"group\": " << c.group
            << ", \"differs\": " << (c.differs() ? "true" : "false")
            << ", \"differences\": {\"missing\": " << c.differences.missing.size()
            << ", \"extra\": " << c.differences.extra.size() << ", \"listed\": [";
        const auto lines = differenceLines(c.differences);
        // The counts of missing and extra lines stay whole; only the listed lines stop at 100.
        for (std::size_t l = 0; l < lines.size() && l < kListedInJson; ++l)
            out << (l ? ", " : "") << "{\"change\": \"" << (lines[l].first ? "missing" : "extra")
                << "\", \"line\": " << json(*lines[l].second) << "}";
        out << "]}}";
    }
    // An empty company list gives "[]" with no line break inside.
    out << (companies.empty() ? "]" : "\n]") << ",\n \"summary\": {\"label\": " << json(VELANTRIX_RELEASE_LABEL)
        << ", \"compared\": " << summary.compared << ", \"groups\": " << summary.groups
        << ", \"reference_fingerprint\": " << jsonOrNull(summary.referenceFingerprint)
        << ", \"reference_companies\": " << summary.referenceSize << ", \"differing\": " << jsonList(summary.differing)
        << ", \"not_compared\": " << jsonList(summary.notCompared) << "}}\n";
    std::cout << out.str();
}

}  // namespace

int runSchemaCheck(const Options& options) {
    // A register that cannot be read, is absent, or lacks an --only entry ends the check with the
    // exit status selectCompanies chose.
    const Selection chosen = selectCompanies(options);
    if (chosen.exitNow) return *chosen.exitNow;
    const engine::Credentials credentials = credentialsOf(options);
    std::vector<CompanySchema> companies;
    companies.reserve(chosen.entries.size());
    // The text of each schema found, once: a fleet mostly shares one, and
    // a copy per company would be megabytes for each hundred companies.
    std::map<std::string, std::vector<std::string>> linesOf;
    // Never set, so the reading goes on through every chosen company.
    std::atomic<bool> never{false};
    inListOrder<CompanySchema>(
        chosen.entries.size(), readJobs(options),
        [&](std::size_t i) {
            // The first callback only reads and builds a CompanySchema; only the second callback
            // touches linesOf and companies.
            CompanySchema c;
            // Only a company whose release is done is compared: the others are
            // on their way to its schema, or not yet started.
            c.company = readCompany(chosen.entries[i], credentials, nullptr,
                                    [&c](db::Database& connection, const engine::DatabaseStatus& status) {
                                        if (status.state == engine::ReleaseState::Done)
                                            c.schema = engine::readSchema(connection);
                                    });
            // A read that failed after the schema was taken drops the schema, so the company
            // counts as not compared.
            if (!c.company.read) c.schema.reset();
            return c;
        },
        [&](std::size_t, CompanySchema& c) {
            if (c.schema) {
                std::vector<std::string>& lines = linesOf[c.schema->fingerprint];
                // The first company with a fingerprint keeps its lines for the map; later ones
                // with the same fingerprint drop theirs, as equal fingerprints are taken to mean
                // equal texts.
                if (lines.empty()) lines = std::move(c.schema->lines);
                c.schema->lines = {};
            }
            companies.push_back(std::move(c));
        },
        never);
    std::vector<std::string> fingerprints;
    // A company without a schema gives an empty fingerprint, keeping the fingerprints aligned with
    // companies by index.
    for (const CompanySchema& c : companies) fingerprints.push_back(c.schema ? c.schema->fingerprint : "");
    const std::vector<int> groups = engine::groupBySchema(fingerprints);
    // The first company of group 1 in list order; its lines are the reference every differing
    // group is compared against.
    const CompanySchema* reference = nullptr;
    for (std::size_t i = 0; i < companies.size(); ++i) {
        companies[i].group = groups[i];
        if (groups[i] == 1 && !reference) reference = &companies[i];
    }
    // Every company of a group differs as the group does.
    std::map<std::string, engine::SchemaDifferences> differencesOf;
    // The comparison runs once per differing fingerprint and the result is copied to each company
    // of that group, e.g. three companies sharing one fingerprint cost one compareSchemas call.
    for (CompanySchema& c : companies) {
        if (!c.differs()) continue;
        const std::string& fingerprint = c.schema->fingerprint;
        auto found = differencesOf.find(fingerprint);
        if (found == differencesOf.end())
            found = differencesOf
                        .emplace(fingerprint, engine::compareSchemas(linesOf.at(reference->schema->fingerprint),
                                                                     linesOf.at(fingerprint)))
                        .first;
        c.differences = found->second;
    }

    // The summary is built after the groups and differences are set, as it reads both.
    const Summary summary = summaryOf(companies);
    if (options.json)
        printJson(companies, summary);
    else
        printText(companies, summary);
    // A company not compared leaves the check incomplete, as a company not
    // done leaves --status; 4 only for a complete check that found more
    // than one schema.
    if (!summary.notCompared.empty()) return 1;
    // Reached only when every company was compared: 4 when there are two or more groups, else 0,
    // which also covers an empty selection.
    return summary.groups > 1 ? 4 : 0;
}

}  // namespace app
