#pragma once
// Where chunks land on the map: the image size for a style and orientation, the order in which
// chunks are drawn (front to back), and each chunk's pixel spot.

#include "options/render_styles.h"
#include "world/format/chunk_entry.h"

#include <cstdint>
#include <vector>

namespace ravelin {

struct RenderOptions;

// The extent of the oblique-angled and isometric views along the diagonals: x' - z' and x' + z'.
struct SlantedExtent {
    int minDifference = 1000000000;
    int minSum = 1000000000;
    int maxDifference = -1000000000;
    int maxSum = -1000000000;
};

// The chunk's coordinates turned by flip and rotate, as the diagonal views use them.
struct TurnedChunk {
    std::int64_t x;
    std::int64_t z;
};
TurnedChunk turnedChunk(std::int64_t x, std::int64_t z, const Extent& extent, const RenderOptions& options);

// Image size in pixels, computed in 64 bits so that no world can overflow it.
struct ImageSize {
    std::int64_t width;
    std::int64_t height;
};
ImageSize imageSize(const RenderOptions& options, const Extent& extent, const SlantedExtent& slanted);

// The indices of `records` in drawing order: sorted front to back, then reversed.
// Uses each record's discovery coordinates (first = x, second = z).
std::vector<std::size_t> drawingOrder(const std::vector<ChunkEntry>& records, const RenderOptions& options);

// The pixel column and row of the chunk (x, z)'s spot.
struct ChunkSpot {
    std::int64_t column;
    std::int64_t row;
};
ChunkSpot chunkSpot(std::int64_t x, std::int64_t z, const RenderOptions& options, const Extent& extent,
                    const SlantedExtent& slanted);

// Gives every valid record of `order` its spot: first and second become its pixel column and row,
// chunkX and chunkZ keep its x and z. Returns the valid records in drawing order.
std::vector<std::size_t> placeChunks(std::vector<ChunkEntry>& records, const std::vector<std::size_t>& order,
                                     const RenderOptions& options, const Extent& extent, const SlantedExtent& slanted);

// The pixels a chunk's drawing may touch, relative to its spot (bounds included).
struct Footprint {
    int left;
    int right;
    int top;
    int bottom;
};
Footprint chunkFootprint(int style);

} // namespace ravelin
