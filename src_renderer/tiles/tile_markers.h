#pragma once
// The markers of a web map's layer: markers.js in the layer's folder, which sets the layer's entry of
// window.ravelinMarkerSets to the
// spawn point, the players and the signs, each with its block and the image pixel on which its
// block's top face is drawn. A script file rather than data fetched by the page, so that the page
// reads it from file:// as well. Every text is a JSON string that cannot end the script or open
// markup; the page shows it as text only.
//
// The signs are also kept in the folder by chunk (ravelin-signs.txt), so that an update, which
// reads only the chunks that changed, keeps the signs of the others:
//     ravelin-signs 1
//     c <chunk x> <chunk z> <signs>            one line per chunk read
//     s <x> <y> <z> <line 1> ... <line 4>      one line per sign, each line's bytes in hex, "-" when empty

#include "render/map_projection.h"
#include "world/format/world_markers.h"

#include <optional>
#include <string>
#include <vector>

namespace ravelin {

inline constexpr const char* kMarkersScriptName = "markers.js";
inline constexpr const char* kSignStateName = "ravelin-signs.txt";

struct MarkerSet {
    std::optional<BlockPlace> spawn;
    std::vector<PlayerMarker> players;
    std::vector<SignMarker> signs;
};

// The text of markers.js for the layer `layer`: with each marker's block and its top face's pixel,
// where the middle of a top face lies from that pixel's corner ("faceMiddle", in half pixels). Signs are listed by place, so that the file is the same
// however the chunks were read.
std::string markersScript(const MarkerSet& markers, const MapProjection& projection, const std::string& layer);

// The height of the top block that the layer's block files (under `layerFolder`) say is drawn in
// column x, z: the highest y whose top face is drawn on its own pixel. Nothing when no block file
// says so (none written, or the column's top hidden behind others).
std::optional<int> drawnColumnTop(const std::string& layerFolder, const MapProjection& projection, std::int64_t x,
                                  std::int64_t z);

std::string signStateText(const std::vector<ChunkSigns>& chunks);
// Nothing when the text is not a whole, valid sign state.
std::optional<std::vector<ChunkSigns>> parseSignState(const std::string& text);

// The sign state of the folder, when there is one of at most `limit` bytes and it is valid.
std::optional<std::vector<ChunkSigns>> readSignState(const std::string& folder, std::uint64_t limit);

} // namespace ravelin
