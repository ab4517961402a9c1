#pragma once
// The maps seen from straight above: normal colours, height map in colour or gray, and one slice.
// Each draws the 16 x 16 columns of the prepared chunk into the chunk's spot of the image.

#include "image/colour.h"

#include <cstdint>

namespace ravelin {

class ImageBuffer;
class MapRenderer;
struct RenderOptions;

// Where column (x, z) lands inside the chunk's 16 x 16 spot: flip turns the chunk by half a turn,
// rotate by a quarter turn.
struct SpotPixel {
    int row;
    int column;
};
SpotPixel columnPlacement(int x, int z, int rotate, int flip);

// The height map colour of layer y: red at the top through yellow, green and cyan to blue at the bottom.
Colour heightColour(int y);

// Draws the prepared chunk at (x0, y0) in the top-down style of options.style (normal, the two
// height maps, or the slice for any other code below 69).
void drawTopDown(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                 const RenderOptions& options);

} // namespace ravelin
