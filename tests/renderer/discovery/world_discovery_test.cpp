/*
 * Runs world discovery on tiny worlds built on disk and checks the records, counts, extent, status
 * text and log that come back. The fixture parses command words into fresh RenderOptions and
 * passes them to discoverWorld, which leaves the format it settled on in those same options. A
 * test therefore writes its files first, then discovers, then looks at both the returned
 * WorldDiscovery and the options. A derived fixture lays out a 5 by 5 square of chunks for the
 * rectangle commands. Tests that log more than once close the diagnostics log between runs.
 */
#include "world/discovery/world_discovery.h"

#include "cli/command_line.h"
#include "tiny_worlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace ravelin {
namespace {

using testing::fileExists;
using testing::fileText;
using testing::TemporaryWorkingFolder;
using testing::writeChunkFile;
using testing::writeRegionFile;

namespace fs = std::filesystem;

// gtest builds a new fixture for each test, so worlds named "w" in different tests do not meet.
// Within one test the folder persists, and repeated discover calls see the same files.
class Discovery : public ::testing::Test {
  protected:
    // Discovery of the world at `world` (a path inside the test folder) with further command words.
    WorldDiscovery discover(const std::string& world, std::vector<std::string> extra = {}) {
        // The first word stands where the program name would, and "custom" with a path selects a
        // world by its folder. The extra words come last, so they add to that selection.
        std::vector<std::string> words{"prog", "custom", path(world)};
        words.insert(words.end(), extra.begin(), extra.end());
        return discoverWith(words);
    }
    // Each run starts from fresh options, as each renderer process does.
    WorldDiscovery discoverWith(const std::vector<std::string>& words) {
        options = RenderOptions{};
        parseCommandLine(words, options);
        return discoverWorld(options);
    }
    // `inside` must be relative: the path operator / drops its left side when the right side is
    // absolute, and files would then land outside the test folder.
    std::string path(const std::string& inside) const { return (folder.path() / inside).string(); }

