#include "render/projection/cell_candidates.h"

#include "render/colour/block_tables.h"
#include "world/format/block_ids.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ravelin {

namespace {

// What visibleCell reads of an id, as bits.
enum : std::uint8_t { kIsAir = 1, kIsOverlay = 2, kIsSolid = 4, kIsSelected = 8 };

struct ColumnBits {
    LayerBits air = 0;
    LayerBits overlay = 0;
    LayerBits solid = 0; // not see-through
    LayerBits selected = 0;
};

// Bit `plane` of each of 16 class bytes, the first byte's in bit 0.
std::uint32_t planeBits(const std::uint8_t* group, int plane) {
#if defined(__SSE2__)
    // Shifting the 16-bit lanes left moves bit `plane` of every byte to its top bit, which movemask
    // gathers.
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(group));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_sll_epi16(bytes, _mm_cvtsi32_si128(7 - plane))));
#else
    std::uint32_t bits = 0;
    for (int k = 0; k < 16; ++k)
        bits |= std::uint32_t{(group[k] >> plane) & 1u} << k;
    return bits;
#endif
}

using Classes = std::array<std::uint8_t, block_registry::kCellIdCount>;

// The bits of every cell id but the selection, which depends on the options.
constexpr Classes kClasses = [] {
    Classes classes{};
    for (int id = 0; id < block_registry::kCellIdCount; ++id) {
        std::uint8_t bits = 0;
        if (id == block_id::kAir) bits |= kIsAir;
        if (overlayId(id) != 0) bits |= kIsOverlay;
        if (!isSeeThroughId(id)) bits |= kIsSolid;
        classes[static_cast<std::size_t>(id)] = bits;
    }
    return classes;
}();

} // namespace

std::array<LayerBits, 256> candidateCells(const ChunkVolume& volume, const ProjectionSettings& settings,
                                          const FrontOffsets& fronts) {
    Classes classes = kClasses;
    if (settings.onlyBlock > 0 && settings.onlyBlock < block_registry::kCellIdCount)
        classes[static_cast<std::size_t>(settings.onlyBlock)] |= kIsSelected;
    std::array<ColumnBits, 256> columns{};
    for (int column = 0; column < 256; ++column) {
        const CellId* cells = volume.column(column);
        std::uint64_t planes[4][2] = {}; // air, overlay, solid, selected; layers 0-63 and 64-127
        alignas(16) std::uint8_t group[16];
        for (int first = 0; first < 128; first += 16) {
            for (int k = 0; k < 16; ++k)
                group[k] = classes[cells[first + k]];
            for (int plane = 0; plane < 4; ++plane)
                planes[plane][first / 64] |= std::uint64_t{planeBits(group, plane)} << (first % 64);
        }
        const auto join = [](const std::uint64_t* halves) {
            return (LayerBits{halves[1]} << 64) | halves[0];
        };
        columns[static_cast<std::size_t>(column)] = {join(planes[0]), join(planes[1]), join(planes[2]),
                                                     join(planes[3])};
    }

    std::array<LayerBits, 256> candidates{};
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            const ColumnBits& own = columns[static_cast<std::size_t>(z + 16 * x)];
            // Bit y of these tells of the cell above layer y; above the chunk lies air.
            const LayerBits overlayAbove = own.overlay >> 1;
            const LayerBits solidAbove = own.solid >> 1;
            // An overlay is drawn as the top of what lies under it, and air shows only an overlay
            // lying on it.
            LayerBits shown = ~own.overlay & ~(own.air & ~overlayAbove);
            if (settings.onlyBlock != 0) {
                shown &= own.selected;
            } else {
                // Hidden when the cell above and every front is solid; a front outside the chunk
                // reads as air, which never hides.
                LayerBits hidden = solidAbove;
                for (int k = 0; k < fronts.count; ++k) {
                    const int frontX = x + fronts.offsets[static_cast<std::size_t>(k)].x;
                    const int frontZ = z + fronts.offsets[static_cast<std::size_t>(k)].z;
                    const bool inside = frontX >= 0 && frontX < 16 && frontZ >= 0 && frontZ < 16;
                    hidden &=
                        inside ? columns[static_cast<std::size_t>(frontZ + 16 * frontX)].solid : LayerBits{0};
                }
                shown &= ~hidden;
            }
            candidates[static_cast<std::size_t>(z + 16 * x)] = shown;
        }
    }
    return candidates;
}

} // namespace ravelin
