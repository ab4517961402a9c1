#include "world/discovery/region_file_names.h"

#include "options/number_reading.h"
#include "world/discovery/file_name_pieces.h"

#include <algorithm>

namespace ravelin {

RegionFileName decodeRegionFileName(std::string_view path) {
    const std::vector<std::string_view> pieces = splitAtDots(path);
    auto coordinate = [&](std::size_t fromEnd) -> std::int64_t {
        const std::string_view* piece = pieceFromEnd(pieces, fromEnd);
        if (!piece) return 0;
        return std::clamp<std::int64_t>(readNumber(*piece), kMinRegionCoordinate, kMaxRegionCoordinate);
    };
    return {coordinate(3), coordinate(2)};
}

} // namespace ravelin
