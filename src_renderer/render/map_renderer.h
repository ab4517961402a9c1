#pragma once
// The per-run drawing state: chunk sizes, opacity and tile colour tables, the working arrays of
// the chunk being drawn, the run's counters and its random generator.

#include "image/colour.h"
#include "render/colour/block_tables.h"
#include "render/colour/crt_random.h"
#include "world/format/decoded_chunk.h"
#include "world/model/chunk_volume.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin {

constexpr int kTileCount = 256;
constexpr int kTileEntries = 257; // entry 0 the average, entries 1..256 the texels row by row

class MapRenderer {
  public:
    MapRenderer(); // zeroes the counters; tiles start transparent white

    int chunkSizeX = 16;
    int chunkSizeZ = 16;
    int chunkSizeY = 128;

    // Every cell id's alpha (only the alpha of each entry is used): one table for every renderer,
    // as the workers each have one.
    static constexpr std::array<Colour, block_registry::kCellIdCount> blockAlpha = [] {
        std::array<Colour, block_registry::kCellIdCount> alpha{};
        for (std::size_t id = 0; id < alpha.size(); ++id)
            alpha[id].alpha = blockAlphaValue(static_cast<int>(id));
        return alpha;
    }();
    std::vector<Colour> tileColours = std::vector<Colour>(kTileCount * kTileEntries);
    ChunkVolume arrays;
    BlockCounts blockCounts{};
    MobCounts mobCounts{};
    CrtRandom random;

    Colour& tile(int tileIndex, int entry) { return tileColours[tileIndex * kTileEntries + entry]; }
    const Colour& tile(int tileIndex, int entry) const { return tileColours[tileIndex * kTileEntries + entry]; }
};

} // namespace ravelin
