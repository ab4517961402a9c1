#include "run/tile_output.h"

#include "image/image_buffer.h"
#include "options/render_options.h"
#include "options/render_styles.h"
#include "output/output_name.h"
#include "pipeline/chunk_drawing.h"
#include "platform/folder_lock.h"
#include "platform/output_file.h"
#include "render/map_projection.h"
#include "report/diagnostics_log.h"
#include "report/progress_report.h"
#include "run/chunk_loop.h"
#include "run/memory_need.h"
#include "run/run_plan.h"
#include "run/tile_update.h"
#include "tiles/atlas_world.h"
#include "tiles/map_links.h"
#include "tiles/tile_columns.h"
#include "tiles/tile_files.h"
#include "tiles/tile_layers.h"
#include "tiles/tile_legend.h"
#include "tiles/tile_markers.h"
#include "tiles/tile_pyramid.h"
#include "tiles/tile_state.h"
#include "tiles/tile_window.h"
#include "world/discovery/format_sources.h"
#include "world/format/chunk_reader.h"
#include "world/format/chunk_stamps.h"
#include "world/format/world_markers.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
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

// The threads that write a run's tiles: as many as it draws with, up to four; more would each hold
// a tile and its compression for little gain, as the drawing is most of the work.
int tileWriters(const RunPlan& plan) {
    return std::min(plan.workers, 4);
}

// The block files of three-dimensional views learn the shapes of the blocks' drawings.
CellsView cellsView(const RenderOptions& options) {
    return isThreeDimensionalView(options.style) ? CellsView::ThreeD : CellsView::TopDown;
}

// A first render: every chunk in drawing order through the tiles in flight, each handed to the
// pyramid once no chunk still to come reaches it; each chunk's state is kept for the next run. So
// the memory a map takes follows the tiles its chunks share at a time, not the map's extent, and
// not the rows of tiles a sweep across the map keeps open.
class FirstRender final : public ChunkTarget {
  public:
    FirstRender(const TileRun& run, const std::vector<ChunkStamp>& stamps)
        : stamps_(stamps), renderer_(*run.plan.renderer), window_(makeWindow(run)) {
        states_.reserve(run.plan.toDraw.size());
    }

    // The deepest tiles the chunks reach.
    std::vector<TileKey> deepestTiles(int maxZoom) const {
        std::vector<TileKey> tiles;
        tiles.reserve(window_.touchedTiles().size());
        for (const auto& [x, y] : window_.touchedTiles())
            tiles.push_back({maxZoom, x, y});
        return tiles;
    }

    void handTo(TilePyramid& pyramid) { pyramid_ = &pyramid; }

    ImageBuffer& imageFor(std::size_t drawn) override { return window_.before(drawn); }

    void chunkDrawn(std::size_t drawn, const ChunkEntry& record, const CrtRandom& start,
                    const PreparedChunk& chunk, int result) override {
        window_.after(drawn);
        states_.push_back(describeChunk(record, stamps_[drawn], start, renderer_.random, chunk, result));
    }

    std::vector<ChunkState> finish() {
        window_.finish();
        return std::move(states_);
    }

  private:
    TileWindow makeWindow(const TileRun& run) {
        std::vector<PixelRect> rects;
        rects.reserve(run.plan.toDraw.size());
        for (const std::size_t index : run.plan.toDraw) {
            const ChunkEntry& record = run.plan.world.records[index];
            rects.push_back(rectAt(run, record.first, record.second));
        }
        return TileWindow(run.plan.size.width, run.plan.size.height, run.plan.options.mirror, kTileSize,
                          std::move(rects), true,
                          [this](std::int64_t x, std::int64_t y, const Colour* pixels, std::int64_t left,
                                 std::int64_t width, const std::uint16_t* cells) {
                              pyramid_->addBand(y, x, 1, {pixels, left, width, cells});
                          });
    }

    const std::vector<ChunkStamp>& stamps_;
    const MapRenderer& renderer_;
    TilePyramid* pyramid_ = nullptr;
    TileWindow window_;
    std::vector<ChunkState> states_;
};

