// The isometric view: every block a small cube of three rows of four pixels, anchored at column
// x0 + 2 x (g + m) and row y0 + 272 + g - m - 2 x y. The top row (A) is the top face, the two rows
// below (B, C) the front z face on the left half and the front x face on the right half.

#include "render/diagonal_walk.h"
#include "render/map_renderer.h"
#include "render/projected_cave.h"
#include "render/projected_views.h"

namespace ravelin {

namespace {

// Pixel Ak is (k, 0), Bk is (k, 1), Ck is (k, 2), for k from -1 to 2.
constexpr SpriteWrite kAirUnderOverlay[] = {
    {0, 0, Paint::Top, ShadeBase::Top, 1.0},
    {-1, 0, Paint::Top, ShadeBase::Top, 0.95},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
    {2, 0, Paint::Top, ShadeBase::Top, 0.85},
};

// A cube: the left half of the top, the two sides, then the right half of the top.
constexpr SpriteWrite kGrass[] = {
    {0, 0, Paint::Top, ShadeBase::Top, 1.0},
    {-1, 0, Paint::Top, ShadeBase::Top, 0.95},
    {0, 1, Paint::GrassSide, ShadeBase::FrontZ, 0.65},
    {1, 1, Paint::GrassSide, ShadeBase::FrontX, 0.5},
    {-1, 1, Paint::GrassSide, ShadeBase::FrontZ, 0.6},
    {2, 1, Paint::GrassSide, ShadeBase::FrontX, 0.55},
    {-1, 2, Paint::GrassSide, ShadeBase::FrontZ, 0.65},
    {2, 2, Paint::GrassSide, ShadeBase::FrontX, 0.5},
    {0, 2, Paint::GrassSide, ShadeBase::FrontZ, 0.6},
    {1, 2, Paint::GrassSide, ShadeBase::FrontX, 0.55},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
    {2, 0, Paint::Top, ShadeBase::Top, 0.85},
};
constexpr SpriteWrite kBlock[] = {
    {0, 0, Paint::Top, ShadeBase::Top, 1.0},      {-1, 0, Paint::Top, ShadeBase::Top, 0.95},
    {0, 1, Paint::Own, ShadeBase::FrontZ, 0.75},  {1, 1, Paint::Own, ShadeBase::FrontX, 0.5},
    {-1, 1, Paint::Own, ShadeBase::FrontZ, 0.6},  {2, 1, Paint::Own, ShadeBase::FrontX, 0.55},
    {-1, 2, Paint::Own, ShadeBase::FrontZ, 0.75}, {2, 2, Paint::Own, ShadeBase::FrontX, 0.5},
    {0, 2, Paint::Own, ShadeBase::FrontZ, 0.6},   {1, 2, Paint::Own, ShadeBase::FrontX, 0.55},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},      {2, 0, Paint::Top, ShadeBase::Top, 0.85},
};

// The twelve pixels of a cube in the order lava and fire are drawn.
struct SpotOffset {
    int column;
    int row;
};
constexpr SpotOffset kCubeOrder[] = {{0, 0},  {-1, 0}, {0, 1}, {1, 1}, {-1, 1}, {2, 1},
                                     {-1, 2}, {2, 2},  {0, 2}, {1, 2}, {1, 0},  {2, 0}};

// Lava glows with its own light: fixed shades whatever the time of day.
constexpr SpriteWrite kLava[] = {
    {0, 0, Paint::Own, ShadeBase::Fixed, 128}, {-1, 0, Paint::Own, ShadeBase::Fixed, 121},
    {0, 1, Paint::Own, ShadeBase::Fixed, 64},  {1, 1, Paint::Own, ShadeBase::Fixed, 83},
    {-1, 1, Paint::Own, ShadeBase::Fixed, 76}, {2, 1, Paint::Own, ShadeBase::Fixed, 70},
    {-1, 2, Paint::Own, ShadeBase::Fixed, 64}, {2, 2, Paint::Own, ShadeBase::Fixed, 83},
    {0, 2, Paint::Own, ShadeBase::Fixed, 76},  {1, 2, Paint::Own, ShadeBase::Fixed, 70},
    {1, 0, Paint::Own, ShadeBase::Fixed, 102}, {2, 0, Paint::Own, ShadeBase::Fixed, 108},
};
// A torch: its flame on top of a wooden stick.
constexpr SpriteWrite kTorch[] = {
    {0, 0, Paint::Own, ShadeBase::Fixed, 128},
    {1, 0, Paint::Own, ShadeBase::Fixed, 128},
    {0, 1, Paint::Planks, ShadeBase::Fixed, 128},
    {1, 1, Paint::Planks, ShadeBase::Fixed, 128},
};
constexpr SpriteWrite kPlant[] = {
    {0, 0, Paint::Own, ShadeBase::Cell, 1.0},
    {1, 0, Paint::Own, ShadeBase::Cell, 1.0},
    {0, 1, Paint::Own, ShadeBase::Cell, 1.0},
    {1, 1, Paint::Own, ShadeBase::Cell, 1.0},
};
// Crops, signs, ladders and unlit redstone torches: a flat strip.
constexpr SpriteWrite kStrip[] = {
    {0, 0, Paint::Own, ShadeBase::Cell, 1.0},
    {1, 0, Paint::Own, ShadeBase::Cell, 0.9},
    {-1, 0, Paint::Own, ShadeBase::Cell, 0.85},
    {2, 0, Paint::Own, ShadeBase::Cell, 0.95},
};
constexpr SpriteWrite kWater[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},   {0, 1, Paint::Shared, ShadeBase::Cell, 0.65},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.5},   {-1, 1, Paint::Shared, ShadeBase::Cell, 0.55},
    {2, 1, Paint::Shared, ShadeBase::Cell, 0.6},   {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
    {-1, 0, Paint::Shared, ShadeBase::Cell, 0.95}, {2, 0, Paint::Shared, ShadeBase::Cell, 0.85},
};
// Cave colouring, with c in the cell's shade base.
constexpr SpriteWrite kCave[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},  {0, 1, Paint::Shared, ShadeBase::Cell, 0.5},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.65}, {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
    {-1, 1, Paint::Shared, ShadeBase::Cell, 0.6}, {2, 1, Paint::Shared, ShadeBase::Cell, 0.55},
    {-1, 2, Paint::Shared, ShadeBase::Cell, 0.5}, {2, 2, Paint::Shared, ShadeBase::Cell, 0.65},
    {0, 2, Paint::Shared, ShadeBase::Cell, 0.6},  {1, 2, Paint::Shared, ShadeBase::Cell, 0.55},
};

