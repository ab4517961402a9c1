// The End: `end` draws the world's DIM1 folder as the world above is drawn, with its void clear in
// every style and mode.

#include "cli/command_line.h"
#include "image/colour.h"
#include "render/colour/block_colour.h"
#include "render/colour/textures.h"
#include "render/map_renderer.h"
#include "render/top_down/cave_view.h"
#include "run/render_driver.h"
#include "run_folder.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace ravelin {
namespace {

using test_support::ChunkBuilder;
using test_support::Dimension;
using test_support::WorldBuilder;
using test_support::WorldFiles;
using testing::Picture;
using testing::RunFolder;

constexpr Colour kTransparentWhite{255, 255, 255, 0};
constexpr std::uint8_t kStone = 1;
constexpr std::uint8_t kObsidian = 49;
constexpr std::uint8_t kNetherrack = 87;

// A floating island of obsidian, columns 4 to 11 by 4 to 11 from y 40 to 44, with one closed
// hollow at (7, 42, 7) and an overhang: along x 4 and 5 the cells at y 42 and 43 are air, open to
// the void at x 3 (and at z 3 and z 12). The rest of the chunk is void. As the game writes The
// End, no cell has sky light; with `lit` the cells have the sky light of the world above: 15 in
// the void (open to the top or the foot of its column), one less for each step through air.
void buildIsland(ChunkBuilder& chunk, bool lit) {
    for (int x = 4; x < 12; ++x)
        for (int z = 4; z < 12; ++z)
            chunk.fillColumn(x, z, 40, 44, kObsidian);
    chunk.setBlock(7, 7, 42, 0);
    for (int x = 4; x <= 5; ++x)
        for (int z = 4; z < 12; ++z)
            chunk.fillColumn(x, z, 42, 43, 0);
    if (!lit) return;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            const bool island = x >= 4 && x < 12 && z >= 4 && z < 12;
            for (int y = 0; y < 128; ++y)
                if (!island || y < 40 || y > 44) chunk.setSkyLight(x, z, y, 15);
        }
    for (int z = 4; z < 12; ++z)
        for (int y = 42; y <= 43; ++y) {
            chunk.setSkyLight(4, z, y, 14);
            chunk.setSkyLight(5, z, y, z == 4 || z == 11 ? 14 : 13);
        }
}

void fillVoid(ChunkBuilder& chunk) {
    chunk.fillSkyLight(15);
}

class EndWorld : public ::testing::TestWithParam<WorldFiles> {
  protected:
    // The End world: the island in chunk (0, 0) and a void chunk (1, 0) in DIM1; stone in the
    // world above and netherrack in the Nether, so that a map of either is told apart.
    void writeEnd() {
        WorldBuilder world(endWorld(), GetParam());
        world.chunk(0, 0).fillGround(64, kStone);
        world.chunk(0, 0, Dimension::Nether).fillGround(30, kNetherrack);
        buildIsland(world.chunk(0, 0, Dimension::End), false);
        world.chunk(1, 0, Dimension::End);
        world.write();
    }
    // The same chunks as the world above, lit or not.
    void writeAbove(const std::filesystem::path& folder, bool lit) {
        WorldBuilder world(folder, GetParam());
        buildIsland(world.chunk(0, 0), lit);
        ChunkBuilder& empty = world.chunk(1, 0);
        if (lit) fillVoid(empty);
        world.write();
    }

    std::filesystem::path endWorld() const { return run.path() / "World"; }

    Picture render(const std::filesystem::path& world, const std::string& line) {
        RenderOptions options = testing::runOptions(world, line + " output map.png");
        EXPECT_EQ(renderWorld(options, false), RunOutcome::Written) << line;
        Picture picture;
        EXPECT_TRUE(picture.load(run.path() / "map.png")) << line;
        return picture;
    }

    // The colour of a block without texture noise.
    static Colour plainColour(int id) {
        MapRenderer renderer;
        std::string message;
        EXPECT_TRUE(loadTextures(renderer, message)) << message;
        return blockColour(renderer, id, 0.0);
    }

    RunFolder run;
};

