#include "run/render_driver.h"

#include "report/diagnostics_log.h"
#include "report/progress_report.h"
#include "output/output_name.h"
#include "output/png_stream.h"
#include "output/png_writer.h"
#include "output/statistics_file.h"
#include "output/write_image.h"
#include "pipeline/chunk_drawing.h"
#include "pipeline/chunk_pipeline.h"
#include "platform/platform.h"
#include "render/block_list.h"
#include "image/image_buffer.h"
#include "render/map_geometry.h"
#include "render/map_renderer.h"
#include "render/colour/textures.h"
#include "tiles/tile_pyramid.h"
#include "run/tile_render.h"
#include "world/discovery/world_discovery.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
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

SlantedExtent slantedExtent(const WorldDiscovery& world, const RenderOptions& options) {
    SlantedExtent slanted;
    const bool logging = options.verbosity > 0;
    if (logging) diagnosticsLog("Calculating slanted dimensions\n");
    for (std::size_t k = 0; k < world.records.size(); ++k) {
        const ChunkEntry& record = world.records[k];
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

// "N bytes" below a MiB, else whole MiB (rounded up for a need, down for what is available).
std::string memoryText(std::uint64_t bytes, bool roundUp) {
    constexpr std::uint64_t kMiB = 1 << 20;
    if (bytes < kMiB) return std::to_string(bytes) + " bytes";
    return std::to_string(bytes / kMiB + (roundUp && bytes % kMiB != 0 ? 1 : 0)) + " MiB";
}

// Bytes of `rows` rows of `width` pixels, or the largest number when that does not fit.
std::uint64_t pixelBytes(std::int64_t width, std::int64_t rows) {
    const auto columns = static_cast<std::uint64_t>(width);
    const auto height = static_cast<std::uint64_t>(rows);
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    if (columns != 0 && height > most / sizeof(Colour) / columns) return most;
    return columns * height * sizeof(Colour);
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// The refusal of a run that needs more memory than the system has available, or "".
// Linux grants allocations it cannot back, so the check comes before the memory is taken.
std::string memoryRefusal(const std::string& what, std::uint64_t need) {
    const std::optional<std::uint64_t> available = platform::availableMemory();
    if (!available || need <= *available) return {};
    return "Error: Not enough memory for " + what + ": it needs " + memoryText(need, true) + ", and " +
           memoryText(*available, false) + " are available.";
}

std::string pixelsText(const ImageSize& size) {
    return std::to_string(size.width) + " by " + std::to_string(size.height) + " pixels";
}

// Why an image of this size is not even tried, or "" when it may be: the PNG format holds at most
// 2^31 - 1 pixels per side, and the buffer with the writer's rows must fit in memory. Both image
// writers (with and without lowramwrite) and every style hold the one W x H buffer and stream its
// rows to the file, so the need is the same for all of them.
std::string imageRefusal(const ImageSize& size) {
    if (size.width > kPngMaxSide || size.height > kPngMaxSide) {
        return "Error: An image of " + pixelsText(size) + " is too large: a PNG image has at most " +
               std::to_string(kPngMaxSide) + " pixels per side.";
    }
    return memoryRefusal("an image of " + pixelsText(size),
                         saturatingSum(pixelBytes(size.width, size.height), pngWriterMemory(size.width)));
}

// Tiles need no whole image, but every band of 256 rows they hold is as wide as the map: at least
// the drawing window (up to a band tall), the pyramid's copy of a band padded to whole tiles, and
// its halvings for the zooms above, which together are about one more band.
std::string tilesRefusal(const ImageSize& size) {
    const PyramidShape shape(size.width, size.height);
    const std::uint64_t band = pixelBytes(shape.columns(shape.maxZoom()) * kTileSize, kTileSize);
    const std::uint64_t window = pixelBytes(size.width, std::min<std::int64_t>(size.height, kTileSize));
    return memoryRefusal("the tiles of a map of " + pixelsText(size), saturatingSum(window, saturatingSum(band, band)));
}

// The image buffer, or nothing when the allocation fails after all.
std::unique_ptr<ImageBuffer> allocateImage(const ImageSize& size) {
    try {
        return std::make_unique<ImageBuffer>(static_cast<int>(size.width), static_cast<int>(size.height));
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

// The chunks in drawing order (`order`, of which `toDraw` are the valid records).
void drawInOrder(WorldDiscovery& world, const std::vector<std::size_t>& order, std::vector<std::size_t> toDraw,
                 int workers, MapRenderer& renderer, ImageBuffer& image, const RenderOptions& options) {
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
        reportProgress(options, world.worldName, static_cast<std::int64_t>(k), recordCount, record.valid != 0);
    }
}

// The valid chunks from the top row of spots down, in drawing order within a row of spots; the
// stream gets every row above the next chunk's spot. When no two chunks share a spot, the workers
// draw them as they prepare them. Progress and failures are reported as the drawing order would report them.
void drawRowsFirst(WorldDiscovery& world, const std::vector<std::size_t>& order, const std::vector<std::size_t>& toDraw,
                   int workers, MapRenderer& renderer, ImageBuffer& image, const RenderOptions& options,
                   PngStream& stream) {
    std::vector<std::size_t> byRow(toDraw.size());
    std::iota(byRow.begin(), byRow.end(), std::size_t{0});
    std::stable_sort(byRow.begin(), byRow.end(), [&](std::size_t a, std::size_t b) {
        return world.records[toDraw[a]].second < world.records[toDraw[b]].second;
    });
    std::vector<std::size_t> rowOrder;
    rowOrder.reserve(byRow.size());
    for (const std::size_t item : byRow) rowOrder.push_back(toDraw[item]);

    // Where each valid record stands in the drawing order, for progress and failure lines.
    std::vector<std::int64_t> position;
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
    std::sort(spots.begin(), spots.end());
    const bool spotsDiffer = std::adjacent_find(spots.begin(), spots.end()) == spots.end();
    ChunkPipeline pipeline(world.records, rowOrder, options.worldFormat, options, workers, renderer,
                           spotsDiffer ? &image : nullptr);
    for (std::size_t i = 0; i < rowOrder.size(); ++i) {
        const ChunkEntry& record = world.records[rowOrder[i]];
        const int result = drawNextChunk(pipeline, renderer, record, image, options, world.blockListBase);
        if (result > 0) failures.push_back(Failure{position[byRow[i]], result, rowOrder[i]});
        reportProgress(options, world.worldName, position[i], recordCount, true);
        const std::int64_t finished =
            i + 1 < rowOrder.size() ? world.records[rowOrder[i + 1]].second : std::int64_t{image.height()};
        stream.rowsFinal(static_cast<int>(std::min<std::int64_t>(finished, image.height())));
    }
    std::sort(failures.begin(), failures.end(),
              [](const Failure& a, const Failure& b) { return a.position < b.position; });
    for (const Failure& failure : failures) logReadFailure(options, failure.result, world.records[failure.record]);
}

} // namespace

void renderWorld(RenderOptions& options, bool windowMode, const RunHooks& hooks) {
    // Discovery would create the block list empty in place; the run builds it under a temporary
    // name instead (BlockListFile), so that a failed run leaves the list from before.
    const int listAllBlocks = std::exchange(options.listAllBlocks, 0);
    WorldDiscovery world = discoverWorld(options);
    options.listAllBlocks = listAllBlocks;
    std::optional<BlockListFile> blockList;
    if (listAllBlocks != 0) {
        world.blockListBase = world.worldName;
        blockList.emplace(world.blockListBase);
    }
    // The early ends leave the block list empty, as a list created at the start would be.
    const auto endEarly = [&] {
        std::string ignored;
        if (blockList) blockList->finish(ignored);
    };
    if (world.outcome != DiscoveryOutcome::Records) return endEarly();
    const std::string& statusBase = world.worldName;
    const bool logging = options.verbosity > 0;

    auto renderer = std::make_unique<MapRenderer>();
    std::string textureMessage;
    if (!loadTextures(*renderer, textureMessage)) {
        reportRunError(statusBase, textureMessage);
        return endEarly();
    }

    const SlantedExtent slanted = isDiagonalStyle(options.style) ? slantedExtent(world, options) : SlantedExtent{};

    if (logging) diagnosticsLog("Calculating final image dimensions\n");
    const ImageSize size = imageSize(options, world.extent, slanted);
    if (logging) {
        diagnosticsLog("Final image dimensions calculated as: " + std::to_string(size.width) + " by " +
                       std::to_string(size.height) + ", making buffer\n");
    }
    if (size.width < 1 || size.height < 1) {
        writeStatusFile(statusBase, "Error: Could not calculate dimension. Please check chunk/region file names.");
        return endEarly();
    }
    if (!options.tilesFolder.empty()) {
        if (const std::string refusal = tilesRefusal(size); !refusal.empty()) {
            reportRunError(statusBase, refusal);
            return;
        }
        renderTileMap(options, world, *renderer, size, slanted);
        std::string error;
        if (blockList && !blockList->finish(error)) reportRunError(statusBase, error);
        if (windowMode && hooks.showDoneBox) hooks.showDoneBox();
        clearProgressFile(options);
        if (logging) diagnosticsLog("Finished all tasks\n");
        return;
    }
    // A refused image leaves every output of an earlier run as it was, the block list included.
    if (const std::string refusal = imageRefusal(size); !refusal.empty()) {
        reportRunError(statusBase, refusal);
        return;
    }
    std::unique_ptr<ImageBuffer> image = allocateImage(size);
    if (!image) {
        reportRunError(statusBase, "Error: Not enough memory for an image of " + std::to_string(size.width) +
                                       " by " + std::to_string(size.height) + " pixels.");
        return;
    }

    const std::vector<std::size_t> order = drawingOrder(world.records, options);
    if (logging) diagnosticsLog("Calculating location of chunks on final image and rendering each to the buffer\n");
    // Every spot is settled before the first chunk is read, so that worker threads read records
    // that no longer change.
    const std::vector<std::size_t> toDraw = placeChunks(world.records, order, options, world.extent, slanted);
    const int workers = ChunkPipeline::workerCount(options.threads);
    std::unique_ptr<PngStream> stream;
    if (workers > 1 && drawnInAnyOrder(options)) {
        stream = std::make_unique<PngStream>(composeOutputName(options, world.worldName), *image, options.mirror);
        drawRowsFirst(world, order, toDraw, workers, *renderer, *image, options, *stream);
    } else {
        drawInOrder(world, order, toDraw, workers, *renderer, *image, options);
    }

    // Every output that cannot be written whole leaves its file from before and one line here;
    // the status file then holds these lines instead of the statistics.
    std::vector<std::string> errors;
    std::string error;
    if (blockList && !blockList->finish(error)) errors.push_back(error);

    if (logging) diagnosticsLog("Rendered all chunks to buffer, generating file name.\n");
    writeStatusFile(statusBase, kMemoryWarning);

    std::string imageError;
    const std::string imageFileName =
        writeImage(options, *image, world.records, world.worldName, stream.get(), &imageError);
    // Without the image, the statistics and offset file of an earlier image stay with it.
    if (!imageError.empty()) {
        errors.push_back(imageError);
    } else {
        const MapStatistics statistics{renderer->blockCounts, renderer->mobCounts, world.validCount, world.extent,
                                       slanted};
        // The status file shows the statistics only when nothing went wrong.
        if (errors.empty() && !writeStatistics(world.worldName, statistics, options.verbosity, &error))
            errors.push_back(error);
        if (!writeOffsetFile(options, world.worldName, imageFileName, world.extent, &error)) errors.push_back(error);
    }
    if (!errors.empty()) {
        std::string message;
        for (const std::string& line : errors) message += (message.empty() ? "" : "\n") + line;
        reportRunError(statusBase, message);
    }

    if (windowMode && hooks.showDoneBox) hooks.showDoneBox();
    clearProgressFile(options);
    if (logging) diagnosticsLog("Finished all tasks\n");
}

} // namespace ravelin
