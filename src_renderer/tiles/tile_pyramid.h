#pragma once
// The map as a pyramid of 256 x 256 PNG tiles, <folder>/<z>/<x>/<y>.png: zoom maxZoom at the map's
// own scale, each shallower zoom half the size, zoom 0 a single tile. Bands of 256 map rows arrive
// in any order as they become final; a thread of its own cuts them into tiles, writes every tile
// that holds a visible pixel, and halves them into the bands of the zoom above, which are written
// in turn once both of their halves are in. So no more than a few bands of each zoom are in memory.
//
// Tiles beyond the map's right and bottom edges are transparent (all four bytes 0); tiles with no
// visible pixel are not written, and an earlier file of that name is removed.

#include "image/colour.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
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
    // `mirror` reverses every row, as the single image would be. With `onlyTiles`, only those
    // tiles (of every zoom) are written or removed; the others are left as they are on disk.
    TilePyramid(std::string folder, std::int64_t width, std::int64_t height, bool mirror,
                const std::vector<TileKey>* onlyTiles = nullptr);
    ~TilePyramid();
    TilePyramid(const TilePyramid&) = delete;
    TilePyramid& operator=(const TilePyramid&) = delete;

    const PyramidShape& shape() const { return shape_; }

    // Map rows band x 256 on are final; `pixels` holds them (the map's width each), or is null
    // when they are all transparent white. Copied before returning.
    void addBand(std::int64_t band, const Colour* pixels);

    // Waits for every tile. False when a tile could not be written, with the first such file.
    bool finish(std::string& failedFile);
    // After finish: why the first failed tile could not be written (the system's text).
    const std::string& failureReason() const { return failureReason_; }

    // After finish: the tiles written, and how many files were written or removed.
    const std::vector<TileKey>& written() const { return written_; }
    std::int64_t changedFiles() const { return changedFiles_; }

  private:
    struct Band {
        int zoom;
        std::int64_t index;
        std::vector<Colour> pixels; // columns(zoom) x 256 wide, 256 rows
        int halvesIn = 0;
    };

    void work();
    void process(Band& band);
    void halve(const Band& band);
    void writeTile(const Band& band, std::int64_t column);
    bool wanted(const TileKey& key) const;

    std::string folder_;
    PyramidShape shape_;
    bool mirror_;
    bool limited_ = false;
    std::vector<TileKey> only_; // sorted

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Band> queue_;
    bool closing_ = false;

    // The writer thread's own.
    std::map<std::pair<int, std::int64_t>, Band> parents_;
    std::vector<TileKey> written_;
    std::int64_t changedFiles_ = 0;
    std::string failedFile_;
    std::string failureReason_;
    std::set<std::string> madeFolders_;

    std::thread writer_;
};

} // namespace ravelin
