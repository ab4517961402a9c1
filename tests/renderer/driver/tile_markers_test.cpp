// The markers of a tile map from whole runs: the same whatever the number of threads, and an update,
// which reads only the chunks that changed, ends with the markers of a fresh render - from the signs
// the folder kept, or, when that record is gone, from the other chunks read again.

#include "cli/command_line.h"
#include "run/render_driver.h"
#include "run_folder.h"
#include "world/format/world_markers.h"

#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using test_support::ChunkBuilder;
using testing::RunFolder;

void render(const fs::path& world, const std::string& line) {
    RenderOptions options = testing::runOptions(world, line);
    ASSERT_EQ(renderWorld(options, false), RunOutcome::Written) << line;
}

ChunkBuilder signedChunk(int x, int z, const std::string& text) {
    ChunkBuilder chunk(x, z);
    chunk.fillGround(40 + x, 1);
    chunk.addTileEntity({"Sign", 16 * x + 3, 41 + x, 16 * z + 4, {{"Text1", text}, {"Text2", "\\\"quoted\""}}});
    return chunk;
}

TEST(TileMarkers, UpdatesAndThreadCountsEndWithTheMarkersOfAFreshRender) {
    RunFolder run;
    const fs::path world = run.path() / "world";
    {
        test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
        builder.spawn(3, 64, -5).player("Zed", {1.5, 70.0, 2.5});
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 2; ++z) builder.chunk(x, z) = signedChunk(x, z, "sign " + std::to_string(x * 2 + z));
        builder.write();
    }
    const std::string line = "isometric north";
    render(world, line + " threads 1 tiles one");
    render(world, line + " threads 4 tiles four");
    const std::string first = RunFolder::text(testing::layerPath(run.path() / "one", line) / "markers.js");
    EXPECT_EQ(RunFolder::text(testing::layerPath(run.path() / "four", line) / "markers.js"), first);
    for (int k = 0; k < 6; ++k) EXPECT_NE(first.find("\"sign " + std::to_string(k) + "\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"name\":\"Zed\""), std::string::npos);
    EXPECT_NE(first.find("\"\\\\\\\"quoted\\\"\""), std::string::npos) << first;

    // One chunk saved again with another sign: the update reads it alone.
    const ChunkBuilder changed = signedChunk(1, 0, "changed");
    test_support::resaveRegionChunk(world / "region" / test_support::regionFileName(1, 0), 1, 0,
                                    changed.toNbt(test_support::ChunkLayout::Beta), 5000);
    render(world, line + " tiles one");
    EXPECT_NE(RunFolder::text(run.path() / "custom.txt").find("(update: 1 chunks changed"), std::string::npos);
    render(world, line + " tiles fresh");
    const std::string fresh = RunFolder::text(testing::layerPath(run.path() / "fresh", line) / "markers.js");
    EXPECT_NE(fresh.find("\"changed\""), std::string::npos);
    EXPECT_EQ(fresh.find("\"sign 2\""), std::string::npos);
    EXPECT_EQ(RunFolder::text(testing::layerPath(run.path() / "one", line) / "markers.js"), fresh);
    ASSERT_TRUE(fs::is_regular_file(testing::layerStatePath(run.path() / "one", line) / "ravelin-signs.txt"));
    EXPECT_FALSE(fs::exists(testing::layerPath(run.path() / "one", line) / "ravelin-signs.txt"));
    EXPECT_EQ(RunFolder::text(testing::layerStatePath(run.path() / "one", line) / "ravelin-signs.txt"),
              RunFolder::text(testing::layerStatePath(run.path() / "fresh", line) / "ravelin-signs.txt"));

    // Without the record, or with a damaged one, the other chunks are read again for their signs.
    for (const char* damage : {"", "ravelin-signs 1\nc 0 0 3\n"}) {
        if (*damage == '\0') {
            fs::remove(testing::layerStatePath(run.path() / "one", line) / "ravelin-signs.txt");
        } else {
            std::ofstream(testing::layerStatePath(run.path() / "one", line) / "ravelin-signs.txt") << damage;
        }
        const ChunkBuilder again = signedChunk(1, 0, "changed");
        test_support::resaveRegionChunk(world / "region" / test_support::regionFileName(1, 0), 1, 0,
                                        again.toNbt(test_support::ChunkLayout::Beta), 6000);
        render(world, line + " tiles one");
        EXPECT_NE(RunFolder::text(run.path() / "custom.txt").find("(update: 1 chunks changed"), std::string::npos);
        EXPECT_EQ(RunFolder::text(testing::layerPath(run.path() / "one", line) / "markers.js"), fresh) << damage;
    }
}

