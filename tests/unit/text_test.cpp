// Counts said in Romanian, and texts measured and cut as a terminal shows them.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/counted.h"
#include "platform/text/utf8.h"

namespace {

TEST(CountedTest, OneTakesTheSingularAndTwentyUpTakeDeUnlessTheyEndInOneToNineteen) {
    const struct {
        long long count;
        const char* said;
    } cases[] = {
        {0, "0 firme"},          {1, "1 firma"},           {2, "2 firme"},           {19, "19 firme"},
        {20, "20 de firme"},     {21, "21 de firme"},      {99, "99 de firme"},      {100, "100 de firme"},
        {101, "101 firme"},      {119, "119 firme"},       {120, "120 de firme"},    {200, "200 de firme"},
        {219, "219 firme"},      {1000, "1000 de firme"},  {1001, "1001 firme"},     {1019, "1019 firme"},
        {1020, "1020 de firme"}, {1000000, "1000000 de firme"},
    };
    for (const auto& c : cases) EXPECT_EQ(ro::counted(c.count, "firma", "firme"), c.said) << c.count;
    // The words that agree with the count go with it.
    EXPECT_EQ(ro::counted(1, "rand fara efect cere", "randuri fara efect cer"), "1 rand fara efect cere");
    EXPECT_EQ(ro::counted(25, "rand fara efect cere", "randuri fara efect cer"), "25 de randuri fara efect cer");
}

TEST(Utf8WidthTest, ColumnsAreCharactersNotBytes) {
    const struct {
        const char* text;
        std::size_t columns;
    } cases[] = {
        {"", 0},
        {"RO7001", 6},
        {"Firmă Ștefan", 12},                      // ă and Ș: two bytes, one column each
        {"S\xcc\xa6tefan", 6},                     // S and a combining comma below: one column
        {"\xe4\xbc\x9a\xe7\xa4\xbe", 4},           // two CJK ideographs, two columns each
        {"a\xff" "b", 3},                          // a byte that is not UTF-8 shows as one character
        {"\xed\xa0\x80", 3},                       // a surrogate: three stray bytes
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::displayWidth(c.text), c.columns) << c.text;
}

TEST(Utf8WidthTest, ACutTextFitsItsColumnsAndNeverSplitsACharacter) {
    EXPECT_EQ(utf8::cutToWidth("conectare esuata", 16), "conectare esuata");  // fits: whole
    EXPECT_EQ(utf8::cutToWidth("conectare esuata", 15), "conectare es...");
    // "ș" is two bytes: kept whole or left out, never half of it.
    EXPECT_EQ(utf8::cutToWidth("ășșșșș", 5), "ăș...");
    EXPECT_EQ(utf8::displayWidth(utf8::cutToWidth("ășșșșș", 5)), 5u);
    // A combining mark stays with the letter before it.
    EXPECT_EQ(utf8::cutToWidth("S\xcc\xa6tefan Popescu", 5), "S\xcc\xa6t...");
    // A wide character that would pass the edge is left out.
    EXPECT_EQ(utf8::cutToWidth("ab\xe4\xbc\x9a\xe7\xa4\xbe", 5), "ab...");
    EXPECT_EQ(utf8::cutToWidth("abcdef", 2), "..");
}

}  // namespace
