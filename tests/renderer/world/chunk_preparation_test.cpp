// Turning a decoded chunk into the renderer's working arrays: filters and modes at their fixed
// points, extended ids, counting, and the unpacked light.

#include "render/chunk_preparation.h"

#include "options/render_options.h"
#include "render/map_renderer.h"
#include "world/format/chunk_scan.h"

#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::ChunkLayout;

// A cell's place in the prepared arrays, and in the arrays of the document the builder writes.
std::size_t cell(int x, int z, int y) {
    return ChunkVolume{}.index(x, y, z);
}
constexpr std::size_t fileCell(int x, int z, int y) {
    return ChunkBuilder::cellIndex(x, z, y);
}

// Decodes the chunk the way a chunk file is decoded, so the arrays sit where the game puts them.
DecodedChunk decoded(const ChunkBuilder& chunk) {
    DecodedChunk result = world_tests::decodedFrom(chunk.toNbt(ChunkLayout::Alpha));
    scanChunkFile(result);
    return result;
}

struct Prepared {
    MapRenderer renderer;
    DecodedChunk chunk;
};

std::unique_ptr<Prepared> prepare(const ChunkBuilder& builder, const RenderOptions& options = {}) {
    auto prepared = std::make_unique<Prepared>();
    prepared->chunk = decoded(builder);
    prepared->renderer.arrays.allocate();
    prepareChunkArrays(prepared->renderer, prepared->chunk, options);
    return prepared;
}

TEST(ChunkPreparation, DataDependentKindsBecomeExtendedIdsCountedTwice) {
    struct Case {
        std::uint8_t id;
        std::uint8_t data;
        int shown; // the number the files show for its look
    };
    const std::vector<Case> cases = {
        {17, 3, 144}, {17, 1, 145},  {17, 2, 146},  {18, 2, 162}, {18, 7, 160}, {44, 3, 179},
        {44, 4, 176}, {43, 2, 194},  {43, 9, 192},  {6, 9, 209},  {6, 3, 211},  {6, 12, 208},
        {31, 1, 225}, {31, 15, 239}, {35, 15, 143}, {35, 0, 128}, {35, 7, 135},
    };
    for (const Case& c : cases) {
        ChunkBuilder builder;
        builder.setBlock(2, 3, 70, c.id, c.data);
        const auto prepared = prepare(builder);
        const MapRenderer& renderer = prepared->renderer;
        const int look = block_registry::lookId(c.shown);
        EXPECT_EQ(renderer.arrays.blockIds[cell(2, 3, 70)], look) << int(c.id) << " d" << int(c.data);
        EXPECT_EQ(block_registry::shownId(look), c.shown);
        EXPECT_EQ(renderer.blockCounts[c.id], 1u) << int(c.id);
        EXPECT_EQ(renderer.blockCounts[static_cast<std::size_t>(look)], 1u) << c.shown;
        EXPECT_EQ(renderer.blockCounts[static_cast<std::size_t>(c.shown)], 0u) << c.shown; // no stored id
        EXPECT_EQ(renderer.blockCounts[0], kBlocksSize - 1);
    }
}

// The counting rule cell by cell - the stored id, and the extended id too when it differs - against
// the preparation on chunks full of the data-dependent kinds, with and without stored ids of 128 and
// above (which keep their own cell ids, apart from the looks the files show under the same numbers).
TEST(ChunkPreparation, CountsFollowTheRuleCellByCell) {
    std::uint32_t seed = 12345;
    const auto nextRandom = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    const std::uint8_t kinds[] = {6, 17, 18, 31, 35, 43, 44, 1, 2, 0};
    for (const bool highIds : {false, true}) {
        ChunkBuilder builder;
        std::vector<std::uint8_t> stored(kBlocksSize);
        std::vector<std::uint8_t> data(kBlocksSize);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                for (int y = 0; y < 128; ++y) {
                    std::uint8_t id = kinds[nextRandom() % 10];
                    if (highIds && nextRandom() % 50 == 0)
                        id = static_cast<std::uint8_t>(128 + nextRandom() % 128);
                    const auto value = static_cast<std::uint8_t>(nextRandom() % 16);
                    builder.setBlock(x, z, y, id, value);
                    stored[fileCell(x, z, y)] = id;
                    data[fileCell(x, z, y)] = value;
                }
            }
        }
        const auto prepared = prepare(builder);
        BlockCounts expected{};
        for (std::size_t c = 0; c < kBlocksSize; ++c) {
            const CellId extended = prepared->renderer.arrays.blockIds[c];
            if (stored[c] >= 128) {
                EXPECT_EQ(extended, stored[c]);
            }
            if (extended != stored[c]) ++expected[stored[c]];
            ++expected[extended];
        }
        for (std::size_t id = 0; id < expected.size(); ++id)
            EXPECT_EQ(prepared->renderer.blockCounts[id], expected[id])
                << "id " << id << (highIds ? " with high ids" : "");
    }
}

