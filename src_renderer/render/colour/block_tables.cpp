/*
 * Expands the block registry at compile time into arrays indexed by cell id, which the lookup
 * functions read after a range check. An id outside the arrays gets a fixed fallback instead of an
 * out-of-bounds read.
 */
#include "render/colour/block_tables.h"

#include "world/model/block_registry.h"

#include <array>
#include <cstdint>
#include <utility>

namespace ravelin {

namespace {

using block_registry::kBlocks;

constexpr int kIdCount = block_registry::kCellIdCount;
constexpr int kGrassSideTile = 3;

struct Tables {
    std::array<std::uint8_t, kIdCount> alpha{};
    std::array<std::int16_t, kIdCount> tile{};
    std::array<bool, kIdCount> seeThrough{};
    std::array<std::int16_t, kIdCount> overlay{};
};

constexpr Tables makeTables() {
    Tables tables;
    // Ids the registry does not list keep these defaults: opaque, no tile, not see-through and
    // overlay 0.
    for (int id = 0; id < kIdCount; ++id) {
        tables.alpha[id] = 255;
        tables.tile[id] = -1;
    }
    for (const block_registry::Block& block : kBlocks) {
        tables.alpha[block.id] = block.alpha;
        tables.tile[block.id] = static_cast<std::int16_t>(block.tile);
        tables.seeThrough[block.id] = block.seeThrough;
        tables.overlay[block.id] = static_cast<std::int16_t>(block.overlay);
    }
    return tables;
}

constexpr Tables kTables = makeTables();

constexpr bool inRange(int id) {
    return id >= 0 && id < kIdCount;
}

} // namespace

std::uint8_t blockAlphaValue(int id) {
    // kGrassSidePseudoId equals kIdCount, one past the last entry, so it must be answered before
    // the range check, which would give 0.
    if (id == kGrassSidePseudoId) return 255;
    return inRange(id) ? kTables.alpha[id] : 0;
}

int blockTile(int id) {
    if (id == kGrassSidePseudoId) return kGrassSideTile;
    return inRange(id) ? kTables.tile[id] : -1;
}

bool isSeeThroughId(int id) {
    return inRange(id) && kTables.seeThrough[id];
}

int overlayId(int id) {
    return inRange(id) ? kTables.overlay[id] : 0;
}

} // namespace ravelin
