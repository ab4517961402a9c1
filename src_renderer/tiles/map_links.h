#pragma once
// No write or removal through a folder link inside a map. A run writes and removes files in the
// folders of its map: its layer, the layer's zoom and column folders and block folders (cells/<x>),
// Leaflet's folders, the renderer's own .ravelin and .ravelin/<layer>, and those of a map of earlier
// builds that it retires. A link at any of these places would send those writes and removals into whatever folder it names (a user's own files,
// another map), so a map that holds one is refused before anything in it changes. A link to a single
// file at a file's place is no such risk: the file is written under a temporary name and renamed over
// the link, which replaces the link and leaves its target alone.

#include <string>

namespace ravelin {

// The first link found where a folder of the map in `atlas` belongs, for a run that writes the
// layer `layerId` (and retires a map of earlier builds there when `oldMap`); "" when there is none.
std::string folderLinkInMap(const std::string& atlas, const std::string& layerId, bool oldMap);

// The status line that refuses a run of layer `layerId` into `atlas` for such a link; "" when there
// is none. Reads only.
std::string folderLinkRefusal(const std::string& atlas, const std::string& layerId);

} // namespace ravelin
