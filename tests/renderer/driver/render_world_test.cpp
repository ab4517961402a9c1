/*
 * Builds small worlds, renders each one whole in this process and checks what the run leaves in
 * its folder: images, statistics, offset file, progress file and problem log. The order is fixed:
 * describe chunks through a builder, write the world, render it, then load the files. Output names
 * are relative yet are looked up in the run folder, so a run has to work in that folder. The
 * fixture's tests run once for each world format, while the failure tests set up their own run
 * folder and world path.
 */
#include "cli/command_line.h"
#include "render/map_renderer.h"
#include "run/render_driver.h"
#include "render/colour/textures.h"
#include "run_folder.h"

#include "world_builder.h"
#include "world_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ravelin {
namespace {

using test_support::RegionFileBuilder;
using test_support::RegionSlot;
using test_support::WorldBuilder;
using test_support::WorldFiles;
using testing::Picture;
using testing::RunFolder;

// What a pixel holds where nothing was drawn, and the ground that drawn tiles are composited over.
// Comparisons cover the colour channels too, so a transparent black pixel would not pass.
constexpr Colour kTransparentWhite{255, 255, 255, 0};

class RenderWorld : public ::testing::TestWithParam<WorldFiles> {
  protected:
    std::filesystem::path worldFolder() const { return run.path() / "World"; }

    // The caller gives only the words after the world's path. The world must have been written
    // before this call, since the run reads it from disk.
    RenderOptions render(std::vector<std::string> words, const RunHooks& hooks = {}, bool windowMode = false) {
        words.insert(words.begin(), {"ravelin_g_renderer", "custom", worldFolder().string()});
        RenderOptions options;
        parseCommandLine(words, options);
        renderWorld(options, windowMode, hooks);
        return options;
    }

    // The colour the shipped texture gives a block with granularity 0.
    static Colour tileAverage(int tile, int alpha) {
        MapRenderer renderer;
        std::string message;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a
        // function returning a Colour cannot do.
        EXPECT_TRUE(loadTextures(renderer, message)) << message;
        Colour colour = renderer.tile(tile, 0);
        colour.alpha = static_cast<std::uint8_t>(alpha);
        return colour;
    }

