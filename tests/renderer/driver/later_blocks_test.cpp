// The blocks of Beta 1.8 to release 1.1, and the pistons and farmland of Beta 1.7.3, in a world of
// release 1.0: drawn in every style with the look of their data value, counted in the statistics
// after the older rows, listed in the block list under their stored ids and kept by onlyblock.

#include "image/colour.h"
#include "render/colour/block_colour.h"
#include "render/colour/block_tables.h"
#include "render/colour/textures.h"
#include "render/map_renderer.h"
#include "render/top_down/top_down_styles.h"
#include "run/render_driver.h"
#include "run_folder.h"
#include "world/model/block_registry.h"

#include "later_blocks.h"
#include "world_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

namespace ravelin {
namespace {

using test_support::LaterBlock;
using test_support::laterBlocks;
using test_support::laterBlockSpot;
using test_support::WorldBuilder;
using test_support::WorldFiles;
using testing::Picture;
using testing::RunFolder;

constexpr Colour kTransparentWhite{255, 255, 255, 0};
constexpr int kFloorTop = 64;
constexpr int kDirt = 3; // the floor: no later block looks like it

class LaterBlocks : public ::testing::Test {
  protected:
    void SetUp() override {
        MapRenderer renderer;
        std::string message;
        ASSERT_TRUE(loadTextures(renderer, message)) << message;
        colours_ = renderer.tileColours;
    }

    // The world: one chunk with every later block on its dirt floor, or the floor alone.
    std::filesystem::path writeWorld(const char* name, bool withBlocks) {
        WorldBuilder world(run.path() / name, WorldFiles::RegionFiles);
        if (withBlocks) {
            test_support::placeLaterBlocks(world.chunk(0, 0), kFloorTop);
        } else {
            world.chunk(0, 0).fillGround(kFloorTop + 1, kDirt);
        }
        world.write();
        return run.path() / name;
    }

    RunOutcome render(const std::filesystem::path& world, const std::string& line) {
        RenderOptions options = testing::runOptions(world, line);
        return renderWorld(options, false);
    }

    Picture picture(const std::filesystem::path& world, const std::string& line) {
        EXPECT_EQ(render(world, line + " output map.png"), RunOutcome::Written) << line;
        Picture map;
        EXPECT_TRUE(map.load(run.path() / "map.png")) << line;
        return map;
    }

    // The colour of a cell id without texture noise.
    Colour plainColour(int cellId) {
        MapRenderer renderer;
        renderer.tileColours = colours_;
        return blockColour(renderer, cellId, 0.0);
    }

    RunFolder run;

