#pragma once
// The web page of a folder of tile pyramids: index.html, which shows the tiles of each layer,
// <folder>/<layer>/<z>/<x>/<y>.png, with Leaflet copied beside it into <folder>/leaflet/. Every URL in the page is relative, so the folder
// works from file:// and from any static web server without a request to the network.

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
    std::string dimension; // "Nether" for a map of the Nether, "The End" for one of The End, else empty
    // The map's projection (MapProjection's terms): image pixel of the top face of block (x, y, z)
    // = terms[0] + terms[1] chunkX + terms[2] chunkZ + terms[3] localX + terms[4] localZ + terms[5] y,
    // for the column and the row. The page turns world x, z into pixels and back with them.
    std::array<std::int64_t, 6> projectionColumn{};
    std::array<std::int64_t, 6> projectionRow{};
    // The layer's name in plain words, for the page's list of layers.
    std::string layerTitle;
    // The folder's other layers, whose layer.js the page loads, and the layers whose markers.js it
    // loads (spawn point, players, signs), this one's included when it has them.
    std::vector<std::string> otherLayers;
    std::vector<std::string> markerLayers;
};

// The whole index.html: the map of this layer, which the page shows first, with a list to switch to
// the folder's other layers.
std::string tilePageHtml(const TilePageInfo& info);

// The layer's layer.js, which adds its data to the page's list of layers.
std::string layerScript(const TilePageInfo& info);

// Text as a JSON string that is also safe inside an HTML <script>: invalid UTF-8 becomes U+FFFD, and
// no "</script", "<!--" or line end of older JavaScript can form.
std::string jsonString(const std::string& text);

// Copies Leaflet (leaflet.js, leaflet.css and its images/ folder) from platform::leafletFolder() into
// <folder>/leaflet/, replacing older copies. False with a message when the files are missing or cannot
// be copied.
bool copyLeaflet(const std::string& folder, std::string& message);

// The same from a given Leaflet folder.
bool copyLeafletFrom(const std::string& leafletFolder, const std::string& folder, std::string& message);

} // namespace ravelin
