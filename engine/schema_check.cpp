/*
 * Reads the catalog of a company database's public schema and turns it into sorted lines with a
 * SHA-256 fingerprint, then compares such line sets and groups databases by fingerprint.
 * readSchema opens a read-only snapshot, pins the search path, and runs the column, constraint,
 * index, trigger, sequence, view and function queries one after another through one reused
 * db::Query. It ends the snapshot before it assembles the lines in memory. Every relation query
 * shares kComparedRelation, so each kind leaves out the same tables and extension objects.
 * compareSchemas and groupBySchema work on lines and fingerprints alone, never on the database.
 */
#include "engine/schema_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/status.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace engine {

namespace {

// The tables the updater keeps for itself: their presence and contents
// differ between companies by design.
const std::string kOwnTables = "('frazeupgrade', 'logupdate', 'logverificare', 'logfaraefect')";

// The relations of the public schema that are compared: not the updater's
// own tables, nor what an extension brought.
const std::string kComparedRelation =
    "n.nspname = 'public' AND c.relname NOT IN " + kOwnTables +
    " AND NOT EXISTS (SELECT 1 FROM pg_depend e WHERE e.classid = 'pg_class'::regclass AND e.objid = c.oid "
    "AND e.deptype = 'e')";

// Tables with their columns in order (a table without any has one row with
// a NULL column). Names are quoted as SQL would need them, so that "a.b"
// reads one way only.
const std::string kColumns =
    "SELECT quote_ident(c.relname) tabela, quote_ident(a.attname) coloana, format_type(a.atttypid, a.atttypmod) tip, "
    "a.attnotnull nenul, pg_get_expr(d.adbin, d.adrelid) implicit "
    "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
    "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
    "WHERE c.relkind IN ('r', 'p') AND " +
    kComparedRelation + " ORDER BY c.relname, a.attnum";

// Constraints but the not-null ones newer servers keep in pg_constraint:
// the columns' NOT NULL says those, whatever they are named.
const std::string kConstraints =
    "SELECT quote_ident(c.relname) tabela, quote_ident(k.conname) nume, pg_get_constraintdef(k.oid) definitie "
    "FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE k.contype <> 'n' AND c.relkind IN ('r', 'p') AND " +
    kComparedRelation;

// Indexes but those of primary keys, unique and exclusion constraints: the
// constraint says them.
const std::string kIndexes =
    "SELECT quote_ident(c.relname) tabela, quote_ident(i.relname) nume, pg_get_indexdef(i.oid) definitie "
    "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class c ON c.oid = x.indrelid "
    "JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind IN ('r', 'p') AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid "
    "AND k.conrelid = x.indrelid AND k.contype IN ('p', 'u', 'x')) AND " +
    kComparedRelation;

// Triggers but those the server makes itself (tgisinternal), such as the ones behind foreign keys:
// the constraint line already says them.
const std::string kTriggers =
    "SELECT quote_ident(c.relname) tabela, quote_ident(t.tgname) nume, pg_get_triggerdef(t.oid) definitie "
    "FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE NOT t.tgisinternal AND c.relkind IN ('r', 'p') AND " +
    kComparedRelation;

// Sequences by name and the column that owns them (serial, identity); not
// their values, which every company draws on its own, nor their settings.
// Those of the updater's own tables go with them.
const std::string kSequences =
    "SELECT quote_ident(c.relname) nume, coalesce(quote_ident(t.relname) || '.' || quote_ident(a.attname), '') "
    "proprietar FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_depend d ON d.classid = 'pg_class'::regclass AND d.objid = c.oid "
    "AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') "
    "LEFT JOIN pg_class t ON t.oid = d.refobjid "
    "LEFT JOIN pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid "
    "WHERE c.relkind = 'S' AND coalesce(t.relname, '') NOT IN " +
    kOwnTables + " AND " + kComparedRelation;

// Plain views ('v') and materialized views ('m'); the relkind comes back as tip so each line can
// say which it is.
const std::string kViews =
    "SELECT quote_ident(c.relname) nume, c.relkind tip, pg_get_viewdef(c.oid) definitie "
    "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('v', 'm') AND " +
    kComparedRelation;

// Functions by signature, result and language, and a digest of the body
// rather than the body itself: a readable line that still tells bodies apart.
constexpr const char* kFunctions =
    "SELECT quote_ident(p.proname) nume, pg_get_function_identity_arguments(p.oid) argumente, "
    "coalesce(pg_get_function_result(p.oid), '') rezultat, l.lanname limbaj, md5(coalesce(p.prosrc, '')) corp "
    "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang "
    "WHERE n.nspname = 'public' AND NOT EXISTS (SELECT 1 FROM pg_depend e WHERE e.classid = 'pg_proc'::regclass "
    "AND e.objid = p.oid AND e.deptype = 'e')";

// A definition on one line: each run of blanks holding a line break (the
// layout of a view's text) becomes one blank.
std::string oneLine(const std::string& text) {
    // Blanks without a line break are copied as they stand, so "a  b" keeps both spaces, while
    // "SELECT a,\n    b" becomes "SELECT a, b"; blanks left at either end are then dropped.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r') {
            std::size_t end = i;
            bool lineBreak = false;
            while (end < text.size() &&
                   (text[end] == ' ' || text[end] == '\t' || text[end] == '\n' || text[end] == '\r'))
                lineBreak = lineBreak || text[end] == '\n' || text[end] == '\r', ++end;
            if (lineBreak)
                out += ' ';
            else
                out.append(text, i, end - i);
            i = end;
        } else {
            out += text[i++];
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
}

// One table's lines, gathered while the queries run: columns feeds the header line, columnLines
// stays in attribute order because column order is part of the structure, and otherLines
// (constraints, indexes, triggers) is sorted before output.
struct Table {
    std::string columns;  // their names in order, joined by ", "
    std::vector<std::string> columnLines;
    std::vector<std::string> otherLines;
};

template <typename Each>
void forEachRow(db::Query& query, const std::string& sql, Each each) {
    query.SetSQL(sql);
    query.Open();
    for (; !query.Eof(); query.Next()) each();
    query.Close();
}

// SHA-256 (FIPS 180-4).
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Folds one 64-byte block into the running state h: the block's 16 big-endian words are widened to
// 64, then 64 rounds mix them with kRound into eight working words that are added back to h. The
// eighth working word is named k here.
void compress(std::array<std::uint32_t, 8>& h, const unsigned char* block) {
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
               (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

}  // namespace

std::string sha256Hex(std::string_view data) {
    // The starting state the standard fixes for SHA-256.
    std::array<std::uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::size_t whole = data.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64)
        compress(h, reinterpret_cast<const unsigned char*>(data.data()) + at);
    // The rest, the 0x80 mark, zeros and the length in bits: one block or two.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = data.size() - whole;
    std::copy(data.begin() + static_cast<std::ptrdiff_t>(whole), data.end(), tail.begin());
    tail[rest] = 0x80;
    // The 0x80 mark and the 8-byte length must fit after the remainder: a 70-byte input leaves 6
    // bytes, one block, with the length 560 in tail[56..63]; a remainder of 56 to 63 bytes needs a
    // second block, its length in tail[120..127]. An empty input is one block holding only the
    // mark and a zero length.
    const std::size_t blocks = rest < 56 ? 1 : 2;
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    for (int i = 0; i < 8; ++i) tail[blocks * 64 - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t b = 0; b < blocks; ++b) compress(h, tail.data() + 64 * b);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const std::uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(word >> shift) & 0xF];
    return out;
}