    TemporaryWorkingFolder folder;
    // Holds the options of the latest run only. A test that discovers twice must check worldFormat
    // before the next call replaces it.
    RenderOptions options;
};

using Chunk = std::tuple<std::int64_t, std::int64_t, std::string>; // x, z, file name

// Reduces the records to coordinates and file name, leaving out empty, unreadable and excluded
// ones. Sorting by x, then z, then name makes the expected lists independent of the listing order,
// which has its own test.
std::vector<Chunk> validChunks(const WorldDiscovery& world) {
    std::vector<Chunk> chunks;
    for (const ChunkEntry& record : world.records) {
        if (record.valid)
            chunks.emplace_back(record.first, record.second, fs::path(record.path).filename().string());
    }
    std::sort(chunks.begin(), chunks.end());
    return chunks;
}

// The bounds come in the order minX, maxX, minZ, maxZ, not as two corners. A failure is reported
// at these lines rather than at the caller's.
void expectExtent(const Extent& extent, int minX, int maxX, int minZ, int maxZ) {
    EXPECT_EQ(extent.minX, minX);
    EXPECT_EQ(extent.maxX, maxX);
    EXPECT_EQ(extent.minZ, minZ);
    EXPECT_EQ(extent.maxZ, maxZ);
}

TEST_F(Discovery, ChunkFileWorldWithOtherFiles) {
    const std::string world = "saves.dir/my.world";
    // Coordinates in chunk file names are in base 36: 1g is 36 + 16 = 52, so -1g is -52, and z is
    // 35.
    writeChunkFile(path(world + "/1g/z/c.-1g.z.dat"));
    writeChunkFile(path(world + "/a/1p/c.a.-b.dat"));
    // In base 36, zik0zk is 2147483648, one more than a signed 32-bit integer holds. The file
    // still gets a record, but not a valid one.
    writeChunkFile(path(world + "/0/0/c.zik0zk.0.dat"));
    testing::writeFile(path(world + "/0/0/notes.txt"), "x");
    testing::writeFile(path(world + "/level.dat"), "x");
    testing::writeFile(path(world + "/session.lock"), "x");
    fs::create_directories(path(world + "/region"));

    const WorldDiscovery found = discover(world);
    EXPECT_EQ(found.outcome, DiscoveryOutcome::Records);
    EXPECT_EQ(options.worldFormat, WorldFormat::ChunkFiles);
    EXPECT_EQ(found.worldName, "custom");
    // Only the files two folders down are the world's chunk files.
    EXPECT_EQ(found.records.size(), 4u);
    // The four records are the three chunk files and notes.txt, which also lies two folders down.
    // The last of these has no chunk name and zik0zk is out of range, which leaves two.
    EXPECT_EQ(found.validCount, 2);
    EXPECT_EQ(validChunks(found), (std::vector<Chunk>{{-52, 35, "c.-1g.z.dat"}, {10, -11, "c.a.-b.dat"}}));
    expectExtent(found.extent, -52, 10, -11, 35);
    for (const ChunkEntry& record : found.records) {
        EXPECT_EQ(record.exclusion, 0);
        // rfind with position 0 can match only at the start of the string, so this checks a
        // prefix. Records of files that are no valid chunk carry their path as well.
        EXPECT_EQ(record.path.rfind(path(world) + "/", 0), 0u) << record.path;
    }
    EXPECT_FALSE(fileExists("custom.txt"));
}

// Records follow the listing order, not the order the files were made in.
TEST_F(Discovery, ChunkFileRecordsInListingOrder) {
    for (const char* file : {"w/z/2/c.z.2.dat", "w/0/0/c.a.0.dat", "w/1/1/c.1.1.dat", "w/0/0/c.10.0.dat",
                             "w/0/0/c.-1.0.dat", "w/0/0/c.1.0.dat"}) {
        writeChunkFile(path(file));
    }
    std::vector<std::string> paths;
    for (const ChunkEntry& record : discover("w").records)
        paths.push_back(record.path);
    // The folders come in descending order (z, 1, 0) while files within one folder ascend by
    // character code. That puts c.1.0 before c.10.0, since '.' sorts before '0', and c.a.0 last
    // because letters follow digits.
    EXPECT_EQ(paths, (std::vector<std::string>{path("w/z/2/c.z.2.dat"), path("w/1/1/c.1.1.dat"),
                                               path("w/0/0/c.-1.0.dat"), path("w/0/0/c.1.0.dat"),
                                               path("w/0/0/c.10.0.dat"), path("w/0/0/c.a.0.dat")}));
}

TEST_F(Discovery, RegionWorld) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{0, 0}, {31, 5}});
    // The pairs are positions within the region of 32 by 32 chunks. Position 3, 4 of region -1, 2
    // is chunk -32 + 3 = -29 by 64 + 4 = 68.
    writeRegionFile(path("w/region/r.-1.2.mcr"), {{3, 4}});

    const WorldDiscovery found = discover("w");
    EXPECT_EQ(found.outcome, DiscoveryOutcome::Records);
    EXPECT_EQ(options.worldFormat, WorldFormat::RegionFiles);
    // A region file contributes a record for each of its 1024 positions, present or not, so two
    // files give 2048 records of which three are valid.
    EXPECT_EQ(found.records.size(), 2048u);
    EXPECT_EQ(found.validCount, 3);
    EXPECT_EQ(validChunks(found),
              (std::vector<Chunk>{{-29, 68, "r.-1.2.mcr"}, {0, 0, "r.0.0.mcr"}, {31, 5, "r.0.0.mcr"}}));
    expectExtent(found.extent, -29, 31, 0, 68);
    // Slot 1024 r + 32 x + z within the file's block of records.
    for (std::size_t slot = 0; slot < found.records.size(); ++slot) {
        const ChunkEntry& record = found.records[slot];
        if (!record.valid) {
            // A position without a chunk keeps an empty path. Its coordinates are not checked
            // here.
            EXPECT_TRUE(record.path.empty());
            continue;
        }
        // The remainder of a negative number is negative in C++, so 32 is added and the remainder
        // taken again. For x = -29 that is -29, then 3, then 3; with z = 68 giving 4, the slot is
        // 32 * 3 + 4 = 100.
        const std::int64_t localX = ((record.first % 32) + 32) % 32;
        const std::int64_t localZ = ((record.second % 32) + 32) % 32;
        EXPECT_EQ(static_cast<std::int64_t>(slot % 1024), 32 * localX + localZ);
    }
}

