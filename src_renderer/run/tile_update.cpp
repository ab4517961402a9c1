#include "run/tile_update.h"

#include "image/image_buffer.h"
#include "options/render_styles.h"
#include "pipeline/chunk_drawing.h"
#include "run/chunk_loop.h"
#include "run/run_plan.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace ravelin {

namespace {

// The pixels a chunk at this spot may touch, inclusive, clipped to the map; empty when it lies
// outside.
struct PixelRect {
    std::int64_t left, right, top, bottom;
    bool empty() const { return left > right || top > bottom; }
};

PixelRect rectAt(const TileRun& run, std::int64_t column, std::int64_t row) {
    const Footprint& f = run.footprint;
    PixelRect rect{
        std::max<std::int64_t>(column + f.left, 0), std::min(column + f.right, run.plan.size.width - 1),
        std::max<std::int64_t>(row + f.top, 0), std::min(row + f.bottom, run.plan.size.height - 1)};
    if (run.plan.options.mirror && !rect.empty()) {
        rect = {run.plan.size.width - 1 - rect.right, run.plan.size.width - 1 - rect.left, rect.top,
                rect.bottom};
    }
    return rect; // columns as the tiles show them, mirrored when the map is
}

void addTilesOf(const PixelRect& rect, int zoom, std::set<TileKey>& tiles) {
    if (rect.empty()) return;
    for (std::int64_t y = rect.top / kTileSize; y <= rect.bottom / kTileSize; ++y)
        for (std::int64_t x = rect.left / kTileSize; x <= rect.right / kTileSize; ++x)
            tiles.insert({zoom, x, y});
}

bool hasFlicker(const SpriteList& sprites) {
    return std::any_of(sprites.ops.begin(), sprites.ops.end(),
                       [](const SpriteOp& op) { return op.kind == SpriteOpKind::Flicker; });
}

using ChunkKey = std::tuple<std::int64_t, std::int64_t, std::string>;

} // namespace

TileRun tileRun(RunPlan& plan) {
    return TileRun{plan, chunkFootprint(plan.options.style)};
}

ChunkState describeChunk(const ChunkEntry& record, const ChunkStamp& stamp, const CrtRandom& start,
                         const CrtRandom& after, const PreparedChunk& chunk, int result) {
    ChunkState state;
    state.x = record.chunkX;
    state.z = record.chunkZ;
    state.path = record.path;
    state.stamp = stamp;
    state.start = start.state();
    state.draws = after.drawn() - start.drawn();
    // A chunk cut short is read again by every update, so that it is counted among the chunks
    // that could not be read each time.
    state.readable = result == 0 && !chunk.decoded.cutShort;
    if (result == 0) {
        state.flickers = hasFlicker(chunk.sprites);
        state.mobs = chunk.decoded.mobs;
        for (std::size_t id = 0; id < chunk.counts.size(); ++id)
            if (chunk.counts[id] != 0)
                state.counts.emplace_back(static_cast<std::uint8_t>(id), chunk.counts[id]);
    }
    return state;
}

