/*
 * Runs a whole render, from finding the world's chunks to writing the image and its side files.
 * The image size is settled first; then either a tile map is made, or one buffer is allocated and
 * every valid chunk drawn into it. Drawing follows one of two paths: strictly in drawing order, or
 * from the top row of spots down while a PNG stream takes the finished rows. Both feed a chunk
 * pipeline that shares the world's records and the renderer, so chunk spots are fixed before it
 * starts.
 */
#include "render/render_driver.h"

#include "cli/diagnostics_log.h"
#include "cli/progress_report.h"
#include "output/output_name.h"
#include "output/png_stream.h"
#include "output/statistics_file.h"
#include "output/write_image.h"
#include "pipeline/chunk_drawing.h"
#include "pipeline/chunk_pipeline.h"
#include "render/image_buffer.h"
#include "render/map_geometry.h"
#include "render/map_renderer.h"
#include "render/textures.h"
#include "tiles/tile_render.h"
#include "world/world_discovery.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <utility>

namespace ravelin {

namespace {

constexpr const char* kMemoryWarning =
    "Assembling final image, this requires a lot of RAM, especially with big worlds or 3D maps. \nIf there is "
    "insufficient memory Ravelin G will be terminated by your operating system upon attempting this. \nIf so, "
    "consider rendering on a computer or virtual machine with more RAM and with a 64bit operating system.";

std::string rangeText(const SlantedExtent& slanted) {
    return "range: " + std::to_string(slanted.minSum) + "~" + std::to_string(slanted.maxSum) + " by " +
           std::to_string(slanted.minDifference) + "~" + std::to_string(slanted.maxDifference) + "\n";
}

// Finds the range of chunks along the two diagonals, as the sum and difference of their turned
// coordinates: a chunk turned to x 3, z 5 has sum 8 and difference -2.
SlantedExtent slantedExtent(const WorldDiscovery& world, const RenderOptions& options) {
    SlantedExtent slanted;
    const bool logging = options.verbosity > 0;
    if (logging) diagnosticsLog("Calculating slanted dimensions\n");
    for (std::size_t k = 0; k < world.records.size(); ++k) {
        const ChunkEntry& record = world.records[k];
        // Records with exclusion 2 are not drawn unless valid, yet they still widen the range and
        // so count towards the image size.
        if (!record.valid && record.exclusion != 2) continue;
        const TurnedChunk turned = turnedChunk(record.first, record.second, world.extent, options);
        const auto difference = static_cast<int>(turned.x - turned.z);
        const auto sum = static_cast<int>(turned.x + turned.z);
        if (difference < slanted.minDifference) slanted.minDifference = difference;
        if (difference > slanted.maxDifference) slanted.maxDifference = difference;
        if (sum < slanted.minSum) slanted.minSum = sum;
        if (sum > slanted.maxSum) slanted.maxSum = sum;
        if (options.verbosity > 2) {
            diagnosticsLog("Calculating slanted dimensions of chunk " + std::to_string(k) + " at " +
                           std::to_string(record.second) + " by " + std::to_string(record.first) + ", it's " +
                           std::to_string(sum) + " by " + std::to_string(difference) + "; " + rangeText(slanted));
        }
    }
    if (logging) diagnosticsLog("Slanted dimension " + rangeText(slanted));
    return slanted;
}

// The image buffer, or nothing when the size cannot be held: an int per side and memory for every pixel.
std::unique_ptr<ImageBuffer> allocateImage(const ImageSize& size) {
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    if (size.width > kIntMax || size.height > kIntMax) return nullptr;
    // Keeps four times the pixel count within 64 bits, dividing so that the test itself cannot
    // overflow. Two sides that each fit an int can still fail: about 2^31 by 2^31 times 4 is near
    // 2^64. The height must be at least 1, which renderWorld checks before calling.
    if (size.width > std::numeric_limits<std::int64_t>::max() / 4 / size.height) return nullptr;
    try {
        return std::make_unique<ImageBuffer>(static_cast<int>(size.width), static_cast<int>(size.height));
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        // Standard containers throw this instead of bad_alloc when asked for more than their
        // maximum size; both end as the same null result.
        return nullptr;
    }
}

// The chunks in drawing order (`order`, of which `toDraw` are the valid records).
void drawInOrder(WorldDiscovery& world, const std::vector<std::size_t>& order, std::vector<std::size_t> toDraw,
                 int workers, MapRenderer& renderer, ImageBuffer& image, const RenderOptions& options) {
    // `toDraw` holds the valid records in the sequence of `order`, so each drawNextChunk call
    // below asks for the record that is next in the pipeline.
    ChunkPipeline pipeline(world.records, std::move(toDraw), options.worldFormat, options, workers, renderer);
    const auto recordCount = static_cast<std::int64_t>(world.records.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const ChunkEntry& record = world.records[order[k]];
        if (record.valid) {
            if (options.verbosity > 2) {
                diagnosticsLog("Calculating location of chunk " + std::to_string(k) + " at " +
                               std::to_string(record.chunkZ) + " by " + std::to_string(record.chunkX) + "; it's " +
                               std::to_string(record.second) + " by " + std::to_string(record.first) +
                               ". Rendering ... ");
            }
            const int result = drawNextChunk(pipeline, renderer, record, image, options, world.blockListBase);
            if (options.verbosity > 2) diagnosticsLog(" done!\n");
            logReadFailure(options, result, record);
        }
        // Reported for skipped records too, so the position runs through all of `order` and the
        // last argument tells whether the record was valid.
        reportProgress(options, world.worldName, static_cast<std::int64_t>(k), recordCount, record.valid != 0);
    }
}

// The valid chunks from the top row of spots down, in drawing order within a row of spots; the
// stream gets every row above the next chunk's spot. When no two chunks share a spot, the workers
// draw them as they prepare them. Progress and failures are reported as the drawing order would report them.
void drawRowsFirst(WorldDiscovery& world, const std::vector<std::size_t>& order, const std::vector<std::size_t>& toDraw,
                   int workers, MapRenderer& renderer, ImageBuffer& image, const RenderOptions& options,
                   PngStream& stream) {
    // Holds indices into `toDraw`, not record numbers. If `toDraw` is {7, 2, 5} with spot rows 32,
    // 0 and 32, byRow becomes {1, 0, 2} and rowOrder {2, 7, 5}.
    std::vector<std::size_t> byRow(toDraw.size());
    std::iota(byRow.begin(), byRow.end(), std::size_t{0});
    // The sort must be stable: chunks in the same row of spots keep their drawing order, which
    // decides the result where they overlap.
    std::stable_sort(byRow.begin(), byRow.end(), [&](std::size_t a, std::size_t b) {
        return world.records[toDraw[a]].second < world.records[toDraw[b]].second;
    });
    std::vector<std::size_t> rowOrder;
    rowOrder.reserve(byRow.size());
    for (const std::size_t item : byRow) rowOrder.push_back(toDraw[item]);

    // Where each valid record stands in the drawing order, for progress and failure lines.
    std::vector<std::int64_t> position;
    // Entry j belongs to toDraw[j], as both list the valid records in the sequence of `order`.
    // With four records of which the second is invalid, it is {0, 2, 3}.
    position.reserve(toDraw.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        if (world.records[order[k]].valid) position.push_back(static_cast<std::int64_t>(k));

    struct Failure {
        std::int64_t position;
        int result;
        std::size_t record;
    };
    std::vector<Failure> failures;
    const auto recordCount = static_cast<std::int64_t>(world.records.size());
    // Chunks of different spots touch different pixels: the workers may draw them side by side.
    std::vector<std::pair<std::int64_t, std::int64_t>> spots;
    spots.reserve(rowOrder.size());
    for (const std::size_t index : rowOrder) spots.emplace_back(world.records[index].second, world.records[index].first);
    // Sorting brings equal spots together, so comparing neighbours is enough to find a shared one.
    std::sort(spots.begin(), spots.end());
    const bool spotsDiffer = std::adjacent_find(spots.begin(), spots.end()) == spots.end();
    // With a shared spot the pipeline gets no image, because two workers could then write the same
    // pixels at once and the result would depend on timing.
    ChunkPipeline pipeline(world.records, rowOrder, options.worldFormat, options, workers, renderer,
                           spotsDiffer ? &image : nullptr);
    for (std::size_t i = 0; i < rowOrder.size(); ++i) {
        const ChunkEntry& record = world.records[rowOrder[i]];
        const int result = drawNextChunk(pipeline, renderer, record, image, options, world.blockListBase);
        // byRow[i] leads back to the chunk's place in `toDraw` and so to its own position in the
        // drawing order.
        if (result > 0) failures.push_back(Failure{position[byRow[i]], result, rowOrder[i]});
        // Uses the i-th valid position, not this chunk's own, so that progress only rises although
        // chunks are drawn in another order.
        reportProgress(options, world.worldName, position[i], recordCount, true);
        // The sort puts the remaining chunks at the next spot's row or lower, so the rows above it
        // are final. With spots at rows 0, 0 and 16, the stream gets 0 after the first chunk, 16
        // after the second and the full height after the last.
        const std::int64_t finished =
            i + 1 < rowOrder.size() ? world.records[rowOrder[i + 1]].second : std::int64_t{image.height()};
        stream.rowsFinal(static_cast<int>(std::min<std::int64_t>(finished, image.height())));
    }
    // Failures come up in row order, so they are held back and logged by drawing position after
    // the last chunk. Positions are distinct, so a plain sort is enough.
    std::sort(failures.begin(), failures.end(),
              [](const Failure& a, const Failure& b) { return a.position < b.position; });
    for (const Failure& failure : failures) logReadFailure(options, failure.result, world.records[failure.record]);
}

} // namespace

void renderWorld(RenderOptions& options, bool windowMode, const RunHooks& hooks) {
    WorldDiscovery world = discoverWorld(options);
    if (world.outcome != DiscoveryOutcome::Records) return;
    const std::string& statusBase = world.worldName;
    const bool logging = options.verbosity > 0;

    auto renderer = std::make_unique<MapRenderer>();
    std::string textureMessage;
    if (!loadTextures(*renderer, textureMessage)) {
        writeStatusFile(statusBase, textureMessage);
        std::cerr << textureMessage << "\n";
        return;
    }

    // Other styles pass on a default extent, which the size, placement and statistics calls below
    // still take.
    const SlantedExtent slanted = isDiagonalStyle(options.style) ? slantedExtent(world, options) : SlantedExtent{};

    if (logging) diagnosticsLog("Calculating final image dimensions\n");
    const ImageSize size = imageSize(options, world.extent, slanted);
    if (logging) {
        diagnosticsLog("Final image dimensions calculated as: " + std::to_string(size.width) + " by " +
                       std::to_string(size.height) + ", making buffer\n");
    }
    // Must precede allocateImage, which divides by the height.
    if (size.width < 1 || size.height < 1) {
        writeStatusFile(statusBase, "Error: Could not calculate dimension. Please check chunk/region file names.");
        return;
    }
    // The tile path leaves before the single image buffer is allocated, so the size limits of that
    // buffer do not apply to it.
    if (!options.tilesFolder.empty()) {
        renderTileMap(options, world, *renderer, size, slanted);
        if (windowMode && hooks.showDoneBox) hooks.showDoneBox();
        clearProgressFile(options);
        if (logging) diagnosticsLog("Finished all tasks\n");
        return;
    }
    std::unique_ptr<ImageBuffer> image = allocateImage(size);
    if (!image) {
        const std::string message = "Error: Not enough memory for an image of " + std::to_string(size.width) +
                                    " by " + std::to_string(size.height) + " pixels.";
        writeStatusFile(statusBase, message);
        std::cerr << message << "\n";
        return;
    }

    const std::vector<std::size_t> order = drawingOrder(world.records, options);
    if (logging) diagnosticsLog("Calculating location of chunks on final image and rendering each to the buffer\n");
    // Every spot is settled before the first chunk is read, so that worker threads read records
    // that no longer change.
    const std::vector<std::size_t> toDraw = placeChunks(world.records, order, options, world.extent, slanted);
    const int workers = ChunkPipeline::workerCount(options.threads);
    // Declared after `image`, so it is destroyed first: the stream is built on the buffer and must
    // not outlive it.
    std::unique_ptr<PngStream> stream;
    // A single worker, or options that need the strict drawing order, take the other path and
    // leave `stream` null.
    if (workers > 1 && drawnInAnyOrder(options)) {
        stream = std::make_unique<PngStream>(composeOutputName(options, world.worldName), *image, options.mirror);
        drawRowsFirst(world, order, toDraw, workers, *renderer, *image, options, *stream);
    } else {
        drawInOrder(world, order, toDraw, workers, *renderer, *image, options);
    }

    if (logging) diagnosticsLog("Rendered all chunks to buffer, generating file name.\n");
    // Written before the image, so the warning is already on disk if the system ends the process
    // during the next step.
    writeStatusFile(statusBase, kMemoryWarning);

    // The stream is null after drawInOrder; after drawRowsFirst it has already been told that all
    // rows are final.
    const std::string imageFileName = writeImage(options, *image, world.records, world.worldName, stream.get());
    // The block and mob counts are read from the renderer, so this must wait until the chunks have
    // been processed.
    writeStatistics(world.worldName,
                    MapStatistics{renderer->blockCounts, renderer->mobCounts, world.validCount, world.extent, slanted},
                    options.verbosity);
    writeOffsetFile(options, world.worldName, imageFileName, world.extent);

    if (windowMode && hooks.showDoneBox) hooks.showDoneBox();
    clearProgressFile(options);
    if (logging) diagnosticsLog("Finished all tasks\n");
}

} // namespace ravelin
