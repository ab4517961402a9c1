#include "tiles/tile_pyramid.h"

#include "image/image_buffer.h"
#include "image/pixel_cells.h"
#include "output/png_writer.h"
#include "platform/output_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace ravelin {

namespace {

constexpr Colour kClear{0, 0, 0, 0};

// Deepest tiles that may wait for the writer (each 256 x 256 pixels and their block codes): a row
// of tiles that becomes final at once waits without stopping the drawing. With more threads to
// write them, fewer need to wait.
std::size_t queuedTilesFor(std::size_t fileWriters) {
    return fileWriters == 0 ? 32 : std::max<std::size_t>(4, 16 / (fileWriters + 1));
}

std::int64_t halvedUp(std::int64_t value, int times) {
    for (int i = 0; i < times; ++i)
        value = (value + 1) / 2;
    return value;
}

} // namespace

PyramidShape::PyramidShape(std::int64_t width, std::int64_t height) : width_(width), height_(height) {
    const std::int64_t side = std::max(width, height);
    while ((std::int64_t{kTileSize} << maxZoom_) < side)
        ++maxZoom_;
}

std::int64_t PyramidShape::width(int zoom) const {
    return halvedUp(width_, maxZoom_ - zoom);
}
std::int64_t PyramidShape::height(int zoom) const {
    return halvedUp(height_, maxZoom_ - zoom);
}
std::int64_t PyramidShape::columns(int zoom) const {
    return std::max<std::int64_t>(1, (width(zoom) + kTileSize - 1) / kTileSize);
}
std::int64_t PyramidShape::rows(int zoom) const {
    return std::max<std::int64_t>(1, (height(zoom) + kTileSize - 1) / kTileSize);
}

std::string tilePath(const std::string& folder, const TileKey& key) {
    return folder + "/" + std::to_string(key.zoom) + "/" + std::to_string(key.x) + "/" +
           std::to_string(key.y) + ".png";
}

Colour averageOfFour(Colour a, Colour b, Colour c, Colour d) {
    const int alphaSum = a.alpha + b.alpha + c.alpha + d.alpha;
    if (alphaSum == 0) return kClear;
    const auto channel = [&](std::uint8_t Colour::*part) {
        const int weighted = a.*part * a.alpha + b.*part * b.alpha + c.*part * c.alpha + d.*part * d.alpha;
        return static_cast<std::uint8_t>((weighted + alphaSum / 2) / alphaSum);
    };
    return Colour{channel(&Colour::red), channel(&Colour::green), channel(&Colour::blue),
                  static_cast<std::uint8_t>((alphaSum + 2) / 4)};
}

