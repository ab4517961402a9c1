#pragma once
// PNG files of the image buffer: 8-bit RGBA, written row by row with libpng so that at most one
// row of extra memory is needed.

#include <functional>
#include <vector>
#include <string>

namespace ravelin {

class ImageBuffer;

// Writes the image to `fileName`, every row reversed when `mirror` is set. `onRowsStart` runs once
// the header is written, just before the first row. Returns false when the file cannot be created
// or written; the image is first written under a temporary name beside the target and renamed
// when complete, so a failure never leaves a partial file under the target's name.
// `beforeRow`, when given, is called with each row's number before the row is read, so that a
// caller still drawing the image can hold the writer back until the row is final.
bool writePng(const std::string& fileName, const ImageBuffer& image, bool mirror,
              const std::function<void()>& onRowsStart = {}, const std::function<void(int)>& beforeRow = {});

// Reads a PNG file as 8-bit RGBA rows, top row first. Returns false when it cannot be read.
bool readPng(const std::string& fileName, int& width, int& height, std::vector<unsigned char>& pixels);

} // namespace ravelin
