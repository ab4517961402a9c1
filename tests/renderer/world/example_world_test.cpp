// The example world: every chunk reads back through the renderer's readers, the terrain has
// what the example is meant to show, light is plausible, and the same seed gives the same bytes.

#include "world/format/chunk_decoding.h"

#include "chunk_lighting.h"
#include "example_world.h"
#include "world_builder.h"
#include "world_files.h"
#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using test_support::ChunkBuilder;
using test_support::ExampleWorldOptions;
using test_support::TempFolder;

// Builds small example worlds in temporary folders, or single chunks in memory, and checks what
// comes out. For the folder tests, writeExampleWorld writes the files, readRegionWorld decodes a
// square of chunks from them, and add folds each decoded chunk into one WorldTotals for the test
// to inspect. The light tests skip the disk and query a ChunkBuilder directly. Files are compared
// byte for byte as whole vectors; a file that cannot be opened reads as an empty vector, so a
// comparison proves something only once one side is known not to be empty.
std::vector<std::uint8_t> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WorldTotals {
    int chunks = 0;
    std::array<std::uint64_t, 256> blocks{};
    MobCounts mobs{};
    int litByTorches = 0;
};

void add(WorldTotals& totals, const DecodedChunk& chunk) {
    ++totals.chunks;
    // The block array sits inside the decompressed document, so the index starts at the offset the
    // decoder found. A block id is one byte and there are 256 counters, so no id can fall outside
    // them.
    for (std::size_t k = 0; k < kBlocksSize; ++k)
        ++totals.blocks[chunk.buffer[chunk.offsets.blocks + k]];
    for (int kind = 0; kind < kMobKinds; ++kind)
        totals.mobs[kind] += chunk.mobs[kind];
}

WorldTotals readRegionWorld(const fs::path& folder, int chunks) {
    WorldTotals totals;
    DecodedChunk chunk;
    // The square is centred on the origin by integer division: 6 chunks run from -3 to 2, 2 from
    // -1 to 0, and 1 is chunk 0 alone. It has to match the area the world writer fills, or the
    // decode below fails.
    const int low = -(chunks / 2);
    for (int x = low; x < low + chunks; ++x) {
        for (int z = low; z < low + chunks; ++z) {
            ChunkEntry entry;
            entry.chunkX = x;
            entry.chunkZ = z;
            entry.path = (folder / "region" / test_support::regionFileName(x, z)).string();
            // A failed decode is recorded and the loop goes on, so one run names every bad chunk.
            // ASSERT_EQ is not possible here because it returns without a value.
            EXPECT_EQ(decodeRegionChunk(entry, chunk), kRegionOk) << x << "," << z;
            add(totals, chunk);
        }
    }
    return totals;
}

TEST(ExampleWorld, EveryChunkReadsBackAndTheWorldHasItsFeatures) {
    TempFolder folder;
    ExampleWorldOptions options;
    options.chunks = 6;
    options.netherChunks = 2;
    const auto summary = test_support::writeExampleWorld(folder.path(), options);
    // The options give the side of a square, the summary gives its area: 6 by 6 is 36 and 2 by 2
    // is 4.
    EXPECT_EQ(summary.overworldChunks, 36);
    EXPECT_EQ(summary.netherChunks, 4);
    EXPECT_TRUE(fs::exists(folder.path() / "level.dat"));

    const WorldTotals overworld = readRegionWorld(folder.path(), 6);
    EXPECT_EQ(overworld.chunks, 36);
    // Bedrock, stone, grass, water, sand, logs, leaves, ores, lava, torches, wool.
    for (std::uint8_t id : {7, 1, 2, 9, 12, 17, 18, 16, 15, 11, 50, 35, 54}) {
        // The id is cast to int because a std::uint8_t would be printed as a character.
        EXPECT_GT(overworld.blocks[id], 0u) << "block " << int(id);
    }
    int creatures = 0;
    for (int count : overworld.mobs)
        creatures += count;
    EXPECT_GT(creatures, 0);

    const WorldTotals nether = readRegionWorld(folder.path() / "DIM-1", 2);
    for (std::uint8_t id : {87, 11, 89, 7})
        EXPECT_GT(nether.blocks[id], 0u) << "Nether block " << int(id);
    // Grass and water are counted above as overworld features, so finding either here would mean
    // overworld terrain had reached the Nether.
    EXPECT_EQ(nether.blocks[2], 0u);
    EXPECT_EQ(nether.blocks[9], 0u);
}

