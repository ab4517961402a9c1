// The oblique-angled view: the map turned by an eighth of a turn, every block a 2 x 2 sprite whose
// top-left pixel P00 lies at column x0 + g + m, row y0 + 144 + g - m - y. The upper pixels of a cell
// are the lower pixels of the cell above it, which is drawn first and so stays in front.

#include "render/projection/projected_views.h"
#include "render/projection/projection_engine.h"

namespace ravelin {

namespace {

// Pixels: P00 (0, 0), P01 (1, 0), P10 (0, 1), P11 (1, 1). The front z face lands on P10, the
// front x face on P11.
constexpr SpriteWrite kAirUnderOverlay[] = {{0, 0, Paint::Top, ShadeBase::Top, 1.0}};
constexpr SpriteWrite kGrass[] = {
    {1, 1, Paint::Top, ShadeBase::Top, 1.0},
    {0, 1, Paint::Dirt, ShadeBase::FrontZ, 0.65},
    {1, 1, Paint::Dirt, ShadeBase::FrontX, 0.5},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
};
// Lava glows with its own light: fixed shades whatever the time of day.
constexpr SpriteWrite kLava[] = {
    {0, 0, Paint::Own, ShadeBase::Fixed, 128},
    {0, 1, Paint::Own, ShadeBase::Fixed, 64},
    {1, 1, Paint::Own, ShadeBase::Fixed, 83},
    {1, 0, Paint::Own, ShadeBase::Fixed, 102},
};
constexpr SpriteWrite kLightSource[] = {{0, 1, Paint::Own, ShadeBase::Fixed, 128}};
constexpr SpriteWrite kUpright[] = {{0, 1, Paint::Own, ShadeBase::Cell, 1.0}};
constexpr SpriteWrite kWater[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},
    {0, 1, Paint::Shared, ShadeBase::Cell, 0.65},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.5},
    {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
};
constexpr SpriteWrite kBlock[] = {
    {1, 1, Paint::Top, ShadeBase::Top, 1.0},
    {0, 1, Paint::Own, ShadeBase::FrontZ, 0.75},
    {1, 1, Paint::Own, ShadeBase::FrontX, 0.5},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
};
// Cave colouring, with c in the cell's shade base.
constexpr SpriteWrite kCave[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},
    {0, 1, Paint::Shared, ShadeBase::Cell, 0.5},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.65},
    {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
};

constexpr ViewTables kObliqueAngled{
    ViewWalk::Diagonal,
    1,
    1,
    144,
    1,
    -1,
    -1,
    {kBlock, kAirUnderOverlay, kGrass, kLava, kLightSource, kLightSource, kUpright, kUpright, kWater},
    false,
    WaterRule::Sides,
    CaveRule::Diagonal,
    kCave,
    {1, 0},
};
static_assert(spritesWithinReach(kObliqueAngled));

} // namespace

void recordObliqueAngled(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options) {
    recordView(sprites, renderer, options, kObliqueAngled);
}

// P01: the top of a block, which no cell above covers (P00 and P10 are those of the cell above).
SpotOffset obliqueAngledTopFace(const RenderOptions& options, CellPosition cell) {
    return cellTopFace(kObliqueAngled, options, cell);
}

} // namespace ravelin
