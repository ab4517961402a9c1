#pragma once
// Drawing one chunk: its working arrays are prepared from the decoded bytes, then it is drawn in
// the chosen style at the spot the driver gave it (entry.first, entry.second).

namespace ravelin {

class BlockListSink;
class ImageBuffer;
class MapRenderer;
struct ChunkEntry;
struct DecodedChunk;
struct RenderOptions;

// Draws the chunk whose working arrays the renderer holds: its lines to `blockList` when the block
// list is asked for (and a list is given), then the chosen style at the spot (entry.first, entry.second).
void drawPreparedChunk(ImageBuffer& image, MapRenderer& renderer, const ChunkEntry& entry,
                       const RenderOptions& options, BlockListSink* blockList);

// The renderer's arrays must be allocated.
void renderChunk(ImageBuffer& image, DecodedChunk& chunk, MapRenderer& renderer, const ChunkEntry& entry,
                 const RenderOptions& options, BlockListSink* blockList);

} // namespace ravelin