TEST(ExampleWorld, AlphaAndRegionFormsHoldTheSameChunks) {
    TempFolder folder;
    ExampleWorldOptions options;
    options.chunks = 2;
    options.netherChunks = 1;
    test_support::writeExampleWorld(folder.path() / "beta", options);
    options.alpha = true;
    const auto summary = test_support::writeExampleWorld(folder.path() / "alpha", options);
    // Four overworld chunks and one Nether chunk, each in a file of its own, account for the 5.
    EXPECT_EQ(summary.files, 5);
    // These three chunks lie in three different region files, because -1 and 0 fall on opposite
    // sides of a region border.
    for (auto [x, z] : {std::pair{-1, -1}, std::pair{0, -1}, std::pair{0, 0}}) {
        ChunkEntry entry;
        entry.chunkX = x;
        entry.chunkZ = z;
        entry.path = (folder.path() / "beta" / "region" / test_support::regionFileName(x, z)).string();
        DecodedChunk fromRegion;
        DecodedChunk fromFile;
        // A failed decode must end the test here, since the comparisons below slice the buffers at
        // the decoded offsets.
        ASSERT_EQ(decodeRegionChunk(entry, fromRegion), kRegionOk);
        ASSERT_EQ(
            decodeChunkFile(test_support::chunkFilePath(folder.path() / "alpha", x, z).string(), fromFile),
            kChunkFileOk);
        EXPECT_EQ(fromFile.offsets.data, kDefaultDataOffset);
        // Copies one array out of the document. The two forms may hold the same array at different
        // offsets, so contents are compared rather than whole buffers.
        auto array = [](const DecodedChunk& chunk, std::size_t offset, std::size_t size) {
            return std::vector<std::uint8_t>(chunk.buffer.begin() + static_cast<std::ptrdiff_t>(offset),
                                             chunk.buffer.begin() +
                                                 static_cast<std::ptrdiff_t>(offset + size));
        };
        EXPECT_EQ(array(fromFile, fromFile.offsets.blocks, kBlocksSize),
                  array(fromRegion, fromRegion.offsets.blocks, kBlocksSize));
        EXPECT_EQ(array(fromFile, fromFile.offsets.skyLight, kNibbleArraySize),
                  array(fromRegion, fromRegion.offsets.skyLight, kNibbleArraySize));
        EXPECT_EQ(fromFile.mobs, fromRegion.mobs);
    }
    EXPECT_TRUE(fs::exists(test_support::chunkFilePath(folder.path() / "alpha" / "DIM-1", 0, 0)));
}

TEST(ExampleWorld, TheSameSeedGivesTheSameBytes) {
    TempFolder folder;
    ExampleWorldOptions options;
    options.chunks = 3;
    options.netherChunks = 1;
    options.threads = 1;
    test_support::writeExampleWorld(folder.path() / "one", options);
    // Only the thread count changes between the two worlds, so the order in which threads finish
    // chunks must not show in the files.
    options.threads = 3;
    test_support::writeExampleWorld(folder.path() / "two", options);
    for (const char* file :
         {"region/r.-1.-1.mcr", "region/r.0.0.mcr", "DIM-1/region/r.0.0.mcr", "level.dat"}) {
        const auto one = readWhole(folder.path() / "one" / file);
        // Without this check, two missing files would compare as equal.
        EXPECT_FALSE(one.empty()) << file;
        EXPECT_EQ(one, readWhole(folder.path() / "two" / file)) << file;
    }
    // The thread count stays at 3 here, but the loop above has shown that it does not affect the
    // bytes, so a difference can only come from the seed.
    options.seed += 1;
    test_support::writeExampleWorld(folder.path() / "three", options);
    EXPECT_NE(readWhole(folder.path() / "one" / "region/r.0.0.mcr"),
              readWhole(folder.path() / "three" / "region/r.0.0.mcr"));
}

