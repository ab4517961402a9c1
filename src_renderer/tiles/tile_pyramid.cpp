#include "tiles/tile_pyramid.h"

#include "image/image_buffer.h"
#include "output/png_writer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ravelin {

namespace {

constexpr Colour kClear{0, 0, 0, 0};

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
                         const std::vector<TileKey>* onlyTiles)
    : folder_(std::move(folder)), shape_(width, height), mirror_(mirror) {
    if (onlyTiles != nullptr) {
        limited_ = true;
        only_ = *onlyTiles;
        std::sort(only_.begin(), only_.end());
    }
    writer_ = std::thread([this] { work(); });
}

TilePyramid::~TilePyramid() {
    if (writer_.joinable()) {
        std::string ignored;
        finish(ignored);
    }
}

void TilePyramid::addBand(std::int64_t band, const Colour* pixels) {
    const int zoom = shape_.maxZoom();
    const std::int64_t width = shape_.width(zoom);
    const std::int64_t paddedWidth = shape_.columns(zoom) * kTileSize;
    Band copy{zoom, band, std::vector<Colour>(static_cast<std::size_t>(paddedWidth * kTileSize), kClear)};
    const std::int64_t rows = std::min<std::int64_t>(kTileSize, shape_.height(zoom) - band * kTileSize);
    for (std::int64_t y = 0; y < rows; ++y) {
        Colour* target = copy.pixels.data() + y * paddedWidth;
        if (pixels == nullptr) {
            std::fill(target, target + width, Colour{});
            continue;
        }
        const Colour* source = pixels + y * width;
        if (mirror_) {
            std::reverse_copy(source, source + width, target);
        } else {
            std::copy(source, source + width, target);
        }
    }
    std::unique_lock lock(mutex_);
    // One band waiting keeps the writer busy; more would only take memory.
    changed_.wait(lock, [&] { return queue_.empty(); });
    queue_.push_back(std::move(copy));
    changed_.notify_all();
}

bool TilePyramid::finish(std::string& failedFile) {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        changed_.notify_all();
    }
    if (writer_.joinable()) writer_.join();
    std::sort(written_.begin(), written_.end());
    failedFile = failedFile_;
    return failedFile_.empty();
}

void TilePyramid::work() {
    for (;;) {
        Band band;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queue_.empty() || closing_; });
            if (queue_.empty()) return;
            band = std::move(queue_.front());
            queue_.pop_front();
            changed_.notify_all();
        }
        process(band);
    }
}

void TilePyramid::process(Band& band) {
    for (std::int64_t column = 0; column < shape_.columns(band.zoom); ++column)
        writeTile(band, column);
    // An update rebuilds the zooms above its tiles from the files instead.
    if (band.zoom > 0 && !limited_) halve(band);
}

void TilePyramid::halve(const Band& band) {
    const int zoom = band.zoom - 1;
    const std::int64_t index = band.index / 2;
    auto [found, added] = parents_.try_emplace({zoom, index});
    Band& parent = found->second;
    const std::int64_t parentWidth = shape_.columns(zoom) * kTileSize;
    if (added) {
        parent.zoom = zoom;
        parent.index = index;
        parent.pixels.assign(static_cast<std::size_t>(parentWidth * kTileSize), kClear);
    }
    const std::int64_t childWidth = shape_.columns(band.zoom) * kTileSize;
    const std::int64_t columns = std::min(childWidth / 2, parentWidth);
    const std::int64_t firstRow = (band.index % 2) * (kTileSize / 2);
    for (std::int64_t y = 0; y < kTileSize / 2; ++y) {
        const Colour* upper = band.pixels.data() + 2 * y * childWidth;
        const Colour* lower = upper + childWidth;
        Colour* target = parent.pixels.data() + (firstRow + y) * parentWidth;
        for (std::int64_t x = 0; x < columns; ++x)
            target[x] = averageOfFour(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
    }
    const int halves = 2 * index + 1 < shape_.rows(band.zoom) ? 2 : 1;
    if (++parent.halvesIn < halves) return;
    Band complete = std::move(parent);
    parents_.erase(found);
    process(complete);
}

bool TilePyramid::wanted(const TileKey& key) const {
    return !limited_ || std::binary_search(only_.begin(), only_.end(), key);
}

void TilePyramid::writeTile(const Band& band, std::int64_t column) {
    const TileKey key{band.zoom, column, band.index};
    if (!wanted(key)) return;
    const std::int64_t width = shape_.columns(band.zoom) * kTileSize;
    ImageBuffer tile(kTileSize, kTileSize);
    bool visible = false;
    for (int y = 0; y < kTileSize; ++y) {
        const Colour* source = band.pixels.data() + y * width + column * kTileSize;
        Colour* target = tile.row(y);
        // A clear pixel is all four bytes 0 whatever colour its drawing left, so that a tile is the
        // same byte for byte however it came about: a first render, an update, a zoom rebuilt.
        for (int x = 0; x < kTileSize; ++x) {
            target[x] = source[x].alpha == 0 ? kClear : source[x];
            visible = visible || source[x].alpha != 0;
        }
    }
    const std::string path = tilePath(folder_, key);
    std::error_code error;
    if (!visible) {
        if (std::filesystem::remove(path, error)) ++changedFiles_;
        return;
    }
    const std::string folder = folder_ + "/" + std::to_string(key.zoom) + "/" + std::to_string(key.x);
    // The folder's own failure is the reason to give (a read-only or full disk), not that of the
    // tile's file, which could then only say that its folder is missing.
    if (madeFolders_.insert(folder).second && !std::filesystem::create_directories(folder, error) && error) {
        if (failedFile_.empty()) {
            failedFile_ = path;
            failureReason_ = error.message();
        }
        return;
    }
    std::string reason;
    if (writePng(path, tile, false, {}, &reason)) {
        written_.push_back(key);
        ++changedFiles_;
    } else if (failedFile_.empty()) {
        failedFile_ = path;
        failureReason_ = reason;
    }
}

} // namespace ravelin
