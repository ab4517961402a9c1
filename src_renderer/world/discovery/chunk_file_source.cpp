#include "world/discovery/chunk_file_source.h"

#include "report/diagnostics_log.h"
#include "world/discovery/chunk_file_names.h"
#include "world/discovery/chunk_listing.h"
#include "world/discovery/file_listing.h"
#include "world/format/chunk_reader.h"

#include <map>
#include <utility>

namespace ravelin {

// Only the two levels of folders the game writes chunk files into (file_listing.h).
std::size_t ChunkFileSource::listFiles(const RenderOptions& options, const std::string& folder,
                                       std::vector<std::string>& files,
                                       std::vector<std::string>& unlisted) const {
    if (options.verbosity > 0) diagnosticsLog("Loading chunk files from " + folder + "\n");
    const std::size_t unlistedBefore = unlisted.size();
    listChunkFiles(folder, files, unlisted);
    if (options.verbosity > 0) diagnosticsLog("Chunk files found: " + std::to_string(files.size()) + "\n");
    return files.size() + (unlisted.size() - unlistedBefore);
}

// A world's folder without chunk files (its level.dat alone, or a region world read as Alpha) is
// there, but holds no chunk. A Nether or an End has no such file of its own.
bool ChunkFileSource::isWorldWithoutChunks(const RenderOptions& options,
                                           const std::string& worldFolder) const {
    return !options.nether && !options.end && holdsAnyFile(worldFolder);
}

// One record per chunk file, named c.X.Z.dat. Any other file (level.dat, session.lock) gets
// coordinates from whatever its path holds and is usually invalid.
void ChunkFileSource::listChunks(const std::vector<std::string>& files, ChunkListing& listing) const {
    const RenderOptions& options = listing.options;
    std::vector<ChunkEntry>& records = listing.records;
    records = std::vector<ChunkEntry>(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        ChunkEntry& record = records[k];
        record.path = files[k];
        const ChunkFileName name = decodeChunkFileName(record.path);
        record.first = name.x;
        record.second = name.z;
        record.valid = name.valid ? 1 : 0;
        if (options.verbosity > 2) {
            diagnosticsLog("Reading chunk file " + std::to_string(k) + " in " + record.path + "\n");
            diagnosticsLog("Chunk file coordinates interpretation: " + std::to_string(name.x) + " " +
                           std::to_string(name.z) + "\n");
        }
    }
    // Of two files of one chunk, the one whose path comes first in listing order is read.
    std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> read;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (!records[k].valid) continue;
        const auto [at, fresh] = read.try_emplace({records[k].first, records[k].second}, k);
        if (fresh) continue;
        std::size_t& kept = at->second;
        const std::size_t passed =
            listedBefore(records[k].path, records[kept].path) ? std::exchange(kept, k) : k;
        records[passed].valid = 0;
        listing.places.note(records[k].first, records[k].second, records[kept].path, records[passed].path);
    }
    ChunkSelection& selection = listing.selection;
    for (std::size_t k = 0; k < records.size(); ++k) {
        ChunkEntry& record = records[k];
        const bool log = options.verbosity > 2;
        if (log) {
            diagnosticsLog("Chunk file " + std::to_string(k) + " at " + std::to_string(record.first) +
                           " by " + std::to_string(record.second));
        }
        if (!record.valid) {
            if (log) diagnosticsLog(" is not valid.\n");
            continue;
        }
        selection.apply(record);
        if (log) {
            diagnosticsLog(" is valid. ");
            if (!record.valid) diagnosticsLog(" (excluded) ");
            diagnosticsLog(rangeLine(selection.extent()));
        }
    }
}

int ChunkFileSource::read(ChunkReader& reader, const ChunkEntry& entry, DecodedChunk& chunk) const {
    return reader.decodeChunkFile(entry.path, chunk);
}

std::vector<ChunkStamp> ChunkFileSource::stamps(const std::vector<ChunkEntry>& records,
                                                const std::vector<std::size_t>& indices) const {
    std::vector<ChunkStamp> stamps(indices.size());
    std::vector<std::uint8_t> buffer;
    for (std::size_t k = 0; k < indices.size(); ++k)
        stamps[k] = wholeFileStamp(records[indices[k]].path, buffer);
    return stamps;
}

} // namespace ravelin
