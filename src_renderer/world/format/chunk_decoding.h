#pragma once
// Reading one chunk from disk into a DecodedChunk: decompression and the scan for its arrays.
// Both functions touch no shared state.

#include "world/format/chunk_entry.h"
#include "world/format/decoded_chunk.h"

#include <string>

namespace ravelin {

// Result codes of the region reader.
enum RegionReadResult : int {
    kRegionOk = 0,
    kRegionOpenFailed = 1,
    kRegionLocationSeekFailed = 2,
    kRegionSectorSeekFailed = 3,
    kRegionHeaderShort = 4,
    kRegionBadLength = 5,
    kRegionBadCompression = 6,
    kRegionDataShort = 7,
    kRegionBadChunk = 8,     // inflated, but without its four arrays of the right type and length
    kRegionSlotInHeader = 9, // the location entry points into the file's two tables
    kRegionSlotShared = 10,  // the location entry's sectors are another entry's too
};

// Result codes of the chunk-file reader (any nonzero value is a failure).
enum ChunkFileReadResult : int {
    kChunkFileOk = 0,
    kChunkFileOpenFailed = 1,
    kChunkFileReadFailed = 2,
    kChunkFileBadChunk = 3, // read, but without its four arrays of the right type and length
};

// An Alpha chunk file: gunzip up to kDecompressedSize bytes, then the chunk-file scan and the
// walk that finds the arrays.
int decodeChunkFile(const std::string& path, DecodedChunk& chunk);

// The chunk (entry.chunkX, entry.chunkZ) of the region file entry.path: location table,
// sector, 5-byte header, zlib inflation, then the region scan.
int decodeRegionChunk(const ChunkEntry& entry, DecodedChunk& chunk);

} // namespace ravelin
