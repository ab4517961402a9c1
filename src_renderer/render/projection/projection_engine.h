#pragma once
// The one walk of the three-dimensional views. Every view visits the cells of a chunk from the
// nearest to the farthest and from the top down, sorts each visible cell into a kind, and records
// the kind's sprite at an anchor that grows with the cell's place; what differs between the views
// is data: the order of the walk, the anchor's factors, one sprite per kind, and how water, fire
// and cave mode are drawn.

#include "image/pixel_cells.h"
#include "render/projection/projection_cell.h"

#include <array>
#include <cstddef>
#include <span>

namespace ravelin {

class MapRenderer;
struct RenderOptions;

// What a visible cell is drawn as. The same ids make the same kind in every view.
enum class CellKind : std::uint8_t {
    Block,           // any other id: top and sides
    AirUnderOverlay, // air under a flat overlay: the overlay as a top
    Grass,
    Lava,
    Fire,
    Torch,
    Plant, // flowers and mushrooms
    Strip, // crops, signs, ladders, unlit redstone torches
    Water, // water and ice
};
constexpr std::size_t kCellKinds = 9;

enum class ViewWalk : std::uint8_t {
    Straight, // oblique: layers, then rows from the front, then columns
    Diagonal, // oblique-angled and isometric: layers, then diagonals from the front, then along them
};

enum class WaterRule : std::uint8_t {
    Surface, // only under air, lit by the light above it
    Sides,   // under air, or where the next cell along z or x inside the chunk is air
};

enum class CaveRule : std::uint8_t {
    Straight, // the height colour of the layer, shaded by the light level
    Diagonal, // the colour of the light level, shaded by the height
};

struct ViewTables {
    ViewWalk walk;
    // The anchor of a cell's sprite: column = columnPerG x g + columnPerM x m, row = firstRow +
    // rowPerG x g + rowPerM x m + rowPerY x y.
    int columnPerG;
    int columnPerM;
    int firstRow;
    int rowPerG;
    int rowPerM;
    int rowPerY;
    std::array<std::span<const SpriteWrite>, kCellKinds> sprites;
    bool fireFlickers; // fire's sprite is a set of pixels each shown or not by a random number
    WaterRule water;
    CaveRule caveRule;
    std::span<const SpriteWrite> cave;
    SpotOffset topFace; // where a cell's top face is drawn, from its anchor
};

// A write and the top face of its cell lie within kSpriteReach of the anchor, so within twice that
// of each other: a pixel's block code holds the way between them.
static_assert(2 * (kSpriteReach - 1) <= kCellReach);

// Whether every write of the view's sprites lies within kSpriteReach pixels of its anchor, as the
// painter counts on.
constexpr bool spritesWithinReach(const ViewTables& view) {
    const auto within = [](std::span<const SpriteWrite> writes) {
        for (const SpriteWrite& write : writes)
            if (write.column <= -kSpriteReach || write.column >= kSpriteReach || write.row <= -kSpriteReach ||
                write.row >= kSpriteReach)
                return false;
        return true;
    };
    for (const std::span<const SpriteWrite> sprite : view.sprites)
        if (!within(sprite)) return false;
    // A pixel's block code counts on its top face lying within kCellReach of every write.
    if (view.topFace.column <= -kSpriteReach || view.topFace.column >= kSpriteReach ||
        view.topFace.row <= -kSpriteReach || view.topFace.row >= kSpriteReach)
        return false;
    return within(view.cave);
}

// Records the sprites of the prepared chunk held by `renderer` (only its arrays and tile colours
// are read) in the view the tables describe, relative to the chunk's spot.
void recordView(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options,
                const ViewTables& view);

// Where the view anchors the sprite of the chunk's cell (x, y, z), relative to the chunk's spot, as
// recordView places it under the options' rotate and flip.
SpotOffset cellAnchor(const ViewTables& view, const RenderOptions& options, CellPosition cell);
// Where it draws the cell's top face.
SpotOffset cellTopFace(const ViewTables& view, const RenderOptions& options, CellPosition cell);

} // namespace ravelin