// The world holds both formats with different chunks, so the chunk found tells which files were
// read. Without a format word the region files win and the chunk files are not mixed in; "alpha"
// and "beta" each force one format.
TEST_F(Discovery, AutomaticFormatPrefersRegionFiles) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{1, 1}});
    writeChunkFile(path("w/5/5/c.5.5.dat"));

    const WorldDiscovery automatic = discover("w");
    EXPECT_EQ(options.worldFormat, WorldFormat::RegionFiles);
    EXPECT_EQ(validChunks(automatic), (std::vector<Chunk>{{1, 1, "r.0.0.mcr"}}));

    const WorldDiscovery alpha = discover("w", {"alpha"});
    EXPECT_EQ(options.worldFormat, WorldFormat::ChunkFiles);
    EXPECT_EQ(alpha.records.size(), 1u);
    EXPECT_EQ(validChunks(alpha), (std::vector<Chunk>{{5, 5, "c.5.5.dat"}}));

    const WorldDiscovery beta = discover("w", {"beta"});
    EXPECT_EQ(options.worldFormat, WorldFormat::RegionFiles);
    EXPECT_EQ(beta.records.size(), 1024u);
}

// "beta" rules out falling back to chunk files. The format stays RegionFiles even though nothing
// was found.
TEST_F(Discovery, BetaWithoutRegionFilesIsAMissingWorld) {
    writeChunkFile(path("w/c.0.0.dat"));
    const WorldDiscovery found = discover("w", {"beta"});
    EXPECT_EQ(found.outcome, DiscoveryOutcome::NoFiles);
    EXPECT_EQ(options.worldFormat, WorldFormat::RegionFiles);
    EXPECT_TRUE(found.records.empty());
    EXPECT_EQ(found.status, "Error: World not found! Please check the given path.");
    EXPECT_FALSE(fileExists("custom.txt")); // the run writes the status file
}

TEST_F(Discovery, NetherOfARegionWorld) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{0, 0}});
    // Region -1, -1 starts at chunk -32, -32, so positions 2, 3 and 4, 5 are chunks -30, -29 and
    // -28, -27.
    writeRegionFile(path("w/DIM-1/region/r.-1.-1.mcr"), {{2, 3}, {4, 5}});

    const WorldDiscovery nether = discover("w", {"nether"});
    EXPECT_EQ(nether.records.size(), 1024u);
    EXPECT_EQ(validChunks(nether),
              (std::vector<Chunk>{{-30, -29, "r.-1.-1.mcr"}, {-28, -27, "r.-1.-1.mcr"}}));
    expectExtent(nether.extent, -30, -28, -29, -27);

    const WorldDiscovery overworld = discover("w");
    EXPECT_EQ(validChunks(overworld), (std::vector<Chunk>{{0, 0, "r.0.0.mcr"}}));
}

// "nethermode" selects the Nether just as "nether" does elsewhere. The overworld run afterwards
// must not pick up the DIM-1 folders, although they lie inside the same world folder.
TEST_F(Discovery, NetherOfAChunkFileWorld) {
    writeChunkFile(path("w/1/1/c.1.1.dat"));
    writeChunkFile(path("w/DIM-1/2/2/c.2.2.dat"));
    writeChunkFile(path("w/DIM-1/3/3/c.3.3.dat"));

    const WorldDiscovery nether = discover("w", {"nethermode"});
    EXPECT_EQ(options.worldFormat, WorldFormat::ChunkFiles);
    EXPECT_EQ(validChunks(nether), (std::vector<Chunk>{{2, 2, "c.2.2.dat"}, {3, 3, "c.3.3.dat"}}));

    const WorldDiscovery overworld = discover("w");
    EXPECT_EQ(validChunks(overworld), (std::vector<Chunk>{{1, 1, "c.1.1.dat"}}));
}

// The End lies in DIM1 as the Nether lies in DIM-1; neither is part of the other's chunks.
TEST_F(Discovery, EndOfARegionWorldAndOfAChunkFileWorld) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{0, 0}});
    writeRegionFile(path("w/DIM-1/region/r.-1.-1.mcr"), {{2, 3}});
    // Region 0, -1 begins at chunk 0, -32, so position 1, 2 is chunk 1, -30 and position 3, 4 is
    // chunk 3, -28.
    writeRegionFile(path("w/DIM1/region/r.0.-1.mcr"), {{1, 2}, {3, 4}});
    const WorldDiscovery end = discover("w", {"end"});
    EXPECT_EQ(options.worldFormat, WorldFormat::RegionFiles);
    EXPECT_EQ(validChunks(end), (std::vector<Chunk>{{1, -30, "r.0.-1.mcr"}, {3, -28, "r.0.-1.mcr"}}));
    EXPECT_EQ(validChunks(discover("w", {"nether"})), (std::vector<Chunk>{{-30, -29, "r.-1.-1.mcr"}}));
    EXPECT_EQ(validChunks(discover("w")), (std::vector<Chunk>{{0, 0, "r.0.0.mcr"}}));

    writeChunkFile(path("a/1/1/c.1.1.dat"));
    writeChunkFile(path("a/DIM1/2/2/c.2.2.dat"));
    EXPECT_EQ(validChunks(discover("a", {"end"})), (std::vector<Chunk>{{2, 2, "c.2.2.dat"}}));
    EXPECT_EQ(options.worldFormat, WorldFormat::ChunkFiles);
    EXPECT_EQ(validChunks(discover("a")), (std::vector<Chunk>{{1, 1, "c.1.1.dat"}}));
}

