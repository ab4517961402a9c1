#pragma once
// An image in memory as the post processor works on it: 8-bit red, green, blue and alpha per pixel,
// not premultiplied, rows from the top, no padding between rows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ravelin {

// Trivial on purpose (no member defaults), so that a new image is not written to before use.
struct RgbaPixel {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;

    friend bool operator==(const RgbaPixel&, const RgbaPixel&) = default;
};

// The colour of a canvas where no image lies: transparent white.
inline constexpr RgbaPixel transparentPixel{255, 255, 255, 0};

class RgbaImage {
  public:
    RgbaImage() = default;

    // Allocates width x height pixels whose values are left unset. Returns false and says why in
    // `error` when the size is zero, when width x height x 4 bytes does not fit the address space
    // or exceeds imageMemoryLimit(), or when the memory cannot be had; the image is then left empty.
    bool allocate(std::uint32_t width, std::uint32_t height, std::string& error);

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    bool empty() const { return !pixels_; }

    RgbaPixel* row(std::uint32_t y) { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
    const RgbaPixel* row(std::uint32_t y) const {
        return pixels_.get() + static_cast<std::size_t>(y) * width_;
    }
    RgbaPixel& at(std::uint32_t x, std::uint32_t y) { return row(y)[x]; }
    const RgbaPixel& at(std::uint32_t x, std::uint32_t y) const { return row(y)[x]; }

    void fill(RgbaPixel pixel);

  private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    // Left uninitialised on purpose: a huge image from a file header costs nothing until rows land.
    std::unique_ptr<RgbaPixel[]> pixels_;
};

// The number of bytes of a width x height RGBA image, or 0 when it is zero or cannot be addressed.
// Worked out in 64 bits so that no product of two 32-bit sides wraps around.
std::uint64_t imageByteCount(std::uint32_t width, std::uint32_t height);

// Whether a width x height image, plus `extraBytes` needed beside it, may be allocated now: it has
// pixels, can be addressed, and stays within imageMemoryLimit(). When not, `error` says why and
// names the size and the limit. Takes no memory itself.
bool imageFitsInMemory(std::uint32_t width, std::uint32_t height, std::uint64_t extraBytes,
                       std::string& error);

} // namespace ravelin
