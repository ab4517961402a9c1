#pragma once
// PNG files as the post processor reads and writes them, through the project's PNG library
// (src_shared/png); the files, their temporary names and the memory limit are the post processor's.
//
// Reading accepts every PNG colour type and bit depth and gives 8-bit RGBA: palettes and gray are
// expanded, a transparent colour (tRNS) becomes alpha, images without alpha get an opaque one,
// 16-bit samples keep their high byte, interlaced images are put together. Stored gamma is not
// applied: the values are taken as they stand, as the renderer writes them.
//
// Reading refuses an image whose header claims more pixels than imageMemoryLimit() allows (see
// memory_limit.h), before any memory is taken for them.
//
// Writing gives 8-bit RGBA, not interlaced. The file is first written under a temporary name
// beside the target and renamed over the target only when complete and flushed to the disk, so a
// failed write (a full disk, a read-only file system, no permission) never leaves a partial file,
// nor harms a file that was already there under the target's name.

#include "rgba_image.h"

#include <cstdint>
#include <string>

namespace ravelin {

// Reads only the size from the PNG header of `path`.
bool readPngSize(const std::string& path, std::uint32_t& width, std::uint32_t& height, std::string& error);

// Reads the whole image. On failure `image` is left empty and `error` says why.
bool readPng(const std::string& path, RgbaImage& image, std::string& error);

// Writes the image to `path` (replacing a file that is there). On failure nothing is left behind
// and `error` names the file and the system's reason ("cannot write \"<path>\": ...").
bool writePng(const std::string& path, const RgbaImage& image, std::string& error);

} // namespace ravelin