// Sky light is 15 from the top down to the first block that holds it back, never more below a
// solid block than the light that could reach round it, and block light peaks at its sources.
TEST(ExampleWorld, LightFollowsTheBlocks) {
    auto chunk = std::make_unique<ChunkBuilder>();
    int torches = 0;
    for (int chunkX = -3; chunkX <= 3; ++chunkX) {
        test_support::generateOverworldChunk(7, chunkX, 2, *chunk);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                int y = 127;
                // Walks down from the top through blocks that let light through whole. It leaves y
                // at the first block that holds light back, or at -1 if there is none, and the
                // next loop starts from there.
                for (; y >= 0 && test_support::lightOpacity(chunk->block(x, z, y)) == 0; --y)
                    ASSERT_EQ(chunk->skyLight(x, z, y), 15) << chunkX << " " << x << "," << z << "," << y;
                // Only an unobstructed fall keeps light at 15. Light that comes in from the side
                // has lost at least one level, so no place from here down may reach it.
                for (int below = y; below >= 0; --below)
                    ASSERT_LT(chunk->skyLight(x, z, below), 15);
                EXPECT_EQ(chunk->skyLight(x, z, 0), 0);
                for (int h = 0; h < 128; ++h) {
                    if (chunk->block(x, z, h) != 50) continue;
                    ++torches;
                    EXPECT_EQ(chunk->blockLight(x, z, h), 14);
                }
            }
        }
    }
    // Without a torch in the seven chunks, the block light check above would have passed without
    // testing anything.
    EXPECT_GT(torches, 0);

    test_support::generateNetherChunk(7, 0, 0, *chunk);
    int lit = 0;
    // Both packed arrays have the same length and share the index. A byte holds the light of two
    // blocks, so lit counts bytes with some light in them, not blocks.
    for (std::size_t k = 0; k < chunk->packedSkyLight().size(); ++k) {
        EXPECT_EQ(chunk->packedSkyLight()[k], 0) << "the Nether has no sky";
        lit += chunk->packedBlockLight()[k] != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
}

TEST(ExampleWorld, SpreadLightFallsByOnePerStep) {
    // Solid ground fills the whole height, so light can travel only through what is carved out
    // below. Arguments run x, z, height.
    ChunkBuilder chunk;
    chunk.fillGround(128, 1);
    for (int x = 2; x <= 12; ++x)
        chunk.setBlock(x, 8, 40, 0); // a tunnel along x
    chunk.setBlock(2, 8, 40, 50);    // a torch at its end
    for (int y = 41; y < 128; ++y)
        chunk.setBlock(12, 8, y, 0); // a shaft to the sky at the other
    // Lighting comes after the last setBlock, because the levels are worked out from the blocks as
    // they stand at this call.
    test_support::lightChunk(chunk, true);
    EXPECT_EQ(chunk.blockLight(2, 8, 40), 14);
    // Three steps from the torch: 14 - 3 = 11. The shaft's foot at x 12 is ten steps away, which
    // leaves 4.
    EXPECT_EQ(chunk.blockLight(5, 8, 40), 11);
    EXPECT_EQ(chunk.blockLight(12, 8, 40), 4);
    // Straight down the shaft sky light loses nothing. Sideways it drops by one per step, so x 9
    // gets 15 - 3 = 12 and x 2 gets 15 - 10 = 5.
    EXPECT_EQ(chunk.skyLight(12, 8, 40), 15);
    EXPECT_EQ(chunk.skyLight(9, 8, 40), 12);
    EXPECT_EQ(chunk.skyLight(2, 8, 40), 5);
    EXPECT_EQ(chunk.skyLight(2, 8, 39), 0); // solid
}

} // namespace
} // namespace ravelin