std::string schemaFingerprint(const std::vector<std::string>& lines) {
    std::string text;
    // Ending every line with a line feed keeps line boundaries in the hash: ["ab"] hashes "ab\n"
    // while ["a", "b"] hashes "a\nb\n".
    for (const std::string& line : lines) text += line + '\n';
    return sha256Hex(text);
}

SchemaText readSchema(db::Database& connection) {
    // The snapshot comes first so that every query below reads the same state of the catalog, and
    // so that SET LOCAL has a transaction to end with.
    ReadOnlySnapshot snapshot(connection);
    db::Query query(connection);
    // The role's own search path would change how definitions name things.
    query.SetSQL("SET LOCAL search_path = public");
    query.ExecSQL();

    // Keyed by the quoted table name; constraints, indexes and triggers are filed under the same
    // key, so they land with their table.
    std::map<std::string, Table> tables;
    forEachRow(query, kColumns, [&] {
        Table& table = tables[query.FieldByName("tabela").AsString()];
        const db::Field column = query.FieldByName("coloana");
        // A table without columns already has its entry from the lookup above, so it still yields
        // a header line with empty parentheses.
        if (column.IsNull()) return;
        const db::Field byDefault = query.FieldByName("implicit");
        table.columns += (table.columns.empty() ? "" : ", ") + column.AsString();
        // A column line reads, for example, "coloana t.id: integer NOT NULL DEFAULT nextval(...)";
        // NOT NULL is added only when the field reads "t", and the default is folded by oneLine.
        table.columnLines.push_back("coloana " + query.FieldByName("tabela").AsString() + "." + column.AsString() +
                                    ": " + query.FieldByName("tip").AsString() +
                                    (query.FieldByName("nenul").AsString() == "t" ? " NOT NULL" : "") +
                                    (byDefault.IsNull() ? "" : " DEFAULT " + oneLine(byDefault.AsString())));
    });
    // Constraints, indexes and triggers share one line shape, "<kind>table.name: definition", so
    // one loop runs the three queries, each with its own prefix.
    const std::pair<const char*, const std::string*> ofTables[] = {
        {"constrangere ", &kConstraints}, {"index ", &kIndexes}, {"declansator ", &kTriggers}};
    for (const auto& [kind, sql] : ofTables)
        forEachRow(query, *sql, [&, kind = kind] {
            const std::string name = query.FieldByName("tabela").AsString();
            tables[name].otherLines.push_back(kind + name + "." + query.FieldByName("nume").AsString() + ": " +
                                              oneLine(query.FieldByName("definitie").AsString()));
        });

    std::vector<std::string> sequences, views, functions;
    forEachRow(query, kSequences, [&] {
        const std::string owner = query.FieldByName("proprietar").AsString();
        sequences.push_back("secventa " + query.FieldByName("nume").AsString() +
                            (owner.empty() ? "" : " (coloana " + owner + ")"));
    });
    forEachRow(query, kViews, [&] {
        views.push_back((query.FieldByName("tip").AsString() == "m" ? "vedere materializata " : "vedere ") +
                        query.FieldByName("nume").AsString() + ": " +
                        oneLine(query.FieldByName("definitie").AsString()));
    });
    forEachRow(query, kFunctions, [&] {
        functions.push_back(
            "functie " + query.FieldByName("nume").AsString() + "(" + query.FieldByName("argumente").AsString() + ") " +
            query.FieldByName("rezultat").AsString() + ", limbaj " + query.FieldByName("limbaj").AsString() +
            ", corp md5 " + query.FieldByName("corp").AsString());
    });
    // Every query has run by now; what follows builds the lines from memory alone.
    snapshot.end();

    SchemaText schema;
    // The map keeps the tables in byte order of their names.
    for (auto& [name, table] : tables) {
        schema.lines.push_back("tabela " + name + " (" + table.columns + ")");
        schema.lines.insert(schema.lines.end(), table.columnLines.begin(), table.columnLines.end());
        // These rows come in no fixed order, so they are sorted; byte order puts constraint lines
        // before trigger lines before index lines.
        std::sort(table.otherLines.begin(), table.otherLines.end());
        schema.lines.insert(schema.lines.end(), table.otherLines.begin(), table.otherLines.end());
    }
    // Sequences, then views, then functions, each kind sorted on its own, so the order the objects
    // were made in does not change the lines.
    for (std::vector<std::string>* kind : {&sequences, &views, &functions}) {
        std::sort(kind->begin(), kind->end());
        schema.lines.insert(schema.lines.end(), kind->begin(), kind->end());
    }
    schema.fingerprint = schemaFingerprint(schema.lines);
    return schema;
}

