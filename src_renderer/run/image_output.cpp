#include "run/image_output.h"

#include "image/image_buffer.h"
#include "options/render_options.h"
#include "output/output_name.h"
#include "output/png_stream.h"
#include "output/png_writer.h"
#include "output/write_image.h"
#include "pipeline/chunk_drawing.h"
#include "report/diagnostics_log.h"
#include "report/terminal_output.h"
#include "run/chunk_loop.h"
#include "run/far_chunks.h"
#include "run/memory_need.h"
#include "run/run_plan.h"

#include <algorithm>
#include <limits>
#include <new>
#include <numeric>
#include <stdexcept>

namespace ravelin {

namespace {

constexpr const char* kMemoryWarning =
    "Assembling final image, this requires a lot of RAM, especially with big worlds or 3D maps. \nIf there "
    "is "
    "insufficient memory Ravelin G will be terminated by your operating system upon attempting this. \nIf "
    "so, "
    "consider rendering on a computer or virtual machine with more RAM and with a 64bit operating system.";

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

// Every chunk into the one buffer.
class WholeImage : public ChunkTarget {
  public:
    explicit WholeImage(ImageBuffer& image) : image_(image) {}
    ImageBuffer& imageFor(std::size_t) override { return image_; }

  protected:
    ImageBuffer& image_;
};

// After each chunk, the rows that no chunk still to come can reach are final, and the stream
// compresses them while the drawing goes on: the rows above the highest of the rest and below the
// lowest. The views draw from the back of the map to the front, top-down maps drawn rows first
// from the top down, so one of the two ends moves with every row of spots.
class StreamedImage final : public WholeImage {
  public:
    StreamedImage(ImageBuffer& image, PngStream& stream, const RunPlan& plan,
                  const std::vector<DrawStep>& steps)
        : WholeImage(image), stream_(stream) {
        const Footprint footprint = chunkFootprint(plan.options.style);
        std::vector<std::int64_t> rows;
        for (const DrawStep& step : steps)
            if (plan.world.records[step.record].valid) rows.push_back(plan.world.records[step.record].second);
        // Entry k: the rows reached by the chunks from the k-th drawn on.
        restTop_.assign(rows.size() + 1, std::numeric_limits<std::int64_t>::max());
        restBottom_.assign(rows.size() + 1, std::numeric_limits<std::int64_t>::min());
        for (std::size_t k = rows.size(); k-- > 0;) {
            restTop_[k] = std::min(restTop_[k + 1], rows[k] + footprint.top);
            restBottom_[k] = std::max(restBottom_[k + 1], rows[k] + footprint.bottom + 1);
        }
    }

    void chunkDrawn(std::size_t drawn, const ChunkEntry&, const CrtRandom&, const PreparedChunk&,
                    int) override {
        if (drawn + 1 >= restTop_.size()) return;
        stream_.rowsFinal(restTop_[drawn + 1], restBottom_[drawn + 1]);
    }

  private:
    PngStream& stream_;
    std::vector<std::int64_t> restTop_;
    std::vector<std::int64_t> restBottom_;
};

// With workers, one thread fewer compresses the image's pieces (the drawing thread is the one more:
// measured, a compressor per worker cost a tenth more CPU time and ended later); with one
// thread, the drawing thread compresses them between chunks.
// The largest side of a single image: many image viewers and browsers open no wider or taller one.
constexpr std::int64_t kViewableSide = 65535;
static_assert(kViewableSide <= kPngMaxSide);

int compressingThreads(const RunPlan& plan) {
    return plan.workers > 1 ? plan.workers - 1 : 0;
}

class ImageOutput final : public MapOutput {
  public:
    // An image wider or taller than image viewers open is of no use, and a world that makes one is
    // mostly empty space between chunks far apart (the PNG format itself would hold 2^31 - 1
    // pixels a side). The buffer with the writer's rows must also fit in memory. Both image
    // writers (with and without lowramwrite) and every style hold the one W x H buffer and stream
    // its rows to the file, so the need is the same for all of them. A refusal says which chunks
    // lie far from the rest and how to draw the map all the same.
    std::string refusal(const RunPlan& plan) const override {
        const ImageSize& size = plan.size;
        if (size.width > kViewableSide || size.height > kViewableSide) {
            return "Error: An image of " + pixelsText(size) + " is too large: image viewers open at most " +
                   std::to_string(kViewableSide) + " pixels per side. " +
                   farChunksAdvice(farChunks(plan.world.records));
        }
        std::string refusal = memoryRefusal("an image of " + pixelsText(size),
                                            saturatingSum(pixelBytes(size.width, size.height),
                                                          PngStream::memoryNeed(size.width, compressingThreads(plan))));
        if (!refusal.empty()) refusal += " " + farChunksAdvice(farChunks(plan.world.records));
        return refusal;
    }

