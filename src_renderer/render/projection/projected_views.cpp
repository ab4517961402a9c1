/*
 * Splits drawing in two: recording needs the chunk and the options but no position, and replaying
 * places the recorded sprites at a spot in an image. drawProjection does both with a list that
 * lives for one call.
 */
#include "render/projection/projected_views.h"

#include "image/image_buffer.h"
#include "options/render_options.h"

namespace ravelin {

void recordProjection(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options) {
    // Cleared before the style is looked at, so an unknown code does not leave an earlier chunk's
    // sprites to be replayed.
    sprites.clear();
    switch (options.style) {
    case kStyleOblique:
        recordOblique(sprites, renderer, options);
        break;
    case kStyleObliqueAngled:
        recordObliqueAngled(sprites, renderer, options);
        break;
    case kStyleIsometric:
        recordIsometric(sprites, renderer, options);
        break;
    default:
        break;
    }
}

void drawProjection(ImageBuffer& image, MapRenderer& renderer, std::int64_t x0, std::int64_t y0,
                    const RenderOptions& options) {
    SpriteList sprites;
    sprites.cells = image.tracksCells();
    recordProjection(sprites, renderer, options);
    replaySprites(sprites, image, renderer, x0, y0, options.granularity);
}

} // namespace ravelin
