#pragma once
// PNG files of the image buffer: 8-bit RGBA, written row by row with libpng so that at most one
// row of extra memory is needed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ravelin {

class ImageBuffer;

// The most pixels a side of a PNG image may have: the format stores it as a 31-bit number.
// (libpng's own default is lower; the writer raises it to this.)
constexpr std::int64_t kPngMaxSide = 0x7fffffff;

// The memory the writer takes beside the image, for an image `width` pixels wide: a few rows
// (its own and libpng's rows for choosing filters) and the deflate state. Both image writers,
// with and without lowramwrite, stream the rows from the one image buffer through this writer.
std::uint64_t pngWriterMemory(std::int64_t width);

// Writes the image to `fileName`, every row reversed when `mirror` is set. `onRowsStart` runs once
// the header is written, just before the first row. Returns false when the file cannot be created
// or written, with the reason in `error` when given (the system's text for a failed write, or
// libpng's message). The image is written under a temporary name beside the target and renamed
// when complete (platform::OutputFile), so a failure never leaves a partial file under the
// target's name and leaves an earlier file there as it was.
// `beforeRow`, when given, is called with each row's number before the row is read, so that a
// caller still drawing the image can hold the writer back until the row is final.
bool writePng(const std::string& fileName, const ImageBuffer& image, bool mirror,
              const std::function<void()>& onRowsStart = {}, const std::function<void(int)>& beforeRow = {},
              std::string* error = nullptr);

// Reads a PNG file as 8-bit RGBA rows, top row first. Returns false when it cannot be read.
bool readPng(const std::string& fileName, int& width, int& height, std::vector<unsigned char>& pixels);

} // namespace ravelin