TEST(ChunkPreparation, OtherIdsAreKeptAndCountedOnce) {
    ChunkBuilder builder;
    builder.setBlock(0, 0, 0, 7, 5);
    builder.setBlock(15, 15, 127, 1, 9);
    builder.setBlock(8, 1, 3, 255, 0);
    const auto prepared = prepare(builder);
    const MapRenderer& renderer = prepared->renderer;
    EXPECT_EQ(renderer.arrays.blockIds[cell(0, 0, 0)], 7);
    EXPECT_EQ(renderer.arrays.blockIds[cell(15, 15, 127)], 1);
    EXPECT_EQ(renderer.arrays.blockIds[cell(8, 1, 3)], 255);
    EXPECT_EQ(renderer.blockCounts[7], 1u);
    EXPECT_EQ(renderer.blockCounts[1], 1u);
    EXPECT_EQ(renderer.blockCounts[255], 1u);
    EXPECT_EQ(renderer.blockCounts[0], kBlocksSize - 3);
}

TEST(ChunkPreparation, NoStoredIdOfTheSevenKindsRemains) {
    ChunkBuilder builder;
    const std::uint8_t kinds[] = {6, 17, 18, 31, 35, 43, 44};
    for (int x = 0; x < 7; ++x)
        for (int d = 0; d < 16; ++d)
            builder.setBlock(x, d, 10, kinds[x], static_cast<std::uint8_t>(d));
    const auto prepared = prepare(builder);
    for (const CellId id : prepared->renderer.arrays.blockIds) {
        for (const std::uint8_t kind : kinds)
            EXPECT_NE(id, kind);
    }
}

TEST(ChunkPreparation, CopiesDataValuesAndUnpacksBothLights) {
    ChunkBuilder builder;
    builder.setData(1, 2, 10, 0xA); // even cell: low nibble
    builder.setData(1, 2, 11, 0x5); // odd cell: high nibble
    builder.setSkyLight(4, 4, 64, 15);
    builder.setSkyLight(4, 4, 65, 7);
    builder.setBlockLight(9, 0, 0, 3);
    builder.setBlockLight(9, 0, 1, 14);
    const auto prepared = prepare(builder);
    const ChunkVolume& arrays = prepared->renderer.arrays;
    EXPECT_EQ(arrays.dataValues[cell(1, 2, 10) / 2], 0x5A);
    EXPECT_TRUE(std::equal(arrays.dataValues.begin(), arrays.dataValues.begin() + kNibbleArraySize,
                           builder.packedData().begin()));
    EXPECT_EQ(arrays.skyLight[cell(4, 4, 64)], 15);
    EXPECT_EQ(arrays.skyLight[cell(4, 4, 65)], 7);
    EXPECT_EQ(arrays.skyLight[cell(4, 4, 66)], 0);
    EXPECT_EQ(arrays.blockLight[cell(9, 0, 0)], 3);
    EXPECT_EQ(arrays.blockLight[cell(9, 0, 1)], 14);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 128; ++y)
                ASSERT_EQ(arrays.skyLightAt(x, y, z), builder.skyLight(x, z, y));
}

TEST(ChunkPreparation, MissingArraysAreReadFromTheStartOfTheBuffer) {
    ChunkBuilder builder;
    DecodedChunk chunk = world_tests::decodedFrom(builder.toNbt({test_support::ChunkTag::Blocks}));
    scanChunkFile(chunk);
    ASSERT_EQ(chunk.offsets.skyLight, 0u);
    MapRenderer renderer;
    renderer.arrays.allocate();
    prepareChunkArrays(renderer, chunk, RenderOptions{});
    // The buffer starts 0A 00 00 0A: the root compound's header.
    EXPECT_EQ(renderer.arrays.skyLight[0], 0x0A);
    EXPECT_EQ(renderer.arrays.skyLight[1], 0x00);
    EXPECT_EQ(renderer.arrays.skyLight[6], 0x0A);
    EXPECT_EQ(renderer.arrays.blockLight[0], 0x0A);
}

