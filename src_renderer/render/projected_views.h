#pragma once
// The three-dimensional views of a prepared chunk: oblique (every block lifted by its height, top
// and one side), oblique-angled (turned by an eighth of a turn, a 2 x 2 sprite per block) and
// isometric (a 4 x 3 cube per block). Each draws the chunk at the spot (x0, y0) the driver gave it,
// turned by the options' rotate and flip, in cave mode when it is on.

#include <cstdint>

namespace ravelin {

class ImageBuffer;
class MapRenderer;
struct RenderOptions;

// Footprint: columns x0 to x0 + 15, rows y0 to y0 + 144.
void drawOblique(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                 const RenderOptions& options);

// Footprint: columns x0 to x0 + 31, rows y0 + 1 to y0 + 160.
void drawObliqueAngled(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                       const RenderOptions& options);

// Footprint: columns x0 - 1 to x0 + 62, rows y0 + 1 to y0 + 289.
void drawIsometric(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                   const RenderOptions& options);

// The view of options.style (69, 70 or 71); other codes draw nothing.
void drawProjection(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                    const RenderOptions& options);

} // namespace ravelin
