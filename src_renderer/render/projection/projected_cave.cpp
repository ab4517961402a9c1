/*
 * Turns a cell's sky light, block light and id into a cave level and that level into a colour,
 * which the diagonal views paint here as one sprite per cell while the oblique view takes level
 * and colour separately.
 */
#include "render/projection/projected_cave.h"

#include "render/colour/block_tables.h"
#include "render/colour/cell_lighting.h"
#include "render/map_renderer.h"
#include "render/top_down/cave_view.h"
#include "render/top_down/top_down_styles.h"
#include "world/format/block_ids.h"

namespace ravelin {

namespace {

bool insideChunk(const MapRenderer& renderer, CellPosition cell) {
    return renderer.arrays.inside(cell.x, cell.y, cell.z);
}

// Call only after insideChunk: cave walks start at maxY() + 1, a layer outside the arrays.
std::size_t cellIndex(const MapRenderer& renderer, CellPosition cell) {
    return renderer.arrays.index(cell.x, cell.y, cell.z);
}

} // namespace

int obliqueCaveLevel(const MapRenderer& renderer, CellPosition cell) {
    if (!insideChunk(renderer, cell)) return 0;
    const std::size_t index = cellIndex(renderer, cell);
    const int id = renderer.arrays.blockIds[index];
    if (renderer.arrays.skyLight[index] != 0 || block_id::isWater(id) || id == kCaveFillId) return 0;
    // Tested before the light, unlike in diagonalCaveLevel: a see-through cell with block light 7
    // gives 1 here, 8 there.
    if (isSeeThroughId(id)) return 1;
    const int light = renderer.arrays.blockLight[index];
    return light > 0 ? light + 1 : 0;
}

int diagonalCaveLevel(const MapRenderer& renderer, CellPosition cell) {
    if (!insideChunk(renderer, cell)) return 0;
    const std::size_t index = cellIndex(renderer, cell);
    const int id = renderer.arrays.blockIds[index];
    if (renderer.arrays.skyLight[index] != 0 || block_id::isWater(id) || id == block_id::kIce ||
        id == kCaveFillId)
        return 0;
    const int light = renderer.arrays.blockLight[index];
    if (light > 0) return light + 1;
    return isSeeThroughId(id) ? 1 : 0;
}

// The sprite list holds a single fixedSprite for its whole replay, so every cave cell of one list
// must pass the same sprite.
void paintDiagonalCaveCell(SpritePainter& painter, const MapRenderer& renderer, CellPosition cell, int column,
                           int row, std::span<const SpriteWrite> sprite) {
    CellFaces faces;
    // Truncated: layer 63 gives 95, which a write of factor 0.5 shades at 47.
    faces.cell = static_cast<int>(0.5 * cell.y + 64);
    painter.paintFixed(
        column, row, sprite, faces,
        caveLightColour(diagonalCaveLevel(renderer, cell), blockAt(renderer, cell.x, cell.z, cell.y)));
}

Colour obliqueCaveColour(int level, int y) {
    Colour colour = heightColour(y);
    // The level only switches the colour on: 1 and 16 look alike.
    colour.alpha = level > 0 ? 255 : 0;
    return colour;
}

} // namespace ravelin
