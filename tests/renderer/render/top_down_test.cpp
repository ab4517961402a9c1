/*
 * Checks the top-down drawing of a hand-filled chunk by comparing pixels with colours worked out
 * in the tests. A test puts block ids and light levels into the renderer's arrays, picks options
 * and draws; draw() has the arrays find their heights first, then draws into a fresh 16 x 16
 * image. Shaded expectations take B = 4 x (1 + light), then trunc(0.8 x B + 0.5 x y) held to 128,
 * the shade that leaves a tile colour unchanged. The renderer lives through one test, so cells and
 * light set between two draws add up, while gtest builds a new fixture for the next test.
 */
#include "options/render_options.h"
#include "render/colour/block_colour.h"
#include "render/top_down/cave_view.h"
#include "image/image_buffer.h"
#include "render/map_renderer.h"
#include "render/top_down/top_down_styles.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

// What an ImageBuffer pixel holds until something is drawn on it, so equality with it means "not
// touched".
constexpr Colour kTransparentWhite{255, 255, 255, 0};
constexpr Colour kStone{100, 110, 120, 255};
constexpr Colour kSand{200, 180, 120, 255};
constexpr Colour kWater{40, 80, 200, 255};

// A renderer whose arrays hold a prepared chunk, with plain one-colour tiles so that every draw of
// a block gives the same colour whatever random texel it picks.
class TopDown : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer.arrays.allocate();
        // Tiles are numbered apart from block ids: sand is id 12 but tile 18, still water is id 9
        // but tile 253. A test that draws another block in its tile colour has to paint that tile
        // too.
        paintTile(1, kStone);   // stone
        paintTile(18, kSand);   // sand
        paintTile(253, kWater); // water
    }
    void paintTile(int tile, Colour colour) {
        for (int entry = 0; entry < kTileEntries; ++entry) renderer.tile(tile, entry) = colour;
    }
    // The helpers take x, z, y while the arrays' own index takes x, y, z; the swap happens only
    // here.
    std::size_t index(int x, int z, int y) const { return renderer.arrays.index(x, y, z); }
    void setBlock(int x, int z, int y, int id) { renderer.arrays.blockIds[index(x, z, y)] = static_cast<CellId>(id); }
    void setSky(int x, int z, int y, int level) { renderer.arrays.skyLight[index(x, z, y)] = static_cast<std::uint8_t>(level); }
    void setBlockLight(int x, int z, int y, int level) {
        renderer.arrays.blockLight[index(x, z, y)] = static_cast<std::uint8_t>(level);
    }
    // Fills every column the same way: `id` from y0 to y1, full sky light above `skyFrom`.
    void fillColumns(int y0, int y1, int id) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = y0; y <= y1; ++y) setBlock(x, z, y, id);
    }
    // Writes level 15 into yFrom itself and every cell above, whatever block is there. Cells below
    // keep their level, so a block's own cell stays dark and its light comes from the cell above
    // it.
    void skyFrom(int yFrom) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = yFrom; y < 128; ++y) setSky(x, z, y, 15);
    }
    ImageBuffer draw(const RenderOptions& options) {
        ImageBuffer image(16, 16);
        renderer.arrays.findHeights(); // the cells were set by hand
        drawTopDown(image, renderer, 0, 0, options);
        return image;
    }
    Colour colourOf(Colour tileColour, int alpha) {
        tileColour.alpha = static_cast<std::uint8_t>(alpha);
        return tileColour;
    }

    MapRenderer renderer;
};

TEST_F(TopDown, StoneColumnInDaylightTakesTheShadeOfTheSkyLightAbove) {
    fillColumns(0, 63, 1);
    skyFrom(64);
    const ImageBuffer image = draw(RenderOptions{});
    // B = trunc(4 x (1 + 15)) = 64 from the sky light at y 64; shade trunc(0.8 x 64 + 0.5 x 63) = 82.
    EXPECT_EQ(image.get(3, 7), compositeOver(kTransparentWhite, kStone, 82));
    // Pins the blending itself in plain numbers: 100, 110 and 120 times 82 / 128 are 64.06, 70.47
    // and 76.88, cut to whole numbers.
    EXPECT_EQ(image.get(3, 7), (Colour{64, 70, 76, 255}));
}

