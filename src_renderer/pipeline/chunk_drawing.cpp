#include "pipeline/chunk_drawing.h"

#include "report/diagnostics_log.h"
#include "options/render_options.h"
#include "options/render_styles.h"
#include "render/block_list.h"
#include "render/render_chunk.h"

#include <utility>

namespace ravelin {

int drawNextChunk(ChunkPipeline& pipeline, MapRenderer& renderer, const ChunkEntry& record, ImageBuffer& image,
                  const RenderOptions& options, BlockListSink* blockList, const PreparedChunk** drawn) {
    PreparedChunk& chunk = pipeline.next();
    if (drawn != nullptr) *drawn = &chunk;
    if (chunk.result != 0) return chunk.result;
    for (int kind = 0; kind < kMobKinds; ++kind) renderer.mobCounts[kind] += chunk.decoded.mobs[kind];
    chunk.counts.addTo(renderer.blockCounts);
    if (chunk.drawn) return 0;
    if (chunk.drawnAside) {
        const bool cells = image.tracksCells() && chunk.aside.tracksCells();
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                if (!image.contains(record.first + column, record.second + row)) continue;
                image.at(record.first + column, record.second + row) = chunk.aside.row(row)[column];
                if (cells) image.cellAt(record.first + column, record.second + row) = chunk.aside.cellRow(row)[column];
            }
        }
        return 0;
    }
    std::swap(renderer.arrays, chunk.arrays);
    if (isThreeDimensionalView(options.style)) {
        if (options.listAllBlocks != 0 && blockList != nullptr)
            blockList->append(blockListLines(renderer, record.chunkX, record.chunkZ));
        replaySprites(chunk.sprites, image, renderer, record.first, record.second, options.granularity);
    } else {
        drawPreparedChunk(image, renderer, record, options, blockList);
    }
    std::swap(renderer.arrays, chunk.arrays);
    return 0;
}

// A top-down chunk draws only into its own spot, and without texture noise its colours do not
// depend on the random numbers. So as long as the chunks of one spot (two files can name the same
// chunk) keep their order and nothing is written chunk by chunk (the block list, the detailed log),
// the order of drawing cannot change a pixel, and the chunks can be drawn from the top of the image
// down while the finished rows are compressed.
bool drawnInAnyOrder(const RenderOptions& options) {
    return !isThreeDimensionalView(options.style) && options.granularity == 0.0 && options.listAllBlocks == 0 &&
           options.verbosity <= 2;
}

void logReadFailure(const RenderOptions& options, int result, const ChunkEntry& record) {
    if (result > 0 && options.verbosity > 0)
        diagnosticsLog("File IO error " + std::to_string(result) + " at " + record.path + "\n");
}

} // namespace ravelin
