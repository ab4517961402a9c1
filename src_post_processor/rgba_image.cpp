/*
 * Gives images their pixel memory once the size has passed a 64-bit check against the address
 * space and the current memory limit. allocate makes the same check that callers can make
 * beforehand through imageFitsInMemory, then requests the buffer without exceptions, so either
 * refusal comes back as false with a message.
 */
#include "rgba_image.h"

#include "memory_limit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

namespace ravelin {

static_assert(sizeof(RgbaPixel) == 4, "pixels are handed to libpng as packed RGBA bytes");
static_assert(std::is_trivially_default_constructible_v<RgbaPixel>, "new images must not be written to");

std::uint64_t imageByteCount(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return 0;
    const std::uint64_t pixels = std::uint64_t{width} * height; // at most (2^32-1)^2, fits
    const std::uint64_t limit = std::min<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max(),
                                                        std::numeric_limits<std::size_t>::max());
    // Dividing the limit keeps the test itself from wrapping. With 64-bit sizes the quotient is
    // 2^61 - 1, so 2^31 x 2^30 pixels are refused.
    if (pixels > limit / sizeof(RgbaPixel)) return 0;
    return pixels * sizeof(RgbaPixel);
}

bool imageFitsInMemory(std::uint32_t width, std::uint32_t height, std::uint64_t extraBytes,
                       std::string& error) {
    const std::uint64_t bytes = imageByteCount(width, height);
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (bytes == 0) {
        error = width == 0 || height == 0
                    ? "an image of " + size + " pixels has no pixels"
                    : "an image of " + size + " pixels is too large to be held in memory";
        return false;
    }
    // bytes < 2^63 and extraBytes is a few rows, so the sum cannot wrap; an extra that could is
    // refused all the same.
    const std::uint64_t needed = extraBytes > std::numeric_limits<std::uint64_t>::max() - bytes
                                     ? std::numeric_limits<std::uint64_t>::max()
                                     : bytes + extraBytes;
    const std::uint64_t limit = imageMemoryLimit();
    if (needed > limit) {
        error = "an image of " + size + " pixels is too large: it needs " + std::to_string(needed) +
                " bytes, more than the " + std::to_string(limit) + " bytes of memory available";
        return false;
    }
    return true;
}

bool RgbaImage::allocate(std::uint32_t width, std::uint32_t height, std::string& error) {
    // The old buffer goes first, so its memory can serve the new one; a failed call therefore
    // loses the previous image.
    pixels_.reset();
    width_ = 0;
    height_ = 0;
    if (!imageFitsInMemory(width, height, 0, error)) return false;
    const std::uint64_t bytes = imageByteCount(width, height);
    // No initialiser after the brackets, so the pixels stay unwritten; nothrow turns a failed
    // request into null.
    pixels_.reset(new (std::nothrow) RgbaPixel[bytes / sizeof(RgbaPixel)]);
    if (!pixels_) {
        error = "not enough memory for an image of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels (" + std::to_string(bytes) + " bytes)";
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RgbaImage::fill(RgbaPixel pixel) {
    // Widened before multiplying: in 32 bits 65536 x 65536 would come to 0 and nothing would be
    // filled.
    if (pixels_) std::fill_n(pixels_.get(), std::size_t{width_} * height_, pixel);
}

} // namespace ravelin
