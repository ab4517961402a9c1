// The oblique view: a cell's top lands at row 128 + g - y of the chunk's spot and its front one row
// lower, in column m, for every turn of the chunk.

#include "projection_fixture.h"

#include <functional>

namespace ravelin::test {
namespace {

// The top pixel of cell (x, z, y) under the turn.
std::pair<int, int> topPixel(Turn turn, int x, int z, int y) {
    const ObliqueSpot spot = obliqueSpot(turn, x, z);
    return {spot.m, 128 + spot.g - y};
}

using ObliqueView = ProjectionTest;

TEST_F(ObliqueView, StoneOnGrassShowsItsTopAndTheFrontLitByTheNeighbourNearestTheViewer) {
    fillLayers(60, 60, 2);
    setBlock(5, 7, 61, 1);
    openSkyFrom(61);
    // By night only block light counts, so each neighbour of the stone gets a light of its own.
    setLight(5, 7, 62, 5);
    struct Lit {
        int x, z, level;
    };
    const Lit neighbours[] = {{6, 7, 1}, {4, 7, 2}, {5, 8, 3}, {5, 6, 4}};
    for (const Lit& lit : neighbours)
        setLight(lit.x, lit.z, 61, lit.level);

    for (const Turn turn : kTurns) {
        const ImageBuffer image = draw(kObliqueFrame, turn, 2);
        const Neighbour front = obliqueFront(turn, 5, 7);
        int frontLevel = -1;
        for (const Lit& lit : neighbours)
            if (lit.x == front.x && lit.z == front.z) frontLevel = lit.level;
        ASSERT_GE(frontLevel, 1) << describe(turn);
        const auto [column, row] = topPixel(turn, 5, 7, 61);
        // B_above = 4 x (1 + 5) = 24; the front 4 x (1 + its light), at 0.75.
        expectPixels(image,
                     {{column, row, over(kStone, shade(24, 61))},
                      {column, row + 1, over(kStone, shade(4 * (1 + frontLevel), 61, 0.75))}},
                     false, describe(turn));
    }
}

TEST_F(ObliqueView, GrassAtTheFrontEdgeShowsItsTopAndADirtSide) {
    fillLayers(60, 60, 2);
    openSkyFrom(61);
    for (const Turn turn : kTurns) {
        const ImageBuffer image = draw(kObliqueFrame, turn);
        // The nearest row of the chunk (g = 15): its front neighbour lies outside, in full daylight.
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                if (obliqueSpot(turn, x, z).g != 15) continue;
                const auto [column, row] = topPixel(turn, x, z, 60);
                expectPixels(image,
                             {{column, row, over(kGrassTop, shade(64, 60))},
                              {column, row + 1, over(kDirt, shade(64, 60, 0.75))}},
                             false, describe(turn));
            }
        }
        // Farther rows show only tops: the front of each lies behind the top of the row before it.
        const auto [column, row] = topPixel(turn, 3, 3, 60);
        EXPECT_EQ(image.get(column, row + 1), over(kGrassTop, shade(64, 60))) << describe(turn);
    }
}

// A few cells alone in an empty chunk, every air cell in full daylight: what each kind writes, and
// nothing else.
struct LoneCellCase {
    const char* name;
    std::function<void(ProjectionTest&)> build; // puts the cells at and above (5, 7, 60)
    std::vector<std::pair<int, Colour>> pixels; // row offset from the top pixel of (5, 7, 60), colour
    bool anyTime;                               // the same by day, twilight and night
};

