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

// "<width> by <height> pixels".
std::string pixelsText(const ImageSize& size);

// The refusal of a run that needs more memory than the system has available, or "".
std::string memoryRefusal(const std::string& what, std::uint64_t need);

} // namespace ravelin
