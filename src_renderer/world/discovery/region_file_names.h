#pragma once
// The game names a Beta region file r.X.Z.mcr with decimal X and Z.

#include <cstdint>
#include <string_view>

namespace ravelin {

struct RegionFileName {
    std::int64_t x = 0;
    std::int64_t z = 0;
};

// Region coordinates are held within this range, in which every chunk of the region has an int
// coordinate, so that the world's extent cannot overflow.
constexpr std::int64_t kMaxRegionCoordinate = 67108863;
constexpr std::int64_t kMinRegionCoordinate = -67108864;

// x from the third-to-last piece of the path cut at '.', z from the second-to-last, each read like
// atoi; a missing piece gives 0.
RegionFileName decodeRegionFileName(std::string_view path);

} // namespace ravelin
