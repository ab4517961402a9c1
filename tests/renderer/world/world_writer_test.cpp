// The test writer for the game's formats: names, folders, tag orders and files that the
// renderer's own readers take back.

#include "world/format/chunk_decoding.h"

#include "nbt_reader.h"
#include "world_builder.h"
#include "world_files.h"
#include "world_test_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <zlib.h>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using test_support::ChunkBuilder;
using test_support::ChunkLayout;
using test_support::Dimension;
using test_support::TempFolder;
using test_support::WorldBuilder;
using test_support::WorldFiles;

// Checks the test writer from its smallest rules up to whole worlds. The first tests fix how chunk
// coordinates turn into file and folder names, how tags are ordered, how light values are packed
// two to a byte and how a region file is laid out. The last ones write worlds into a temporary
// folder and read them back, so that writer and readers have to agree on paths, offsets and
// values. A world reaches the disk in write(), which therefore comes before any reading.
TEST(WorldFiles, NamesChunkFilesInBase36) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // 54 is 1 * 36 + 18, and 18 is the digit i. Negative values are a minus sign and the digits of
    // the magnitude, so -1296 gives -100.
    for (const Case& c : {Case{0, "0"}, Case{3, "3"}, Case{35, "z"}, Case{36, "10"}, Case{54, "1i"},
                          Case{-1, "-1"}, Case{-10, "-a"}, Case{-1296, "-100"}}) {
        EXPECT_EQ(test_support::base36(c.value), c.text);
    }
    // The folders are the low six bits of x and z.
    EXPECT_EQ(test_support::chunkFilePath("w", 3, -10), fs::path("w/3/1i/c.3.-a.dat"));
    // -1 has the low six bits 63 = 1 * 36 + 27, hence 1r, and 64 has 0. The file name keeps the
    // full coordinates: 64 is 1s.
    EXPECT_EQ(test_support::chunkFilePath("w", -1, 64), fs::path("w/1r/0/c.-1.1s.dat"));
}

TEST(WorldFiles, NamesRegionFilesAfterTheChunksTheyHold) {
    EXPECT_EQ(test_support::regionFileName(0, 0), "r.0.0.mcr");
    EXPECT_EQ(test_support::regionFileName(31, 32), "r.0.1.mcr");
    // Division by 32 has to round down: truncation would put -1 into region 0 and -33 into region
    // -1.
    EXPECT_EQ(test_support::regionFileName(-1, -1), "r.-1.-1.mcr");
    EXPECT_EQ(test_support::regionFileName(-33, 5), "r.-2.0.mcr");
}

// The orders the writer uses are the ones found in the saved worlds.
TEST(WorldFiles, TagOrdersMatchTheGamesFiles) {
    ChunkBuilder chunk(0, 0);
    chunk.addEntity("Pig");
    for (ChunkLayout layout : {ChunkLayout::Alpha, ChunkLayout::Beta}) {
        const auto level = test_support::readLevel(chunk.toNbt(layout));
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->tagOrder.size(), 11u);
        EXPECT_EQ(level->arrayLengths.at("Blocks"), 32768u);
        EXPECT_EQ(level->arrayLengths.at("HeightMap"), 256u);
        EXPECT_EQ(level->entityIds, std::vector<std::string>{"Pig"});
    }
    // 3 bytes of unnamed root, 8 of the Level tag, 7 of the Data tag and 4 of array length put the
    // first data byte at 22, provided Data comes first.
    EXPECT_EQ(test_support::readLevel(chunk.toNbt(ChunkLayout::Alpha))->arrayOffsets.at("Data"), 22u);

    const fs::path root = RAVELIN_SHARED_WORLDS;
    const fs::path alphaFile = root / "alpha-pymclevel-regression" / "3" / "3" / "c.3.3.dat";
    const fs::path betaFile = root / "alpha-betacraft-b1.2" / "3" / "b" / "c.3.b.dat";
    if (!fs::exists(alphaFile) || !fs::exists(betaFile)) GTEST_SKIP() << "no saved worlds at " << root;
    for (const auto& [file, layout] :
         {std::pair{alphaFile, ChunkLayout::Alpha}, std::pair{betaFile, ChunkLayout::Beta}}) {
        DecodedChunk decoded;
        ASSERT_EQ(decodeChunkFile(file.string(), decoded), kChunkFileOk);
        const auto real =
            test_support::readLevel(std::span<const std::uint8_t>(decoded.buffer.data(), decoded.length));
        // Both layouts were parsed and asserted above, so just the saved file needs a check here.
        const auto written = test_support::readLevel(chunk.toNbt(layout));
        ASSERT_TRUE(real.has_value());
        EXPECT_EQ(written->tagOrder, real->tagOrder) << file;
    }
}

