#pragma once
// The per-id tables of drawing: opacity, tile, see-through and flat-overlay ids.

#include "world/model/block_registry.h"

#include <cstdint>

namespace ravelin {

constexpr int kGrassSidePseudoId = 1003; // the side of a grass block, drawn with tile 3
constexpr int kCaveFillId = block_registry::kCaveFill;

// The alpha a block's colour gets (0 to 255).
std::uint8_t blockAlphaValue(int id);

// The tile of the atlas that colours the id, or -1 when it has none. Takes kGrassSidePseudoId too.
int blockTile(int id);

// True for the ids a viewer sees through (air, water, glass, torches, rails, leaves...).
bool isSeeThroughId(int id);

// The colour id of a flat overlay (rails, wires, plates, snow cover...) lying on the block below:
// the id itself, snow (78) giving snow block (80); 0 when the id is not a flat overlay.
int overlayId(int id);

} // namespace ravelin
