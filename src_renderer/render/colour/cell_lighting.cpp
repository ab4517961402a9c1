#include "render/colour/cell_lighting.h"

#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "world/format/block_ids.h"

#include <algorithm>
#include <cmath>

namespace ravelin {

namespace {

bool insideChunk(const MapRenderer& renderer, int x, int z, int y) { return renderer.arrays.inside(x, y, z); }

std::size_t cellIndex(const MapRenderer& renderer, int x, int z, int y) { return renderer.arrays.index(x, y, z); }

} // namespace

int blockAt(const MapRenderer& renderer, int x, int z, int y) {
    return renderer.arrays.at(x, y, z);
}

bool isSeeThrough(const MapRenderer& renderer, int x, int z, int y) {
    return !insideChunk(renderer, x, z, y) ||
           isSeeThroughId(renderer.arrays.blockIds[cellIndex(renderer, x, z, y)]);
}

double sunFactor(int dayNight) {
    switch (dayNight) {
    case 1: return 0.5;
    case 2: return 0.0;
    default: return 1.0;
    }
}

} // namespace ravelin
