/*
 * Sets up the drawing state of a run: the constructor fills the opacity table and zeroes the
 * counters, while the cell arrays stay empty until allocate is called, and are empty again after
 * release.
 */
#include "render/map_renderer.h"

#include "render/colour/block_tables.h"

#include <cstddef>

namespace ravelin {

namespace {
// The highest cell index, 127 + 128 x 15 + 2048 x 15 = 32767, is one below this.
constexpr std::size_t kCellCount = 16 * 16 * 128;
} // namespace

void ChunkArrays::allocate() {
    blockLight.assign(kCellCount, 0);
    skyLight.assign(kCellCount, 0);
    blockIds.assign(kCellCount, 0);
    dataValues.assign(kCellCount, 0);
}

void ChunkArrays::release() {
    // swap with empties so the memory itself goes back, not just the sizes
    std::vector<std::uint8_t>().swap(blockLight);
    std::vector<std::uint8_t>().swap(skyLight);
    std::vector<std::uint8_t>().swap(blockIds);
    std::vector<std::uint8_t>().swap(dataValues);
}

MapRenderer::MapRenderer() {
    for (std::size_t id = 0; id < blockAlpha.size(); ++id)
        blockAlpha[id].alpha = blockAlphaValue(static_cast<int>(id));
    blockCounts.fill(0);
    mobCounts.fill(0);
}

} // namespace ravelin
