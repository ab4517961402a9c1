/*
 * Cuts a path into views at its dots and hands out pieces counted from the end; the views point
 * into the caller's text, which must outlive them.
 */
#include "world/discovery/file_name_pieces.h"

namespace ravelin {

std::vector<std::string_view> splitAtDots(std::string_view path) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) dot = path.size();
        // In "a..b" the second dot sits at start, so nothing is stored.
        if (dot > start) pieces.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return pieces;
}

const std::string_view* pieceFromEnd(const std::vector<std::string_view>& pieces, std::size_t fromEnd) {
    return fromEnd >= 1 && pieces.size() >= fromEnd ? &pieces[pieces.size() - fromEnd] : nullptr;
}

} // namespace ravelin
