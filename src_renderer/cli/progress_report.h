#pragma once
// The percentages the driver reports while it draws.

#include "cli/render_options.h"

#include <cstdint>
#include <string>

namespace ravelin {

// Called for every record of the drawing order at 0-based position `position` of `recordCount`.
// When position + 1 is a multiple of 512 and `drawn` (the record is a valid chunk), writes
// "Progress percentage: %f" to the status file and "%f" to the progress file, if any.
void reportProgress(const RenderOptions& options, const std::string& statusBase, std::int64_t position,
                    std::int64_t recordCount, bool drawn);

// Empties the progress file, if any: the last act of a run.
void clearProgressFile(const RenderOptions& options);

} // namespace ravelin
