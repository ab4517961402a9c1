#pragma once
// PNG files read as 8-bit RGBA rows, the one reader of every program.
//
// Every colour type and bit depth is accepted: palettes and gray are expanded, a transparent colour
// (tRNS) becomes alpha, images without alpha get an opaque one, 16-bit samples keep their high byte,
// interlaced images are put together. Stored gamma is not applied: the values are taken as they
// stand, as our programs write them.
//
// The header is read first and held against the caller's limits; only then is memory taken for the
// pixels. A header may claim far more pixels than its file holds, so a small damaged or hostile file
// is refused at once instead of costing what it claims.
//
// Errors come back as text that names the file. libpng reports its own by a long jump back into
// this library; nothing is thrown across libpng.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ravelin::png {

// The most pixels a side of a PNG image may have: the format stores it as a 31-bit number.
inline constexpr std::uint32_t kMaxSide = 0x7fffffff;

// What a reader accepts. The bytes counted are those of the RGBA pixels and the reader's own work
// rows (readerBytes), so a caller can hand in the memory it may spend.
struct Limits {
    std::uint32_t maxWidth = kMaxSide;
    std::uint32_t maxHeight = kMaxSide;
    std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max();
};

// The bytes libpng takes beside the pixels while reading an image `width` pixels wide: its row and
// the previous one, of at most 8 bytes a pixel (16-bit RGBA).
std::uint64_t readerWorkBytes(std::uint32_t width);

// The bytes a width x height image takes to read: its RGBA pixels and readerWorkBytes. Worked out in
// 64 bits; the largest value when the sum does not fit.
std::uint64_t readerBytes(std::uint32_t width, std::uint32_t height);

// A file read in two steps: open() reads everything up to the pixels and checks the size, so that
// the caller can look at it (or hold it against limits of its own) before taking memory for the
// pixels; readRgba() then reads them.
class Reader {
  public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Opens `path` and reads its header. Refuses a file that cannot be opened, is no PNG, has a
    // damaged header, or whose image is wider, taller or larger than `limits` allow.
    bool open(const std::string& path, const Limits& limits, std::string& error);

    std::uint32_t width() const;
    std::uint32_t height() const;

    // Reads every row as 8-bit RGBA, row y to pixels + y * stride; stride is at least width x 4.
    // Once, after a successful open().
    bool readRgba(std::uint8_t* pixels, std::size_t stride, std::string& error);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Reads only the size from the header of `path`.
bool readSize(const std::string& path, std::uint32_t& width, std::uint32_t& height, std::string& error);

// A whole image as 8-bit RGBA: rows from the top, no padding between them.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// Reads the whole image, refused as open() refuses it. On failure `image` is left empty.
bool readRgba(const std::string& path, const Limits& limits, Image& image, std::string& error);

} // namespace ravelin::png
