/*
 * Draws a map chunk by chunk while holding just the tiles that are still in progress. The
 * constructor works out, from the pixel rectangles of the chunks, which chunk is the last to reach
 * each tile. Then, for each chunk in order, before(k) gathers the held pixels into a window, the
 * caller draws into it, and after(k) copies it back and passes finished tiles to the sink. Tile
 * keys count tiles as shown, while the pixel planes use columns as drawn, so a mirrored map needs
 * its columns converted between the two.
 */
#include "tiles/tile_window.h"

#include <algorithm>
#include <cstring>

namespace ravelin {

namespace {

// Copies the rows and columns two framed planes share, from one to the other. Each plane is
// `width` values a row from map column `left`, its rows from map row `top`.
template <typename Value>
void copyShared(const Value* from, std::int64_t fromLeft, std::int64_t fromTop, std::int64_t fromWidth,
                std::int64_t fromRows, Value* to, std::int64_t toLeft, std::int64_t toTop, std::int64_t toWidth,
                std::int64_t toRows) {
    // The overlap is found in map coordinates, then each plane's own left and top turn it into
    // offsets. Planes covering columns 0 to 255 and 250 to 269 share 250 to 255, six values a row.
    const std::int64_t left = std::max(fromLeft, toLeft);
    const std::int64_t right = std::min(fromLeft + fromWidth, toLeft + toWidth);
    const std::int64_t top = std::max(fromTop, toTop);
    const std::int64_t bottom = std::min(fromTop + fromRows, toTop + toRows);
    // A negative width cast to size_t would become a huge count for memcpy. Rows need no such
    // test, as the loop does not run when top is not above bottom.
    if (left >= right) return;
    const auto count = static_cast<std::size_t>(right - left);
    for (std::int64_t row = top; row < bottom; ++row) {
        std::memcpy(to + (row - toTop) * toWidth + (left - toLeft), from + (row - fromTop) * fromWidth + (left - fromLeft),
                    count * sizeof(Value));
    }
}

} // namespace

TileWindow::TileWindow(std::int64_t mapWidth, std::int64_t mapHeight, bool mirror, int tileSize,
                       std::vector<PixelRect> rects, bool cells, TileSink sink)
    : mapWidth_(mapWidth), mapHeight_(mapHeight), mirror_(mirror), tileSize_(tileSize), rects_(std::move(rects)),
      cells_(cells), sink_(std::move(sink)) {
    // The last chunk to reach each tile, then per chunk the tiles it is the last of.
    std::map<Key, std::size_t> last;
    // Chunks are visited in drawing order, so a later one overwrites an earlier one's index and
    // the last to reach the tile remains. The clamped rectangles stay in rects_, where before and
    // after rely on them lying inside the map.
    for (std::size_t k = 0; k < rects_.size(); ++k) {
        PixelRect& rect = rects_[k];
        rect.left = std::max<std::int64_t>(rect.left, 0);
        rect.right = std::min(rect.right, mapWidth_ - 1);
        rect.top = std::max<std::int64_t>(rect.top, 0);
        rect.bottom = std::min(rect.bottom, mapHeight_ - 1);
        if (rect.empty()) continue;
        for (std::int64_t y = rect.top / tileSize_; y <= rect.bottom / tileSize_; ++y)
            for (std::int64_t x = rect.left / tileSize_; x <= rect.right / tileSize_; ++x)
                last[{x, y}] = k;
    }
    std::vector<std::pair<std::size_t, Key>> byChunk;
    byChunk.reserve(last.size());
    touched_.reserve(last.size());
    for (const auto& [key, k] : last) {
        touched_.push_back(key);
        byChunk.emplace_back(k, key);
    }
    std::sort(byChunk.begin(), byChunk.end());
    // One entry more than there are chunks, so that after can read lastStart_[k + 1] for the last
    // chunk too. If chunks 0, 1 and 2 are the last of no, two and one tiles, the entries are 0, 0,
    // 2, 3.
    lastStart_.assign(rects_.size() + 1, 0);
    lastTiles_.reserve(byChunk.size());
    std::size_t at = 0;
    for (std::size_t k = 0; k <= rects_.size(); ++k) {
        lastStart_[k] = lastTiles_.size();
        while (at < byChunk.size() && byChunk[at].first == k)
            lastTiles_.push_back(byChunk[at++].second);
    }
}

std::pair<std::int64_t, std::int64_t> TileWindow::drawnColumns(const PixelRect& rect) const {
    // Both edges are inclusive. On a mirrored map 1000 wide, shown columns 10 to 19 are drawn
    // columns 980 to 989.
    const std::int64_t width = rect.right - rect.left + 1;
    return {mirror_ ? mapWidth_ - 1 - rect.right : rect.left, width};
}

TileWindow::Tile TileWindow::makeTile(const Key& key) const {
    Tile tile;
    const ShownColumns shown = shownColumns(key.first, 1, mapWidth_, mirror_, tileSize_);
    tile.left = shown.left;
    tile.width = shown.width;
    tile.top = key.second * tileSize_;
    // The bottom row of tiles is cut at the map's edge: with height 600 and tiles of 256, row 2
    // starts at 512 and has 88 rows.
    tile.rows = std::min<std::int64_t>(tileSize_, mapHeight_ - tile.top);
    const auto size = static_cast<std::size_t>(tile.width * tile.rows);
    tile.pixels.assign(size, Colour{}); // transparent white, as a whole map starts
    if (cells_) tile.cells.assign(size, 0);
    return tile;
}

ImageBuffer& TileWindow::before(std::size_t k) {
    const PixelRect& rect = rects_[k];
    if (rect.empty()) {
        window_ = ImageBuffer();
        return window_;
    }
    const auto [left, width] = drawnColumns(rect);
    const std::int64_t rows = rect.bottom - rect.top + 1;
    window_ = ImageBuffer(static_cast<int>(width), static_cast<int>(rows), rect.top, left);
    if (cells_) window_.trackCells();
    for (std::int64_t y = rect.top / tileSize_; y <= rect.bottom / tileSize_; ++y) {
        for (std::int64_t x = rect.left / tileSize_; x <= rect.right / tileSize_; ++x) {
            const auto found = held_.find({x, y});
            // No chunk before this one has put pixels into the tile, so there is nothing to copy.
            if (found == held_.end()) continue;
            const Tile& tile = found->second;
            copyShared(tile.pixels.data(), tile.left, tile.top, tile.width, tile.rows, window_.row(0), left, rect.top,
                       width, rows);
            if (cells_)
                copyShared(tile.cells.data(), tile.left, tile.top, tile.width, tile.rows, window_.cellRow(0), left,
                           rect.top, width, rows);
        }
    }
    return window_;
}

void TileWindow::after(std::size_t k) {
    const PixelRect& rect = rects_[k];
    if (!rect.empty() && window_.width() != 0) {
        const auto [left, width] = drawnColumns(rect);
        const std::int64_t rows = rect.bottom - rect.top + 1;
        for (std::int64_t y = rect.top / tileSize_; y <= rect.bottom / tileSize_; ++y) {
            for (std::int64_t x = rect.left / tileSize_; x <= rect.right / tileSize_; ++x) {
                auto found = held_.find({x, y});
                if (found == held_.end()) found = held_.emplace(Key{x, y}, makeTile({x, y})).first;
                Tile& tile = found->second;
                // The whole window goes back, including pixels the chunk left alone, so it must
                // have been filled by before(k) or the work of earlier chunks would be lost.
                copyShared(window_.row(0), left, rect.top, width, rows, tile.pixels.data(), tile.left, tile.top,
                           tile.width, tile.rows);
                if (cells_)
                    copyShared(window_.cellRow(0), left, rect.top, width, rows, tile.cells.data(), tile.left,
                               tile.top, tile.width, tile.rows);
            }
        }
        // Counted before the finished tiles are let go, when the number held is at its peak.
        mostHeld_ = std::max(mostHeld_, held_.size());
    }
    window_ = ImageBuffer();
    for (std::size_t i = lastStart_[k]; i < lastStart_[k + 1]; ++i)
        handOn(lastTiles_[i]);
}

void TileWindow::handOn(const Key& key) {
    const auto found = held_.find(key);
    if (found == held_.end()) { // its chunks were never drawn: clear
        const ShownColumns shown = shownColumns(key.first, 1, mapWidth_, mirror_, tileSize_);
        sink_(key.first, key.second, nullptr, shown.left, shown.width, nullptr);
        return;
    }
    const Tile& tile = found->second;
    sink_(key.first, key.second, tile.pixels.data(), tile.left, tile.width, cells_ ? tile.cells.data() : nullptr);
    // Erased only after the sink returns, since its pointers lead into this tile. The key may also
    // be a reference into this entry, as it is from finish, so it must not be used after this.
    held_.erase(found);
}

void TileWindow::finish() {
    while (!held_.empty())
        handOn(held_.begin()->first);
    window_ = ImageBuffer();
}

} // namespace ravelin
