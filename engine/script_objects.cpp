/*
 * Finds the rows of an update script whose failure comes from the script itself rather than from
 * the database it ran on. The ScriptObjects constructor tokenizes every statement once and
 * records, by lower-case bare name, the last row that creates each object, adds each column or
 * drops each constraint, and whether each table is always created with a column list. For a failed
 * row, listsOwnFault reads the server's first message line and its quoted names, asks createdLater
 * whether a later row makes what was missing, then tries neverGiven or the row's own literal.
 * classifyRow uses that answer only to move a row from NeedsAttention to ScriptFault.
 */
#include "engine/script_objects.h"

#include <cctype>

namespace engine {

namespace {

// The words and marks of a statement, identifiers in lower case and
// unquoted; comments dropped, literals and bodies as one "'" mark each.
// With `offsets`, where each begins.
std::vector<std::string> tokens(std::string_view text, std::vector<std::size_t>* offsets = nullptr) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // '.' is part of a word, so schema.name comes out as one token for bare to split, and bytes
    // from 0x80 keep UTF-8 letters inside words.
    auto identChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '.' ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    while (i < n) {
        const std::size_t start = i, before = out.size();
        // Mark's destructor runs at the end of every pass, continue included, and records where
        // the token began if this pass added one; a pass adds at most one token, so offsets stays
        // aligned with out.
        struct Mark {
            std::vector<std::string>& out;
            std::vector<std::size_t>* offsets;
            std::size_t before, start;
            ~Mark() {
                if (offsets && out.size() > before) offsets->push_back(start);
            }
        } mark{out, offsets, before, start};
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
        } else if (c == '\'') {
            // A doubled quote stays inside the literal, so 'it''s' gives a single "'" mark.
            for (++i; i < n; ++i)
                if (text[i] == '\'') {
                    if (i + 1 < n && text[i + 1] == '\'')
                        ++i;
                    else
                        break;
                }
            ++i;
            out.emplace_back("'");
        } else if (c == '$' && (i + 1 < n) && (text[i + 1] == '$' || std::isalpha(static_cast<unsigned char>(text[i + 1])))) {
            // A dollar-quoted body: $tag$ ... $tag$.
            const std::size_t close = text.find('$', i + 1);
            if (close == std::string_view::npos) {
                i = n;
                continue;
            }
            // The tag includes both dollar signs, "$$" or "$body$", and the body runs to the next
            // copy of the same tag, or to the end if there is none.
            const std::string_view tag = text.substr(i, close - i + 1);
            const std::size_t end = text.find(tag, close + 1);
            i = end == std::string_view::npos ? n : end + tag.size();
            out.emplace_back("'");
        } else if (c == '"') {
            std::string word;
            for (++i; i < n && text[i] != '"'; ++i) word += text[i];
            ++i;
            // A quoted name followed by .name stays one name.
            while (i < n && text[i] == '.') {
                word += '.';
                ++i;
                if (i < n && text[i] == '"') {
                    for (++i; i < n && text[i] != '"'; ++i) word += text[i];
                    ++i;
                } else {
                    // An unquoted part after the dot is lowercased and stops at the next dot, so
                    // the loop can take a further part.
                    while (i < n && identChar(text[i]) && text[i] != '.')
                        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
                }
            }
            out.push_back(word);
        } else if (identChar(c)) {
            std::string word;
            while (i < n && identChar(text[i]))
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
            out.push_back(word);
        } else {
            out.emplace_back(1, c);
            ++i;
        }
    }
    return out;
}

