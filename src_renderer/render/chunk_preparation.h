#pragma once
// The first work on a chunk: its decoded bytes become the renderer's working arrays (block ids
// with the data-dependent kinds folded into extended ids, data values, unpacked light), with the
// filters and modes applied at their fixed points, and every cell counted.

namespace ravelin {

class MapRenderer;
struct DecodedChunk;
struct RenderOptions;

// The renderer's arrays must be allocated. May change the Blocks bytes of the buffer (the x-ray
// and upside-down modes work there).
void prepareChunkArrays(MapRenderer& renderer, DecodedChunk& chunk, const RenderOptions& options);

} // namespace ravelin
