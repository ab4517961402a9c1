/*
 * Writes and reads PNG files through libpng's simplified API, and ties a temporary folder and the
 * process's working directory to the lifetime of an object. The PNG functions report failure by
 * returning false. The two guard classes throw from their constructors when the setup fails, but
 * drop errors in their destructors.
 */
#include "png_files.h"

#include <png.h>

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace ravelin::test {

bool writeRgbaPng(const std::filesystem::path& path, const RgbaPixels& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed, so bytes must hold width *
    // height * 4 values.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.bytes.data(), 0, nullptr) != 0;
}

bool writeGrayPng(const std::filesystem::path& path, int width, int height, std::uint8_t level) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height, level);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_GRAY;
    return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

bool readRgbaPng(const std::filesystem::path& path, RgbaPixels& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set after the header is read, because that step stores the file's own format here; libpng
    // then converts gray or palette images to four channels.
    image.format = PNG_FORMAT_RGBA;
    pixels = RgbaPixels(static_cast<int>(image.width), static_cast<int>(image.height));
    return png_image_finish_read(&image, nullptr, pixels.bytes.data(), 0, nullptr) != 0;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravelin-colour-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string and path_ is taken from
    // it afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

} // namespace ravelin::test