TEST(WorldFiles, NibblesHoldTheEvenCellInTheLowBits) {
    ChunkBuilder chunk;
    chunk.setSkyLight(0, 0, 0, 0x3);
    // Both cells share byte 0: 0x3 and 0xC make 0xC3, and the 0x9 then replaces the high half,
    // giving 0x93.
    chunk.setSkyLight(0, 0, 1, 0xC);
    chunk.setSkyLight(0, 0, 1, 0x9); // overwriting keeps the neighbour
    EXPECT_EQ(chunk.packedSkyLight()[0], 0x93);
    EXPECT_EQ(chunk.skyLight(0, 0, 0), 0x3);
    EXPECT_EQ(chunk.skyLight(0, 0, 1), 0x9);
}

TEST(WorldFiles, RegionFilesHaveWholeSectorsAndTheirTables) {
    test_support::RegionFileBuilder region;
    ChunkBuilder chunk(-1, -1);
    chunk.fillGround(3, 7);
    region.putChunk(-1, -1, chunk.toNbt(ChunkLayout::Beta));
    region.putChunk(0, 0, chunk.toNbt(ChunkLayout::Beta));
    const std::vector<std::uint8_t> bytes = region.bytes();
    EXPECT_EQ(bytes.size() % 4096, 0u);
    // Entry 1023 (chunk -1, -1) points to sector 2, entry 0 to the sector after it.
    EXPECT_EQ(bytes[4092], 0);
    // An entry is three bytes of sector number, high byte first, and one byte of sector count.
    // Sectors 0 and 1 hold the two tables, so chunk data starts at sector 2.
    EXPECT_EQ(bytes[4094], 2);
    EXPECT_EQ(bytes[4095], 1);
    EXPECT_EQ(bytes[2], 3);
    // Chunk data opens with a four-byte length, so the compression type is byte 4 and the stream
    // starts at byte 5.
    EXPECT_EQ(bytes[2 * 4096 + 4], 2);    // zlib
    EXPECT_EQ(bytes[2 * 4096 + 5], 0x78); // a zlib header
}

TEST(WorldBuilder, WritesWorldsTheReadersTakeBack) {
    for (WorldFiles files : {WorldFiles::ChunkFiles, WorldFiles::RegionFiles}) {
        TempFolder folder;
        WorldBuilder world(folder.path() / "Tiny", files);
        world.chunk(0, 0).fillGround(64, 1);
        world.chunk(-1, 0).setBlock(1, 2, 3, 56);
        world.chunk(-1, 0).addEntity("Creeper");
        world.chunk(2, -3, Dimension::Nether).setBlock(0, 0, 0, 87);
        world.write();

        ASSERT_TRUE(fs::exists(folder.path() / "Tiny" / "level.dat"));
        const bool regions = files == WorldFiles::RegionFiles;
        ChunkEntry entry;
        entry.chunkX = -1;
        entry.chunkZ = 0;
        const fs::path overworld = regions ? folder.path() / "Tiny" / "region" / "r.-1.0.mcr"
                                           : test_support::chunkFilePath(folder.path() / "Tiny", -1, 0);
        const fs::path nether = regions
                                    ? folder.path() / "Tiny" / "DIM-1" / "region" / "r.0.-1.mcr"
                                    : test_support::chunkFilePath(folder.path() / "Tiny" / "DIM-1", 2, -3);
        DecodedChunk chunk;
        entry.path = overworld.string();
        ASSERT_EQ(regions ? decodeRegionChunk(entry, chunk) : decodeChunkFile(entry.path, chunk), 0)
            << entry.path;
        EXPECT_EQ(chunk.buffer[chunk.offsets.blocks + ChunkBuilder::cellIndex(1, 2, 3)], 56);
        EXPECT_EQ(chunk.mobs[kCreeper], 1);

        entry.chunkX = 2;
        entry.chunkZ = -3;
        entry.path = nether.string();
        ASSERT_EQ(regions ? decodeRegionChunk(entry, chunk) : decodeChunkFile(entry.path, chunk), 0)
            << entry.path;
        EXPECT_EQ(chunk.buffer[chunk.offsets.blocks], 87);
    }
}

TEST(WorldBuilder, LevelDatIsAGzippedCompound) {
    TempFolder folder;
    WorldBuilder(folder.path(), WorldFiles::RegionFiles).write();
    gzFile file = gzopen((folder.path() / "level.dat").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::uint8_t> bytes(4096);
    const int read = gzread(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    // gzread also passes plain files through; gzdirect() being 0 proves the data was compressed.
    // It has to be asked before the handle is closed.
    EXPECT_EQ(gzdirect(file), 0);
    gzclose(file);
    ASSERT_GT(read, 8);
    EXPECT_EQ(bytes[0], 10); // compound
    // The root is a type byte and an empty two-byte name length, so the inner tag starts at byte 3
    // and its name at byte 6.
    EXPECT_EQ(bytes[3], 10); // holding the Data compound
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 10), "Data");
}

} // namespace
} // namespace ravelin
