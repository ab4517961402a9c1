#pragma once
// The deepest tile columns a map's chunks reach, in groups that no chunk spans: a world of a few
// chunks far apart is drawn as that many narrow maps, each as wide as its own chunks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin {

// The pixels a chunk may touch, inclusive, clipped to the map, with columns as the tiles show the
// map (mirrored when it is); empty when the chunk lies outside.
struct PixelRect {
    std::int64_t left, right, top, bottom;
    bool empty() const { return left > right || top > bottom; }
};

struct ColumnGroup {
    std::int64_t firstTile; // deepest tile columns, as the tiles show the map
    std::int64_t tiles;
    std::int64_t left;  // the map columns those tiles show, as the chunks are drawn (not mirrored)
    std::int64_t width;
    std::vector<std::size_t> chunks; // of the rects given, in their order
};

struct ColumnGroups {
    std::vector<ColumnGroup> groups;     // from the left
    std::vector<std::ptrdiff_t> groupOf; // per rect; -1 when it is empty
};

// The map columns that deepest tiles firstTile to firstTile + tiles - 1 show, within the map: from
// `left`, as the chunks are drawn (mirrored maps show them backwards), `width` of them.
struct ShownColumns {
    std::int64_t left;
    std::int64_t width;
};
ShownColumns shownColumns(std::int64_t firstTile, std::int64_t tiles, std::int64_t mapWidth, bool mirror,
                          int tileSize);

// Chunks whose rects reach a common tile column share a group, and so do the chunks those reach in
// turn: every tile column belongs to one group at most.
ColumnGroups groupColumns(const std::vector<PixelRect>& rects, std::int64_t mapWidth, bool mirror, int tileSize);

} // namespace ravelin
