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

// The stored ids of these chunks are a byte; a filtered cell may also hold the cave fill, which
// the filters write as the one value past them.
constexpr int kStoredBytes = 256;
constexpr int kFilteredCaveFill = kStoredBytes;

// The cells are counted by the slots of their cell ids (ChunkCounts).
constexpr int kSlots = ChunkCounts::kSlots;
constexpr int slotOf(int cellId) { return ChunkCounts::slotOf(cellId); }
constexpr int cellIdOfSlot(int slot) { return ChunkCounts::cellIdOfSlot(slot); }
using SlotCounts = std::array<std::uint32_t, kSlots>;
static_assert(ChunkCounts::kByteIds == kStoredBytes);

// The cell id of every stored id (and the filters' cave fill) and data value, looked up once per
// cell, with its slot in the high half so that one load gives both.
struct ExtendedIdTable {
    std::array<std::uint32_t, (kStoredBytes + 1) * 16> entries{};
    constexpr ExtendedIdTable() {
        for (int id = 0; id <= kStoredBytes; ++id) {
            for (int data = 0; data < 16; ++data) {
                const int cellId = id == kFilteredCaveFill ? kCaveFillId : block_registry::cellIdOf(id, data);
                entries[static_cast<std::size_t>(id * 16 + data)] =
                    static_cast<std::uint32_t>(cellId) | static_cast<std::uint32_t>(slotOf(cellId)) << 16;
            }
        }
    }
};
constexpr ExtendedIdTable kExtendedIds;
static_assert([] {
    for (const std::uint32_t entry : kExtendedIds.entries)
        if (cellIdOfSlot(static_cast<int>(entry >> 16)) != static_cast<int>(entry & 0xFFFFu)) return false;
    return true;
}());

// The seven kinds whose every cell is replaced by a look: each stored id and the first slot of the
// sixteen looks its data values give.
struct Kind {
    int id;
    int firstSlot;
};
constexpr std::array<Kind, 7> kKinds = [] {
    std::array<Kind, 7> kinds{};
    std::size_t count = 0;
    for (int id = 0; id < kStoredBytes; ++id) {
        const int look = block_registry::cellIdOf(id, 0);
        if (look >= block_registry::kFirstLookId && look < block_registry::kFirstLaterLook)
            kinds[count++] = {id, slotOf(look) & ~15};
    }
    return kinds;
}();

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
        std::fill(cells + kept, cells + kColumnHeight, CellId{kAir});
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
// stored ids into `filtered` (the cave fill as kFilteredCaveFill).
void applyCellFilters(const ChunkVolume& volume, const std::uint8_t* blocks, CellId* filtered,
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
            int id = blocks[cell];
            if (blockFilter[static_cast<std::size_t>(id)] == 0) id = kAir;
            if (layerFilter[y] == 0) id = kAir;
            if (cave) {
                // Cells the filters remove become solid, so the cave view sees past them only where
                // the block filter keeps air.
                if (blockFilter[static_cast<std::size_t>(id)] == 0) id = kFilteredCaveFill;
                if (layerFilter[y] == 0) id = kFilteredCaveFill;
            }
            if (wool && id != kAir) id = kWool;
            if (cake && id != kAir) id = kCake;
            filtered[cell] = static_cast<CellId>(id);
        }
    }
}

// The cells of a column (128, from y 0 up) that lie below the air at its top: the highest block's
// height plus one. Read a word at a time from the top.
template <typename Stored>
std::size_t columnHeight(const Stored* column) {
    constexpr std::size_t kPerWord = sizeof(std::uint64_t) / sizeof(Stored);
    std::size_t end = kColumnHeight;
    while (end >= kPerWord) {
        std::uint64_t word;
        std::memcpy(&word, column + end - kPerWord, sizeof word);
        if (word != 0) break;
        end -= kPerWord;
    }
    while (end > 0 && column[end - 1] == kAir) --end;
    return end;
}

