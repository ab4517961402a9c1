#pragma once
// Cave mode in the three-dimensional views: every cell of the view's loops is coloured by the light
// in it, hidden or not, so hollows without sky light stand out and open air stays clear.

#include "image/colour.h"
#include "render/projection/projection_cell.h"

#include <cstdint>
#include <span>

namespace ravelin {

class MapRenderer;

// The light level l' (0 to 16) that the oblique view shows for a cell. A hollow that no sky light
// reaches shows as 1 whatever light it holds; other cells show their block light plus one when
// they have any. Cells outside the chunk, under the sky, and water and filled cells show nothing.
int obliqueCaveLevel(const MapRenderer& renderer, CellPosition cell);

// The light level l' (0 to 16) of the oblique-angled and isometric views: block light plus one
// when there is any, 1 for an unlit hollow without sky light, else 0; cells outside the chunk, under
// the sky, water, ice and filled cells show nothing.
int diagonalCaveLevel(const MapRenderer& renderer, CellPosition cell);

// Paints one cell of the oblique-angled or isometric view in cave mode: the view's cave sprite at
// (column, row) in the light colour of the cell, shaded by its height.
void paintDiagonalCaveCell(SpritePainter& painter, const MapRenderer& renderer, CellPosition cell, int column,
                           int row, std::span<const SpriteWrite> sprite);

// The oblique cave colour: the height colour of the layer, transparent at level 0.
Colour obliqueCaveColour(int level, int y);

} // namespace ravelin
