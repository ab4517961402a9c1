#pragma once
// A run that writes the map as a tile pyramid with its web page instead of one PNG (`tiles
// <folder>`). The map is drawn band by band through a window of rows, so memory stays small for
// any world. A later run of the same words into the same folder redraws only the tiles whose
// chunks changed, and those that the changed chunks' random numbers reach, plus the tiles above
// them; anything else that shapes the map changing makes it redraw everything.

#include "options/render_options.h"
#include "render/map_geometry.h"

namespace ravelin {

class MapRenderer;
struct WorldDiscovery;

// After discovery, textures and the image size: draws, writes the tiles, the page, the state for
// the next run, and the statistics and offset files.
void renderTileMap(RenderOptions& options, WorldDiscovery& world, MapRenderer& renderer, const ImageSize& size,
                   const SlantedExtent& slanted);

} // namespace ravelin
