#include "world/discovery/format_sources.h"

#include "world/discovery/chunk_file_source.h"
#include "world/discovery/region_file_source.h"

namespace ravelin {

namespace {

// Stateless, so one of each serves every run and thread.
const ChunkFileSource kChunkFiles;
const RegionFileSource kRegionFiles;

} // namespace

const ChunkSource& chunkSourceFor(WorldFormat format) {
    switch (format) {
    case WorldFormat::ChunkFiles:
        return kChunkFiles;
    case WorldFormat::Automatic:
    case WorldFormat::RegionFiles:
        break;
    }
    return kRegionFiles;
}

} // namespace ravelin
