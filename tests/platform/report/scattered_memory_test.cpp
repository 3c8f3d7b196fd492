/*
 * Checks that fresh memory reads as zero over its whole length, and that items keep their address
 * and content while the container grows around them.
 */
#include "platform/report/scattered_memory.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

namespace orbelin::test {
namespace {

TEST(ScatteredMemory, ComesZeroedInSmallAndHugeSizes)
{
    for (const size_t bytes : {size_t(1), size_t(4096), size_t(3) << 20}) {
        const ScatteredMemory memory(bytes);
        const auto* start = static_cast<const unsigned char*>(memory.get());
        EXPECT_TRUE(std::all_of(start, start + bytes, [](unsigned char byte) { return byte == 0; })) << bytes;
    }
}

TEST(ScatteredMemory, BlocksKeepTheirItemsInPlaceAndEndThem)
{
    // Texts, so that a leak or a double end shows under the sanitizers; more items than one block holds.
    struct Item {
        QString text;
        int number = 0;
    };
    std::vector<Item*> places;
    {
        Blocks<Item> items;
        for (int number = 0; number < 100'000; ++number) {
            Item& item = items.add();
            EXPECT_EQ(item.number, 0);
            item = {QString::number(number), number};
            places.push_back(&item);
        }
        // This stops the test on a wrong size, because the loop below indexes the noted places by
        // the container's own size.
        ASSERT_EQ(items.size(), 100'000);
        // Mismatches are counted, so that a fault gives one failure instead of up to 100,000.
        int misplaced = 0;
        for (size_t at = 0; at < items.size(); ++at)
            misplaced += &items[at] == places[at] && items[at].text == QString::number(int(at)) ? 0 : 1;
        EXPECT_EQ(misplaced, 0);
    }
}

} // namespace
} // namespace orbelin::test