TEST_F(ObliqueView, EachKindOfCellWritesItsPixelsAndNoOthers) {
    const int top = shade(64, 60);
    const LoneCellCase cases[] = {
        {"stone",
         [](ProjectionTest& t) { t.setBlock(5, 7, 60, 1); },
         {{0, over(kStone, top)}, {1, over(kStone, shade(64, 60, 0.75))}},
         false},
        {"lava keeps its fixed shades",
         [](ProjectionTest& t) { t.setBlock(5, 7, 60, 11); },
         {{0, kLava}, {1, over(kLava, 64)}},
         true},
        {"water under air: its surface at half opacity, lit by the cell above",
         [](ProjectionTest& t) {
             t.setBlock(5, 7, 60, 9);
             t.setSky(5, 7, 60, 12);
         },
         {{0, over(withAlpha(kWater, 128), 64)}},
         false},
        {"rails on stone: the stone's top takes the rail colour and the light two cells up",
         [](ProjectionTest& t) {
             t.setBlock(5, 7, 60, 1);
             t.setBlock(5, 7, 61, 66);
             t.setSky(5, 7, 61, 10);
         },
         {{0, over(withAlpha(kRail, 180), top)}, {1, over(kStone, shade(64, 60, 0.75))}},
         false},
        {"a rail over air colours the air cell's top",
         [](ProjectionTest& t) {
             t.setBlock(5, 7, 61, 66);
             t.setSky(5, 7, 61, 10);
         },
         {{0, over(withAlpha(kRail, 180), top)}},
         false},
        {"a torch shows its front at full brightness",
         [](ProjectionTest& t) { t.setBlock(5, 7, 60, 50); },
         {{1, kTorch}},
         true},
        {"a flower shows its front lit by its own cell",
         [](ProjectionTest& t) {
             t.setBlock(5, 7, 60, 37);
             t.setSky(5, 7, 60, 9);
         },
         {{1, over(kFlower, shade(40, 60))}},
         false},
    };
    for (const LoneCellCase& lone : cases) {
        for (const Turn turn : kTurns) {
            clearChunk();
            lone.build(*this);
            openSkyFrom(0);
            for (int dayNight = 0; dayNight <= (lone.anyTime ? 2 : 0); ++dayNight) {
                const ImageBuffer image = draw(kObliqueFrame, turn, dayNight);
                const auto [column, row] = topPixel(turn, 5, 7, 60);
                std::vector<ExpectedPixel> expected;
                for (const auto& [offset, colour] : lone.pixels)
                    expected.push_back({column, row + offset, colour});
                expectPixels(image, expected, true,
                             std::string(lone.name) + ", " + describe(turn) + ", daynight " +
                                 std::to_string(dayNight));
            }
        }
    }
}

TEST_F(ObliqueView, WaterUnderAnotherBlockIsNotDrawn) {
    setBlock(5, 7, 60, 9);
    setBlock(5, 7, 61, 9);
    openSkyFrom(0);
    const ImageBuffer image = draw(kObliqueFrame, Turn{0, 0});
    const auto [column, row] = topPixel(Turn{0, 0}, 5, 7, 61);
    // Only the upper cell's surface; the lower cell, whose top pixel lies one row below, is passed over.
    expectPixels(image, {{column, row, over(withAlpha(kWater, 128), 64)}}, true, "water under water");
}

TEST_F(ObliqueView, OnlyBlockDrawsTheChosenBlockBuriedInRockAtFullBrightness) {
    fillLayers(0, 63, 1);
    setBlock(5, 7, 30, 14);
    openSkyFrom(64);
    RenderOptions options;
    options.onlyBlock = 14;
    const ImageBuffer image = draw(kObliqueFrame, options);
    const auto [column, row] = topPixel(Turn{0, 0}, 5, 7, 30);
    // Every brightness is 128: top trunc(102.4 + 12) = 114, front trunc(114.4 x 0.75) = 85.
    expectPixels(image, {{column, row, over(kGoldOre, 114)}, {column, row + 1, over(kGoldOre, 85)}}, true,
                 "onlyBlock 14");
}

TEST_F(ObliqueView, PixelsOutsideTheImageAreNeverWritten) {
    fillLayers(0, 127, 1);
    ImageBuffer image(8, 20);
    RenderOptions options;
    options.style = kStyleOblique;
    // Most of the footprint lies outside: columns -4 to 11, rows -120 to 24.
    drawProjection(image, renderer, -4, -120, options);
    // Inside the image lie the fronts of the nearest row (g = 15, front outside the chunk, in daylight):
    // row 0 is the front of layer 24, row 19 the front of layer 5.
    EXPECT_EQ(image.get(0, 0), over(kStone, shade(64, 24, 0.75)));
    EXPECT_EQ(image.get(7, 19), over(kStone, shade(64, 5, 0.75)));
}

} // namespace
} // namespace ravelin::test
