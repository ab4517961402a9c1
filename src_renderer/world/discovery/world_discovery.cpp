#include "world/discovery/world_discovery.h"

#include "platform/platform.h"
#include "report/diagnostics_log.h"
#include "world/discovery/chunk_file_names.h"
#include "world/discovery/chunk_selection.h"
#include "world/discovery/file_listing.h"
#include "world/discovery/region_file_names.h"
#include "world/discovery/region_probe.h"
#include "world/discovery/world_folders.h"
#include "world/discovery/world_paths.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <map>
#include <utility>

namespace ravelin {

namespace {

constexpr std::size_t kChunksPerRegion = 1024; // 32 x 32
constexpr int kRegionSide = 32;

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + name;
}

// The folder of the dimension drawn: the world's own, its Nether's DIM-1 or its End's DIM1.
std::string dimensionFolder(const RenderOptions& options, const std::string& fullPath) {
    if (options.nether) return joinPath(fullPath, "DIM-1");
    if (options.end) return joinPath(fullPath, "DIM1");
    return fullPath;
}

// Lists the region folder when the format is automatic or region files. Settles the format to
// region files when it holds any file, otherwise to chunk files when it was automatic.
// The game keeps every region file in the region folder itself; its subfolders (a backup) are
// not read. A region folder that is there but cannot be listed settles the format as well.
std::size_t listRegionFiles(RenderOptions& options, const std::string& fullPath,
                            std::vector<std::string>& files, std::vector<std::string>& unlisted) {
    const std::string folder = joinPath(dimensionFolder(options, fullPath), "region");
    if (options.verbosity > 0) diagnosticsLog("Loading region files from " + folder + "\n");
    const std::size_t unlistedBefore = unlisted.size();
    listFiles(folder, "*", false, files, &unlisted);
    const std::size_t count = files.size() + (unlisted.size() - unlistedBefore);
    if (count > 0)
        options.worldFormat = kFormatRegionFiles;
    else if (options.worldFormat == kFormatAutomatic)
        options.worldFormat = kFormatChunkFiles;
    if (options.verbosity > 0) {
        diagnosticsLog("Region files found: " + std::to_string(count) + " (up to " +
                       std::to_string(count * kChunksPerRegion) + " chunks)\n");
    }
    return count;
}

// Only the two levels of folders the game writes chunk files into (file_listing.h).
std::size_t listWorldChunkFiles(const RenderOptions& options, const std::string& fullPath,
                                std::vector<std::string>& files, std::vector<std::string>& unlisted) {
    const std::string folder = dimensionFolder(options, fullPath);
    if (options.verbosity > 0) diagnosticsLog("Loading chunk files from " + folder + "\n");
    listChunkFiles(folder, files, unlisted);
    if (options.verbosity > 0) diagnosticsLog("Chunk files found: " + std::to_string(files.size()) + "\n");
    return files.size();
}

// Two files that hold the chunk at one place (a copy in the wrong folder, a region file named
// twice): one is read, the others are passed over, so no chunk is drawn or counted twice. This
// keeps the ones passed over, to be named.
class OnePerPlace {
  public:
    void note(std::int64_t x, std::int64_t z, const std::string& kept, const std::string& passedOver) {
        passedOver_.push_back({passedOver, kept, x, z});
    }

    // One warning line for each of the first few, one for the rest.
    void report(const RenderOptions& options) const {
        constexpr std::size_t kNamed = 4;
        for (std::size_t k = 0; k < passedOver_.size(); ++k) {
            const Twice& twice = passedOver_[k];
            const std::string line = "Warning: the chunk at " + std::to_string(twice.x) + ", " +
                                     std::to_string(twice.z) + " is held twice; " + twice.kept +
                                     " is read, " + twice.path + " passed over";
            if (k < kNamed) std::cerr << line << "\n";
            if (options.verbosity > 0) diagnosticsLog(line + "\n");
        }
        if (passedOver_.size() > kNamed) {
            std::cerr << "Warning: " << passedOver_.size() - kNamed
                      << " more chunks held twice; each is read from one file only\n";
        }
    }

