#include "render/chunk_preparation.h"

#include "options/render_options.h"
#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "world/format/block_ids.h"
#include "world/format/decoded_chunk.h"
#include "world/model/block_registry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace ravelin {

namespace {

// The arrays of Alpha and McRegion chunks lie in the volume's own order, 128 layers from y 0: a
// stored column is the volume's column at the same start.
constexpr std::size_t kColumnHeight = 128;
constexpr int kColumns = ChunkVolume::kColumns;
constexpr std::uint8_t kFullLight = 15;

using namespace block_id;

// The array at `offset`, or at the start of the buffer when it would not fit (the scan never
// reports such an offset; this keeps a hand-made chunk from reading past the buffer).
std::size_t fittingOffset(const DecodedChunk& chunk, std::size_t offset, std::size_t size) {
    return offset <= chunk.buffer.size() && size <= chunk.buffer.size() - offset ? offset : 0;
}

// The cell id of every stored id and data value, looked up once per cell.
struct ExtendedIdTable {
    std::array<std::uint8_t, 256 * 16> ids{};
    constexpr ExtendedIdTable() {
        for (int id = 0; id < 256; ++id)
            for (int data = 0; data < 16; ++data)
                ids[id * 16 + data] = static_cast<std::uint8_t>(block_registry::cellIdOf(id, data));
    }
};
constexpr ExtendedIdTable kExtendedIds;

// X-ray: a column keeps only the blocks lying directly under an air cell met on the way down,
// after the air, logs, leaves and glass at its top are cleared.
void xrayColumn(std::uint8_t* column) {
    int y = static_cast<int>(kColumnHeight) - 1;
    for (; y >= 0; --y) {
        const std::uint8_t id = column[y];
        if (id != kAir && id != kLog && id != kLeaves && id != kGlass) break;
        column[y] = kAir;
    }
    while (y >= 0) {
        if (column[y] == kAir) {
            y -= 2;
        } else {
            column[y] = kAir;
            y -= 1;
        }
    }
}

void upsideDownColumn(std::uint8_t* column) {
    for (std::size_t y = 0; y < kColumnHeight / 2; ++y)
        std::swap(column[y], column[kColumnHeight - 1 - y]);
}

void applyBufferModes(const ChunkVolume& volume, std::uint8_t* blocks, const RenderOptions& options) {
    if (options.foolXray == 0 && options.foolUpsideDown == 0) return;
    for (int column = 0; column < kColumns; ++column) {
        std::uint8_t* const cells = blocks + volume.columnStart(column);
        if (options.foolXray != 0) xrayColumn(cells);
        if (options.foolUpsideDown != 0) upsideDownColumn(cells);
    }
}

// The Nether seen from under its roof: a column loses every cell above the first open cell under
// its top layer of bedrock, so that it is drawn from the cavern's ceiling down. A column without
// bedrock keeps its cells; one solid down to its foot loses only the bedrock layer, so that a wall
// shows its own rock rather than the roof's. Works on the prepared ids, after the counting, so that
// the statistics still count what was read.
void clearNetherRoof(ChunkVolume& volume) {
    for (int column = 0; column < kColumns; ++column) {
        CellId* const cells = volume.column(column);
        int y = static_cast<int>(kColumnHeight) - 1;
        while (y >= 0 && cells[y] != kBedrock) --y;
        if (y < 0) continue;
        while (y >= 0 && cells[y] == kBedrock) --y;
        int open = y;
        while (open >= 0 && cells[open] != kAir) --open;
        const int top = open >= 0 ? open : y; // the highest cell kept
        const std::size_t kept = static_cast<std::size_t>(top + 1);
        std::memset(cells + kept, kAir, kColumnHeight - kept);
    }
}

// The End keeps no sky light in its files, so every open cell would read as an unlit hollow and
// cave mode would paint the void dark. Its cells get the sky light the world above would give
// them: full in the air a column is open to from its top or from its foot (the void), and one
// less for each step through air away from it within the chunk, so that cave mode passes over the
// void and the air beside it as over the open sky and draws the hollows closed in by blocks.
void lightEndVoid(ChunkVolume& volume) {
    struct Lit {
        std::uint8_t x, z;
        std::int16_t y;
    };
    std::vector<Lit> lit; // cells whose light still spreads, in the order they got it
    lit.reserve(volume.cellCount());
    const int low = volume.minY();
    const int high = volume.minY() + volume.height() - 1;
    const auto open = [&](int x, int y, int z) {
        volume.skyLight[volume.index(x, y, z)] = kFullLight;
        lit.push_back(
            {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(z), static_cast<std::int16_t>(y)});
    };
    for (int x = 0; x < ChunkVolume::kSide; ++x) {
        for (int z = 0; z < ChunkVolume::kSide; ++z) {
            int top = high + 1;
            while (top > low && volume.at(x, top - 1, z) == kAir)
                open(x, --top, z);
            for (int y = low; y < top && volume.at(x, y, z) == kAir; ++y)
                open(x, y, z);
        }
    }
    // Breadth first from the void, so each cell gets 15 less its fewest steps through air (or
    // keeps the more light its file gives it).
    for (std::size_t next = 0; next < lit.size(); ++next) {
        const Lit cell = lit[next];
        const std::uint8_t level = volume.skyLight[volume.index(cell.x, cell.y, cell.z)];
        if (level <= 1) continue;
        const auto spread = [&](int x, int y, int z) {
            if (!volume.inside(x, y, z) || volume.at(x, y, z) != kAir) return;
            std::uint8_t& light = volume.skyLight[volume.index(x, y, z)];
            if (light >= level - 1) return;
            light = static_cast<std::uint8_t>(level - 1);
            lit.push_back(
                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(z), static_cast<std::int16_t>(y)});
        };
        spread(cell.x, cell.y - 1, cell.z);
        spread(cell.x, cell.y + 1, cell.z);
        spread(cell.x, cell.y, cell.z - 1);
        spread(cell.x, cell.y, cell.z + 1);
        spread(cell.x - 1, cell.y, cell.z);
        spread(cell.x + 1, cell.y, cell.z);
    }
}

