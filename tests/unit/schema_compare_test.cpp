// The pieces of the schema check that need no database: the fingerprint's
// hash, the differences between two texts, and the groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/schema_check.h"

namespace {

// The published test vectors, and lengths around the padding's block edge
// (55, 56 and 64 bytes), checked against sha256sum.
TEST(SchemaCompareTest, FingerprintIsSha256) {
    const struct {
        std::string data, digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::sha256Hex(c.data), c.digest) << c.data.size() << " bytes";
    // Lines are ended, so that where one ends is part of the text.
    EXPECT_NE(engine::schemaFingerprint({"ab", "c"}), engine::schemaFingerprint({"a", "bc"}));
    EXPECT_EQ(engine::schemaFingerprint({"abc"}), engine::sha256Hex("abc\n"));
}

TEST(SchemaCompareTest, DifferencesAreTheLinesMissingAndThoseBeyond) {
    const struct {
        std::vector<std::string> reference, other, missing, extra;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {}, {}},
        {{"a", "b", "c"}, {"a", "c"}, {"b"}, {}},
        {{"a", "c"}, {"a", "b", "c", "d"}, {}, {"b", "d"}},
        // A changed line is one missing and one beyond, each in its text's order.
        {{"t (x, y)", "x", "y"}, {"t (y, x)", "x", "y"}, {"t (x, y)"}, {"t (y, x)"}},
        // A line twice in one text and once in the other counts once.
        {{"a", "a", "b"}, {"a", "b"}, {"a"}, {}},
        {{"a"}, {"a", "a"}, {}, {"a"}},
        {{}, {"a"}, {}, {"a"}},
    };
    for (const auto& c : cases) {
        const engine::SchemaDifferences d = engine::compareSchemas(c.reference, c.other);
        EXPECT_EQ(d.missing, c.missing) << ::testing::PrintToString(c.reference) << ::testing::PrintToString(c.other);
        EXPECT_EQ(d.extra, c.extra) << ::testing::PrintToString(c.reference) << ::testing::PrintToString(c.other);
    }
}

TEST(SchemaCompareTest, TheLargestGroupIsFirstAndATieGoesToTheFirstSeen) {
    const struct {
        std::vector<std::string> fingerprints;
        std::vector<int> groups;
    } cases[] = {
        {{}, {}},
        {{"x", "x", "x"}, {1, 1, 1}},
        {{"x", "y", "y"}, {2, 1, 1}},
        {{"x", "y", "x", "y"}, {1, 2, 1, 2}},
        {{"y", "x", "x", "y"}, {1, 2, 2, 1}},
        {{"a", "b", "c", "c", "b", "c"}, {3, 2, 1, 1, 2, 1}},
        // Not compared: no group, and no weight in the others.
        {{"", "x", "", "y", "y"}, {0, 2, 0, 1, 1}},
        {{"", ""}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::groupBySchema(c.fingerprints), c.groups) << ::testing::PrintToString(c.fingerprints);
}

}  // namespace
