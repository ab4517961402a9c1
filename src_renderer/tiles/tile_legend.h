#pragma once
// What the tile map's page says of its map (world, style, direction, time, the date, the tiles
// there are and, for top-down maps, the world block under each pixel), and the page written.

#include "tiles/tile_page.h"
#include "tiles/tile_pyramid.h"
#include "world/format/chunk_entry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

struct RenderOptions;

// The page of a map of width x height pixels drawn with these options, whose tile files are `tiles`.
TilePageInfo describeTilePage(const RenderOptions& options, const std::string& worldName, const Extent& extent,
                              std::int64_t width, std::int64_t height, const std::vector<TileKey>& tiles, int maxZoom);

// Writes index.html whole into `folder` and copies Leaflet beside it; each file that cannot be
// written adds its status line to `errors`.
bool writeTilePage(const std::string& folder, const TilePageInfo& page, std::vector<std::string>& errors);

} // namespace ravelin
