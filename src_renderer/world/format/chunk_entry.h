#pragma once
// The driver's record of one possible chunk, and the extent of the chunks kept.

#include <cstdint>
#include <string>

namespace ravelin {

struct ChunkEntry {
    // During discovery the chunk's x and z (in chunks); from placement on the pixel column and
    // row of the chunk's spot in the image.
    std::int64_t first = 0;
    std::int64_t second = 0;
    // Set at placement to the chunk's x and z.
    std::int64_t chunkX = 0;
    std::int64_t chunkZ = 0;
    std::string path;           // the chunk file, or the region file that holds the chunk
    std::uint8_t valid = 0;     // exists, is well named and lies inside the rectangle
    std::uint8_t exclusion = 0; // 0 none, 1 outside a rectangle, 2 outside a spacedrectangle
};

// Minimum and maximum chunk x and z of the chunks kept, with the starting values that mark
// "nothing seen yet".
struct Extent {
    int minX = 1000000000;
    int minZ = 1000000000;
    int maxX = -1000000000;
    int maxZ = -1000000000;

    void takeIn(std::int64_t x, std::int64_t z) {
        if (x < minX) minX = static_cast<int>(x);
        if (x > maxX) maxX = static_cast<int>(x);
        if (z < minZ) minZ = static_cast<int>(z);
        if (z > maxZ) maxZ = static_cast<int>(z);
    }
};

} // namespace ravelin