// The signs of every chunk of the map: those read in this run, and for an update, which reads only
// the chunks that changed, those the folder kept of the others. Without a usable record of them
// the others are read again for their signs alone.
std::vector<ChunkSigns> allSigns(RunPlan& plan, const std::string& layerState) {
    std::vector<ChunkSigns> signs = std::move(plan.signs);
    std::set<std::pair<std::int64_t, std::int64_t>> read;
    for (const ChunkSigns& chunk : signs) read.emplace(chunk.chunkX, chunk.chunkZ);
    std::vector<std::size_t> missing;
    for (const std::size_t index : plan.toDraw) {
        const ChunkEntry& record = plan.world.records[index];
        if (!read.count({record.chunkX, record.chunkZ})) missing.push_back(index);
    }
    if (missing.empty()) return signs;
    // A sign takes at most about 560 bytes of the record (four lines of 64 bytes in hex), a chunk's
    // line a few dozen.
    const std::uint64_t limit = 64 * 1024 + 600 * std::uint64_t{kMostSigns} + 64 * std::uint64_t{plan.toDraw.size()};
    const auto kept = readSignState(layerState, limit);
    if (kept) {
        std::set<std::pair<std::int64_t, std::int64_t>> wanted;
        for (const std::size_t index : missing)
            wanted.emplace(plan.world.records[index].chunkX, plan.world.records[index].chunkZ);
        for (const ChunkSigns& chunk : *kept)
            if (wanted.count({chunk.chunkX, chunk.chunkZ})) signs.push_back(chunk);
        return signs;
    }
    ChunkReader reader;
    DecodedChunk decoded;
    std::vector<std::uint8_t> document;
    std::size_t count = plan.signCount;
    for (const std::size_t index : missing) {
        const ChunkEntry& record = plan.world.records[index];
        ChunkSigns chunk{record.chunkX, record.chunkZ, {}};
        const int result = chunkSourceFor(plan.options.worldFormat).read(reader, record, decoded);
        if (result == 0 && count < kMostSigns)
            plan.signsLeftOut += readDecodedChunkSigns(reader, decoded, document, chunk.signs);
        count += chunk.signs.size();
        signs.push_back(std::move(chunk));
    }
    return signs;
}

// What the markers' bounds left out of what this run read, on standard error.
void reportMarkersLeftOut(const SignsLeftOut& leftOut, std::size_t players) {
    if (leftOut.signs == 0 && leftOut.chunks == 0 && players == 0) return;
    takeProgressLineOff();
    if (leftOut.signs > 0) {
        std::cerr << "Warning: the markers leave out " << leftOut.signs << " signs (at most "
                  << kSignsPerChunk << " a chunk and " << kMostSigns << " a map)\n";
    }
    if (leftOut.chunks > 0) {
        std::cerr << "Warning: the markers leave out the signs of " << leftOut.chunks
                  << " chunks whose data could not be read for them (more than " << (kMostChunkDocument >> 20)
                  << " MiB, or too many tags)\n";
    }
    if (players > 0) {
        std::cerr << "Warning: the markers leave out " << players << " player files (at most " << kMostPlayers
                  << ")\n";
    }
}

// markers.js beside the page and the signs' record in the layer's state folder; false (with the
// status line in `errors`) when markers.js could not be written, so that the page does not ask for it.
bool writeMarkers(RunPlan& plan, const std::string& layer, const std::string& layerState, const LevelFacts& level,
                  const MapProjection& projection, std::vector<std::string>& errors) {
    const fs::path folder(layer);
    std::vector<ChunkSigns> signs = allSigns(plan, layerState);
    // By place, so that an update writes what a fresh render of the same world writes.
    std::sort(signs.begin(), signs.end(), [](const ChunkSigns& a, const ChunkSigns& b) {
        return a.chunkX != b.chunkX ? a.chunkX < b.chunkX : a.chunkZ < b.chunkZ;
    });
    // At most kMostSigns, the first by place.
    std::size_t count = 0;
    SignsLeftOut leftOut = plan.signsLeftOut;
    for (ChunkSigns& chunk : signs) {
        const std::size_t room = kMostSigns - std::min(count, kMostSigns);
        if (chunk.signs.size() > room) {
            leftOut.signs += chunk.signs.size() - room;
            chunk.signs.resize(room);
        }
        count += chunk.signs.size();
    }
    // The spawn point lies in the world above; each player in the dimension its file names.
    const int dimension = plan.options.nether != 0 ? -1 : plan.options.end != 0 ? 1 : 0;
    MarkerSet markers;
    if (dimension == 0) markers.spawn = level.spawn;
    // The spawn point stands on the top block its column shows, not at level.dat's height (often
    // under the ground).
    if (markers.spawn) {
        if (const auto top = drawnColumnTop(layer, projection, markers.spawn->x, markers.spawn->z))
            markers.spawn->y = *top;
    }
    std::size_t playersLeftOut = 0;
    for (PlayerMarker& player : readPlayers(plan.world.worldFolder, &playersLeftOut))
        if (player.dimension == dimension) markers.players.push_back(std::move(player));
    reportMarkersLeftOut(leftOut, playersLeftOut);
    for (const ChunkSigns& chunk : signs)
        markers.signs.insert(markers.signs.end(), chunk.signs.begin(), chunk.signs.end());
    // Without the record the next update reads the other chunks again; the map itself is whole.
    const fs::path record = fs::path(layerState) / kSignStateName;
    platform::OutputFile state(record.string());
    if (!state.write(signStateText(signs)) || !state.commit())
        errors.push_back(couldNotWriteMessage(record.string(), state.error()));
    const std::string script = (folder / kMarkersScriptName).string();
    platform::OutputFile output(script);
    if (output.write(markersScript(markers, projection, folder.filename().string())) && output.commit()) return true;
    errors.push_back(couldNotWriteMessage(script, output.error()));
    return false;
}