// However many signs a world holds, the markers keep at most kMostSigns of them.
TEST(TileMarkers, AWorldFullOfSignsKeepsABoundedNumber) {
    RunFolder run;
    const fs::path world = run.path() / "world";
    {
        test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
        for (int x = 0; x < 17; ++x) {
            for (int z = 0; z < 16; ++z) {
                ChunkBuilder& chunk = builder.chunk(x, z);
                chunk.fillGround(10, 1);
                for (int k = 0; k < 256; ++k)
                    chunk.addTileEntity({"Sign", 16 * x + k % 16, 10, 16 * z + k / 16, {{"Text1", "s"}}});
            }
        }
        builder.write();
    }
    render(world, "normal tiles map");
    const std::string script = RunFolder::text(testing::layerPath(run.path() / "map", "normal") / "markers.js");
    std::size_t signs = 0;
    for (std::size_t at = script.find("{\"lines\":"); at != std::string::npos; at = script.find("{\"lines\":", at + 1))
        ++signs;
    EXPECT_EQ(signs, kMostSigns);
}

// A map of the Nether shows the players who are there, and not the spawn point, which lies above.
TEST(TileMarkers, EachDimensionShowsItsOwnPlayers) {
    RunFolder run;
    const fs::path world = run.path() / "world";
    {
        test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
        builder.spawn(3, 64, 5).player("Above", {1.5, 70.0, 2.5}).player("Below", {4.5, 40.0, 6.5}, -1);
        builder.chunk(0, 0).fillGround(30, 1);
        builder.chunk(0, 0, test_support::Dimension::Nether).fillGround(30, 87);
        builder.write();
    }
    render(world, "normal tiles above");
    render(world, "normal nether tiles below");
    const std::string above = RunFolder::text(testing::layerPath(run.path() / "above", "normal") / "markers.js");
    const std::string below = RunFolder::text(testing::layerPath(run.path() / "below", "normal nether") / "markers.js");
    EXPECT_NE(above.find("\"spawn\":{\"x\":3,"), std::string::npos) << above;
    EXPECT_NE(above.find("\"Above\""), std::string::npos);
    EXPECT_EQ(above.find("\"Below\""), std::string::npos);
    EXPECT_NE(below.find("\"spawn\":null"), std::string::npos) << below;
    EXPECT_NE(below.find("\"Below\""), std::string::npos);
    EXPECT_EQ(below.find("\"Above\""), std::string::npos);
}