  private:
    std::vector<Colour> colours_;
};

// Top-down by day: each block in full sky light has brightness B = trunc(4 x (1 + 15)) = 64 and
// shade trunc(0.8 x 64 + 0.5 x 65) = 83; one that lets light through shows the dirt floor under
// it at shade trunc(0.8 x 64 + 0.5 x 64) = 83.
TEST_F(LaterBlocks, TopDownDrawsEachLookOfEveryBlockByTheRules) {
    const auto world = writeWorld("World", true);
    const Picture map = picture(world, "normal");
    ASSERT_EQ(map.width, 16);
    const Colour floor = compositeOver(kTransparentWhite, plainColour(kDirt), 83);
    std::set<std::pair<int, int>> looks;
    for (std::size_t n = 0; n < laterBlocks().size(); ++n) {
        const LaterBlock block = laterBlocks()[n];
        const int cellId = block_registry::cellIdOf(block.id, block.data);
        looks.insert({block.id, cellId});
        const SpotPixel spot = columnPlacement(laterBlockSpot(n).x, laterBlockSpot(n).z, 0, 0);
        Colour expected = compositeOver(kTransparentWhite, plainColour(cellId), 83);
        if (expected.alpha != 255) expected = compositeOver(expected, plainColour(kDirt), 83);
        const std::string what = std::to_string(block.id) + ":" + std::to_string(block.data);
        EXPECT_EQ(map.at(spot.column, spot.row), expected) << what;
        EXPECT_NE(map.at(spot.column, spot.row), floor) << what << " is drawn as nothing";
    }
    // Every data value that changes a block's look gets a look of its own, drawn with its own tile.
    const std::map<int, std::size_t> kLooks = {{98, 3}, {97, 3}, {99, 3}, {100, 3}, {115, 3}, {60, 2}};
    for (const auto& [id, count] : kLooks) {
        std::set<int> tiles;
        for (const auto& [stored, cellId] : looks)
            if (stored == id) tiles.insert(blockTile(cellId));
        EXPECT_EQ(tiles.size(), count) << id;
    }
}

// Every 3D view and the other top-down styles draw each block: the map differs from the floor's
// alone, and at night as by day every block leaves its mark.
TEST_F(LaterBlocks, EveryStyleDrawsThem) {
    const auto world = writeWorld("World", true);
    const auto bare = writeWorld("Bare", false);
    for (const std::string style :
         {"normal", "heightmapcolor", "oblique", "obliqueangled", "isometric", "isometric night"}) {
        const Picture withBlocks = picture(world, style);
        const Picture floorOnly = picture(bare, style);
        ASSERT_EQ(withBlocks.bytes.size(), floorOnly.bytes.size()) << style;
        std::size_t changed = 0;
        for (std::size_t i = 0; i < withBlocks.bytes.size(); i += 4)
            changed += withBlocks.at(static_cast<int>((i / 4) % withBlocks.width),
                                     static_cast<int>((i / 4) / withBlocks.width)) !=
                       floorOnly.at(static_cast<int>((i / 4) % floorOnly.width),
                                    static_cast<int>((i / 4) / floorOnly.width));
        EXPECT_GE(changed, laterBlocks().size()) << style;
    }
}

// A row of the statistics file: its name padded to 30 characters, a tab and the count.
std::string row(std::string name, const std::string& value) {
    name.resize(30, ' ');
    return name + "\t" + value + "\n";
}

// The rows of the statistics file after "Redstone Repeaters:", by name.
std::map<std::string, std::string> laterRows(const std::string& text, std::size_t* count) {
    std::map<std::string, std::string> rows;
    std::istringstream lines(text);
    std::string line;
    bool later = false;
    std::string parent;
    *count = 0;
    while (std::getline(lines, line) && !line.empty()) {
        if (later) {
            const std::size_t tab = line.find('\t');
            std::string name = line.substr(0, line.find_last_not_of(' ', tab - 1) + 1);
            if (name.starts_with(" > ")) name = parent + name;
            else parent = name;
            rows[name] = line.substr(tab + 1);
            ++*count;
        }
        if (line.starts_with("Redstone Repeaters:")) later = true;
    }
    return rows;
}

TEST_F(LaterBlocks, StatisticsCountThemAfterTheOlderRowsOnlyWhenTheWorldHoldsAny) {
    const auto world = writeWorld("World", true);
    ASSERT_EQ(render(world, "normal name s"), RunOutcome::Written);
    const std::string text = RunFolder::text(run.path() / "s.txt");
    std::size_t count = 0;
    const auto rows = laterRows(text, &count);
    EXPECT_EQ(count, 41u);
    // Counted from the table of blocks placed: a name's row is every look, a "> " row one look.
    std::map<int, int> placed;
    for (const LaterBlock& block : laterBlocks()) ++placed[block.id];
    const std::map<std::string, std::string> expected = {
        {"Sticky Pistons:", "1"},          {"Pistons:", "1"},
        {"Piston Heads:", "2"},            {"Stone Bricks:", "3"},
        {"Stone Bricks: > Plain:", "1"},   {"Stone Bricks: > Mossy:", "1"},
        {"Stone Bricks: > Cracked:", "1"}, {"Monster Eggs:", "3"},
        {"Monster Eggs: > Cobblestone:", "1"}, {"Huge Brown Mushroom:", "5"},
        {"Huge Brown Mushroom: > Pores:", "1"}, {"Huge Brown Mushroom: > Cap:", "2"},
        {"Huge Brown Mushroom: > Stem:", "2"},  {"Huge Red Mushroom: > Cap:", "2"},
        {"Vines:", "2"},                   {"Nether Wart:", "3"},
        {"End Portal Frame:", "2"},        {"Dragon Egg:", "1"},
        {"Lily Pad:", "1"},                {"Mycelium:", "1"},
    };
    for (const auto& [name, value] : expected) {
        ASSERT_EQ(rows.count(name), 1u) << name;
        EXPECT_EQ(rows.at(name), value) << name;
    }
    EXPECT_EQ(rows.at("Huge Brown Mushroom:"), std::to_string(placed[99]));
    // Farmland, wet or dry, stays in its older row.
    EXPECT_NE(text.find(row("Farmland:", "2")), std::string::npos);

    // A world without them: the file ends its rows where it always has.
    const auto bare = writeWorld("Bare", false);
    ASSERT_EQ(render(bare, "normal name b"), RunOutcome::Written);
    const std::string bareText = RunFolder::text(run.path() / "b.txt");
    laterRows(bareText, &count);
    EXPECT_EQ(count, 0u);
    EXPECT_NE(bareText.find(row("Redstone Repeaters:", "0") + "\n"), std::string::npos);
}

TEST_F(LaterBlocks, BlockListShowsStoredIdsAndOnlyblockKeepsEveryLook) {
    const auto world = writeWorld("World", true);
    ASSERT_EQ(render(world, "normal name l listallblocks"), RunOutcome::Written);
    const std::string list = RunFolder::text(run.path() / "lBlocks.txt");
    std::map<int, int> listed;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.starts_with("T: ")) << line;
        const int id = std::stoi(line.substr(3));
        if (id != kDirt) ++listed[id];
    }
    std::map<int, int> placed;
    for (const LaterBlock& block : laterBlocks()) ++placed[block.id];
    EXPECT_EQ(listed, placed);

    // onlyblock 98 draws the three looks of stone bricks and nothing else.
    const Picture only = picture(world, "normal onlyblock 98");
    EXPECT_EQ(only.countAlpha(0), 256u - 3u);
}

} // namespace
} // namespace ravelin
