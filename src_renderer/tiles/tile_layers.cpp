/*
 * Finds, names and tidies the folders of an atlas on disk. The path helpers fix where a layer's
 * published files and its private state go, and the other functions build on them:
 * moveStateOutOfPage goes through the layers that layersIn finds, and layersIn accepts a name only
 * if isLayerId does. retireSingleLayerMap works on tiles at the top of the folder instead. File
 * errors are not reported one by one; a file that cannot be moved or removed stays and is left out
 * of the count.
 */
#include "tiles/tile_layers.h"

#include "tiles/atlas_world.h"
#include "tiles/tile_files.h"
#include "tiles/tile_markers.h"
#include "tiles/tile_state.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ravelin {

namespace fs = std::filesystem;

std::string layerFolder(const std::string& folder, const std::string& layerId) {
    return (fs::path(folder) / layerId).string();
}

std::string stateFolder(const std::string& folder) {
    return (fs::path(folder) / kStateFolderName).string();
}

std::string layerStateFolder(const std::string& folder, const std::string& layerId) {
    return (fs::path(folder) / kStateFolderName / layerId).string();
}

// Can be run again at any time: files already moved are no longer at their old place, so a second
// run finds nothing to do and returns 0.
int moveStateOutOfPage(const std::string& folder) {
    std::error_code error;
    int moved = 0;
    const auto move = [&](const fs::path& from, const fs::path& to) {
        std::error_code failed;
        // symlink_status does not follow links, so a link under one of these names is left alone,
        // as is a missing file.
        if (fs::symlink_status(from, failed).type() != fs::file_type::regular) return;
        fs::create_directories(to.parent_path(), failed);
        // The rename's own result replaces any error from making the folder: if that folder could
        // not be made, the rename fails too and the file stays where it was.
        fs::rename(from, to, failed);
        moved += failed ? 0 : 1;
    };
    for (const std::string& layer : layersIn(folder)) {
        for (const char* name : {kTileStateName, kSignStateName})
            move(fs::path(folder) / layer / name, fs::path(layerStateFolder(folder, layer)) / name);
    }
    move(fs::path(folder) / kAtlasWorldName, fs::path(stateFolder(folder)) / kAtlasWorldName);
    // The old lock is an empty file that no run of this build takes.
    if (fs::symlink_status(fs::path(folder) / kTileLockName, error).type() == fs::file_type::regular)
        fs::remove(fs::path(folder) / kTileLockName, error);
    return moved;
}

// Without dots or separators, an id joined to a path names exactly one folder directly below it,
// and cannot be ".." or the state folder, whose name starts with a dot.
bool isLayerId(const std::string& id) {
    return !id.empty() && id.size() <= 128 && id.front() != '-' &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::vector<std::string> layersIn(const std::string& folder) {
    std::vector<std::string> layers;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return layers;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // Only folders of our own naming: a file a user put there never reaches the page.
        if (!isLayerId(name) || !entry.is_directory(error)) continue;
        // The script is what tells a layer from a zoom folder: "3" is a valid layer id as well.
        if (fs::is_regular_file(entry.path() / kLayerScriptName, error)) layers.push_back(name);
    }
    // Directory listings come in no fixed order; sorting gives the same list on each run.
    std::sort(layers.begin(), layers.end());
    return layers;
}

int retireSingleLayerMap(const std::string& folder) {
    std::error_code error;
    // Without a state file at the top of the folder nothing is touched, even if numbered folders
    // are there. That file is removed only after the tiles, so a run stopped among the tiles
    // starts again here next time.
    if (!fs::exists(fs::symlink_status(fs::path(folder) / kTileStateName, error))) return 0;
    int removed = 0;
    for (const TileKey& key : tilesOnDisk(folder))
        removed += fs::remove(tilePath(folder, key), error) ? 1 : 0;
    // The emptied zoom and column folders, and nothing else: a file someone put beside the tiles
    // (a zoom folder's notes) stays, and so do the folders that hold it.
    const auto allDigits = [](const std::string& name) {
        return !name.empty() &&
               std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A link to a folder is not a folder here, so nothing behind a link is emptied.
    const auto isFolder = [](const fs::path& path) {
        std::error_code ignored;
        return fs::symlink_status(path, ignored).type() == fs::file_type::directory;
    };
    std::vector<fs::path> zooms;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (allDigits(entry->path().filename().string()) && isFolder(entry->path()))
            zooms.push_back(entry->path());
    // Columns go before their zoom, which can be removed only once it is empty. Each zoom has its
    // own error code, so trouble in one does not end the work on the others.
    for (const fs::path& zoom : zooms) {
        std::error_code inner;
        std::vector<fs::path> columns;
        for (fs::directory_iterator entry(zoom, inner), done; !inner && entry != done; entry.increment(inner))
            if (allDigits(entry->path().filename().string()) && isFolder(entry->path()))
                columns.push_back(entry->path());
        for (const fs::path& column : columns)
            fs::remove(column, inner); // only when empty
        fs::remove(zoom, inner);       // only when empty
    }
    for (const char* name : {kTileStateName, kMarkersScriptName, kSignStateName})
        removed += fs::remove(fs::path(folder) / name, error) ? 1 : 0;
    return removed;
}

} // namespace ravelin
