#include "platform/report/code_table.h"
#include "platform/report/text_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbelin::test {
namespace {

TEST(CodeTable, NumbersCodesAsFirstMetAndRanksThemByCodePoint)
{
    CodeTable codes;
    // The last code is kept at hand: a code met again after another must still find its own number.
    const std::vector<std::string> met{"b", "b", "Z", "b", "\xc3\xa9", "a", "Z", "\xe2\x82\xac", "a", ""};
    std::vector<uint32_t> numbers;
    for (const std::string& code : met)
        numbers.push_back(codes.of(code));
    EXPECT_EQ(numbers, (std::vector<uint32_t>{0, 0, 1, 0, 2, 3, 1, 4, 3, 5}));
    ASSERT_EQ(codes.size(), 6u);
    EXPECT_EQ(codes.text(2), QString::fromUtf8("\xc3\xa9"));
    EXPECT_EQ(codes.texts(), (std::vector<QString>{"b", "Z", "é", "a", "€", ""}));
    // By code point, as the engines compare their texts: "" < "Z" < "a" < "b" < "é" < "€".
    EXPECT_EQ(codes.ranks(), (std::vector<uint32_t>{3, 1, 4, 2, 5, 0}));
}

TEST(TextPool, MakesEachDistinctTextOnce)
{
    TextPool pool;
    const QString& first = pool.of("KLANT");
    const QString& other = pool.of("ander");
    EXPECT_EQ(first, "KLANT");
    EXPECT_EQ(other, "ander");
    EXPECT_EQ(pool.of("KLANT").constData(), first.constData());
    EXPECT_EQ(pool.of("ander").constData(), other.constData());
    EXPECT_EQ(pool.of(""), QString());
}

} // namespace
} // namespace orbelin::test
