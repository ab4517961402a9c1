#include "test_images.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace ravelin::test {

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

std::vector<std::vector<RgbaPixel>> pixelRows(const RgbaImage& image) {
    std::vector<std::vector<RgbaPixel>> rows;
    for (std::uint32_t y = 0; y < image.height(); ++y)
        rows.emplace_back(image.row(y), image.row(y) + image.width());
    return rows;
}

RgbaImage letterImage() {
    return makeImage({{A, B}, {C, D}, {E, F}});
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
        row.assign((count * depth + 7) / 8, 0);
        for (std::size_t i = 0; i < count; ++i) {
            const int value =
                layout.colourType == PNG_COLOR_TYPE_PALETTE ? samples[i] : samples[i] >> (8 - depth);
            const std::size_t bit = i * depth;
            row[bit / 8] |= static_cast<png_byte>(value << (8 - depth - bit % 8));
        }
    }
    return row;
}

} // namespace

void writeTestPng(const std::filesystem::path& path, const PngLayout& layout) {
    const std::size_t perRow = std::size_t{layout.width} * channels(layout.colourType);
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

TemporaryFolder::TemporaryFolder() {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() /
            ("ravelin_post_processor_test_" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> fileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ravelin::test