Matching matchChunks(const TileRun& run, const std::vector<ChunkStamp>& stamps, const TileState& last) {
    std::map<ChunkKey, std::size_t> lastIndex;
    for (std::size_t i = 0; i < last.chunks.size(); ++i)
        lastIndex.emplace(ChunkKey{last.chunks[i].x, last.chunks[i].z, last.chunks[i].path}, i);
    const std::size_t count = run.plan.toDraw.size();
    Matching matching{std::vector<const ChunkState*>(count, nullptr), std::vector<bool>(count, false),
                      std::vector<bool>(last.chunks.size(), false)};
    for (std::size_t v = 0; v < count; ++v) {
        const ChunkEntry& record = run.plan.world.records[run.plan.toDraw[v]];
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
                                 const Matching& matching, std::vector<ChunkState>& states,
                                 UpdateCounts& counts) {
    const std::size_t count = run.plan.toDraw.size();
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
        if (read[v]) toRead.push_back(run.plan.toDraw[v]);
    }

    // The chain of starting states; the chunks read are drawn off the map, for their numbers and counts.
    const bool noise = run.plan.options.granularity != 0.0;
    std::set<TileKey> dirty;
    const int zoom = PyramidShape(run.plan.size.width, run.plan.size.height).maxZoom();
    {
        ChunkPipeline pipeline(run.plan.world.records, toRead, run.plan.options.worldFormat, run.plan.options,
                               run.plan.workers, *run.plan.renderer);
        states.clear();
        states.reserve(count);
        for (std::size_t v = 0; v < count; ++v) {
            const ChunkEntry& record = run.plan.world.records[run.plan.toDraw[v]];
            const CrtRandom start = run.plan.renderer->random;
            const ChunkState* old = before[v];
            if (!read[v]) {
                ChunkState state = *old;
                state.start = start.state();
                run.plan.renderer->random.jumpAhead(state.draws);
                for (const auto& [id, amount] : state.counts)
                    run.plan.renderer->blockCounts[id] += amount;
                for (int kind = 0; kind < kMobKinds; ++kind)
                    run.plan.renderer->mobCounts[kind] += state.mobs[kind];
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
            if (!isThreeDimensionalView(run.plan.options.style))
                offMap = ImageBuffer(static_cast<int>(run.plan.size.width), 16, record.second);
            const PreparedChunk* chunk = nullptr;
            const int result = drawNextChunk(pipeline, *run.plan.renderer, record, offMap, run.plan.options,
                                             run.plan.blockList, &chunk);
            states.push_back(
                describeChunk(record, stamps[v], start, run.plan.renderer->random, *chunk, result));
            logUnreadChunk(run.plan.options, result, noteUnreadChunk(run.plan, result, *chunk, record),
                           record);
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
        const ChunkSpot spot = chunkSpot(last.chunks[i].x, last.chunks[i].z, run.plan.options,
                                         run.plan.world.extent, run.plan.slanted);
        addTilesOf(rectAt(run, spot.column, spot.row), zoom, dirty);
    }
    return {dirty.begin(), dirty.end()};
}

void redraw(TileRun& run, const std::vector<ChunkState>& states, const std::vector<TileKey>& tiles,
            TilePyramid& pyramid) {
    struct Piece {
        std::int64_t band;
        std::size_t chunk; // of toDraw
    };
    std::map<std::int64_t, std::vector<std::int64_t>> columnsOfBand;
    for (const TileKey& key : tiles)
        columnsOfBand[key.y].push_back(key.x);
    std::vector<Piece> pieces;
    std::vector<std::size_t> readOrder;
    for (const auto& [band, columns] : columnsOfBand) {
        for (std::size_t v = 0; v < run.plan.toDraw.size(); ++v) {
            const ChunkEntry& record = run.plan.world.records[run.plan.toDraw[v]];
            const PixelRect rect = rectAt(run, record.first, record.second);
            if (rect.empty() || rect.bottom / kTileSize < band || rect.top / kTileSize > band) continue;
            const bool reaches = std::any_of(columns.begin(), columns.end(), [&](std::int64_t column) {
                return rect.left / kTileSize <= column && column <= rect.right / kTileSize;
            });
            if (!reaches) continue;
            pieces.push_back({band, v});
            readOrder.push_back(run.plan.toDraw[v]);
        }
    }
    // The counters already hold every chunk once.
    const auto blockCounts = run.plan.renderer->blockCounts;
    const auto mobCounts = run.plan.renderer->mobCounts;
    const CrtRandom after = run.plan.renderer->random;
    ChunkPipeline pipeline(run.plan.world.records, readOrder, run.plan.options.worldFormat, run.plan.options,
                           run.plan.workers, *run.plan.renderer);
    std::size_t next = 0;
    for (const auto& [band, columns] : columnsOfBand) {
        const std::int64_t firstRow = band * kTileSize;
        ImageBuffer window(
            static_cast<int>(run.plan.size.width),
            static_cast<int>(std::min<std::int64_t>(kTileSize, run.plan.size.height - firstRow)), firstRow);
        for (; next < pieces.size() && pieces[next].band == band; ++next) {
            const ChunkEntry& record = run.plan.world.records[run.plan.toDraw[pieces[next].chunk]];
            run.plan.renderer->random = CrtRandom(states[pieces[next].chunk].start);
            drawNextChunk(pipeline, *run.plan.renderer, record, window, run.plan.options, run.plan.blockList);
        }
        pyramid.addBand(band, window.row(0));
    }
    run.plan.renderer->blockCounts = blockCounts;
    run.plan.renderer->mobCounts = mobCounts;
    run.plan.renderer->random = after;
}

} // namespace ravelin