// Neither the overworld nor the Nether stands in for an absent End, and the message names the
// dimension that was asked for.
TEST_F(Discovery, MissingEnd) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{0, 0}});
    writeRegionFile(path("w/DIM-1/region/r.0.0.mcr"), {{0, 0}});
    const WorldDiscovery found = discover("w", {"end"});
    EXPECT_EQ(found.outcome, DiscoveryOutcome::NoFiles);
    EXPECT_EQ(found.status, "Error: The End not found! Please check the given path.");
}

TEST_F(Discovery, MissingNether) {
    writeChunkFile(path("w/1/1/c.1.1.dat"));
    const WorldDiscovery found = discover("w", {"nether"});
    EXPECT_EQ(found.outcome, DiscoveryOutcome::NoFiles);
    EXPECT_EQ(found.status, "Error: Nether not found! Please check the given path.");
}

TEST_F(Discovery, MissingOrEmptyWorld) {
    const WorldDiscovery absent = discover("absent");
    EXPECT_EQ(absent.outcome, DiscoveryOutcome::NoFiles);
    EXPECT_EQ(absent.status, "Error: World not found! Please check the given path.");

    // An empty region folder and empty folders two levels down are the shape of a world without
    // its files. That must give the same answer as a folder that does not exist.
    fs::create_directories(path("empty/region"));
    fs::create_directories(path("empty/a/b"));
    const WorldDiscovery empty = discover("empty");
    EXPECT_EQ(empty.outcome, DiscoveryOutcome::NoFiles);
    EXPECT_EQ(empty.status, "Error: World not found! Please check the given path.");
}

// Two files lie at chunk file depth but neither has a chunk name: c.0.dat lacks its second
// coordinate. As files were found, the outcome is NoValidChunks instead of NoFiles; level.dat gets
// no record.
TEST_F(Discovery, WorldWithoutChunkFiles) {
    testing::writeFile(path("w/level.dat"), "x");
    testing::writeFile(path("w/0/0/readme.txt"), "x");
    testing::writeFile(path("w/0/1/c.0.dat"), "x");
    const WorldDiscovery found = discover("w", {"name", "Mine"});
    EXPECT_EQ(found.outcome, DiscoveryOutcome::NoValidChunks);
    EXPECT_EQ(found.records.size(), 2u);
    EXPECT_EQ(found.validCount, 0);
    EXPECT_EQ(found.worldName, "Mine");
    EXPECT_EQ(found.status, "Error: No valid chunks found!");
    EXPECT_FALSE(fileExists("Mine.txt"));
}

class RectangleDiscovery : public Discovery {
  protected:
    // Chunk files for every x and z from -1 to 3.
    void SetUp() override {
        // All 25 files share the folder 0/0, so the coordinates in these tests come from the file
        // names alone.
        for (int x = -1; x <= 3; ++x) {
            for (int z = -1; z <= 3; ++z) {
                writeChunkFile(path("w/0/0/c." + std::to_string(x) + "." + std::to_string(z) + ".dat"));
            }
        }
    }
    // Drops the file names but keeps the sorted order, x first and then z, so the result can be
    // compared with a list built by nested loops.
    std::vector<std::pair<std::int64_t, std::int64_t>> kept(const WorldDiscovery& world) {
        std::vector<std::pair<std::int64_t, std::int64_t>> chunks;
        for (const Chunk& chunk : validChunks(world))
            chunks.emplace_back(std::get<0>(chunk), std::get<1>(chunk));
        return chunks;
    }
    // Counts over all records, valid or not, because an excluded chunk is no longer marked valid.
    // A plain rectangle marks what it leaves out with 1, a spaced one with 2.
    int withExclusion(const WorldDiscovery& world, int exclusion) {
        return static_cast<int>(std::count_if(world.records.begin(), world.records.end(),
                                              [&](const ChunkEntry& r) { return r.exclusion == exclusion; }));
    }
};

