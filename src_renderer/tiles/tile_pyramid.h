#pragma once
// The map as a pyramid of 256 x 256 PNG tiles, <folder>/<z>/<x>/<y>.png: zoom maxZoom at the map's
// own scale, each shallower zoom half the size, zoom 0 a single tile. Rows of deepest tiles arrive
// in any order as they become final; a thread of its own writes every tile that holds a visible
// pixel and halves it into its quarter of the tile above, which is written in turn once all of its
// quarters are in. So no more than a few rows of tiles of each zoom are in memory.
//
// Only the tiles that some chunk reaches are ever made, at every zoom: the rest of the map is clear,
// and a map of a few chunks far apart costs no more than those chunks. Tiles beyond the map's right
// and bottom edges are transparent (all four bytes 0); tiles with no visible pixel are not written,
// and an earlier file of that name is removed.

#include "image/colour.h"
#include "tiles/tile_cells.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ravelin {

constexpr int kTileSize = 256;

struct TileKey {
    int zoom;
    std::int64_t x;
    std::int64_t y;
    friend auto operator<=>(const TileKey&, const TileKey&) = default;
};

// The sizes of the zooms of a map.
class PyramidShape {
  public:
    PyramidShape(std::int64_t width, std::int64_t height);
    int maxZoom() const { return maxZoom_; }
    std::int64_t width(int zoom) const;  // in pixels
    std::int64_t height(int zoom) const;
    std::int64_t columns(int zoom) const; // in tiles
    std::int64_t rows(int zoom) const;

  private:
    std::int64_t width_;
    std::int64_t height_;
    int maxZoom_ = 0;
};

std::string tilePath(const std::string& folder, const TileKey& key);

// Half the size: each pixel from a square of four, their colours weighted by their alpha.
Colour averageOfFour(Colour a, Colour b, Colour c, Colour d);

class TilePyramid {
  public:
    // `mirror` reverses every row, as the single image would be. `deepest` names every tile of the
    // deepest zoom that will be handed in, each once: a tile above is written when all its quarters
    // among them are in. With `onlyTiles`, an update's, only those tiles of the deepest zoom are
    // written or removed, and the zooms above are left to be rebuilt from the files. `writers`
    // threads compress and write the tiles' files beside the one that halves them (at least one).
    TilePyramid(std::string folder, std::int64_t width, std::int64_t height, bool mirror,
                const std::vector<TileKey>& deepest, const std::vector<TileKey>* onlyTiles = nullptr,
                int writers = 1);
    ~TilePyramid();
    TilePyramid(const TilePyramid&) = delete;
    TilePyramid& operator=(const TilePyramid&) = delete;

    const PyramidShape& shape() const { return shape_; }

    // Beside each deepest tile, writes the blocks of its pixels (tile_cells.h) for layer `layer`,
    // from the codes its bands bring; a deepest tile with no visible pixel has its file removed.
    // Called before the first band.
    void writeCells(std::string layer, CellsView view) {
        cellsLayer_ = std::move(layer);
        cellsView_ = view;
    }

    // Rows as drawn: `pixels` holds them, `width` pixels each from map column `left` (null when
    // they are all clear), and `cells` the block codes of those pixels when the map keeps them.
    // Pixels of the map outside them are clear.
    struct BandRows {
        const Colour* pixels;
        std::int64_t left;
        std::int64_t width;
        const std::uint16_t* cells = nullptr;
    };
    // Map rows band x 256 on are final for the deepest tiles firstTile to firstTile + tiles - 1 of
    // that row of tiles (counted as the tiles show the map, mirrored or not). Copied before returning.
    void addBand(std::int64_t band, std::int64_t firstTile, std::int64_t tiles, BandRows rows);

    // Waits for every tile. False when a tile could not be written, with the first such file.
    bool finish(std::string& failedFile);
    // After finish: why the first failed tile could not be written (the system's text).
    const std::string& failureReason() const { return failureReason_; }

    // After finish: the tiles written.
    const std::vector<TileKey>& written() const { return written_; }

  private:
    struct Tile {
        TileKey key;
        std::vector<Colour> pixels; // 256 x 256
        std::vector<std::uint16_t> cells; // of the deepest tiles, when kept: 256 x 256
        int quartersIn = 0;
    };

    void work();
    // Tiles still waiting for a quarter that never came, written as they are.
    void writeWaiting();
    // Stops the writer and writes what waits; throws nothing.
    void close();
    // Halves the tile into the one above, then writes its files, here or on a file writer.
    void process(Tile tile);
    void halve(const Tile& tile);
    // The file writers' loop, and the end of it once every tile handed to them is written.
    void writeFiles();
    void stopFileWriters();
    void writeTile(const Tile& tile, std::uint64_t sequence);
    void writeTileCells(const Tile& tile, bool visible, std::uint64_t sequence);
    // Keeps the failure of the earliest tile handed on (the one a single writer meets first).
    void noteFailure(std::uint64_t sequence, const std::string& path, const std::string& reason);
    // Makes the folder once; false (and the failure kept) when it cannot be made.
    bool makeFolder(const std::string& folder, const std::string& path, std::uint64_t sequence);
    bool wanted(const TileKey& key) const;
    int quartersOf(const TileKey& key) const;

    std::string folder_;
    PyramidShape shape_;
    bool mirror_;
    bool limited_ = false;
    std::vector<TileKey> only_; // sorted
    std::string cellsLayer_;    // empty: no block codes are written
    CellsView cellsView_ = CellsView::TopDown;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<Tile>> queue_;
    std::size_t queuedTiles_ = 0; // in queue_
    bool closing_ = false;

    // Every tile that can hold a visible pixel, of every zoom (sorted), to count a tile's quarters.
    std::vector<TileKey> content_;

    // The writer thread's own.
    std::map<TileKey, Tile> parents_; // tiles above waiting for quarters
    std::vector<TileKey> written_;
    std::string failedFile_;
    std::string failureReason_;
    std::uint64_t failedSequence_ = 0;
    std::map<std::string, std::string> madeFolders_; // each folder tried, and why it could not be made

    // The file writers': tiles halved and waiting for their files, in the order handed on.
    std::mutex filesMutex_; // also guards written_, the failure and madeFolders_
    std::condition_variable filesChanged_;
    std::deque<std::pair<std::uint64_t, Tile>> files_;
    std::uint64_t nextSequence_ = 0;
    bool filesClosing_ = false;
    std::vector<std::thread> fileWriters_;

    std::thread writer_;         // none when it could not start: the caller writes the tiles
    std::exception_ptr failure_; // what the writer threw (an allocation that failed)
};

} // namespace ravelin