    Opened open(RunPlan& plan) override {
        image_ = allocateImage(plan.size);
        if (image_) return Opened::Ready;
        reportRunError(plan.world.worldName,
                       "Error: Not enough memory for an image of " + pixelsText(plan.size) + ".");
        return Opened::NoMemory;
    }

    const char* placingLine() const override {
        return "Calculating location of chunks on final image and rendering each to the buffer\n";
    }

    void draw(RunPlan& plan) override {
        stream_ = std::make_unique<PngStream>(composeOutputName(plan.options, plan.world.worldName), *image_,
                                              plan.options.mirror, compressingThreads(plan));
        if (plan.workers > 1 && drawnInAnyOrder(plan.options)) {
            drawRowsFirst(plan);
        } else {
            const std::vector<DrawStep> steps = drawingOrderSteps(plan);
            StreamedImage target(*image_, *stream_, plan, steps);
            drawChunks(plan, steps, target);
        }
    }

    Written write(RunPlan& plan, std::vector<std::string>& errors) override {
        if (plan.logging()) diagnosticsLog("Rendered all chunks to buffer, generating file name.\n");
        writeStatusFile(plan.world.worldName, kMemoryWarning);
        // A terminal hears of the memory only when the image takes much of it.
        if (const std::string note =
                largeImageNote(kMemoryWarning, pixelBytes(plan.size.width, plan.size.height));
            talksToTerminal() && !note.empty()) {
            tellTerminal(note);
        }
        std::string imageError;
        Written written;
        written.imageFileName = writeImage(plan.options, *image_, plan.world.records, plan.world.worldName,
                                           stream_.get(), &imageError);
        // Without the image, the statistics and offset file of an earlier image stay with it.
        written.whole = imageError.empty();
        if (!written.whole) errors.push_back(imageError);
        return written;
    }

    void abandon() override {
        if (stream_) stream_->abandon();
    }

  private:
    // The valid chunks from the top row of spots down, in drawing order within a row of spots.
    // When no two chunks share a spot, the workers draw them as they prepare them. Progress and
    // failures are reported as the drawing order would report them.
    void drawRowsFirst(RunPlan& plan) {
        const std::vector<std::size_t>& toDraw = plan.toDraw;
        std::vector<std::size_t> byRow(toDraw.size());
        std::iota(byRow.begin(), byRow.end(), std::size_t{0});
        std::stable_sort(byRow.begin(), byRow.end(), [&](std::size_t a, std::size_t b) {
            return plan.world.records[toDraw[a]].second < plan.world.records[toDraw[b]].second;
        });
        // Where each valid record stands in the drawing order.
        std::vector<std::int64_t> position;
        position.reserve(toDraw.size());
        for (std::size_t k = 0; k < plan.order.size(); ++k)
            if (plan.world.records[plan.order[k]].valid) position.push_back(static_cast<std::int64_t>(k));

        std::vector<DrawStep> steps;
        steps.reserve(byRow.size());
        for (std::size_t i = 0; i < byRow.size(); ++i) {
            // The progress counts chunks as the drawing order would pass them.
            steps.push_back({toDraw[byRow[i]], position[byRow[i]], position[i]});
        }
        StreamedImage target(*image_, *stream_, plan, steps);
        // Chunks of different spots touch different pixels: the workers may draw them side by side.
        drawChunks(plan, steps, target, {spotsDiffer(plan) ? image_.get() : nullptr, false}, false);
    }

    std::unique_ptr<ImageBuffer> image_;
    std::unique_ptr<PngStream> stream_;
};

} // namespace

std::unique_ptr<MapOutput> makeImageOutput() {
    return std::make_unique<ImageOutput>();
}

} // namespace ravelin