// Block bounds 0 to 31 keep chunks 0 to 2 on each axis. That is 9 of the 25 chunks, leaving 16
// excluded, and the extent shrinks to the kept ones.
TEST_F(RectangleDiscovery, RectangleKeepsTheChunksOfTheBlockRange) {
    const WorldDiscovery found = discover("w", {"rectangle", "0", "31", "0", "31"});
    std::vector<std::pair<std::int64_t, std::int64_t>> expected;
    for (int x = 0; x <= 2; ++x)
        for (int z = 0; z <= 2; ++z)
            expected.emplace_back(x, z);
    EXPECT_EQ(kept(found), expected);
    EXPECT_EQ(found.validCount, 9);
    expectExtent(found.extent, 0, 2, 0, 2);
    EXPECT_EQ(withExclusion(found, 1), 16);
    EXPECT_EQ(withExclusion(found, 2), 0);
}

// Blocks -16 to -1 are those of chunk -1, and it alone is kept; chunk 0 must stay out.
TEST_F(RectangleDiscovery, NegativeBoundsTruncateTowardZero) {
    const WorldDiscovery found = discover("w", {"rectangle", "-16", "-1", "-16", "-1"});
    EXPECT_EQ(kept(found), (std::vector<std::pair<std::int64_t, std::int64_t>>{{-1, -1}}));
    expectExtent(found.extent, -1, -1, -1, -1);
}

// The same 9 chunks are kept as with a plain rectangle, but the 16 others still count towards the
// extent, so it spans the full -1 to 3.
TEST_F(RectangleDiscovery, SpacedRectangleKeepsTheWholeWorldsExtent) {
    const WorldDiscovery found = discover("w", {"spacedrectangle", "0", "31", "0", "31"});
    EXPECT_EQ(found.validCount, 9);
    expectExtent(found.extent, -1, 3, -1, 3);
    EXPECT_EQ(withExclusion(found, 2), 16);
    EXPECT_EQ(withExclusion(found, 1), 0);
}

// Excluding all chunks ends with the same outcome and message as a world whose files hold none.
TEST_F(RectangleDiscovery, RectangleOutsideTheWorld) {
    const WorldDiscovery found = discover("w", {"rectangle", "1000", "2000", "1000", "2000"});
    EXPECT_EQ(found.outcome, DiscoveryOutcome::NoValidChunks);
    EXPECT_EQ(found.status, "Error: No valid chunks found!");
}

TEST_F(Discovery, RectangleOnRegionChunks) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{0, 0}, {5, 5}});
    const WorldDiscovery found = discover("w", {"rectangle", "0", "15", "0", "15"});
    EXPECT_EQ(validChunks(found), (std::vector<Chunk>{{0, 0, "r.0.0.mcr"}}));
    const auto excluded = std::count_if(found.records.begin(), found.records.end(),
                                        [](const ChunkEntry& r) { return r.exclusion == 1; });
    // Only chunk 5, 5 exists and lies outside the rectangle. The 1022 empty positions of the file
    // are not marked as excluded.
    EXPECT_EQ(excluded, 1);
}

// Only the entries that lie wholly inside a short file can mark a chunk.
TEST_F(Discovery, RegionFileShorterThanItsLocationTable) {
    // Location entries take 4 bytes, so 102 bytes hold 25 whole entries and 2 spare bytes. The
    // table in the file runs along x first, so entries 0 to 24 are x 0 to 24 at z 0, unlike the
    // records, which run along z first.
    testing::writeFile(path("w/region/r.0.0.mcr"), std::string(102, '\x01'));
    const WorldDiscovery found = discover("w");
    EXPECT_EQ(found.validCount, 25);
    expectExtent(found.extent, 0, 24, 0, 0);
}

