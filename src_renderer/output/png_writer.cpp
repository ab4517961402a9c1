#include "output/png_writer.h"

#include "platform/output_file.h"
#include "image/image_buffer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace ravelin {

namespace {

// Where libpng's bytes go and why it stopped. Only plain pointers and values: libpng leaves its
// callbacks by a long jump.
struct WriteTarget {
    platform::OutputFile* file;
    char libpngMessage[128]; // a copy: libpng may format its message in a frame the jump leaves
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
    if (!target->file->write(data, length)) png_error(png, "write failed");
}

// The file is written out when it is committed.
void flushNothing(png_structp) {}

void stopOnError(png_structp png, png_const_charp message) {
    char* copy = static_cast<WriteTarget*>(png_get_error_ptr(png))->libpngMessage;
    std::strncpy(copy, message != nullptr ? message : "", sizeof(WriteTarget::libpngMessage) - 1);
    png_longjmp(png, 1);
}

// libpng reports errors by a long jump back to the setjmp below; nothing with a destructor may
// live in this function's frame between the two.
bool writeRows(WriteTarget& target, const ImageBuffer& image, bool mirror, png_bytep rowBuffer,
               const std::function<void()>& onRowsStart, const std::function<void(int)>& beforeRow) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, stopOnError, nullptr);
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
    png_set_write_fn(png, &target, writeBytes, flushNothing);
    png_set_user_limits(png, static_cast<png_uint_32>(kPngMaxSide), static_cast<png_uint_32>(kPngMaxSide));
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
            png_bytep pixelBytes = rowBuffer + 4 * static_cast<std::size_t>(x);
            pixelBytes[0] = pixel.red;
            pixelBytes[1] = pixel.green;
            pixelBytes[2] = pixel.blue;
            pixelBytes[3] = pixel.alpha;
        }
        png_write_row(png, rowBuffer);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::uint64_t pngWriterMemory(std::int64_t width) {
    // Our row, and libpng's row, previous row and two rows for trying filters, of width x 4 + 1
    // bytes each; deflate's window and hash tables take about 256 KiB, rounded up to 1 MiB.
    constexpr std::uint64_t kDeflateState = 1 << 20;
    return 5 * (4 * static_cast<std::uint64_t>(width) + 1) + kDeflateState;
}

bool writePng(const std::string& fileName, const ImageBuffer& image, bool mirror,
              const std::function<void()>& onRowsStart, const std::function<void(int)>& beforeRow,
              std::string* error) {
    const auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    if (image.width() < 1 || image.height() < 1) return fail("the image is empty");
    platform::OutputFile file(fileName);
    if (!file.isOpen()) return fail(file.error());

    std::vector<png_byte> rowBuffer(4 * static_cast<std::size_t>(image.width()));
    WriteTarget target{&file, {}};
    if (!writeRows(target, image, mirror, rowBuffer.data(), onRowsStart, beforeRow)) {
        if (file.failed()) return fail(file.error());
        return fail(std::string("libpng: ") +
                    (target.libpngMessage[0] != 0 ? target.libpngMessage : "cannot start"));
    }
    if (!file.commit()) return fail(file.error());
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
