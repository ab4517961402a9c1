/*
 * Works straight on a folder of PNG tiles, with the files themselves carrying the pixels from one
 * zoom to the next. rebuildAbove shrinks four child tiles into each parent, zoom by zoom towards
 * 0, so a zoom has to be on disk before the one above it is made. tilesOnDisk turns file names
 * back into tile keys, and removeStaleTiles compares those keys with the sorted list of tiles just
 * written. A tile with nothing visible has no file, and reading and rebuilding both rely on that.
 */
#include "tiles/tile_files.h"

#include "tiles/atlas_world.h"
#include "tiles/tile_layers.h"
#include "tiles/tile_state.h"

#include "image/image_buffer.h"
#include "output/png_writer.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

// The tile's pixels from its file; all clear when there is none (a tile with nothing visible).
std::vector<Colour> readTile(const std::string& path) {
    std::vector<Colour> pixels(static_cast<std::size_t>(kTileSize * kTileSize), Colour{0, 0, 0, 0});
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
    std::error_code error;
    // A missing, unreadable or wrongly sized file gives the clear tile too, so callers get a full
    // tile of pixels whatever is on disk.
    if (!fs::exists(path, error) || !readPng(path, width, height, bytes, kTileSize, kTileSize) ||
        width != kTileSize || height != kTileSize)
        return pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Colour{bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    return pixels;
}

// Refuses the empty string, signs and spaces, so a text that passes, once its length is checked as
// well, can go to std::stoi or std::stoll without an exception.
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool isTileMapFolder(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    // A folder that is missing or cannot be listed counts as not ours, so a caller has to create
    // it before asking.
    if (error) return false;
    bool empty = true;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // One known name is enough, whatever else lies beside it; without one, a single entry of
        // any kind makes the answer false.
        if (name == kTileStateName || name == kTileLockName || name == kAtlasWorldName || name == kStateFolderName)
            return true;
        empty = false;
    }
    return empty;
}

