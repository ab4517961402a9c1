#pragma once
// The last steps of the image: its name, the mirror, and the PNG file, with their log lines.

#include "cli/render_options.h"
#include "world/chunk_entry.h"

#include <string>
#include <vector>

namespace ravelin {

class ImageBuffer;

// Names and writes the image, then releases the chunk records and the image buffer.
// Returns the file name (also when the file could not be written).
std::string writeImage(const RenderOptions& options, ImageBuffer& image, std::vector<ChunkEntry>& records,
                       const std::string& worldName);

} // namespace ravelin
