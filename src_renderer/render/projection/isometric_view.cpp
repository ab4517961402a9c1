// The isometric view: every block a small cube of three rows of four pixels, anchored at column
// x0 + 2 x (g + m) and row y0 + 272 + g - m - 2 x y. The top row (A) is the top face, the two rows
// below (B, C) the front z face on the left half and the front x face on the right half.

#include "render/projection/projected_views.h"
#include "render/projection/projection_engine.h"

namespace ravelin {

namespace {

// Pixel Ak is (k, 0), Bk is (k, 1), Ck is (k, 2), for k from -1 to 2.
constexpr SpriteWrite kAirUnderOverlay[] = {
    {0, 0, Paint::Top, ShadeBase::Top, 1.0},
    {-1, 0, Paint::Top, ShadeBase::Top, 0.95},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
    {2, 0, Paint::Top, ShadeBase::Top, 0.85},
};

// A cube: the left half of the top, the two sides, then the right half of the top.
constexpr SpriteWrite kGrass[] = {
    {0, 0, Paint::Top, ShadeBase::Top, 1.0},
    {-1, 0, Paint::Top, ShadeBase::Top, 0.95},
    {0, 1, Paint::GrassSide, ShadeBase::FrontZ, 0.65},
    {1, 1, Paint::GrassSide, ShadeBase::FrontX, 0.5},
    {-1, 1, Paint::GrassSide, ShadeBase::FrontZ, 0.6},
    {2, 1, Paint::GrassSide, ShadeBase::FrontX, 0.55},
    {-1, 2, Paint::GrassSide, ShadeBase::FrontZ, 0.65},
    {2, 2, Paint::GrassSide, ShadeBase::FrontX, 0.5},
    {0, 2, Paint::GrassSide, ShadeBase::FrontZ, 0.6},
    {1, 2, Paint::GrassSide, ShadeBase::FrontX, 0.55},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},
    {2, 0, Paint::Top, ShadeBase::Top, 0.85},
};
constexpr SpriteWrite kBlock[] = {
    {0, 0, Paint::Top, ShadeBase::Top, 1.0},      {-1, 0, Paint::Top, ShadeBase::Top, 0.95},
    {0, 1, Paint::Own, ShadeBase::FrontZ, 0.75},  {1, 1, Paint::Own, ShadeBase::FrontX, 0.5},
    {-1, 1, Paint::Own, ShadeBase::FrontZ, 0.6},  {2, 1, Paint::Own, ShadeBase::FrontX, 0.55},
    {-1, 2, Paint::Own, ShadeBase::FrontZ, 0.75}, {2, 2, Paint::Own, ShadeBase::FrontX, 0.5},
    {0, 2, Paint::Own, ShadeBase::FrontZ, 0.6},   {1, 2, Paint::Own, ShadeBase::FrontX, 0.55},
    {1, 0, Paint::Top, ShadeBase::Top, 0.8},      {2, 0, Paint::Top, ShadeBase::Top, 0.85},
};

// Fire flickers: each of the twelve pixels of a cube, in the order lava is drawn, is shown or left
// out by a number from the run's one random generator, so the pattern differs from cell to cell but
// not from run to run. Only the places of these writes are read.
constexpr SpriteWrite kFire[] = {
    {0, 0, Paint::Own, ShadeBase::Fixed, 128},  {-1, 0, Paint::Own, ShadeBase::Fixed, 128},
    {0, 1, Paint::Own, ShadeBase::Fixed, 128},  {1, 1, Paint::Own, ShadeBase::Fixed, 128},
    {-1, 1, Paint::Own, ShadeBase::Fixed, 128}, {2, 1, Paint::Own, ShadeBase::Fixed, 128},
    {-1, 2, Paint::Own, ShadeBase::Fixed, 128}, {2, 2, Paint::Own, ShadeBase::Fixed, 128},
    {0, 2, Paint::Own, ShadeBase::Fixed, 128},  {1, 2, Paint::Own, ShadeBase::Fixed, 128},
    {1, 0, Paint::Own, ShadeBase::Fixed, 128},  {2, 0, Paint::Own, ShadeBase::Fixed, 128},
};

// Lava glows with its own light: fixed shades whatever the time of day.
constexpr SpriteWrite kLava[] = {
    {0, 0, Paint::Own, ShadeBase::Fixed, 128}, {-1, 0, Paint::Own, ShadeBase::Fixed, 121},
    {0, 1, Paint::Own, ShadeBase::Fixed, 64},  {1, 1, Paint::Own, ShadeBase::Fixed, 83},
    {-1, 1, Paint::Own, ShadeBase::Fixed, 76}, {2, 1, Paint::Own, ShadeBase::Fixed, 70},
    {-1, 2, Paint::Own, ShadeBase::Fixed, 64}, {2, 2, Paint::Own, ShadeBase::Fixed, 83},
    {0, 2, Paint::Own, ShadeBase::Fixed, 76},  {1, 2, Paint::Own, ShadeBase::Fixed, 70},
    {1, 0, Paint::Own, ShadeBase::Fixed, 102}, {2, 0, Paint::Own, ShadeBase::Fixed, 108},
};
// A torch: its flame on top of a wooden stick.
constexpr SpriteWrite kTorch[] = {
    {0, 0, Paint::Own, ShadeBase::Fixed, 128},
    {1, 0, Paint::Own, ShadeBase::Fixed, 128},
    {0, 1, Paint::Planks, ShadeBase::Fixed, 128},
    {1, 1, Paint::Planks, ShadeBase::Fixed, 128},
};
constexpr SpriteWrite kPlant[] = {
    {0, 0, Paint::Own, ShadeBase::Cell, 1.0},
    {1, 0, Paint::Own, ShadeBase::Cell, 1.0},
    {0, 1, Paint::Own, ShadeBase::Cell, 1.0},
    {1, 1, Paint::Own, ShadeBase::Cell, 1.0},
};
// Crops, signs, ladders and unlit redstone torches: a flat strip.
constexpr SpriteWrite kStrip[] = {
    {0, 0, Paint::Own, ShadeBase::Cell, 1.0},
    {1, 0, Paint::Own, ShadeBase::Cell, 0.9},
    {-1, 0, Paint::Own, ShadeBase::Cell, 0.85},
    {2, 0, Paint::Own, ShadeBase::Cell, 0.95},
};
constexpr SpriteWrite kWater[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},   {0, 1, Paint::Shared, ShadeBase::Cell, 0.65},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.5},   {-1, 1, Paint::Shared, ShadeBase::Cell, 0.55},
    {2, 1, Paint::Shared, ShadeBase::Cell, 0.6},   {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
    {-1, 0, Paint::Shared, ShadeBase::Cell, 0.95}, {2, 0, Paint::Shared, ShadeBase::Cell, 0.85},
};
// Cave colouring, with c in the cell's shade base.
constexpr SpriteWrite kCave[] = {
    {0, 0, Paint::Shared, ShadeBase::Cell, 1.0},  {0, 1, Paint::Shared, ShadeBase::Cell, 0.5},
    {1, 1, Paint::Shared, ShadeBase::Cell, 0.65}, {1, 0, Paint::Shared, ShadeBase::Cell, 0.8},
    {-1, 1, Paint::Shared, ShadeBase::Cell, 0.6}, {2, 1, Paint::Shared, ShadeBase::Cell, 0.55},
    {-1, 2, Paint::Shared, ShadeBase::Cell, 0.5}, {2, 2, Paint::Shared, ShadeBase::Cell, 0.65},
    {0, 2, Paint::Shared, ShadeBase::Cell, 0.6},  {1, 2, Paint::Shared, ShadeBase::Cell, 0.55},
};

constexpr ViewTables kIsometric{
    ViewWalk::Diagonal,
    2,
    2,
    272,
    1,
    -1,
    -2,
    {kBlock, kAirUnderOverlay, kGrass, kLava, kFire, kTorch, kPlant, kStrip, kWater},
    true,
    WaterRule::Sides,
    CaveRule::Diagonal,
    kCave,
    {0, 0},
};
static_assert(spritesWithinReach(kIsometric));

} // namespace

void recordIsometric(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options) {
    recordView(sprites, renderer, options, kIsometric);
}

// A0, on the top row.
SpotOffset isometricTopFace(const RenderOptions& options, CellPosition cell) {
    return cellTopFace(kIsometric, options, cell);
}

} // namespace ravelin
