/*
 * Reads region file names in two ways. The decoder takes any path and always yields coordinates
 * within the limits, while the check looks only at the name after the last '/' and accepts nothing
 * but the exact form. Filtering a list with the check first means that the decoder later returns
 * the very numbers written in the name.
 */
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
        // A number beyond the limits is held at the nearer one: 70000000 becomes 67108863.
        return std::clamp<std::int64_t>(readNumber(*piece), kMinRegionCoordinate, kMaxRegionCoordinate);
    };
    return {coordinate(3), coordinate(2)};
}

namespace {

// An optional '-', then decimal digits; NotARegion for anything else.
RegionName readCoordinate(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    // A lone '-' is empty by now and is refused here too.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return RegionName::NotARegion;
    // More digits than the range can take mean out of range, whatever they are.
    if (text.size() > 9) return RegionName::OutOfRange;
    // At most nine digits get this far, so the sum stays below 1000000000.
    std::int64_t value = 0;
    for (const char c : text)
        value = 10 * value + (c - '0');
    if (negative) value = -value;
    return value < kMinRegionCoordinate || value > kMaxRegionCoordinate ? RegionName::OutOfRange
                                                                        : RegionName::Region;
}

} // namespace

RegionName checkRegionFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // "r." and ".mcr" take 6 characters. Without the length test "r.mcr" would pass, its two ends
    // sharing the dot, and the size minus 6 below would wrap around.
    if (name.size() < 6 || !name.starts_with("r.") || !name.ends_with(".mcr")) return RegionName::NotARegion;
    const std::string_view middle = name.substr(2, name.size() - 6);
    const std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos) return RegionName::NotARegion;
    const RegionName x = readCoordinate(middle.substr(0, dot));
    // Everything after the first dot counts as Z, so r.1.2.3.mcr gives "2.3" and is refused for
    // its dot.
    const RegionName z = readCoordinate(middle.substr(dot + 1));
    if (x == RegionName::NotARegion || z == RegionName::NotARegion) return RegionName::NotARegion;
    if (x == RegionName::OutOfRange || z == RegionName::OutOfRange) return RegionName::OutOfRange;
    return RegionName::Region;
}

std::vector<std::string> keepRegionFiles(const std::vector<std::string>& files,
                                         std::vector<PassedOverFile>& passedOver) {
    std::vector<std::string> kept;
    kept.reserve(files.size());
    for (const std::string& file : files) {
        const RegionName name = checkRegionFileName(file);
        if (name == RegionName::Region) {
            kept.push_back(file);
        } else {
            passedOver.push_back({file, name});
        }
    }
    return kept;
}

} // namespace ravelin
