#include "world/discovery/world_discovery.h"

#include "platform/platform.h"
#include "report/diagnostics_log.h"
#include "world/discovery/chunk_listing.h"
#include "world/discovery/format_sources.h"
#include "world/discovery/world_folders.h"
#include "world/discovery/world_paths.h"

#include <cstddef>
#include <utility>

namespace ravelin {

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    return folder + platform::kPathSeparator + name;
}

// The folder of the dimension drawn: the world's own, its Nether's DIM-1 or its End's DIM1.
std::string dimensionFolder(const RenderOptions& options, const std::string& fullPath) {
    if (options.nether) return joinPath(fullPath, "DIM-1");
    if (options.end) return joinPath(fullPath, "DIM1");
    return fullPath;
}

// The formats an automatic run tries, in this order: the first whose files the world holds is
// the world's, the last is taken when it holds none. A region folder that is there but cannot
// be listed settles the format as well.
constexpr WorldFormat kTriedFormats[] = {WorldFormat::RegionFiles, WorldFormat::ChunkFiles};

// Lists the files of the world's format, or of the first format it holds files of when the
// format is automatic, and settles options.worldFormat to it.
std::size_t listWorldFiles(RenderOptions& options, const std::string& fullPath,
                           std::vector<std::string>& files, std::vector<std::string>& unlisted) {
    const std::string folder = dimensionFolder(options, fullPath);
    if (options.worldFormat != WorldFormat::Automatic)
        return chunkSourceFor(options.worldFormat).listFiles(options, folder, files, unlisted);
    std::size_t count = 0;
    for (const WorldFormat format : kTriedFormats) {
        options.worldFormat = format;
        count = chunkSourceFor(format).listFiles(options, folder, files, unlisted);
        if (count > 0) break;
    }
    return count;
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
    if (!paths.savesFolderRefused) fileCount = listWorldFiles(options, paths.fullPath, files, unlisted);
    const ChunkSource& source = chunkSourceFor(options.worldFormat);
    if (fileCount == 0) {
        // A folder of worlds (a saves folder, or one above it) is not a world: say which it holds.
        const std::vector<std::string> worlds =
            paths.savesFolderRefused ? std::vector<std::string>{} : worldsInside(paths.fullPath);
        if (!worlds.empty()) {
            result.status = severalWorldsMessage(paths.fullPath, worlds);
        } else if (source.isWorldWithoutChunks(options, paths.fullPath)) {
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
    ChunkListing listing(options);
    for (const std::string& folder : unlisted) {
        listing.unreadFiles.push_back(folder);
        if (options.verbosity > 0) diagnosticsLog("Folder could not be listed: " + folder + "\n");
    }
    source.listChunks(files, listing);
    listing.places.report(options);
    result.records = std::move(listing.records);
    result.unreadFiles = std::move(listing.unreadFiles);
    result.extent = listing.selection.extent();
    result.validCount = listing.selection.validCount();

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
