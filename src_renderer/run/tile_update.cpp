/*
 * Matches this run's chunks with the last run's records, works out which of the deepest tiles may
 * look different, and draws those tiles again. matchChunks comes first, then drawChanges, then
 * redraw; tiles and chunk states pass from one to the next. The renderer's random generator and
 * its block and mob counters are shared state: drawChanges walks them over the whole map in
 * drawing order, and redraw borrows them and puts them back. Vectors such as stamps, states and
 * Matching::before run parallel to plan.toDraw, so an index v means the same chunk in all of them.
 * The smaller helpers turn a chunk's spot into pixels, pixels into tiles, and a drawn chunk into
 * its stored state.
 */
#include "run/tile_update.h"

#include "image/image_buffer.h"
#include "options/render_styles.h"
#include "pipeline/chunk_drawing.h"
#include "run/chunk_loop.h"
#include "run/run_plan.h"
#include "world/discovery/format_sources.h"
#include "world/model/block_registry.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace ravelin {

namespace {

// The rect's right and bottom are inclusive: one spanning columns 0 to kTileSize reaches two tile
// columns, 0 and 1. Division rounds toward zero, so this counts on coordinates that aren't
// negative, which rectAt ensures by clamping.
void addTilesOf(const PixelRect& rect, int zoom, std::set<TileKey>& tiles) {
    if (rect.empty()) return;
    for (std::int64_t y = rect.top / kTileSize; y <= rect.bottom / kTileSize; ++y)
        for (std::int64_t x = rect.left / kTileSize; x <= rect.right / kTileSize; ++x)
            tiles.insert({zoom, x, y});
}

// The answer is stored in ChunkState::flickers, and the next update decides by it whether an
// unchanged chunk must be read again.
bool hasFlicker(const SpriteList& sprites) {
    return std::any_of(sprites.ops.begin(), sprites.ops.end(),
                       [](const SpriteOp& op) { return op.kind == SpriteOpKind::Flicker; });
}

using ChunkKey = std::tuple<std::int64_t, std::int64_t, std::string>;

} // namespace

// The result refers to the plan rather than copying it, so the plan must outlive it.
TileRun tileRun(RunPlan& plan) {
    return TileRun{plan, chunkFootprint(plan.options.style)};
}

// Clamps the footprint to the map. A spot wholly left of the map ends with left at 0 and right
// below it, so callers test for an empty rect before using the bounds.
PixelRect rectAt(const RunPlan& plan, const Footprint& f, std::int64_t column, std::int64_t row) {
    PixelRect rect{std::max<std::int64_t>(column + f.left, 0), std::min(column + f.right, plan.size.width - 1),
                   std::max<std::int64_t>(row + f.top, 0), std::min(row + f.bottom, plan.size.height - 1)};
    // Mirroring swaps the two edges so that left stays the smaller: on a map 100 wide, columns 10
    // to 19 become 80 to 89.
    if (plan.options.mirror && !rect.empty())
        rect = {plan.size.width - 1 - rect.right, plan.size.width - 1 - rect.left, rect.top, rect.bottom};
    return rect;
}

ColumnGroups tileColumnGroups(const RunPlan& plan, bool placed) {
    const Footprint footprint = chunkFootprint(plan.options.style);
    std::vector<PixelRect> rects;
    rects.reserve(plan.toDraw.size());
    if (placed) {
        for (const std::size_t index : plan.toDraw) {
            const ChunkEntry& record = plan.world.records[index];
            rects.push_back(rectAt(plan, footprint, record.first, record.second));
        }
    } else {
        // Before placement a record still holds its chunk's coordinates.
        for (const ChunkEntry& record : plan.world.records) {
            // Skipped records leave no gap, so a position in rects is not an index into records.
            if (!record.valid) continue;
            const ChunkSpot spot = chunkSpot(record.first, record.second, plan.options, plan.world.extent, plan.slanted);
            rects.push_back(rectAt(plan, footprint, spot.column, spot.row));
        }
    }
    return groupColumns(rects, plan.size.width, plan.options.mirror, kTileSize);
}

