#pragma once
// The cell order of the oblique-angled and isometric views, which turn the chunk by an eighth of a
// turn: layers from the top (128, above the chunk) down, then m from the nearest diagonal to the
// farthest, then n along it. g and m place a cell: the sprite's column grows with g + m, its row
// with g - m. The front z neighbour shows on the sprite's lower left, the front x neighbour on its
// lower right.

#include "options/render_options.h"
#include "render/projection/projection_cell.h"

#include <array>

namespace ravelin {

struct DiagonalCell {
    CellPosition cell;
    int g;
    int m;
    std::array<CellPosition, 2> fronts; // z neighbour, x neighbour
};

// `topLayer` is the first layer walked (128 for all of them).
template <typename Visit> void walkDiagonalCells(const RenderOptions& options, int topLayer, Visit visit) {
    const bool rotated = options.rotate == 1;
    const bool flipped = options.flip == 1;
    const int frontZ = flipped ? -1 : 1;
    const int frontX = rotated ? 1 : -1;
    const bool ascending = rotated && !flipped;
    for (int y = topLayer; y >= 0; --y) {
        for (int m = 0; m < 16; ++m) {
            for (int step = 0; step < 16; ++step) {
                const int n = ascending ? step : 15 - step;
                int x = 15 - n;
                int z = flipped ? m : 15 - m;
                int g = n;
                if (rotated && !flipped) {
                    g = 15 - n;
                } else if (rotated) {
                    x = n;
                }
                visit(DiagonalCell{
                    {x, z, y}, g, m, {CellPosition{x, z + frontZ, y}, CellPosition{x + frontX, z, y}}});
            }
        }
    }
}

} // namespace ravelin
