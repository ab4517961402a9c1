#pragma once
// The tile files of a pyramid folder, <folder>/<z>/<x>/<y>.png: reading them back, rebuilding the
// zooms above tiles that were redrawn, and finding and removing tiles a map no longer has.

#include "tiles/tile_pyramid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

// The file a run locks (platform::FolderLock) while it works in a tile folder. Made before the first
// tile and never removed, it also marks the folder as a map of ours when a run was killed before
// its state file was written.
constexpr const char* kTileLockName = "ravelin-tiles.lock";

// Whether a run may write its map into the folder: it is empty, or holds the state file, the lock
// file or the world record (atlas_world.h) of a map this renderer made. Any other folder holds
// files of someone else's, which a map's page, Leaflet and tiles would overwrite or remove.
bool isTileMapFolder(const std::string& folder);

// The zooms above redrawn tiles, from the files of their four quarters. Returns the tiles made;
// the first tile that could not be written goes to `failed`, and why to `reason`.
std::int64_t rebuildAbove(const std::string& folder, std::vector<TileKey> tiles, int maxZoom,
                          std::string& failed, std::string& reason);

// Every tile file in the folder: <z>/<x>/<y>.png with whole numbers, sorted. Other files are not ours.
std::vector<TileKey> tilesOnDisk(const std::string& folder);

// After a first render: tile files of an earlier map that this one does not have, and the block
// files (tile_cells.h) of deepest tiles it does not have.
void removeStaleTiles(const std::string& folder, const std::vector<TileKey>& written);

} // namespace ravelin
