#pragma once
// What a run draws from: the world found, the colours loaded, the map's size, and the chunks in
// drawing order with their spots. The single image and the tile map are drawn from the same plan.

#include "render/map_geometry.h"
#include "render/map_renderer.h"
#include "run/unread_chunks.h"
#include "world/discovery/world_discovery.h"
#include "world/format/world_markers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ravelin {

struct RenderOptions;
class BlockListSink;

struct RunPlan {
    // The files and folders discovery could not read are named with the chunks that could not be.
    RunPlan(RenderOptions& runOptions, WorldDiscovery found) : options(runOptions), world(std::move(found)) {
        for (const std::string& path : world.unreadFiles)
            unread.add(path);
    }

    RenderOptions& options;
    WorldDiscovery world;
    std::unique_ptr<MapRenderer> renderer;
    SlantedExtent slanted;
    ImageSize size{0, 0};
    std::vector<std::size_t> order;  // every record, in drawing order
    std::vector<std::size_t> toDraw; // the valid ones, in drawing order
    int workers = 1;
    BlockListSink* blockList = nullptr; // the run's block list, when it is asked for
    UnreadChunks unread;                // the chunks read in this run that could not be read whole
    std::int64_t chunksDrawn = 0;       // chunks read (whole or in part), or kept from an earlier map
    std::vector<ChunkSigns> signs;      // tile maps: the signs of every chunk read in this run
    std::size_t signCount = 0;          // how many signs `signs` holds, at most kMostSigns
    SignsLeftOut signsLeftOut;          // what the markers leave out of the chunks read

    bool logging() const;
};

// After discovery: the textures, the diagonal views' extent and the image size, with their log
// lines. The run ends here unless it gives Ready; the status file then says why.
enum class Planned { Ready, NoTextures, NoExtent };
Planned planMap(RunPlan& plan);

// Puts the records in drawing order and gives every valid one its spot, after `logLine` in the
// diagnostics log. Every spot is settled before the first chunk is read, so that worker threads
// read records that no longer change.
void placeChunks(RunPlan& plan, const char* logLine);

} // namespace ravelin
