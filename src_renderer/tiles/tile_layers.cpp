/*
 * Handles the level above single tile pyramids, where each layer has its own folder inside the
 * map's folder. Layers are not listed anywhere: layersIn finds them by a valid folder name and the
 * presence of the layer's script. retireSingleLayerMap clears out a pyramid lying directly in the
 * map folder, tiles first, then emptied folders, then the state and script files.
 */
#include "tiles/tile_layers.h"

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

// With no dots or slashes allowed, an id always names one folder directly under the map's.
// "cave-2" passes; "-cave", "Cave" and "a/b" do not.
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
        if (fs::is_regular_file(entry.path() / kLayerScriptName, error)) layers.push_back(name);
    }
    std::sort(layers.begin(), layers.end());
    return layers;
}

int retireSingleLayerMap(const std::string& folder) {
    std::error_code error;
    // The state file is the sign that a single-layer map lies here; without it nothing is touched.
    // symlink_status looks at the entry itself, so a link with a missing target counts too.
    if (!fs::exists(fs::symlink_status(fs::path(folder) / kTileStateName, error))) return 0;
    int removed = 0;
    for (const TileKey& key : tilesOnDisk(folder))
        removed += fs::remove(tilePath(folder, key), error) ? 1 : 0;
    // The emptied zoom and column folders.
    for (fs::directory_iterator zooms(folder, error), end; !error && zooms != end; zooms.increment(error)) {
        const std::string name = zooms->path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::error_code inner;
        // A column folder that still holds files makes remove set `inner`, but the increment
        // overwrites it before the condition is tested, so the walk goes on.
        for (fs::directory_iterator columns(zooms->path(), inner), done; !inner && columns != done;
             columns.increment(inner))
            fs::remove(columns->path(), inner); // only when empty
        fs::remove(zooms->path(), inner);
    }
    // The state file goes only after the tiles: if a run stops earlier, the next call still passes
    // the check at the top and carries on.
    for (const char* name : {kTileStateName, kMarkersScriptName, kSignStateName})
        removed += fs::remove(fs::path(folder) / name, error) ? 1 : 0;
    return removed;
}

} // namespace ravelin
