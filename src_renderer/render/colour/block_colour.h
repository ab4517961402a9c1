#pragma once

#include "image/colour.h"
#include "world/model/block_registry.h"

#include <array>

namespace ravelin {

class MapRenderer;

// The colour with which a cell or face of block `id` is composited: the tile's average with the
// block's alpha, roughened by one random texel of the tile with weight granularity / 8. Torches
// have fixed colours; ids without a tile give (0, 0, 0, 0). Draws one random number only when the
// id has a tile.
Colour blockColour(MapRenderer& renderer, int id, double granularity);

// Whether blockColour draws a random number for the id (it does for every id with a tile but the
// two torches).
bool blockColourDraws(int id);

// blockColour without texture noise (granularity 0), for every id, looked up instead of computed:
// each colour is the tile's average with the block's alpha, and `draws` tells whether blockColour
// would draw a random number for the id.
class PlainBlockColours {
  public:
    explicit PlainBlockColours(const MapRenderer& renderer);

    Colour colour(int id) const { return colours_[slot(id)]; }
    bool draws(int id) const { return draws_[slot(id)]; }

  private:
    static constexpr int kGrassSideSlot = block_registry::kCellIdCount;
    static int slot(int id) { return id >= 0 && id < kGrassSideSlot ? id : kGrassSideSlot; }
    std::array<Colour, kGrassSideSlot + 1> colours_{};
    std::array<bool, kGrassSideSlot + 1> draws_{};
};

} // namespace ravelin
