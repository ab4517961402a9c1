/*
 * Hands one prepared chunk to the view that options.style selects, passing the image, renderer and
 * spot through unchanged, so the style alone decides which footprint around (x0, y0) is used.
 */
#include "render/projected_views.h"

#include "cli/render_options.h"

namespace ravelin {

void drawProjection(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                    const RenderOptions& options) {
    switch (options.style) {
    case kStyleOblique:
        drawOblique(image, renderer, x0, y0, options);
        break;
    case kStyleObliqueAngled:
        drawObliqueAngled(image, renderer, x0, y0, options);
        break;
    case kStyleIsometric:
        drawIsometric(image, renderer, x0, y0, options);
        break;
    default:
        break;
    }
}

} // namespace ravelin
