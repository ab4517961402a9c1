/*
 * Sizes and frees a chunk's cell arrays and derives its height map from the block ids. setHeight
 * fixes the shift that the cell arithmetic builds on, so it comes before allocate, and findHeights
 * follows once the ids are filled.
 */
#include "world/model/chunk_volume.h"

#include <cstring>

namespace ravelin {

bool ChunkVolume::setHeight(int minY, int maxY) {
    if (maxY < minY) return false;
    // Widened first, since the difference of extreme bounds can overflow an int.
    const long long height = static_cast<long long>(maxY) - minY + 1;
    for (int shift = 4; (1 << shift) <= kSectionHeight * kMostSections; ++shift) {
        // 0 to 127 gives 128 layers and matches at shift 7; 0 to 99 gives 100 and matches none.
        if (height != (1 << shift)) continue;
        minY_ = minY;
        maxY_ = maxY;
        columnShift_ = shift;
        return true;
    }
    return false;
}

void ChunkVolume::findHeights() {
    const int layers = height();
    // Without this, released ids would be read out of bounds.
    if (blockIds.size() < cellCount()) {
        heights_.fill(static_cast<std::int16_t>(minY_));
        return;
    }
    // Air is 0: the air over a column (most of it above the ground) is passed a word at a time.
    constexpr int kPerWord = static_cast<int>(sizeof(std::uint64_t) / sizeof(CellId));
    for (int place = 0; place < kColumns; ++place) {
        const CellId* const cells = column(place);
        int top = layers;
        while (top >= kPerWord) {
            std::uint64_t word;
            std::memcpy(&word, cells + top - kPerWord, sizeof word);
            // One of these four cells is not air; the single steps below find the highest.
            if (word != 0) break;
            top -= kPerWord;
        }
        while (top > 0 && cells[top - 1] == 0) --top;
        heights_[static_cast<std::size_t>(place)] = static_cast<std::int16_t>(minY_ + top);
    }
}

void ChunkVolume::allocate() {
    const std::size_t cells = cellCount();
    blockLight.assign(cells, 0);
    skyLight.assign(cells, 0);
    blockIds.assign(cells, 0);
    dataValues.assign(cells, 0);
    heights_.fill(static_cast<std::int16_t>(minY_));
}

void ChunkVolume::release() {
    // Swapping with a temporary frees the capacity, which clear() would keep; heights_ stays as it
    // was.
    std::vector<std::uint8_t>().swap(blockLight);
    std::vector<std::uint8_t>().swap(skyLight);
    std::vector<CellId>().swap(blockIds);
    std::vector<std::uint8_t>().swap(dataValues);
}

} // namespace ravelin
