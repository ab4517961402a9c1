#include "world/discovery/region_file_source.h"

#include "platform/platform.h"
#include "platform/read_only_file.h"
#include "report/diagnostics_log.h"
#include "world/discovery/chunk_listing.h"
#include "world/discovery/file_listing.h"
#include "world/discovery/region_file_names.h"
#include "world/discovery/region_probe.h"
#include "world/format/chunk_reader.h"
#include "world/format/region_decoding.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <numeric>
#include <utility>

namespace ravelin {

namespace {

constexpr std::size_t kChunksPerRegion = 1024; // 32 x 32
constexpr int kRegionSide = 32;
constexpr std::size_t kTables = 2 * kRegionLocationTableSize; // the location table, then the timestamp table

std::uint32_t bigEndianAt(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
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
    std::uint32_t crc = crc32Of(crc32Of(0, nullptr, 0), length, got);
    if (got < 4) return crc;
    const std::size_t room = static_cast<std::size_t>(sectors * kRegionSectorSize - 4);
    const std::size_t wanted = std::min<std::size_t>(bigEndianAt(length), room);
    buffer.resize(std::max(buffer.size(), wanted));
    const std::size_t read = file.readAt(buffer.data(), wanted, offset + 4);
    return crc32Of(crc, buffer.data(), read);
}

// Of the files listed, the region files; a name out of range would stretch the map beyond any
// size: worth a word. A name that is no region file's (a note, a backup) is no part of the world.
std::vector<std::string> regionFilesOf(const std::vector<std::string>& listed, const RenderOptions& options) {
    std::vector<PassedOverFile> passedOver;
    std::vector<std::string> files = keepRegionFiles(listed, passedOver);
    for (const PassedOverFile& file : passedOver) {
        const bool outOfRange = file.why == RegionName::OutOfRange;
        const std::string why = outOfRange ? "its coordinates are out of range" : "not a region file's name";
        if (outOfRange) std::cerr << "Warning: region file " << file.path << " passed over: " << why << "\n";
        if (options.verbosity > 0) diagnosticsLog("Passed over " + file.path + ": " + why + "\n");
    }
    return files;
}

} // namespace

// The game keeps every region file in the region folder itself; its subfolders (a backup) are
// not read. A region folder that is there but cannot be listed counts as a file: the world is a
// region world whose files cannot be read.
std::size_t RegionFileSource::listFiles(const RenderOptions& options, const std::string& folder,
                                        std::vector<std::string>& files,
                                        std::vector<std::string>& unlisted) const {
    const std::string regions = folder + platform::kPathSeparator + "region";
    if (options.verbosity > 0) diagnosticsLog("Loading region files from " + regions + "\n");
    const std::size_t unlistedBefore = unlisted.size();
    ravelin::listFiles(regions, "*", false, files, &unlisted);
    const std::size_t count = files.size() + (unlisted.size() - unlistedBefore);
    if (options.verbosity > 0) {
        diagnosticsLog("Region files found: " + std::to_string(count) + " (up to " +
                       std::to_string(count * kChunksPerRegion) + " chunks)\n");
    }
    return count;
}

// Without its region folder's files a region world is not there at all.
bool RegionFileSource::isWorldWithoutChunks(const RenderOptions&, const std::string&) const {
    return false;
}

// 1024 records per region file, slot 1024 r + 32 x + z for the chunk at local (x, z) of file r.
// A region file that cannot be opened goes to the unread files: its chunks cannot be told, so the
// file itself is named among the chunks that could not be read.
void RegionFileSource::listChunks(const std::vector<std::string>& listed, ChunkListing& listing) const {
    const RenderOptions& options = listing.options;
    const std::vector<std::string> files = regionFilesOf(listed, options);
    std::vector<ChunkEntry>& records = listing.records;
    records = std::vector<ChunkEntry>(kChunksPerRegion * files.size());
    ChunkSelection& selection = listing.selection;
    // A chunk's place follows from its file's region and its slot, so two files can hold one
    // place only when they name the same region (r.0.0.mcr and R.0.0.MCR): the earlier files of
    // each region, to look up whether one of them already holds a slot.
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> filesOfRegion;
    for (std::size_t r = 0; r < files.size(); ++r) {
        const std::string& path = files[r];
        const RegionFileName region = decodeRegionFileName(path);
        std::vector<std::size_t>& earlier = filesOfRegion[{region.x, region.z}];
        const RegionLocationTable locations(path);
        if (!locations.opened()) {
            listing.unreadFiles.push_back(path);
            if (options.verbosity > 0) diagnosticsLog("Region file could not be opened: " + path + "\n");
        }
        if (options.verbosity > 1) {
            diagnosticsLog("Reading region " + std::to_string(r) + " in file: " + path + "\n");
            diagnosticsLog("Region coordinates interpretation: " + std::to_string(region.x) + " " +
                           std::to_string(region.z) + "\n");
        }
        for (int localX = 0; localX < kRegionSide; ++localX) {
            for (int localZ = 0; localZ < kRegionSide; ++localZ) {
                const std::size_t slot =
                    kChunksPerRegion * r + static_cast<std::size_t>(kRegionSide * localX + localZ);
                const std::int64_t x = kRegionSide * region.x + localX;
                const std::int64_t z = kRegionSide * region.z + localZ;
                const bool log = options.verbosity > 2;
                if (log) {
                    diagnosticsLog("Chunk " + std::to_string(slot) + " at " + std::to_string(z) + " by " +
                                   std::to_string(x));
                }
                ChunkEntry& record = records[slot];
                if (locations.chunkExists(localX, localZ) != kRegionChunkPresent) {
                    record.valid = 0;
                    if (log) diagnosticsLog(" does not exist\n");
                    continue;
                }
                record.first = x;
                record.second = z;
                const std::size_t inRegion = slot - kChunksPerRegion * r;
                const auto holder = std::find_if(earlier.begin(), earlier.end(), [&](std::size_t e) {
                    return !records[kChunksPerRegion * e + inRegion].path.empty();
                });
                if (holder != earlier.end()) {
                    listing.places.note(x, z, files[*holder], path);
                    if (log) diagnosticsLog(" is held twice, passed over\n");
                    continue;
                }
                record.path = path;
                record.valid = 1;
                selection.apply(record);
                if (log) {
                    diagnosticsLog(" exists. ");
                    if (!record.valid) diagnosticsLog(" (excluded) ");
                    diagnosticsLog(rangeLine(selection.extent()));
                }
            }
        }
        if (options.verbosity == 2) diagnosticsLog(rangeLine(selection.extent()));
        earlier.push_back(r);
    }
}

int RegionFileSource::read(ChunkReader& reader, const ChunkEntry& entry, DecodedChunk& chunk) const {
    return reader.decodeRegionChunk(entry, chunk);
}

std::vector<ChunkStamp> RegionFileSource::stamps(const std::vector<ChunkEntry>& records,
                                                 const std::vector<std::size_t>& indices) const {
    std::vector<ChunkStamp> stamps(indices.size());
    std::vector<std::uint8_t> buffer;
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
