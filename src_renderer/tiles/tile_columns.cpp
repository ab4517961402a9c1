/*
 * Sorts the non-empty rects by left edge and sweeps over them once, joining them while their tile
 * columns overlap. The sweep works on columns as the tiles show them; shownColumns then turns each
 * finished group into the map columns to draw, undoing the mirroring. Groups refer to rects by
 * index into the caller's list.
 */
#include "tiles/tile_columns.h"

#include <algorithm>

namespace ravelin {

ShownColumns shownColumns(std::int64_t firstTile, std::int64_t tiles, std::int64_t mapWidth, bool mirror,
                          int tileSize) {
    const std::int64_t shownFirst = firstTile * tileSize;
    const std::int64_t shownEnd = std::min((firstTile + tiles) * tileSize, mapWidth);
    // With a map 1000 wide and tiles of 256, tile 3 shows columns 768 to 999; mirrored, these are
    // the 232 columns from 0.
    return {mirror ? mapWidth - shownEnd : shownFirst, shownEnd - shownFirst};
}

ColumnGroups groupColumns(const std::vector<PixelRect>& rects, std::int64_t mapWidth, bool mirror, int tileSize) {
    ColumnGroups result;
    result.groupOf.assign(rects.size(), -1);
    std::vector<std::size_t> order;
    order.reserve(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (!rects[i].empty()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rects[a].left < rects[b].left; });

    std::int64_t groupEnd = 0; // one past the last tile column of the group being gathered
    for (const std::size_t i : order) {
        const std::int64_t first = rects[i].left / tileSize;
        const std::int64_t last = rects[i].right / tileSize;
        // Neighbouring columns alone do not join: after rects on columns 0 to 2 and 1 to 1,
        // groupEnd is 3, and a rect starting in column 3 opens a new group.
        if (result.groups.empty() || first >= groupEnd) {
            result.groups.push_back(ColumnGroup{first, 0, 0, 0, {}});
            groupEnd = first;
        }
        groupEnd = std::max(groupEnd, last + 1);
        result.groups.back().tiles = groupEnd - result.groups.back().firstTile;
        result.groupOf[i] = static_cast<std::ptrdiff_t>(result.groups.size() - 1);
    }
    for (ColumnGroup& group : result.groups) {
        const ShownColumns shown = shownColumns(group.firstTile, group.tiles, mapWidth, mirror, tileSize);
        group.left = shown.left;
        group.width = shown.width;
    }
    // Going by index, not by the sorted order, keeps each group's chunks ascending.
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (result.groupOf[i] >= 0) result.groups[static_cast<std::size_t>(result.groupOf[i])].chunks.push_back(i);
    return result;
}

} // namespace ravelin