// A map of The End is a layer of its own named after the word, its legend says "The End", and it
// shows the players whose file names Dimension 1, without the spawn point.
TEST(TileMarkers, TheEndShowsItsPlayersAndItsName) {
    RunFolder run;
    const fs::path world = run.path() / "world";
    {
        test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
        builder.spawn(3, 64, 5)
            .player("Above", {1.5, 70.0, 2.5})
            .player("Below", {4.5, 40.0, 6.5}, -1)
            .player("Far", {7.5, 50.0, 8.5}, 1);
        builder.chunk(0, 0).fillGround(30, 1);
        builder.chunk(0, 0, test_support::Dimension::Nether).fillGround(30, 87);
        builder.chunk(0, 0, test_support::Dimension::End).fillColumn(7, 8, 40, 49, 49);
        builder.write();
    }
    render(world, "normal end tiles far");
    const fs::path layer = testing::layerPath(run.path() / "far", "normal end");
    EXPECT_EQ(layer.filename(), "normal-east-day-end");
    const std::string markers = RunFolder::text(layer / "markers.js");
    EXPECT_NE(markers.find("\"spawn\":null"), std::string::npos) << markers;
    EXPECT_NE(markers.find("\"Far\""), std::string::npos);
    EXPECT_EQ(markers.find("\"Above\""), std::string::npos);
    EXPECT_EQ(markers.find("\"Below\""), std::string::npos);
    const std::string script = RunFolder::text(layer / "layer.js");
    EXPECT_NE(script.find("\"title\":\"The End: normal, facing east, day\""), std::string::npos) << script;
    EXPECT_NE(script.find("\"layer\":\"normal-east-day-end\",\"dimension\":\"The End\""), std::string::npos);

    // The other dimensions' layers in the same folder keep their own players.
    render(world, "normal nether tiles far");
    const std::string nether =
        RunFolder::text(testing::layerPath(run.path() / "far", "normal nether") / "markers.js");
    EXPECT_NE(nether.find("\"Below\""), std::string::npos);
    EXPECT_EQ(nether.find("\"Far\""), std::string::npos);
    render(world, "normal tiles far");
    const std::string above =
        RunFolder::text(testing::layerPath(run.path() / "far", "normal") / "markers.js");
    EXPECT_NE(above.find("\"Above\""), std::string::npos);
    EXPECT_EQ(above.find("\"Far\""), std::string::npos);
}

} // namespace
} // namespace ravelin

namespace ravelin {
namespace {

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Chunks with many signs, or signs with long lines, keep every sign; a chunk beyond the documented
// bound keeps none, and standard error says so. Many player files are all kept.
TEST(TileMarkers, EverySignOfAChunkWithinTheBoundIsKept) {
    struct Case {
        const char* name;
        int signs;
        std::size_t lineBytes;
        std::size_t kept;
        const char* warning; // "" when none
    };
    const Case cases[] = {
        {"300 signs in one chunk", 300, 1, 300, ""},
        // 977 short signs: tile entities of more than 64 KiB, a chunk beyond its 128 KiB buffer.
        {"977 signs", 977, 40, 977, ""},
        {"one sign with a line of 65,535 bytes", 1, 65535, 1, ""},
        // 12,000 signs take more tags than a chunk's document may hold.
        {"12,000 signs", 12000, 1, 0,
         "Warning: the markers leave out the signs of 1 chunks whose data could not be read for them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder run;
        const fs::path world = run.path() / "world";
        {
            test_support::WorldBuilder builder(world, test_support::WorldFiles::RegionFiles);
            ChunkBuilder& chunk = builder.chunk(0, 0);
            chunk.fillGround(10, 1);
            for (int k = 0; k < c.signs; ++k)
                chunk.addTileEntity({"Sign",
                                     k % 16,
                                     11 + k / 256 % 100,
                                     k / 16 % 16,
                                     {{"Text1", std::string(c.lineBytes, 'a' + k % 26)}}});
            builder.chunk(1, 0).addTileEntity({"Sign", 17, 11, 0, {{"Text1", "beside"}}});
            for (int p = 0; p < 1030; ++p)
                builder.player("p" + std::to_string(p), {1.5, 70.0, 2.5});
            builder.write();
        }
        ::testing::internal::CaptureStderr();
        render(world, "normal tiles map");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const std::string script =
            RunFolder::text(testing::layerPath(run.path() / "map", "normal") / "markers.js");
        EXPECT_EQ(countOf(script, "{\"lines\":"), c.kept + 1);
        EXPECT_EQ(countOf(script, "\"name\":\"p"), 1030u);
        if (*c.warning == '\0') {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_NE(errors.find(c.warning), std::string::npos) << errors;
        }
    }
}

} // namespace
} // namespace ravelin
