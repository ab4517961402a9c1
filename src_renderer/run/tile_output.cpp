#include "run/tile_output.h"

#include "image/image_buffer.h"
#include "options/render_options.h"
#include "options/render_styles.h"
#include "output/output_name.h"
#include "pipeline/chunk_drawing.h"
#include "platform/folder_lock.h"
#include "platform/output_file.h"
#include "report/diagnostics_log.h"
#include "run/chunk_loop.h"
#include "run/memory_need.h"
#include "run/run_plan.h"
#include "run/tile_update.h"
#include "tiles/banded_image.h"
#include "tiles/chunk_stamps.h"
#include "tiles/tile_files.h"
#include "tiles/tile_legend.h"
#include "tiles/tile_pyramid.h"
#include "tiles/tile_state.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

// The most a state of this many chunks can take: a line per chunk holds a few numbers, at most 256
// block counts and the file's path. A state beyond it is not read (a full redraw follows), so that
// a file in its place, however large, takes no more memory than the world's own state would.
std::uint64_t stateSizeLimit(std::size_t chunks) {
    constexpr std::uint64_t kLineLimit = 16 * 1024;
    constexpr std::uint64_t kHead = 64 * 1024;
    return kHead + kLineLimit * chunks;
}

// A first render: every chunk in drawing order into the band window, whose bands go to the
// pyramid as they become final; each chunk's state is kept for the next run.
class BandWindow final : public ChunkTarget {
  public:
    BandWindow(const TileRun& run, const std::vector<ChunkStamp>& stamps, TilePyramid& pyramid)
        : stamps_(stamps), renderer_(*run.plan.renderer),
          banded_(static_cast<int>(run.plan.size.width), run.plan.size.height, kTileSize, spans(run),
                  [&pyramid](std::int64_t band, const Colour* pixels) { pyramid.addBand(band, pixels); }) {
        states_.reserve(run.plan.toDraw.size());
    }

    ImageBuffer& imageFor(std::size_t drawn) override { return banded_.before(drawn); }

    void chunkDrawn(std::size_t drawn, const ChunkEntry& record, const CrtRandom& start,
                    const PreparedChunk& chunk, int result) override {
        states_.push_back(describeChunk(record, stamps_[drawn], start, renderer_.random, chunk, result));
    }

    std::vector<ChunkState> finish() {
        banded_.finish();
        return std::move(states_);
    }

  private:
    static std::vector<RowSpan> spans(const TileRun& run) {
        std::vector<RowSpan> rows;
        rows.reserve(run.plan.toDraw.size());
        for (const std::size_t index : run.plan.toDraw) {
            const ChunkEntry& record = run.plan.world.records[index];
            rows.push_back({record.second + run.footprint.top, record.second + run.footprint.bottom});
        }
        return rows;
    }

    const std::vector<ChunkStamp>& stamps_;
    const MapRenderer& renderer_;
    BandedImage banded_;
    std::vector<ChunkState> states_;
};

class TileOutput final : public MapOutput {
  public:
    // Tiles need no whole image, but every band of 256 rows they hold is as wide as the map: at
    // least the drawing window (up to a band tall), the pyramid's copy of a band padded to whole
    // tiles, and its halvings for the zooms above, which together are about one more band.
    std::string refusal(const RunPlan& plan) const override {
        const ImageSize& size = plan.size;
        const PyramidShape shape(size.width, size.height);
        const std::uint64_t band = pixelBytes(shape.columns(shape.maxZoom()) * kTileSize, kTileSize);
        const std::uint64_t window = pixelBytes(size.width, std::min<std::int64_t>(size.height, kTileSize));
        return memoryRefusal("the tiles of a map of " + pixelsText(size),
                             saturatingSum(window, saturatingSum(band, band)));
    }

    Opened open(RunPlan& plan) override {
        const std::string& folder = plan.options.tilesFolder;
        std::error_code error;
        fs::create_directories(folder, error);
        if (!fs::is_directory(folder, error)) {
            reportRunError(plan.world.worldName, "Error: Could not make the tile folder " + folder + ".");
            return Opened::FolderFailed;
        }
        const ImageSize& size = plan.size;
        if (size.width > std::numeric_limits<int>::max() ||
            size.height > std::numeric_limits<int>::max() / 2) {
            reportRunError(plan.world.worldName,
                           "Error: A map of " + pixelsText(size) + " is too large for tiles.");
            return Opened::TooLarge;
        }
        if (!isTileMapFolder(folder)) {
            reportRunError(plan.world.worldName,
                           "Error: The folder " + folder + " holds files but no tile map (no " +
                               kTileStateName +
                               "); give a new or empty folder, or one that holds a tile map.");
            return Opened::FolderFailed;
        }
        // A second run into the folder waits for the first to end and then finds its map, so that
        // their tiles and states never mix. Waiting rather than refusing keeps scripts and timers
        // that may overlap simple; a run that was killed lets go at once.
        const std::string lockFile = (fs::path(folder) / kTileLockName).string();
        if (std::string why; !lock_.acquire(lockFile, why)) {
            reportRunError(plan.world.worldName, couldNotWriteMessage(lockFile, why));
            return Opened::FolderFailed;
        }
        // Under the lock, nothing of a live run is being written here.
        platform::removeStaleTemporaries(folder);
        return Opened::Ready;
    }

    const char* placingLine() const override {
        return "Calculating location of chunks on final image and rendering each to the tiles\n";
    }

