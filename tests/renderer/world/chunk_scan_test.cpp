// The byte scan that finds a chunk's arrays and counts creature names, with both rules.

#include "world/format/chunk_scan.h"

#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::ChunkLayout;
using test_support::ChunkTag;
using world_tests::decodedFrom;
using world_tests::expectOffsets;
using world_tests::trueOffsets;

using Order = std::vector<ChunkTag>;

// A chunk whose arrays hold recognisable, marker-free contents.
ChunkBuilder sampleChunk() {
    ChunkBuilder chunk(3, -7);
    chunk.fillGround(60, 1);
    chunk.setBlock(4, 5, 60, 35, 14);
    chunk.setBlockLight(4, 5, 61, 9);
    return chunk;
}

TEST(RegionScan, FindsEveryArrayWhateverTheOrder) {
    const ChunkBuilder chunk = sampleChunk();
    using enum ChunkTag;
    const std::vector<Order> orders = {
        test_support::tagOrder(ChunkLayout::Alpha),
        test_support::tagOrder(ChunkLayout::Beta),
        {BlockLight, Blocks, SkyLight, Data},
        {SkyLight, XPos, Data, Entities, BlockLight, HeightMap, Blocks},
        {Blocks, BlockLight, SkyLight, Data, ZPos},
    };
    for (const Order& order : orders) {
        const std::vector<std::uint8_t> document = chunk.toNbt(order);
        DecodedChunk decoded = decodedFrom(document);
        scanRegionChunk(decoded);
        SCOPED_TRACE(testing::Message() << "order starting with tag " << static_cast<int>(order.front()));
        expectOffsets(decoded.offsets, trueOffsets(document));
    }
}

TEST(ChunkFileScan, FindsEveryArrayInBothLayoutsTheGameWrote) {
    const ChunkBuilder chunk = sampleChunk();
    for (ChunkLayout layout : {ChunkLayout::Alpha, ChunkLayout::Beta}) {
        const std::vector<std::uint8_t> document = chunk.toNbt(layout);
        DecodedChunk decoded = decodedFrom(document);
        scanChunkFile(decoded);
        SCOPED_TRACE(layout == ChunkLayout::Alpha ? "Alpha layout" : "Beta layout");
        expectOffsets(decoded.offsets, trueOffsets(document));
        EXPECT_NE(decoded.offsets.skyLight, 0u);
        EXPECT_NE(decoded.offsets.blockLight, 0u);
    }
    // Data first in the Level compound puts the data values at byte 22.
    DecodedChunk alpha = decodedFrom(chunk.toNbt(ChunkLayout::Alpha));
    scanChunkFile(alpha);
    EXPECT_EQ(alpha.offsets.data, 22u);
}

TEST(ChunkFileScan, MissingArraysKeepTheirDefaults) {
    const ChunkBuilder chunk = sampleChunk();
    using enum ChunkTag;
    for (const Order& order :
         {Order{Data, Entities, BlockLight, Blocks}, Order{ZPos, Blocks, SkyLight, BlockLight}, Order{Blocks},
          Order{Entities, XPos}}) {
        const std::vector<std::uint8_t> document = chunk.toNbt(order);
        DecodedChunk decoded = decodedFrom(document);
        scanChunkFile(decoded);
        expectOffsets(decoded.offsets, trueOffsets(document));
        DecodedChunk region = decodedFrom(document);
        scanRegionChunk(region);
        expectOffsets(region.offsets, trueOffsets(document));
    }
}

// In the Alpha layout Blocks completes the set and the scan ends 16 positions after its name, so
// only the first 12 bytes of its contents are looked at for creature names.
TEST(ChunkFileScan, EndsSixteenPositionsAfterTheBlocksMatchInTheAlphaLayout) {
    struct Case {
        std::size_t lastByte; // where "Pig" ends inside the Blocks array
        int pigs;
    };
    for (const Case& c : {Case{2, 1}, Case{11, 1}, Case{12, 0}, Case{500, 0}}) {
        ChunkBuilder chunk = sampleChunk();
        chunk.blocks()[c.lastByte - 2] = 'P';
        chunk.blocks()[c.lastByte - 1] = 'i';
        chunk.blocks()[c.lastByte] = 'g';
        DecodedChunk decoded = decodedFrom(chunk.toNbt(ChunkLayout::Alpha));
        scanChunkFile(decoded);
        EXPECT_EQ(decoded.mobs[kPig], c.pigs) << "name ending at byte " << c.lastByte;
    }
}

