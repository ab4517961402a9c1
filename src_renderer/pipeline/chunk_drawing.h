#pragma once
// Drawing the pipeline's chunks on the drawing thread, in order: the run's counters, then the
// chunk's sprites or its top-down pixels, with the run's random numbers.

#include "pipeline/chunk_pipeline.h"

#include <string>

namespace ravelin {

class BlockListSink;

// Draws the pipeline's next chunk into `image`: its arrays become the renderer's for the time of
// drawing. Returns the reader's code (0 when the chunk was read). `drawn`, when given, is set to
// the chunk as prepared, valid until the next call on the pipeline. The chunk's block list lines go
// to `blockList` when the list is asked for.
int drawNextChunk(ChunkPipeline& pipeline, MapRenderer& renderer, const ChunkEntry& record, ImageBuffer& image,
                  const RenderOptions& options, BlockListSink* blockList,
                  const PreparedChunk** drawn = nullptr);

// Whether the order in which chunks are drawn cannot change a pixel: top-down maps without texture
// noise and without anything written chunk by chunk.
bool drawnInAnyOrder(const RenderOptions& options);

// The diagnostics line of a chunk that could not be read.
void logReadFailure(const RenderOptions& options, int result, const ChunkEntry& record);

} // namespace ravelin
