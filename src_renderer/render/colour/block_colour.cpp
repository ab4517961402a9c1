#include "render/colour/block_colour.h"

#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "world/format/block_ids.h"

#include <cstddef>

namespace ravelin {

namespace {

using block_id::kRedstoneTorchOn;
using block_id::kTorch;

constexpr Colour kTorchColour{255, 255, 50, 255};
constexpr Colour kRedstoneTorchColour{255, 0, 0, 255};

// The colour of an id before any texel is mixed in; false when blockColour draws no random number.
bool baseColour(const MapRenderer& renderer, int id, Colour& base) {
    // Torches are too small to show their tile's average: they get a bright fixed colour.
    if (id == kTorch) {
        base = kTorchColour;
        return false;
    }
    if (id == kRedstoneTorchOn) {
        base = kRedstoneTorchColour;
        return false;
    }
    const int tile = blockTile(id);
    if (tile < 0) {
        base = Colour{0, 0, 0, 0};
        return false;
    }
    base = renderer.tile(tile, 0);
    base.alpha = id == kGrassSidePseudoId ? 255 : renderer.blockAlpha[static_cast<std::size_t>(id)].alpha;
    return true;
}

} // namespace

bool blockColourDraws(int id) {
    return id != kTorch && id != kRedstoneTorchOn && blockTile(id) >= 0;
}

PlainBlockColours::PlainBlockColours(const MapRenderer& renderer) {
    for (int id = 0; id < block_registry::kCellIdCount; ++id)
        draws_[slot(id)] = baseColour(renderer, id, colours_[slot(id)]);
    draws_[slot(kGrassSidePseudoId)] =
        baseColour(renderer, kGrassSidePseudoId, colours_[slot(kGrassSidePseudoId)]);
}

Colour blockColour(MapRenderer& renderer, int id, double granularity) {
    Colour base;
    if (!baseColour(renderer, id, base)) return base;
    const int tile = blockTile(id);
    // One draw per coloured cell, whatever the granularity, so the sequence of texels that later
    // cells get does not depend on it.
    const int r = renderer.random.next();
    const Colour texel = renderer.tile(tile, 1 + r % 256);
    return blendTexel(base, texel, granularity / 8.0);
}

} // namespace ravelin
