#pragma once
// A tile map drawn through the tiles in flight. Chunks are drawn in a fixed order, and the pixels
// each may touch are known beforehand; a tile is made when the first chunk that reaches it is
// drawn, and once the last has been it is final, handed on and let go. So the memory follows the
// tiles that chunks drawn and still to come share, whatever the order sweeps: a row, a column or
// a line of tiles across the map, and a map of chunks far apart costs what its chunks cost.
//
// Each chunk is drawn into a window of its own pixels alone, filled from the tiles it reaches and
// copied back into them once it is drawn: drawing sees the map as if it were whole.

#include "image/image_buffer.h"
#include "tiles/tile_columns.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace ravelin {

class TileWindow {
  public:
    // Tile (tileX, tileY), counted as the tiles show the map (mirrored or not), is final: `pixels`
    // holds its rows, `width` pixels each from map column `left` as the chunks are drawn, and
    // `cells` (when kept) the block codes of those pixels. Valid only during the call.
    using TileSink = std::function<void(std::int64_t tileX, std::int64_t tileY, const Colour* pixels,
                                        std::int64_t left, std::int64_t width, const std::uint16_t* cells)>;

    // `rects` holds the pixels every chunk may touch, in drawing order, as the tiles show the map
    // (tile_columns.h); with `cells` the block code of every pixel is kept too.
    TileWindow(std::int64_t mapWidth, std::int64_t mapHeight, bool mirror, int tileSize, std::vector<PixelRect> rects,
               bool cells, TileSink sink);

    // The tiles some chunk reaches, each once (x, y as the tiles show the map): the only ones
    // handed on.
    const std::vector<std::pair<std::int64_t, std::int64_t>>& touchedTiles() const { return touched_; }

    // Before drawing chunk `k` of the order: a window that holds every pixel the chunk may touch,
    // as the map has them so far (an empty one when the chunk lies outside the map).
    ImageBuffer& before(std::size_t k);
    // Chunk `k` is drawn into the window `before` gave: its pixels go back into their tiles, and
    // the tiles no chunk after it reaches are handed on.
    void after(std::size_t k);
    // Hands on whatever is still held (none, once every chunk is drawn) and lets the memory go.
    void finish();

    // The most tiles held at once (for the benchmark's figures and the tests).
    std::size_t mostTilesHeld() const { return mostHeld_; }

  private:
    struct Tile {
        std::int64_t left = 0; // as drawn
        std::int64_t width = 0;
        std::int64_t top = 0;
        std::int64_t rows = 0;
        std::vector<Colour> pixels;
        std::vector<std::uint16_t> cells;
    };
    using Key = std::pair<std::int64_t, std::int64_t>;

    // The map columns a chunk's rect covers as drawn, from `left`, `width` of them.
    std::pair<std::int64_t, std::int64_t> drawnColumns(const PixelRect& rect) const;
    Tile makeTile(const Key& key) const;
    void handOn(const Key& key);

    std::int64_t mapWidth_;
    std::int64_t mapHeight_;
    bool mirror_;
    int tileSize_;
    std::vector<PixelRect> rects_;
    bool cells_;
    TileSink sink_;
    std::vector<Key> touched_;
    std::vector<std::size_t> lastStart_; // per chunk, into lastTiles_: the tiles it is the last to reach
    std::vector<Key> lastTiles_;
    std::map<Key, Tile> held_;
    ImageBuffer window_;
    std::size_t mostHeld_ = 0;
};

} // namespace ravelin
