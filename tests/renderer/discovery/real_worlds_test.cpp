/*
 * Runs discoverWorld on real saved worlds and compares the result with a table of expected counts
 * and ranges. Both tests run once for each table row; the fixture finds the row's folder and skips
 * the test if it is not there. The discovered format comes back through the fixture's options, so
 * options.worldFormat means something only after discover has been called.
 */
#include "world/discovery/world_discovery.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

// The worlds saved by the game and the chunk counts their README lists.
struct RealWorld {
    const char* folder;
    WorldFormat format;
    // Compared only for RegionFiles rows; the ChunkFiles rows leave it at 0.
    std::size_t files; // chunk files, or region files
    int overworldChunks;
    std::size_t netherFiles; // 0: the world has no Nether
    // NetherChunkCount decides by this value, not by netherFiles, whether a Nether is expected: a
    // ChunkFiles row can have 0 files listed and still 840 chunks.
    int netherChunks;
    bool extentListed; // the README gives the overworld's chunk range
    int minX, maxX, minZ, maxZ;
};

const RealWorld kRealWorlds[] = {
    {"alpha-pymclevel-regression", WorldFormat::ChunkFiles, 0, 526, 0, 0, true, -16, 8, -12, 11},
    {"alpha-peterhajas-world5-2010", WorldFormat::ChunkFiles, 0, 871, 0, 0, true, -15, 14, -15, 17},
    {"alpha-betacraft-b1.2", WorldFormat::ChunkFiles, 0, 2136, 0, 840, true, -3, 47, -15, 38},
    {"mcregion-betacraft-b1.3", WorldFormat::RegionFiles, 8, 2136, 4, 840, false, 0, 0, 0, 0},
    {"mcregion-pymclevel-pytestworld", WorldFormat::RegionFiles, 4, 445, 0, 0, false, 0, 0, 0, 0},
};

// Test names and messages show the world's folder.
void PrintTo(const RealWorld& world, std::ostream* out) {
    *out << world.folder;
}

class RealWorlds : public ::testing::TestWithParam<RealWorld> {
  protected:
    void SetUp() override {
        std::error_code error;
        // weakly_canonical accepts a path that does not exist, so a missing world reaches the skip
        // below instead of raising an error.
        root = fs::weakly_canonical(fs::path(RAVELIN_SHARED_WORLDS) / GetParam().folder, error);
        if (error || !fs::is_directory(root)) GTEST_SKIP() << "no shared world at " << root;
    }
    WorldDiscovery discover(bool nether) {
        options.worldSelector = 6;
        options.customPath = root.string();
        options.nether = nether ? 1 : 0;
        return discoverWorld(options);
    }
    fs::path root;
    RenderOptions options;
    testing::TemporaryWorkingFolder folder; // for the status file of a missing Nether
};

TEST_P(RealWorlds, OverworldChunkCount) {
    const RealWorld& world = GetParam();
    const WorldDiscovery found = discover(false);
    ASSERT_EQ(found.outcome, DiscoveryOutcome::Records);
    EXPECT_EQ(options.worldFormat, world.format);
    EXPECT_EQ(found.validCount, world.overworldChunks);
    if (world.format == WorldFormat::RegionFiles) {
        // A region file yields 32 * 32 = 1024 records whether or not its chunks exist: 8 files
        // give 8192 records, of which 2136 are valid.
        EXPECT_EQ(found.records.size(), 1024 * world.files);
    }
    // Recounts the flags so that validCount is checked against the records themselves. Records
    // that are not valid may lie outside the extent.
    int valid = 0;
    for (const ChunkEntry& record : found.records) {
        valid += record.valid;
        if (record.valid) {
            EXPECT_GE(record.first, found.extent.minX);
            EXPECT_LE(record.first, found.extent.maxX);
            EXPECT_GE(record.second, found.extent.minZ);
            EXPECT_LE(record.second, found.extent.maxZ);
        }
    }
    EXPECT_EQ(valid, world.overworldChunks);
    // The loop above only proves that the extent encloses the chunks; these comparisons also catch
    // one that is too wide.
    if (world.extentListed) {
        EXPECT_EQ(found.extent.minX, world.minX);
        EXPECT_EQ(found.extent.maxX, world.maxX);
        EXPECT_EQ(found.extent.minZ, world.minZ);
        EXPECT_EQ(found.extent.maxZ, world.maxZ);
    }
}

TEST_P(RealWorlds, NetherChunkCount) {
    const RealWorld& world = GetParam();
    const WorldDiscovery found = discover(true);
    if (world.netherChunks == 0) {
        EXPECT_EQ(found.outcome, DiscoveryOutcome::NoFiles);
        EXPECT_EQ(found.status, "Error: Nether not found! Please check the given path.");
        // A world without a Nether has no records, so the checks below would fail for it.
        return;
    }
    ASSERT_EQ(found.outcome, DiscoveryOutcome::Records);
    EXPECT_EQ(options.worldFormat, world.format);
    EXPECT_EQ(found.validCount, world.netherChunks);
    if (world.format == WorldFormat::RegionFiles) {
        EXPECT_EQ(found.records.size(), 1024 * world.netherFiles);
    }
}

INSTANTIATE_TEST_SUITE_P(SharedWorlds, RealWorlds, ::testing::ValuesIn(kRealWorlds),
                         [](const ::testing::TestParamInfo<RealWorld>& world) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // alpha-betacraft-b1.2 becomes alpha_betacraft_b1_2. Folder names
                             // must still differ after this replacement.
                             std::string name = world.param.folder;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace ravelin
