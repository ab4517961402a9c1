/*
 * Builds one stamp per requested record, in the order of the indices, for comparison between runs.
 * The world format picks the source: for region files two entries are taken from the tables at the
 * start of the file, while other records are stamped from what the file system says about them.
 * Tables already loaded are kept by path for the length of one call. Nothing here reports an
 * error: what cannot be read becomes zero.
 */
#include "tiles/chunk_stamps.h"

#include "options/render_options.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace ravelin {

namespace {

constexpr std::size_t kTables = 8192; // the location table, then the timestamp table

std::uint32_t bigEndianAt(const std::array<unsigned char, kTables>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

// A short or missing file leaves the rest of the tables zero.
std::array<unsigned char, kTables> readTables(const std::string& path) {
    std::array<unsigned char, kTables> bytes{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A query that fails leaves its field at zero, so a file that is gone gets the stamp {0, 0}.
ChunkStamp fileStamp(const std::string& path) {
    std::error_code error;
    ChunkStamp stamp;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) stamp.place = size;
    const auto time = std::filesystem::last_write_time(path, error);
    if (!error) stamp.time = static_cast<std::int64_t>(time.time_since_epoch().count());
    return stamp;
}

} // namespace

std::vector<ChunkStamp> chunkStamps(const std::vector<ChunkEntry>& records, const std::vector<std::size_t>& indices,
                                    int worldFormat) {
    std::vector<ChunkStamp> stamps;
    stamps.reserve(indices.size());
    std::map<std::string, std::array<unsigned char, kTables>> tables;
    for (const std::size_t index : indices) {
        const ChunkEntry& record = records[index];
        if (worldFormat != kFormatRegionFiles) {
            stamps.push_back(fileStamp(record.path));
            continue;
        }
        auto found = tables.find(record.path);
        if (found == tables.end()) found = tables.emplace(record.path, readTables(record.path)).first;
        // The mask also brings negative coordinates into 0 to 31: chunk (-1, 2) gives 31 + 32 * 2
        // = 95, so entry 380, with its timestamp at 4096 + 380 = 4476.
        const std::size_t entry = 4 * static_cast<std::size_t>((record.chunkX & 31) + 32 * (record.chunkZ & 31));
        stamps.push_back(ChunkStamp{bigEndianAt(found->second, entry), bigEndianAt(found->second, 4096 + entry)});
    }
    return stamps;
}

} // namespace ravelin