class TileOutput final : public MapOutput {
  public:
    // Tiles need no whole image, but every band of 256 rows they hold is as wide as the tile
    // columns the chunks reach: at least the drawing windows (up to a band tall), the pyramid's
    // copy of a band's tiles, and their halvings for the zooms above, which together are about one
    // more band. Columns no chunk reaches take nothing.
    std::string refusal(const RunPlan& plan) const override {
        const ImageSize& size = plan.size;
        std::int64_t width = 0;
        std::int64_t tiles = 0;
        for (const ColumnGroup& group : tileColumnGroups(plan, false).groups) {
            width += group.width;
            tiles += group.tiles;
        }
        const std::uint64_t band = pixelBytes(tiles * kTileSize, kTileSize);
        const std::uint64_t window = pixelBytes(width, std::min<std::int64_t>(size.height, kTileSize));
        return memoryRefusal("the tiles of a map of " + pixelsText(size),
                             saturatingSum(window, saturatingSum(band, band)));
    }

    Opened open(RunPlan& plan) override {
        const std::string& folder = plan.options.tilesFolder;
        std::error_code error;
        fs::create_directories(folder, error);
        std::error_code kindError;
        if (!fs::is_directory(folder, kindError)) {
            const std::string why = error       ? error.message()
                                    : kindError ? kindError.message()
                                                : std::string("it is not a folder");
            reportRunError(plan.world.worldName,
                           "Error: Could not make the tile folder " + folder + ": " + why + ".");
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
        // One world per atlas: a run of another world changes nothing here.
        const AtlasWorld world = atlasWorldOf(plan.world.worldFolder);
        if (const std::string refusal = atlasWorldRefusal(folder, world); !refusal.empty()) {
            reportRunError(plan.world.worldName, refusal);
            return Opened::FolderFailed;
        }
        // Nothing is written or removed through a folder link inside the map.
        layerId_ = layerId(plan.options);
        if (const std::string refusal = folderLinkRefusal(folder, layerId_); !refusal.empty()) {
            reportRunError(plan.world.worldName, refusal);
            return Opened::FolderFailed;
        }
        // A second run into the folder waits for the first to end and then finds its map, so that
        // their tiles and states never mix. Waiting rather than refusing keeps scripts and timers
        // that may overlap simple; a run that was killed lets go at once.
        // The lock, like everything only the renderer reads, lies in .ravelin/.
        std::error_code stateMade;
        fs::create_directories(stateFolder(folder), stateMade);
        const std::string lockFile = (fs::path(stateFolder(folder)) / kTileLockName).string();
        if (std::string why; !lock_.acquire(lockFile, why)) {
            reportRunError(plan.world.worldName, couldNotWriteMessage(lockFile, why));
            return Opened::FolderFailed;
        }
        // Again under the lock, for two first runs of two worlds at once: the first that finishes
        // its map keeps the atlas.
        if (const std::string refusal = atlasWorldRefusal(folder, world); !refusal.empty()) {
            reportRunError(plan.world.worldName, refusal);
            return Opened::FolderFailed;
        }
        world_ = world;
        // Under the lock, nothing of a live run is being written here.
        platform::removeStaleTemporaries(folder);
        // A map of earlier builds, written straight into the folder, gives way to the layers.
        retireSingleLayerMap(folder);
        // The renderer's files that the builds before kept among the published ones move out of them.
        moveStateOutOfPage(folder);
        layer_ = layerFolder(folder, layerId_);
        layerState_ = layerStateFolder(folder, layerId_);
        for (const std::string& made : {layer_, layerState_}) {
            std::error_code failed;
            fs::create_directories(made, failed);
            if (!fs::is_directory(made, failed)) {
                reportRunError(plan.world.worldName,
                               couldNotWriteMessage(made, failed ? failed.message() : "it is not a folder"));
                return Opened::FolderFailed;
            }
        }
        return Opened::Ready;
    }

    const char* placingLine() const override {
        return "Calculating location of chunks on final image and rendering each to the tiles\n";
    }

    void draw(RunPlan& plan) override {
        TileRun run = tileRun(plan);
        const RenderOptions& options = plan.options;
        const std::string& folder = layer_;
        const WorldDiscovery& world = plan.world;
        const ImageSize& size = plan.size;
        const SlantedExtent& slanted = plan.slanted;
        const std::vector<ChunkStamp> stamps =
            chunkSourceFor(options.worldFormat).stamps(world.records, run.plan.toDraw);

        const std::string geometry =
            std::to_string(world.extent.minX) + " " + std::to_string(world.extent.minZ) + " " +
            std::to_string(world.extent.maxX) + " " + std::to_string(world.extent.maxZ) + " " +
            std::to_string(slanted.minDifference) + " " + std::to_string(slanted.maxDifference) + " " +
            std::to_string(slanted.minSum) + " " + std::to_string(slanted.maxSum) + " " +
            std::to_string(size.width) + " " + std::to_string(size.height);
        state_ = TileState{mapShapeFingerprint(options, *run.plan.renderer, geometry), {}};
        std::error_code error;
        const bool stateFound = fs::exists(fs::symlink_status(fs::path(layerState_) / kTileStateName, error));
        const std::optional<TileState> last = readTileState(layerState_, stateSizeLimit(run.plan.toDraw.size()));
        // The block list is written chunk by chunk as they are drawn: it needs every chunk.
        // A layer whose page files are of another format (layer.js, the block files) is drawn anew,
        // so that the page never reads half of it.
        const bool pageFormat = layerFormatIn(folder) == kLayerFormat;
        bool update = last && last->drawingVersion == kDrawingVersion && last->shape == state_.shape &&
                      options.listAllBlocks == 0 && pageFormat;
        Matching matching;
        // When most chunks changed (a world copied without its file times, say), drawing everything
        // once is quicker than redrawing band by band.
        if (update) {
            matching = matchChunks(run, stamps, *last);
            update = 2 * (matching.changedCount + matching.goneCount) <=
                     static_cast<std::int64_t>(run.plan.toDraw.size());
        }
        // A run that stops half way must not leave a state that describes tiles it did not finish.
        fs::remove(fs::path(layerState_) / kTileStateName, error);

        const PyramidShape shape(size.width, size.height);
        maxZoom_ = shape.maxZoom();
        if (update) {
            UpdateCounts counts;
            const std::vector<TileKey> tiles =
                drawChanges(run, stamps, *last, matching, state_.chunks, counts);
            {
                TilePyramid pyramid(folder, size.width, size.height, options.mirror, {}, &tiles, tileWriters(plan));
                pyramid.writeCells(layerId_, cellsView(options));
                redraw(run, state_.chunks, tiles, pyramid);
                if (!pyramid.finish(failed_)) reason_ = pyramid.failureReason();
            }
            redrawn_ = static_cast<std::int64_t>(tiles.size());
            if (!tiles.empty()) redrawn_ += rebuildAbove(folder, tiles, maxZoom_, failed_, reason_);
            how_ = "update: " + std::to_string(counts.changed) + " chunks changed, " +
                   std::to_string(counts.gone) + " gone, " + std::to_string(counts.renumbered) +
                   " redrawn for their random numbers";
        } else {
            FirstRender target(run, stamps);
            TilePyramid pyramid(folder, size.width, size.height, options.mirror, target.deepestTiles(maxZoom_),
                                nullptr, tileWriters(plan));
            pyramid.writeCells(layerId_, cellsView(options));
            target.handTo(pyramid);
            // Top-down chunks that draw the same pixels in any order and have spots of their own
            // are drawn by the workers, each aside, and only copied into the window here.
            const bool aside = run.plan.workers > 1 && drawnInAnyOrder(options) && spotsDiffer(plan);
            drawChunks(plan, drawingOrderSteps(plan), target, {nullptr, aside});
            state_.chunks = target.finish();
            if (!pyramid.finish(failed_)) reason_ = pyramid.failureReason();
            removeStaleTiles(folder, pyramid.written());
            redrawn_ = -1;
            if (!last && stateFound) {
                how_ = "everything redrawn: the state of the earlier map could not be read";
            } else if (!last) {
                how_ = "first render";
            } else if (last->drawingVersion != kDrawingVersion) {
                how_ = "everything redrawn: the map was drawn by drawing version " +
                       std::to_string(last->drawingVersion) + ", this build draws version " +
                       std::to_string(kDrawingVersion);
            } else if (!pageFormat) {
                how_ = "everything redrawn: the layer's page files are of an older format";
            } else if (last->shape != state_.shape || options.listAllBlocks != 0) {
                how_ = "everything redrawn: the words, the world's extent or the textures changed";
            } else {
                how_ = "everything redrawn: most chunks changed";
            }
        }
    }

    Written write(RunPlan& plan, std::vector<std::string>& errors) override {
        const RenderOptions& options = plan.options;
        const std::string& atlas = options.tilesFolder;
        const std::string& folder = layer_;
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
        const MapProjection projection(options, plan.world.extent, plan.slanted, plan.size);
        const LevelFacts level = readLevelFacts(plan.world.worldFolder);
        TilePageInfo page = describeTilePage(options, worldTitle(level.levelName, plan.world.worldFolder),
                                             plan.world.extent, plan.size.width, plan.size.height, tiles,
                                             maxZoom_, projection);
        const std::string id = fs::path(layer_).filename().string();
        // The atlas is this world's from its first whole map on.
        if (std::string why; !recordAtlasWorld(atlas, world_, why))
            errors.push_back(couldNotWriteMessage((fs::path(atlas) / kAtlasWorldName).string(), why));
        const bool markers = writeMarkers(plan, layer_, layerState_, level, projection, errors);
        writeLayerScript(layer_, page, errors);
        // The page lists every layer of the folder, this one first, with the markers each has.
        std::error_code error;
        for (const std::string& other : layersIn(atlas)) {
            if (other == id) continue;
            page.otherLayers.push_back(other);
            if (fs::is_regular_file(fs::path(layerFolder(atlas, other)) / kMarkersScriptName, error))
                page.markerLayers.push_back(other);
        }
        if (markers) page.markerLayers.push_back(id);
        writeTilePage(atlas, page, errors);
        // Top-down maps without noise never let a number reach a pixel, and their chunks may be
        // drawn by the workers, whose numbers are not the run's: the state keeps no numbers for
        // them, so that it is the same however the chunks were drawn.
        if (!isThreeDimensionalView(options.style) && options.granularity == 0.0) {
            for (ChunkState& chunk : state_.chunks)
                chunk.start = 0, chunk.draws = 0;
        }
        // The tiles are whole, so the state may describe them even when the page could not be written.
        if (std::string why; !writeTileState(layerState_, state_, &why))
            errors.push_back(couldNotWriteMessage((fs::path(layerState_) / kTileStateName).string(), why));
        written.whole = true;
        // Redrawn tiles include those that now show nothing and were removed.
        written.lastStatusLine = "Tiles redrawn: " + (redrawn_ < 0 ? "all" : std::to_string(redrawn_)) +
                                 " (" + how_ + "); the map has " + std::to_string(tiles.size()) + " tiles";
        return written;
    }

  private:
    platform::FolderLock lock_; // held from open until the run's files are written
    AtlasWorld world_;          // the world this run maps
    std::string layer_;         // this run's layer: <folder>/<layer id>
    std::string layerState_;    // its state, apart from what is published: <folder>/.ravelin/<layer id>
    std::string layerId_;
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
