#include "render/map_renderer.h"

#include "render/colour/block_tables.h"

#include <cstddef>

namespace ravelin {

MapRenderer::MapRenderer() {
    for (std::size_t id = 0; id < blockAlpha.size(); ++id)
        blockAlpha[id].alpha = blockAlphaValue(static_cast<int>(id));
    blockCounts.fill(0);
    mobCounts.fill(0);
}

} // namespace ravelin