TEST_F(TopDown, NightWithoutTorchesGivesTheLowestBrightness) {
    fillColumns(0, 63, 1);
    skyFrom(64);
    RenderOptions options;
    options.dayNight = 2;
    // S = 0 and no block light: B = 4, shade trunc(3.2 + 31.5) = 34.
    EXPECT_EQ(draw(options).get(0, 0), compositeOver(kTransparentWhite, kStone, 34));
    // Block light shows at night: level 10 above the stone gives B = 44, shade trunc(35.2 + 31.5) = 66.
    setBlockLight(0, 0, 64, 10);
    EXPECT_EQ(draw(options).get(0, 0), compositeOver(kTransparentWhite, kStone, 66));
}

// No light is set here, so a shaded torch would come out dark even by day.
TEST_F(TopDown, TorchKeepsItsOwnColourWhateverTheTime) {
    fillColumns(0, 63, 1);
    setBlock(5, 5, 64, 50);
    for (int dayNight = 0; dayNight <= 2; ++dayNight) {
        RenderOptions options;
        options.dayNight = dayNight;
        EXPECT_EQ(draw(options).get(5, 5), (Colour{255, 255, 50, 255})) << "dayNight " << dayNight;
    }
}

class SeaColumn : public TopDown {
  protected:
    void SetUp() override {
        // The base set-up allocates the arrays, so it has to run before any cell is filled.
        TopDown::SetUp();
        fillColumns(0, 49, 12);  // sand
        fillColumns(50, 63, 9);  // still water
        skyFrom(64);
    }
};

TEST_F(SeaColumn, WithWaterOnlyTheTopIsDrawnHalfTransparentOverTheBed) {
    const ImageBuffer image = draw(RenderOptions{});
    // The top water cell at y 63 at alpha 128, shade 82; the water below it is passed over; the sand at
    // y 49 lies under water without light: B = 4, shade trunc(3.2 + 24.5) = 27.
    Colour expected = compositeOver(kTransparentWhite, colourOf(kWater, 128), 82);
    // The pixel is built from the top down: what it already holds stays in front and the next
    // colour goes behind it, so water must come before sand.
    expected = compositeOver(expected, kSand, 27);
    EXPECT_EQ(image.get(8, 8), expected);
}

TEST_F(SeaColumn, IgnoreWaterCompositesEveryWaterCellAtItsOwnAlpha) {
    RenderOptions options;
    options.water = false;
    const ImageBuffer image = draw(options);
    // Air cells turn the pixel into (0, 0, 0, 0) first; then 14 water cells at alpha 51 and full
    // daylight (B = 64), then the sand if the pixel is still not opaque.
    Colour expected{0, 0, 0, 0};
    // Same front-to-back order, stopping once the pixel is opaque. The shade falls with depth only
    // through y, from 82 at y 63 to 76 at y 50, so the cap of 128 is not reached.
    for (int y = 63; y >= 50 && expected.alpha != 255; --y) {
        const int shade = std::min(128, static_cast<int>(0.8 * 64 + 0.5 * y));
        expected = compositeOver(expected, colourOf(kWater, 51), shade);
    }
    // The bed gets trunc(51.2 + 24.5) = 75 here, against 27 in the test above, since this mode
    // lights it with B = 64.
    if (expected.alpha != 255) expected = compositeOver(expected, kSand, static_cast<int>(0.8 * 64 + 0.5 * 49));
    EXPECT_EQ(image.get(8, 8), expected);
    EXPECT_NE(image.get(8, 8), draw(RenderOptions{}).get(8, 8));
}