TilePyramid::TilePyramid(std::string folder, std::int64_t width, std::int64_t height, bool mirror,
                         const std::vector<TileKey>& deepest, const std::vector<TileKey>* onlyTiles, int writers)
    : folder_(std::move(folder)), shape_(width, height), mirror_(mirror) {
    if (onlyTiles != nullptr) {
        limited_ = true;
        only_ = *onlyTiles;
        std::sort(only_.begin(), only_.end());
    } else {
        // Each zoom's tiles are the halves of the one's below, so the set stays as small as the
        // deepest tiles are few.
        std::vector<TileKey> zoom = deepest;
        std::sort(zoom.begin(), zoom.end());
        zoom.erase(std::unique(zoom.begin(), zoom.end()), zoom.end());
        content_ = zoom;
        for (int z = shape_.maxZoom(); z > 0 && !zoom.empty(); --z) {
            for (TileKey& key : zoom)
                key = TileKey{z - 1, key.x / 2, key.y / 2};
            std::sort(zoom.begin(), zoom.end());
            zoom.erase(std::unique(zoom.begin(), zoom.end()), zoom.end());
            content_.insert(content_.end(), zoom.begin(), zoom.end());
        }
        std::sort(content_.begin(), content_.end());
    }
    // Without a thread of its own (a limit on processes), the tiles are written as they come.
    try {
        writer_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
    }
    // The writer halves; PNG compression and the block files, most of a tile's cost, are spread
    // over the file writers. Without them (one writer, or none could start) the writer writes.
    for (int k = 0; writer_.joinable() && k < writers - 1 && k < 64; ++k) {
        try {
            fileWriters_.emplace_back([this] { writeFiles(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

TilePyramid::~TilePyramid() {
    close();
}

void TilePyramid::addBand(std::int64_t band, std::int64_t firstTile, std::int64_t tiles, BandRows rows) {
    const int zoom = shape_.maxZoom();
    const std::int64_t width = shape_.width(zoom);
    const std::int64_t height = std::min<std::int64_t>(kTileSize, shape_.height(zoom) - band * kTileSize);
    std::vector<Tile> batch;
    batch.reserve(static_cast<std::size_t>(std::max<std::int64_t>(tiles, 0)));
    for (std::int64_t column = firstTile; column < firstTile + tiles; ++column) {
        Tile tile{TileKey{zoom, column, band}, std::vector<Colour>(std::size_t{kTileSize} * kTileSize, kClear), {}};
        const bool cells = !cellsLayer_.empty();
        if (cells) tile.cells.assign(std::size_t{kTileSize} * kTileSize, 0);
        // The map columns the tile shows, as far as the rows hold them: mirrored, the tile's first
        // column is the map's last, and the rows are copied backwards.
        const std::int64_t first = column * kTileSize;
        const std::int64_t end = std::min(first + kTileSize, width);
        const std::int64_t mapFirst = std::max(mirror_ ? width - end : first, rows.left);
        const std::int64_t mapEnd = std::min(mirror_ ? width - first : end, rows.left + rows.width);
        for (std::int64_t y = 0; y < height && rows.pixels != nullptr && mapFirst < mapEnd; ++y) {
            const Colour* from = rows.pixels + y * rows.width + (mapFirst - rows.left);
            const Colour* to = from + (mapEnd - mapFirst);
            Colour* target = tile.pixels.data() + y * kTileSize;
            if (mirror_) {
                std::reverse_copy(from, to, target + (width - mapEnd - first));
            } else {
                std::copy(from, to, target + (mapFirst - first));
            }
            if (!cells || rows.cells == nullptr) continue;
            const std::uint16_t* codes = rows.cells + y * rows.width + (mapFirst - rows.left);
            std::uint16_t* codeTarget = tile.cells.data() + y * kTileSize;
            if (mirror_) {
                // Mirrored, the way from a pixel to its block's top face turns too.
                std::transform(std::reverse_iterator(codes + (mapEnd - mapFirst)), std::reverse_iterator(codes),
                               codeTarget + (width - mapEnd - first), mirroredCellCode);
            } else {
                std::copy(codes, codes + (mapEnd - mapFirst), codeTarget + (mapFirst - first));
            }
        }
        batch.push_back(std::move(tile));
    }
    if (!writer_.joinable()) {
        for (Tile& tile : batch) {
            process(std::move(tile));
            tile = Tile{};
        }
        return;
    }
    std::unique_lock lock(mutex_);
    // A row of tiles, or a few tiles handed in one by one, waiting keep the writer busy
    // while the drawing goes on; more would only take memory.
    changed_.wait(lock, [&] { return queue_.empty() || queuedTiles_ < queuedTilesFor(fileWriters_.size()) || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    queuedTiles_ += batch.size();
    queue_.push_back(std::move(batch));
    changed_.notify_all();
}

void TilePyramid::close() {
    {
        std::lock_guard lock(mutex_);
        if (closing_) return;
        closing_ = true;
        changed_.notify_all();
    }
    if (writer_.joinable()) {
        writer_.join();
        stopFileWriters();
    } else {
        try {
            writeWaiting();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    std::sort(written_.begin(), written_.end());
}

bool TilePyramid::finish(std::string& failedFile) {
    close();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    failedFile = failedFile_;
    return failedFile_.empty();
}

void TilePyramid::work() {
    for (;;) {
        std::vector<Tile> batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queue_.empty() || closing_; });
            if (queue_.empty()) break;
            batch = std::move(queue_.front());
            queue_.pop_front();
            queuedTiles_ -= batch.size();
            changed_.notify_all();
        }
        try {
            for (Tile& tile : batch) {
                process(std::move(tile));
                // Its file is written and its quarter is in the tile above: a row of tiles gives
                // back its memory tile by tile, not when the last is done.
                tile = Tile{};
            }
        } catch (...) {
            // Thrown on by addBand or finish on the drawing thread.
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            queue_.clear();
            queuedTiles_ = 0;
            changed_.notify_all();
            return;
        }
    }
    try {
        writeWaiting();
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
    }
}

void TilePyramid::writeWaiting() {
    // Tiles still waiting for a quarter that never came (a run cut short) are written as they are,
    // the deepest first, so that each zoom still follows from the one below.
    while (!parents_.empty()) {
        auto deepest = std::max_element(parents_.begin(), parents_.end(),
                                         [](const auto& a, const auto& b) { return a.first.zoom < b.first.zoom; });
        Tile tile = std::move(deepest->second);
        parents_.erase(deepest);
        process(std::move(tile));
    }
}

void TilePyramid::process(Tile tile) {
    // An update rebuilds the zooms above its tiles from the files instead.
    if (tile.key.zoom > 0 && !limited_) halve(tile);
    std::unique_lock lock(filesMutex_);
    const std::uint64_t sequence = nextSequence_++;
    if (fileWriters_.empty()) {
        lock.unlock();
        writeTile(tile, sequence);
        return;
    }
    // A tile per file writer waiting keeps them busy; more would only take memory.
    filesChanged_.wait(lock, [&] { return files_.size() < fileWriters_.size(); });
    files_.emplace_back(sequence, std::move(tile));
    filesChanged_.notify_all();
}

void TilePyramid::writeFiles() {
    for (;;) {
        std::pair<std::uint64_t, Tile> next;
        {
            std::unique_lock lock(filesMutex_);
            filesChanged_.wait(lock, [&] { return !files_.empty() || filesClosing_; });
            if (files_.empty()) return;
            next = std::move(files_.front());
            files_.pop_front();
            filesChanged_.notify_all();
        }
        try {
            writeTile(next.second, next.first);
        } catch (...) {
            // An allocation that failed: thrown on by addBand or finish on the drawing thread.
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            changed_.notify_all();
        }
    }
}

void TilePyramid::stopFileWriters() {
    {
        std::lock_guard lock(filesMutex_);
        filesClosing_ = true;
        filesChanged_.notify_all();
    }
    for (std::thread& writer : fileWriters_)
        writer.join();
    fileWriters_.clear();
}

void TilePyramid::noteFailure(std::uint64_t sequence, const std::string& path, const std::string& reason) {
    std::lock_guard lock(filesMutex_);
    if (!failedFile_.empty() && failedSequence_ <= sequence) return;
    failedFile_ = path;
    failureReason_ = reason;
    failedSequence_ = sequence;
}

int TilePyramid::quartersOf(const TileKey& key) const {
    int quarters = 0;
    for (std::int64_t dy = 0; dy < 2; ++dy)
        for (std::int64_t dx = 0; dx < 2; ++dx)
            quarters += std::binary_search(content_.begin(), content_.end(),
                                           TileKey{key.zoom + 1, 2 * key.x + dx, 2 * key.y + dy})
                            ? 1
                            : 0;
    return quarters;
}

void TilePyramid::halve(const Tile& tile) {
    const TileKey key{tile.key.zoom - 1, tile.key.x / 2, tile.key.y / 2};
    auto [found, added] = parents_.try_emplace(key);
    Tile& parent = found->second;
    if (added) {
        parent.key = key;
        parent.pixels.assign(std::size_t{kTileSize} * kTileSize, kClear);
    }
    constexpr int kHalf = kTileSize / 2;
    const std::int64_t left = (tile.key.x % 2) * kHalf;
    const std::int64_t top = (tile.key.y % 2) * kHalf;
    for (std::int64_t y = 0; y < kHalf; ++y) {
        const Colour* upper = tile.pixels.data() + 2 * y * kTileSize;
        const Colour* lower = upper + kTileSize;
        Colour* target = parent.pixels.data() + (top + y) * kTileSize + left;
        for (std::int64_t x = 0; x < kHalf; ++x)
            target[x] = averageOfFour(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
    }
    if (++parent.quartersIn < quartersOf(key)) return;
    Tile complete = std::move(parent);
    parents_.erase(found);
    process(std::move(complete));
}

bool TilePyramid::wanted(const TileKey& key) const {
    return !limited_ || std::binary_search(only_.begin(), only_.end(), key);
}

void TilePyramid::writeTile(const Tile& source, std::uint64_t sequence) {
    const TileKey& key = source.key;
    if (!wanted(key)) return;
    ImageBuffer tile(kTileSize, kTileSize);
    bool visible = false;
    for (int y = 0; y < kTileSize; ++y) {
        const Colour* from = source.pixels.data() + static_cast<std::size_t>(y) * kTileSize;
        Colour* target = tile.row(y);
        // A clear pixel is all four bytes 0 whatever colour its drawing left, so that a tile is the
        // same byte for byte however it came about: a first render, an update, a zoom rebuilt.
        for (int x = 0; x < kTileSize; ++x) {
            target[x] = from[x].alpha == 0 ? kClear : from[x];
            visible = visible || from[x].alpha != 0;
        }
    }
    const std::string path = tilePath(folder_, key);
    std::error_code error;
    if (!visible) {
        std::filesystem::remove(path, error);
    } else if (makeFolder(folder_ + "/" + std::to_string(key.zoom) + "/" + std::to_string(key.x), path, sequence)) {
        std::string reason;
        if (writePng(path, tile, false, {}, &reason, platform::NonRegular::Replaced)) {
            std::lock_guard lock(filesMutex_);
            written_.push_back(key);
        } else {
            noteFailure(sequence, path, reason);
        }
    }
    if (key.zoom == shape_.maxZoom() && !cellsLayer_.empty()) writeTileCells(source, visible, sequence);
}

bool TilePyramid::makeFolder(const std::string& folder, const std::string& path, std::uint64_t sequence) {
    std::string why;
    {
        // Made under the lock, so that no file writer writes into a folder another is still making;
        // a folder that could not be made fails every tile in it with its own reason, whichever
        // writer tried it first.
        std::lock_guard lock(filesMutex_);
        const auto [found, added] = madeFolders_.try_emplace(folder);
        if (added) {
            std::error_code error;
            if (!std::filesystem::create_directories(folder, error) && error) found->second = error.message();
        }
        if (found->second.empty()) return true;
        why = found->second;
    }
    // The folder's own failure is the reason to give (a read-only or full disk), not that of the
    // file's, which could then only say that its folder is missing.
    noteFailure(sequence, path, why);
    return false;
}

void TilePyramid::writeTileCells(const Tile& tile, bool visible, std::uint64_t sequence) {
    const std::string path = tileCellsPath(folder_, tile.key.x, tile.key.y);
    std::error_code error;
    if (!visible) {
        std::filesystem::remove(path, error);
        return;
    }
    if (!makeFolder(folder_ + "/cells/" + std::to_string(tile.key.x), path, sequence)) return;
    // A clear pixel has no block, whatever its drawing left, as with the tile's own bytes.
    std::vector<std::uint16_t> cells(tile.cells.size(), 0);
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k] = tile.pixels[k].alpha == 0 ? 0 : tile.cells[k];
    platform::OutputFile file(path);
    if (!(file.write(tileCellsScript(cellsLayer_, tile.key.x, tile.key.y, cells, cellsView_)) && file.commit()))
        noteFailure(sequence, path, file.error());
}

} // namespace ravelin