// The name without its schema.
std::string bare(std::string_view name) {
    // For "public.Orders" the result is "orders"; case is folded even for quoted names, so lookups
    // ignore it.
    const std::size_t dot = name.rfind('.');
    std::string out(dot == std::string_view::npos ? name : name.substr(dot + 1));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isOneOf(const std::string& word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (word == w) return true;
    return false;
}

bool constraintWord(const std::string& word) {
    // Words that open a table element which is not a column; "like" is the LIKE other_table
    // element.
    return isOneOf(word, {"constraint", "primary", "unique", "foreign", "check", "exclude", "like"});
}

// The quoted names of a message, in order.
std::vector<std::string> quotedNames(std::string_view message) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while ((i = message.find('"', i)) != std::string_view::npos) {
        const std::size_t end = message.find('"', i + 1);
        if (end == std::string_view::npos) break;
        names.emplace_back(message.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    return names;
}

}  // namespace

// Later statements overwrite earlier entries, so every map holds the index of the last row that
// makes the thing; createdLater compares against that.
ScriptObjects::ScriptObjects(const std::vector<std::string_view>& statements) {
    for (std::size_t j = 0; j < statements.size(); ++j) {
        const std::vector<std::string> t = tokens(statements[j]);
        // Past the end, at gives an empty string, so the pattern tests below can read short
        // statements as they are.
        auto at = [&](std::size_t k) -> const std::string& {
            static const std::string none;
            return k < t.size() ? t[k] : none;
        };
        auto skipIfNotExists = [&](std::size_t& k) {
            if (at(k) == "if" && at(k + 1) == "not" && at(k + 2) == "exists") k += 3;
            if (at(k) == "if" && at(k + 1) == "exists") k += 2;
        };
        if (at(0) == "create") {
            std::size_t k = 1;
            // Skips modifiers so that kind is the object's word: CREATE OR REPLACE FUNCTION and
            // CREATE UNIQUE INDEX both reach it.
            while (isOneOf(at(k), {"or", "replace", "temp", "temporary", "unique", "unlogged", "global", "local",
                                   "materialized", "recursive", "trusted", "procedural", "constraint"}))
                ++k;
            const std::string kind = at(k++);
            if (kind == "index" && at(k) == "concurrently") ++k;
            skipIfNotExists(k);
            const std::string& name = at(k);
            // No name to record, as in CREATE INDEX ON t (...).
            if (name.empty() || name == "on" || name == "(" || name == "'") continue;
            const std::string table = bare(name);
            objects_[table] = j;
            if (kind == "table") {
                const bool listed = at(k + 1) == "(";
                const auto known = tables_.find(table);
                // A table counts as listed only while every CREATE TABLE of it has a column list
                // in parentheses; CREATE TABLE t AS SELECT sets it false, and false is never
                // turned back.
                tables_[table] = listed && (known == tables_.end() || known->second);
            }
            if (kind == "table" && at(k + 1) == "(") {
                // Its columns: the first word of every element at the outer level.
                int depth = 0;
                bool elementStart = true;
                for (std::size_t m = k + 1; m < t.size(); ++m) {
                    const std::string& w = t[m];
                    if (w == "(") {
                        if (++depth == 1) elementStart = true;
                        continue;
                    }
                    if (w == ")") {
                        if (--depth == 0) break;
                        continue;
                    }
                    if (depth == 1 && w == ",") {
                        elementStart = true;
                        continue;
                    }
                    // For (id int, name text DEFAULT f(1), PRIMARY KEY (id)) this records t.id and
                    // t.name: "primary" is a constraint word, and f(1) and (id) lie deeper than
                    // level 1.
                    if (depth == 1 && elementStart) {
                        if (!constraintWord(w) && w != "'") columns_[table + "." + bare(w)] = j;
                        elementStart = false;
                    }
                }
            }
        } else if (at(0) == "alter" && at(1) == "table") {
            std::size_t k = 2;
            skipIfNotExists(k);
            if (at(k) == "only") ++k;
            const std::string table = bare(at(k++));
            // Only actions at the outer level are read, so words inside a CHECK (...) or a
            // default's parentheses are not taken for actions.
            int depth = 0;
            for (; k < t.size(); ++k) {
                if (t[k] == "(") ++depth;
                if (t[k] == ")") --depth;
                if (depth != 0) continue;
                if (t[k] == "drop" && at(k + 1) == "constraint") {
                    std::size_t m = k + 2;
                    skipIfNotExists(m);
                    droppedConstraints_[bare(at(m))] = j;
                } else if (t[k] == "add") {
                    std::size_t m = k + 1;
                    if (at(m) == "column") ++m;
                    // A named constraint goes to objects_ like any created object; an unnamed
                    // UNIQUE, PRIMARY KEY and the like adds no column and is skipped.
                    if (at(m) == "constraint") {
                        objects_[bare(at(m + 1))] = j;
                        continue;
                    }
                    if (constraintWord(at(m))) continue;
                    skipIfNotExists(m);
                    if (!at(m).empty() && at(m) != "'") columns_[table + "." + bare(at(m))] = j;
                } else if (t[k] == "rename") {
                    // RENAME TO gives a new object name; RENAME [COLUMN] a TO b records table.b.
                    if (at(k + 1) == "to") {
                        objects_[bare(at(k + 2))] = j;
                    } else {
                        std::size_t m = k + 1;
                        if (at(m) == "column") ++m;
                        if (at(m + 1) == "to") columns_[table + "." + bare(at(m + 2))] = j;
                    }
                }
            }
        }
    }
}

namespace {

// The server's own sentence: the first line, without its "ERROR:  ".
std::string_view primary(std::string_view message) {
    // "ERROR:  relation "x" does not exist" followed by a LINE part gives 'relation "x" does not
    // exist'; a colon and two blanks found at byte 12 or later are left in place.
    message = message.substr(0, message.find('\n'));
    const std::size_t severity = message.find(":  ");
    if (severity != std::string_view::npos && severity < 12) message.remove_prefix(severity + 3);
    return message;
}

// The word after `lead` in the message, up to a blank or `stop`.
std::string wordAfter(std::string_view message, std::string_view lead, char stop = ' ') {
    // With message 'function f(integer) does not exist', lead "function " and stop '(' give "f"; a
    // word quoted at both ends loses its quotes, and an absent lead gives an empty string.
    const std::size_t at = message.find(lead);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + lead.size();
    std::size_t end = start;
    while (end < message.size() && message[end] != ' ' && message[end] != stop) ++end;
    std::string word(message.substr(start, end - start));
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
    return word;
}

// The tables a row names: after UPDATE, INTO, FROM, JOIN, TABLE, ON, ONLY.
std::vector<std::string> tablesNamed(std::string_view text) {
    const std::vector<std::string> t = tokens(text);
    std::vector<std::string> tables;
    // Each keyword takes the word after it; ONLY or TABLE there is skipped because the next pass
    // reads the name after it, IF EXISTS is stepped over, and a subquery or literal is no table.
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (!isOneOf(t[k], {"update", "into", "from", "join", "table", "on", "only"})) continue;
        std::size_t m = k + 1;
        if (t[m] == "only" || t[m] == "table") continue;  // the next word names it
        if (t[m] == "if" && m + 2 < t.size() && t[m + 1] == "exists") m += 2;
        if (t[m] == "(" || t[m] == "'") continue;
        tables.push_back(bare(t[m]));
    }
    return tables;
}

// The byte offset of the character at `position` (from 1) of a UTF-8 text.
std::size_t byteOffset(std::string_view text, int position) {
    // Positions count characters from 1; a byte starts a new character unless the byte after it
    // continues a UTF-8 sequence. In "éx" (bytes C3 A9 78) position 2 gives offset 2, the 'x'.
    std::size_t i = 0;
    for (int chars = 1; i < text.size() && chars < position; ++i)
        if (i + 1 >= text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) ++chars;
    return i;
}

// The tables in scope where the server found the fault: those named at the
// fault's level of parentheses and at every level around it.
std::vector<std::string> tablesInScope(std::string_view text, int position) {
    std::vector<std::size_t> offsets;
    const std::vector<std::string> t = tokens(text, &offsets);
    const std::size_t at = byteOffset(text, position);
    // Each "(" opens a new group whose parent is the group around it; groupOf gives every token
    // its group, group 0 being the outer text.
    std::vector<int> groupOf(t.size()), parent{-1};
    std::vector<int> stack{0};
    std::vector<int> chain;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k] == "(") {
            parent.push_back(stack.back());
            stack.push_back(static_cast<int>(parent.size()) - 1);
        }
        groupOf[k] = stack.back();
        if (t[k] == ")" && stack.size() > 1) stack.pop_back();
        // At the first token starting at or after the fault, chain takes that token's group and
        // every group around it; if no token starts there, chain stays empty and no table is in
        // scope.
        if (chain.empty() && offsets[k] >= at)
            for (int g = stack.back(); g >= 0; g = parent[static_cast<std::size_t>(g)]) chain.push_back(g);
    }
    std::vector<std::string> tables;
    // In "UPDATE a SET x = (SELECT y FROM b)" a fault at y has chain {1, 0}, so a and b are both
    // in scope; a fault at x has chain {0} and gives only a.
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (!isOneOf(t[k], {"update", "into", "from", "join", "table", "on", "only"})) continue;
        bool inScope = false;
        for (int g : chain) inScope = inScope || g == groupOf[k];
        if (!inScope) continue;
        std::size_t m = k + 1;
        if (t[m] == "only" || t[m] == "table") continue;
        if (t[m] == "if" && m + 2 < t.size() && t[m + 1] == "exists") m += 2;
        if (t[m] == "(" || t[m] == "'") continue;
        tables.push_back(bare(t[m]));
    }
    return tables;
}

}  // namespace

