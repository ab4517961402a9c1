// The oblique view: every block is lifted by its height, so a cell shows its top at row
// y0 + 128 + g - y and its front face one row lower, where g is the cell's row in the turned chunk.

#include "render/projection/projected_views.h"
#include "render/projection/projection_engine.h"

namespace ravelin {

namespace {

// A sprite is the top pixel T (row 0) and the front pixel F below it (row 1).
constexpr SpriteWrite kAirUnderOverlay[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0}};
constexpr SpriteWrite kGrass[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0},
                                  {0, 1, Paint::Dirt, ShadeBase::FrontZ, 0.75}};
// Lava glows with its own light: fixed shades whatever the time of day.
constexpr SpriteWrite kLava[] = {{0, 0, Paint::Own, ShadeBase::Fixed, 128},
                                 {0, 1, Paint::Own, ShadeBase::Fixed, 64}};
constexpr SpriteWrite kLightSource[] = {{0, 1, Paint::Own, ShadeBase::Fixed, 128}};
constexpr SpriteWrite kUpright[] = {{0, 1, Paint::Own, ShadeBase::Cell, 1.0}};
constexpr SpriteWrite kWaterSurface[] = {{0, 0, Paint::Shared, ShadeBase::AboveBrightness, 1.0}};
constexpr SpriteWrite kBlock[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0},
                                  {0, 1, Paint::Own, ShadeBase::FrontZ, 0.75}};

// Cave colouring: T at c, F at half of it.
constexpr SpriteWrite kCave[] = {{0, 0, Paint::Shared, ShadeBase::Cell, 1.0},
                                 {0, 1, Paint::Shared, ShadeBase::Cell, 0.5}};

constexpr ViewTables kOblique{
    ViewWalk::Straight,
    0,
    1,
    128,
    1,
    0,
    -1,
    {kBlock, kAirUnderOverlay, kGrass, kLava, kLightSource, kLightSource, kUpright, kUpright, kWaterSurface},
    false,
    WaterRule::Surface,
    CaveRule::Straight,
    kCave,
    {0, 0},
};
static_assert(spritesWithinReach(kOblique));

} // namespace

void recordOblique(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options) {
    recordView(sprites, renderer, options, kOblique);
}

// The top pixel T.
SpotOffset obliqueTopFace(const RenderOptions& options, CellPosition cell) {
    return cellTopFace(kOblique, options, cell);
}

} // namespace ravelin
