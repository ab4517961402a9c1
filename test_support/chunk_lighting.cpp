/*
 * Works out sky and block light as two flood fills over one byte per cell, then packs each result
 * into the chunk's nibbles. Both fills queue their starting cells in buckets by light level and
 * let spread() work from the brightest down. The sky pass first sends daylight straight down each
 * column and queues just the cells that may still light a neighbour. The blocks must be final
 * before lightChunk runs, since later edits do not update the light.
 */
#include "chunk_lighting.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ravelin::test_support {

// An id that is not listed counts as solid, so a new see-through block needs a case here or it
// casts full shadow. Lava and glowstone are solid in this sense and still give off light.
std::uint8_t lightOpacity(std::uint8_t id) {
    switch (id) {
    case 0:  // air
    case 6:  // sapling
    case 20: // glass
    case 31: // tall grass
    case 37: // flower
    case 38: // rose
    case 39: // brown mushroom
    case 40: // red mushroom
    case 50: // torch
    case 51: // fire
    case 78: // snow layer
    case 83: // reeds
    case 90: // portal
        return 0;
    case 18: // leaves
        return 1;
    case 8: // water
    case 9:
    case 79: // ice
        return 3;
    default:
        return 15;
    }
}

std::uint8_t lightEmission(std::uint8_t id) {
    switch (id) {
    case 10: // lava
    case 11:
    case 51: // fire
    case 89: // glowstone
    case 91: // jack-o-lantern
        return 15;
    case 50: // torch
        return 14;
    case 62: // lit furnace
        return 13;
    case 90: // portal
        return 11;
    default:
        return 0;
    }
}

namespace {

using Buckets = std::array<std::vector<std::uint16_t>, 16>;

void seed(Buckets& buckets, const std::vector<std::uint8_t>& light, std::size_t cell) {
    // A step costs at least 1, so a cell at level 1 or 0 has nothing to pass on. Cell numbers end
    // at 32767 and fit 16 bits.
    if (light[cell] >= 2) buckets[light[cell]].push_back(static_cast<std::uint16_t>(cell));
}

// Spreads light from the seeded cells to their six neighbours and on, brightest first.
void spread(std::span<const std::uint8_t> ids, std::vector<std::uint8_t>& light, Buckets& buckets) {
    // Light passed on is always dimmer than its source, so pushes go to lower buckets only: the
    // bucket being walked does not grow, and each one is complete when its turn comes.
    for (int level = 15; level >= 2; --level) {
        auto& bucket = buckets[static_cast<std::size_t>(level)];
        for (std::size_t k = 0; k < bucket.size(); ++k) {
            const std::size_t cell = bucket[k];
            // A cell queued at 5 and then raised to 8 by a brighter neighbour was queued again in
            // bucket 8; its old entry here is stale.
            if (light[cell] != level) continue;
            // Undoes cellIndex: cell 2178 is 2048 + 128 + 2, so x 1, z 1, y 2.
            const std::size_t y = cell & 127;
            const std::size_t z = (cell >> 7) & 15;
            const std::size_t x = cell >> 11;
            std::size_t neighbours[6];
            int count = 0;
            // Without these edge checks a step would wrap round: one up from y 127 is y 0 of the
            // next column.
            if (y > 0) neighbours[count++] = cell - 1;
            if (y < 127) neighbours[count++] = cell + 1;
            if (z > 0) neighbours[count++] = cell - 128;
            if (z < 15) neighbours[count++] = cell + 128;
            if (x > 0) neighbours[count++] = cell - 2048;
            if (x < 15) neighbours[count++] = cell + 2048;
            for (int n = 0; n < count; ++n) {
                const std::size_t next = neighbours[n];
                const int opacity = lightOpacity(ids[next]);
                if (opacity >= 15) continue;
                // From level 15, air and leaves both receive 14, water 12.
                const int reached = level - std::max(1, opacity);
                if (reached > light[next]) {
                    light[next] = static_cast<std::uint8_t>(reached);
                    if (reached >= 2)
                        buckets[static_cast<std::size_t>(reached)].push_back(
                            static_cast<std::uint16_t>(next));
                }
            }
        }
        // Emptied so that the block light pass can reuse the same buckets.
        bucket.clear();
    }
}

void pack(const std::vector<std::uint8_t>& light, std::span<std::uint8_t> packed) {
    for (std::size_t k = 0; k < packed.size(); ++k)
        packed[k] = static_cast<std::uint8_t>((light[2 * k] & 0x0F) | ((light[2 * k + 1] & 0x0F) << 4));
}

} // namespace

void lightChunk(ChunkBuilder& chunk, bool hasSky) {
    const std::span<const std::uint8_t> ids = chunk.blocks();
    std::vector<std::uint8_t> light(kChunkCells, 0);

    Buckets buckets;
    if (hasSky) {
        // open[column]: the lowest y from which the column is at full daylight up to the top.
        std::array<int, kChunkSide * kChunkSide> open{};
        for (std::size_t column = 0; column < kChunkCells / kChunkHeight; ++column) {
            // Loss adds up on the way down: below one leaves block the level is 14, and after a
            // water block under that it is 11.
            int level = 15;
            open[column] = kChunkHeight;
            for (int y = kChunkHeight - 1; y >= 0; --y) {
                const std::size_t cell = column * kChunkHeight + static_cast<std::size_t>(y);
                level = std::max(0, level - lightOpacity(ids[cell]));
                light[cell] = static_cast<std::uint8_t>(level);
                // The level never rises again on the way down, so the last y stored is the lowest
                // one at full daylight. A column with a solid top cell keeps 128.
                if (level == 15) open[column] = y;
            }
        }
        // Full daylight only has somewhere to go where a neighbouring column is darker at the same
        // height; dimmer light (under water or leaves) may go anywhere.
        for (std::size_t column = 0; column < open.size(); ++column) {
            const std::size_t z = column % kChunkSide;
            const std::size_t x = column / kChunkSide;
            // If this column is open from 64 and a neighbour from 70, the full-daylight cells
            // 64..69 are seeded and those from 70 up are skipped, as everything beside them is at
            // 15 too.
            int darkBelow = open[column];
            if (z > 0) darkBelow = std::max(darkBelow, open[column - 1]);
            if (z < 15) darkBelow = std::max(darkBelow, open[column + 1]);
            if (x > 0) darkBelow = std::max(darkBelow, open[column - kChunkSide]);
            if (x < 15) darkBelow = std::max(darkBelow, open[column + kChunkSide]);
            for (int y = 0; y < kChunkHeight; ++y) {
                const std::size_t cell = column * kChunkHeight + static_cast<std::size_t>(y);
                if (light[cell] < 15 || y < darkBelow) seed(buckets, light, cell);
            }
        }
        spread(ids, light, buckets);
    }
    // The sky result has to be packed before the block light pass reuses the buffer. Without a sky
    // it is still all zero here.
    pack(light, chunk.packedSkyLight());

    std::fill(light.begin(), light.end(), 0);
    for (std::size_t cell = 0; cell < kChunkCells; ++cell) {
        light[cell] = lightEmission(ids[cell]);
        seed(buckets, light, cell);
    }
    spread(ids, light, buckets);
    pack(light, chunk.packedBlockLight());
}

} // namespace ravelin::test_support
