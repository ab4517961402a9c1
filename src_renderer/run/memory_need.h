#pragma once
// What a map will take, said before it is taken: Linux grants allocations it cannot back, so a
// run that would not fit is refused while it can still say why.

#include "render/map_geometry.h"

#include <cstdint>
#include <string>

namespace ravelin {

// Bytes of `rows` rows of `width` pixels, or the largest number when that does not fit.
std::uint64_t pixelBytes(std::int64_t width, std::int64_t rows);

// a + b, or the largest number when that does not fit.
std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b);

// "N bytes" below a MiB, else whole MiB (rounded up for a need, down for what is available).
std::string memoryText(std::uint64_t bytes, bool roundUp);

// "<width> by <height> pixels".
std::string pixelsText(const ImageSize& size);

// From this size of image buffer on, a terminal is told that assembling the image takes a lot of
// memory; smaller images go without the note.
inline constexpr std::uint64_t kLargeImageBytes = std::uint64_t{1} << 30;

// What a terminal is told after `note` for an image buffer of `bytes`: the note with the size it
// is said for, or "" for a smaller image.
std::string largeImageNote(const std::string& note, std::uint64_t bytes);

// The refusal of a run that needs more memory than the system has available, or "".
std::string memoryRefusal(const std::string& what, std::uint64_t need);

} // namespace ravelin