TEST_F(SeaColumn, HeightMapsLookThroughWaterUnlessIgnored) {
    RenderOptions options;
    options.style = kStyleHeightColour;
    EXPECT_EQ(draw(options).get(1, 1), heightColour(49));
    // With water off, the water counts as ground, so the height is that of its surface at y 63 and
    // no longer the sand at y 49. The setting stays on for the gray map below, where 63 shows as
    // 126.
    options.water = false;
    EXPECT_EQ(draw(options).get(1, 1), heightColour(63));
    options.style = kStyleHeightGray;
    EXPECT_EQ(draw(options).get(1, 1), (Colour{126, 126, 126, 255}));
}

TEST(HeightColour, RampValues) {
    struct Case {
        int y;
        Colour colour;
    };
    // One channel moves by 8 per level between the fixed points: y 80 is 16 above 64, so red is
    // 128, and y 48 is 16 below, so blue is 128. Level 0 leaves the ramp and is black.
    const Case cases[] = {{127, {255, 8, 0, 255}}, {96, {255, 255, 0, 255}}, {64, {0, 255, 0, 255}},
                          {32, {0, 255, 255, 255}}, {1, {0, 8, 255, 255}},    {0, {0, 0, 0, 255}},
                          {80, {128, 255, 0, 255}}, {48, {0, 255, 128, 255}}};
    for (const Case& c : cases) EXPECT_EQ(heightColour(c.y), c.colour) << "y " << c.y;
}

TEST_F(TopDown, AirOnlyColumnKeepsTheBackgroundInEveryStyle) {
    for (int style : {kStyleNormal, kStyleHeightColour, kStyleHeightGray, kStyleSlice}) {
        RenderOptions options;
        options.style = style;
        EXPECT_EQ(draw(options).get(4, 4), kTransparentWhite) << "style " << style;
    }
    RenderOptions noWater;
    noWater.water = false;
    // An empty column is still cleared to (0, 0, 0, 0) in this mode, which differs from an
    // untouched pixel in its colour channels though both are transparent.
    EXPECT_EQ(draw(noWater).get(4, 4), (Colour{0, 0, 0, 0}));
}

// Height 0 must stay distinct from an empty column: the pixel is opaque black, not background.
TEST_F(TopDown, BlockAtTheBottomGivesABlackHeightMap) {
    setBlock(2, 3, 0, 7);
    RenderOptions options;
    options.style = kStyleHeightColour;
    EXPECT_EQ(draw(options).get(2, 3), (Colour{0, 0, 0, 255}));
}

TEST_F(TopDown, RotateAndFlipPutLocalOriginAtTheBottomLeft) {
    setBlock(0, 0, 10, 1);
    struct Case {
        int rotate, flip, row, column;
    };
    // Flip alone picks the row, 0 or 15; the column is 15 when exactly one of rotate and flip is
    // set. The fields run row then column, while get() takes the column first.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 15}, {0, 1, 15, 15}, {1, 1, 15, 0}};
    for (const Case& c : cases) {
        RenderOptions options;
        options.style = kStyleHeightGray;
        options.rotate = c.rotate;
        options.flip = c.flip;
        const ImageBuffer image = draw(options);
        EXPECT_EQ(image.get(c.column, c.row).alpha, 255) << "rotate " << c.rotate << " flip " << c.flip;
        int drawn = 0;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column) drawn += image.get(column, row).alpha == 255;
        // One block may colour one pixel only, so a stray copy elsewhere fails even when the
        // expected corner is right.
        EXPECT_EQ(drawn, 1);
    }
}