// Counts lines as a multiset. For reference [A, A, B] and other [A, C] the balance is A 1, B 1, C
// -1, so missing is [A, B] and extra is [C].
SchemaDifferences compareSchemas(const std::vector<std::string>& reference, const std::vector<std::string>& other) {
    // How many more times each line stands in the reference than in the other.
    std::unordered_map<std::string, long> balance;
    for (const std::string& line : reference) ++balance[line];
    for (const std::string& line : other) --balance[line];
    SchemaDifferences differences;
    // left counts each surplus down as lines are listed, so a line with surplus n is listed n
    // times, from its first copies in the reference; balance does the same for extra lines,
    // counting up.
    std::unordered_map<std::string, long> left = balance;
    for (const std::string& line : reference)
        if (long& n = left[line]; n > 0) differences.missing.push_back(line), --n;
    for (const std::string& line : other)
        if (long& n = balance[line]; n < 0) differences.extra.push_back(line), ++n;
    return differences;
}

// For ["x", "y", "", "y"]: y has two members and x one, so y is group 1 and x group 2, and the
// result is [2, 1, 0, 1].
std::vector<int> groupBySchema(const std::vector<std::string>& fingerprints) {
    struct Group {
        std::size_t size = 0, first = 0;
        int number = 0;
    };
    std::map<std::string, Group> groups;
    for (std::size_t i = 0; i < fingerprints.size(); ++i) {
        if (fingerprints[i].empty()) continue;
        Group& group = groups[fingerprints[i]];
        // first holds the position of a group's first member, the tie-break between groups of
        // equal size.
        if (group.size++ == 0) group.first = i;
    }
    std::vector<Group*> ranked;
    // Pointers into the map stay valid while ranked is sorted, so the numbers are written straight
    // into the groups.
    for (auto& [fingerprint, group] : groups) ranked.push_back(&group);
    std::sort(ranked.begin(), ranked.end(), [](const Group* a, const Group* b) {
        return a->size != b->size ? a->size > b->size : a->first < b->first;
    });
    for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i]->number = static_cast<int>(i + 1);
    std::vector<int> numbers;
    for (const std::string& fingerprint : fingerprints)
        numbers.push_back(fingerprint.empty() ? 0 : groups[fingerprint].number);
    return numbers;
}

}  // namespace engine
