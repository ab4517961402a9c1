#include "tiles/chunk_stamps.h"

#include "platform/read_only_file.h"
#include "world/format/region_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <string>
#include <system_error>

namespace ravelin {

namespace {

constexpr std::size_t kTables = 2 * kRegionLocationTableSize; // the location table, then the timestamp table
constexpr std::size_t kPiece = 64 * 1024;                     // a chunk file is summed in pieces of this

std::uint32_t bigEndianAt(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

std::uint32_t crcOf(std::uint32_t crc, const std::uint8_t* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(crc32_z(crc, bytes, size));
}

ChunkStamp fileStamp(const std::string& path, std::vector<std::uint8_t>& buffer) {
    std::error_code error;
    ChunkStamp stamp;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) stamp.place = size;
    const auto time = std::filesystem::last_write_time(path, error);
    if (!error) stamp.time = static_cast<std::int64_t>(time.time_since_epoch().count());
    const platform::ReadOnlyFile file(path);
    buffer.resize(kPiece);
    std::uint32_t crc = crcOf(0, nullptr, 0);
    for (std::uint64_t at = 0;; at += kPiece) {
        const std::size_t got = file.isOpen() ? file.readAt(buffer.data(), kPiece, at) : 0;
        crc = crcOf(crc, buffer.data(), got);
        if (got < kPiece) break;
    }
    stamp.sum = crc;
    return stamp;
}

// The CRC-32 of the record the location entry points at: its 4-byte length and the bytes it counts,
// cut at the end of its sectors (a length beyond them is read no further, whatever it says).
std::uint32_t recordSum(const platform::ReadOnlyFile& file, std::uint32_t location,
                        std::vector<std::uint8_t>& buffer) {
    const std::uint64_t firstSector = location >> 8;
    const std::uint64_t sectors = location & 0xFF;
    if (location == 0 || sectors == 0) return 0;
    const std::uint64_t offset = firstSector * kRegionSectorSize;
    std::uint8_t length[4] = {};
    const std::size_t got = file.readAt(length, 4, offset);
    std::uint32_t crc = crcOf(crcOf(0, nullptr, 0), length, got);
    if (got < 4) return crc;
    const std::size_t room = static_cast<std::size_t>(sectors * kRegionSectorSize - 4);
    const std::size_t wanted = std::min<std::size_t>(bigEndianAt(length), room);
    buffer.resize(std::max(buffer.size(), wanted));
    const std::size_t read = file.readAt(buffer.data(), wanted, offset + 4);
    return crcOf(crc, buffer.data(), read);
}

} // namespace

std::vector<ChunkStamp> chunkStamps(const std::vector<ChunkEntry>& records,
                                    const std::vector<std::size_t>& indices, const ChunkSource& source) {
    std::vector<ChunkStamp> stamps(indices.size());
    std::vector<std::uint8_t> buffer;
    if (source.stampKind() == ChunkStampKind::WholeFile) {
        for (std::size_t k = 0; k < indices.size(); ++k)
            stamps[k] = fileStamp(records[indices[k]].path, buffer);
        return stamps;
    }
    // A region file at a time, its chunks in the order of their places in it: each file is opened
    // once however the drawing order visits it, and read front to back.
    std::vector<std::size_t> order(indices.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto entryOf = [&](std::size_t k) {
        return regionLocationOffset(records[indices[k]].chunkX, records[indices[k]].chunkZ);
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return records[indices[a]].path < records[indices[b]].path;
    });
    for (std::size_t start = 0; start < order.size();) {
        const std::string& path = records[indices[order[start]]].path;
        std::size_t end = start;
        while (end < order.size() && records[indices[order[end]]].path == path)
            ++end;
        // A short or missing file leaves the rest of the tables zero.
        const platform::ReadOnlyFile file(path);
        std::array<std::uint8_t, kTables> tables{};
        if (file.isOpen()) file.readAt(tables.data(), tables.size(), 0);
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(start),
                  order.begin() + static_cast<std::ptrdiff_t>(end), [&](std::size_t a, std::size_t b) {
                      return bigEndianAt(tables.data() + entryOf(a)) <
                             bigEndianAt(tables.data() + entryOf(b));
                  });
        for (std::size_t i = start; i < end; ++i) {
            const std::size_t k = order[i];
            const std::size_t entry = entryOf(k);
            ChunkStamp& stamp = stamps[k];
            stamp.place = bigEndianAt(tables.data() + entry);
            stamp.time =
                static_cast<std::int64_t>(bigEndianAt(tables.data() + kRegionLocationTableSize + entry));
            stamp.sum = file.isOpen() ? recordSum(file, static_cast<std::uint32_t>(stamp.place), buffer) : 0;
        }
        start = end;
    }
    return stamps;
}

} // namespace ravelin
