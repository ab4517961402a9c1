// The oblique view: every block is lifted by its height, so a cell shows its top at row
// y0 + 128 + g - y and its front face one row lower, where g is the cell's row in the turned chunk.

#include "cli/render_options.h"
#include "render/map_renderer.h"
#include "render/projected_cave.h"
#include "render/projected_views.h"
#include "render/projection_cell.h"

#include <span>

namespace ravelin {

namespace {

// A sprite is the top pixel T (row 0) and the front pixel F below it (row 1).
constexpr SpriteWrite kAirUnderOverlay[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0}};
constexpr SpriteWrite kGrass[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0},
                                  {0, 1, Paint::Dirt, ShadeBase::FrontZ, 0.75}};
// Lava glows with its own light: fixed shades whatever the time of day.
constexpr SpriteWrite kLava[] = {{0, 0, Paint::Own, ShadeBase::Fixed, 128},
                                 {0, 1, Paint::Own, ShadeBase::Fixed, 64}};
constexpr SpriteWrite kLightSource[] = {{0, 1, Paint::Own, ShadeBase::Fixed, 128}};
constexpr SpriteWrite kUpright[] = {{0, 1, Paint::Own, ShadeBase::Cell, 1.0}};
constexpr SpriteWrite kWaterSurface[] = {{0, 0, Paint::Shared, ShadeBase::AboveBrightness, 1.0}};
constexpr SpriteWrite kBlock[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0},
                                  {0, 1, Paint::Own, ShadeBase::FrontZ, 0.75}};

// Cave colouring: T at c, F at half of it.
constexpr SpriteWrite kCave[] = {{0, 0, Paint::Shared, ShadeBase::Cell, 1.0},
                                 {0, 1, Paint::Shared, ShadeBase::Cell, 0.5}};

// A cell of the turned chunk: local x and z, its row g, and its front neighbour's offset.
struct ObliqueCell {
    int x;
    int z;
    int g;
    int frontX;
    int frontZ;
};

// n counts rows from the front (g from 15 down to 0), m counts columns from the left.
ObliqueCell obliqueCell(bool rotated, bool flipped, int n, int m) {
    if (!rotated && !flipped) return {m, n, n, 0, 1};
    if (rotated && !flipped) return {n, 15 - m, n, 1, 0};
    if (!rotated) return {15 - m, n, 15 - n, 0, -1};
    return {n, m, 15 - n, -1, 0};
}

void drawCell(SpritePainter& painter, const MapRenderer& renderer, const ProjectionSettings& settings,
              CellPosition cell, CellPosition front, int column, int row) {
    const std::span<const CellPosition> fronts(&front, 1);
    if (plainlyHidden(renderer.arrays.blockIds.data(), settings, cell, fronts)) return;
    CellFaces faces;
    if (!visibleCell(renderer, settings, cell, fronts, faces)) return;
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
        // Only the surface of water or ice is drawn, half transparent, lit by the light above it.
        if (faces.aboveId == 0) {
            painter.paintShared(column, row, kWaterSurface, faces, faces.id);
        }
        break;
    default:
        painter.paint(column, row, kBlock, faces);
        break;
    }
}

} // namespace

void recordOblique(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options) {
    const ProjectionSettings settings(options);
    SpritePainter painter(sprites, renderer, options.granularity);
    const bool rotated = options.rotate == 1;
    const bool flipped = options.flip == 1;
    const bool cave = options.cave != 0;
    // Layer 128 lies above the chunk and holds only air; in cave mode its cells still colour the
    // background, and otherwise the walk starts at the highest block.
    for (int y = firstWalkedLayer(renderer, options); y >= 0; --y) {
        for (int step = 0; step < 16; ++step) {
            const int n = flipped ? step : 15 - step;
            for (int m = 0; m < 16; ++m) {
                const ObliqueCell at = obliqueCell(rotated, flipped, n, m);
                const CellPosition cell{at.x, at.z, y};
                const int column = m;
                const int row = 128 + at.g - y;
                if (cave) {
                    const int level = obliqueCaveLevel(renderer, cell);
                    CellFaces faces;
                    faces.cell = 4 * level + 128;
                    painter.paintFixed(column, row, kCave, faces, obliqueCaveColour(level, y));
                } else {
                    drawCell(painter, renderer, settings, cell,
                             CellPosition{at.x + at.frontX, at.z + at.frontZ, y}, column, row);
                }
            }
        }
    }
}

} // namespace ravelin
