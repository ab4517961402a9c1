// The texture images the project ships: their sizes, that every tile a block uses has something
// to show, that the main surface blocks have the colours a map reader expects, and that they are
// exactly what the texture painter draws.

#include "png_files.h"
#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "render/colour/textures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = RAVELIN_ASSETS_DIR;

// Each test gets a fresh renderer with both images loaded. A failed assertion in SetUp keeps the
// test body from running on tiles that were not loaded.
class ShippedTexturesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string message;
        ASSERT_TRUE(loadTextureFiles(renderer, (kAssets / "texture.png").string(),
                                     (kAssets / "WLF.png").string(), message))
            << message;
    }
    // Takes a block id, not a tile number. Entry 0 of a tile is read as the colour of the whole
    // tile; its texels begin at entry 1.
    Colour average(int id) const { return renderer.tile(blockTile(id), 0); }
    // Takes a tile number. The loop starts at 1 to leave out the average, and counts only an alpha
    // of exactly 0, so a faint texel of alpha 1 is not a hole.
    int clearTexels(int tile) const {
        int clear = 0;
        for (int e = 1; e < kTileEntries; ++e)
            clear += renderer.tile(tile, e).alpha == 0;
        return clear;
    }

    MapRenderer renderer;
};

// Decodes the files directly instead of using the fixture, so a wrong size is reported by its
// numbers and does not depend on what the loader accepts.
TEST(ShippedTextureFiles, HaveTheExpectedSizes) {
    test::RgbaPixels atlas;
    test::RgbaPixels wlf;
    ASSERT_TRUE(test::readRgbaPng(kAssets / "texture.png", atlas));
    ASSERT_TRUE(test::readRgbaPng(kAssets / "WLF.png", wlf));
    EXPECT_EQ(atlas.width, 256);
    EXPECT_EQ(atlas.height, 256);
    EXPECT_EQ(wlf.width, 16);
    EXPECT_EQ(wlf.height, 48);
}

TEST_F(ShippedTexturesTest, EveryTileABlockUsesHasVisibleTexels) {
    for (int id = 0; id < block_registry::kCellIdCount; ++id) {
        // A negative tile number marks an id that has no tile, and must not be used to index the
        // renderer.
        if (blockTile(id) < 0) continue;
        EXPECT_GT(average(id).alpha, 0) << "block " << id << ", tile " << blockTile(id);
    }
    EXPECT_GT(average(kGrassSidePseudoId).alpha, 0);
}

TEST_F(ShippedTexturesTest, SurfaceBlocksHaveRecognisableColours) {
    const Colour grass = average(2);
    // The channels are promoted to int before the addition, so the limit cannot wrap: a red of 240
    // asks for a green above 270 and fails.
    EXPECT_GT(grass.green, grass.red + 30);
    EXPECT_GT(grass.green, grass.blue + 60);

    const Colour water = average(9);
    EXPECT_GT(water.blue, water.red + 100);
    EXPECT_GT(water.blue, water.green + 60);

    const Colour sand = average(12);
    EXPECT_GT(sand.red, 190);
    EXPECT_GT(sand.green, 180);
    EXPECT_GT(sand.red, sand.blue + 30);

    for (const int id : {1, 4}) { // stone and cobblestone: gray
        const Colour c = average(id);
        // EXPECT_NEAR includes its bound, so neighbouring channels may differ by 6, and red and
        // blue by up to 12 in all.
        EXPECT_NEAR(c.red, c.green, 6) << id;
        EXPECT_NEAR(c.green, c.blue, 6) << id;
        EXPECT_GT(c.red, 80) << id;
        EXPECT_LT(c.red, 170) << id;
    }

    const Colour lava = average(11);
    EXPECT_GT(lava.red, 200);
    EXPECT_GT(lava.red, lava.blue + 150);

    const Colour oakLeaves = average(block_registry::lookId(160));
    EXPECT_GT(oakLeaves.green, oakLeaves.red + 40);
    EXPECT_LT(oakLeaves.green, grass.green); // trees stand out darker against grass

    const Colour log = average(block_registry::lookId(144));
    EXPECT_GT(log.red, log.blue);
    EXPECT_LT(log.red, 140);
}

// The limits are lower bounds on the number of fully clear texels, looser for leaves than for
// glass and plants. The last loop is the counterpart: solid ground must have none, since one clear
// texel would let the blocks below show through.
TEST_F(ShippedTexturesTest, SeeThroughTilesHaveHoles) {
    for (const int id : {block_registry::lookId(160), block_registry::lookId(161), block_registry::lookId(162)})
        EXPECT_GT(clearTexels(blockTile(id)), 10) << "leaves " << id;
    EXPECT_GT(clearTexels(blockTile(20)), 128) << "glass";
    for (const int id : {37, 38, 39, 40, block_registry::lookId(208), block_registry::lookId(209),
                         block_registry::lookId(210)})
        EXPECT_GT(clearTexels(blockTile(id)), 128) << "plant " << id;
    for (const int id : {27, 28, 66})
        EXPECT_GT(clearTexels(blockTile(id)), 64) << "rails " << id;
    // 255 is passed as a tile number directly, while the other checks go from a block id through
    // blockTile.
    EXPECT_GT(clearTexels(255), 32) << "fire";
    for (const int id : {1, 2, 3, 12})
        EXPECT_EQ(clearTexels(blockTile(id)), 0) << id;
}

