#pragma once
// The three-dimensional views of a prepared chunk: oblique (every block lifted by its height, top
// and one side), oblique-angled (turned by an eighth of a turn, a 2 x 2 sprite per block) and
// isometric (a 4 x 3 cube per block). Each walks the chunk from the nearest cells to the farthest,
// turned by the options' rotate and flip, in cave mode when it is on.

#include "render/projection/projection_cell.h"

#include <cstdint>

namespace ravelin {

class ImageBuffer;
class MapRenderer;
struct RenderOptions;

// Each records the sprites of the prepared chunk held by `renderer` (only its arrays are read),
// relative to the chunk's spot.
// Footprint: columns 0 to 15, rows 0 to 144.
void recordOblique(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options);
// Footprint: columns 0 to 31, rows 1 to 160.
void recordObliqueAngled(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options);
// Footprint: columns -1 to 62, rows 1 to 289.
void recordIsometric(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options);

// Where each view draws the top face of the chunk's cell, relative to the chunk's spot.
SpotOffset obliqueTopFace(const RenderOptions& options, CellPosition cell);
SpotOffset obliqueAngledTopFace(const RenderOptions& options, CellPosition cell);
SpotOffset isometricTopFace(const RenderOptions& options, CellPosition cell);

// The view of options.style (69, 70 or 71); other codes record nothing. `sprites` is cleared first.
void recordProjection(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options);

// Records and replays at once: the view drawn into the image at the spot (x0, y0).
void drawProjection(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                    const RenderOptions& options);

} // namespace ravelin
