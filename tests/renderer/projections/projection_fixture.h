#pragma once
// A prepared chunk for the three-dimensional views: the renderer's arrays filled by hand, plain
// one-colour tiles (so every draw of a block gives the same colour whatever random texel it picks),
// and where a cell lands in each view, worked out from the turn of the chunk.

#include "options/render_options.h"
#include "image/colour.h"
#include "image/image_buffer.h"
#include "render/map_renderer.h"
#include "render/projection/projected_views.h"
#include "render/top_down/top_down_styles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ravelin::test {

constexpr Colour kTransparentWhite{255, 255, 255, 0};
constexpr Colour kClear{0, 0, 0, 0};

// Tile colours, one per tile used.
constexpr Colour kGrassTop{90, 160, 60, 255};     // tile 0 (grass, id 2)
constexpr Colour kStone{120, 120, 130, 255};      // tile 1
constexpr Colour kDirt{130, 90, 50, 255};         // tile 2 (id 3)
constexpr Colour kGrassSide{110, 120, 60, 255};   // tile 3 (the grass side pseudo-id)
constexpr Colour kPlanks{160, 130, 80, 255};      // tile 4 (id 5)
constexpr Colour kFlower{240, 220, 20, 255};      // tile 13 (id 37)
constexpr Colour kGoldOre{200, 180, 90, 255};     // tile 32 (id 14)
constexpr Colour kDiamondOre{100, 200, 210, 255}; // tile 50 (id 56)
constexpr Colour kCrops{60, 140, 30, 255};        // tile 95 (id 59)
constexpr Colour kRail{150, 140, 120, 255};       // tile 128 (id 66)
constexpr Colour kWater{40, 70, 210, 255};        // tile 253
constexpr Colour kLava{230, 90, 10, 255};         // tile 254
constexpr Colour kFire{250, 170, 30, 255};        // tile 255
constexpr Colour kTorch{255, 255, 50, 255};       // id 50's fixed colour
constexpr Colour kStoneBricks{110, 110, 115, 255}; // tile 54 (id 98)
constexpr Colour kLilyPad{30, 110, 40, 255};      // tile 76 (id 111)
constexpr Colour kVines{40, 90, 20, 255};         // tile 143 (id 106)

inline Colour withAlpha(Colour colour, int alpha) {
    colour.alpha = static_cast<std::uint8_t>(alpha);
    return colour;
}