    void draw(RunPlan& plan) override {
        TileRun run = tileRun(plan);
        const RenderOptions& options = plan.options;
        const std::string& folder = options.tilesFolder;
        const WorldDiscovery& world = plan.world;
        const ImageSize& size = plan.size;
        const SlantedExtent& slanted = plan.slanted;
        const std::vector<ChunkStamp> stamps =
            chunkStamps(world.records, run.plan.toDraw, options.worldFormat);

        const std::string geometry =
            std::to_string(world.extent.minX) + " " + std::to_string(world.extent.minZ) + " " +
            std::to_string(world.extent.maxX) + " " + std::to_string(world.extent.maxZ) + " " +
            std::to_string(slanted.minDifference) + " " + std::to_string(slanted.maxDifference) + " " +
            std::to_string(slanted.minSum) + " " + std::to_string(slanted.maxSum) + " " +
            std::to_string(size.width) + " " + std::to_string(size.height);
        state_ = TileState{mapShapeFingerprint(options, *run.plan.renderer, geometry), {}};
        std::error_code error;
        const bool stateFound = fs::exists(fs::symlink_status(fs::path(folder) / kTileStateName, error));
        const std::optional<TileState> last = readTileState(folder, stateSizeLimit(run.plan.toDraw.size()));
        // The block list is written chunk by chunk as they are drawn: it needs every chunk.
        bool update = last && last->shape == state_.shape && options.listAllBlocks == 0;
        Matching matching;
        // When most chunks changed (a world copied without its file times, say), drawing everything
        // once is quicker than redrawing band by band.
        if (update) {
            matching = matchChunks(run, stamps, *last);
            update = 2 * (matching.changedCount + matching.goneCount) <=
                     static_cast<std::int64_t>(run.plan.toDraw.size());
        }
        // A run that stops half way must not leave a state that describes tiles it did not finish.
        fs::remove(fs::path(folder) / kTileStateName, error);

        const PyramidShape shape(size.width, size.height);
        maxZoom_ = shape.maxZoom();
        if (update) {
            UpdateCounts counts;
            const std::vector<TileKey> tiles =
                drawChanges(run, stamps, *last, matching, state_.chunks, counts);
            {
                TilePyramid pyramid(folder, size.width, size.height, options.mirror, &tiles);
                redraw(run, state_.chunks, tiles, pyramid);
                if (!pyramid.finish(failed_)) reason_ = pyramid.failureReason();
            }
            redrawn_ = static_cast<std::int64_t>(tiles.size());
            if (!tiles.empty()) redrawn_ += rebuildAbove(folder, tiles, maxZoom_, failed_, reason_);
            how_ = "update: " + std::to_string(counts.changed) + " chunks changed, " +
                   std::to_string(counts.gone) + " gone, " + std::to_string(counts.renumbered) +
                   " redrawn for their random numbers";
        } else {
            TilePyramid pyramid(folder, size.width, size.height, options.mirror);
            // Top-down chunks that draw the same pixels in any order and have spots of their own
            // are drawn by the workers, each aside, and only copied into the window here.
            const bool aside = run.plan.workers > 1 && drawnInAnyOrder(options) && spotsDiffer(plan);
            BandWindow target(run, stamps, pyramid);
            drawChunks(plan, drawingOrderSteps(plan), target, {nullptr, aside});
            state_.chunks = target.finish();
            if (!pyramid.finish(failed_)) reason_ = pyramid.failureReason();
            removeStaleTiles(folder, pyramid.written());
            redrawn_ = -1;
            if (!last && stateFound) {
                how_ = "everything redrawn: the state of the earlier map could not be read";
            } else if (!last) {
                how_ = "first render";
            } else if (last->shape != state_.shape || options.listAllBlocks != 0) {
                how_ = "everything redrawn: the words, the world's extent or the textures changed";
            } else {
                how_ = "everything redrawn: most chunks changed";
            }
        }
    }

    Written write(RunPlan& plan, std::vector<std::string>& errors) override {
        const RenderOptions& options = plan.options;
        const std::string& folder = options.tilesFolder;
        Written written;
        written.imageFileName = composeOutputName(options, plan.world.worldName);
        // A tile that could not be written leaves the map unfinished: no page, no state (removed
        // before drawing), so that the next run redraws everything, and no statistics or offset
        // file that would say it went well.
        if (!failed_.empty()) {
            errors.push_back(couldNotWriteMessage(failed_, reason_));
            return written;
        }
        const std::vector<TileKey> tiles = tilesOnDisk(folder);
        writeTilePage(folder,
                      describeTilePage(options, plan.world.worldName, plan.world.extent, plan.size.width,
                                       plan.size.height, tiles, maxZoom_),
                      errors);
        // Top-down maps without noise never let a number reach a pixel, and their chunks may be
        // drawn by the workers, whose numbers are not the run's: the state keeps no numbers for
        // them, so that it is the same however the chunks were drawn.
        if (!isThreeDimensionalView(options.style) && options.granularity == 0.0) {
            for (ChunkState& chunk : state_.chunks)
                chunk.start = 0, chunk.draws = 0;
        }
        // The tiles are whole, so the state may describe them even when the page could not be written.
        if (std::string why; !writeTileState(folder, state_, &why))
            errors.push_back(couldNotWriteMessage((fs::path(folder) / kTileStateName).string(), why));
        written.whole = true;
        // Redrawn tiles include those that now show nothing and were removed.
        written.lastStatusLine = "Tiles redrawn: " + (redrawn_ < 0 ? "all" : std::to_string(redrawn_)) +
                                 " (" + how_ + "); the map has " + std::to_string(tiles.size()) + " tiles";
        return written;
    }

  private:
    platform::FolderLock lock_; // held from open until the run's files are written
    TileState state_;
    int maxZoom_ = 0;
    std::string failed_; // the first tile that could not be written
    std::string reason_;
    std::string how_;
    std::int64_t redrawn_ = 0;
};

} // namespace

std::unique_ptr<MapOutput> makeTileOutput() {
    return std::make_unique<TileOutput>();
}

} // namespace ravelin
