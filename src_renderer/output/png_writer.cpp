/*
 * Writes an image buffer to a PNG file in one pass and reads PNG files back as pixels. Writing
 * sends rows through the PNG writer into a sink over the output file, which is committed only
 * after the writer has finished. The compression settings come from one function that the
 * streaming writer uses too.
 */
#include "output/png_writer.h"

#include "image/image_buffer.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "png/png_writer.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ravelin {

namespace {

static_assert(sizeof(Colour) == 4 && std::is_standard_layout_v<Colour>,
              "a row of the image buffer is handed to the writer as R, G, B, A bytes");

// The renderer writes every image the format can hold; its memory check comes first.
png::WriteSettings rendererSettings() {
    png::WriteSettings settings;
    settings.compression = pngCompression();
    settings.maxSide = png::kMaxSide;
    return settings;
}

// The rows in order, each reversed into `mirrored` when `mirror` is set.
bool writeRows(png::Writer& writer, const ImageBuffer& image, bool mirror, std::vector<Colour>& mirrored) {
    const std::size_t stride = 4 * static_cast<std::size_t>(image.width());
    for (int y = 0; y < image.height(); ++y) {
        const Colour* row = image.row(y);
        if (mirror) {
            std::reverse_copy(row, row + image.width(), mirrored.begin());
            row = mirrored.data();
        }
        if (!writer.writeRows(reinterpret_cast<const std::uint8_t*>(row), 1, stride)) return false;
    }
    return true;
}

} // namespace

bool OutputFileSink::write(const std::uint8_t* bytes, std::size_t size) {
    return file_.write(bytes, size);
}

png::Compression pngCompression() {
    // PngStream takes its settings from here as well; both ways of writing must agree on them to
    // produce the same bytes.
    return {};
}

bool writePng(const std::string& fileName, const ImageBuffer& image, bool mirror,
              const std::function<void()>& onRowsStart, std::string* error, platform::NonRegular nonRegular) {
    const auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    // Checked before the file is opened, so an empty image creates no output.
    if (image.width() < 1 || image.height() < 1) return fail("the image is empty");
    platform::OutputFile file(fileName, nonRegular);
    if (!file.isOpen()) return fail(file.error());

    OutputFileSink sink(file);
    png::Writer writer(sink, rendererSettings());
    // The file's own error comes first, so that a failed write is reported with its cause and not
    // as a PNG error.
    const auto writerFailure = [&] {
        if (file.failed()) return fail(file.error());
        return fail("PNG: " + writer.error());
    };
    if (!writer.start(static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height())))
        return writerFailure();
    if (onRowsStart) onRowsStart();
    // One row wide when mirroring, since writeRows copies a whole row into it; otherwise it stays
    // empty and unused.
    std::vector<Colour> mirrored(mirror ? static_cast<std::size_t>(image.width()) : 0);
    if (!writeRows(writer, image, mirror, mirrored) || !writer.finish()) return writerFailure();
    // Every earlier return leaves the file uncommitted, so a partial image never takes the name.
    if (!file.commit()) return fail(file.error());
    return true;
}

bool readPng(const std::string& fileName, int& width, int& height, std::vector<unsigned char>& pixels,
             int maxWidth, int maxHeight) {
    png::Limits limits;
    // A negative limit becomes 0 here; cast directly, -1 would become 4294967295 and allow almost
    // any width.
    limits.maxWidth = static_cast<std::uint32_t>(std::max(maxWidth, 0));
    limits.maxHeight = static_cast<std::uint32_t>(std::max(maxHeight, 0));
    limits.maxBytes = platform::availableMemory().value_or(std::numeric_limits<std::uint64_t>::max());
    png::Image image;
    std::string ignored;
    // The caller's width, height and pixels are set only after a successful read; a failure leaves
    // them unchanged and its reason is dropped.
    if (!png::readRgba(fileName, limits, image, ignored)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels = std::move(image.pixels);
    return true;
}

} // namespace ravelin
