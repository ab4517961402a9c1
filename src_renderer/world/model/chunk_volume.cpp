#include "world/model/chunk_volume.h"

namespace ravelin {

void ChunkVolume::allocate() {
    const std::size_t cells = cellCount();
    blockLight.assign(cells, 0);
    skyLight.assign(cells, 0);
    blockIds.assign(cells, 0);
    dataValues.assign(cells, 0);
}

void ChunkVolume::release() {
    std::vector<std::uint8_t>().swap(blockLight);
    std::vector<std::uint8_t>().swap(skyLight);
    std::vector<CellId>().swap(blockIds);
    std::vector<std::uint8_t>().swap(dataValues);
}

} // namespace ravelin
