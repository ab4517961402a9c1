#pragma once
// Finding a chunk's arrays in its decompressed bytes without parsing the tag structure.
//
// A chunk is a Named Binary Tag document. Each array the renderer needs is a byte-array tag
// (type 7) whose header - type, big-endian name length, name, big-endian element count - forms
// a fixed byte pattern just before the array's first byte. The scan looks for those patterns
// and for the ends of a few creature names, which it counts wherever they stand.
//
// Position i is the last byte of the tag's name; the patterns tested there are
//   Blocks      07 00 06 "Blocks" 00 00 80        at i-8 .. i+3, array at i+5 (32768 bytes)
//   Data        07 00 04 "Data" 00 00 40          at i-6 .. i+3, array at i+5 (16384 bytes)
//   SkyLight    08 "SkyLight" 00 00 40            at i-8 .. i+3, array at i+5 (16384 bytes)
//   BlockLight  "lockLight" 00 00 40 and 07 at i-12, from i-12 .. i+3, array at i+5 (16384 bytes)
// The fourth count byte (i+4) is not examined. A pattern matches only when it lies wholly in the
// scanned bytes and its whole array lies inside the buffer; so an offset the scan reports can
// always be read in full, and nothing beyond the buffer is ever touched.

#include "world/format/decoded_chunk.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ravelin {

// The chunk-file rule, over the first `scanned` bytes of `buffer` (a chunk file's delivered
// bytes). Scans byte by byte until Blocks is found; from then on jumps over each array it
// finds, and stops a little past the array that completes the set of Blocks, Data, SkyLight and
// BlockLight, or at the end of the bytes. Resets and fills `offsets` and `mobs`.
void scanChunkFileBytes(std::span<const std::uint8_t> buffer, std::size_t scanned, ChunkOffsets& offsets,
                        MobCounts& mobs);

// The region rule, over the whole of `buffer`: every array found is jumped over and the scan
// runs to the end. Resets and fills `offsets` and `mobs`.
void scanRegionBytes(std::span<const std::uint8_t> buffer, ChunkOffsets& offsets, MobCounts& mobs);

// The same on a decoded chunk: the chunk-file rule over its delivered length, the region rule
// over its whole buffer.
void scanChunkFile(DecodedChunk& chunk);
void scanRegionChunk(DecodedChunk& chunk);

// The region rule on a chunk whose buffer holds the fill byte beyond its delivered length, as the
// readers leave it: the same result as scanRegionChunk, without passing over the fill bytes.
void scanRegionDelivered(DecodedChunk& chunk);

} // namespace ravelin
