/*
 * Takes a decoded chunk through preparation into the renderer's arrays and then hands it to the
 * drawing routine that fits the style. The two steps are separate, so a chunk whose arrays are
 * already prepared can be drawn directly.
 */
#include "render/render_chunk.h"

#include "options/render_options.h"
#include "options/render_styles.h"
#include "render/block_list.h"
#include "render/top_down/cave_view.h"
#include "render/chunk_preparation.h"
#include "image/image_buffer.h"
#include "render/map_renderer.h"
#include "render/projection/projected_views.h"
#include "render/top_down/top_down_styles.h"
#include "world/format/chunk_entry.h"
#include "world/format/decoded_chunk.h"

namespace ravelin {

void renderChunk(ImageBuffer& image, DecodedChunk& chunk, MapRenderer& renderer, const ChunkEntry& entry,
                 const RenderOptions& options, BlockListSink* blockList) {
    // Must come first: the block list and the views get the chunk through the renderer, not
    // through `chunk`.
    prepareChunkArrays(renderer, chunk, options);
    drawPreparedChunk(image, renderer, entry, options, blockList);
}

void drawPreparedChunk(ImageBuffer& image, MapRenderer& renderer, const ChunkEntry& entry,
                       const RenderOptions& options, BlockListSink* blockList) {
    if (options.listAllBlocks != 0 && blockList != nullptr)
        blockList->append(blockListLines(renderer, entry.chunkX, entry.chunkZ));

    // Tested before cave mode, so a three-dimensional style with cave set still goes to
    // drawProjection, which gets the options and with them the cave setting.
    if (isThreeDimensionalView(options.style)) {
        drawProjection(image, renderer, entry.first, entry.second, options);
    } else if (options.cave != 0) {
        drawTopDownCave(image, renderer, entry.first, entry.second, options);
    } else {
        drawTopDown(image, renderer, entry.first, entry.second, options);
    }
}

} // namespace ravelin
