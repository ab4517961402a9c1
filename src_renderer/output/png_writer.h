#pragma once
// PNG files of the image buffer: 8-bit RGBA, handed row by row to the project's PNG writer
// (src_shared/png) so that at most one row of extra memory is needed. The renderer's own part is the
// image buffer, mirroring, the hooks of the streaming writer, and its output file.

#include "platform/output_file.h"
#include "png/png_reader.h"
#include "png/png_writer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ravelin {

class ImageBuffer;

// The most pixels a side of a PNG image may have: the format stores it as a 31-bit number.
// (libpng's own default is lower; the renderer's writer raises it to this.)
constexpr std::int64_t kPngMaxSide = png::kMaxSide;

// The widest and tallest image readPng takes unless its caller says otherwise (libpng's own default
// limit): nothing the renderer reads back, tiles or maps in tests, comes near it.
constexpr int kPngReadMaxSide = 1000000;

// The bytes of a PNG written into an output file (its temporary until committed).
class OutputFileSink : public png::ByteSink {
  public:
    explicit OutputFileSink(platform::OutputFile& file) : file_(file) {}
    bool write(const std::uint8_t* bytes, std::size_t size) override;

  private:
    platform::OutputFile& file_;
};

// How the renderer compresses every PNG it writes, the single image (PngStream) and the tiles
// (writePng) alike: the same pixels give the same bytes by either way.
png::Compression pngCompression();

// Writes the image to `fileName`, every row reversed when `mirror` is set. `onRowsStart` runs once
// the header is written, just before the first row. Returns false when the file cannot be created
// or written, with the reason in `error` when given (the system's text for a failed write, or
// the writer's). The image is written under a temporary name beside the target and renamed
// when complete (platform::OutputFile), so a failure never leaves a partial file under the
// target's name and leaves an earlier file there as it was. A device, FIFO or link at the target
// is kept (the user's own image); tiles, which belong to their map, pass Replaced.
bool writePng(const std::string& fileName, const ImageBuffer& image, bool mirror,
              const std::function<void()>& onRowsStart = {}, std::string* error = nullptr,
              platform::NonRegular nonRegular = platform::NonRegular::Kept);

// Reads a PNG file as 8-bit RGBA rows, top row first. Returns false when it cannot be read, and
// when its header claims an image wider than `maxWidth`, taller than `maxHeight`, or larger than
// the memory available (platform::availableMemory) - refused before any memory is taken for it.
bool readPng(const std::string& fileName, int& width, int& height, std::vector<unsigned char>& pixels,
             int maxWidth = kPngReadMaxSide, int maxHeight = kPngReadMaxSide);

} // namespace ravelin