// Only files named as the game names region files are read: a copy under another name would be
// read as r.0.0 and its chunks counted twice; a name out of range would stretch the map beyond any
// size, and is passed over with a warning.
TEST_F(Discovery, OtherFilesInTheRegionFolder) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{2, 2}});
    testing::writeFile(path("w/region/notes.txt"), std::string(4096, '\0'));
    // Region -67108865 would start at chunk -67108865 * 32 = -2147483680, below the smallest
    // signed 32-bit integer. Position 3, 3 in these files differs from the 2, 2 of the proper one,
    // so a file read by mistake shows up.
    for (const char* name : {"r.abc.0.mcr", "r.0.0.mcr.bak", "r.99999999999.0.mcr", "r.0.-67108865.mcr"})
        writeRegionFile(path("w/region/") + name, {{3, 3}});
    ::testing::internal::CaptureStderr();
    const WorldDiscovery found = discover("w");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // 1024 records are the block of a single file, so the files passed over leave no empty records
    // behind.
    EXPECT_EQ(found.records.size(), 1024u);
    EXPECT_EQ(validChunks(found), (std::vector<Chunk>{{2, 2, "r.0.0.mcr"}}));
    EXPECT_NE(errors.find("Warning: region file " + path("w/region/r.99999999999.0.mcr") + " passed over"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("r.0.-67108865.mcr passed over"), std::string::npos) << errors;
    // A name that does not have the form of a region file is skipped silently; the warning is for
    // well-formed names whose numbers are out of range.
    EXPECT_EQ(errors.find("r.abc.0.mcr"), std::string::npos) << errors;
}

TEST_F(Discovery, WorldsOfTheSavesFolder) {
    writeChunkFile(path("saves/World1/0/0/c.0.0.dat"));
    writeChunkFile(path("saves/My World/1/0/c.1.0.dat"));
    const std::string saves = path("saves") + "/";

    // World 1 is looked up as the folder World1 of the saves folder, while its output name becomes
    // world-1. These runs use discoverWith because the custom path that discover adds would select
    // a different world.
    WorldDiscovery found = discoverWith({"prog", "world", "1", "environment", saves, "listallblocks"});
    EXPECT_EQ(found.worldName, "world-1");
    EXPECT_FALSE(fileExists("world-1Blocks.txt")); // the run makes the block list
    EXPECT_EQ(validChunks(found).size(), 1u);

    found = discoverWith({"prog", "folder", "My World", "environment", saves});
    EXPECT_EQ(options.worldSelector, 6);
    EXPECT_EQ(found.worldName, "My World");
    EXPECT_EQ(validChunks(found), (std::vector<Chunk>{{1, 0, "c.1.0.dat"}}));

    found = discoverWith({"prog", "folder", "Gone", "environment", saves});
    EXPECT_EQ(found.outcome, DiscoveryOutcome::NoFiles);
    // The name is set even when the world is missing, so the caller can still name its output
    // after it.
    EXPECT_EQ(found.worldName, "Gone");
    EXPECT_EQ(found.status, "Error: World not found! Please check the given path.");
}

// A world that exists but lies in a saves folder too long to hold is treated as missing.
TEST_F(Discovery, OverlongSavesFolderIsAMissingWorld) {
    // Grows the path in folders of 200 characters, short enough for one file name on common file
    // systems, until the whole passes 1100. The chunk file really is written, so the missing world
    // comes from the length of the path and not from an absent file.
    std::string saves = folder.path().string();
    while (saves.size() <= 1100)
        saves += "/" + std::string(200, 'd');
    saves += "/";
    writeChunkFile(saves + "World1/0/0/c.0.0.dat");
    const WorldDiscovery found = discoverWith({"prog", "world", "1", "environment", saves});
    EXPECT_EQ(found.outcome, DiscoveryOutcome::NoFiles);
    EXPECT_EQ(found.worldName, "world-1");
    EXPECT_EQ(found.status, "Error: World not found! Please check the given path.");
}

TEST_F(Discovery, ChunkFileLog) {
    // The game files chunks by coordinate modulo 64 in base 36: -11 becomes 53, which is 1h.
    writeChunkFile(path("w/a/1h/c.a.-b.dat"));
    discover("w", {"environment", "/s/", "verbosity", "3"});
    const std::string world = path("w");
    // The whole log is compared, so an added, dropped or reordered line fails here. It also shows
    // the order of work: region files are looked for first, and chunk files only after none were
    // found. Coordinates are logged as x by z, but the range as z by x.
    EXPECT_EQ(fileText("problemTracker.txt"),
              "Ravelin G Renderer started with verbosity command\n"
              "Preparing paths\n"
              "AppData environment: /s/\n"
              "Alpha-style world folder: \n"
              "World name: custom\n"
              "Full path to world: " +
                  world +
                  "\n"
                  "Loading region files from " +
                  world +
                  "/region\n"
                  "Region files found: 0 (up to 0 chunks)\n"
                  "Loading chunk files from " +
                  world +
                  "\n"
                  "Chunk files found: 1\n"
                  "Reading chunk file 0 in " +
                  world +
                  "/a/1h/c.a.-b.dat\n"
                  "Chunk file coordinates interpretation: 10 -11\n"
                  "Chunk file 0 at 10 by -11 is valid. Range: -11~-11 by 10~10\n"
                  "Checked all chunks, 1 valid.\n"
                  "Range: -11~-11 by 10~10\n");
}