constexpr int kFireId = 51;

// Fire flickers: each of its pixels is drawn or left out by a number from the run's one random
// generator, so the pattern differs from cell to cell but not from run to run.
void drawFire(SpritePainter& painter, int column, int row) {
    for (const SpotOffset& spot : kCubeOrder)
        painter.flicker(column + spot.column, row + spot.row);
}

void drawCell(SpritePainter& painter, const MapRenderer& renderer, const ProjectionSettings& settings,
              const DiagonalCell& at, int column, int row) {
    if (plainlyHidden(renderer.arrays.blockIds.data(), settings, at.cell, at.fronts)) return;
    CellFaces faces;
    if (!visibleCell(renderer, settings, at.cell, at.fronts, faces)) return;
    switch (faces.id) {
    case 0:
        painter.paint(column, row, kAirUnderOverlay, faces);
        break;
    case 2:
        painter.paint(column, row, kGrass, faces);
        break;
    case 10:
    case 11:
        painter.paint(column, row, kLava, faces);
        break;
    case kFireId:
        drawFire(painter, column, row);
        break;
    case 50:
    case 76:
        painter.paint(column, row, kTorch, faces);
        break;
    case 37:
    case 38:
    case 39:
    case 40:
        painter.paint(column, row, kPlant, faces);
        break;
    case 59:
    case 63:
    case 65:
    case 75:
        painter.paint(column, row, kStrip, faces);
        break;
    case 8:
    case 9:
    case 79:
        if (diagonalWaterShows(renderer, at.cell, faces.aboveId)) {
            painter.paintShared(column, row, kWater, faces, faces.id);
        }
        break;
    default:
        painter.paint(column, row, kBlock, faces);
        break;
    }
}

} // namespace

void recordIsometric(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options) {
    const ProjectionSettings settings(options);
    SpritePainter painter(sprites, renderer, options.granularity);
    const bool cave = options.cave != 0;
    walkDiagonalCells(options, firstWalkedLayer(renderer, options), [&](const DiagonalCell& at) {
        const int column = 2 * (at.g + at.m);
        const int row = 272 + at.g - at.m - 2 * at.cell.y;
        if (cave) {
            paintDiagonalCaveCell(painter, renderer, at.cell, column, row, kCave);
        } else {
            drawCell(painter, renderer, settings, at, column, row);
        }
    });
}

} // namespace ravelin