// Before Blocks is found every byte is scanned, array contents included; after it, arrays are
// jumped over.
TEST(ChunkFileScan, CountsNamesInArraysOnlyBeforeBlocks) {
    struct Case {
        ChunkLayout layout;
        bool inSkyLight; // else in the Data array
        int cows;
    };
    for (const Case& c : {Case{ChunkLayout::Alpha, false, 1}, Case{ChunkLayout::Alpha, true, 1},
                          Case{ChunkLayout::Beta, false, 0}, Case{ChunkLayout::Beta, true, 0}}) {
        ChunkBuilder chunk = sampleChunk();
        auto array = c.inSkyLight ? chunk.packedSkyLight() : chunk.packedData();
        array[1000] = 'C';
        array[1001] = 'o';
        array[1002] = 'w';
        DecodedChunk decoded = decodedFrom(chunk.toNbt(c.layout));
        scanChunkFile(decoded);
        EXPECT_EQ(decoded.mobs[kCow], c.cows)
            << (c.layout == ChunkLayout::Alpha ? "Alpha" : "Beta") << (c.inSkyLight ? " SkyLight" : " Data");
    }
}

TEST(RegionScan, JumpsOverArrayContentsButCountsEntities) {
    ChunkBuilder chunk = sampleChunk();
    chunk.blocks()[20000] = 'C';
    chunk.blocks()[20001] = 'o';
    chunk.blocks()[20002] = 'w';
    chunk.packedBlockLight()[3000] = 'P';
    chunk.packedBlockLight()[3001] = 'i';
    chunk.packedBlockLight()[3002] = 'g';
    chunk.addEntity("Cow");
    DecodedChunk decoded = decodedFrom(chunk.toNbt(ChunkLayout::Beta));
    scanRegionChunk(decoded);
    EXPECT_EQ(decoded.mobs[kCow], 1);
    EXPECT_EQ(decoded.mobs[kPig], 0);
}