  private:
    struct Twice {
        std::string path;
        std::string kept;
        std::int64_t x;
        std::int64_t z;
    };
    std::vector<Twice> passedOver_;
};

// One record per chunk file, named c.X.Z.dat. Any other file (level.dat, session.lock) gets
// coordinates from whatever its path holds and is usually invalid.
void discoverChunkFiles(const RenderOptions& options, const std::vector<std::string>& files,
                        std::vector<ChunkEntry>& records, ChunkSelection& selection, OnePerPlace& places) {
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
        places.note(records[k].first, records[k].second, records[kept].path, records[passed].path);
    }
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

// 1024 records per region file, slot 1024 r + 32 x + z for the chunk at local (x, z) of file r.
// A region file that cannot be opened goes to `unopened`: its chunks cannot be told, so the file
// itself is named among the chunks that could not be read.
void discoverRegionChunks(const RenderOptions& options, const std::vector<std::string>& files,
                          std::vector<ChunkEntry>& records, ChunkSelection& selection, OnePerPlace& places,
                          std::vector<std::string>& unopened) {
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
            unopened.push_back(path);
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
                    places.note(x, z, files[*holder], path);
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

// The files and folders that could not be read at all, the first few by name.
std::string unreadFilesText(const WorldDiscovery& found) {
    return namesText(found.unreadFiles, 4) + " could not be opened or listed";
}

} // namespace

WorldDiscovery discoverWorld(RenderOptions& options) {
    WorldDiscovery result;
    const WorldPaths paths = resolveWorldPaths(options);
    result.worldName = paths.worldName;
    result.worldFolder = paths.fullPath;

    std::vector<std::string> files;
    std::vector<std::string> unlisted; // folders of the world that could not be listed
    std::size_t fileCount = 0;
    if (!paths.savesFolderRefused) {
        if (options.worldFormat == kFormatAutomatic || options.worldFormat == kFormatRegionFiles)
            fileCount = listRegionFiles(options, paths.fullPath, files, unlisted);
        if (options.worldFormat == kFormatChunkFiles)
            fileCount = listWorldChunkFiles(options, paths.fullPath, files, unlisted) + unlisted.size();
    }
    if (fileCount == 0) {
        // A folder of worlds (a saves folder, or one above it) is not a world: say which it holds.
        const std::vector<std::string> worlds =
            paths.savesFolderRefused ? std::vector<std::string>{} : worldsInside(paths.fullPath);
        if (!worlds.empty()) {
            result.status = severalWorldsMessage(paths.fullPath, worlds);
        } else if (options.worldFormat == kFormatChunkFiles && !options.nether && !options.end &&
                   holdsAnyFile(paths.fullPath)) {
            // A world's folder without chunk files (its level.dat alone, or a region world read as
            // Alpha) is there, but holds no chunk.
            result.status = "Error: No valid chunks found!";
            result.outcome = DiscoveryOutcome::NoValidChunks;
            return result;
        } else {
            result.status = options.nether ? "Error: Nether not found! Please check the given path."
                            : options.end  ? "Error: The End not found! Please check the given path."
                                           : "Error: World not found! Please check the given path.";
        }
        result.outcome = DiscoveryOutcome::NoFiles;
        return result;
    }
    for (const std::string& folder : unlisted) {
        result.unreadFiles.push_back(folder);
        if (options.verbosity > 0) diagnosticsLog("Folder could not be listed: " + folder + "\n");
    }

    if (options.worldFormat == kFormatRegionFiles) {
        std::vector<PassedOverFile> passedOver;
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
    OnePerPlace places;
    if (options.worldFormat == kFormatRegionFiles) {
        result.records = std::vector<ChunkEntry>(kChunksPerRegion * fileCount);
        discoverRegionChunks(options, files, result.records, selection, places, result.unreadFiles);
    } else {
        result.records = std::vector<ChunkEntry>(files.size());
        discoverChunkFiles(options, files, result.records, selection, places);
    }
    places.report(options);
    result.extent = selection.extent();
    result.validCount = selection.validCount();

    if (options.verbosity > 0) {
        diagnosticsLog("Checked all chunks, " + std::to_string(result.validCount) + " valid.\n");
        diagnosticsLog(rangeLine(result.extent));
    }
    if (result.validCount == 0) {
        result.status = result.unreadFiles.empty()
                            ? "Error: No valid chunks found!"
                            : "Error: No chunk could be read: " + unreadFilesText(result);
        result.outcome = DiscoveryOutcome::NoValidChunks;
        return result;
    }
    result.outcome = DiscoveryOutcome::Records;
    return result;
}

} // namespace ravelin