// One turn of the chunk: the options' rotate and flip.
struct Turn {
    int rotate;
    int flip;
};
constexpr Turn kTurns[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

inline std::string describe(Turn turn) {
    return "rotate " + std::to_string(turn.rotate) + " flip " + std::to_string(turn.flip);
}

// A column of the oblique view: its pixel column m and row g in the turned chunk, as in the top-down
// maps (which the oblique view lifts by the height).
struct ObliqueSpot {
    int m;
    int g;
};
inline ObliqueSpot obliqueSpot(Turn turn, int x, int z) {
    const SpotPixel spot = columnPlacement(x, z, turn.rotate, turn.flip);
    return {spot.column, spot.row};
}

// The diagonal views turn the chunk's x into g (the sprite moves right and down as g grows) and its
// z into m (right and up); without rotate x runs the other way, with flip z does.
struct DiagonalSpot {
    int g;
    int m;
};
inline DiagonalSpot diagonalSpot(Turn turn, int x, int z) {
    return {turn.rotate == 1 ? x : 15 - x, turn.flip == 1 ? z : 15 - z};
}

struct Neighbour {
    int x;
    int z;
};

// The neighbour one row nearer the viewer in the oblique view.
inline Neighbour obliqueFront(Turn turn, int x, int z) {
    const ObliqueSpot here = obliqueSpot(turn, x, z);
    for (const Neighbour step : {Neighbour{1, 0}, Neighbour{-1, 0}, Neighbour{0, 1}, Neighbour{0, -1}}) {
        const ObliqueSpot there = obliqueSpot(turn, (x + step.x + 16) % 16, (z + step.z + 16) % 16);
        if (there.m == here.m && there.g == here.g + 1) return {x + step.x, z + step.z};
    }
    ADD_FAILURE() << "no front neighbour";
    return {x, z};
}

// The diagonal views' two front neighbours: along z the one on the lower left (m one less), along x
// the one on the lower right (g one more).
inline Neighbour diagonalFrontZ(Turn turn, int x, int z) {
    const int step = turn.flip == 1 ? -1 : 1;
    EXPECT_EQ(diagonalSpot(turn, x, z + step).m, diagonalSpot(turn, x, z).m - 1);
    return {x, z + step};
}
inline Neighbour diagonalFrontX(Turn turn, int x, int z) {
    const int step = turn.rotate == 1 ? 1 : -1;
    EXPECT_EQ(diagonalSpot(turn, x + step, z).g, diagonalSpot(turn, x, z).g + 1);
    return {x + step, z};
}

// Shade trunc((0.8 x brightness + 0.4 x y) x factor).
inline int shade(int brightness, int y, double factor = 1.0) {
    return static_cast<int>((0.8 * brightness + 0.4 * y) * factor);
}

// A lone pixel composited over the background.
inline Colour over(Colour colour, int brightness) {
    return compositeOver(kTransparentWhite, colour, brightness);
}

// Image sizes of one chunk at spot (0, 0), with the isometric chunk at column 1 as the driver puts it.
struct ViewFrame {
    int style;
    int width;
    int height;
    int x0;
};
constexpr ViewFrame kObliqueFrame{kStyleOblique, 16, 145, 0};
constexpr ViewFrame kObliqueAngledFrame{kStyleObliqueAngled, 32, 304, 0};
constexpr ViewFrame kIsometricFrame{kStyleIsometric, 64, 512, 1};

struct ExpectedPixel {
    int column;
    int row;
    Colour colour;
};

// Checks the listed pixels; with `restUntouched` every other pixel must still be transparent white.
inline void expectPixels(const ImageBuffer& image, const std::vector<ExpectedPixel>& expected,
                         bool restUntouched, const std::string& context) {
    std::set<std::pair<int, int>> listed;
    for (const ExpectedPixel& pixel : expected) {
        listed.insert({pixel.column, pixel.row});
        EXPECT_EQ(image.get(pixel.column, pixel.row), pixel.colour)
            << context << ": pixel (" << pixel.column << ", " << pixel.row << ")";
    }
    if (!restUntouched) return;
    int touched = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (listed.count({column, row}) == 0 && image.get(column, row) != kTransparentWhite) ++touched;
    EXPECT_EQ(touched, 0) << context << ": pixels drawn beyond the expected ones";
}

// Public members, so that tables of cases can build their chunks.
class ProjectionTest : public ::testing::Test {
  public:
    void SetUp() override {
        renderer.arrays.allocate();
        paintTile(0, kGrassTop);
        paintTile(1, kStone);
        paintTile(2, kDirt);
        paintTile(3, kGrassSide);
        paintTile(4, kPlanks);
        paintTile(13, kFlower);
        paintTile(32, kGoldOre);
        paintTile(50, kDiamondOre);
        paintTile(95, kCrops);
        paintTile(54, kStoneBricks);
        paintTile(76, kLilyPad);
        paintTile(128, kRail);
        paintTile(143, kVines);
        paintTile(253, kWater);
        paintTile(254, kLava);
        paintTile(255, kFire);
    }
    void paintTile(int tile, Colour colour) {
        for (int entry = 0; entry < kTileEntries; ++entry)
            renderer.tile(tile, entry) = colour;
    }
    std::size_t index(int x, int z, int y) const { return renderer.arrays.index(x, y, z); }
    void setBlock(int x, int z, int y, int id) {
        renderer.arrays.blockIds[index(x, z, y)] = static_cast<CellId>(id);
    }
    void setSky(int x, int z, int y, int level) {
        renderer.arrays.skyLight[index(x, z, y)] = static_cast<std::uint8_t>(level);
    }
    void setLight(int x, int z, int y, int level) {
        renderer.arrays.blockLight[index(x, z, y)] = static_cast<std::uint8_t>(level);
    }
    // Every cell from y0 to y1 holds `id`.
    void fillLayers(int y0, int y1, int id) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = y0; y <= y1; ++y)
                    setBlock(x, z, y, id);
    }
    // Full sky light in every air cell from yFrom up.
    void openSkyFrom(int yFrom) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = yFrom; y < 128; ++y)
                    if (renderer.arrays.blockIds[index(x, z, y)] == 0) setSky(x, z, y, 15);
    }

    // Empties the chunk: air everywhere, no light.
    void clearChunk() {
        renderer.arrays.release();
        renderer.arrays.allocate();
    }
    ImageBuffer draw(const ViewFrame& frame, RenderOptions options) {
        options.style = frame.style;
        ImageBuffer image(frame.width, frame.height);
        drawProjection(image, renderer, frame.x0, 0, options);
        return image;
    }
    ImageBuffer draw(const ViewFrame& frame, Turn turn, int dayNight = 0) {
        RenderOptions options;
        options.rotate = turn.rotate;
        options.flip = turn.flip;
        options.dayNight = dayNight;
        return draw(frame, options);
    }

    MapRenderer renderer;
};

} // namespace ravelin::test
