#pragma once
// The steps of reading one region chunk, shared by every source of region bytes (a file read
// with stdio, an open descriptor, bytes in memory). A source offers size(), seek(), read() and
// close(); like a file it may be positioned past its end, where reads deliver nothing.

#include "world/format/chunk_arrays.h"
#include "world/format/chunk_buffer_reset.h"
#include "world/format/chunk_decoding.h"
#include "world/format/chunk_inflate.h"
#include "world/format/chunk_scan.h"
#include "world/format/region_decoding.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ravelin {

inline std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Whether the sectors of the table's entry at byte `entry` (at least its first one) overlap those
// of another present entry. The game never lets two chunks share a sector; a file that does has
// lost one of them, and which one cannot be told.
inline bool sharesSectors(const std::uint8_t* table, std::size_t entry) {
    const auto first = [&](std::size_t at) {
        return (std::uint32_t{table[at]} << 16) | (std::uint32_t{table[at + 1]} << 8) |
               std::uint32_t{table[at + 2]};
    };
    const auto last = [&](std::size_t at) {
        return first(at) + std::max<std::uint32_t>(table[at + 3], 1) - 1;
    };
    const std::uint32_t start = first(entry), end = last(entry);
    for (std::size_t other = 0; other < kRegionLocationTableSize; other += 4) {
        if (other == entry || first(other) == 0) continue;
        if (first(other) <= end && start <= last(other)) return true;
    }
    return false;
}

// The location entry, the 5-byte header and its checks, the compressed bytes, inflation and the
// region scan, then the walk that finds the arrays (chunk_arrays.h). `compressed` is scratch space kept by
// the caller. The chunk's length, offsets and creature counts must be reset and its buffer hold fill bytes
// beyond its length; on a failure it is left so.
template <typename Source>
int decodeRegionFromSource(Source& source, std::int64_t chunkX, std::int64_t chunkZ, DecodedChunk& chunk,
                           ChunkInflater& inflater, std::vector<std::uint8_t>& compressed) {
    constexpr std::uint8_t kZlibCompression = 2;
    // A file too short to hold its location table has no trustworthy entries.
    if (source.size() < kRegionLocationTableSize) return kRegionLocationSeekFailed;
    // The whole table: a chunk's sectors must lie past the two tables and be its own.
    std::uint8_t table[kRegionLocationTableSize];
    if (!source.seek(0) || source.read(table, kRegionLocationTableSize) != kRegionLocationTableSize)
        return kRegionLocationSeekFailed;
    const std::size_t entry = regionLocationOffset(chunkX, chunkZ);
    const std::uint8_t* location = table + entry;
    const std::uint64_t firstSector =
        (std::uint64_t{location[0]} << 16) | (std::uint64_t{location[1]} << 8) | std::uint64_t{location[2]};
    const std::uint64_t sectorCount = location[3];
    if (firstSector < kRegionHeaderSectors) return kRegionSlotInHeader;
    if (sharesSectors(table, entry)) return kRegionSlotShared;

    if (!source.seek(firstSector * kRegionSectorSize)) return kRegionSectorSeekFailed;
    std::uint8_t header[5];
    if (source.read(header, 5) != 5) return kRegionHeaderShort;
    const std::uint32_t length = bigEndian32(header); // counts the compression byte
    if (length == 0 || length > sectorCount * kRegionSectorSize || length > kCompressedSize)
        return kRegionBadLength;
    if (header[4] != kZlibCompression) return kRegionBadCompression;

    const std::size_t dataLength = length - 1;
    if (dataLength == 0) return kRegionDataShort;
    compressed.resize(dataLength);
    if (source.read(compressed.data(), dataLength) != dataLength) return kRegionDataShort;
    source.close();

    inflater.inflateZlib(compressed.data(), dataLength, chunk);
    scanRegionDelivered(chunk);
    // Bytes that inflate but are no chunk with its arrays are not drawn from whatever they hold.
    if (!locateChunkArrays(chunk)) {
        resetDecodedChunk(chunk);
        return kRegionBadChunk;
    }
    return kRegionOk;
}

} // namespace ravelin
