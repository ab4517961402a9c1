/*
 * Finishes the run's image, either by completing a stream that has been compressing rows during
 * drawing or by writing the buffer in one go. Both ways leave a failure's text in one local
 * reason, and an empty reason means success. The low-memory branch mirrors while writing; the
 * other mirrors the buffer first and frees the chunk records before saving. The image is released
 * last, since a stream reads its rows until it is finished.
 */
#include "output/write_image.h"

#include "report/diagnostics_log.h"
#include "output/output_name.h"
#include "output/png_stream.h"
#include "output/png_writer.h"
#include "image/image_buffer.h"

#include <utility>

namespace ravelin {

namespace {

constexpr const char* kMemoryNote =
    "~~\nNote: this requires a lot of RAM, especially with big worlds or 3D maps. \nIf there is insufficient memory "
    "Ravelin G will be terminated by your operating system upon attempting this. \nIf so, consider rendering on a "
    "computer or virtual machine with more RAM and with a 64bit operating system.\nYou can also try rendering with "
    "libpng\n~~\n";

void mirrorInPlace(ImageBuffer& image) {
    for (int y = 0; y < image.height(); ++y) {
        Colour* row = image.row(y);
        // The middle pixel of an odd width stays: with 5 pixels, 0 and 4 swap, then 1 and 3.
        for (int left = 0, right = image.width() - 1; left < right; ++left, --right) std::swap(row[left], row[right]);
    }
}

} // namespace

std::string writeImage(const RenderOptions& options, ImageBuffer& image, std::vector<ChunkEntry>& records,
                       const std::string& worldName, PngStream* stream, std::string* error) {
    const bool logging = options.verbosity > 0;
    std::string reason;
    // Called only where `stream` is known not to be null.
    const auto finishStream = [&] {
        if (!stream->finish()) reason = stream->error();
    };
    const std::string fileName = composeOutputName(options, worldName);
    const std::string statisticsLine = "Cleaning and writing statistics to " + worldName + ".txt\n";

    if (options.lowRamWrite) {
        // Row by row, mirrored by reading each row backwards: one row of extra memory.
        if (logging) diagnosticsLog("Preparing libpng and opening file\n");
        if (stream != nullptr) {
            if (logging) diagnosticsLog("Start writing to file with libpng...");
            finishStream();
        } else {
            // The result is not needed, as a failure shows in `reason`.
            writePng(
                fileName, image, options.mirror,
                [&] {
                    if (logging) diagnosticsLog("Start writing to file with libpng...");
                },
                &reason);
        }
        if (logging) {
            diagnosticsLog(" Done!\n");
            diagnosticsLog(statisticsLine);
        }
    } else {
        if (options.mirror) {
            if (logging) diagnosticsLog("Mirroring buffer...\n");
            // A stream mirrors the rows itself and may still be reading them, so the buffer must
            // not change under it.
            if (stream == nullptr) mirrorInPlace(image);
        }
        if (logging) {
            diagnosticsLog("Assembling final image from buffer\n");
            diagnosticsLog(kMemoryNote);
        }
        // Swapping with an empty vector gives the memory back, which clear() would not promise.
        std::vector<ChunkEntry>().swap(records);
        if (logging) diagnosticsLog("Saving final image to " + fileName + "\n");
        if (stream != nullptr) {
            finishStream();
        } else {
            // Mirroring is off here because the buffer already holds the reversed rows.
            writePng(fileName, image, false, {}, &reason);
        }
        if (logging) {
            diagnosticsLog("Done!\n");
            diagnosticsLog(statisticsLine);
        }
    }
    // Needed for the low-memory branch; after the other one the records are already empty.
    std::vector<ChunkEntry>().swap(records);
    image.release();
    if (error) *error = reason.empty() ? std::string() : couldNotWriteMessage(fileName, reason);
    return fileName;
}

} // namespace ravelin
