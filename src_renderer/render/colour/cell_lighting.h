#pragma once
// What every drawing style asks of a cell: whether it can be seen through, and how much light
// falls on it by day, twilight or night.

#include "options/render_options.h"
#include "render/colour/block_tables.h"
#include "render/map_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ravelin {

// The block id at local (x, z, y); 0 outside the chunk.
inline int blockAt(const MapRenderer& renderer, int x, int z, int y) {
    return renderer.arrays.at(x, y, z);
}

// True when (x, z, y) lies outside the chunk or holds a see-through id.
inline bool isSeeThrough(const MapRenderer& renderer, int x, int z, int y) {
    const ChunkVolume& volume = renderer.arrays;
    return !volume.inside(x, y, z) || isSeeThroughId(volume.blockIds[volume.index(x, y, z)]);
}

// The sun factor S of a dayNight code: day 1.0, twilight 0.5, night 0.0. Other codes are taken as day.
double sunFactor(int dayNight);

struct LightingOptions {
    bool water = true;            // cleared by ignorewater
    int style = kStyleNormal;     // the style code
    bool forceBrightness = false;
};

// The light falling on (x, z, y), from 1 to 16: 1 + the larger of S * sky light and the block light
// times L (or the full daylight 15 * S when brightness is forced, or in the normal style without water).
// Here, so that the views that ask it for every cell they draw have it inlined.
inline double cellBrightness(const MapRenderer& renderer, int x, int z, int y,
                             const LightingOptions& lighting, double sun, double lightFactor) {
    const ChunkVolume& volume = renderer.arrays;
    const bool inside = volume.inside(x, y, z);
    const std::size_t index = inside ? volume.index(x, y, z) : 0;
    const double sky = inside ? volume.skyLight[index] : std::trunc(15.0 * sun);
    double block = 0.0;
    if (lighting.forceBrightness || (!lighting.water && lighting.style == kStyleNormal)) {
        block = 15.0 * sun;
    } else if (inside) {
        block = volume.blockLight[index] * lightFactor;
    }
    return 1.0 + std::max(sun * sky, block);
}

} // namespace ravelin
