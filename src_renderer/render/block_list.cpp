#include "render/block_list.h"

#include "render/map_renderer.h"
#include "world/format/block_ids.h"
#include "world/model/block_registry.h"

#include <charconv>
#include <system_error>

namespace ravelin {

// Adding 1 before negating keeps the lowest 64-bit value from overflowing: -16 becomes -(15) =
// -15.
std::string blockListCoordinate(std::int64_t coordinate) {
    // The coordinate of a negative cell is counted from the chunk's far side, so it comes out one
    // greater, and -1 keeps its sign as "-0".
    const double value =
        coordinate < 0 ? -static_cast<double>(-(coordinate + 1)) : static_cast<double>(coordinate);
    // Six significant digits fit easily; 1234567 comes out as 1.23457e+06, so neighbouring cells
    // that far out can share a text.
    char text[32];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    if (result.ec != std::errc()) return {};
    return std::string(text, result.ptr);
}

std::string blockListLines(const MapRenderer& renderer, std::int64_t chunkX, std::int64_t chunkZ) {
    std::string lines;
    const ChunkVolume& volume = renderer.arrays;
    if (volume.blockIds.size() < volume.cellCount()) return lines;
    for (int z = 0; z < 16; ++z) {
        const std::string zText = blockListCoordinate(16 * chunkZ + z);
        for (int x = 0; x < 16; ++x) {
            const std::string xText = blockListCoordinate(16 * chunkX + x);
            for (int y = volume.minY(); y <= volume.maxY(); ++y) {
                const int cellId = volume.blockIds[volume.index(x, y, z)];
                if (cellId == block_id::kAir) continue;
                // A later block's looks are listed under its stored id, the seven older kinds
                // under the numbers the list has always given them.
                const int id = block_registry::shownId(cellId);
                lines += "T: ";
                lines += std::to_string(id);
                lines += "\tX: ";
                lines += xText;
                lines += "\tY: ";
                lines += std::to_string(y);
                lines += "\tZ: ";
                lines += zText;
                lines += '\n';
            }
        }
    }
    return lines;
}

} // namespace ravelin