void unpackNibbles(const std::uint8_t* __restrict packed, std::uint8_t* __restrict cells) {
    for (std::size_t byte = 0; byte < kNibbleArraySize; ++byte) {
        cells[2 * byte] = packed[byte] & 0x0F;
        cells[2 * byte + 1] = packed[byte] >> 4;
    }
}

// The block and layer filters, the cave fill and the wool and cake modes, cell by cell, from the
// stored ids into `ids`.
void applyCellFilters(const ChunkVolume& volume, const std::uint8_t* blocks, std::uint8_t* ids,
                      const RenderOptions& options) {
    const bool cave = options.cave != 0;
    const bool wool = options.wooloscopy != 0;
    const bool cake = options.foolCake != 0;
    const auto& blockFilter = options.blockFilter;
    const auto& layerFilter = options.layerFilter;
    for (int column = 0; column < kColumns; ++column) {
        const std::size_t start = volume.columnStart(column);
        for (std::size_t y = 0; y < kColumnHeight; ++y) {
            const std::size_t cell = start + y;
            std::uint8_t id = blocks[cell];
            if (blockFilter[id] == 0) id = kAir;
            if (layerFilter[y] == 0) id = kAir;
            if (cave) {
                // Cells the filters remove become solid, so the cave view sees past them only where
                // the block filter keeps air.
                if (blockFilter[id] == 0) id = static_cast<std::uint8_t>(kCaveFillId);
                if (layerFilter[y] == 0) id = static_cast<std::uint8_t>(kCaveFillId);
            }
            if (wool && id != kAir) id = kWool;
            if (cake && id != kAir) id = kCake;
            ids[cell] = id;
        }
    }
}

// The cells of a column (128, from y 0 up) that lie below the air at its top, rounded up to an even
// number: the highest block's height plus one or two. Read eight cells at a time from the top.
std::size_t blockEnd(const std::uint8_t* column) {
    std::size_t end = kColumnHeight;
    while (end >= 8) {
        std::uint64_t word;
        std::memcpy(&word, column + end - 8, sizeof word);
        if (word != 0) break;
        end -= 8;
    }
    while (end > 0 && column[end - 1] == kAir) --end;
    return (end + 1) & ~std::size_t{1};
}

// A count per id of 32768 cells, in four interleaved tables so that runs of one id do not wait on
// their own increments.
BlockCounts countIds(const std::uint8_t* cells) {
    std::array<std::array<std::uint32_t, 256>, 4> partial{};
    for (std::size_t cell = 0; cell < kBlocksSize; cell += 4) {
        ++partial[0][cells[cell]];
        ++partial[1][cells[cell + 1]];
        ++partial[2][cells[cell + 2]];
        ++partial[3][cells[cell + 3]];
    }
    BlockCounts counts{};
    for (std::size_t id = 0; id < counts.size(); ++id)
        counts[id] = partial[0][id] + partial[1][id] + partial[2][id] + partial[3][id];
    return counts;
}