bool ScriptObjects::createdLater(std::size_t index, std::string_view text, std::string_view sqlState,
                                 const std::vector<std::string>& names, std::string_view message) const {
    auto later = [&](const std::unordered_map<std::string, std::size_t>& map, const std::string& key) {
        const auto found = map.find(key);
        return found != map.end() && found->second > index;
    };
    if (sqlState == "42P01" || sqlState == "42704") {
        // relation "x" does not exist; type, role, index "x" does not exist;
        // constraint "x" of relation "t" does not exist
        return !names.empty() && later(objects_, bare(names.front()));
    }
    if (sqlState == "42703") {
        // column "c" of relation "t" does not exist
        if (names.size() >= 2) return later(columns_, bare(names[1]) + "." + bare(names[0]));
        // column "c" does not exist: a later row adds it to a table this row names.
        const std::string column = names.size() == 1 ? bare(names[0]) : bare(wordAfter(message, "column "));
        // Without a table in the message, every word of the row is tried as a table: UPDATE t SET
        // c = 1 failing on column "c" counts as later when a later row runs ALTER TABLE t ADD c.
        if (column.empty()) return false;
        for (const std::string& word : tokens(text))
            if (later(columns_, bare(word) + "." + column)) return true;
        return false;
    }
    if (sqlState == "42883") {
        // function f(integer) does not exist
        const std::string name = wordAfter(message, "function ", '(');
        return !name.empty() && later(objects_, bare(name));
    }
    if (sqlState == "2BP01") {
        // cannot drop index x because constraint y on table t requires it
        const std::string constraint = wordAfter(message, "because constraint ");
        return !constraint.empty() && later(droppedConstraints_, bare(constraint));
    }
    return false;
}

