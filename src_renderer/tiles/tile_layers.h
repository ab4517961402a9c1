#pragma once
// A tile folder is an atlas of layers: each set of words that shapes a map's pixels (style,
// direction, time, modes, filters) keeps its tiles and its markers in a folder of its own,
// <folder>/<layer>/, named by its layer id, and a run adds or updates its own layer only. The page
// at <folder>/index.html lists every layer, each from its layer.js.
//
// What only the renderer reads (each layer's state and record of signs, the atlas's world record
// and its lock) lies apart in <folder>/.ravelin/, so that everything else is what a user publishes.
// The builds before kept it beside the tiles; a run moves it there first.
//
// A map written by earlier builds straight into the folder (its tiles as <folder>/<z>/<x>/<y>.png
// beside ravelin-tiles.txt) is retired before the first layer is drawn: its files are removed, so
// that no half-understood map is left.

#include <string>
#include <vector>

namespace ravelin {

inline constexpr const char* kLayerScriptName = "layer.js";

inline constexpr const char* kStateFolderName = ".ravelin";

// <folder>/<layer>.
std::string layerFolder(const std::string& folder, const std::string& layerId);

// <folder>/.ravelin, and the layer's own part of it, <folder>/.ravelin/<layer>.
std::string stateFolder(const std::string& folder);
std::string layerStateFolder(const std::string& folder, const std::string& layerId);

// Moves the renderer's own files that the builds before kept among the published ones (each layer's
// ravelin-tiles.txt and ravelin-signs.txt, the atlas's ravelin-world.txt) into .ravelin/, and
// removes their old lock file. Returns how many files it moved; one it cannot move stays.
int moveStateOutOfPage(const std::string& folder);

// The layers of the folder: its subfolders that hold a layer.js, by name.
std::vector<std::string> layersIn(const std::string& folder);

// Whether a layer id may name a folder of layers: lower-case letters, digits and '-', not too long.
bool isLayerId(const std::string& id);

// Removes the files of a single-layer map of earlier builds from `folder`: its tiles, its state, its
// markers and its sign record. Returns how many files it removed.
int retireSingleLayerMap(const std::string& folder);

} // namespace ravelin
