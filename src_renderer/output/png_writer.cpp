#include "output/png_writer.h"

#include "render/image_buffer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ravelin {

namespace {

// libpng reports errors by a long jump back to the setjmp below; nothing with a destructor may
// live in this function's frame between the two.
bool writeRows(std::FILE* file, const ImageBuffer& image, bool mirror, png_bytep rowBuffer,
               const std::function<void()>& onRowsStart, const std::function<void(int)>& beforeRow) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (onRowsStart) onRowsStart();

    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        if (beforeRow) beforeRow(y);
        const Colour* source = image.row(y);
        for (int x = 0; x < width; ++x) {
            const Colour& pixel = source[mirror ? width - 1 - x : x];
            png_bytep target = rowBuffer + 4 * static_cast<std::size_t>(x);
            target[0] = pixel.red;
            target[1] = pixel.green;
            target[2] = pixel.blue;
            target[3] = pixel.alpha;
        }
        png_write_row(png, rowBuffer);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& fileName, const ImageBuffer& image, bool mirror,
              const std::function<void()>& onRowsStart, const std::function<void(int)>& beforeRow) {
    if (image.width() < 1 || image.height() < 1) return false;
    const std::string partName = fileName + ".part";
    std::FILE* file = std::fopen(partName.c_str(), "wb");
    if (!file) return false;

    std::vector<png_byte> rowBuffer(4 * static_cast<std::size_t>(image.width()));
    bool written = writeRows(file, image, mirror, rowBuffer.data(), onRowsStart, beforeRow);
    written = (std::fclose(file) == 0) && written;

    std::error_code error;
    if (written) std::filesystem::rename(partName, fileName, error);
    if (!written || error) {
        std::filesystem::remove(partName, error);
        return false;
    }
    return true;
}

bool readPng(const std::string& fileName, int& width, int& height, std::vector<unsigned char>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, fileName.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace ravelin
