#pragma once
// Where a chunk's arrays lie, told by the document's own structure.
//
// The byte scan (chunk_scan.h) finds tag headers by their pattern, so it can be led astray by
// bytes that only look like a header, and it reports nothing when a header is missing. This walk
// reads the document tag by tag - a root compound, its compound "Level", and in it the byte arrays
// (type 7) named Blocks (32768 bytes), Data, SkyLight and BlockLight (16384 bytes each) - and
// passes over every other payload by its stored length. A chunk is drawn only when all four
// arrays are there once each, with that type and length: a missing array, one of another type or
// length, a second array of the same name, or a document that breaks before its end is a chunk
// that could not be read.
//
// Every count and length is checked against the bytes left, lists and compounds nest at most
// kMostNesting deep, and nothing is allocated. A stream that was cut short, or that filled the
// buffer, may end anywhere: then only the arrays must have been met, each header within the
// delivered bytes and each array inside the buffer.

#include "world/format/decoded_chunk.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ravelin {

inline constexpr int kMostNesting = 64;

// The four offsets (the first byte of each array) in `buffer`, whose first `delivered` bytes the
// decompression produced; false when the chunk is not a whole one. `cut` allows the document to
// end early as above. `offsets` is changed only on success.
bool locateChunkArrays(std::span<const std::uint8_t> buffer, std::size_t delivered, bool cut,
                       ChunkOffsets& offsets);

// The same on a decoded chunk: cut when its stream was cut short or filled the buffer. On success
// its offsets become the walk's.
bool locateChunkArrays(DecodedChunk& chunk);

} // namespace ravelin
