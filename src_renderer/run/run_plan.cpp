/*
 * Fills a RunPlan in two steps. The first loads the textures and settles the slanted extent and
 * the image size, which depends on that extent; the second orders the chunks, gives them their
 * spots and sets the worker count. The second step uses the extent left in the plan by the first,
 * so it must follow a planMap that gave Ready.
 */
#include "run/run_plan.h"

#include "options/render_options.h"
#include "options/render_styles.h"
#include "pipeline/chunk_pipeline.h"
#include "render/colour/textures.h"
#include "report/diagnostics_log.h"

#include <string>

namespace ravelin {

namespace {

std::string rangeText(const SlantedExtent& slanted) {
    return "range: " + std::to_string(slanted.minSum) + "~" + std::to_string(slanted.maxSum) + " by " +
           std::to_string(slanted.minDifference) + "~" + std::to_string(slanted.maxDifference) + "\n";
}

// Finds the ranges that the chunks cover along the two diagonals of the turned map. When no record
// counts, the ranges keep the starting values of SlantedExtent.
SlantedExtent slantedExtent(const WorldDiscovery& world, const RenderOptions& options) {
    SlantedExtent slanted;
    const bool logging = options.verbosity > 0;
    if (logging) diagnosticsLog("Calculating slanted dimensions\n");
    for (std::size_t k = 0; k < world.records.size(); ++k) {
        const ChunkEntry& record = world.records[k];
        // Records with exclusion 2 widen the ranges although they are not valid, so the extent can
        // reach beyond the chunks that are drawn.
        if (!record.valid && record.exclusion != 2) continue;
        const TurnedChunk turned = turnedChunk(record.first, record.second, world.extent, options);
        // A chunk turned to x 3, z 5 has difference -2 and sum 8; each range grows just enough to
        // include it.
        const auto difference = static_cast<int>(turned.x - turned.z);
        const auto sum = static_cast<int>(turned.x + turned.z);
        if (difference < slanted.minDifference) slanted.minDifference = difference;
        if (difference > slanted.maxDifference) slanted.maxDifference = difference;
        if (sum < slanted.minSum) slanted.minSum = sum;
        if (sum > slanted.maxSum) slanted.maxSum = sum;
        if (options.verbosity > 2) {
            diagnosticsLog("Calculating slanted dimensions of chunk " + std::to_string(k) + " at " +
                           std::to_string(record.second) + " by " + std::to_string(record.first) + ", it's " +
                           std::to_string(sum) + " by " + std::to_string(difference) + "; " +
                           rangeText(slanted));
        }
    }
    if (logging) diagnosticsLog("Slanted dimension " + rangeText(slanted));
    return slanted;
}

} // namespace

bool RunPlan::logging() const {
    return options.verbosity > 0;
}

Planned planMap(RunPlan& plan) {
    const RenderOptions& options = plan.options;
    const std::string& statusBase = plan.world.worldName;
    plan.renderer = std::make_unique<MapRenderer>();
    std::string textureMessage;
    // The renderer has to exist by now, as the textures are loaded into it.
    if (!loadTextures(*plan.renderer, textureMessage)) {
        reportRunError(statusBase, textureMessage);
        return Planned::NoTextures;
    }
    // Other views reset the extent to its defaults, which imageSize and the placement are still
    // handed.
    plan.slanted = isAngledView(options.style) ? slantedExtent(plan.world, options) : SlantedExtent{};

    if (plan.logging()) diagnosticsLog("Calculating final image dimensions\n");
    plan.size = imageSize(options, plan.world.extent, plan.slanted);
    if (plan.logging()) {
        diagnosticsLog("Final image dimensions calculated as: " + std::to_string(plan.size.width) + " by " +
                       std::to_string(plan.size.height) + ", making buffer\n");
    }
    // Tested after the log lines, so the log shows the size that was turned down.
    if (plan.size.width < 1 || plan.size.height < 1) {
        const std::string message =
            "Error: Could not calculate dimension. Please check chunk/region file names.";
        reportEarlyEnd(statusBase, message, message + " (" + plan.world.worldFolder + ")");
        return Planned::NoExtent;
    }
    return Planned::Ready;
}

void placeChunks(RunPlan& plan, const char* logLine) {
    plan.order = drawingOrder(plan.world.records, plan.options);
    if (plan.logging()) diagnosticsLog(logLine);
    // This is the overload that takes the records and the order, not a recursive call; the order
    // has to be filled before it.
    plan.toDraw = placeChunks(plan.world.records, plan.order, plan.options, plan.world.extent, plan.slanted);
    plan.workers = ChunkPipeline::workerCount(plan.options.threads);
}

} // namespace ravelin
