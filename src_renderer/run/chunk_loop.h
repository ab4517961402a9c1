#pragma once
// The drawing thread's one loop over the chunks of a plan, for every output: each valid chunk is
// taken from the pipeline and drawn into the image its output gives, with the log lines of each
// chunk, the progress reports and the lines of chunks that could not be read.

#include "render/colour/crt_random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin {

class ImageBuffer;
struct ChunkEntry;
struct PreparedChunk;
struct RenderOptions;
struct RunPlan;

// Where the loop draws, and what it tells the output of each chunk drawn.
class ChunkTarget {
  public:
    // The image chunk `drawn` (counted from 0 among the chunks drawn) is drawn into.
    virtual ImageBuffer& imageFor(std::size_t drawn) = 0;
    // Chunk `drawn` has been drawn (`result` 0), or could not be read (the reader's code). `start`
    // is the random generator as the chunk found it.
    virtual void chunkDrawn(std::size_t drawn, const ChunkEntry& record, const CrtRandom& start,
                            const PreparedChunk& chunk, int result);

  protected:
    ~ChunkTarget() = default;
};

// One step of the loop: a record of the plan, its place in the drawing order (which its log and
// failure lines name) and the position its progress report gives.
struct DrawStep {
    std::size_t record;
    std::int64_t position;
    std::int64_t progress;
};

// Every record of the plan in drawing order.
std::vector<DrawStep> drawingOrderSteps(const RunPlan& plan);

// How the workers may help: with `drawInto`, top-down chunks whose spots all differ are drawn by
// the workers straight into that image; with `drawAside`, each into a small image of its own,
// which the loop copies into its spot.
struct WorkerDrawing {
    ImageBuffer* drawInto = nullptr;
    bool drawAside = false;
};

// Draws the valid records of `steps` in that order. The lines of chunks that could not be read
// follow the drawing order: at once when `steps` is in drawing order, else sorted at the end.
void drawChunks(RunPlan& plan, const std::vector<DrawStep>& steps, ChunkTarget& target,
                WorkerDrawing workers = {}, bool inDrawingOrder = true);

// Counts a chunk read in this run that could not be read whole in the plan's tally: one the reader
// failed (`result` above 0), or one whose compressed stream was cut short. Returns the latter. A
// chunk read, whole or in part, is counted among those drawn.
bool noteUnreadChunk(RunPlan& plan, int result, const PreparedChunk& chunk, const ChunkEntry& record);

// For a tile map, keeps the signs of a chunk read in this run (none when it could not be read), up
// to the markers' limit; every chunk a run reads is kept once.
void keepChunkSigns(RunPlan& plan, int result, const PreparedChunk& chunk, const ChunkEntry& record);

// The diagnostics lines of such a chunk.
void logUnreadChunk(const RenderOptions& options, int result, bool cutShort, const ChunkEntry& record);

// Whether no two of the valid chunks share a spot, so that they touch different pixels.
bool spotsDiffer(const RunPlan& plan);

} // namespace ravelin