// True when every table the fault concerns was made by the script with a column list and none of
// them gets the column anywhere in the script.
bool ScriptObjects::neverGiven(std::string_view text, int position, const std::string& table,
                               const std::string& column) const {
    std::vector<std::string> tables;
    // The table named in the message wins; else the fault's position picks the tables in scope;
    // else every table the row names.
    if (!table.empty())
        tables.push_back(table);
    else if (position > 0)
        tables = tablesInScope(text, position);
    else
        tables = tablesNamed(text);
    if (tables.empty() || column.empty()) return false;
    for (const std::string& t : tables) {
        const auto known = tables_.find(t);
        if (known == tables_.end() || !known->second) return false;  // an older table, or one not known
        if (columns_.count(t + "." + column)) return false;
    }
    return true;
}

bool ScriptObjects::listsOwnFault(std::size_t index, std::string_view text, std::string_view sqlState,
                                  std::string_view message, int position) const {
    const std::string_view sentence = primary(message);
    const std::vector<std::string> names = quotedNames(sentence);
    // A later row making the missing thing is checked first, for every sqlState createdLater
    // knows.
    if (createdLater(index, text, sqlState, names, sentence)) return true;
    if (sqlState == "42703") {
        if (names.size() >= 2) return neverGiven(text, position, bare(names[1]), bare(names[0]));
        const std::string column = names.size() == 1 ? bare(names[0]) : bare(wordAfter(sentence, "column "));
        return neverGiven(text, position, {}, column);
    }
    if (sqlState == "22P02" || sqlState == "22007") {
        // invalid input syntax for type integer: "x" -- with 'x' written in the row itself
        if (names.empty()) return false;
        // The last quoted name is the rejected value; it is the script's own fault only if the row
        // writes that value as a literal.
        const std::string literal = "'" + names.back() + "'";
        return text.find(literal) != std::string_view::npos;
    }
    return false;
}

// Only NeedsAttention is refined, and only for failures of the row itself; a failure at its record
// keeps its base class.
RowClass classifyRow(const RowFailure& row, const ScriptObjects& objects) {
    const RowClass base = classifyRow(row.text, row.sqlState, row.atRecord);
    if (base == RowClass::NeedsAttention && !row.atRecord &&
        objects.listsOwnFault(row.index, row.text, row.sqlState, row.message, row.position))
        return RowClass::ScriptFault;
    return base;
}

}  // namespace engine
