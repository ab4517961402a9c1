#pragma once
// What the tile map's page says of its map (world, style, direction, time, the date, the tiles
// there are and, for top-down maps, the world block under each pixel), and the page written.

#include "render/map_projection.h"
#include "tiles/tile_page.h"
#include "tiles/tile_pyramid.h"
#include "world/format/chunk_entry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

struct RenderOptions;

// The page of a map of width x height pixels drawn with these options, whose tile files are `tiles`.
// `worldTitle` names the world in the legend; `projection` is the map's.
TilePageInfo describeTilePage(const RenderOptions& options, const std::string& worldTitle, const Extent& extent,
                              std::int64_t width, std::int64_t height, const std::vector<TileKey>& tiles, int maxZoom,
                              const MapProjection& projection);

// The world's name for its page: the name level.dat gives it, else the name of its folder.
std::string worldTitle(const std::string& levelName, const std::string& worldFolder);

// The layer's name in the page's address, from the words that shape its pixels: the style, the
// direction, the time and the modes, such as "isometric-north-night-cave", "normal-east-day-nether" or
// "normal-east-day-end".
std::string layerId(const RenderOptions& options);

// The layer's name in plain words for the page's list of layers, such as "Isometric, facing north,
// night" or "Nether floor: normal, facing east, day".
std::string layerTitle(const RenderOptions& options);

// Writes the layer's layer.js whole into its folder; a failure adds its status line to `errors`.
bool writeLayerScript(const std::string& layerFolder, const TilePageInfo& page, std::vector<std::string>& errors);

// The format of the layer.js in `layerFolder` (layerScriptFormat); 0 when there is none or it names
// none. A layer of another format is drawn anew, so that its block files and layer.js are this build's.
int layerFormatIn(const std::string& layerFolder);

// Writes the page into `folder`: Leaflet, the page's scripts and style sheet, ravelin-config.js
// and, last, index.html; each file that cannot be written adds its status line to `errors`.
bool writeTilePage(const std::string& folder, const TilePageInfo& page, std::vector<std::string>& errors);

} // namespace ravelin