    // GoogleTest makes a new fixture object for each test, so no test sees files from another.
    RunFolder run;
};

TEST_P(RenderWorld, OneChunkOfStoneInDaylight) {
    WorldBuilder world(worldFolder(), GetParam());
    world.chunk(0, 0).fillGround(64, 1);
    world.write();

    render({"normal", "name", "t"});

    Picture picture;
    // Without an output word the file name is made up of the name, the style and the time of day.
    ASSERT_TRUE(picture.load(run.path() / "t-normal-day.png"));
    EXPECT_EQ(picture.width, 16);
    EXPECT_EQ(picture.height, 16);
    // Sky light 15 above the stone: B = 64, shade trunc(0.8 x 64 + 0.5 x 63) = 82.
    const Colour expected = compositeOver(kTransparentWhite, tileAverage(1, 255), 82);
    EXPECT_EQ(picture.at(0, 0), expected);
    EXPECT_EQ(picture.at(15, 15), expected);

    const std::string statistics = RunFolder::text(run.path() / "t.txt");
    // Searching backwards from position 0 can match only at the start of the text, so this checks
    // that the file begins with the line. One chunk covers 16 x 16 = 256 columns.
    EXPECT_EQ(statistics.rfind("Map surface: 256 square meters\n", 0), 0u);
    // 64 layers of 256 columns are 16384 blocks of stone, and the upper half of the 128 high chunk
    // gives the same number for air.
    EXPECT_NE(statistics.find("\nStone:                        \t16384\n"), std::string::npos);
    EXPECT_NE(statistics.find("\nAir:                          \t16384\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.path() / "problemTracker.txt"));
}

TEST_P(RenderWorld, CreaturesAreCountedAndTheOffsetFileNamesTheImage) {
    WorldBuilder world(worldFolder(), GetParam());
    world.layout(test_support::ChunkLayout::Alpha); // creature names are found in both formats' scans
    world.chunk(-1, 0).fillGround(10, 3);
    world.chunk(-1, 0).addEntity("PigZombie");
    world.chunk(0, 1).fillGround(10, 3);
    world.write();

    render({"heightmapgray", "name", "t", "makeoffsetfile", "output", "gray.png"});

    Picture picture;
    ASSERT_TRUE(picture.load(run.path() / "gray.png"));
    // The two chunks touch only at a corner, so the map spans two chunks each way, 32 pixels, and
    // two quarters of it stay empty.
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 32);
    EXPECT_EQ(picture.at(0, 0), (Colour{18, 18, 18, 255}));      // chunk (-1, 0), ground top at y 9
    EXPECT_EQ(picture.at(31, 0), kTransparentWhite);              // no chunk (0, 0)
    const std::string statistics = RunFolder::text(run.path() / "t.txt");
    // The single PigZombie adds one to both counts, since its name holds both words.
    EXPECT_NE(statistics.find("\nZombies: 1\n"), std::string::npos) << statistics;
    EXPECT_NE(statistics.find("\nPigs: 1\n"), std::string::npos);
    EXPECT_EQ(RunFolder::text(run.path() / "tOffset.txt"),
              "FileName: gray.png\nRotated: 0\nFlipped: 0\nTopLeft: -15 0\nTopRight: 15 0\nBottomLeft: -15 31\n"
              "BottomRight: 15 31\n");
}

TEST_P(RenderWorld, SpacedRectangleKeepsTheWholeWorldsSize) {
    WorldBuilder world(worldFolder(), GetParam());
    for (int x = 0; x < 3; ++x) world.chunk(x, 0).fillGround(64, 1);
    world.write();

    render({"normal", "name", "t", "spacedrectangle", "0", "0", "0", "0"});

    Picture picture;
    ASSERT_TRUE(picture.load(run.path() / "t-normal-day.png"));
    EXPECT_EQ(picture.width, 48);
    EXPECT_EQ(picture.height, 16);
    // x 15 is the last column of the selected chunk and x 16 the first of its neighbour, which
    // exists in the world but must stay undrawn.
    EXPECT_EQ(picture.at(15, 8).alpha, 255);
    EXPECT_EQ(picture.at(16, 8), kTransparentWhite);
    EXPECT_EQ(picture.countAlpha(255), 256u);
    // The surface counts only the selected chunk, not the 768 columns of all three.
    EXPECT_EQ(RunFolder::text(run.path() / "t.txt").rfind("Map surface: 256 square meters", 0), 0u);
}

TEST_P(RenderWorld, WindowModeShowsDoneAndTheProgressFileEndsEmpty) {
    WorldBuilder world(worldFolder(), GetParam());
    world.chunk(3, -4).fillGround(5, 7);
    world.write();

    int doneBoxes = 0;
    // The hook counts its calls, so a second notice at the end of the run would fail as surely as
    // a missing one.
    render({"slice", "name", "t", "progress", "job.progress"}, RunHooks{[&] { ++doneBoxes; }}, true);
    EXPECT_EQ(doneBoxes, 1);
    ASSERT_TRUE(std::filesystem::exists(run.path() / "job.progress"));
    EXPECT_EQ(RunFolder::text(run.path() / "job.progress"), "");
    Picture picture;
    ASSERT_TRUE(picture.load(run.path() / "t-slice-0.png"));
    EXPECT_EQ(picture.countAlpha(255), 256u); // bedrock at layer 0
}

// The Nether floor: a roofed Nether drawn with the floor word is, pixel for pixel, the same Nether
// drawn with its roof taken away beforehand, in a top-down style and in the views; the Nether word
// alone still draws the roof.
TEST_P(RenderWorld, NetherFloorDrawsTheNetherAsIfItHadNoRoof) {
    constexpr std::uint8_t kRock = 87;
    constexpr std::uint8_t kBedrock = 7;
    constexpr std::uint8_t kGlowstone = 89;
    const auto build = [](test_support::ChunkBuilder& chunk, bool roof) {
        chunk.fillGround(30, kRock);
        chunk.fillColumn(2, 3, 30, 33, kGlowstone);
        chunk.fillColumn(9, 12, 30, 40, kRock);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                // Comes after the ground fill, because it replaces the lowest rock with bedrock.
                chunk.fillColumn(x, z, 0, 1, kBedrock);
                if (roof) {
                    // The seam between rock and bedrock is uneven: at x 2, z 3 the remainder is 1,
                    // so rock runs from 100 to 124 and bedrock from 125 to 127.
                    chunk.fillColumn(x, z, 100, 125 - (x + z) % 4, kRock);
                    chunk.fillColumn(x, z, 126 - (x + z) % 4, 127, kBedrock);
                }
                // Both worlds get the same light at every height, with or without a roof, so the
                // roof blocks are their only difference. The remainder keeps the level within 0 to
                // 15.
                for (int y = 0; y < 128; ++y) chunk.setBlockLight(x, z, y, static_cast<std::uint8_t>(y % 16));
            }
    };
    WorldBuilder roofed(worldFolder(), GetParam());
    WorldBuilder open(run.path() / "Open", GetParam());
    for (int chunkX = -1; chunkX <= 0; ++chunkX) {
        build(roofed.chunk(chunkX, 0, test_support::Dimension::Nether), true);
        build(open.chunk(chunkX, 0, test_support::Dimension::Nether), false);
    }
    roofed.write();
    open.write();

    for (const std::string style : {"normal", "heightmapcolor", "isometric north", "oblique"}) {
        std::vector<std::string> words;
        // A style may be several words, such as "isometric north", and the command line takes each
        // as its own argument.
        std::istringstream split(style);
        for (std::string word; split >> word;) words.push_back(word);
        // Takes the world as a parameter, unlike the fixture's render, because the two worlds lie
        // in different folders.
        const auto renderTo = [&](const std::filesystem::path& world, const std::string& mode,
                                  const std::string& file) {
            std::vector<std::string> line = {"ravelin_g_renderer", "custom", world.string()};
            line.insert(line.end(), words.begin(), words.end());
            line.insert(line.end(), {mode, "output", file});
            RenderOptions options;
            parseCommandLine(line, options);
            renderWorld(options, false);
            Picture picture;
            EXPECT_TRUE(picture.load(run.path() / file)) << style << " " << mode;
            return picture;
        };
        const Picture floor = renderTo(worldFolder(), "netherfloor", "floor.png");
        const Picture withoutRoof = renderTo(run.path() / "Open", "nether", "open.png");
        const Picture roof = renderTo(worldFolder(), "nether", "roof.png");
        EXPECT_EQ(floor.width, withoutRoof.width) << style;
        EXPECT_EQ(floor.bytes, withoutRoof.bytes) << style;
        EXPECT_EQ(floor.width, roof.width) << style;
        // Guards the comparison above: if the roof never showed in the plain Nether map, the floor
        // word could do nothing and still match the open world.
        EXPECT_NE(floor.bytes, roof.bytes) << style;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RenderWorld,
                         ::testing::Values(WorldFiles::ChunkFiles, WorldFiles::RegionFiles),
                         [](const auto& tested) {
                             return tested.param == WorldFiles::ChunkFiles ? "ChunkFiles" : "RegionFiles";
                         });

TEST(RenderWorldFailures, UnreadableChunksLeaveATransparentImageOfTheRightSize) {
    RunFolder run;
    const auto region = run.path() / "World" / "region";
    std::filesystem::create_directories(region);
    RegionFileBuilder builder;
    // These slots are taken but cannot be read. Together with the air chunk at (1, 2) they span
    // chunks 0 to 1 in x and 0 to 2 in z.
    for (auto [x, z] : {std::pair{0, 0}, {1, 0}, {0, 2}}) {
        RegionSlot slot;
        slot.payload = std::vector<std::uint8_t>(100, 0x42);
        slot.compression = 1; // gzip inside a region file: not read
        builder.putSlot(x, z, slot);
    }
    // One chunk of air is read, so that the map is drawn (a map of nothing read is refused).
    builder.putChunk(1, 2, test_support::ChunkBuilder(1, 2).toNbt(test_support::ChunkLayout::Beta));
    builder.write(region / "r.0.0.mcr");

    RenderOptions options;
    parseCommandLine({"ravelin_g_renderer", "custom", (run.path() / "World").string(), "normal", "name", "t",
                      "verbosity", "1"},
                     options);
    renderWorld(options, false);

    Picture picture;
    ASSERT_TRUE(picture.load(run.path() / "t-normal-day.png"));
    // 2 x 3 chunks give 32 x 48 pixels, so unreadable chunks still count towards the size; the air
    // chunk alone would give 16 x 16.
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 48);
    // The chunk that was read holds only air, so it leaves no opaque pixel either.
    EXPECT_EQ(picture.countAlpha(0), 32u * 48u);
    EXPECT_EQ(picture.at(5, 5), kTransparentWhite);
    const std::string log = RunFolder::text(run.path() / "problemTracker.txt");
    EXPECT_NE(log.find("File IO error 6 at " + (region / "r.0.0.mcr").string() + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Finished all tasks\n"), std::string::npos);
}

TEST(RenderWorldFailures, AMissingWorldEndsWithItsMessageAndNoImage) {
    RunFolder run;
    RenderOptions options;
    // No name word is given, so the status file and the image would both be named after "custom".
    parseCommandLine({"ravelin_g_renderer", "custom", (run.path() / "nowhere").string(), "normal"}, options);
    renderWorld(options, false);
    EXPECT_EQ(RunFolder::text(run.path() / "custom.txt"), "Error: World not found! Please check the given path.");
    EXPECT_FALSE(std::filesystem::exists(run.path() / "custom-normal-day.png"));
}

} // namespace
} // namespace ravelin
