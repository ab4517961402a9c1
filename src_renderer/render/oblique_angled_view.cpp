// The oblique-angled view: the map turned by an eighth of a turn, every block a 2 x 2 sprite whose
// top-left pixel P00 lies at column x0 + g + m, row y0 + 144 + g - m - y. The upper pixels of a cell
// are the lower pixels of the cell above it, which is drawn first and so stays in front.

#include "render/diagonal_walk.h"
#include "render/map_renderer.h"
#include "render/projected_cave.h"
#include "render/projected_views.h"

namespace ravelin {

namespace {

// Pixels: P00 (0, 0), P01 (1, 0), P10 (0, 1), P11 (1, 1). The front z face lands on P10, the
// front x face on P11.
constexpr SpriteWrite kAirUnderOverlay[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0}};
constexpr SpriteWrite kGrass[] = {
    {1, 1, Paint::Top, ShadeBase::Top, 1.0},
    {0, 1, Paint::Dirt, ShadeBase::FrontZ, 0.65},
    {1, 1, Paint::Dirt, ShadeBase::FrontX, 0.5},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
};
// Lava glows with its own light: fixed shades whatever the time of day.
constexpr SpriteWrite kLava[] = {
    {0, 0, Paint::Own, ShadeBase::Fixed, 128},
    {0, 1, Paint::Own, ShadeBase::Fixed, 64},
    {1, 1, Paint::Own, ShadeBase::Fixed, 83},
    {1, 0, Paint::Own, ShadeBase::Fixed, 102},
};
constexpr SpriteWrite kLightSource[] = {{0, 1, Paint::Own, ShadeBase::Fixed, 128}};
constexpr SpriteWrite kUpright[] = {{0, 1, Paint::Own, ShadeBase::Cell, 1.0}};
constexpr SpriteWrite kWater[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},
    {0, 1, Paint::Shared, ShadeBase::Cell, 0.65},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.5},
    {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
};
constexpr SpriteWrite kBlock[] = {
    {1, 1, Paint::Top, ShadeBase::Top, 1.0},
    {0, 1, Paint::Own, ShadeBase::FrontZ, 0.75},
    {1, 1, Paint::Own, ShadeBase::FrontX, 0.5},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
};
// Cave colouring, with c in the cell's shade base.
constexpr SpriteWrite kCave[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},
    {0, 1, Paint::Shared, ShadeBase::Cell, 0.5},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.65},
    {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
};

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
    case 50:
    case 51:
    case 76:
        painter.paint(column, row, kLightSource, faces);
        break;
    case 37:
    case 38:
    case 39:
    case 40:
    case 59:
    case 63:
    case 65:
    case 75:
        painter.paint(column, row, kUpright, faces);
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

void recordObliqueAngled(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options) {
    const ProjectionSettings settings(options);
    SpritePainter painter(sprites, renderer, options.granularity);
    const bool cave = options.cave != 0;
    walkDiagonalCells(options, firstWalkedLayer(renderer, options), [&](const DiagonalCell& at) {
        const int column = at.g + at.m;
        const int row = 144 + at.g - at.m - at.cell.y;
        if (cave) {
            paintDiagonalCaveCell(painter, renderer, at.cell, column, row, kCave);
        } else {
            drawCell(painter, renderer, settings, at, column, row);
        }
    });
}

} // namespace ravelin
