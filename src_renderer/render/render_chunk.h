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

// Read, decode and draw one chunk of a chunk-file world / a region world. Each returns 0 when the
// chunk was drawn, else the decoder's nonzero result code (nothing drawn). `scratch` is reused
// between calls to spare an allocation per chunk.
int readChunkFile(MapRenderer& renderer, const ChunkEntry& entry, ImageBuffer& image, const RenderOptions& options,
                  const std::string& blockListBase, DecodedChunk& scratch);
int readRegionChunk(MapRenderer& renderer, const ChunkEntry& entry, ImageBuffer& image,
                    const RenderOptions& options, const std::string& blockListBase, DecodedChunk& scratch);

} // namespace ravelin
