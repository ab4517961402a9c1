#pragma once
// The first work on a chunk: its decoded bytes become the renderer's working arrays (block ids
// with the data-dependent kinds folded into extended ids, data values, unpacked light), with the
// filters and modes applied at their fixed points, and every cell counted.

#include "world/model/chunk_volume.h"

namespace ravelin {

class MapRenderer;
struct DecodedChunk;
struct RenderOptions;

// Fills `arrays` (grown to their sizes when smaller) and adds the chunk's cells to `counts`. May
// change the Blocks bytes of the buffer (the x-ray and upside-down modes work there). Touches
// nothing else, so worker threads prepare chunks side by side.
void prepareChunkArrays(ChunkVolume& arrays, BlockCounts& counts, DecodedChunk& chunk,
                        const RenderOptions& options);

// The same into the renderer's arrays and counters.
void prepareChunkArrays(MapRenderer& renderer, DecodedChunk& chunk, const RenderOptions& options);

} // namespace ravelin