TEST(CreatureNames, EachPatternIsTheEndOfItsCreaturesName) {
    struct Case {
        std::string entity;
        MobCounts expected; // Sheep, Skeleton, Creeper, Zombie, Pig, Cow, Slime
    };
    const std::vector<Case> cases = {
        {"Sheep", {1, 0, 0, 0, 0, 0, 0}},   {"Skeleton", {0, 1, 0, 0, 0, 0, 0}},
        {"Creeper", {0, 0, 1, 0, 0, 0, 0}}, {"Zombie", {0, 0, 0, 1, 0, 0, 0}},
        {"Pig", {0, 0, 0, 0, 1, 0, 0}},     {"Cow", {0, 0, 0, 0, 0, 1, 0}},
        {"Slime", {0, 0, 0, 0, 0, 0, 1}},   {"PigZombie", {0, 0, 0, 1, 1, 0, 0}},
        {"Chicken", {0, 0, 0, 0, 0, 0, 0}}, {"pig", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ChunkBuilder chunk = sampleChunk();
        chunk.addEntity(c.entity);
        // The region rule, and the chunk-file rule on the layout that has Entities before Blocks.
        DecodedChunk region = decodedFrom(chunk.toNbt(ChunkLayout::Beta));
        scanRegionChunk(region);
        EXPECT_EQ(region.mobs, c.expected) << c.entity;
        DecodedChunk file = decodedFrom(chunk.toNbt(ChunkLayout::Alpha));
        scanChunkFile(file);
        EXPECT_EQ(file.mobs, c.expected) << c.entity;
    }
}

TEST(CreatureNames, AreTestedFromPositionElevenOn) {
    for (std::size_t end : {2u, 10u, 11u, 40u}) {
        std::vector<std::uint8_t> bytes(64, 0);
        world_tests::put(bytes, end - 2, "Pig");
        const int expected = end >= 11 ? 1 : 0;
        DecodedChunk file = decodedFrom(bytes);
        scanChunkFile(file);
        EXPECT_EQ(file.mobs[kPig], expected) << end;
        DecodedChunk region = decodedFrom(bytes);
        scanRegionChunk(region);
        EXPECT_EQ(region.mobs[kPig], expected) << end;
    }
}

TEST(CreatureNames, CountEveryOccurrence) {
    ChunkBuilder chunk = sampleChunk();
    for (const char* id : {"Pig", "Pig", "Sheep"})
        chunk.addEntity(id);
    chunk.addTileEntity({"MobSpawner", 1, 20, 1, {{"EntityId", "Pig"}}});
    DecodedChunk decoded = decodedFrom(chunk.toNbt(ChunkLayout::Beta));
    scanRegionChunk(decoded);
    EXPECT_EQ(decoded.mobs[kPig], 3);
    EXPECT_EQ(decoded.mobs[kSheep], 1);
}

TEST(Scan, FillBytesMatchNothing) {
    DecodedChunk decoded; // all fill
    scanRegionChunk(decoded);
    expectOffsets(decoded.offsets, ChunkOffsets{});
    EXPECT_EQ(decoded.mobs, MobCounts{});

    // Every header cut short by the fill just before its last count byte. (In the Beta layout
    // Data lies far from its default place, so a Data header found would show.)
    const std::vector<std::uint8_t> document = sampleChunk().toNbt(ChunkLayout::Beta);
    const ChunkOffsets real = trueOffsets(document);
    ASSERT_NE(real.data, kDefaultDataOffset);
    struct Case {
        std::size_t arrayStart;
        std::size_t ChunkOffsets::*field;
        std::size_t absent;
    };
    for (const Case& c : {Case{real.blocks, &ChunkOffsets::blocks, 0},
                          Case{real.data, &ChunkOffsets::data, kDefaultDataOffset},
                          Case{real.skyLight, &ChunkOffsets::skyLight, 0},
                          Case{real.blockLight, &ChunkOffsets::blockLight, 0}}) {
        DecodedChunk cut = decodedFrom(std::span(document).first(c.arrayStart - 2));
        scanRegionChunk(cut);
        EXPECT_EQ(cut.offsets.*c.field, c.absent) << c.arrayStart;
        DecodedChunk whole = decodedFrom(std::span(document).first(c.arrayStart - 1));
        scanRegionChunk(whole);
        EXPECT_EQ(whole.offsets.*c.field, c.arrayStart);
    }
}

// A header whose array would run past the end of the buffer is not taken, in either rule.
TEST(Scan, TakesNoArrayThatWouldRunPastTheBuffer) {
    const std::vector<std::uint8_t> document = sampleChunk().toNbt(ChunkLayout::Alpha);
    const ChunkOffsets real = trueOffsets(document);
    struct Case {
        const char* name;
        std::size_t arrayStart; // in the document
        std::size_t arraySize;
        std::size_t ChunkOffsets::*field;
        std::size_t absent;
    };
    const std::vector<Case> cases = {
        {"Blocks", real.blocks, kBlocksSize, &ChunkOffsets::blocks, 0},
        {"Data", real.data, kNibbleArraySize, &ChunkOffsets::data, kDefaultDataOffset},
        {"SkyLight", real.skyLight, kNibbleArraySize, &ChunkOffsets::skyLight, 0},
        {"BlockLight", real.blockLight, kNibbleArraySize, &ChunkOffsets::blockLight, 0},
    };
    for (const Case& c : cases) {
        // The tag header (at most 17 bytes before the array) moved so the array ends at the
        // buffer's end, then one byte further.
        const std::size_t header = 17;
        for (std::size_t overshoot : {0u, 1u}) {
            const std::size_t start = kDecompressedSize - c.arraySize + overshoot;
            DecodedChunk chunk;
            std::copy_n(document.begin() + static_cast<std::ptrdiff_t>(c.arrayStart - header), header,
                        chunk.buffer.begin() + static_cast<std::ptrdiff_t>(start - header));
            chunk.length = kDecompressedSize;
            const std::size_t expected = overshoot == 0 ? start : c.absent;
            scanRegionChunk(chunk);
            EXPECT_EQ(chunk.offsets.*c.field, expected) << c.name << " region rule, overshoot " << overshoot;
            scanChunkFile(chunk);
            EXPECT_EQ(chunk.offsets.*c.field, expected)
                << c.name << " chunk-file rule, overshoot " << overshoot;
        }
    }
}

// The chunk-file rule looks only at the delivered bytes: a header must end inside them.
TEST(ChunkFileScan, TakesOnlyHeadersInsideTheDeliveredBytes) {
    const std::vector<std::uint8_t> document = sampleChunk().toNbt(ChunkLayout::Alpha);
    const std::size_t blocks = trueOffsets(document).blocks;
    for (std::size_t delivered : {blocks - 2, blocks - 1}) {
        DecodedChunk decoded = decodedFrom(document);
        decoded.length = delivered;
        scanChunkFile(decoded);
        // The header's last examined byte stands at blocks - 2.
        EXPECT_EQ(decoded.offsets.blocks, delivered == blocks - 1 ? blocks : 0u) << delivered;
    }
}

TEST(RegionScan, ALaterMatchReplacesTheEarlierOne) {
    using enum ChunkTag;
    const std::vector<std::uint8_t> document =
        sampleChunk().toNbt({SkyLight, Blocks, SkyLight, Data, BlockLight});
    DecodedChunk decoded = decodedFrom(document);
    scanRegionChunk(decoded);
    // The reader keeps the last SkyLight it met.
    expectOffsets(decoded.offsets, trueOffsets(document));
    EXPECT_GT(decoded.offsets.skyLight, decoded.offsets.blocks);
}

TEST(Scan, StartsFromNothingOnEveryCall) {
    ChunkBuilder chunk = sampleChunk();
    chunk.addEntity("Creeper");
    DecodedChunk decoded = decodedFrom(chunk.toNbt(ChunkLayout::Beta));
    scanRegionChunk(decoded);
    scanRegionChunk(decoded);
    EXPECT_EQ(decoded.mobs[kCreeper], 1);
    std::fill(decoded.buffer.begin(), decoded.buffer.end(), kFillByte);
    scanChunkFile(decoded);
    expectOffsets(decoded.offsets, ChunkOffsets{});
    EXPECT_EQ(decoded.mobs[kCreeper], 0);
}

} // namespace
} // namespace ravelin
