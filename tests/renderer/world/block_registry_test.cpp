// The cell ids of 16 bits: stored ids as themselves, the looks above every stored id, and the
// numbers the files show for each.

#include "world/model/block_registry.h"

#include <gtest/gtest.h>

#include <set>

namespace ravelin {
namespace {

using namespace block_registry;

TEST(BlockRegistry, EveryLookLiesAboveTheStoredIdsAndEveryStoredIdIsItsOwnCellId) {
    std::set<int> seen;
    for (const Block& block : kBlocks) {
        EXPECT_TRUE(seen.insert(block.id).second) << "named twice: " << block.id;
        EXPECT_GE(block.id, 0);
        EXPECT_LT(block.id, kCellIdCount);
    }
    for (int id = 0; id < kStoredIdCount; ++id) {
        EXPECT_EQ(shownId(id), id) << id;
        for (int data = 0; data < 16; ++data) {
            const int cellId = cellIdOf(id, data);
            // A stored id keeps its cell id or gets a look; it never takes another stored id's.
            EXPECT_TRUE(cellId == id || cellId >= kFirstLookId) << id << " d" << data;
            EXPECT_LT(cellId, kCellIdCount);
        }
    }
}

TEST(BlockRegistry, LooksAreShownUnderTheNumbersTheFilesHaveAlwaysGiven) {
    struct Case {
        int id;
        int data;
        int shown;
    };
    const Case cases[] = {
        {35, 0, 128}, {35, 15, 143}, {17, 1, 145},   {18, 2, 162},  {44, 3, 179},
        {43, 0, 192}, {6, 9, 209},   {31, 2, 226},   {98, 1, 98},   {98, 2, 98},
        {97, 1, 97},  {99, 14, 99},  {100, 10, 100}, {115, 3, 115}, {60, 7, 60},
    };
    for (const Case& c : cases) {
        const int cellId = cellIdOf(c.id, c.data);
        EXPECT_GE(cellId, kFirstLookId) << c.id << " d" << c.data;
        EXPECT_EQ(shownId(cellId), c.shown) << c.id << " d" << c.data;
    }
    EXPECT_EQ(shownId(kCaveFill), 255);
    EXPECT_EQ(cellIdOf(35, 4), lookId(132));
    EXPECT_EQ(blockOf(lookId(142)).name, "Red wool");
    EXPECT_EQ(blockOf(kFirstLaterLook).name, "Mossy stone bricks");
    EXPECT_EQ(blockOf(kCaveFill).name, "Cave fill");
}

TEST(BlockRegistry, ByteEraNumbersNameEveryCellIdOnceAndKeepTheOldNumbers) {
    std::set<int> numbers;
    for (int cellId = 0; cellId < kCellIdCount; ++cellId) {
        const int number = byteEraNumber(cellId);
        EXPECT_GE(number, 0);
        EXPECT_LT(number, kCellIdCount);
        EXPECT_TRUE(numbers.insert(number).second) << cellId;
        EXPECT_EQ(cellIdOfByteEraNumber(number), cellId);
    }
    // The numbers of the worlds read before: their stored ids, the looks as 128 to 255.
    EXPECT_EQ(byteEraNumber(35), 35);
    EXPECT_EQ(byteEraNumber(lookId(128)), 128);
    EXPECT_EQ(byteEraNumber(kFirstLaterLook + 10), 250);
    EXPECT_EQ(byteEraNumber(kCaveFill), 255);
    // Stored ids from 128 on follow them.
    EXPECT_EQ(byteEraNumber(128), 256);
    EXPECT_EQ(byteEraNumber(4095), 4223);
}

} // namespace
} // namespace ravelin
