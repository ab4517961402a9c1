#pragma once
// The statistics file "<world name>.txt" (it replaces the status file at the end of a run) and the
// offset file "<world name>Offset.txt" with the world coordinates at the image's corners.

#include "options/render_options.h"
#include "render/map_geometry.h"
#include "world/format/chunk_entry.h"
#include "world/format/decoded_chunk.h"
#include "world/model/chunk_volume.h"

#include <array>
#include <cstdint>
#include <string>

namespace ravelin {

struct MapStatistics {
    const BlockCounts& blockCounts;
    const MobCounts& mobCounts;
    int validCount;
    Extent extent;
    SlantedExtent slanted;
};

// The statistics text: map surface, the 119 block rows, creatures, extents and, with verbosity
// above 0, the raw counters. No final line break.
std::string formatStatistics(const MapStatistics& statistics, int verbosity);

// Writes "<base>.txt" whole, or leaves it as it was and returns false with the status message
// ("Error: Could not write ...") in `error` when given.
bool writeStatistics(const std::string& base, const MapStatistics& statistics, int verbosity,
                     std::string* error = nullptr);

std::string formatOffsetFile(const std::string& imageFileName, int rotate, int flip, const Extent& extent);

// Writes "<base>Offset.txt" whole when makeOffsetFile is set; a failure as for writeStatistics.
bool writeOffsetFile(const RenderOptions& options, const std::string& base, const std::string& imageFileName,
                     const Extent& extent, std::string* error = nullptr);

} // namespace ravelin
