#pragma once
// Which chunks the rectangle options keep, the extent of the chunks kept and their count.

#include "options/render_options.h"
#include "world/format/chunk_entry.h"

#include <cstdint>
#include <string>

namespace ravelin {

class ChunkSelection {
  public:
    // The rectangle values (in blocks, already raised by 16 when positive) become chunk bounds
    // (value - 15) / 16, truncated toward zero.
    explicit ChunkSelection(const RenderOptions& options);

    // For a record that is valid so far, holding its chunk x and z in `first` and `second`. With a
    // rectangle, a chunk outside the bounds becomes invalid with exclusion 1. A valid chunk is
    // counted and taken into the extent; with a spacedrectangle so is an excluded one (its
    // exclusion becomes 2), so the image keeps the size of the whole world.
    void apply(ChunkEntry& record);

    const Extent& extent() const { return extent_; }
    int validCount() const { return validCount_; }

  private:
    int mode_ = 0;
    std::int64_t minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;
    Extent extent_;
    int validCount_ = 0;
};

// "Range: " minimum z "~" maximum z " by " minimum x "~" maximum x "\n".
std::string rangeLine(const Extent& extent);

} // namespace ravelin