// Top-down: the island's top at y 44, nothing drawn over the void, and in cave mode only the
// closed hollow.
TEST_P(EndWorld, TopDownMapsFollowTheRules) {
    writeEnd();

    const Picture gray = render(endWorld(), "heightmapgray end");
    ASSERT_EQ(gray.width, 32);
    ASSERT_EQ(gray.height, 16);
    EXPECT_EQ(gray.at(4, 4), (Colour{88, 88, 88, 255})); // 2 x 44
    EXPECT_EQ(gray.at(11, 11), (Colour{88, 88, 88, 255}));
    EXPECT_EQ(gray.at(3, 4), kTransparentWhite);
    EXPECT_EQ(gray.at(20, 8), kTransparentWhite); // the void chunk
    EXPECT_EQ(gray.countAlpha(255), 64u);

    // No light in The End: B = trunc(4 x (1 + 0)) = 4, shade trunc(0.8 x 4 + 0.5 x 44) = 25.
    const Picture normal = render(endWorld(), "normal end");
    EXPECT_EQ(normal.at(5, 9), compositeOver(kTransparentWhite, plainColour(kObsidian), 25));
    EXPECT_EQ(normal.countAlpha(255), 64u);
    EXPECT_EQ(normal.countAlpha(0), 512u - 64u);

    // Cave mode passes over the void and the overhang beside it as over open sky; the hollow at
    // y 42 takes the light colour of level 0 + 1 at shade trunc(0.5 x 42 + 64) = 85.
    for (const std::string mode : {"normal end cave", "heightmapcolor end cave night", "slice 42 end cave"}) {
        const Picture cave = render(endWorld(), mode);
        EXPECT_EQ(cave.at(7, 7), compositeOver(kTransparentWhite, caveLightColour(1, 0), 85)) << mode;
        EXPECT_EQ(cave.countAlpha(0), 511u) << mode;
    }
}

// Every style draws The End as it would draw the same chunks in the world above; in cave mode as
// the world above lit by the sky, so that only the closed hollow shows.
TEST_P(EndWorld, EveryStyleDrawsItAsTheWorldAboveWithTheVoidClear) {
    writeEnd();
    writeAbove(run.path() / "Dark", false);
    writeAbove(run.path() / "Open", true);
    for (const std::string style :
         {"normal", "heightmapcolor", "slice 40", "oblique", "obliqueangled", "isometric"}) {
        for (const std::string mode : {"", " night", " twilight south", " ignorewater"}) {
            const Picture end = render(endWorld(), style + mode + " end");
            const Picture above = render(run.path() / "Dark", style + mode);
            EXPECT_EQ(end.width, above.width) << style << mode;
            EXPECT_EQ(end.bytes, above.bytes) << style << mode;
            EXPECT_GT(end.countAlpha(0), 0u) << style << mode;
        }
        for (const std::string mode : {" cave", " cave night", " cave west"}) {
            const Picture end = render(endWorld(), style + mode + " end");
            const Picture above = render(run.path() / "Open", style + mode);
            EXPECT_EQ(end.width, above.width) << style << mode;
            EXPECT_EQ(end.bytes, above.bytes) << style << mode;
            // The void is clear: only the hollow's pixels are drawn.
            EXPECT_GT(end.countAlpha(0), end.bytes.size() / 4 - 64) << style << mode;
            EXPECT_LT(end.countAlpha(0), end.bytes.size() / 4) << style << mode;
        }
    }
}

// Of the words nether, netherfloor and end the last one chooses the folder.
TEST_P(EndWorld, TheLastDimensionWordWins) {
    writeEnd();
    const Picture end = render(endWorld(), "heightmapgray end");
    const Picture nether = render(endWorld(), "heightmapgray nether");
    EXPECT_EQ(render(endWorld(), "heightmapgray nether end").bytes, end.bytes);
    EXPECT_EQ(render(endWorld(), "heightmapgray netherfloor end").bytes, end.bytes);
    EXPECT_EQ(render(endWorld(), "heightmapgray end nether").bytes, nether.bytes);
    EXPECT_EQ(render(endWorld(), "heightmapgray end netherfloor").at(0, 0),
              (Colour{58, 58, 58, 255})); // y 29
    EXPECT_EQ(nether.at(0, 0), (Colour{58, 58, 58, 255}));
    EXPECT_NE(end.bytes, nether.bytes);
}

TEST_P(EndWorld, AWorldWithoutAnEndSaysSo) {
    WorldBuilder world(endWorld(), GetParam());
    world.chunk(0, 0).fillGround(64, kStone);
    world.write();
    RenderOptions options = testing::runOptions(endWorld(), "normal end name t");
    EXPECT_EQ(renderWorld(options, false), RunOutcome::NothingToDraw);
    EXPECT_EQ(RunFolder::text(run.path() / "t.txt")
                  .rfind("Error: The End not found! Please check the given path.", 0),
              0u);
    EXPECT_FALSE(std::filesystem::exists(run.path() / "t-normal-end-day.png"));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, EndWorld,
                         ::testing::Values(WorldFiles::ChunkFiles, WorldFiles::RegionFiles),
                         [](const auto& tested) {
                             return tested.param == WorldFiles::ChunkFiles ? "ChunkFiles" : "RegionFiles";
                         });

} // namespace
} // namespace ravelin
