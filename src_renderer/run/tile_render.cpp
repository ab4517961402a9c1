#include "run/tile_render.h"

#include "report/diagnostics_log.h"
#include "report/progress_report.h"
#include "output/output_name.h"
#include "output/png_writer.h"
#include "output/statistics_file.h"
#include "tiles/tile_page.h"
#include "pipeline/chunk_drawing.h"
#include "pipeline/chunk_pipeline.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "image/image_buffer.h"
#include "render/map_renderer.h"
#include "tiles/banded_image.h"
#include "tiles/chunk_stamps.h"
#include "tiles/tile_pyramid.h"
#include "tiles/tile_state.h"
#include "world/discovery/world_discovery.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

namespace ravelin {

namespace {

namespace fs = std::filesystem;

// What one run works with.
struct TileRun {
    RenderOptions& options;
    WorldDiscovery& world;
    MapRenderer& renderer;
    ImageSize size;
    SlantedExtent slanted;
    std::vector<std::size_t> order;  // every record, in drawing order
    std::vector<std::size_t> toDraw; // the valid ones
    Footprint footprint;
    int workers;
};

// The pixels a chunk at this spot may touch, inclusive, clipped to the map; empty when it lies
// outside.
struct PixelRect {
    std::int64_t left, right, top, bottom;
    bool empty() const { return left > right || top > bottom; }
};

PixelRect rectAt(const TileRun& run, std::int64_t column, std::int64_t row) {
    const Footprint& f = run.footprint;
    PixelRect rect{std::max<std::int64_t>(column + f.left, 0), std::min(column + f.right, run.size.width - 1),
                   std::max<std::int64_t>(row + f.top, 0), std::min(row + f.bottom, run.size.height - 1)};
    if (run.options.mirror && !rect.empty()) {
        rect = {run.size.width - 1 - rect.right, run.size.width - 1 - rect.left, rect.top, rect.bottom};
    }
    return rect; // columns as the tiles show them, mirrored when the map is
}

void addTilesOf(const PixelRect& rect, int zoom, std::set<TileKey>& tiles) {
    if (rect.empty()) return;
    for (std::int64_t y = rect.top / kTileSize; y <= rect.bottom / kTileSize; ++y)
        for (std::int64_t x = rect.left / kTileSize; x <= rect.right / kTileSize; ++x) tiles.insert({zoom, x, y});
}

bool hasFlicker(const SpriteList& sprites) {
    return std::any_of(sprites.ops.begin(), sprites.ops.end(),
                       [](const SpriteOp& op) { return op.kind == SpriteOpKind::Flicker; });
}

ChunkState describe(const ChunkEntry& record, const ChunkStamp& stamp, const CrtRandom& start, const CrtRandom& after,
                    const PreparedChunk& chunk, int result) {
    ChunkState state;
    state.x = record.chunkX;
    state.z = record.chunkZ;
    state.path = record.path;
    state.stamp = stamp;
    state.start = start.state();
    state.draws = after.drawn() - start.drawn();
    state.readable = result == 0;
    if (state.readable) {
        state.flickers = hasFlicker(chunk.sprites);
        state.mobs = chunk.decoded.mobs;
        for (std::size_t id = 0; id < chunk.counts.size(); ++id)
            if (chunk.counts[id] != 0) state.counts.emplace_back(static_cast<std::uint8_t>(id), chunk.counts[id]);
    }
    return state;
}

void logChunk(const TileRun& run, std::size_t k, const ChunkEntry& record) {
    if (run.options.verbosity <= 2) return;
    diagnosticsLog("Calculating location of chunk " + std::to_string(k) + " at " + std::to_string(record.chunkZ) +
                   " by " + std::to_string(record.chunkX) + "; it's " + std::to_string(record.second) + " by " +
                   std::to_string(record.first) + ". Rendering ... ");
}

// A first render: every chunk in drawing order, every band handed to the pyramid as it becomes final.
std::vector<ChunkState> drawEverything(TileRun& run, const std::vector<ChunkStamp>& stamps, TilePyramid& pyramid) {
    std::vector<RowSpan> spans;
    spans.reserve(run.toDraw.size());
    for (const std::size_t index : run.toDraw) {
        const ChunkEntry& record = run.world.records[index];
        spans.push_back({record.second + run.footprint.top, record.second + run.footprint.bottom});
    }
    BandedImage banded(static_cast<int>(run.size.width), run.size.height, kTileSize, std::move(spans),
                       [&](std::int64_t band, const Colour* pixels) { pyramid.addBand(band, pixels); });
    // Top-down chunks that draw the same pixels in any order and have spots of their own are drawn
    // by the workers, each aside, and only copied into the window here.
    std::vector<std::pair<std::int64_t, std::int64_t>> spots;
    for (const std::size_t index : run.toDraw) spots.emplace_back(run.world.records[index].first, run.world.records[index].second);
    std::sort(spots.begin(), spots.end());
    const bool aside = run.workers > 1 && drawnInAnyOrder(run.options) &&
                       std::adjacent_find(spots.begin(), spots.end()) == spots.end();
    ChunkPipeline pipeline(run.world.records, run.toDraw, run.options.worldFormat, run.options, run.workers,
                           run.renderer, nullptr, aside);
    std::vector<ChunkState> states;
    states.reserve(run.toDraw.size());
    const auto recordCount = static_cast<std::int64_t>(run.world.records.size());
    for (std::size_t k = 0; k < run.order.size(); ++k) {
        const ChunkEntry& record = run.world.records[run.order[k]];
        if (record.valid) {
            logChunk(run, k, record);
            ImageBuffer& window = banded.before(states.size());
            const CrtRandom start = run.renderer.random;
            const PreparedChunk* chunk = nullptr;
            const int result = drawNextChunk(pipeline, run.renderer, record, window, run.options,
                                             run.world.blockListBase, &chunk);
            states.push_back(describe(record, stamps[states.size()], start, run.renderer.random, *chunk, result));
            if (run.options.verbosity > 2) diagnosticsLog(" done!\n");
            logReadFailure(run.options, result, record);
        }
        reportProgress(run.options, run.world.worldName, static_cast<std::int64_t>(k), recordCount, record.valid != 0);
    }
    banded.finish();
    return states;
}

using ChunkKey = std::tuple<std::int64_t, std::int64_t, std::string>;

// An update. Works out every chunk's starting state from the last run's counts, reading only the
// chunks that changed (and those with fire after a change, whose count depends on the state), finds the tiles
// whose pixels can differ, and redraws those: each band of them from every chunk that reaches it,
// in drawing order, each from its own starting state. Returns the deepest tiles redrawn.
struct UpdateCounts {
    std::int64_t changed = 0; // chunks changed, new or unreadable
    std::int64_t gone = 0;
    std::int64_t renumbered = 0; // unchanged chunks redrawn for their random numbers
};

// Each chunk of this run beside the last run's record of it.
struct Matching {
    std::vector<const ChunkState*> before; // per chunk to draw; null when the last run had none
    std::vector<bool> changed;             // new, its stamp differs, or it could not be read
    std::vector<bool> seen;                // per chunk of the last run: still there
    std::int64_t changedCount = 0;
    std::int64_t goneCount = 0;
};

Matching matchChunks(const TileRun& run, const std::vector<ChunkStamp>& stamps, const TileState& last) {
    std::map<ChunkKey, std::size_t> lastIndex;
    for (std::size_t i = 0; i < last.chunks.size(); ++i)
        lastIndex.emplace(ChunkKey{last.chunks[i].x, last.chunks[i].z, last.chunks[i].path}, i);
    const std::size_t count = run.toDraw.size();
    Matching matching{std::vector<const ChunkState*>(count, nullptr), std::vector<bool>(count, false),
                      std::vector<bool>(last.chunks.size(), false)};
    for (std::size_t v = 0; v < count; ++v) {
        const ChunkEntry& record = run.world.records[run.toDraw[v]];
        const auto found = lastIndex.find(ChunkKey{record.chunkX, record.chunkZ, record.path});
        if (found != lastIndex.end()) {
            matching.before[v] = &last.chunks[found->second];
            matching.seen[found->second] = true;
        }
        const ChunkState* old = matching.before[v];
        matching.changed[v] = old == nullptr || old->stamp != stamps[v] || !old->readable;
        matching.changedCount += matching.changed[v] ? 1 : 0;
    }
    matching.goneCount = std::count(matching.seen.begin(), matching.seen.end(), false);
    return matching;
}

std::vector<TileKey> drawChanges(TileRun& run, const std::vector<ChunkStamp>& stamps, const TileState& last,
                                 const Matching& matching, std::vector<ChunkState>& states, UpdateCounts& counts) {
    const std::size_t count = run.toDraw.size();
    const std::vector<const ChunkState*>& before = matching.before;
    const std::vector<bool>& changed = matching.changed;
    const std::vector<bool>& seen = matching.seen;
    // The chunks to read: those changed, and those with fire after a changed one, whose count of
    // numbers depends on a starting state that may have moved. A chunk with fire before every
    // change starts where it did, so it draws what it drew.
    std::vector<std::size_t> toRead;
    std::vector<bool> read(count, false);
    // A chunk gone may have drawn numbers before any chunk.
    bool changedBefore = std::find(seen.begin(), seen.end(), false) != seen.end();
    for (std::size_t v = 0; v < count; ++v) {
        read[v] = changed[v] || (before[v]->flickers && changedBefore);
        changedBefore = changedBefore || changed[v];
        if (read[v]) toRead.push_back(run.toDraw[v]);
    }

    // The chain of starting states; the chunks read are drawn off the map, for their numbers and counts.
    const bool noise = run.options.granularity != 0.0;
    std::set<TileKey> dirty;
    const int zoom = PyramidShape(run.size.width, run.size.height).maxZoom();
    {
        ChunkPipeline pipeline(run.world.records, toRead, run.options.worldFormat, run.options, run.workers,
                               run.renderer);
        states.clear();
        states.reserve(count);
        for (std::size_t v = 0; v < count; ++v) {
            const ChunkEntry& record = run.world.records[run.toDraw[v]];
            const CrtRandom start = run.renderer.random;
            const ChunkState* old = before[v];
            if (!read[v]) {
                ChunkState state = *old;
                state.start = start.state();
                run.renderer.random.jumpAhead(state.draws);
                for (const auto& [id, amount] : state.counts) run.renderer.blockCounts[id] += amount;
                for (int kind = 0; kind < kMobKinds; ++kind) run.renderer.mobCounts[kind] += state.mobs[kind];
                // Without noise only fire takes colours from the numbers.
                if (noise && old->start != state.start) {
                    addTilesOf(rectAt(run, record.first, record.second), zoom, dirty);
                    ++counts.renumbered;
                }
                states.push_back(std::move(state));
                continue;
            }
            // A top-down chunk draws its numbers only for pixels inside the buffer: it gets one
            // that holds its spot; the views draw them wherever the pixels fall.
            ImageBuffer offMap;
            if (run.options.style < kStyleOblique)
                offMap = ImageBuffer(static_cast<int>(run.size.width), 16, record.second);
            const PreparedChunk* chunk = nullptr;
            const int result = drawNextChunk(pipeline, run.renderer, record, offMap, run.options,
                                             run.world.blockListBase, &chunk);
            states.push_back(describe(record, stamps[v], start, run.renderer.random, *chunk, result));
            logReadFailure(run.options, result, record);
            if (changed[v]) ++counts.changed;
            if (changed[v] || old->start != start.state() || old->draws != states.back().draws) {
                addTilesOf(rectAt(run, record.first, record.second), zoom, dirty);
                if (!changed[v]) ++counts.renumbered;
            }
        }
    }
    // Chunks gone since the last run leave their tiles to be redrawn without them.
    for (std::size_t i = 0; i < last.chunks.size(); ++i) {
        if (seen[i]) continue;
        ++counts.gone;
        const ChunkSpot spot =
            chunkSpot(last.chunks[i].x, last.chunks[i].z, run.options, run.world.extent, run.slanted);
        addTilesOf(rectAt(run, spot.column, spot.row), zoom, dirty);
    }
    return {dirty.begin(), dirty.end()};
}

// Draws the bands of the given tiles again, each chunk that reaches one of them from its own
// starting state, and hands each band to the pyramid, which writes only those tiles.
void redraw(TileRun& run, const std::vector<ChunkState>& states, const std::vector<TileKey>& tiles,
            TilePyramid& pyramid) {
    struct Piece {
        std::int64_t band;
        std::size_t chunk; // of toDraw
    };
    std::map<std::int64_t, std::vector<std::int64_t>> columnsOfBand;
    for (const TileKey& key : tiles) columnsOfBand[key.y].push_back(key.x);
    std::vector<Piece> pieces;
    std::vector<std::size_t> readOrder;
    for (const auto& [band, columns] : columnsOfBand) {
        for (std::size_t v = 0; v < run.toDraw.size(); ++v) {
            const ChunkEntry& record = run.world.records[run.toDraw[v]];
            const PixelRect rect = rectAt(run, record.first, record.second);
            if (rect.empty() || rect.bottom / kTileSize < band || rect.top / kTileSize > band) continue;
            const bool reaches = std::any_of(columns.begin(), columns.end(), [&](std::int64_t column) {
                return rect.left / kTileSize <= column && column <= rect.right / kTileSize;
            });
            if (!reaches) continue;
            pieces.push_back({band, v});
            readOrder.push_back(run.toDraw[v]);
        }
    }
    // The counters already hold every chunk once.
    const auto blockCounts = run.renderer.blockCounts;
    const auto mobCounts = run.renderer.mobCounts;
    const CrtRandom after = run.renderer.random;
    ChunkPipeline pipeline(run.world.records, readOrder, run.options.worldFormat, run.options, run.workers,
                           run.renderer);
    std::size_t next = 0;
    for (const auto& [band, columns] : columnsOfBand) {
        const std::int64_t firstRow = band * kTileSize;
        ImageBuffer window(static_cast<int>(run.size.width),
                           static_cast<int>(std::min<std::int64_t>(kTileSize, run.size.height - firstRow)), firstRow);
        for (; next < pieces.size() && pieces[next].band == band; ++next) {
            const ChunkEntry& record = run.world.records[run.toDraw[pieces[next].chunk]];
            run.renderer.random = CrtRandom(states[pieces[next].chunk].start);
            drawNextChunk(pipeline, run.renderer, record, window, run.options, run.world.blockListBase);
        }
        pyramid.addBand(band, window.row(0));
    }
    run.renderer.blockCounts = blockCounts;
    run.renderer.mobCounts = mobCounts;
    run.renderer.random = after;
}

// The tile's pixels from its file; all clear when there is none (a tile with nothing visible).
std::vector<Colour> readTile(const std::string& path) {
    std::vector<Colour> pixels(static_cast<std::size_t>(kTileSize * kTileSize), Colour{0, 0, 0, 0});
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
    std::error_code error;
    if (!fs::exists(path, error) || !readPng(path, width, height, bytes) || width != kTileSize || height != kTileSize)
        return pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Colour{bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    return pixels;
}

// The zooms above redrawn tiles, from the files of their four quarters. Returns the tiles made;
// the first tile that could not be written goes to `failed`, and why to `reason`.
std::int64_t rebuildAbove(const std::string& folder, std::vector<TileKey> tiles, int maxZoom, std::string& failed,
                          std::string& reason) {
    std::int64_t made = 0;
    for (int zoom = maxZoom - 1; zoom >= 0; --zoom) {
        std::set<TileKey> parents;
        for (const TileKey& key : tiles) parents.insert({zoom, key.x / 2, key.y / 2});
        for (const TileKey& parent : parents) {
            ImageBuffer tile(kTileSize, kTileSize);
            bool visible = false;
            for (int quarter = 0; quarter < 4; ++quarter) {
                const TileKey child{zoom + 1, 2 * parent.x + quarter % 2, 2 * parent.y + quarter / 2};
                const std::vector<Colour> pixels = readTile(tilePath(folder, child));
                const int left = (quarter % 2) * kTileSize / 2;
                const int top = (quarter / 2) * kTileSize / 2;
                for (int y = 0; y < kTileSize / 2; ++y) {
                    const Colour* upper = pixels.data() + 2 * y * kTileSize;
                    const Colour* lower = upper + kTileSize;
                    Colour* target = tile.row(top + y) + left;
                    for (int x = 0; x < kTileSize / 2; ++x) {
                        target[x] = averageOfFour(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
                        visible = visible || target[x].alpha != 0;
                    }
                }
            }
            // The quarters leave the pixels no child covers clear, as a first render does.
            for (int y = 0; y < kTileSize; ++y)
                for (int x = 0; x < kTileSize; ++x)
                    if (tile.row(y)[x].alpha == 0) tile.row(y)[x] = Colour{0, 0, 0, 0};
            const std::string path = tilePath(folder, parent);
            std::error_code error;
            ++made;
            if (!visible) {
                fs::remove(path, error);
                continue;
            }
            fs::create_directories(fs::path(path).parent_path(), error);
            std::string why;
            if (!writePng(path, tile, false, {}, {}, &why) && failed.empty()) {
                failed = path;
                reason = why;
            }
        }
        tiles.assign(parents.begin(), parents.end());
    }
    return made;
}

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every tile file in the folder: <z>/<x>/<y>.png with whole numbers. Other files are not ours.
std::vector<TileKey> tilesOnDisk(const std::string& folder) {
    std::vector<TileKey> tiles;
    std::error_code error;
    for (const auto& zoom : fs::directory_iterator(folder, error)) {
        const std::string z = zoom.path().filename().string();
        if (!zoom.is_directory(error) || !allDigits(z) || z.size() > 2) continue;
        for (const auto& column : fs::directory_iterator(zoom.path(), error)) {
            const std::string x = column.path().filename().string();
            if (!column.is_directory(error) || !allDigits(x) || x.size() > 9) continue;
            for (const auto& file : fs::directory_iterator(column.path(), error)) {
                const std::string name = file.path().filename().string();
                if (!name.ends_with(".png")) continue;
                const std::string y = name.substr(0, name.size() - 4);
                if (!allDigits(y) || y.size() > 9) continue;
                tiles.push_back({std::stoi(z), std::stoll(x), std::stoll(y)});
            }
        }
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// After a first render: tile files of an earlier map that this one does not have.
void removeStaleTiles(const std::string& folder, const std::vector<TileKey>& written) {
    std::error_code error;
    for (const TileKey& key : tilesOnDisk(folder))
        if (!std::binary_search(written.begin(), written.end(), key)) fs::remove(tilePath(folder, key), error);
}

const char* styleName(int style) {
    switch (style) {
    case kStyleHeightColour: return "height colour";
    case kStyleHeightGray: return "height gray";
    case kStyleSlice: return "slice";
    case kStyleOblique: return "oblique";
    case kStyleObliqueAngled: return "oblique-angled";
    case kStyleIsometric: return "isometric";
    default: return "normal";
    }
}

// The compass word that gives the map's turn; the diagonal views turn the other way for the
// flipped directions.
const char* directionName(const RenderOptions& options) {
    const bool angled = isDiagonalStyle(options.style);
    if (options.rotate != 0) return options.flip == 0 ? "north" : (angled ? "west" : "south");
    return options.flip == 0 ? "east" : (angled ? "south" : "west");
}

const char* timeName(int dayNight) {
    if (dayNight == 1) return "twilight";
    if (dayNight == 2) return "night";
    return "day";
}

std::string now() {
    const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The world block under each pixel of a top-down map: the columns and rows run along x or z, as
// the map is turned, flipped and mirrored (the offset file's corners say the same).
void blockCoordinates(const TileRun& run, TilePageInfo& page) {
    const Extent& e = run.world.extent;
    const std::int64_t left = std::int64_t{e.minX} * 16;
    const std::int64_t right = std::int64_t{e.maxX} * 16 + 15;
    const std::int64_t top = std::int64_t{e.minZ} * 16;
    const std::int64_t bottom = std::int64_t{e.maxZ} * 16 + 15;
    const bool turnable = run.options.style != kStyleSlice;
    const bool rotated = turnable && run.options.rotate != 0;
    const bool flipped = turnable && run.options.flip != 0;
    if (rotated && flipped) {
        page.xAt = {right, 0, -1}, page.zAt = {top, 1, 0};
    } else if (rotated) {
        page.xAt = {left, 0, 1}, page.zAt = {bottom, -1, 0};
    } else if (flipped) {
        page.xAt = {right, -1, 0}, page.zAt = {bottom, 0, -1};
    } else {
        page.xAt = {left, 1, 0}, page.zAt = {top, 0, 1};
    }
    if (run.options.mirror) {
        // column c of the mirrored map is column width - 1 - c of the map.
        for (auto* at : {&page.xAt, &page.zAt}) {
            (*at)[0] += (*at)[1] * (run.size.width - 1);
            (*at)[1] = -(*at)[1];
        }
    }
}

// Writes `text` whole as `file` (platform::OutputFile); a failure adds its status line to `errors`.
bool writeWhole(const std::string& file, const std::string& text, std::vector<std::string>& errors) {
    platform::OutputFile output(file);
    if (output.write(text) && output.commit()) return true;
    errors.push_back(couldNotWriteMessage(file, output.error()));
    return false;
}

// The page and its copy of Leaflet; each file that cannot be written adds its line to `errors`.
bool writePage(const TileRun& run, const std::vector<TileKey>& tiles, int maxZoom, std::vector<std::string>& errors) {
    TilePageInfo page;
    page.worldName = run.world.worldName;
    page.style = styleName(run.options.style);
    page.direction = directionName(run.options);
    page.time = timeName(run.options.dayNight);
    page.renderDate = now();
    page.imageWidth = run.size.width;
    page.imageHeight = run.size.height;
    page.maxZoom = maxZoom;
    page.tileSize = kTileSize;
    page.tiles.resize(static_cast<std::size_t>(maxZoom) + 1);
    for (const TileKey& key : tiles)
        if (key.zoom <= maxZoom)
            page.tiles[static_cast<std::size_t>(key.zoom)].emplace_back(static_cast<int>(key.x), static_cast<int>(key.y));
    page.showCoordinates = run.options.style < 0 || run.options.style == kStyleSlice;
    if (page.showCoordinates) blockCoordinates(run, page);

    const bool written =
        writeWhole((fs::path(run.options.tilesFolder) / "index.html").string(), tilePageHtml(page), errors);
    std::string message;
    if (!copyLeaflet(run.options.tilesFolder, message)) {
        errors.push_back(message);
        return false;
    }
    return written;
}


} // namespace

void renderTileMap(RenderOptions& options, WorldDiscovery& world, MapRenderer& renderer, const ImageSize& size,
                   const SlantedExtent& slanted) {
    const bool logging = options.verbosity > 0;
    const std::string& folder = options.tilesFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) {
        reportRunError(world.worldName, "Error: Could not make the tile folder " + folder + ".");
        return;
    }
    if (size.width > std::numeric_limits<int>::max() || size.height > std::numeric_limits<int>::max() / 2) {
        reportRunError(world.worldName, "Error: A map of " + std::to_string(size.width) + " by " +
                                         std::to_string(size.height) + " pixels is too large for tiles.");
        return;
    }

    TileRun run{options, world, renderer, size, slanted, drawingOrder(world.records, options), {},
                chunkFootprint(options.style), ChunkPipeline::workerCount(options.threads)};
    if (logging) diagnosticsLog("Calculating location of chunks on final image and rendering each to the tiles\n");
    run.toDraw = placeChunks(world.records, run.order, options, world.extent, slanted);
    const std::vector<ChunkStamp> stamps = chunkStamps(world.records, run.toDraw, options.worldFormat);

    const std::string geometry = std::to_string(world.extent.minX) + " " + std::to_string(world.extent.minZ) + " " +
                                 std::to_string(world.extent.maxX) + " " + std::to_string(world.extent.maxZ) + " " +
                                 std::to_string(slanted.minDifference) + " " + std::to_string(slanted.maxDifference) +
                                 " " + std::to_string(slanted.minSum) + " " + std::to_string(slanted.maxSum) + " " +
                                 std::to_string(size.width) + " " + std::to_string(size.height);
    TileState state{mapShapeFingerprint(options, renderer, geometry), {}};
    std::optional<TileState> last = readTileState(folder);
    // The block list is written chunk by chunk as they are drawn: it needs every chunk.
    bool update = last && last->shape == state.shape && options.listAllBlocks == 0;
    Matching matching;
    // When most chunks changed (a world copied without its file times, say), drawing everything
    // once is quicker than redrawing band by band.
    if (update) {
        matching = matchChunks(run, stamps, *last);
        update = 2 * (matching.changedCount + matching.goneCount) <= static_cast<std::int64_t>(run.toDraw.size());
    }
    // A run that stops half way must not leave a state that describes tiles it did not finish.
    fs::remove(fs::path(folder) / kTileStateName, error);

    const PyramidShape shape(size.width, size.height);
    std::string failed; // the first tile that could not be written
    std::string reason;
    std::string how;
    std::int64_t redrawn = 0;
    if (update) {
        UpdateCounts counts;
        const std::vector<TileKey> tiles = drawChanges(run, stamps, *last, matching, state.chunks, counts);
        {
            TilePyramid pyramid(folder, size.width, size.height, options.mirror, &tiles);
            redraw(run, state.chunks, tiles, pyramid);
            if (!pyramid.finish(failed)) reason = pyramid.failureReason();
        }
        redrawn = static_cast<std::int64_t>(tiles.size());
        if (!tiles.empty()) redrawn += rebuildAbove(folder, tiles, shape.maxZoom(), failed, reason);
        how = "update: " + std::to_string(counts.changed) + " chunks changed, " + std::to_string(counts.gone) +
              " gone, " + std::to_string(counts.renumbered) + " redrawn for their random numbers";
    } else {
        TilePyramid pyramid(folder, size.width, size.height, options.mirror);
        state.chunks = drawEverything(run, stamps, pyramid);
        if (!pyramid.finish(failed)) reason = pyramid.failureReason();
        removeStaleTiles(folder, pyramid.written());
        redrawn = -1;
        if (!last) {
            how = "first render";
        } else if (last->shape != state.shape || options.listAllBlocks != 0) {
            how = "everything redrawn: the words, the world's extent or the textures changed";
        } else {
            how = "everything redrawn: most chunks changed";
        }
    }
    // A tile that could not be written leaves the map unfinished: no page, no state (removed above),
    // so that the next run redraws everything, and no statistics or offset file that would say it
    // went well.
    if (!failed.empty()) {
        reportRunError(world.worldName, couldNotWriteMessage(failed, reason));
        return;
    }
    // Every other file that cannot be written whole adds its line; the status file then holds
    // these lines instead of the statistics.
    std::vector<std::string> errors;
    const std::vector<TileKey> tiles = tilesOnDisk(folder);
    writePage(run, tiles, shape.maxZoom(), errors);
    // Top-down maps without noise never let a number reach a pixel, and their chunks may be drawn
    // by the workers, whose numbers are not the run's: the state keeps no numbers for them, so that
    // it is the same however the chunks were drawn.
    if (options.style < kStyleOblique && options.granularity == 0.0) {
        for (ChunkState& chunk : state.chunks) chunk.start = 0, chunk.draws = 0;
    }
    // The tiles are whole, so the state may describe them even when the page could not be written.
    if (std::string why; !writeTileState(folder, state, &why))
        errors.push_back(couldNotWriteMessage((fs::path(folder) / kTileStateName).string(), why));

    // Redrawn tiles include those that now show nothing and were removed.
    const std::string line = "Tiles redrawn: " + (redrawn < 0 ? "all" : std::to_string(redrawn)) + " (" + how +
                             "); the map has " + std::to_string(tiles.size()) + " tiles";
    std::string message;
    // The statistics as a single image leaves them, with the tiles' line last.
    if (errors.empty() &&
        !writeStatusFile(world.worldName,
                         formatStatistics(MapStatistics{renderer.blockCounts, renderer.mobCounts, world.validCount,
                                                        world.extent, slanted},
                                          options.verbosity) +
                             "\n" + line,
                         &message))
        errors.push_back(couldNotWriteMessage(world.worldName + ".txt", message));
    if (!writeOffsetFile(options, world.worldName, composeOutputName(options, world.worldName), world.extent,
                         &message))
        errors.push_back(message);
    if (!errors.empty()) {
        std::string lines;
        for (const std::string& failure : errors) lines += (lines.empty() ? "" : "\n") + failure;
        reportRunError(world.worldName, lines);
        return;
    }
    std::cout << line << "\n";
    if (logging) diagnosticsLog(line + "\n");
}

} // namespace ravelin
