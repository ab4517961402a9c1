/*
 * Turns the render options into a list of chunk records with their extent and count. Paths are
 * resolved first, then the region folder or the world folder is listed, which also settles an
 * automatic format; region files are filtered by name, and one of two discovery passes fills the
 * records. Both passes hand each valid record to the same ChunkSelection, which gathers the extent
 * and the count, so these are read only after the pass has ended. Every early end returns a status
 * message with its outcome.
 */
#include "world/discovery/world_discovery.h"

#include "platform/platform.h"
#include "report/diagnostics_log.h"
#include "world/discovery/chunk_file_names.h"
#include "world/discovery/chunk_selection.h"
#include "world/discovery/file_listing.h"
#include "world/discovery/region_file_names.h"
#include "world/discovery/region_probe.h"
#include "world/discovery/world_paths.h"

#include <cstddef>
#include <iostream>

namespace ravelin {

namespace {

constexpr std::size_t kChunksPerRegion = 1024; // 32 x 32
constexpr int kRegionSide = 32;

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + name;
}

// Lists the region folder when the format is automatic or region files. Settles the format to
// region files when it holds any file, otherwise to chunk files when it was automatic.
std::size_t listRegionFiles(RenderOptions& options, const std::string& fullPath,
                            std::vector<std::string>& files) {
    // The listing skips subfolders called "DIM-1" or "region" but does not test the folder it
    // starts from, so naming them here is what gets their files listed.
    const std::string folder =
        options.nether ? joinPath(joinPath(fullPath, "DIM-1"), "region") : joinPath(fullPath, "region");
    if (options.verbosity > 0) diagnosticsLog("Loading region files from " + folder + "\n");
    listFiles(folder, "*", true, files);
    const std::size_t count = files.size();
    // When region files were asked for and none is found, the format stays as it is and the count
    // of 0 ends the run in discoverWorld; only the automatic format falls back to chunk files.
    if (count > 0)
        options.worldFormat = kFormatRegionFiles;
    else if (options.worldFormat == kFormatAutomatic)
        options.worldFormat = kFormatChunkFiles;
    if (options.verbosity > 0) {
        // An upper bound: 3 files give "up to 3072 chunks", since a region file may lack some of
        // its 1024.
        diagnosticsLog("Region files found: " + std::to_string(count) + " (up to " +
                       std::to_string(count * kChunksPerRegion) + " chunks)\n");
    }
    return count;
}

std::size_t listChunkFiles(const RenderOptions& options, const std::string& fullPath,
                           std::vector<std::string>& files) {
    const std::string folder = options.nether ? joinPath(fullPath, "DIM-1") : fullPath;
    if (options.verbosity > 0) diagnosticsLog("Loading chunk files from " + folder + "\n");
    // The mask takes every name, so the count includes files such as level.dat, which get a record
    // as well. The list is cleared first, so nothing from an earlier listing remains.
    listFiles(folder, "*", true, files);
    if (options.verbosity > 0) diagnosticsLog("Chunk files found: " + std::to_string(files.size()) + "\n");
    return files.size();
}

// One record per chunk file, named c.X.Z.dat. Any other file (level.dat, session.lock) gets
// coordinates from whatever its path holds and is usually invalid.
void discoverChunkFiles(const RenderOptions& options, const std::vector<std::string>& files,
                        std::vector<ChunkEntry>& records, ChunkSelection& selection) {
    // The records must already number as many as the files. This pass only fills them in; the next
    // one runs the selection over them in the same order.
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
    for (std::size_t k = 0; k < records.size(); ++k) {
        ChunkEntry& record = records[k];
        const bool log = options.verbosity > 2;
        if (log) {
            diagnosticsLog("Chunk file " + std::to_string(k) + " at " + std::to_string(record.first) +
                           " by " + std::to_string(record.second));
        }
        // A record with an unreadable name never reaches the selection, so its coordinates cannot
        // stretch the extent.
        if (!record.valid) {
            if (log) diagnosticsLog(" is not valid.\n");
            continue;
        }
        selection.apply(record);
        if (log) {
            diagnosticsLog(" is valid. ");
            // The record was valid before the selection saw it, so a cleared flag here means that
            // the selection turned it down.
            if (!record.valid) diagnosticsLog(" (excluded) ");
            diagnosticsLog(rangeLine(selection.extent()));
        }
    }
}

// 1024 records per region file, slot 1024 r + 32 x + z for the chunk at local (x, z) of file r.
void discoverRegionChunks(const RenderOptions& options, const std::vector<std::string>& files,
                          std::vector<ChunkEntry>& records, ChunkSelection& selection) {
    for (std::size_t r = 0; r < files.size(); ++r) {
        const std::string& path = files[r];
        const RegionFileName region = decodeRegionFileName(path);
        // One opening serves all 1024 chunks of the file. If it fails, each lookup below returns a
        // code other than present and the whole region becomes invalid records.
        const RegionLocationTable locations(path);
        if (options.verbosity > 1) {
            diagnosticsLog("Reading region " + std::to_string(r) + " in file: " + path + "\n");
            diagnosticsLog("Region coordinates interpretation: " + std::to_string(region.x) + " " +
                           std::to_string(region.z) + "\n");
        }
        for (int localX = 0; localX < kRegionSide; ++localX) {
            for (int localZ = 0; localZ < kRegionSide; ++localZ) {
                // Local chunk (3, 5) of file 2 gets slot 2048 + 96 + 5 = 2149. The place depends
                // on position alone, so absent chunks leave no gap to close up.
                const std::size_t slot =
                    kChunksPerRegion * r + static_cast<std::size_t>(kRegionSide * localX + localZ);
                // Region -1 with local 31 gives -32 + 31 = -1. At the upper limit 32 x 67108863 +
                // 31 = 2147483647, the largest 32-bit int, which is why region coordinates are
                // bounded.
                const std::int64_t x = kRegionSide * region.x + localX;
                const std::int64_t z = kRegionSide * region.z + localZ;
                const bool log = options.verbosity > 2;
                if (log) {
                    diagnosticsLog("Chunk " + std::to_string(slot) + " at " + std::to_string(z) + " by " +
                                   std::to_string(x));
                }
                ChunkEntry& record = records[slot];
                if (locations.chunkExists(localX, localZ) != kRegionChunkPresent) {
                    // The slot stays in the list with an empty path and zero validity; whoever
                    // walks the records must test the flag first.
                    record.valid = 0;
                    if (log) diagnosticsLog(" does not exist\n");
                    continue;
                }
                record.first = x;
                record.second = z;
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
        // Above verbosity 2 each present chunk has already logged its range, so the line per
        // region is written at level 2 only.
        if (options.verbosity == 2) diagnosticsLog(rangeLine(selection.extent()));
    }
}

} // namespace

WorldDiscovery discoverWorld(RenderOptions& options) {
    WorldDiscovery result;
    const WorldPaths paths = resolveWorldPaths(options);
    // Name and folder are set before any return, because the caller needs the name for the status
    // file even when nothing is found.
    result.worldName = paths.worldName;
    result.worldFolder = paths.fullPath;

    std::vector<std::string> files;
    std::size_t fileCount = 0;
    // A refused saves folder is not searched at all; the count stays 0 and the run ends as if the
    // world were missing.
    if (!paths.savesFolderRefused) {
        if (options.worldFormat == kFormatAutomatic || options.worldFormat == kFormatRegionFiles)
            fileCount = listRegionFiles(options, paths.fullPath, files);
        // Not an else branch: the region listing may just have changed automatic to chunk files,
        // and this test has to see the new value.
        if (options.worldFormat == kFormatChunkFiles)
            fileCount = listChunkFiles(options, paths.fullPath, files);
    }
    // This count is taken before names are checked. A region folder holding only foreign files
    // passes here and ends further down with no valid chunks instead.
    if (fileCount == 0) {
        result.status = options.nether ? "Error: Nether not found! Please check the given path."
                                       : "Error: World not found! Please check the given path.";
        result.outcome = DiscoveryOutcome::NoFiles;
        return result;
    }

    if (options.worldFormat == kFormatRegionFiles) {
        std::vector<PassedOverFile> passedOver;
        // The kept list replaces the full one before the records are sized, so file numbers and
        // slots count kept files only.
        files = keepRegionFiles(files, passedOver);
        fileCount = files.size();
        for (const PassedOverFile& file : passedOver) {
            // A name out of range would stretch the map beyond any size: worth a word. A name that
            // is no region file's (a note, a backup) is no part of the world.
            const bool outOfRange = file.why == RegionName::OutOfRange;
            const std::string why =
                outOfRange ? "its coordinates are out of range" : "not a region file's name";
            if (outOfRange)
                std::cerr << "Warning: region file " << file.path << " passed over: " << why << "\n";
            if (options.verbosity > 0) diagnosticsLog("Passed over " + file.path + ": " + why + "\n");
        }
    }

    ChunkSelection selection(options);
    if (options.worldFormat == kFormatRegionFiles) {
        // Sized in full beforehand, since the pass writes by slot and does not append: 2 files
        // need 2048 records.
        result.records = std::vector<ChunkEntry>(kChunksPerRegion * fileCount);
        discoverRegionChunks(options, files, result.records, selection);
    } else {
        result.records = std::vector<ChunkEntry>(fileCount);
        discoverChunkFiles(options, files, result.records, selection);
    }
    result.extent = selection.extent();
    result.validCount = selection.validCount();

    if (options.verbosity > 0) {
        diagnosticsLog("Checked all chunks, " + std::to_string(result.validCount) + " valid.\n");
        diagnosticsLog(rangeLine(result.extent));
    }
    // The records and extent remain in the result on this early end, so callers must go by the
    // outcome.
    if (result.validCount == 0) {
        result.status = "Error: No valid chunks found!";
        result.outcome = DiscoveryOutcome::NoValidChunks;
        return result;
    }
    result.outcome = DiscoveryOutcome::Records;
    return result;
}

} // namespace ravelin