TEST_F(ShippedTexturesTest, WoolColoursAreDistinct) {
    // The loops below rely on the sixteen wool colours having consecutive ids from this one, so
    // the messages can give the colour as an offset from 0 to 15.
    const int white = block_registry::lookId(128);
    for (int a = white; a < white + 16; ++a) {
        // Starting at a + 1 visits each of the 16 * 15 / 2 = 120 pairs once and never compares a
        // colour with itself, which would give distance 0 and fail.
        for (int b = a + 1; b < white + 16; ++b) {
            const Colour x = average(a);
            const Colour y = average(b);
            // The distance is the sum of the three channel differences. For example, (200, 50, 50)
            // and (180, 40, 40) give 20 + 10 + 10 = 40, which fails because the limit is strict.
            const int distance =
                std::abs(x.red - y.red) + std::abs(x.green - y.green) + std::abs(x.blue - y.blue);
            EXPECT_GT(distance, 40) << "wool " << a - white << " and " << b - white;
        }
    }
}

// The tiles of the blocks of Beta 1.8 to release 1.1 (and pistons and farmland), at their places
// in the game's atlas of release 1.1, read as those blocks on a map.
TEST_F(ShippedTexturesTest, LaterBlocksTilesHaveRecognisableColours) {
    // Looks tiles up by atlas number without blockTile, so these checks hold the image to its
    // layout whatever the block tables say.
    const auto tileAverage = [this](int tile) { return renderer.tile(tile, 0); };
    for (const int tile : {54, 100, 101, 175, 224, 78,  136, 137, 125, 126, 141, 142, 108, 107,
                           86, 87,  138, 139, 154, 155, 156, 158, 159, 166, 182, 183, 167})
        EXPECT_GT(tileAverage(tile).alpha, 200) << "tile " << tile;
    // Only some visibility is asked of these tiles: 111 and 157, for instance, must have more than
    // 128 clear texels further down, so the limit of 200 above would not suit them.
    for (const int tile : {76, 85, 111, 127, 143, 157, 174, 226, 227, 228})
        EXPECT_GT(tileAverage(tile).alpha, 0) << "tile " << tile;

    for (const int tile : {54, 101}) { // stone bricks: gray, a little darker than stone for the mortar
        const Colour c = tileAverage(tile);
        EXPECT_NEAR(c.red, c.green, 6) << tile;
        EXPECT_NEAR(c.green, c.blue, 6) << tile;
        EXPECT_GT(c.red, 80) << tile;
        EXPECT_LT(c.red, tileAverage(1).red) << tile;
    }
    const Colour mycelium = tileAverage(78); // purple-gray
    EXPECT_GT(mycelium.red, mycelium.green + 8);
    EXPECT_GT(mycelium.blue, mycelium.green + 8);
    const Colour netherBrick = tileAverage(224); // dark red
    EXPECT_LT(netherBrick.red, 90);
    EXPECT_GT(netherBrick.red, netherBrick.green + 20);
    const Colour endStone = tileAverage(175); // pale yellow
    EXPECT_GT(endStone.red, 190);
    EXPECT_GT(endStone.green, 190);
    EXPECT_GT(endStone.red, endStone.blue + 40);
    for (const int tile : {136, 137, 76, 143}) { // melon, lily pad, vines: green
        const Colour c = tileAverage(tile);
        EXPECT_GT(c.green, c.red + 25) << tile;
        EXPECT_GT(c.green, c.blue + 60) << tile;
    }
    const Colour redCap = tileAverage(125);
    EXPECT_GT(redCap.red, redCap.green + 100);
    EXPECT_GT(tileAverage(87).red, tileAverage(86).red + 30); // wet farmland is darker than dry
    for (const int tile : {157, 111})                         // thin things: mostly clear
        EXPECT_GT(clearTexels(tile), 128) << tile;
}

// Runs the painter into a scratch folder and compares decoded pixels, not file bytes, so a
// different PNG compression of the same picture still passes.
TEST(ShippedTextureFiles, AreWhatThePainterDraws) {
    const test::ScratchFolder scratch;
    // The quotes keep a path with spaces together as one argument when the shell splits the
    // command.
    const std::string command =
        std::string("\"") + RAVELIN_PAINT_TEXTURES + "\" \"" + scratch.path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"texture.png", "WLF.png"}) {
        test::RgbaPixels painted;
        test::RgbaPixels shipped;
        ASSERT_TRUE(test::readRgbaPng(scratch.path() / name, painted)) << name;
        ASSERT_TRUE(test::readRgbaPng(kAssets / name, shipped)) << name;
        // The sizes are compared as well because equal bytes do not prove equal shape: 16 x 48 and
        // 48 x 16 both take 3072 bytes.
        EXPECT_EQ(painted.width, shipped.width) << name;
        EXPECT_EQ(painted.height, shipped.height) << name;
        EXPECT_TRUE(painted.bytes == shipped.bytes) << name << " differs: build target repaint_textures";
    }
}

} // namespace
} // namespace ravelin
