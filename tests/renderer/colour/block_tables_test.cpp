// The per-id tables and the renderer's start state.

#include "render/colour/block_tables.h"
#include "render/map_renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ravelin {
namespace {

// The tables are listed by the numbers cell ids had when they were a byte: 128 and up the looks
// of the data-dependent kinds, the later blocks' looks and the cave fill.
int cellOf(int number) {
    // Numbers outside the byte range pass through unchanged, so the tests can hand in -5 or 1002
    // and have the table itself see the bad id.
    return number >= 0 && number < 256 ? block_registry::cellIdOfByteEraNumber(number) : number;
}

// Each number is checked twice, through blockAlphaValue and through the renderer's own blockAlpha
// array, so the two must agree. A number missing from the map is expected to be opaque, 255.
TEST(BlockAlpha, MatchesTheOpacityTableForEveryId) {
    const std::map<int, int> exceptions = {{0, 0},     {255, 0},   {8, 51},    {9, 51},  {79, 51},
                                           {160, 100}, {161, 100}, {162, 100}, {20, 64}, {27, 180},
                                           {28, 180},  {66, 180},  {51, 200},  {65, 32}, {75, 32},
                                           // thin blocks of Beta 1.8: bars, panes, vines
                                           {101, 96},  {102, 64},  {106, 128}};
    const MapRenderer renderer;
    for (int id = 0; id < 256; ++id) {
        const auto found = exceptions.find(id);
        const int expected = found == exceptions.end() ? 255 : found->second;
        EXPECT_EQ(blockAlphaValue(cellOf(id)), expected) << id;
        // The array is indexed by cell id, so the number has to go through cellOf here as well;
        // indexing with the plain number would read another block's entry wherever the two differ.
        EXPECT_EQ(renderer.blockAlpha[static_cast<std::size_t>(cellOf(id))].alpha, expected) << id;
    }
    // The stored ids the registry does not name are opaque.
    for (int id = 128; id < block_registry::kStoredIdCount; ++id)
        EXPECT_EQ(blockAlphaValue(id), 255) << id;
    EXPECT_EQ(blockAlphaValue(kGrassSidePseudoId), 255);
    // Ids beyond the table at either end give 0, not the 255 that unlisted ids inside it get.
    EXPECT_EQ(blockAlphaValue(-1), 0);
    EXPECT_EQ(blockAlphaValue(block_registry::kCellIdCount + 1), 0);
}

TEST(BlockTile, GivesTheListedTiles) {
    // Tile 0 is a real tile, here of ids 2, 225 and 226, which is why an id without a tile has to
    // answer -1 and not 0.
    const std::map<int, int> samples = {{1, 1},     {2, 0},
                                        {3, 2},     {7, 17},
                                        {8, 253},   {9, 253},
                                        {10, 254},  {11, 254},
                                        {12, 18},   {21, 160},
                                        {51, 255},  {53, 4},
                                        {55, 164},  {70, 1},
                                        {78, 66},   {80, 66},
                                        {90, 148},  {96, 84},
                                        {128, 64},  {135, 114},
                                        {143, 113}, {144, 20},
                                        {146, 117}, {160, 53},
                                        {161, 133}, {162, 132},
                                        {176, 6},   {193, 208},
                                        {195, 16},  {208, 15},
                                        {210, 79},  {225, 0},
                                        {226, 0},   {kGrassSidePseudoId, 3},
                                        // later blocks at the tiles of release 1.1's atlas
                                        {29, 108},  {34, 107},
                                        {60, 87},   {250, 86},
                                        {98, 54},   {240, 100},
                                        {241, 101}, {242, 16},
                                        {99, 142},  {244, 126},
                                        {246, 125}, {247, 141},
                                        {110, 78},  {112, 224},
                                        {115, 226}, {249, 228},
                                        {121, 175}, {122, 167}};
    for (const auto& [id, tile] : samples)
        EXPECT_EQ(blockTile(cellOf(id)), tile) << id;
}

TEST(BlockTile, CountsTheIdsWithATile) {
    // 78 plain ids from 1 to 96, 16 wool, 3 logs, 3 leaves, 8 slabs, 3 saplings, 2 tall grass;
    // pistons, farmland and the 26 ids of Beta 1.8 to release 1.1 with their 11 other looks
    int withTile = 0;
    // Walks the cell ids themselves, without cellOf, so looks whose cell ids lie above 255 are
    // counted too. The groups add up to 154, and a tile gained or lost by one id shows up here
    // even if no sample names it.
    for (int id = 0; id < block_registry::kCellIdCount; ++id) {
        const int tile = blockTile(id);
        EXPECT_GE(tile, -1) << id;
        EXPECT_LT(tile, 256) << id;
        if (tile >= 0) ++withTile;
    }
    EXPECT_EQ(withTile, 78 + 16 + 3 + 3 + 8 + 3 + 2 + 4 + 26 + 11);
    for (const int id : {0,   6,   17,  18,  31,  35,  36,  43,  44,  50,  63,  68,  69, 76, 77, 123,
                         127, 147, 159, 163, 175, 180, 191, 196, 207, 211, 224, 227, 239, 251, 255, -5, 1002})
        EXPECT_EQ(blockTile(cellOf(id)), -1) << id;
    // These are raw cell ids. Number 128 has tile 64 in the samples above because cellOf moves it
    // to another id, while cell id 128 itself has none.
    for (const int id : {128, 255, 256, 1003, 4095, block_registry::kCellIdCount + 1})
        EXPECT_EQ(blockTile(id), -1) << id;
}

TEST(SeeThrough, HoldsExactlyTheListedIds) {
    const std::set<int> listed = {0,  8,  9,  10, 18, 20, 27, 28, 37, 38, 39, 40, 50, 55,  63,  64,
                                  65, 66, 68, 69, 70, 71, 72, 75, 76, 77, 78, 79, 83, 160, 161, 162,
                                  // bars, panes, stems, vines, lily pads, nether wart, brewing stands
                                  101, 102, 104, 105, 106, 111, 115, 117, 248, 249};
    // Compares both ways: a listed id that is not see-through fails, and so does a see-through id
    // that is not listed.
    for (int id = 0; id < 256; ++id)
        EXPECT_EQ(isSeeThroughId(cellOf(id)), listed.count(id) == 1) << id;
    // The listed 160, 161, 162, 248 and 249 are byte-era numbers, so the stored ids with the same
    // values must still answer false.
    for (int id = 128; id < block_registry::kStoredIdCount; ++id)
        EXPECT_FALSE(isSeeThroughId(id)) << id;
}

TEST(OverlayId, GivesTheColourOfFlatOverlaysOnly) {
    // Id 78 is the one entry that answers with a different id, 80; both have tile 66 in the
    // samples above.
    const std::map<int, int> overlays = {{27, 27}, {28, 28}, {55, 55}, {66, 66},
                                         {70, 70}, {72, 72}, {78, 80}, {111, 111}};
    // Ids go in without cellOf, and the range runs two past the byte at each end, so -2, -1, 256
    // and 257 must also give 0, the answer for no overlay.
    for (int id = -2; id < 258; ++id) {
        const auto found = overlays.find(id);
        EXPECT_EQ(overlayId(id), found == overlays.end() ? 0 : found->second) << id;
    }
}

TEST(MapRenderer, StartsWithSizesZeroCountersAndTransparentWhiteTiles) {
    MapRenderer renderer;
    EXPECT_EQ(renderer.chunkSizeX, 16);
    EXPECT_EQ(renderer.chunkSizeZ, 16);
    EXPECT_EQ(renderer.chunkSizeY, 128);
    for (const auto count : renderer.blockCounts)
        EXPECT_EQ(count, 0u);
    for (const auto count : renderer.mobCounts)
        EXPECT_EQ(count, 0);
    // 256 tiles with 257 entries each: entry 0 holds the average and entries 1 to 256 the texels,
    // 65792 colours in all.
    ASSERT_EQ(renderer.tileColours.size(), static_cast<std::size_t>(256 * 257));
    // ASSERT stops at the first wrong colour; EXPECT could report tens of thousands of failures.
    for (const Colour& c : renderer.tileColours)
        ASSERT_EQ(c, (Colour{255, 255, 255, 0}));
    // Constructing a renderer does not allocate the chunk arrays; that takes a call to allocate().
    EXPECT_TRUE(renderer.arrays.blockIds.empty());
}

TEST(ChunkArrays, AllocateGivesFourZeroedArraysAndReleaseFreesThem) {
    ChunkVolume arrays;
    arrays.allocate();
    // The size is 16 * 16 * 128 = 32768, one value per block of a chunk. A failed ASSERT leaves
    // only this lambda, so the remaining arrays are still checked.
    const auto zeroed = [](const auto& array) {
        ASSERT_EQ(array.size(), 32768u);
        for (const auto value : array)
            ASSERT_EQ(value, 0);
    };
    zeroed(arrays.blockLight);
    zeroed(arrays.skyLight);
    zeroed(arrays.blockIds);
    zeroed(arrays.dataValues);
    // Leaves a non-zero value behind, so a second allocate() that merely kept the old contents
    // would be noticed.
    arrays.blockIds[5] = 7;
    arrays.allocate(); // the next chunk starts clean
    EXPECT_EQ(arrays.blockIds[5], 0);
    arrays.release();
    // Takes the array by reference, since a copy would have a capacity of its own. Checking
    // empty() alone would not do: a cleared std::vector is empty yet keeps its memory.
    const auto freed = [](const auto& array) {
        EXPECT_TRUE(array.empty());
        EXPECT_EQ(array.capacity(), 0u);
    };
    freed(arrays.blockLight);
    freed(arrays.skyLight);
    freed(arrays.blockIds);
    freed(arrays.dataValues);
}

} // namespace
} // namespace ravelin
