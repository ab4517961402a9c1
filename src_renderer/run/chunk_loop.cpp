/*
 * Walks the steps of a plan on the drawing thread and takes one chunk from the pipeline for each
 * valid record. The pipeline receives the valid records in the order of the steps, so both sides
 * advance together. After each chunk the target is told, then the plan's tallies and signs are
 * updated, then a failure is logged or put aside. Progress is reported for every step, valid or
 * not.
 */
#include "run/chunk_loop.h"

#include "options/render_options.h"
#include "pipeline/chunk_drawing.h"
#include "pipeline/chunk_pipeline.h"
#include "report/diagnostics_log.h"
#include "report/progress_report.h"
#include "run/run_plan.h"
#include "world/discovery/format_sources.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ravelin {

// A chunk cut short enters both tallies, unread and drawn; a result below 0 enters neither.
bool noteUnreadChunk(RunPlan& plan, int result, const PreparedChunk& chunk, const ChunkEntry& record) {
    const bool cutShort = result == 0 && chunk.decoded.cutShort;
    if (result > 0 || cutShort) plan.unread.add(record.path);
    if (result == 0) ++plan.chunksDrawn;
    return cutShort;
}

void keepChunkSigns(RunPlan& plan, int result, const PreparedChunk& chunk, const ChunkEntry& record) {
    if (plan.options.tilesFolder.empty()) return;
    ChunkSigns kept{record.chunkX, record.chunkZ, {}};
    if (result == 0) {
        // The inner minimum keeps this unsigned subtraction from wrapping below 0. Were the limit
        // 100 with 90 signs kept, a chunk with 25 would have room for 10, and 15 would be added to
        // those left out.
        const std::size_t room = kMostSigns - std::min(plan.signCount, kMostSigns);
        const std::size_t count = std::min(room, chunk.signs.size());
        kept.signs.assign(chunk.signs.begin(), chunk.signs.begin() + static_cast<std::ptrdiff_t>(count));
        plan.signCount += count;
        plan.signsLeftOut += chunk.signsLeftOut;
        plan.signsLeftOut.signs += chunk.signs.size() - count;
    }
    // A chunk that could not be read still gets an entry, with no signs.
    plan.signs.push_back(std::move(kept));
}

void logUnreadChunk(const RenderOptions& options, int result, bool cutShort, const ChunkEntry& record) {
    logReadFailure(options, result, record);
    if (cutShort && options.verbosity > 0)
        diagnosticsLog("Compressed data cut short at " + record.path + ", the chunk drawn in part\n");
}

void ChunkTarget::chunkDrawn(std::size_t, const ChunkEntry&, const CrtRandom&, const PreparedChunk&, int) {}

std::vector<DrawStep> drawingOrderSteps(const RunPlan& plan) {
    std::vector<DrawStep> steps;
    steps.reserve(plan.order.size());
    for (std::size_t k = 0; k < plan.order.size(); ++k) {
        const auto position = static_cast<std::int64_t>(k);
        // In drawing order a step's place and its progress are the same number.
        steps.push_back({plan.order[k], position, position});
    }
    return steps;
}

bool spotsDiffer(const RunPlan& plan) {
    std::vector<std::pair<std::int64_t, std::int64_t>> spots;
    spots.reserve(plan.toDraw.size());
    for (const std::size_t index : plan.toDraw)
        spots.emplace_back(plan.world.records[index].first, plan.world.records[index].second);
    std::sort(spots.begin(), spots.end());
    // Sorting brings equal spots side by side: (3,5), (1,2), (3,5) becomes (1,2), (3,5), (3,5),
    // which gives false. No chunk or a single one gives true.
    return std::adjacent_find(spots.begin(), spots.end()) == spots.end();
}

void drawChunks(RunPlan& plan, const std::vector<DrawStep>& steps, ChunkTarget& target, WorkerDrawing workers,
                bool inDrawingOrder) {
    const RenderOptions& options = plan.options;
    const std::vector<ChunkEntry>& records = plan.world.records;
    std::vector<std::size_t> toRead;
    // This must select the same records in the same order as the loop below, which takes one
    // prepared chunk per valid step.
    for (const DrawStep& step : steps)
        if (records[step.record].valid) toRead.push_back(step.record);
    ChunkPipeline pipeline(records, std::move(toRead), chunkSourceFor(options.worldFormat), options,
                           plan.workers, *plan.renderer, workers.drawInto, workers.drawAside);

    // What the log lines need later, kept by value because the prepared chunk is not held beyond
    // its step.
    struct Failure {
        std::int64_t position;
        int result;
        bool cutShort;
        std::size_t record;
    };
    std::vector<Failure> failures;
    const auto recordCount = static_cast<std::int64_t>(records.size());
    std::size_t drawn = 0;
    for (const DrawStep& step : steps) {
        const ChunkEntry& record = records[step.record];
        if (record.valid) {
            if (options.verbosity > 2) {
                diagnosticsLog("Calculating location of chunk " + std::to_string(step.position) + " at " +
                               std::to_string(record.chunkZ) + " by " + std::to_string(record.chunkX) +
                               "; it's " + std::to_string(record.second) + " by " +
                               std::to_string(record.first) + ". Rendering ... ");
            }
            ImageBuffer& image = target.imageFor(drawn);
            // Copied before drawing, since the target is to see the generator as the chunk found
            // it.
            const CrtRandom start = plan.renderer->random;
            // Set by drawNextChunk and dereferenced whatever the result, so it must point to a
            // chunk after a failed read too.
            const PreparedChunk* chunk = nullptr;
            const int result =
                drawNextChunk(pipeline, *plan.renderer, record, image, options, plan.blockList, &chunk);
            target.chunkDrawn(drawn, record, start, *chunk, result);
            // Failed chunks count here as well, so a target can match this number to the valid
            // steps, as the streamed image does with its rows.
            ++drawn;
            if (options.verbosity > 2) diagnosticsLog(" done!\n");
            const bool cutShort = noteUnreadChunk(plan, result, *chunk, record);
            keepChunkSigns(plan, result, *chunk, record);
            if (inDrawingOrder) {
                logUnreadChunk(options, result, cutShort, record);
            } else if (result > 0 || cutShort) {
                failures.push_back(Failure{step.position, result, cutShort, step.record});
            }
        }
        // The total is all records of the world, not the steps, because steps may leave out
        // invalid records while their progress values still count them.
        reportProgress(options, plan.world.worldName, step.progress, recordCount, record.valid != 0);
    }
    // Failures met at positions 7 and then 2 are logged as 2, 7. In drawing order the list is
    // empty, as each was logged at once.
    std::sort(failures.begin(), failures.end(),
              [](const Failure& a, const Failure& b) { return a.position < b.position; });
    for (const Failure& failure : failures)
        logUnreadChunk(options, failure.result, failure.cutShort, records[failure.record]);
}

} // namespace ravelin
