#pragma once
// The tile map's update: a later run of the same words into the same folder. It works out every
// chunk's starting state from the last run's counts, reading only the chunks that changed (and
// those with fire after a change, whose count depends on the state), finds the tiles whose pixels
// can differ, and redraws those: each band of them from every chunk that reaches it, in drawing
// order, each from its own starting state, so that an update ends equal to a fresh render.

#include "options/render_options.h"
#include "pipeline/chunk_pipeline.h"
#include "render/map_geometry.h"
#include "tiles/tile_columns.h"
#include "tiles/tile_pyramid.h"
#include "tiles/tile_state.h"
#include "world/discovery/world_discovery.h"
#include "world/format/chunk_stamps.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin {

struct RunPlan;

// What the tile map's drawing works with: the plan, and the pixels a chunk of its style may touch.
struct TileRun {
    RunPlan& plan;
    Footprint footprint;
};
TileRun tileRun(RunPlan& plan);

// The pixels a chunk at this spot may touch (see PixelRect).
PixelRect rectAt(const RunPlan& plan, const Footprint& footprint, std::int64_t column, std::int64_t row);
inline PixelRect rectAt(const TileRun& run, std::int64_t column, std::int64_t row) {
    return rectAt(run.plan, run.footprint, column, row);
}

// The plan's chunks in groups of the deepest tile columns they reach; `placed` once their records
// hold their spots, else (before placement) worked out from their coordinates.
ColumnGroups tileColumnGroups(const RunPlan& plan, bool placed);

// What the state file keeps of a chunk drawn from `start` on, the generator at `after` behind it.
ChunkState describeChunk(const ChunkEntry& record, const ChunkStamp& stamp, const CrtRandom& start,
                         const CrtRandom& after, const PreparedChunk& chunk, int result);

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

Matching matchChunks(const TileRun& run, const std::vector<ChunkStamp>& stamps, const TileState& last);

// The chain of starting states, reading the chunks that need it; returns the deepest tiles whose
// pixels can differ. `states` gets every chunk's state.
std::vector<TileKey> drawChanges(TileRun& run, const std::vector<ChunkStamp>& stamps, const TileState& last,
                                 const Matching& matching, std::vector<ChunkState>& states,
                                 UpdateCounts& counts);

// Draws the bands of the given tiles again, each chunk that reaches one of them from its own
// starting state, and hands each band to the pyramid, which writes only those tiles.
void redraw(TileRun& run, const std::vector<ChunkState>& states, const std::vector<TileKey>& tiles,
            TilePyramid& pyramid);

} // namespace ravelin
