#pragma once
// The per-id tables of drawing: opacity, tile, see-through and flat-overlay ids, one entry for
// every cell id, built at compile time from the block registry. Here, so that the views that ask
// them for every cell they draw have them inlined.

#include "world/model/block_registry.h"

#include <array>
#include <cstdint>

namespace ravelin {

// The side of a grass block, drawn with tile 3: an id past every cell id.
constexpr int kGrassSidePseudoId = block_registry::kCellIdCount;
constexpr int kCaveFillId = block_registry::kCaveFill;

namespace block_tables {

inline constexpr int kIdCount = block_registry::kCellIdCount;
inline constexpr int kGrassSideTile = 3;

struct Tables {
    std::array<std::uint8_t, kIdCount> alpha{};
    std::array<std::int16_t, kIdCount> tile{};
    std::array<bool, kIdCount> seeThrough{};
    std::array<std::int16_t, kIdCount> overlay{};
};

constexpr Tables makeTables() {
    Tables tables;
    for (int id = 0; id < kIdCount; ++id) {
        tables.alpha[id] = 255;
        tables.tile[id] = -1;
    }
    for (const block_registry::Block& block : block_registry::kBlocks) {
        tables.alpha[block.id] = block.alpha;
        tables.tile[block.id] = static_cast<std::int16_t>(block.tile);
        tables.seeThrough[block.id] = block.seeThrough;
        tables.overlay[block.id] = static_cast<std::int16_t>(block.overlay);
    }
    return tables;
}

inline constexpr Tables kTables = makeTables();

constexpr bool inRange(int id) { return static_cast<unsigned>(id) < static_cast<unsigned>(kIdCount); }

} // namespace block_tables

// The alpha a block's colour gets (0 to 255).
constexpr std::uint8_t blockAlphaValue(int id) {
    if (id == kGrassSidePseudoId) return 255;
    return block_tables::inRange(id) ? block_tables::kTables.alpha[id] : 0;
}

// The tile of the atlas that colours the id, or -1 when it has none. Takes kGrassSidePseudoId too.
constexpr int blockTile(int id) {
    if (id == kGrassSidePseudoId) return block_tables::kGrassSideTile;
    return block_tables::inRange(id) ? block_tables::kTables.tile[id] : -1;
}

// True for the ids a viewer sees through (air, water, glass, torches, rails, leaves...).
constexpr bool isSeeThroughId(int id) { return block_tables::inRange(id) && block_tables::kTables.seeThrough[id]; }

// The colour id of a flat overlay (rails, wires, plates, snow cover...) lying on the block below:
// the id itself, snow (78) giving snow block (80); 0 when the id is not a flat overlay.
constexpr int overlayId(int id) { return block_tables::inRange(id) ? block_tables::kTables.overlay[id] : 0; }

} // namespace ravelin
