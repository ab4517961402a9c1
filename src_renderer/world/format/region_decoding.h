#pragma once
// McRegion region files, read from memory as well as from disk.
//
// A region file holds 32 x 32 chunks. It starts with a 4096-byte location table of 1024 entries,
// one per chunk, entry ((z & 31) * 32 + (x & 31)): three bytes big-endian first sector, one byte
// sector count (all zero: chunk absent). A 4096-byte timestamp table follows. Sectors are 4096
// bytes; a chunk's first sector starts with a 4-byte big-endian length (counting the next byte),
// one compression-type byte (2 = zlib) and length - 1 bytes of compressed data.

#include "world/format/decoded_chunk.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ravelin {

constexpr std::size_t kRegionSectorSize = 4096;
constexpr std::size_t kRegionLocationTableSize = 4096;
constexpr std::uint64_t kRegionHeaderSectors = 2; // the location table and the timestamp table

// Byte offset of the chunk's entry in the location table; the low five bits of each
// two's-complement coordinate pick it, so chunk (-1, -1) has entry 1023 at offset 4092.
constexpr std::size_t regionLocationOffset(std::int64_t chunkX, std::int64_t chunkZ) {
    return 4 * (static_cast<std::size_t>(chunkZ & 31) * 32 + static_cast<std::size_t>(chunkX & 31));
}

// decodeRegionChunk on a whole region file held in memory: the same steps and result codes.
int decodeRegionChunkBytes(std::span<const std::uint8_t> regionFile, std::int64_t chunkX, std::int64_t chunkZ,
                           DecodedChunk& chunk);

} // namespace ravelin
