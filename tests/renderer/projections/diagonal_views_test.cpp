// The oblique-angled view (a 2 x 2 sprite per cell, its top-left pixel P00 at column g + m, row
// 144 + g - m - y) and the isometric view (three rows A, B, C of four pixels, k from -1 to 2, anchored
// at column 2 x (g + m) + 1, row 272 + g - m - 2 x y for a chunk at column 1), in every turn.

#include "projection_fixture.h"

#include "render/colour/crt_random.h"
#include "render/projection/projection_cell.h"

#include <algorithm>
#include <functional>

namespace ravelin::test {
namespace {

struct Anchor {
    int column;
    int row;
};

Anchor angledAnchor(Turn turn, int x, int z, int y) {
    const DiagonalSpot spot = diagonalSpot(turn, x, z);
    return {spot.g + spot.m, 144 + spot.g - spot.m - y};
}

Anchor isometricAnchor(Turn turn, int x, int z, int y) {
    const DiagonalSpot spot = diagonalSpot(turn, x, z);
    return {1 + 2 * (spot.g + spot.m), 272 + spot.g - spot.m - 2 * y};
}

// A pixel of a sprite relative to its anchor, with its expected colour.
struct SpritePixel {
    int column;
    int row;
    Colour colour;
};

std::vector<ExpectedPixel> placed(Anchor anchor, const std::vector<SpritePixel>& sprite) {
    std::vector<ExpectedPixel> pixels;
    for (const SpritePixel& pixel : sprite)
        pixels.push_back({anchor.column + pixel.column, anchor.row + pixel.row, pixel.colour});
    return pixels;
}

// The oblique-angled pixels P00, P01, P10 and P11.
constexpr int kP00[] = {0, 0};
constexpr int kP01[] = {1, 0};
constexpr int kP10[] = {0, 1};
constexpr int kP11[] = {1, 1};
SpritePixel at(const int (&pixel)[2], Colour colour) {
    return {pixel[0], pixel[1], colour};
}

// The isometric pixels Ak, Bk and Ck.
SpritePixel a(int k, Colour colour) {
    return {k, 0, colour};
}
SpritePixel b(int k, Colour colour) {
    return {k, 1, colour};
}
SpritePixel c(int k, Colour colour) {
    return {k, 2, colour};
}

// An isometric cube lone in its spot: the top from B_above, the sides from the two front brightnesses,
// `nearSide` the factor of B0 and C-1 (0.75 for blocks, 0.65 for grass).
std::vector<SpritePixel> isometricCube(Colour top, Colour side, int aboveB, int frontZB, int frontXB, int y,
                                       double nearSide) {
    return {a(0, over(top, shade(aboveB, y))),
            a(-1, over(top, shade(aboveB, y, 0.95))),
            b(0, over(side, shade(frontZB, y, nearSide))),
            b(1, over(side, shade(frontXB, y, 0.5))),
            b(-1, over(side, shade(frontZB, y, 0.6))),
            b(2, over(side, shade(frontXB, y, 0.55))),
            c(-1, over(side, shade(frontZB, y, nearSide))),
            c(2, over(side, shade(frontXB, y, 0.5))),
            c(0, over(side, shade(frontZB, y, 0.6))),
            c(1, over(side, shade(frontXB, y, 0.55))),
            a(1, over(top, shade(aboveB, y, 0.8))),
            a(2, over(top, shade(aboveB, y, 0.85)))};
}

class StoneOnGrassAtNight : public ProjectionTest {
  public:
    void SetUp() override {
        ProjectionTest::SetUp();
        fillLayers(60, 60, 2);
        setBlock(5, 7, 61, 1);
        openSkyFrom(61);
        // By night only block light counts: every neighbour of the stone gets a light of its own.
        setLight(5, 7, 62, 5);
        for (const Lit& lit : kNeighbours)
            setLight(lit.x, lit.z, 61, lit.level);
    }
    // 4 x (1 + the light of the neighbour).
    static int brightnessOf(Neighbour neighbour) {
        for (const Lit& lit : kNeighbours)
            if (lit.x == neighbour.x && lit.z == neighbour.z) return 4 * (1 + lit.level);
        ADD_FAILURE() << "not a neighbour of the stone";
        return 0;
    }