TEST(ChunkPreparation, CountsGrowOverTheRun) {
    ChunkBuilder builder;
    builder.fillGround(10, 1);
    MapRenderer renderer;
    for (int chunk = 0; chunk < 2; ++chunk) {
        DecodedChunk decodedChunk = decoded(builder);
        renderer.arrays.allocate();
        prepareChunkArrays(renderer, decodedChunk, RenderOptions{});
        renderer.arrays.release();
    }
    EXPECT_EQ(renderer.blockCounts[1], 2u * 256 * 10);
    EXPECT_EQ(renderer.blockCounts[0], 2u * 256 * 118);
}

// One column of stone (0..63) under air, with a wool cell at 40 and diamond ore at 20, run
// through each per-cell step.
TEST(ChunkPreparation, PerCellStepsInTheirOrder) {
    ChunkBuilder builder;
    builder.fillColumn(5, 5, 0, 63, 1);
    builder.setBlock(5, 5, 40, 35, 4);
    builder.setBlock(5, 5, 20, 56);

    struct Expect {
        int y;
        int id; // as the files number it: 128 and up the looks, 255 the cave fill
    };
    struct Case {
        const char* name;
        RenderOptions options;
        std::vector<Expect> cells;
    };
    RenderOptions notStone;
    notStone.blockFilter[1] = 0;
    RenderOptions notStoneCave = notStone;
    notStoneCave.cave = 1;
    RenderOptions onlyDiamond;
    onlyDiamond.blockFilter.fill(0);
    onlyDiamond.blockFilter[56] = 1;
    RenderOptions onlyDiamondCave = onlyDiamond;
    onlyDiamondCave.cave = 1;
    RenderOptions lowLayers;
    std::fill(lowLayers.layerFilter.begin() + 61, lowLayers.layerFilter.end(), 0);
    RenderOptions lowLayersCave = lowLayers;
    lowLayersCave.cave = 1;
    RenderOptions wool;
    wool.wooloscopy = 1;
    RenderOptions cake;
    cake.foolCake = 1;
    RenderOptions woolCake = wool;
    woolCake.foolCake = 1;
    RenderOptions caveOnly;
    caveOnly.cave = 1;

    const std::vector<Case> cases = {
        {"no filter", {}, {{10, 1}, {20, 56}, {40, 132}, {64, 0}}},
        {"notblock 1", notStone, {{10, 0}, {20, 56}, {40, 132}, {64, 0}}},
        {"notblock 1 with cave", notStoneCave, {{10, 0}, {20, 56}, {64, 0}}},
        {"onlyblock 56", onlyDiamond, {{10, 0}, {20, 56}, {40, 0}, {100, 0}}},
        {"onlyblock 56 with cave", onlyDiamondCave, {{10, 255}, {20, 56}, {40, 255}, {100, 255}}},
        {"layers 0-60", lowLayers, {{10, 1}, {60, 1}, {61, 0}, {63, 0}, {100, 0}}},
        {"layers 0-60 with cave", lowLayersCave, {{10, 1}, {60, 1}, {61, 255}, {100, 255}, {127, 255}}},
        {"cave alone", caveOnly, {{10, 1}, {64, 0}}},
        {"wooloscopy", wool, {{10, 128}, {20, 128}, {40, 132}, {64, 0}}},
        {"fool_cake", cake, {{10, 92}, {40, 92}, {64, 0}}},
        {"wooloscopy and fool_cake", woolCake, {{10, 92}, {40, 92}, {64, 0}}},
    };
    for (const Case& c : cases) {
        const auto prepared = prepare(builder, c.options);
        for (const Expect& e : c.cells) {
            EXPECT_EQ(prepared->renderer.arrays.blockIds[cell(5, 5, e.y)], block_registry::cellIdOfByteEraNumber(e.id))
                << c.name << " at y " << e.y;
        }
    }
}

