/*
 * Answers id, visibility and light queries on the renderer's prepared chunk arrays, checking
 * bounds before each array read so that callers may ask about neighbours across the chunk's edge.
 */
#include "render/colour/cell_lighting.h"

#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "world/format/block_ids.h"

#include <algorithm>
#include <cmath>

namespace ravelin {

namespace {

bool insideChunk(int x, int z, int y) { return x >= 0 && x < 16 && z >= 0 && z < 16 && y >= 0 && y < 128; }

int cellIndex(int x, int z, int y) { return y + 128 * z + 2048 * x; }

} // namespace

int blockAt(const MapRenderer& renderer, int x, int z, int y) {
    return insideChunk(x, z, y) ? renderer.arrays.blockIds[cellIndex(x, z, y)] : block_id::kAir;
}

bool isSeeThrough(const MapRenderer& renderer, int x, int z, int y) {
    return !insideChunk(x, z, y) || isSeeThroughId(renderer.arrays.blockIds[cellIndex(x, z, y)]);
}

double sunFactor(int dayNight) {
    switch (dayNight) {
    case 1: return 0.5;
    case 2: return 0.0;
    default: return 1.0;
    }
}

double cellBrightness(const MapRenderer& renderer, int x, int z, int y, const LightingOptions& lighting,
                      double sun, double lightFactor) {
    const bool inside = insideChunk(x, z, y);
    // Outside the chunk the sky level comes from the sun: at twilight trunc(7.5) = 7, which the
    // return scales again to 3.5.
    const double sky = inside ? renderer.arrays.skyLight[cellIndex(x, z, y)] : std::trunc(15.0 * sun);
    double block = 0.0;
    // Here the stored block light is ignored, so at night the result is 1 even beside a light
    // source.
    if (lighting.forceBrightness || (!lighting.water && lighting.style == kStyleNormal)) {
        block = 15.0 * sun;
    } else if (inside) {
        block = renderer.arrays.blockLight[cellIndex(x, z, y)] * lightFactor;
    }
    // The added 1 keeps the result above zero in full darkness; sky light 15 by day gives 16.
    return 1.0 + std::max(sun * sky, block);
}

} // namespace ravelin