  private:
    struct Lit {
        int x, z, level;
    };
    static constexpr Lit kNeighbours[] = {{6, 7, 1}, {4, 7, 2}, {5, 8, 3}, {5, 6, 4}};
};

TEST_F(StoneOnGrassAtNight, ObliqueAngledSpriteTakesItsSidesFromTheTwoFrontNeighbours) {
    for (const Turn turn : kTurns) {
        const int zB = brightnessOf(diagonalFrontZ(turn, 5, 7));
        const int xB = brightnessOf(diagonalFrontX(turn, 5, 7));
        EXPECT_NE(zB, xB);
        const ImageBuffer image = draw(kObliqueAngledFrame, turn, 2);
        // B_above = 24. P11 first takes the top; the x side written behind it then no longer shows.
        expectPixels(image,
                     placed(angledAnchor(turn, 5, 7, 61), {at(kP11, over(kStone, shade(24, 61))),
                                                           at(kP10, over(kStone, shade(zB, 61, 0.75))),
                                                           at(kP01, over(kStone, shade(24, 61, 0.8)))}),
                     false, describe(turn));
    }
}

TEST_F(StoneOnGrassAtNight, IsometricCubeTakesItsSidesFromTheTwoFrontNeighbours) {
    for (const Turn turn : kTurns) {
        const int zB = brightnessOf(diagonalFrontZ(turn, 5, 7));
        const int xB = brightnessOf(diagonalFrontX(turn, 5, 7));
        const ImageBuffer image = draw(kIsometricFrame, turn, 2);
        expectPixels(
            image,
            placed(isometricAnchor(turn, 5, 7, 61), isometricCube(kStone, kStone, 24, zB, xB, 61, 0.75)),
            false, describe(turn));
    }
}

using DiagonalViews = ProjectionTest;

// The grass cell nearest the viewer (g 15, m 0): both its front neighbours lie outside the chunk.
Neighbour nearestCell(Turn turn) {
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            if (diagonalSpot(turn, x, z).g == 15 && diagonalSpot(turn, x, z).m == 0) return {x, z};
    ADD_FAILURE() << "no nearest cell";
    return {0, 0};
}

TEST_F(DiagonalViews, GrassShowsDirtSidesObliqueAngledAndGrassSidesIsometric) {
    fillLayers(60, 60, 2);
    openSkyFrom(61);
    for (const Turn turn : kTurns) {
        const Neighbour near = nearestCell(turn);
        const ImageBuffer angled = draw(kObliqueAngledFrame, turn);
        expectPixels(
            angled,
            placed(angledAnchor(turn, near.x, near.z, 60),
                   {at(kP11, over(kGrassTop, shade(64, 60))), at(kP10, over(kDirt, shade(64, 60, 0.65))),
                    at(kP01, over(kGrassTop, shade(64, 60, 0.8)))}),
            false, "oblique-angled, " + describe(turn));
        const ImageBuffer isometric = draw(kIsometricFrame, turn);
        expectPixels(isometric,
                     placed(isometricAnchor(turn, near.x, near.z, 60),
                            isometricCube(kGrassTop, kGrassSide, 64, 64, 64, 60, 0.65)),
                     false, "isometric, " + describe(turn));
    }
}

// Cells alone in an empty chunk, every air cell in full daylight: what each kind writes, and nothing else.
struct LoneCellCase {
    const char* name;
    std::function<void(ProjectionTest&)> build; // puts the cells at and above (5, 7, 60)
    std::vector<SpritePixel> angled;
    std::vector<SpritePixel> isometric;
    bool anyTime; // the same by day, twilight and night
};

TEST_F(DiagonalViews, EachKindOfCellWritesItsPixelsAndNoOthers) {
    const int t = shade(64, 60);
    const Colour water = withAlpha(kWater, 128);
    const Colour rail = withAlpha(kRail, 180);
    const int waterB = 4 * (1 + 12);
    const LoneCellCase cases[] = {
        {"stone", [](ProjectionTest& test) { test.setBlock(5, 7, 60, 1); },
         {at(kP11, over(kStone, t)), at(kP10, over(kStone, shade(64, 60, 0.75))),
          at(kP01, over(kStone, shade(64, 60, 0.8)))},
         isometricCube(kStone, kStone, 64, 64, 64, 60, 0.75), false},
        {"lava keeps its fixed shades", [](ProjectionTest& test) { test.setBlock(5, 7, 60, 10); },
         {at(kP00, kLava), at(kP10, over(kLava, 64)), at(kP11, over(kLava, 83)), at(kP01, over(kLava, 102))},
         {a(0, kLava), a(-1, over(kLava, 121)), b(0, over(kLava, 64)), b(1, over(kLava, 83)), b(-1, over(kLava, 76)),
          b(2, over(kLava, 70)), c(-1, over(kLava, 64)), c(2, over(kLava, 83)), c(0, over(kLava, 76)),
          c(1, over(kLava, 70)), a(1, over(kLava, 102)), a(2, over(kLava, 108))},
         true},
        {"water under air: one half-transparent colour, lit by its own cell",
         [](ProjectionTest& test) {
             test.setBlock(5, 7, 60, 9);
             test.setSky(5, 7, 60, 12);
         },
         {at(kP00, over(water, shade(waterB, 60))), at(kP10, over(water, shade(waterB, 60, 0.65))),
          at(kP11, over(water, shade(waterB, 60, 0.5))), at(kP01, over(water, shade(waterB, 60, 0.8)))},
         {a(0, over(water, shade(waterB, 60))), b(0, over(water, shade(waterB, 60, 0.65))),
          b(1, over(water, shade(waterB, 60, 0.5))), b(-1, over(water, shade(waterB, 60, 0.55))),
          b(2, over(water, shade(waterB, 60, 0.6))), a(1, over(water, shade(waterB, 60, 0.8))),
          a(-1, over(water, shade(waterB, 60, 0.95))), a(2, over(water, shade(waterB, 60, 0.85)))},
         false},
        {"rails on stone: the stone's top takes the rail colour and the light two cells up",
         [](ProjectionTest& test) {
             test.setBlock(5, 7, 60, 1);
             test.setBlock(5, 7, 61, 66);
             test.setSky(5, 7, 61, 10);
         },
         // The rail's alpha lets the stone's x side show behind the top at P11.
         {at(kP11, compositeOver(over(rail, t), kStone, shade(64, 60, 0.5))),
          at(kP10, over(kStone, shade(64, 60, 0.75))), at(kP01, over(rail, shade(64, 60, 0.8)))},
         isometricCube(rail, kStone, 64, 64, 64, 60, 0.75), false},
        {"a rail over air colours the air cell's top",
         [](ProjectionTest& test) {
             test.setBlock(5, 7, 61, 66);
             test.setSky(5, 7, 61, 10);
         },
         {at(kP00, over(rail, t))},
         {a(0, over(rail, t)), a(-1, over(rail, shade(64, 60, 0.95))), a(1, over(rail, shade(64, 60, 0.8))),
          a(2, over(rail, shade(64, 60, 0.85)))},
         false},
        {"a torch: its flame over a wooden stick", [](ProjectionTest& test) { test.setBlock(5, 7, 60, 50); },
         {at(kP10, kTorch)},
         {a(0, kTorch), a(1, kTorch), b(0, kPlanks), b(1, kPlanks)}, true},
        {"a flower lit by its own cell",
         [](ProjectionTest& test) {
             test.setBlock(5, 7, 60, 37);
             test.setSky(5, 7, 60, 9);
         },
         {at(kP10, over(kFlower, shade(40, 60)))},
         {a(0, over(kFlower, shade(40, 60))), a(1, over(kFlower, shade(40, 60))), b(0, over(kFlower, shade(40, 60))),
          b(1, over(kFlower, shade(40, 60)))},
         false},
        {"crops lit by their own cell",
         [](ProjectionTest& test) {
             test.setBlock(5, 7, 60, 59);
             test.setSky(5, 7, 60, 9);
         },
         {at(kP10, over(kCrops, shade(40, 60)))},
         {a(0, over(kCrops, shade(40, 60))), a(1, over(kCrops, shade(40, 60, 0.9))),
          a(-1, over(kCrops, shade(40, 60, 0.85))), a(2, over(kCrops, shade(40, 60, 0.95)))},
         false},
        // Blocks of later versions take the shapes of their kin: stone bricks a cube, a lily pad
        // the flat overlay of a rail, vines the strip of crops (at their own opacity).
        {"stone bricks", [](ProjectionTest& test) { test.setBlock(5, 7, 60, 98); },
         {at(kP11, over(kStoneBricks, t)), at(kP10, over(kStoneBricks, shade(64, 60, 0.75))),
          at(kP01, over(kStoneBricks, shade(64, 60, 0.8)))},
         isometricCube(kStoneBricks, kStoneBricks, 64, 64, 64, 60, 0.75), false},
        {"a lily pad over air colours the air cell's top",
         [](ProjectionTest& test) {
             test.setBlock(5, 7, 61, 111);
             test.setSky(5, 7, 61, 10);
         },
         {at(kP00, over(kLilyPad, t))},
         {a(0, over(kLilyPad, t)), a(-1, over(kLilyPad, shade(64, 60, 0.95))),
          a(1, over(kLilyPad, shade(64, 60, 0.8))), a(2, over(kLilyPad, shade(64, 60, 0.85)))},
         false},
        {"vines lit by their own cell",
         [](ProjectionTest& test) {
             test.setBlock(5, 7, 60, 106);
             test.setSky(5, 7, 60, 9);
         },
         {at(kP10, over(withAlpha(kVines, 128), shade(40, 60)))},
         {a(0, over(withAlpha(kVines, 128), shade(40, 60))), a(1, over(withAlpha(kVines, 128), shade(40, 60, 0.9))),
          a(-1, over(withAlpha(kVines, 128), shade(40, 60, 0.85))),
          a(2, over(withAlpha(kVines, 128), shade(40, 60, 0.95)))},
         false},
    };
    for (const LoneCellCase& lone : cases) {
        for (const Turn turn : kTurns) {
            clearChunk();
            lone.build(*this);
            openSkyFrom(0);
            for (int dayNight = 0; dayNight <= (lone.anyTime ? 2 : 0); ++dayNight) {
                const std::string context =
                    std::string(lone.name) + ", " + describe(turn) + ", daynight " + std::to_string(dayNight);
                expectPixels(draw(kObliqueAngledFrame, turn, dayNight),
                             placed(angledAnchor(turn, 5, 7, 60), lone.angled), true,
                             "oblique-angled, " + context);
                expectPixels(draw(kIsometricFrame, turn, dayNight),
                             placed(isometricAnchor(turn, 5, 7, 60), lone.isometric), true,
                             "isometric, " + context);
            }
        }
    }
}

TEST_F(DiagonalViews, WaterUnderABlockShowsOnlyWhereAnAirCellLiesBesideIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<Neighbour, int>> blocks; // cells of layer 60 beside (5, 7), and their ids
        int above;
        bool shows;
    };
    const Case cases[] = {
        {"air above", {{{5, 8}, 1}, {{6, 7}, 1}}, 0, true},
        {"ice above, air at z + 1", {{{6, 7}, 1}}, 79, true},
        {"ice above, air at x + 1", {{{5, 8}, 1}}, 79, true},
        {"ice above, stone at z + 1 and x + 1, air on the other sides",
         {{{5, 8}, 1}, {{6, 7}, 1}},
         79,
         false},
    };
    for (const Case& one : cases) {
        clearChunk();
        setBlock(5, 7, 60, 9);
        setBlock(5, 7, 61, one.above);
        for (const auto& [cell, id] : one.blocks)
            setBlock(cell.x, cell.z, 60, id);
        EXPECT_EQ(diagonalWaterShows(renderer, CellPosition{5, 7, 60}, one.above), one.shows) << one.name;
    }
    // Cells beyond the chunk's edge do not count as air.
    clearChunk();
    setBlock(15, 15, 60, 9);
    setBlock(15, 15, 61, 9);
    EXPECT_FALSE(diagonalWaterShows(renderer, CellPosition{15, 15, 60}, 9));
}

TEST_F(DiagonalViews, WaterUnderWaterWithStoneBesideIsPassedOver) {
    setBlock(5, 7, 60, 9);
    setBlock(5, 7, 61, 9);
    setBlock(5, 8, 60, 1);
    setBlock(6, 7, 60, 1);
    setBlock(5, 8, 61, 1);
    setBlock(6, 7, 61, 1);
    openSkyFrom(0);
    RenderOptions options;
    options.onlyBlock = 9; // only the water is drawn, at brightness 128
    const ImageBuffer image = draw(kIsometricFrame, options);
    const Colour water = withAlpha(kWater, 128);
    const int top = shade(128, 61);
    // The upper cell alone: the lower one lies under water with stone at z + 1 and x + 1.
    expectPixels(image,
                 placed(isometricAnchor(Turn{0, 0}, 5, 7, 61),
                        {a(0, over(water, top)), b(0, over(water, shade(128, 61, 0.65))),
                         b(1, over(water, shade(128, 61, 0.5))), b(-1, over(water, shade(128, 61, 0.55))),
                         b(2, over(water, shade(128, 61, 0.6))), a(1, over(water, shade(128, 61, 0.8))),
                         a(-1, over(water, shade(128, 61, 0.95))), a(2, over(water, shade(128, 61, 0.85)))}),
                 true, "water under water");
}

TEST_F(DiagonalViews, OnlyBlockDrawsTheChosenBlockBuriedInRockAtFullBrightness) {
    fillLayers(0, 63, 1);
    setBlock(5, 7, 30, 14);
    openSkyFrom(64);
    RenderOptions options;
    options.onlyBlock = 14;
    expectPixels(draw(kIsometricFrame, options),
                 placed(isometricAnchor(Turn{0, 0}, 5, 7, 30),
                        isometricCube(kGoldOre, kGoldOre, 128, 128, 128, 30, 0.75)),
                 true, "isometric");
    expectPixels(draw(kObliqueAngledFrame, options),
                 placed(angledAnchor(Turn{0, 0}, 5, 7, 30), {at(kP11, over(kGoldOre, shade(128, 30))),
                                                             at(kP10, over(kGoldOre, shade(128, 30, 0.75))),
                                                             at(kP01, over(kGoldOre, shade(128, 30, 0.8)))}),
                 true, "oblique-angled");
}

TEST_F(DiagonalViews, ObliqueAngledUpperPixelsAreTheLowerPixelsOfTheCellAbove) {
    setBlock(5, 7, 60, 1);
    setBlock(5, 7, 61, 1);
    openSkyFrom(0);
    const ImageBuffer image = draw(kObliqueAngledFrame, Turn{0, 0});
    const Anchor lower = angledAnchor(Turn{0, 0}, 5, 7, 60);
    const Anchor upper = angledAnchor(Turn{0, 0}, 5, 7, 61);
    ASSERT_EQ(upper.row + 1, lower.row);
    // The upper stone is drawn first: its sides stay in front of the lower stone's top.
    EXPECT_EQ(image.get(lower.column, lower.row), over(kStone, shade(64, 61, 0.75)));
    EXPECT_EQ(image.get(lower.column + 1, lower.row), over(kStone, shade(64, 61)));
    // Below them the lower stone's sides (its top lies behind the upper stone).
    EXPECT_EQ(image.get(lower.column, lower.row + 1), over(kStone, shade(64, 60, 0.75)));
}

TEST_F(DiagonalViews, FireFlickersWithTheSharedGeneratorTheSameInEveryRun) {
    const Neighbour fires[] = {{5, 7}, {10, 3}};
    for (const Neighbour& fire : fires)
        setBlock(fire.x, fire.z, 60, 51);
    openSkyFrom(0);
    renderer.random.next(); // the generator runs on from earlier drawing
    CrtRandom replay = renderer.random;

    const ImageBuffer image = draw(kIsometricFrame, Turn{0, 0});

    // Drawing order: m up from 0, then g down from 15.
    std::vector<Neighbour> order(std::begin(fires), std::end(fires));
    std::sort(order.begin(), order.end(), [](Neighbour p, Neighbour q) {
        const DiagonalSpot sp = diagonalSpot(Turn{0, 0}, p.x, p.z);
        const DiagonalSpot sq = diagonalSpot(Turn{0, 0}, q.x, q.z);
        return sp.m != sq.m ? sp.m < sq.m : sp.g > sq.g;
    });
    const SpritePixel cube[] = {a(0, {}),  a(-1, {}), b(0, {}), b(1, {}), b(-1, {}), b(2, {}),
                                c(-1, {}), c(2, {}),  c(0, {}), c(1, {}), a(1, {}),  a(2, {})};
    const Colour flame = over(withAlpha(kFire, 200), 128);
    std::vector<std::vector<bool>> patterns;
    std::vector<ExpectedPixel> expected;
    for (const Neighbour& fire : order) {
        std::vector<bool> pattern;
        const Anchor anchor = isometricAnchor(Turn{0, 0}, fire.x, fire.z, 60);
        for (const SpritePixel& pixel : cube) {
            const bool drawn = replay.next() % 10 > 4;
            pattern.push_back(drawn);
            if (drawn) replay.next(); // the drawn pixel's own texel
            expected.push_back(
                {anchor.column + pixel.column, anchor.row + pixel.row, drawn ? flame : kTransparentWhite});
        }
        patterns.push_back(pattern);
    }
    expectPixels(image, expected, true, "fire");
    EXPECT_NE(patterns[0], patterns[1]);

    // A second run from the start of the generator draws the same flicker again.
    MapRenderer again;
    again.arrays = renderer.arrays;
    again.tileColours = renderer.tileColours;
    again.random.next();
    RenderOptions options;
    options.style = kStyleIsometric;
    ImageBuffer second(kIsometricFrame.width, kIsometricFrame.height);
    drawProjection(second, again, kIsometricFrame.x0, 0, options);
    EXPECT_EQ(second.pixels(), image.pixels());
}

} // namespace
} // namespace ravelin::test
