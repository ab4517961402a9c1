#include "render/block_colour.h"

#include "render/block_tables.h"
#include "render/map_renderer.h"

#include <cstddef>

namespace ravelin {

namespace {

constexpr int kTorchId = 50;
constexpr int kRedstoneTorchId = 76;
constexpr Colour kTorchColour{255, 255, 50, 255};
constexpr Colour kRedstoneTorchColour{255, 0, 0, 255};

} // namespace

Colour blockColour(MapRenderer& renderer, int id, double granularity) {
    // Torches are too small to show their tile's average: they get a bright fixed colour.
    if (id == kTorchId) return kTorchColour;
    if (id == kRedstoneTorchId) return kRedstoneTorchColour;
    const int tile = blockTile(id);
    if (tile < 0) return Colour{0, 0, 0, 0};

    Colour base = renderer.tile(tile, 0);
    base.alpha = id == kGrassSidePseudoId ? 255 : renderer.blockAlpha[static_cast<std::size_t>(id)].alpha;
    // One draw per coloured cell, whatever the granularity, so the sequence of texels that later
    // cells get does not depend on it.
    const int r = renderer.random.next();
    const Colour texel = renderer.tile(tile, 1 + r % 256);
    return blendTexel(base, texel, granularity / 8.0);
}

} // namespace ravelin
