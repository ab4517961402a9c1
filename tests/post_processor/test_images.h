#pragma once
// Small images and files for the post processor's tests.

#include "rgba_image.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace ravelin {

// Pixels show as (r, g, b, a) in test messages.
inline void PrintTo(const RgbaPixel& pixel, std::ostream* out) {
    *out << '(' << int{pixel.red} << ", " << int{pixel.green} << ", " << int{pixel.blue} << ", "
         << int{pixel.alpha} << ')';
}

} // namespace ravelin

namespace ravelin::test {

// An image from its rows of pixels, top row first; every row must have the same length.
RgbaImage makeImage(std::initializer_list<std::initializer_list<RgbaPixel>> rows);

// The pixels of an image, row by row, for comparisons.
std::vector<std::vector<RgbaPixel>> pixelRows(const RgbaImage& image);

// A 2 x 3 image (two wide, three high) whose six pixels all differ, opaque:
//   row 0: A B
//   row 1: C D
//   row 2: E F
RgbaImage letterImage();
inline constexpr RgbaPixel A{10, 0, 0, 255}, B{20, 0, 0, 255}, C{30, 0, 0, 255}, D{40, 0, 0, 255},
    E{50, 0, 0, 255}, F{60, 0, 0, 255};

// An image of random pixels, which zlib cannot make smaller: its PNG is about width x height x 4
// bytes, for filling a small disk.
RgbaImage noiseImage(std::uint32_t width, std::uint32_t height);

// Writes a PNG with libpng of any colour type and bit depth from 8-bit samples given per pixel
// (1 for gray, 2 for gray + alpha, 3 for RGB, 4 for RGBA, 1 index for a palette).
struct PngLayout {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int colourType = 6; // PNG_COLOR_TYPE_RGB_ALPHA
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> samples;      // width x height x channels, 8-bit values
    std::vector<std::uint8_t> palette;      // RGB triples, palette images only
    std::vector<std::uint8_t> paletteAlpha; // tRNS entries, palette images only
};
void writeTestPng(const std::filesystem::path& path, const PngLayout& layout);

// The bytes of `png` with its header changed to say width x height (the CRC mended), and nothing
// else: the pixel data stays that of the image it came from.
std::string withHeaderSize(std::string png, std::uint32_t width, std::uint32_t height);

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// The names of the files in a folder, sorted.
std::vector<std::string> fileNames(const std::filesystem::path& folder);

// The bytes of a file ("" when it cannot be read), and a file made of the given bytes.
std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// A file system mounted on a folder for one test, so that a full disk or a read-only file system
// is real; unmounted when the object goes. Mounting needs root (CAP_SYS_ADMIN): where it is not
// allowed the mount functions return false and failure() says why, and the test should skip.
class TestMount {
  public:
    TestMount() = default;
    ~TestMount();
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;

    // A tmpfs of `bytes` bytes on `folder` (made when missing).
    bool tmpfs(const std::filesystem::path& folder, std::uint64_t bytes);
    // `folder` (made when missing) shows the files of `source`, read-only.
    bool readOnlyView(const std::filesystem::path& source, const std::filesystem::path& folder);
    const std::string& failure() const { return failure_; }

  private:
    bool fail(int number, const std::string& what);
    std::filesystem::path folder_;
    std::string failure_;
};

// Writes `file` until the file system that holds it has no space left.
void fillFileSystem(const std::filesystem::path& file);

} // namespace ravelin::test
