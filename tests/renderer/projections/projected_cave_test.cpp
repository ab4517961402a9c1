// Cave mode: every cell of the views is coloured by the light in it. Rock without light and open air
// under the sky give colours of alpha 0, which only clear the background; hollows without sky light
// show in the colour of their light level.

#include "projection_fixture.h"

#include "render/top_down/cave_view.h"
#include "render/projection/projected_cave.h"

namespace ravelin::test {
namespace {

// One feature buried in rock (stone from y 0 to 63, open sky above), and the light level l' each
// view gives it.
struct Feature {
    const char* name;
    int id;
    int blockLight;
    int obliqueLevel;  // oblique: any see-through cell without sky light shows as 1
    int diagonalLevel; // oblique-angled and isometric: the block light + 1 when there is any
    bool topDownSeen;  // the top-down cave view shows only see-through cells
};
constexpr int kX = 5, kZ = 7, kY = 40;
const Feature kFeatures[] = {
    {"an unlit hollow", 0, 0, 1, 1, true},
    {"a torch-lit hollow", 0, 6, 1, 7, true},
    {"glowstone in the rock", 89, 15, 16, 16, false},
    {"lava in the rock", 10, 15, 1, 16, true},
    {"water in the rock", 9, 0, 0, 0, true},
};

class ProjectedCave : public ProjectionTest {
  public:
    void build(const Feature& feature) {
        clearChunk();
        fillLayers(0, 63, 1);
        openSkyFrom(64);
        setBlock(kX, kZ, kY, feature.id);
        setLight(kX, kZ, kY, feature.blockLight);
    }
    ImageBuffer drawCave(const ViewFrame& frame, Turn turn) {
        RenderOptions options;
        options.cave = 1;
        options.rotate = turn.rotate;
        options.flip = turn.flip;
        options.dayNight = 2; // cave colours do not depend on the time of day
        return draw(frame, options);
    }
};

// A pixel whose earlier writes all had alpha 0.
Colour firstColour(Colour colour, int shade) {
    return compositeOver(kClear, colour, shade);
}

TEST_F(ProjectedCave, ObliqueShowsTheHeightColourBrightenedByTheLightLevel) {
    for (const Feature& feature : kFeatures) {
        build(feature);
        for (const Turn turn : kTurns) {
            const ImageBuffer image = drawCave(kObliqueFrame, turn);
            const ObliqueSpot spot = obliqueSpot(turn, kX, kZ);
            const int c = 4 * feature.obliqueLevel + 128;
            const Colour colour = withAlpha(heightColour(kY), feature.obliqueLevel > 0 ? 255 : 0);
            const std::string context = std::string(feature.name) + ", " + describe(turn);
            expectPixels(image,
                         {{spot.m, 128 + spot.g - kY, firstColour(colour, c)},
                          {spot.m, 129 + spot.g - kY, firstColour(colour, static_cast<int>(c * 0.5))}},
                         false, context);
            // The layer above the chunk clears the whole footprint: nothing there stays white.
            EXPECT_EQ(image.get(spot.m, 0), kClear) << context;
        }
    }
}

TEST_F(ProjectedCave, ObliqueShadeAboveFullBrightnessWrapsChannelsToTheirLowByte) {
    build(kFeatures[2]);
    const ImageBuffer image = drawCave(kObliqueFrame, Turn{0, 0});
    // Height colour of y 40 is (0, 255, 192); at shade 192 green 382 keeps 126 and blue 288 keeps 32.
    EXPECT_EQ(image.get(kX, 128 + kZ - kY), (Colour{0, 126, 32, 255}));
}

TEST_F(ProjectedCave, ObliqueAngledShowsTheLightColourOfTheHollow) {
    const int c = static_cast<int>(0.5 * kY + 64);
    for (const Feature& feature : kFeatures) {
        build(feature);
        const Colour colour = caveLightColour(feature.diagonalLevel, feature.id);
        for (const Turn turn : kTurns) {
            const ImageBuffer image = drawCave(kObliqueAngledFrame, turn);
            const DiagonalSpot spot = diagonalSpot(turn, kX, kZ);
            const int column = spot.g + spot.m;
            const int row = 144 + spot.g - spot.m - kY;
            expectPixels(image,
                         {{column, row, firstColour(colour, c)},
                          {column, row + 1, firstColour(colour, static_cast<int>(c * 0.5))},
                          {column + 1, row + 1, firstColour(colour, static_cast<int>(c * 0.65))},
                          {column + 1, row, firstColour(colour, static_cast<int>(c * 0.8))}},
                         false, std::string(feature.name) + ", " + describe(turn));
        }
    }
}

TEST_F(ProjectedCave, IsometricShowsTheLightColourOfTheHollow) {
    const int c = static_cast<int>(0.5 * kY + 64);
    for (const Feature& feature : kFeatures) {
        build(feature);
        const Colour colour = caveLightColour(feature.diagonalLevel, feature.id);
        for (const Turn turn : kTurns) {
            const ImageBuffer image = drawCave(kIsometricFrame, turn);
            const DiagonalSpot spot = diagonalSpot(turn, kX, kZ);
            const int column = 1 + 2 * (spot.g + spot.m);
            const int row = 272 + spot.g - spot.m - 2 * kY;
            const auto shaded = [&](double factor) {
                return firstColour(colour, static_cast<int>(c * factor));
            };
            expectPixels(image,
                         {{column, row, shaded(1.0)},
                          {column, row + 1, shaded(0.5)},
                          {column + 1, row + 1, shaded(0.65)},
                          {column + 1, row, shaded(0.8)},
                          {column - 1, row + 1, shaded(0.6)},
                          {column + 2, row + 1, shaded(0.55)},
                          {column - 1, row + 2, shaded(0.5)},
                          {column + 2, row + 2, shaded(0.65)},
                          {column, row + 2, shaded(0.6)},
                          {column + 1, row + 2, shaded(0.55)}},
                         false, std::string(feature.name) + ", " + describe(turn));
            // Outside the footprint the background stays white.
            EXPECT_EQ(image.get(0, 0), kTransparentWhite);
        }
    }
}

TEST_F(ProjectedCave, TopDownShowsTheHighestHollowWithoutSkyLight) {
    const int c = static_cast<int>(0.5 * kY + 64);
    for (const Feature& feature : kFeatures) {
        build(feature);
        for (const Turn turn : kTurns) {
            RenderOptions options;
            options.cave = 1;
            options.rotate = turn.rotate;
            options.flip = turn.flip;
            ImageBuffer image(16, 16);
            drawTopDownCave(image, renderer, 0, 0, options);
            const SpotPixel spot = columnPlacement(kX, kZ, turn.rotate, turn.flip);
            const Colour expected =
                feature.topDownSeen
                    ? compositeOver(kTransparentWhite,
                                    caveLightColour(feature.id == 9 ? 0 : feature.blockLight + 1, feature.id),
                                    c)
                    : kTransparentWhite;
            EXPECT_EQ(image.get(spot.column, spot.row), expected) << feature.name << ", " << describe(turn);
        }
    }
}

TEST(ProjectedCaveLevels, OutsideTheChunkUnderTheSkyAndFilledCellsShowNothing) {
    MapRenderer renderer;
    renderer.arrays.allocate();
    const auto put = [&](int y, int id, int sky, int light) {
        const std::size_t index = renderer.arrays.index(4, y, 3);
        renderer.arrays.blockIds[index] = static_cast<CellId>(id);
        renderer.arrays.skyLight[index] = static_cast<std::uint8_t>(sky);
        renderer.arrays.blockLight[index] = static_cast<std::uint8_t>(light);
    };
    put(10, 0, 4, 9);   // air under the sky
    put(11, kCaveFillId, 0, 9);
    put(12, 79, 0, 9);  // ice: seen in the oblique view only
    put(13, 1, 0, 0);   // unlit rock
    put(14, 1, 0, 3);   // lit rock
    struct Case {
        int y;
        int oblique;
        int diagonal;
    };
    const Case cases[] = {{10, 0, 0}, {11, 0, 0}, {12, 1, 0}, {13, 0, 0}, {14, 4, 4}, {128, 0, 0}};
    for (const Case& one : cases) {
        EXPECT_EQ(obliqueCaveLevel(renderer, CellPosition{4, 3, one.y}), one.oblique) << "y " << one.y;
        EXPECT_EQ(diagonalCaveLevel(renderer, CellPosition{4, 3, one.y}), one.diagonal) << "y " << one.y;
    }
    EXPECT_EQ(obliqueCaveColour(0, 64), (Colour{0, 255, 0, 0}));
    EXPECT_EQ(obliqueCaveColour(3, 64), (Colour{0, 255, 0, 255}));
}

} // namespace
} // namespace ravelin::test
