#pragma once
// Drawing one chunk: its working arrays are prepared from the decoded bytes, then it is drawn in
// the chosen style at the spot the driver gave it (entry.first, entry.second).

#include <string>

namespace ravelin {

class ImageBuffer;
class MapRenderer;
struct ChunkEntry;
struct DecodedChunk;
struct RenderOptions;

// Draws the chunk whose working arrays the renderer holds: its block list lines when asked for,
// then the chosen style at the spot (entry.first, entry.second).
void drawPreparedChunk(ImageBuffer& image, MapRenderer& renderer, const ChunkEntry& entry,
                       const RenderOptions& options, const std::string& blockListBase);

// The renderer's arrays must be allocated. blockListBase names "<base>Blocks.txt" when the block
// list is asked for.
void renderChunk(ImageBuffer& image, DecodedChunk& chunk, MapRenderer& renderer, const ChunkEntry& entry,
                 const RenderOptions& options, const std::string& blockListBase);

} // namespace ravelin
