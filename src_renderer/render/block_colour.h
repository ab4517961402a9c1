#pragma once

#include "render/colour.h"

namespace ravelin {

class MapRenderer;

// The colour with which a cell or face of block `id` is composited: the tile's average with the
// block's alpha, roughened by one random texel of the tile with weight granularity / 8. Torches
// have fixed colours; ids without a tile give (0, 0, 0, 0). Draws one random number only when the
// id has a tile.
Colour blockColour(MapRenderer& renderer, int id, double granularity);

} // namespace ravelin