TEST_F(TopDown, SliceSetsTheBlockColourOfItsLayerOnly) {
    fillColumns(0, 40, 1);
    setBlock(6, 6, 41, 12);
    RenderOptions options;
    options.style = kStyleSlice;
    options.sliceLevel = 41;
    const ImageBuffer image = draw(options);
    EXPECT_EQ(image.get(6, 6), kSand);
    // This column has stone at y 40, just under the slice, and it must not show through.
    EXPECT_EQ(image.get(5, 6), kTransparentWhite);
    options.onlyBlock = 1;
    // The sand is on the layer but is not block 1, and the stone is block 1 but not on the layer,
    // so nothing is drawn.
    EXPECT_EQ(draw(options).get(6, 6), kTransparentWhite);
}

TEST_F(TopDown, OnlyBlockDrawsThatBlockAtFullBrightness) {
    fillColumns(0, 63, 1);
    setBlock(9, 9, 64, 12);
    RenderOptions options;
    options.onlyBlock = 12;
    options.dayNight = 2;
    const ImageBuffer image = draw(options);
    // B = 128 gives a shade of trunc(102.4 + 32) = 134, held to 128.
    EXPECT_EQ(image.get(9, 9), kSand);
    EXPECT_EQ(image.get(8, 9), kTransparentWhite);
}

TEST_F(TopDown, DrawingNeverWritesOutsideTheImage) {
    fillColumns(0, 63, 1);
    ImageBuffer image(20, 20);
    renderer.arrays.findHeights();
    // Drawn directly because draw() fixes the size and the spot. The footprint covers columns 10
    // to 25 and rows 12 to 27, so 6 columns and 8 rows fall outside the 20 x 20 image.
    drawTopDown(image, renderer, 10, 12, RenderOptions{});
    EXPECT_EQ(image.get(9, 19), kTransparentWhite);
    EXPECT_EQ(image.get(10, 12).alpha, 255);
    EXPECT_EQ(image.get(19, 19).alpha, 255);
}

TEST_F(TopDown, CaveViewShowsTheHighestDarkHollowByItsLight) {
    fillColumns(0, 63, 1);
    skyFrom(64);
    setBlock(4, 4, 30, 0); // a hollow at y 30 with block light 3
    setBlockLight(4, 4, 30, 3);
    setBlock(4, 4, 20, 0); // a deeper one is hidden behind it
    RenderOptions options;
    options.cave = 1;
    ImageBuffer image(16, 16);
    drawTopDownCave(image, renderer, 0, 0, options);
    // Block light 3 is looked up as level 4. The hollow at y 20 has no light, so drawing it
    // instead would give another colour. The sky-lit air from y 64 up does not count as a hollow,
    // in this column or the next one.
    EXPECT_EQ(image.get(4, 4), compositeOver(kTransparentWhite, caveLightColour(4, 0), 79));
    EXPECT_EQ(caveLightColour(4, 0), (Colour{0, 254, 254, 255}));
    EXPECT_EQ(image.get(5, 4), kTransparentWhite); // solid stone everywhere else
}

TEST(CaveLightColour, FollowsTheLightTable) {
    const Colour table[17] = {{0, 0, 0, 0},       {0, 128, 254, 255}, {0, 0, 254, 255},   {0, 128, 254, 255},
                              {0, 254, 254, 255}, {0, 254, 128, 255}, {0, 254, 0, 255},   {0, 254, 128, 255},
                              {0, 254, 0, 255},   {128, 254, 0, 255}, {0, 254, 0, 255},   {128, 254, 0, 255},
                              {254, 254, 0, 255}, {254, 128, 0, 255}, {254, 0, 0, 255},   {254, 128, 0, 255},
                              {0, 0, 0, 255}};
    // Colours repeat and go back and forth (levels 6, 8 and 10 are the same green), so each entry
    // is checked. Level 0 is fully transparent, level 16 opaque black.
    for (int level = 0; level <= 16; ++level) EXPECT_EQ(caveLightColour(level, 0), table[level]) << level;
    // With 10 as second argument, level 3 gives the colour of entry 12, not that of entry 13.
    EXPECT_EQ(caveLightColour(3, 10), (Colour{254, 254, 0, 255}));
}

} // namespace
} // namespace ravelin
