#pragma once
// The tile files of a pyramid folder, <folder>/<z>/<x>/<y>.png: reading them back, rebuilding the
// zooms above tiles that were redrawn, and finding and removing tiles a map no longer has.

#include "tiles/tile_pyramid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelin {

// The zooms above redrawn tiles, from the files of their four quarters. Returns the tiles made;
// the first tile that could not be written goes to `failed`, and why to `reason`.
std::int64_t rebuildAbove(const std::string& folder, std::vector<TileKey> tiles, int maxZoom, std::string& failed,
                          std::string& reason);

// Every tile file in the folder: <z>/<x>/<y>.png with whole numbers, sorted. Other files are not ours.
std::vector<TileKey> tilesOnDisk(const std::string& folder);

// After a first render: tile files of an earlier map that this one does not have.
void removeStaleTiles(const std::string& folder, const std::vector<TileKey>& written);

} // namespace ravelin