TEST_F(Discovery, ChunkFileLogOfExcludedAndInvalidChunks) {
    writeChunkFile(path("w/a/1h/c.a.-b.dat"));
    discover("w", {"rectangle", "0", "31", "0", "31", "verbosity", "3"});
    // The log calls the file valid because its name reads well, yet the total counts 0 since the
    // rectangle excludes it. With no chunk taken in, the range still shows its starting values, a
    // minimum far above the maximum, so that a first chunk would set both.
    EXPECT_NE(fileText("problemTracker.txt")
                  .find("Chunk file 0 at 10 by -11 is valid.  (excluded) "
                        "Range: 1000000000~-1000000000 by 1000000000~-1000000000\n"
                        "Checked all chunks, 0 valid.\n"),
              std::string::npos);

    // The log is closed and the old chunk file removed before the second run, so the new file is
    // the only one and is logged as number 0.
    closeDiagnosticsLog();
    fs::remove(path("w/a/1h/c.a.-b.dat"));
    writeChunkFile(path("w/a/1h/c.zik0zk.-1.dat"));
    discover("w", {"verbosity", "3"});
    // The x of zik0zk does not fit and is logged as 0, while z keeps its -1.
    EXPECT_NE(fileText("problemTracker.txt").find("Chunk file 0 at 0 by -1 is not valid.\n"), std::string::npos);
}

TEST_F(Discovery, RegionLogByVerbosity) {
    writeRegionFile(path("w/region/r.1.-1.mcr"), {{1, 5}});
    const std::string file = path("w/region/r.1.-1.mcr");

    // Level 2 logs one block per region file without its single chunks, level 3 adds a line per
    // position, and level 1 leaves only the totals.
    discover("w", {"verbosity", "2"});
    const std::string two = fileText("problemTracker.txt");
    EXPECT_NE(two.find("Region files found: 1 (up to 1024 chunks)\n"
                       "Reading region 0 in file: " +
                       file +
                       "\n"
                       "Region coordinates interpretation: 1 -1\n"
                       "Range: -27~-27 by 33~33\n"
                       "Checked all chunks, 1 valid.\n"
                       "Range: -27~-27 by 33~33\n"),
              std::string::npos)
        << two;

    closeDiagnosticsLog();
    discover("w", {"verbosity", "3"});
    const std::string three = fileText("problemTracker.txt");
    EXPECT_NE(three.find("Chunk 0 at -32 by 32 does not exist\n"), std::string::npos);
    // Position 1, 5 of region 1, -1 has slot 32 * 1 + 5 = 37 and is chunk x = 32 + 1 = 33, z = -32
    // + 5 = -27. Region chunks are logged as z by x, the reverse of chunk files.
    EXPECT_NE(three.find("Chunk 37 at -27 by 33 exists. Range: -27~-27 by 33~33\n"), std::string::npos);
    EXPECT_NE(three.find("Chunk 1023 at -1 by 63 does not exist\nChecked all chunks, 1 valid.\n"),
              std::string::npos);

    closeDiagnosticsLog();
    discover("w", {"verbosity", "1"});
    const std::string one = fileText("problemTracker.txt");
    // This holds only because closing the log made the new run start a fresh file; the level 2 run
    // wrote this very text.
    EXPECT_EQ(one.find("Reading region"), std::string::npos);
    EXPECT_NE(one.find("Region files found: 1 (up to 1024 chunks)\nChecked all chunks, 1 valid.\n"),
              std::string::npos);
}

TEST_F(Discovery, NoLogWithoutVerbosity) {
    writeRegionFile(path("w/region/r.0.0.mcr"), {{1, 5}});
    discover("w");
    EXPECT_FALSE(fileExists("problemTracker.txt"));
}

} // namespace
} // namespace ravelin
