/*
 * Starts each renderer with its block and mob counts at zero.
 */
#include "render/map_renderer.h"

namespace ravelin {

MapRenderer::MapRenderer() {
    blockCounts.fill(0);
    mobCounts.fill(0);
}

} // namespace ravelin