TEST(ChunkPreparation, FilteredCellsAreCountedUnderTheirFinalIds) {
    ChunkBuilder builder;
    builder.fillGround(64, 1);
    RenderOptions options;
    options.wooloscopy = 1;
    options.cave = 1;
    std::fill(options.layerFilter.begin() + 100, options.layerFilter.end(), 0);
    const auto prepared = prepare(builder, options);
    const auto& counts = prepared->renderer.blockCounts;
    // Stone becomes white wool, counted under 35 and under its look; so do layers 100 to 127,
    // which the layer filter empties, cave mode fills and the wool view turns to wool.
    EXPECT_EQ(counts[35], 256u * (64 + 28));
    EXPECT_EQ(counts[block_registry::lookId(128)], 256u * (64 + 28));
    EXPECT_EQ(counts[1], 0u);
    EXPECT_EQ(counts[128], 0u);
    EXPECT_EQ(counts[255], 0u);
    EXPECT_EQ(counts[block_registry::kCaveFill], 0u);
    EXPECT_EQ(counts[0], 256u * (100 - 64));
}

TEST(ChunkPreparation, XrayKeepsWhatLiesUnderAirMetOnTheWayDown) {
    ChunkBuilder builder;
    builder.fillColumn(3, 7, 0, 63, 1);
    builder.setBlock(3, 7, 30, 0);
    // A second column topped by a tree and glass, with a hollow under the ground.
    builder.fillColumn(9, 2, 0, 50, 3);
    builder.fillColumn(9, 2, 51, 55, 17);
    builder.fillColumn(9, 2, 56, 58, 18);
    builder.setBlock(9, 2, 59, 20);
    builder.fillColumn(9, 2, 10, 12, 0);
    RenderOptions options;
    options.foolXray = 1;
    const auto prepared = prepare(builder, options);
    const auto& ids = prepared->renderer.arrays.blockIds;
    for (int y = 0; y < 128; ++y) {
        EXPECT_EQ(ids[cell(3, 7, y)], y == 29 ? 1 : 0) << "y " << y;
        // 12 is air, so 11 (air) is passed over; 10 is air, so 9 (dirt) is kept; all else goes.
        EXPECT_EQ(ids[cell(9, 2, y)], y == 9 ? 3 : 0) << "y " << y;
    }
    // The mode works on the Blocks bytes in the buffer.
    EXPECT_EQ(prepared->chunk.buffer[prepared->chunk.offsets.blocks + fileCell(3, 7, 10)], 0);
}

TEST(ChunkPreparation, UpsideDownMirrorsEachColumn) {
    ChunkBuilder builder;
    builder.setBlock(0, 0, 0, 7);
    builder.setBlock(0, 0, 1, 1);
    builder.setBlock(15, 3, 64, 2);
    builder.setBlock(15, 3, 63, 3);
    RenderOptions options;
    options.foolUpsideDown = 1;
    const auto prepared = prepare(builder, options);
    const auto& ids = prepared->renderer.arrays.blockIds;
    EXPECT_EQ(ids[cell(0, 0, 127)], 7);
    EXPECT_EQ(ids[cell(0, 0, 126)], 1);
    EXPECT_EQ(ids[cell(0, 0, 0)], 0);
    EXPECT_EQ(ids[cell(15, 3, 63)], 2);
    EXPECT_EQ(ids[cell(15, 3, 64)], 3);
}

TEST(ChunkPreparation, XrayComesBeforeUpsideDown) {
    ChunkBuilder builder;
    builder.fillColumn(3, 7, 0, 63, 1);
    builder.setBlock(3, 7, 30, 0);
    RenderOptions options;
    options.foolXray = 1;
    options.foolUpsideDown = 1;
    const auto prepared = prepare(builder, options);
    const auto& ids = prepared->renderer.arrays.blockIds;
    for (int y = 0; y < 128; ++y)
        EXPECT_EQ(ids[cell(3, 7, y)], y == 127 - 29 ? 1 : 0) << "y " << y;
}

TEST(ChunkPreparation, OffsetsThatDoNotFitAreReadFromTheStart) {
    ChunkBuilder builder;
    DecodedChunk chunk = decoded(builder);
    chunk.offsets.blocks = kDecompressedSize - 100;
    chunk.offsets.data = kDecompressedSize;
    chunk.offsets.skyLight = static_cast<std::size_t>(-1);
    MapRenderer renderer;
    renderer.arrays.allocate();
    prepareChunkArrays(renderer, chunk, RenderOptions{});
    EXPECT_EQ(renderer.arrays.blockIds[0], 0x0A); // the first byte of the buffer
    EXPECT_EQ(renderer.arrays.dataValues[0], 0x0A);
    EXPECT_EQ(renderer.arrays.skyLight[0], 0x0A);
}