// The ids with the data-dependent kinds replaced by their extended ids (`stored` may be `ids`),
// and the counts: a cell counts for its stored id and, when that is replaced, for its extended id
// too. No id is replaced by one of the seven kinds, and every other id either stays or is a
// replacement, so a kind's count is its stored count and every other id's count is its count
// among the extended ids. A kind's replacements fill the sixteen ids from 128 + 16 x its place in
// the table, so when no stored id is 128 or above, a kind's stored count is the sum of those
// sixteen, and one count of the extended ids gives everything.
void extendIds(const ChunkVolume& volume, const std::uint8_t* stored, const std::uint8_t* data,
               std::uint8_t* ids, BlockCounts& blockCounts) {
    std::uint8_t highBits = 0;
    for (std::size_t cell = 0; cell < kBlocksSize; ++cell) highBits |= stored[cell];
    const bool extendedStored = (highBits & 0x80) != 0;
    BlockCounts storedCounts{};
    if (extendedStored) storedCounts = countIds(stored);

    // Column by column: the air above a column's highest block (most of a column above ground) is
    // filled and counted in one step; the cells below go through the table two by two.
    std::array<std::array<std::uint32_t, 256>, 2> partial{};
    std::uint32_t air = 0;
    for (int place = 0; place < kColumns; ++place) {
        const std::size_t column = volume.columnStart(place);
        const std::size_t end = blockEnd(stored + column);
        std::memset(ids + column + end, kAir, kColumnHeight - end);
        air += static_cast<std::uint32_t>(kColumnHeight - end);
        for (std::size_t cell = column; cell < column + end; cell += 2) {
            const std::uint8_t values = data[cell / 2];
            const std::uint8_t first = kExtendedIds.ids[stored[cell] * 16 + (values & 0x0F)];
            const std::uint8_t second = kExtendedIds.ids[stored[cell + 1] * 16 + (values >> 4)];
            ids[cell] = first;
            ids[cell + 1] = second;
            ++partial[0][first];
            ++partial[1][second];
        }
    }
    BlockCounts extendedCounts{};
    for (std::size_t id = 0; id < extendedCounts.size(); ++id) extendedCounts[id] = partial[0][id] + partial[1][id];
    extendedCounts[kAir] += air;
    if (!extendedStored) {
        for (std::size_t id = 0; id < kFirstExtendedId; ++id) {
            const std::uint8_t replacement = kExtendedIds.ids[id * 16];
            if (replacement == id) continue;
            const std::size_t first = replacement & 0xF0u;
            for (std::size_t k = first; k < first + 16; ++k) storedCounts[id] += extendedCounts[k];
        }
    }
    for (std::size_t id = 0; id < blockCounts.size(); ++id) {
        const bool kind = kExtendedIds.ids[id * 16] != id;
        blockCounts[id] += kind ? storedCounts[id] : extendedCounts[id];
    }
}

void ensureSize(std::vector<std::uint8_t>& array, std::size_t size) {
    if (array.size() < size) array.resize(size, 0);
}

} // namespace

void prepareChunkArrays(MapRenderer& renderer, DecodedChunk& chunk, const RenderOptions& options) {
    prepareChunkArrays(renderer.arrays, renderer.blockCounts, chunk, options);
}

void prepareChunkArrays(ChunkVolume& arrays, BlockCounts& blockCounts, DecodedChunk& chunk,
                        const RenderOptions& options) {
    if (chunk.buffer.size() < kDecompressedSize) chunk.buffer.resize(kDecompressedSize, kFillByte);
    ensureSize(arrays.blockIds, kBlocksSize);
    ensureSize(arrays.dataValues, kNibbleArraySize);
    ensureSize(arrays.skyLight, kBlocksSize);
    ensureSize(arrays.blockLight, kBlocksSize);

    std::uint8_t* const bytes = chunk.buffer.data();
    std::uint8_t* const blocks = bytes + fittingOffset(chunk, chunk.offsets.blocks, kBlocksSize);
    const std::uint8_t* const data = bytes + fittingOffset(chunk, chunk.offsets.data, kNibbleArraySize);
    const std::uint8_t* const skyLight =
        bytes + fittingOffset(chunk, chunk.offsets.skyLight, kNibbleArraySize);
    const std::uint8_t* const blockLight =
        bytes + fittingOffset(chunk, chunk.offsets.blockLight, kNibbleArraySize);

    arrays.setHeight(0, static_cast<int>(kColumnHeight) - 1);
    applyBufferModes(arrays, blocks, options);
    std::memcpy(arrays.dataValues.data(), data, kNibbleArraySize);

    const bool filtered = std::find(options.blockFilter.begin(), options.blockFilter.end(), 0) !=
                              options.blockFilter.end() ||
                          std::find(options.layerFilter.begin(), options.layerFilter.begin() + kColumnHeight, 0) !=
                              options.layerFilter.begin() + kColumnHeight;
    std::uint8_t* const ids = arrays.blockIds.data();
    const std::uint8_t* stored = blocks;
    if (filtered || options.wooloscopy != 0 || options.foolCake != 0) {
        applyCellFilters(arrays, blocks, ids, options);
        stored = ids;
    }
    extendIds(arrays, stored, data, ids, blockCounts);
    if (options.nether != 0 && options.netherFloor != 0) clearNetherRoof(arrays);
    unpackNibbles(skyLight, arrays.skyLight.data());
    unpackNibbles(blockLight, arrays.blockLight.data());
    if (options.end != 0 && options.cave != 0) lightEndVoid(arrays);
}

} // namespace ravelin
