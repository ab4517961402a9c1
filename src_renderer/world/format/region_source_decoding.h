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
#include <array>
#include <cstdint>
#include <vector>

namespace ravelin {

inline std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The first and last sector of the table's entry at byte `at` (a count of 0 still takes its first).
inline std::uint32_t entryFirstSector(const std::uint8_t* table, std::size_t at) {
    return (std::uint32_t{table[at]} << 16) | (std::uint32_t{table[at + 1]} << 8) |
           std::uint32_t{table[at + 2]};
}
inline std::uint32_t entryLastSector(const std::uint8_t* table, std::size_t at) {
    return entryFirstSector(table, at) + std::max<std::uint32_t>(table[at + 3], 1) - 1;
}
// Whether the sectors of the table's entry at byte `entry` overlap those of another present entry.
// The game never lets two chunks share a sector; a file that does has lost one of them, and which
// one cannot be told.
inline bool sharesSectors(const std::uint8_t* table, std::size_t entry) {
    const std::uint32_t start = entryFirstSector(table, entry), end = entryLastSector(table, entry);
    for (std::size_t other = 0; other < kRegionLocationTableSize; other += 4) {
        if (other == entry || entryFirstSector(table, other) == 0) continue;
        if (entryFirstSector(table, other) <= end && start <= entryLastSector(table, other)) return true;
    }
    return false;
}

// The faults of every entry of a location table, worked out once for a file kept open: 0, or
// kRegionSlotInHeader or kRegionSlotShared, by entry (byte offset / 4).
struct RegionSlotChecks {
    std::array<std::uint8_t, kRegionLocationTableSize / 4> fault{};
};

inline RegionSlotChecks checkRegionSlots(const std::uint8_t* table) {
    RegionSlotChecks checks;
    std::vector<std::uint16_t> present;
    for (std::size_t entry = 0; entry < checks.fault.size(); ++entry)
        if (entryFirstSector(table, 4 * entry) != 0) present.push_back(static_cast<std::uint16_t>(entry));
    std::sort(present.begin(), present.end(), [&](std::uint16_t a, std::uint16_t b) {
        return entryFirstSector(table, 4 * std::size_t{a}) < entryFirstSector(table, 4 * std::size_t{b});
    });
    // By first sector: an entry that starts at or before the furthest end met so far overlaps the
    // entry that reaches it, and every overlap is met so.
    std::size_t furthest = 0;
    for (std::size_t k = 0; k < present.size(); ++k) {
        const std::size_t at = 4 * std::size_t{present[k]};
        if (k > 0 &&
            entryFirstSector(table, at) <= entryLastSector(table, 4 * std::size_t{present[furthest]})) {
            checks.fault[present[k]] = kRegionSlotShared;
            checks.fault[present[furthest]] = kRegionSlotShared;
        }
        if (k == 0 || entryLastSector(table, at) > entryLastSector(table, 4 * std::size_t{present[furthest]}))
            furthest = k;
    }
    for (std::size_t entry = 0; entry < checks.fault.size(); ++entry)
        if (entryFirstSector(table, 4 * entry) < kRegionHeaderSectors)
            checks.fault[entry] = kRegionSlotInHeader;
    return checks;
}

// The location entry, the 5-byte header and its checks, the compressed bytes, inflation and the
// region scan, then the walk that finds the arrays (chunk_arrays.h). `compressed` is scratch space
// kept by the caller; `checks`, when given, are the file's slot checks, else the entry is checked
// against the whole table. The chunk's length, offsets and creature counts must be reset and its
// buffer hold fill bytes beyond its length; on a failure it is left so.
template <typename Source>
int decodeRegionFromSource(Source& source, std::int64_t chunkX, std::int64_t chunkZ, DecodedChunk& chunk,
                           ChunkInflater& inflater, std::vector<std::uint8_t>& compressed,
                           const RegionSlotChecks* checks = nullptr) {
    constexpr std::uint8_t kZlibCompression = 2;
    // A file too short to hold its location table has no trustworthy entries.
    if (source.size() < kRegionLocationTableSize) return kRegionLocationSeekFailed;
    const std::size_t entry = regionLocationOffset(chunkX, chunkZ);
    std::uint8_t location[4];
    if (checks != nullptr) {
        if (!source.seek(entry) || source.read(location, 4) != 4) return kRegionLocationSeekFailed;
        if (checks->fault[entry / 4] != 0) return checks->fault[entry / 4];
    } else {
        // The whole table: a chunk's sectors must lie past the two tables and be its own.
        std::uint8_t table[kRegionLocationTableSize];
        if (!source.seek(0) || source.read(table, kRegionLocationTableSize) != kRegionLocationTableSize)
            return kRegionLocationSeekFailed;
        std::copy_n(table + entry, 4, location);
        if (entryFirstSector(table, entry) < kRegionHeaderSectors) return kRegionSlotInHeader;
        if (sharesSectors(table, entry)) return kRegionSlotShared;
    }
    const std::uint64_t firstSector =
        (std::uint64_t{location[0]} << 16) | (std::uint64_t{location[1]} << 8) | std::uint64_t{location[2]};
    const std::uint64_t sectorCount = location[3];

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