// The Nether seen from under its roof: each column keeps the cells from its first open cell under
// the top bedrock layer down; the counts stay those of the cells read, and without the floor word
// nothing changes.
TEST(ChunkPreparation, NetherFloorClearsEachColumnDownToItsFirstOpenCellUnderTheRoof) {
    constexpr std::uint8_t kRock = 87;
    constexpr std::uint8_t kBedrock = 7;
    struct Column {
        const char* name;
        int x, z;
        int highestKept; // -1: nothing kept
    };
    ChunkBuilder builder;
    // A roof of bedrock over rock, a cavern from 90 to 41 and a floor of rock.
    builder.fillColumn(1, 1, 0, 40, kRock);
    builder.fillColumn(1, 1, 91, 126, kRock);
    builder.setBlock(1, 1, 127, kBedrock);
    // Bedrock scattered in the roof: the layer is the bedrock at the top; what lies under it is
    // roof down to the first open cell, whatever it holds.
    builder.fillColumn(2, 1, 0, 30, kRock);
    builder.fillColumn(2, 1, 100, 125, kRock);
    builder.fillColumn(2, 1, 126, 127, kBedrock);
    builder.setBlock(2, 1, 110, kBedrock);
    // Air above the roof is cleared as well.
    builder.fillColumn(3, 1, 0, 20, kRock);
    builder.fillColumn(3, 1, 60, 99, kRock);
    builder.setBlock(3, 1, 100, kBedrock);
    // No bedrock: the column keeps everything.
    builder.fillColumn(4, 1, 0, 70, kRock);
    builder.setBlock(4, 1, 90, kRock);
    // Solid from the roof to its foot: the wall's rock under the bedrock layer shows.
    builder.fillColumn(5, 1, 0, 124, kRock);
    builder.fillColumn(5, 1, 125, 127, kBedrock);
    const std::vector<Column> columns = {
        {"roof over a cavern", 1, 1, 90},
        {"bedrock inside the roof", 2, 1, 99},
        {"air above the roof", 3, 1, 59},
        {"no bedrock", 4, 1, 127},
        {"solid to its foot", 5, 1, 124},
        {"empty column", 9, 9, 127},
    };

    RenderOptions nether;
    nether.nether = 1;
    RenderOptions floor = nether;
    floor.netherFloor = 1;
    RenderOptions floorWithoutNether; // the floor word always comes with the Nether; alone it does nothing
    floorWithoutNether.netherFloor = 1;
    const auto asRead = prepare(builder, nether);
    const auto cleared = prepare(builder, floor);
    const auto alone = prepare(builder, floorWithoutNether);
    for (const Column& c : columns) {
        for (int y = 0; y < 128; ++y) {
            const std::uint8_t read = asRead->renderer.arrays.blockIds[cell(c.x, c.z, y)];
            EXPECT_EQ(cleared->renderer.arrays.blockIds[cell(c.x, c.z, y)], y <= c.highestKept ? read : 0)
                << c.name << " at y " << y;
            EXPECT_EQ(alone->renderer.arrays.blockIds[cell(c.x, c.z, y)], read) << c.name << " at y " << y;
        }
    }
    EXPECT_EQ(asRead->renderer.arrays.blockIds[cell(1, 1, 127)], kBedrock);
    EXPECT_EQ(cleared->renderer.blockCounts, asRead->renderer.blockCounts);
    // The height map is that of the ids drawn: under the cleared roof, the highest block kept.
    EXPECT_EQ(asRead->renderer.arrays.heightAt(1, 1), 128);
    EXPECT_EQ(cleared->renderer.arrays.heightAt(1, 1), 41); // the cavern's floor
    EXPECT_EQ(cleared->renderer.arrays.heightAt(3, 1), 21);
    EXPECT_EQ(cleared->renderer.arrays.heightAt(4, 1), 91);
    EXPECT_EQ(cleared->renderer.arrays.heightAt(9, 9), 0);
}

} // namespace
} // namespace ravelin
