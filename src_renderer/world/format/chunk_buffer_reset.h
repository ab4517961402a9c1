#pragma once
// Both readers start a chunk from the same state: the whole buffer holds the fill byte, nothing
// delivered, no array found, no creature counted. The buffer keeps its memory between chunks.

#include "world/format/decoded_chunk.h"

namespace ravelin {

inline void resetDecodedChunk(DecodedChunk& chunk) {
    chunk.buffer.assign(kDecompressedSize, kFillByte);
    chunk.length = 0;
    chunk.cutShort = false;
    chunk.offsets = ChunkOffsets{};
    chunk.mobs.fill(0);
}

} // namespace ravelin
