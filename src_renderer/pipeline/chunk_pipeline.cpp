#include "pipeline/chunk_pipeline.h"

#include "options/render_options.h"
#include "options/render_styles.h"
#include "render/projection/projected_views.h"
#include "render/render_chunk.h"

#include <algorithm>
#include <system_error>

namespace ravelin {

namespace {

// Slots per worker: enough that a worker rarely waits for the drawing thread to give one back. A
// chunk takes a few hundred KiB (more with the sprites of a view), so the number of slots is
// bounded whatever the number of workers.
constexpr std::size_t kSlotsPerWorker = 2;
constexpr std::size_t kMostSlots = 8;

} // namespace

int ChunkPipeline::workerCount(int threadsOption) {
    int count = threadsOption;
    if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(count, 1, kMaxThreads);
}

ChunkPipeline::ChunkPipeline(const std::vector<ChunkEntry>& records, std::vector<std::size_t> order,
                             const ChunkSource& source, const RenderOptions& options, int threads,
                             const MapRenderer& colours, ImageBuffer* drawInto, bool drawAside)
    : records_(records), order_(std::move(order)), source_(source), options_(options), drawInto_(drawInto),
      drawAside_(drawAside && !isThreeDimensionalView(options.style)) {
    // The drawing thread reads a chunk's arrays only to list its blocks or to draw a top-down map
    // itself; otherwise each worker prepares every chunk into arrays of its own, and the chunks
    // waiting in the ring hold none.
    const bool threeD = isThreeDimensionalView(options.style);
    arraysHandedOver_ = threeD ? options.listAllBlocks != 0 : drawInto_ == nullptr && !drawAside_;
    const int workers = threads > 1 ? threads : 0;
    const std::size_t slotCount =
        workers > 0 ? std::min(kSlotsPerWorker * static_cast<std::size_t>(workers), kMostSlots) : 1;
    // Everything a worker needs is allocated here, on the calling thread, where a failure can be
    // caught; the workers allocate nothing that can fail.
    for (std::size_t k = 0; k < slotCount; ++k) {
        auto slot = std::make_unique<Slot>();
        for (PreparedChunk& chunk : slot->chunks) {
            // Without workers every chunk is prepared into the first when it is asked for.
            if (workers == 0 && &chunk != &slot->chunks.front()) continue;
            if (arraysHandedOver_) chunk.arrays.allocate();
            if (drawAside_) {
                chunk.aside = ImageBuffer(16, 16);
                // A web map keeps the block of every pixel.
                if (!options_.tilesFolder.empty()) chunk.aside.trackCells();
            }
        }
        slot->holds = k;
        slots_.push_back(std::move(slot));
    }
    for (int k = 0; k < std::max(workers, 1); ++k) {
        preparers_.push_back(std::make_unique<Preparer>());
        preparers_.back()->walker.tileColours = colours.tileColours;
        if (!arraysHandedOver_) preparers_.back()->walker.arrays.allocate();
    }
    // A thread that cannot start (a limit on the processes of the user or the control group)
    // leaves the work to those that did, or to the caller's thread: the chunks come in the same
    // order, so nothing drawn changes.
    for (int k = 0; k < workers; ++k) {
        Preparer& preparer = *preparers_[static_cast<std::size_t>(k)];
        try {
            workers_.emplace_back([this, &preparer] { work(preparer); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

ChunkPipeline::~ChunkPipeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    slotFree_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void ChunkPipeline::prepare(std::size_t position, PreparedChunk& into, Preparer& preparer) {
    const ChunkEntry& record = records_[order_[position]];
    into.counts.clear();
    into.sprites.clear();
    into.sprites.cells = !options_.tilesFolder.empty(); // a web map keeps the block of every pixel
    into.drawn = false;
    into.drawnAside = false;
    into.signs.clear();
    into.signsLeftOut = {};
    into.result = source_.read(preparer.reader, record, into.decoded);
    if (into.result != 0) return;
    // Before the preparation, which may change the Blocks bytes: the signs only need the tags.
    if (!options_.tilesFolder.empty())
        into.signsLeftOut =
            readDecodedChunkSigns(preparer.reader, into.decoded, preparer.document, into.signs);
    // Prepared where the work below finds them: the chunk's own arrays, lent to the walker, when
    // the drawing thread reads them too, else the walker's.
    ChunkVolume& arrays = arraysHandedOver_ ? into.arrays : preparer.walker.arrays;
    prepareChunkArrays(arrays, into.counts, into.decoded, options_);
    const auto lend = [&] {
        if (arraysHandedOver_) std::swap(preparer.walker.arrays, into.arrays);
    };
    if (isThreeDimensionalView(options_.style)) {
        lend();
        recordProjection(into.sprites, preparer.walker, options_);
        lend();
    } else if (drawInto_ != nullptr) {
        lend();
        drawPreparedChunk(*drawInto_, preparer.walker, record, options_, nullptr);
        lend();
        into.drawn = true;
    } else if (drawAside_) {
        ChunkEntry atCorner = record;
        atCorner.first = 0;
        atCorner.second = 0;
        for (int row = 0; row < 16; ++row) {
            std::fill(into.aside.row(row), into.aside.row(row) + 16, Colour{});
            if (into.aside.tracksCells()) std::fill(into.aside.cellRow(row), into.aside.cellRow(row) + 16, 0);
        }
        lend();
        drawPreparedChunk(into.aside, preparer.walker, atCorner, options_, nullptr);
        lend();
        into.drawnAside = true;
    }
}

void ChunkPipeline::work(Preparer& preparer) {
    for (;;) {
        std::unique_lock lock(mutex_);
        if (stopping_ || nextRunToClaim_ >= runCount()) return;
        const std::size_t run = nextRunToClaim_++;
        Slot& slot = *slots_[run % slots_.size()];
        slotFree_.wait(lock, [&] { return stopping_ || (slot.holds == run && !slot.ready); });
        if (stopping_) return;
        lock.unlock();

        const std::size_t first = run * kRun;
        try {
            for (std::size_t k = 0; k < kRun && first + k < order_.size(); ++k)
                prepare(first + k, slot.chunks[k], preparer);
        } catch (...) {
            // Handed to the drawing thread, which throws it on; the other workers stop.
            lock.lock();
            if (!failure_) failure_ = std::current_exception();
            stopping_ = true;
            lock.unlock();
            slotReady_.notify_all();
            slotFree_.notify_all();
            return;
        }

        lock.lock();
        slot.ready = true;
        lock.unlock();
        slotReady_.notify_one();
    }
}

PreparedChunk& ChunkPipeline::next() {
    const std::size_t position = nextToDraw_++;
    const std::size_t run = position / kRun;
    Slot& slot = *slots_[run % slots_.size()];
    PreparedChunk& chunk = slot.chunks[position % kRun];
    if (workers_.empty()) {
        // Each chunk is prepared when it is asked for, into one place: a chunk is valid only
        // until the next call.
        PreparedChunk& only = slots_.front()->chunks.front();
        prepare(position, only, *preparers_.front());
        return only;
    }
    if (position % kRun != 0) return chunk; // the rest of a run that is ready
    std::unique_lock lock(mutex_);
    // The slot of the previous run goes back to the workers for the run a ring further on.
    if (run > 0) {
        Slot& previous = *slots_[(run - 1) % slots_.size()];
        previous.ready = false;
        previous.holds = run - 1 + slots_.size();
        slotFree_.notify_all();
    }
    slotReady_.wait(lock, [&] { return failure_ || (slot.ready && slot.holds == run); });
    if (failure_) std::rethrow_exception(failure_);
    return chunk;
}

} // namespace ravelin
