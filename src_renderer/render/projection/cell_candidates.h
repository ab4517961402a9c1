#pragma once
// The cells of a chunk that a view must look at one by one. Most cells are air under air, rock
// buried in rock, or air under a roof: none of them is drawn, and telling them apart cell by cell
// costs more than drawing the few that show. Here the ids of each column become bit masks (a bit
// per layer) of air, flat overlays and solid blocks, and a few shifts and ands give, for the whole
// column at once, the cells that visibleCell may pass: the ones it would pass over on their ids
// alone are left out, so the walk calls it for the rest only, in its own order.

#include "render/projection/projection_cell.h"
#include "world/model/chunk_volume.h"

#include <array>
#include <cstdint>

namespace ravelin {

// A bit per layer of a column, layer y at bit y.
__extension__ typedef unsigned __int128 LayerBits;

// Where the view's front neighbours of a cell lie, relative to it, along x and z.
struct FrontOffsets {
    std::array<CellPosition, 2> offsets{};
    int count = 0;
};

// For each column (ChunkVolume::columnOf), the layers whose cells visibleCell may draw with the
// given fronts: any other cell of the column it passes over. The masks hold 128 layers, the height
// of every volume read today.
std::array<LayerBits, 256> candidateCells(const ChunkVolume& volume, const ProjectionSettings& settings,
                                          const FrontOffsets& fronts);

} // namespace ravelin