// The keys given are taken to be of zoom maxZoom: their own zoom is not read, and x and y are
// halved once per pass. With maxZoom 0 there is nothing above, and the result is 0.
std::int64_t rebuildAbove(const std::string& folder, std::vector<TileKey> tiles, int maxZoom,
                          std::string& failed, std::string& reason) {
    std::int64_t made = 0;
    for (int zoom = maxZoom - 1; zoom >= 0; --zoom) {
        // The set makes a parent once however many of its children changed: tiles (5, 2) and (4,
        // 3) both halve to parent (2, 1).
        std::set<TileKey> parents;
        for (const TileKey& key : tiles)
            parents.insert({zoom, key.x / 2, key.y / 2});
        for (const TileKey& parent : parents) {
            ImageBuffer tile(kTileSize, kTileSize);
            bool visible = false;
            for (int quarter = 0; quarter < 4; ++quarter) {
                // Quarters run left to right, then top to bottom. For parent (2, 1), quarter 3 is
                // child (5, 3) and fills the lower right. All four are read, not just the redrawn
                // ones, because the parent is drawn from nothing.
                const TileKey child{zoom + 1, 2 * parent.x + quarter % 2, 2 * parent.y + quarter / 2};
                const std::vector<Colour> pixels = readTile(tilePath(folder, child));
                const int left = (quarter % 2) * kTileSize / 2;
                const int top = (quarter / 2) * kTileSize / 2;
                for (int y = 0; y < kTileSize / 2; ++y) {
                    // Target row y averages source rows 2y and 2y + 1, so a whole child shrinks to
                    // half the tile's width and height.
                    const Colour* upper = pixels.data() + 2 * y * kTileSize;
                    const Colour* lower = upper + kTileSize;
                    Colour* target = tile.row(top + y) + left;
                    for (int x = 0; x < kTileSize / 2; ++x) {
                        target[x] =
                            averageOfFour(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
                        visible = visible || target[x].alpha != 0;
                    }
                }
            }
            // The quarters leave the pixels no child covers clear, as a first render does.
            for (int y = 0; y < kTileSize; ++y)
                for (int x = 0; x < kTileSize; ++x)
                    if (tile.row(y)[x].alpha == 0) tile.row(y)[x] = Colour{0, 0, 0, 0};
            const std::string path = tilePath(folder, parent);
            std::error_code error;
            // Counts the parent before its outcome is known, so one whose file is removed below is
            // counted as well.
            ++made;
            if (!visible) {
                // A parent that became clear loses its old file; otherwise the next zoom up would
                // read the outdated pixels back in.
                fs::remove(path, error);
                continue;
            }
            std::string why;
            // create_directories also returns false when the folder is already there, so only a
            // false result together with an error is a failure.
            if (!fs::create_directories(fs::path(path).parent_path(), error) && error) {
                // Only the first failure is reported, and the remaining parents are still made.
                if (failed.empty()) failed = path, reason = error.message();
                continue;
            }
            if (!writePng(path, tile, false, {}, &why, platform::NonRegular::Replaced) && failed.empty()) {
                failed = path;
                reason = why;
            }
        }
        // The parents just handled are the children of the next pass, which reads their files.
        tiles.assign(parents.begin(), parents.end());
    }
    return made;
}

std::vector<TileKey> tilesOnDisk(const std::string& folder) {
    std::vector<TileKey> tiles;
    std::error_code error;
    for (const auto& zoom : fs::directory_iterator(folder, error)) {
        const std::string z = zoom.path().filename().string();
        // The length limits keep the numbers within range: two digits for the zoom, and at most
        // 999999999 for a column or row. Folders such as "cells" fail the digit test and are
        // passed over.
        if (!zoom.is_directory(error) || !allDigits(z) || z.size() > 2) continue;
        for (const auto& column : fs::directory_iterator(zoom.path(), error)) {
            const std::string x = column.path().filename().string();
            if (!column.is_directory(error) || !allDigits(x) || x.size() > 9) continue;
            for (const auto& file : fs::directory_iterator(column.path(), error)) {
                const std::string name = file.path().filename().string();
                if (!name.ends_with(".png")) continue;
                const std::string y = name.substr(0, name.size() - 4);
                if (!allDigits(y) || y.size() > 9) continue;
                tiles.push_back({std::stoi(z), std::stoll(x), std::stoll(y)});
            }
        }
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// `written` must be sorted in TileKey order, since it is searched by halves and its last key gives
// the deepest zoom. An empty list removes every tile and block file found.
void removeStaleTiles(const std::string& folder, const std::vector<TileKey>& written) {
    std::error_code error;
    for (const TileKey& key : tilesOnDisk(folder))
        if (!std::binary_search(written.begin(), written.end(), key))
            fs::remove(tilePath(folder, key), error);
    // The blocks of deepest tiles go with them. A map with any tile has one of the deepest zoom, the
    // last of the sorted list.
    const int deepest = written.empty() ? -1 : written.back().zoom;
    // The paths are collected first and removed afterwards, so that no folder changes while it is
    // being listed.
    std::vector<fs::path> stale;
    for (const auto& column : fs::directory_iterator(fs::path(folder) / "cells", error)) {
        const std::string x = column.path().filename().string();
        if (!column.is_directory(error) || !allDigits(x) || x.size() > 9) continue;
        for (const auto& file : fs::directory_iterator(column.path(), error)) {
            const std::string name = file.path().filename().string();
            if (!name.ends_with(".js")) continue;
            const std::string y = name.substr(0, name.size() - 3);
            if (!allDigits(y) || y.size() > 9) continue;
            if (!std::binary_search(written.begin(), written.end(), TileKey{deepest, std::stoll(x), std::stoll(y)}))
                stale.push_back(file.path());
        }
    }
    for (const fs::path& path : stale)
        fs::remove(path, error);
}

} // namespace ravelin
