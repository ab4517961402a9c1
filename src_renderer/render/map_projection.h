#pragma once
// Where a world block shows on the map: the pixel on which the renderer draws the top face of the
// block (x, y, z), in any style, direction and mirror, worked out from the same placement the
// drawing uses (the chunk's spot, then the block's place within the chunk). Top-down maps ignore y.
//
// Both steps are linear in their coordinates, so the whole is given by a handful of whole numbers
// (ProjectionTerms), which a web page can use to go from world coordinates to pixels and back.

#include "render/map_geometry.h"

#include <array>
#include <cstdint>

namespace ravelin {

struct RenderOptions;

struct MapPixel {
    std::int64_t column;
    std::int64_t row;
    bool operator==(const MapPixel&) const = default;
};

// column = column[0] + column[1] x chunkX + column[2] x chunkZ + column[3] x localX + column[4] x
// localZ + column[5] x y, and the row likewise, where chunkX = floor(x / 16), localX = x - 16 x
// chunkX, and the same for z. Mirroring is included.
struct ProjectionTerms {
    std::array<std::int64_t, 6> column{};
    std::array<std::int64_t, 6> row{};
};

class MapProjection {
  public:
    MapProjection(const RenderOptions& options, const Extent& extent, const SlantedExtent& slanted,
                  ImageSize size);

    // The pixel of the top face of block (x, y, z); it may lie outside the image.
    MapPixel topFace(std::int64_t x, int y, std::int64_t z) const;

    // The middle of a top face from the top-left corner of its topFace pixel, in half pixels: a
    // pixel's own middle (1, 1), but the isometric top face is a row of four pixels from one left of
    // that pixel to two right of it, whose middle is the pixel's right edge (its left edge mirrored).
    MapPixel topFaceMiddleHalves() const;

    const ProjectionTerms& terms() const { return terms_; }
    // The pixel from the terms alone (equal to topFace).
    MapPixel fromTerms(std::int64_t x, int y, std::int64_t z) const;

  private:
    MapPixel exact(std::int64_t chunkX, std::int64_t chunkZ, int localX, int y, int localZ) const;

    const RenderOptions& options_;
    Extent extent_;
    SlantedExtent slanted_;
    ImageSize size_;
    ProjectionTerms terms_;
};

} // namespace ravelin
