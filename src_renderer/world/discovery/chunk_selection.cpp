/*
 * Applies the rectangle to one chunk record at a time, while keeping a running count and extent of
 * the chunks kept.
 */
#include "world/discovery/chunk_selection.h"

namespace ravelin {

namespace {

// Block 100 arrives raised to 116 and gives 101 / 16 = 6, its chunk; block -20 arrives unchanged
// and gives -35 / 16 = -2.
std::int64_t chunkBound(int value) {
    return (static_cast<std::int64_t>(value) - 15) / 16;
}

} // namespace

ChunkSelection::ChunkSelection(const RenderOptions& options)
    : mode_(options.rectangleMode), minX_(chunkBound(options.rectangle[0])),
      maxX_(chunkBound(options.rectangle[1])), minZ_(chunkBound(options.rectangle[2])),
      maxZ_(chunkBound(options.rectangle[3])) {}

void ChunkSelection::apply(ChunkEntry& record) {
    const std::int64_t x = record.first;
    const std::int64_t z = record.second;
    if (mode_ != 0 && (x > maxX_ || x < minX_ || z > maxZ_ || z < minZ_)) {
        record.valid = 0;
        record.exclusion = 1;
    }
    // In mode 2 an excluded chunk widens the extent but is not counted.
    if (record.valid || mode_ == 2) {
        if (!record.valid)
            record.exclusion = 2;
        else
            ++validCount_;
        extent_.takeIn(x, z);
    }
}

std::string rangeLine(const Extent& extent) {
    return "Range: " + std::to_string(extent.minZ) + "~" + std::to_string(extent.maxZ) + " by " +
           std::to_string(extent.minX) + "~" + std::to_string(extent.maxX) + "\n";
}

} // namespace ravelin