// The cell ids of the stored ids and data values (`stored` may be `ids`: the filtered ids are
// extended in place), and their counts. A cell counts for its cell id and, when it is one of the
// seven kinds, for its stored id too. No stored id but a kind's gives a kind's look, and the
// sixteen looks of a kind are its data values, so a kind's count is the sum of its sixteen. Air
// stays air and every block a block, so the stored ids give the volume's height map as well.
template <typename Stored>
void extendIds(ChunkVolume& volume, const Stored* stored, const std::uint8_t* data, CellId* ids,
               ChunkCounts& chunkCounts) {
    // Column by column: the air above a column's highest block (most of a column above ground) is
    // filled and counted in one step; the cells below go through the table two by two, counted by
    // slot in two interleaved tables so that runs of one id do not wait on their own increments.
    std::array<SlotCounts, 2> partial{};
    std::uint32_t air = 0;
    for (int place = 0; place < kColumns; ++place) {
        const std::size_t column = volume.columnStart(place);
        const std::size_t height = columnHeight(stored + column);
        volume.setColumnHeight(place, static_cast<int>(height));
        const std::size_t end = (height + 1) & ~std::size_t{1}; // the table takes cells two by two
        std::fill(ids + column + end, ids + column + kColumnHeight, CellId{kAir});
        air += static_cast<std::uint32_t>(kColumnHeight - end);
        for (std::size_t cell = column; cell < column + end; cell += 2) {
            const std::uint8_t values = data[cell / 2];
            const auto& table = kExtendedIds.entries;
            const std::uint32_t first = table[std::size_t{stored[cell]} * 16 + (values & 0x0Fu)];
            const std::uint32_t second = table[std::size_t{stored[cell + 1]} * 16 + (values >> 4)];
            ids[cell] = static_cast<CellId>(first);
            ids[cell + 1] = static_cast<CellId>(second);
            ++partial[0][first >> 16];
            ++partial[1][second >> 16];
        }
    }
    SlotCounts counts{};
    for (std::size_t slot = 0; slot < counts.size(); ++slot)
        counts[slot] = partial[0][slot] + partial[1][slot];
    counts[kAir] += air;
    for (const Kind& kind : kKinds) {
        std::uint32_t sum = 0;
        for (int k = 0; k < 16; ++k) sum += counts[static_cast<std::size_t>(kind.firstSlot + k)];
        counts[static_cast<std::size_t>(kind.id)] = sum; // a kind's stored id is never a cell id
    }
    for (std::size_t slot = 0; slot < counts.size(); ++slot) chunkCounts.slots[slot] += counts[slot];
}

template <typename Value>
void ensureSize(std::vector<Value>& array, std::size_t size) {
    if (array.size() < size) array.resize(size, 0);
}

} // namespace

void prepareChunkArrays(MapRenderer& renderer, DecodedChunk& chunk, const RenderOptions& options) {
    ChunkCounts counts;
    prepareChunkArrays(renderer.arrays, counts, chunk, options);
    counts.addTo(renderer.blockCounts);
}

void prepareChunkArrays(ChunkVolume& arrays, ChunkCounts& counts, DecodedChunk& chunk,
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

    // Only the ids a byte holds can be filtered out of these chunks.
    const auto storedFilterEnd = options.blockFilter.begin() + kStoredBytes;
    const bool filtered = std::find(options.blockFilter.begin(), storedFilterEnd, 0) != storedFilterEnd ||
                          std::find(options.layerFilter.begin(), options.layerFilter.begin() + kColumnHeight, 0) !=
                              options.layerFilter.begin() + kColumnHeight;
    CellId* const ids = arrays.blockIds.data();
    if (filtered || options.wooloscopy != 0 || options.foolCake != 0) {
        applyCellFilters(arrays, blocks, ids, options);
        extendIds(arrays, static_cast<const CellId*>(ids), data, ids, counts);
    } else {
        extendIds(arrays, static_cast<const std::uint8_t*>(blocks), data, ids, counts);
    }
    if (options.nether != 0 && options.netherFloor != 0) {
        clearNetherRoof(arrays);
        arrays.findHeights();
    }
    unpackNibbles(skyLight, arrays.skyLight.data());
    unpackNibbles(blockLight, arrays.blockLight.data());
    if (options.end != 0 && options.cave != 0) lightEndVoid(arrays);
}

} // namespace ravelin
