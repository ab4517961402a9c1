/*
 * Maps a world block to the map pixel of its top face in two ways that must agree. topFace splits
 * the coordinates into chunk and local parts, and exact adds the block's offset to the chunk's
 * spot, then mirrors. The constructor samples exact one step along each coordinate, and fromTerms
 * multiplies those steps back, which holds only while placement stays linear.
 */
#include "render/map_projection.h"

#include "options/render_options.h"
#include "options/render_styles.h"
#include "render/projection/projected_views.h"
#include "render/top_down/top_down_styles.h"

namespace ravelin {

namespace {

// Rounds down where plain division rounds towards zero: -1 gives -(16 / 16) = -1 and -17 gives
// -(32 / 16) = -2, so local coordinates stay within 0 to 15.
std::int64_t floorDiv16(std::int64_t value) {
    return value >= 0 ? value / 16 : -((-value + 15) / 16);
}

} // namespace

// The options are kept by reference and must outlive the projection; changing them later alters
// topFace but not the stored terms.
MapProjection::MapProjection(const RenderOptions& options, const Extent& extent, const SlantedExtent& slanted,
                             ImageSize size)
    : options_(options), extent_(extent), slanted_(slanted), size_(size) {
    // Each term is the step of one coordinate from the origin; the tests check that the steps add up
    // to the exact placement everywhere.
    const MapPixel origin = exact(0, 0, 0, 0, 0);
    // Ordered as the terms are: chunkX, chunkZ, localX, localZ, y. exact takes y before localZ,
    // hence the last two calls.
    const MapPixel steps[5] = {exact(1, 0, 0, 0, 0), exact(0, 1, 0, 0, 0), exact(0, 0, 1, 0, 0),
                               exact(0, 0, 0, 0, 1), exact(0, 0, 0, 1, 0)};
    terms_.column[0] = origin.column;
    terms_.row[0] = origin.row;
    for (std::size_t k = 0; k < 5; ++k) {
        terms_.column[k + 1] = steps[k].column - origin.column;
        terms_.row[k + 1] = steps[k].row - origin.row;
    }
}

MapPixel MapProjection::exact(std::int64_t chunkX, std::int64_t chunkZ, int localX, int y, int localZ) const {
    const ChunkSpot spot = chunkSpot(chunkX, chunkZ, options_, extent_, slanted_);
    MapPixel pixel{spot.column, spot.row};
    const CellPosition cell{localX, localZ, y};
    SpotOffset offset{0, 0};
    switch (options_.style) {
    case kStyleOblique: offset = obliqueTopFace(options_, cell); break;
    case kStyleObliqueAngled: offset = obliqueAngledTopFace(options_, cell); break;
    case kStyleIsometric: offset = isometricTopFace(options_, cell); break;
    default: {
        const SpotPixel place = columnPlacement(localX, localZ, options_.rotate, options_.flip);
        offset = {place.column, place.row};
        break;
    }
    }
    pixel.column += offset.column;
    pixel.row += offset.row;
    // The mirror is applied as the image is written: column c shows column width - 1 - c.
    if (options_.mirror) pixel.column = size_.width - 1 - pixel.column;
    return pixel;
}

MapPixel MapProjection::topFace(std::int64_t x, int y, std::int64_t z) const {
    const std::int64_t chunkX = floorDiv16(x);
    const std::int64_t chunkZ = floorDiv16(z);
    return exact(chunkX, chunkZ, static_cast<int>(x - 16 * chunkX), y, static_cast<int>(z - 16 * chunkZ));
}

// Isometric pixels -1 to 2 span half pixels -2 to 6, middle 2; mirrored, -2 to 1 span -4 to 4,
// middle 0.
MapPixel MapProjection::topFaceMiddleHalves() const {
    if (options_.style == kStyleIsometric) return {options_.mirror ? 0 : 2, 1};
    return {1, 1};
}

MapPixel MapProjection::fromTerms(std::int64_t x, int y, std::int64_t z) const {
    const std::int64_t chunkX = floorDiv16(x);
    const std::int64_t chunkZ = floorDiv16(z);
    const std::int64_t values[6] = {1, chunkX, chunkZ, x - 16 * chunkX, z - 16 * chunkZ, y};
    MapPixel pixel{0, 0};
    for (std::size_t k = 0; k < 6; ++k) {
        pixel.column += terms_.column[k] * values[k];
        pixel.row += terms_.row[k] * values[k];
    }
    return pixel;
}

} // namespace ravelin
