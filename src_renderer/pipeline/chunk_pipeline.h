#pragma once
// Chunks read and prepared ahead of drawing. Worker threads decode chunks (read, inflate, scan),
// prepare their working arrays and, for the three-dimensional views, walk their cells and record
// their sprites, each into a slot of a small ring; the drawing thread takes the slots strictly in
// drawing order. Drawing itself - the colours and with them the random generator, the image and
// the block list - stays on one thread in the specified order, so the output is the same whatever
// the number of threads.
//
// With one thread nothing runs in the background: each chunk is decoded and prepared when the
// drawing thread asks for it.

#include "image/image_buffer.h"
#include "render/chunk_preparation.h"
#include "render/map_renderer.h"
#include "render/projection/projection_cell.h"
#include "world/format/chunk_entry.h"
#include "world/format/chunk_reader.h"
#include "world/format/chunk_source.h"
#include "world/format/decoded_chunk.h"
#include "world/format/world_markers.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ravelin {

struct RenderOptions;

// One chunk as the drawing thread receives it.
struct PreparedChunk {
    int result = 0; // the reader's code; the rest is meaningful only when it is 0
    DecodedChunk decoded;
    ChunkVolume arrays;
    ChunkCounts counts;
    SpriteList sprites; // the three-dimensional views: the chunk's sprites, to be replayed
    bool drawn = false; // already drawn into the image by the worker
    // Top-down maps drawn aside: the chunk's 16 x 16 pixels as its own spot would hold them.
    ImageBuffer aside;
    bool drawnAside = false;
    // Tile maps: the chunk's signs, read by the worker from the bytes it decoded, for the markers,
    // and what of them was left out.
    std::vector<SignMarker> signs;
    SignsLeftOut signsLeftOut;
};

class ChunkPipeline {
  public:
    // `order` lists the records to draw, in drawing order; the records must hold their chunk x
    // and z and stay unchanged while the pipeline lives. `threads` is the number of workers; 1
    // or less decodes on the caller's thread. `colours` is the run's renderer, whose tile colours
    // the workers copy.
    //
    // With `drawInto`, for top-down maps whose chunks may be drawn in any order and whose spots all
    // differ, the workers also draw each chunk into that image (its own spot only), and the drawing
    // thread finds each chunk drawn. With `drawAside`, under the same conditions, the workers draw
    // each chunk into its own small image instead, for the drawing thread to copy into its spot.
    ChunkPipeline(const std::vector<ChunkEntry>& records, std::vector<std::size_t> order,
                  const ChunkSource& source, const RenderOptions& options, int threads,
                  const MapRenderer& colours, ImageBuffer* drawInto = nullptr, bool drawAside = false);
    ~ChunkPipeline();
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // The next chunk of the order. Valid until the following call.
    PreparedChunk& next();

    // The number of worker threads for a `threads` option: the machine's hardware threads for 0
    // or less, at most kMaxThreads.
    static int workerCount(int threadsOption);
    static constexpr int kMaxThreads = 64;

    // Chunks handed over at once: a worker prepares a run of consecutive chunks into one slot, so
    // that threads wait on each other once per run rather than once per chunk.
    static constexpr std::size_t kRun = 4;

  private:
    struct Slot {
        std::array<PreparedChunk, kRun> chunks;
        std::size_t holds = 0; // the run of the order this slot is for
        bool ready = false;
    };

    // What one thread needs to prepare chunks: its reader, and a renderer of its own that lends
    // its arrays and tile colours to the walk of the views and to drawing (its random numbers are
    // never used for the image).
    struct Preparer {
        ChunkReader reader;
        MapRenderer walker;
        std::vector<std::uint8_t> document; // a chunk's whole document, when its buffer was too small
    };

    void prepare(std::size_t position, PreparedChunk& into, Preparer& preparer);
    std::size_t runCount() const { return (order_.size() + kRun - 1) / kRun; }
    void work(Preparer& preparer);

    const std::vector<ChunkEntry>& records_;
    const std::vector<std::size_t> order_;
    const ChunkSource& source_;
    const RenderOptions& options_;

    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::unique_ptr<Preparer>> preparers_;
    std::vector<std::thread> workers_;
    std::size_t nextToDraw_ = 0;
    ImageBuffer* drawInto_ = nullptr;
    bool drawAside_ = false;
    bool arraysHandedOver_ = true; // the drawing thread reads each chunk's arrays

    std::mutex mutex_;
    std::condition_variable slotReady_; // a worker filled a slot
    std::condition_variable slotFree_;  // the drawing thread gave a slot back
    std::size_t nextRunToClaim_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_; // what a worker threw (an allocation that failed), for next()
};

} // namespace ravelin