// Start and after must be copies of one generator taken around the drawing of this chunk alone,
// because their difference becomes its count of numbers. With a nonzero result, the flicker flag,
// mobs and block counts keep the values a new ChunkState has.
ChunkState describeChunk(const ChunkEntry& record, const ChunkStamp& stamp, const CrtRandom& start,
                         const CrtRandom& after, const PreparedChunk& chunk, int result) {
    ChunkState state;
    state.x = record.chunkX;
    state.z = record.chunkZ;
    state.path = record.path;
    state.stamp = stamp;
    state.start = start.state();
    // If the generator had given 1000 numbers before the chunk and 1250 after it, draws is 250,
    // the distance a later update jumps when it keeps the chunk.
    state.draws = after.drawn() - start.drawn();
    // A chunk cut short is read again by every update, so that it is counted among the chunks
    // that could not be read each time.
    state.readable = result == 0 && !chunk.decoded.cutShort;
    if (result == 0) {
        state.flickers = hasFlicker(chunk.sprites);
        state.mobs = chunk.decoded.mobs;
        // In the order of the numbers the state file gives them, as it lists them.
        for (int number = 0; number < block_registry::kCellIdCount; ++number) {
            // The loop number only fixes the order; the id is what gets stored, and ids with no
            // blocks are left out.
            const int id = block_registry::cellIdOfByteEraNumber(number);
            const std::uint32_t count = chunk.counts.of(id);
            if (count != 0) state.counts.emplace_back(static_cast<std::uint16_t>(id), count);
        }
    }
    return state;
}

// A chunk is the same one only if x, z and path all agree, so one found under another path counts
// as new here and its old record as gone. The result points into last.chunks, which must stay
// alive and unaltered while the Matching is used.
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
        // The null test has to come first, as the other two read through the pointer. An
        // unreadable old record counts as changed even when its stamp is equal.
        matching.changed[v] = old == nullptr || old->stamp != stamps[v] || !old->readable;
        matching.changedCount += matching.changed[v] ? 1 : 0;
    }
    matching.goneCount = std::count(matching.seen.begin(), matching.seen.end(), false);
    return matching;
}

