/*
 * Turns chunk coordinates into pixels: the size of the image, the order in which chunks are drawn,
 * and the spot each one starts from. drawingOrder has to run before placeChunks, because
 * placeChunks overwrites the coordinates that drawingOrder sorts by. The two diagonal styles go
 * through turnedChunk and the slanted extent, while the others work straight from the plain
 * extent.
 */
#include "render/map_geometry.h"

#include "options/render_options.h"

#include <algorithm>
#include <numeric>

namespace ravelin {

// The result need not start at zero: with minX -2, maxX 5 and rotate 0, x runs from 9 down to 2.
// chunkSpot removes that offset by subtracting the slanted minimums, so those have to be gathered
// from coordinates turned with the same options and extent.
TurnedChunk turnedChunk(std::int64_t x, std::int64_t z, const Extent& extent, const RenderOptions& options) {
    const std::int64_t turnedZ = options.flip == 1 ? std::int64_t{extent.maxZ} - extent.minZ - z : z;
    const std::int64_t turnedX = options.rotate == 0 ? std::int64_t{extent.maxX} - extent.minX - x : x;
    return {turnedX, turnedZ};
}

ImageSize imageSize(const RenderOptions& options, const Extent& extent, const SlantedExtent& slanted) {
    const std::int64_t spanX = std::int64_t{extent.maxX} - extent.minX + 1;
    const std::int64_t spanZ = std::int64_t{extent.maxZ} - extent.minZ + 1;
    const std::int64_t spanDifference = std::int64_t{slanted.maxDifference} - slanted.minDifference;
    const std::int64_t spanSum = std::int64_t{slanted.maxSum} - slanted.minSum;
    const bool rotated = options.rotate == 1;
    switch (options.style) {
    // The slanted spans count steps, not chunks, hence no + 1. A chunk at the far end of a span d
    // starts at column 16 x d and reaches 31 pixels further, which is width - 1.
    case kStyleObliqueAngled: return {(spanDifference + 2) * 16, (spanSum + 19) * 16};
    case kStyleIsometric: return {(spanDifference + 2) * 32, (spanSum + 32) * 16};
    case kStyleOblique:
        // A block column stands up to 128 pixels above its spot; unrotated there is one row more.
        return rotated ? ImageSize{spanZ * 16, spanX * 16 + 128} : ImageSize{spanX * 16, spanZ * 16 + 129};
    default:
        if (turnsOnSquareGrid(options.style) && rotated) return {spanZ * 16, spanX * 16};
        return {spanX * 16, spanZ * 16}; // the slice is never turned
    }
}

// Run this once per set of records: a second pass would take the pixel spots in first and second
// for chunk coordinates. Invalid records keep their values.
std::vector<std::size_t> placeChunks(std::vector<ChunkEntry>& records, const std::vector<std::size_t>& order,
                                     const RenderOptions& options, const Extent& extent, const SlantedExtent& slanted) {
    std::vector<std::size_t> toDraw;
    for (const std::size_t index : order) {
        ChunkEntry& record = records[index];
        if (!record.valid) continue;
        const ChunkSpot spot = chunkSpot(record.first, record.second, options, extent, slanted);
        record.chunkX = record.first;
        record.chunkZ = record.second;
        record.first = spot.column;
        record.second = spot.row;
        toDraw.push_back(index);
    }
    return toDraw;
}

Footprint chunkFootprint(int style) {
    switch (style) {
    case kStyleOblique: return {0, 15, 0, 144};
    case kStyleObliqueAngled: return {0, 31, 1, 160};
    // The left bound of -1 is balanced by the 1 that chunkSpot adds to isometric columns, so the
    // leftmost chunk begins at column 0.
    case kStyleIsometric: return {-1, 62, 1, 289};
    default: return {0, 15, 0, 15};
    }
}

std::vector<std::size_t> drawingOrder(const std::vector<ChunkEntry>& records, const RenderOptions& options) {
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool flipped = options.flip == 1;
    const bool rotated = options.rotate == 1;

    if (isAngledView(options.style)) {
        // The diagonal views compare the low 32 bits of the coordinates.
        const auto difference = [&](std::size_t i) {
            return std::int64_t{static_cast<std::int32_t>(records[i].first)} - static_cast<std::int32_t>(records[i].second);
        };
        const auto sum = [&](std::size_t i) {
            return std::int64_t{static_cast<std::int32_t>(records[i].first)} + static_cast<std::int32_t>(records[i].second);
        };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (flipped) return rotated ? difference(a) < difference(b) : sum(a) > sum(b);
            return rotated ? sum(a) < sum(b) : difference(a) > difference(b);
        });
    } else {
        // For the styles that turn, this is the coordinate chunkSpot maps to the pixel row, so
        // chunks side by side compare equal.
        const auto key = [&](std::size_t i) { return options.rotate == 0 ? records[i].second : records[i].first; };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return flipped ? key(a) > key(b) : key(a) < key(b);
        });
    }
    // Reversing a stable sort also reverses the ties: ascending keys 3, 1, 1 at indices 0, 1, 2
    // sort to 1, 2, 0 and come out as 0, 2, 1.
    std::reverse(order.begin(), order.end());
    return order;
}

ChunkSpot chunkSpot(std::int64_t x, std::int64_t z, const RenderOptions& options, const Extent& extent,
                    const SlantedExtent& slanted) {
    if (isAngledView(options.style)) {
        const TurnedChunk turned = turnedChunk(x, z, extent, options);
        const std::int64_t difference = turned.x - turned.z - slanted.minDifference;
        const std::int64_t sum = turned.x + turned.z - slanted.minSum;
        if (options.style == kStyleObliqueAngled) return {difference * 16, (sum + 9) * 16};
        return {difference * 32 + 1, (sum + 1) * 16};
    }
    // Styles that do not turn ignore flip and rotate and count both axes up from their minimum.
    const bool turnable = turnsOnSquareGrid(options.style);
    const bool flipped = turnable && options.flip == 1;
    const bool rotated = turnable && options.rotate == 1;
    if (rotated && flipped) return {(z - extent.minZ) * 16, (extent.maxX - x) * 16};
    if (rotated) return {(extent.maxZ - z) * 16, (x - extent.minX) * 16};
    if (flipped) return {(extent.maxX - x) * 16, (extent.maxZ - z) * 16};
    return {(x - extent.minX) * 16, (z - extent.minZ) * 16};
}

} // namespace ravelin
