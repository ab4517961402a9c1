#include "world/model/chunk_volume.h"

namespace ravelin {

bool ChunkVolume::setHeight(int minY, int maxY) {
    if (maxY < minY) return false;
    const long long height = static_cast<long long>(maxY) - minY + 1;
    for (int shift = 4; (1 << shift) <= kSectionHeight * kMostSections; ++shift) {
        if (height != (1 << shift)) continue;
        minY_ = minY;
        maxY_ = maxY;
        columnShift_ = shift;
        return true;
    }
    return false;
}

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
