#pragma once
// Where the world lies, which files it has, which chunks they hold and how far the kept chunks
// extend. Writes the log lines of discovery and no file: an early end comes back with the status
// message for the run to write.

#include "options/render_options.h"
#include "world/format/chunk_entry.h"

#include <string>
#include <vector>

namespace ravelin {

enum class DiscoveryOutcome {
    Records,       // records, extent and count are ready for the driver
    NoFiles,       // "World not found" / "Nether not found", or a folder of worlds: the status says which
    NoValidChunks, // "No valid chunks found!", or none could be read
};

struct WorldDiscovery {
    DiscoveryOutcome outcome = DiscoveryOutcome::NoFiles;
    std::string worldName;     // names the status, image, statistics and offset files
    std::string worldFolder;   // the world's own folder (level.dat, players/), never its Nether
    std::string status;        // on an early end, the message for the status file
    std::vector<ChunkEntry> records; // one per chunk file, or 1024 per region file
    // Region files that could not be opened and folders that could not be listed: each is named
    // among the chunks that could not be read.
    std::vector<std::string> unreadFiles;
    Extent extent;
    int validCount = 0;
};

// Runs paths, listing and discovery: settles which source lists the world's chunks, and sets
// options.worldFormat to its format (chunk files or region files), then has the source list them.
// Turns worldSelector 7 into 6.
WorldDiscovery discoverWorld(RenderOptions& options);

} // namespace ravelin
