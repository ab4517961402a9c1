#pragma once
// The game names a Beta region file r.X.Z.mcr with decimal X and Z.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The file's own name as the game writes it: r.X.Z.mcr, X and Z decimal with an optional '-'.
enum class RegionName {
    Region,
    NotARegion, // another name (r.abc.0.mcr, a note, a backup): not read, or it would be read as r.0.0
    OutOfRange, // beyond the coordinates held above: passed over with a warning
};
RegionName checkRegionFileName(std::string_view path);

struct PassedOverFile {
    std::string path;
    RegionName why;
};

// The files of the list that are region files; the others go to `passedOver`.
std::vector<std::string> keepRegionFiles(const std::vector<std::string>& files,
                                         std::vector<PassedOverFile>& passedOver);

} // namespace ravelin