// Expects the renderer's generator to stand where the map's first chunk starts. On return it
// stands behind the last chunk and the counters include the kept chunks as well as those read.
// States is cleared first, while counts is only added to.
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
        // A chunk without an old record is always marked changed, so before[v] is not touched when
        // null. The flag is updated only afterwards, since a change affects just the chunks behind
        // it. With A (fire), B (changed), C (fire), D (no fire) and none gone, B and C are read.
        read[v] = changed[v] || (before[v]->flickers && changedBefore);
        changedBefore = changedBefore || changed[v];
        if (read[v]) toRead.push_back(run.plan.toDraw[v]);
    }

    // The chain of starting states; the chunks read are drawn off the map, for their numbers and counts.
    const bool noise = run.plan.options.granularity != 0.0;
    std::set<TileKey> dirty;
    const int zoom = PyramidShape(run.plan.size.width, run.plan.size.height).maxZoom();
    {
        // The pipeline hands out chunks in the order of toRead, so the loop below must take
        // exactly one for each v with read[v] set, in rising order.
        ChunkPipeline pipeline(run.plan.world.records, toRead, chunkSourceFor(run.plan.options.worldFormat),
                               run.plan.options, run.plan.workers, *run.plan.renderer);
        states.clear();
        states.reserve(count);
        for (std::size_t v = 0; v < count; ++v) {
            const ChunkEntry& record = run.plan.world.records[run.plan.toDraw[v]];
            const CrtRandom start = run.plan.renderer->random;
            const ChunkState* old = before[v];
            if (!read[v]) {
                ++run.plan.chunksDrawn; // kept from the map before
                // An unchanged chunk uses as many numbers as before, so only its start can move.
                // Jumping the generator over state.draws gives the next chunk the start it would
                // have had if this one had been drawn.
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
            if (!isThreeDimensionalView(run.plan.options.style)) {
                // Footprint edges are inclusive, hence the + 1: edges 0 and 15 need 16 columns.
                const Footprint& f = run.footprint;
                offMap = ImageBuffer(f.right - f.left + 1, f.bottom - f.top + 1, record.second + f.top,
                                     record.first + f.left);
            }
            const PreparedChunk* chunk = nullptr;
            const int result = drawNextChunk(pipeline, *run.plan.renderer, record, offMap, run.plan.options,
                                             run.plan.blockList, &chunk);
            states.push_back(
                describeChunk(record, stamps[v], start, run.plan.renderer->random, *chunk, result));
            logUnreadChunk(run.plan.options, result, noteUnreadChunk(run.plan, result, *chunk, record),
                           record);
            keepChunkSigns(run.plan, result, *chunk, record);
            if (changed[v]) ++counts.changed;
            // Old is null only for a changed chunk, which the first test catches. An unchanged
            // chunk that gets here has fire, so a moved start matters even without noise.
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
        // A gone chunk has no record in this run, so its spot is worked out from its stored
        // coordinates.
        const ChunkSpot spot = chunkSpot(last.chunks[i].x, last.chunks[i].z, run.plan.options,
                                         run.plan.world.extent, run.plan.slanted);
        addTilesOf(rectAt(run, spot.column, spot.row), zoom, dirty);
    }
    return {dirty.begin(), dirty.end()};
}

// Needs the states that drawChanges filled, in toDraw order, and tiles of the deepest zoom only,
// as the zoom is ignored when they are joined into runs.
void redraw(TileRun& run, const std::vector<ChunkState>& states, const std::vector<TileKey>& tiles,
            TilePyramid& pyramid) {
    // Each band's tiles in runs of neighbouring columns, each run drawn through a window of its own
    // columns: tiles far apart in one band take no memory for the columns between them.
    struct Run {
        std::int64_t band;
        std::int64_t firstTile;
        std::int64_t tiles;
    };
    std::vector<TileKey> sorted = tiles;
    // Joining looks only at the run before, so tiles must come band by band with rising columns.
    std::sort(sorted.begin(), sorted.end(),
              [](const TileKey& a, const TileKey& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    std::vector<Run> runs;
    for (const TileKey& key : sorted) {
        // In band 2, tiles 3, 4 and 7 give two runs: one from tile 3 with two tiles, one from tile
        // 7 with one.
        if (!runs.empty() && runs.back().band == key.y && runs.back().firstTile + runs.back().tiles == key.x) {
            ++runs.back().tiles;
        } else {
            runs.push_back({key.y, key.x, 1});
        }
    }
    // One drawing of one chunk into one run's window; a chunk that reaches two runs has two pieces
    // and is read twice.
    struct Piece {
        std::size_t run;
        std::size_t chunk; // of toDraw
    };
    std::vector<Piece> pieces;
    std::vector<std::size_t> readOrder;
    // Runs outside and chunks inside keep pieces grouped by run and, within a run, in drawing
    // order. The drawing loop relies on both.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& piece = runs[r];
        for (std::size_t v = 0; v < run.plan.toDraw.size(); ++v) {
            const ChunkEntry& record = run.plan.world.records[run.plan.toDraw[v]];
            const PixelRect rect = rectAt(run, record.first, record.second);
            if (rect.empty() || rect.bottom / kTileSize < piece.band || rect.top / kTileSize > piece.band) continue;
            if (rect.right / kTileSize < piece.firstTile || rect.left / kTileSize >= piece.firstTile + piece.tiles)
                continue;
            // Pieces and readOrder grow together, so the pipeline's next chunk is always the one
            // pieces[next] names.
            pieces.push_back({r, v});
            readOrder.push_back(run.plan.toDraw[v]);
        }
    }
    // The counters already hold every chunk once.
    const auto blockCounts = run.plan.renderer->blockCounts;
    const auto mobCounts = run.plan.renderer->mobCounts;
    const CrtRandom after = run.plan.renderer->random;
    ChunkPipeline pipeline(run.plan.world.records, readOrder, chunkSourceFor(run.plan.options.worldFormat),
                           run.plan.options, run.plan.workers, *run.plan.renderer);
    const std::int64_t width = run.plan.size.width;
    std::size_t next = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& piece = runs[r];
        const std::int64_t firstRow = piece.band * kTileSize;
        // Tile numbers follow the mirrored columns of rectAt, while chunks are drawn at their
        // unmirrored spots, so the window's left edge and width are taken from here.
        const ShownColumns shown = shownColumns(piece.firstTile, piece.tiles, width, run.plan.options.mirror, kTileSize);
        // The last band may be shorter: a map of 2 * kTileSize + 10 rows gives band 2 a window of
        // 10 rows.
        ImageBuffer window(static_cast<int>(shown.width),
                           static_cast<int>(std::min<std::int64_t>(kTileSize, run.plan.size.height - firstRow)),
                           firstRow, shown.left);
        // Must come before the drawing, as the cell rows are handed to the pyramid with the
        // pixels.
        window.trackCells();
        for (; next < pieces.size() && pieces[next].run == r; ++next) {
            const ChunkEntry& record = run.plan.world.records[run.plan.toDraw[pieces[next].chunk]];
            // Chunks that miss this run are passed over, so the generator can't simply run on from
            // the piece before; the stored start gives the chunk the numbers it has in a full
            // drawing.
            run.plan.renderer->random = CrtRandom(states[pieces[next].chunk].start);
            drawNextChunk(pipeline, *run.plan.renderer, record, window, run.plan.options, run.plan.blockList);
        }
        // The pointers handed over lead into window, which ends with this pass of the loop.
        pyramid.addBand(piece.band, piece.firstTile, piece.tiles,
                        {window.row(0), shown.left, shown.width, window.cellRow(0)});
    }
    // Drawing counted the pieces again; without the copies put back, a chunk in two runs would be
    // counted three times.
    run.plan.renderer->blockCounts = blockCounts;
    run.plan.renderer->mobCounts = mobCounts;
    run.plan.renderer->random = after;
}

} // namespace ravelin
