#pragma once
// Cave mode: hollows without sky light, coloured by the light in them.

#include "image/colour.h"

#include <cstdint>

namespace ravelin {

class ImageBuffer;
class MapRenderer;
struct RenderOptions;

// The colour of cave light level l' (0 to 16); lava (ids 10 and 11) is yellow-orange instead.
Colour caveLightColour(int level, int id);

// The top-down cave view: the highest hollow of each column that no sky light reaches.
void drawTopDownCave(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                     const RenderOptions& options);

} // namespace ravelin
