#pragma once
// The last steps of the image: its name, the mirror, and the PNG file, with their log lines.

#include "options/render_options.h"
#include "world/format/chunk_entry.h"

#include <string>
#include <vector>

namespace ravelin {

class ImageBuffer;
class PngStream;

// Names and writes the image, then releases the chunk records and the image buffer.
// Returns the file name (also when the file could not be written). With `stream`, the file is
// already being written, mirrored as the options ask: it is finished instead, with the same log lines.
// When the file could not be written, `error` (when given) gets the status message ("Error: Could not
// write <file>: <reason>."); it is left empty otherwise.
std::string writeImage(const RenderOptions& options, ImageBuffer& image, std::vector<ChunkEntry>& records,
                       const std::string& worldName, PngStream* stream = nullptr,
                       std::string* error = nullptr);

} // namespace ravelin
