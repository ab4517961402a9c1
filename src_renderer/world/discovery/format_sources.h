#pragma once
// The source that lists, reads and stamps the chunks of a world of each format.

#include "options/render_options.h"
#include "world/format/chunk_source.h"

namespace ravelin {

// The source of a world whose format discovery settled: chunk files for WorldFormat::ChunkFiles,
// region files for any other.
const ChunkSource& chunkSourceFor(WorldFormat format);

} // namespace ravelin
