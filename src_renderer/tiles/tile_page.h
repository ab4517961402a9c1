#pragma once
// The web page of a folder of tile pyramids: index.html and its scripts and style sheet (the files
// of web/, built in), which show the tiles of each layer, <folder>/<layer>/<z>/<x>/<y>.png, with
// Leaflet copied beside them into <folder>/leaflet/; the configuration the page reads,
// ravelin-config.js, and each layer's layer.js. Every URL in the page is relative, so the folder
// works from file:// and from any static web server without a request to the network.

#include "tiles/json_writer.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ravelin {

struct TilePageInfo {
    std::string worldName;  // UTF-8, from the user: escaped wherever it goes
    std::string style;      // e.g. "isometric"
    std::string direction;  // e.g. "north"
    std::string time;       // "day", "twilight" or "night"
    std::string renderDate; // e.g. "2026-12-15 12:00"
    // The single image's size in pixels, which is the deepest zoom's size.
    std::int64_t imageWidth = 0;
    std::int64_t imageHeight = 0;
    // Zoom levels 0..maxZoom; at maxZoom one tile pixel is one image pixel, each shallower zoom is half
    // the size, and zoom 0 is one tile.
    int maxZoom = 0;
    int tileSize = 256;
    // tiles[z]: the (x, y) of every tile file written at zoom z. The others are wholly transparent, not
    // written, and the page never requests them.
    std::vector<std::vector<std::pair<int, int>>> tiles;
    // Top-down styles: the page shows the world's x and z under the pointer.
    bool showCoordinates = false;
    // The layer has the blocks of its deepest tiles' pixels (tile_cells.h): the page shows the x, y
    // and z of the block under the pointer, in every style.
    bool blockCells = false;
    // World block coordinates of image pixel (column, row):
    // x = xAt[0] + xAt[1] * column + xAt[2] * row;  z = zAt[0] + zAt[1] * column + zAt[2] * row
    std::array<std::int64_t, 3> xAt{};
    std::array<std::int64_t, 3> zAt{};
    // The layer's name in the page's address: made of the words that shape its pixels, the same for
    // every render of the same words.
    std::string layerId;
    std::string dimension; // "Nether roof" or "Nether floor" for a map of the Nether, "The End" for one of The End, else empty
    // The map's projection (MapProjection's terms): image pixel of the top face of block (x, y, z)
    // = terms[0] + terms[1] chunkX + terms[2] chunkZ + terms[3] localX + terms[4] localZ + terms[5] y,
    // for the column and the row. The page turns world x, z into pixels and back with them.
    std::array<std::int64_t, 6> projectionColumn{};
    std::array<std::int64_t, 6> projectionRow{};
    // Where the middle of a top face lies from its pixel's corner, in half pixels (MapProjection).
    std::array<std::int64_t, 2> faceMiddle{1, 1};
    // The layer's name in plain words, for the page's list of layers.
    std::string layerTitle;
    // The folder's other layers, whose layer.js the page loads, and the layers whose markers.js it
    // loads (spawn point, players, signs), this one's included when it has them.
    std::vector<std::string> otherLayers;
    std::vector<std::string> markerLayers;
};

// The formats of the files the page reads, which it checks: ravelin-config.js and each layer's
// layer.js. A file of another format (or of the builds before formats, which wrote none) is not read.
inline constexpr int kConfigFormat = 1;
inline constexpr int kLayerFormat = 1;

inline constexpr const char* kConfigScriptName = "ravelin-config.js";

// The folder's ravelin-config.js: the world's name, this layer (which the page shows first), every
// layer of the folder and those with markers, as one JSON object with its format.
std::string configScript(const TilePageInfo& info);

// The layer's layer.js, which adds its data (one JSON object with its format) to the page's list of
// layers.
std::string layerScript(const TilePageInfo& info);

// The format a layer.js names; 0 when it names none (the builds before formats) or is not one.
int layerScriptFormat(const std::string& script);

// The script of Debian's libjs-leaflet that the page loads: the minified one.
inline constexpr const char* kLeafletScript = "leaflet.min.js";

// Copies Leaflet (its minified script, leaflet.min.js, as leaflet.js, with leaflet.css and its
// images/ folder) from platform::leafletFolder() into <folder>/leaflet/, replacing older copies.
// False with a message when the files are missing or cannot be copied.
bool copyLeaflet(const std::string& folder, std::string& message);

// The same from a given Leaflet folder.
bool copyLeafletFrom(const std::string& leafletFolder, const std::string& folder, std::string& message);

} // namespace ravelin
