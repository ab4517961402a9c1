#pragma once
// The first work on a chunk: its decoded bytes become the renderer's working arrays (cell ids, the
// data-dependent kinds given their looks' ids, data values, unpacked light), with the filters and
// modes applied at their fixed points, and every cell counted under its cell id.

#include "world/model/block_registry.h"
#include "world/model/chunk_volume.h"

#include <array>
#include <cstdint>

namespace ravelin {

class MapRenderer;
struct DecodedChunk;
struct RenderOptions;

// A chunk's cells counted by slot, a compact number of their cell ids: the 256 stored ids a byte
// holds, then the looks, which are every cell id the chunks of these formats give. Small, as every
// chunk prepared ahead of drawing holds one.
class ChunkCounts {
  public:
    static constexpr int kByteIds = 256;
    static constexpr int kSlots = kByteIds + block_registry::kCellIdCount - block_registry::kFirstLookId;
    // The slot of a cell id that has one (below 256, or a look).
    static constexpr int slotOf(int cellId) {
        return cellId < kByteIds ? cellId : kByteIds + cellId - block_registry::kFirstLookId;
    }
    static constexpr int cellIdOfSlot(int slot) {
        return slot < kByteIds ? slot : block_registry::kFirstLookId + slot - kByteIds;
    }

    void clear() { slots.fill(0); }
    // The count of a cell id: 0 for one that no slot holds.
    std::uint32_t of(int cellId) const {
        const bool held = (cellId >= 0 && cellId < kByteIds) ||
                          (cellId >= block_registry::kFirstLookId && cellId < block_registry::kCellIdCount);
        return held ? slots[static_cast<std::size_t>(slotOf(cellId))] : 0;
    }
    void addTo(BlockCounts& counts) const {
        for (int slot = 0; slot < kSlots; ++slot)
            counts[static_cast<std::size_t>(cellIdOfSlot(slot))] += slots[static_cast<std::size_t>(slot)];
    }

    std::array<std::uint32_t, kSlots> slots{};
};

// Fills `arrays` (grown to their sizes when smaller) and adds the chunk's cells to `counts`. May
// change the Blocks bytes of the buffer (the x-ray and upside-down modes work there). Touches
// nothing else, so worker threads prepare chunks side by side.
void prepareChunkArrays(ChunkVolume& arrays, ChunkCounts& counts, DecodedChunk& chunk,
                        const RenderOptions& options);

// The same into the renderer's arrays and counters.
void prepareChunkArrays(MapRenderer& renderer, DecodedChunk& chunk, const RenderOptions& options);

} // namespace ravelin
