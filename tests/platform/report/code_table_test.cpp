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

TEST(CodeTable, FindsTheCodesOfLinesThatFollowAsBeforeAndThoseThatDoNot)
{
    // The line codes of documents one after another: mostly in the order of the document before, at times not.
    CodeTable codes;
    const std::vector<std::string> met{"001", "002", "003", "001", "002", "003",
                                       "001", "003", "002", "002", "001", "004"};
    std::vector<uint32_t> numbers;
    for (const std::string& code : met)
        numbers.push_back(codes.of(code));
    EXPECT_EQ(numbers, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2, 0, 2, 1, 1, 0, 3}));
    EXPECT_EQ(codes.size(), 4u);
}

TEST(CodeTable, KeepsEveryCodeInPlaceAsItGrows)
{
    // Many codes, short and long, met twice in another order: each keeps its number, and a view of a code taken early
    // still reads it after the table grew many times.
    CodeTable codes;
    const auto code = [](int at) { return std::to_string(at) + (at % 7 == 0 ? std::string(60, 'x') : ""); };
    constexpr int count = 50'000;
    for (int at = 0; at < count; ++at)
        ASSERT_EQ(codes.of(code(at)), uint32_t(at));
    const std::string_view first = codes.utf8(0), long7 = codes.utf8(7);
    for (int at = count - 1; at >= 0; --at)
        ASSERT_EQ(codes.of(code(at), CodeTable::hashOf(code(at))), uint32_t(at));
    EXPECT_EQ(codes.size(), size_t(count));
    EXPECT_EQ(first, code(0));
    EXPECT_EQ(long7, code(7));
    CodeTable moved = std::move(codes);
    EXPECT_EQ(moved.utf8(7), code(7));
    EXPECT_EQ(moved.of(code(12345)), 12345u);
    EXPECT_EQ(moved.likely(CodeTable::hashOf(code(42))), 42u);
    EXPECT_EQ(moved.likely(CodeTable::hashOf("not a code")), uint32_t(count));
}

TEST(NumberingAhead, NumbersEveryLineInTheOrderHandedIn)
{
    // Fewer lines than it keeps in hand, and many more: every line is numbered once, in order, with its own code, and
    // each line but the last few is told ahead, in order, the number that its code most likely has.
    for (const int lines : {3, 1000}) {
        CodeTable codes;
        NumberingAhead<int> ahead(codes);
        std::vector<std::pair<uint32_t, int>> numbered, told;
        const auto take = [&](uint32_t number, int line) { numbered.emplace_back(number, line); };
        const auto tell = [&](uint32_t number, int& line) { told.emplace_back(number, line); };
        for (int line = 0; line < lines; ++line)
            ahead.add(std::to_string(line % 10), take, tell) = line;
        ahead.finish(take);
        ASSERT_EQ(numbered.size(), size_t(lines));
        for (int line = 0; line < lines; ++line)
            EXPECT_EQ(numbered[size_t(line)], std::make_pair(uint32_t(line % 10), line));
        ASSERT_EQ(told.size(), size_t(std::max(lines - 4, 0)));
        for (int line = 0; line < int(told.size()); ++line) {
            EXPECT_EQ(told[size_t(line)].second, line);
            // No code is numbered before the first lines are told; every code is once the first ten lines are.
            if (line < 4) {
                EXPECT_EQ(told[size_t(line)].first, 0u);
            } else if (line >= 20) {
                EXPECT_EQ(told[size_t(line)].first, uint32_t(line % 10));
            }
        }
    }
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
