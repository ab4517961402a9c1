#pragma once
// The tile map (`tiles <folder>`): the map as a tile pyramid with its web page instead of one PNG.
// It is drawn band by band through a window of rows, so memory stays small for any world. A later
// run of the same words into the same folder redraws only the tiles whose chunks changed, and
// those that the changed chunks' random numbers reach, plus the tiles above them (tile_update.h);
// anything else that shapes the map changing makes it redraw everything.

#include "run/map_output.h"

#include <memory>

namespace ravelin {

std::unique_ptr<MapOutput> makeTileOutput();

} // namespace ravelin
