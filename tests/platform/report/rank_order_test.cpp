#include "platform/report/rank_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <tuple>

namespace orbelin::test {
namespace {

// The order by ranks against a plain stable sort of the same keys, on lines drawn at random: codes of few and of many
// ranks, days newest first with the empty one last, and row ids that come in order, in no order, or far apart.
TEST(RankOrder, OrdersAsAStableSortOfTheKeys)
{
    constexpr qint64 noDay = std::numeric_limits<qint64>::min();
    for (const auto& [lines, codes, idSpread, shuffled] : {std::tuple{0, 1, 1, false},
                                                           {1, 1, 1, false},
                                                           {1000, 3, 1, false},
                                                           {5000, 700, 1, true},
                                                           {5000, 40, 1'000'000'007, true},
                                                           {20000, 20000, 3, true}}) {
        SCOPED_TRACE(lines);
        std::mt19937 random(uint32_t(lines + codes));
        std::vector<uint32_t> codeRank(static_cast<size_t>(codes));
        std::iota(codeRank.begin(), codeRank.end(), 0);
        std::ranges::shuffle(codeRank, random);
        std::vector<uint32_t> code(static_cast<size_t>(lines));
        std::vector<qint64> days(static_cast<size_t>(lines)), ids(static_cast<size_t>(lines));
        for (size_t line = 0; line < size_t(lines); ++line) {
            code[line] = uint32_t(random() % uint32_t(codes));
            days[line] = random() % 10 == 0 ? noDay : 2'460'000 + qint64(random() % 400);
            ids[line] = qint64(line) * idSpread;
        }
        if (shuffled)
            std::ranges::shuffle(ids, random);

        std::vector<uint32_t> expected(static_cast<size_t>(lines));
        std::iota(expected.begin(), expected.end(), 0);
        const auto key = [&](uint32_t line) {
            // the newest day first, the empty one after all
            return std::tuple(codeRank[code[line]], days[line] == noDay, days[line] == noDay ? 0 : -days[line],
                              ids[line]);
        };
        std::ranges::stable_sort(expected, [&](uint32_t a, uint32_t b) { return key(a) < key(b); });

        const std::vector<uint32_t> order = orderByRanks(
            orderOfValues(ids), {codeRanks(size_t(lines), codeRank, [&](size_t line) { return code[line]; }),
                                 valueRanks(days, true, [&](qint64 day) { return day == noDay; })});
        EXPECT_EQ(order, expected);
    }
}

// A key of texts against a plain stable sort by their bytes, after a key of ranks: texts that differ within their first
// eight bytes, that share them and go on, that are empty, that are prefixes of one another, that end in a zero byte,
// and that carry bytes of UTF-8 above 127, which come after every byte of ASCII.
TEST(RankOrder, TextsOrderByTheirBytesAfterTheRanks)
{
    using namespace std::string_view_literals;
    for (const auto& [lines, prefix, alphabet, longest] : {std::tuple{0, "", "ab"sv, 3},
                                                           {1, "", "ab"sv, 3},
                                                           {2000, "", "0123456789"sv, 6},
                                                           {2000, "", "a\0"sv, 4},
                                                           {2000, "ARTIKEL-", "ab\xc3\xa9"sv, 12},
                                                           {3000, "A", "xy\x7f\x80"sv, 30}}) {
        SCOPED_TRACE(lines);
        std::mt19937 random(uint32_t(lines + longest + int(alphabet.size())));
        const std::string letters(alphabet);
        std::vector<std::string> texts(static_cast<size_t>(lines));
        std::vector<uint32_t> group(static_cast<size_t>(lines));
        for (size_t line = 0; line < size_t(lines); ++line) {
            texts[line] = random() % 4 == 0 ? std::string() : std::string(prefix);
            for (int length = int(random() % uint32_t(longest + 1)); length > 0; --length)
                texts[line] += letters[random() % letters.size()];
            group[line] = uint32_t(random() % 3);
        }

        std::vector<uint32_t> expected(static_cast<size_t>(lines));
        std::iota(expected.begin(), expected.end(), 0);
        std::ranges::stable_sort(expected, [&](uint32_t a, uint32_t b) {
            return std::tie(group[a], texts[a]) < std::tie(group[b], texts[b]);
        });
        const std::vector<uint32_t> order = orderByRanks(
            size_t(lines), {codeRanks(size_t(lines), {0, 1, 2}, [&](size_t line) { return group[line]; }),
                            textKey(size_t(lines), [&](size_t line) { return std::string_view(texts[line]); })});
        EXPECT_EQ(order, expected);
    }
}

TEST(RankOrder, ValuesRankFromTheSmallestOrTheLargest)
{
    for (const auto& values :
         {std::vector<qint64>{5, 3, 5, 9}, std::vector<qint64>{5, -3'000'000'000, 5, 9'000'000'000}}) {
        const RankKey up = valueRanks(values), down = valueRanks(values, true);
        EXPECT_LT(up.rankOf[1], up.rankOf[0]);
        EXPECT_EQ(up.rankOf[0], up.rankOf[2]);
        EXPECT_LT(up.rankOf[2], up.rankOf[3]);
        EXPECT_GT(down.rankOf[1], down.rankOf[0]);
        EXPECT_GT(down.rankOf[2], down.rankOf[3]);
        for (size_t at = 0; at < values.size(); ++at)
            EXPECT_LT(up.rankOf[at], up.ranks);
    }
    std::vector<std::string> names{"c", "a", "b"};
    putInOrder(names, {1, 2, 0});
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
} // namespace orbelin::test
