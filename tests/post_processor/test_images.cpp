/*
 * Builds the images, PNG files, folders and mounts that the post processor's tests work on. Images
 * made in memory go through RgbaImage and come back as plain rows for comparison, while
 * writeTestPng packs samples to a chosen bit depth and has libpng write them. TemporaryFolder and
 * TestMount hold something outside the process and give it back in their destructors. A mount
 * inside a temporary folder therefore has to be declared after the folder, so that it goes first
 * and the folder can be removed.
 */
#include "test_images.h"

#include <png.h>
#include <sys/mount.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace ravelin::test {

// Takes the width from the first row, so there must be at least one. A failed allocation or an
// uneven row ends in an exception, as the return value has no place for an error.
RgbaImage makeImage(std::initializer_list<std::initializer_list<RgbaPixel>> rows) {
    RgbaImage image;
    std::string error;
    const auto width = static_cast<std::uint32_t>(rows.begin()->size());
    if (!image.allocate(width, static_cast<std::uint32_t>(rows.size()), error))
        throw std::runtime_error(error);
    std::uint32_t y = 0;
    for (const auto& row : rows) {
        if (row.size() != width) throw std::invalid_argument("rows of different lengths");
        std::copy(row.begin(), row.end(), image.row(y++));
    }
    return image;
}

// Copies the pixels into nested vectors, whose == covers shape and content in one expectation.
std::vector<std::vector<RgbaPixel>> pixelRows(const RgbaImage& image) {
    std::vector<std::vector<RgbaPixel>> rows;
    for (std::uint32_t y = 0; y < image.height(); ++y)
        rows.emplace_back(image.row(y), image.row(y) + image.width());
    return rows;
}

RgbaImage letterImage() {
    return makeImage({{A, B}, {C, D}, {E, F}});
}

RgbaImage noiseImage(std::uint32_t width, std::uint32_t height) {
    RgbaImage image;
    std::string error;
    if (!image.allocate(width, height, error)) throw std::runtime_error(error);
    // The fixed seed gives the same pixels in every run.
    std::mt19937 random(12345);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // One 32-bit draw fills the four bytes of a pixel. 700 x 700 pixels make 1,960,000
            // bytes, more than a 1 MiB disk holds.
            const std::uint32_t bits = random();
            image.at(x, y) = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                              static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        }
    return image;
}

namespace {

int channels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// Packs 8-bit samples into one row of the file's bit depth: 16-bit samples repeat the byte
// (so 0xAB becomes 0xABAB), samples below 8 bits keep their top bits; palette indexes go as they are.
std::vector<png_byte> packRow(const PngLayout& layout, const std::uint8_t* samples, std::size_t count) {
    std::vector<png_byte> row;
    if (layout.bitDepth == 16) {
        for (std::size_t i = 0; i < count; ++i)
            row.insert(row.end(), {samples[i], samples[i]});
    } else if (layout.bitDepth == 8) {
        row.assign(samples, samples + count);
    } else {
        const int depth = layout.bitDepth;
        // Rounds up to whole bytes: 3 samples of 4 bits need (12 + 7) / 8 = 2. The bytes start at
        // zero because the samples are ORed in.
        row.assign((count * depth + 7) / 8, 0);
        for (std::size_t i = 0; i < count; ++i) {
            // At depth 2 a gray 0xC0 becomes 0xC0 >> 6 = 3. A palette index must already fit the
            // depth, or its high bits would spill into the sample before it.
            const int value =
                layout.colourType == PNG_COLOR_TYPE_PALETTE ? samples[i] : samples[i] >> (8 - depth);
            const std::size_t bit = i * depth;
            // The leftmost sample takes the highest bits: at depth 2, sample 1 starts at bit 2 and
            // moves left by 8 - 2 - 2 = 4. Depths 1, 2 and 4 divide 8, so no sample crosses a
            // byte.
            row[bit / 8] |= static_cast<png_byte>(value << (8 - depth - bit % 8));
        }
    }
    return row;
}

} // namespace

void writeTestPng(const std::filesystem::path& path, const PngLayout& layout) {
    const std::size_t perRow = std::size_t{layout.width} * channels(layout.colourType);
    // packRow reads through a bare pointer, so a wrong count has to be caught before any row is
    // packed.
    if (layout.samples.size() != perRow * layout.height)
        throw std::invalid_argument("wrong number of samples");
    std::vector<std::vector<png_byte>> rows;
    for (std::uint32_t y = 0; y < layout.height; ++y)
        rows.push_back(packRow(layout, layout.samples.data() + y * perRow, perRow));
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows)
        rowPointers.push_back(row.data());
    std::vector<png_color> palette;
    for (std::size_t i = 0; i + 2 < layout.palette.size(); i += 3)
        palette.push_back({layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
    std::vector<png_byte> paletteAlpha(layout.paletteAlpha.begin(), layout.paletteAlpha.end());

    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The data is built above, so libpng has nothing to fail on but the disk; no setjmp needed
    // for a test helper that would abort anyway.
    png_init_io(png, file);
    // Header, palette and transparency have to be set before png_write_info, which writes the
    // chunks that precede the image data.
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!paletteAlpha.empty())
        png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

std::string withHeaderSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // IHDR's width and height follow the signature (8), the chunk length (4) and type (4).
    for (int i = 0; i < 4; ++i) {
        // PNG numbers are big-endian: 300 (0x12C) becomes the bytes 0, 0, 1, 44.
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The chunk's CRC covers type and data: 17 bytes from offset 12.
    const auto crc = static_cast<png_uint_32>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    // The 13 data bytes start at 16, so the CRC sits at 29. With the old CRC a reader would refuse
    // the header for its checksum, not for its size.
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravelin-post-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer itself, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error code form reports a failed removal without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> fileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator has no set order, and tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TestMount::~TestMount() {
    // An empty folder_ means that nothing was mounted. MNT_DETACH works even while a file on the
    // mount is still open.
    if (!folder_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
}

// Returns false in every case, so that a mount function can report and leave in one statement.
bool TestMount::fail(int number, const std::string& what) {
    failure_ = "cannot mount " + what + " (" + std::strerror(number) + "); needs root";
    return false;
}

bool TestMount::tmpfs(const std::filesystem::path& folder, std::uint64_t bytes) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        const int number = errno; // before the message takes any memory
        return fail(number, "a tmpfs on " + folder.string());
    }
    folder_ = folder;
    return true;
}

bool TestMount::readOnlyView(const std::filesystem::path& source, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    if (::mount(source.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        const int number = errno; // before the message takes any memory
        return fail(number, source.string() + " on " + folder.string());
    }
    // Set before the second mount: if that one fails, the bind mount is already in place and the
    // destructor has to undo it.
    folder_ = folder;
    // A bind mount takes the read-only flag only when it is mounted again.
    if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        const int number = errno; // before the message takes any memory
        return fail(number, folder.string() + " read-only");
    }
    return true;
}

void fillFileSystem(const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot create " + file.string());
    const std::vector<char> block(4096, 'x');
    // A short count is the sign of a full disk, so the file belongs on a small mount such as tmpfs
    // makes.
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
    }
    std::fclose(out); // fails too, with the last bytes that did not fit
}

} // namespace ravelin::test
