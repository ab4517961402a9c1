/*
 * Looks for symbolic links at the places where a map has folders, and words the refusal when one
 * is found. folderLinkRefusal() first finds out whether an older map lies in the folder, then
 * folderLinkInMap() checks the fixed places and walks the numbered folders, stopping at the first
 * link. Nothing on disk is changed.
 */
#include "tiles/map_links.h"

#include "tiles/tile_layers.h"
#include "tiles/tile_state.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

bool allDigits(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// symlink_status looks at the entry itself, where status would follow the link and report its
// target. A missing path is simply no link.
bool isLink(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::symlink;
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

// The entries of `folder` named by whole numbers, as the zoom, column and block folders are.
std::vector<fs::path> numbered(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    // The error_code forms don't throw: a folder that is missing or can't be listed ends the loop
    // with the entries found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (allDigits(entry->path().filename().string())) entries.push_back(entry->path());
    return entries;
}

// A link among the numbered entries of `folder`, and of theirs when `depth` is 2.
std::string linkAmongNumbered(const fs::path& folder, int depth) {
    for (const fs::path& entry : numbered(folder)) {
        if (isLink(entry)) return entry.string();
        // A link to a folder is no folder here, so the walk stays inside the map. With depth 2,
        // 5/12 is checked but nothing below it.
        if (depth > 1 && isFolder(entry))
            if (std::string found = linkAmongNumbered(entry, depth - 1); !found.empty()) return found;
    }
    return "";
}

} // namespace

std::string folderLinkInMap(const std::string& atlas, const std::string& layerId, bool oldMap) {
    const fs::path root(atlas);
    for (const fs::path& place : {root / "leaflet", root / "leaflet" / "images", root / layerId,
                                  root / kStateFolderName, root / kStateFolderName / layerId})
        if (isLink(place)) return place.string();
    const fs::path layer = root / layerId;
    // The layer itself was tested for being a link above, so a linked layer has already been
    // returned.
    if (isFolder(layer)) {
        if (std::string found = linkAmongNumbered(layer, 2); !found.empty()) return found;
        if (isLink(layer / "cells")) return (layer / "cells").string();
        if (isFolder(layer / "cells"))
            if (std::string found = linkAmongNumbered(layer / "cells", 1); !found.empty()) return found;
    }
    if (oldMap) return linkAmongNumbered(root, 2);
    return "";
}

std::string folderLinkRefusal(const std::string& atlas, const std::string& layerId) {
    // A map of earlier builds straight in the folder is known by its state there.
    std::error_code error;
    // Any result but not_found counts as an old map, even a status that can't be read; that only
    // widens the search to the numbered folders in the root.
    const bool oldMap =
        fs::symlink_status(fs::path(atlas) / kTileStateName, error).type() != fs::file_type::not_found;
    const std::string link = folderLinkInMap(atlas, layerId, oldMap);
    if (link.empty()) return "";
    return "Error: The tile map " + atlas + " holds a link at " + link + " (to " +
           fs::read_symlink(link, error).string() +
           ") where a folder of the map belongs; a run never writes through a link inside its map: put a "
           "folder in its place, or remove the link.";
}

} // namespace ravelin
