/*
 * Decides which cells of a chunk show in a three-dimensional view and turns them into shaded
 * pixels. A caller first asks whether a cell is visible; the same call fills a CellFaces with the
 * ids and shade bases of its faces. The painter then maps a sprite's writes to colours and shades
 * from those faces and puts them at the cell's anchor. Pixels are composited from front to back,
 * so nearer cells must be painted before the ones behind them.
 */
#include "render/projection_cell.h"

#include "cli/render_options.h"
#include "render/block_colour.h"
#include "render/block_tables.h"
#include "render/image_buffer.h"
#include "render/map_renderer.h"

namespace ravelin {

namespace {

constexpr int kSelectedBrightness = 128; // a selected block is drawn at full brightness wherever it lies
constexpr int kDirtId = 3;
constexpr int kPlanksId = 5;

double shadeBase(int brightness, int y) {
    return 0.8 * brightness + 0.4 * y;
}

} // namespace

// The sun factor is worked out once here, so the brightness lookups of each cell reuse it.
ProjectionSettings::ProjectionSettings(const RenderOptions& options)
    : lighting{options.water, options.style, options.forceBrightness}, sun(sunFactor(options.dayNight)),
      onlyBlock(options.onlyBlock), granularity(options.granularity) {}

// The cheap id tests run before the brightness lookups. `faces` is written only once the cell has
// passed them all, so it keeps its old content when the result is false.
bool visibleCell(const MapRenderer& renderer, const ProjectionSettings& settings, CellPosition cell,
                 std::span<const CellPosition> fronts, CellFaces& faces) {
    // Most cells are air under air or rock under rock: they are told apart with a few reads of the
    // id array before anything else is looked up.
    const std::uint8_t* const ids = renderer.arrays.blockIds.data();
    // The array runs along y, then z, then x: x 1, z 2, y 3 is at 3 + 256 + 2048 = 2307. The
    // bounds test must come first, because fronts may lie outside the chunk and y + 1 reaches 128
    // in the top layer.
    const auto idAt = [ids](int x, int z, int y) -> int {
        const bool inside = x >= 0 && x < 16 && z >= 0 && z < 16 && y >= 0 && y < 128;
        return inside ? ids[y + 128 * z + 2048 * x] : 0;
    };
    const int id = idAt(cell.x, cell.z, cell.y);
    const int aboveId = idAt(cell.x, cell.z, cell.y + 1);
    if (id == 0 && aboveId == 0) return false;
    const int overlay = overlayId(aboveId);
    // An overlay is drawn as the top of what lies under it; air shows only such an overlay.
    if (overlayId(id) != 0 || (id == 0 && overlay == 0)) return false;

    // With a block selected, neighbours are not asked, so a buried block of that id passes too.
    if (settings.onlyBlock != 0) {
        if (id != settings.onlyBlock) return false;
    } else {
        // Outside the chunk reads as air, which is see-through.
        bool seen = isSeeThroughId(aboveId);
        // One see-through neighbour is enough; once `seen` is true, the short circuit spares the
        // remaining id reads.
        for (const CellPosition& front : fronts)
            seen = seen || isSeeThroughId(idAt(front.x, front.z, front.y));
        if (!seen) return false;
    }

    faces.id = id;
    faces.aboveId = aboveId;
    faces.overlay = overlay;
    // These defaults stand for a selected block and also for a front the view does not have: with
    // a single front, frontX stays 128.
    int above = kSelectedBrightness;
    int own = kSelectedBrightness;
    int frontZ = kSelectedBrightness;
    int frontX = kSelectedBrightness;
    if (settings.onlyBlock == 0) {
        const auto brightness = [&](const CellPosition& at) {
            return static_cast<int>(
                4.0 * cellBrightness(renderer, at.x, at.z, at.y, settings.lighting, settings.sun, 1.0));
        };
        // Under a flat overlay the top face is lit by the light above the overlay.
        above = brightness({cell.x, cell.z, cell.y + (overlay != 0 ? 2 : 1)});
        own = brightness(cell);
        if (!fronts.empty()) frontZ = brightness(fronts[0]);
        if (fronts.size() > 1) frontX = brightness(fronts[1]);
    }
    // Kept without the height term, unlike the four bases below, for writes that ask for the plain
    // light above.
    faces.aboveBrightness = above;
    faces.top = shadeBase(above, cell.y);
    faces.cell = shadeBase(own, cell.y);
    faces.frontZ = shadeBase(frontZ, cell.y);
    faces.frontX = shadeBase(frontX, cell.y);
    return true;
}

// Only the z + 1 and x + 1 neighbours count, and only inside the chunk: water at x 15 and z 15
// shows only under air.
bool diagonalWaterShows(const MapRenderer& renderer, CellPosition cell, int aboveId) {
    if (aboveId == 0) return true;
    if (cell.z + 1 < 16 && blockAt(renderer, cell.x, cell.z + 1, cell.y) == 0) return true;
    return cell.x + 1 < 16 && blockAt(renderer, cell.x + 1, cell.z, cell.y) == 0;
}

Colour SpritePainter::colourOf(int id) {
    return blockColour(renderer_, id, granularity_);
}

// The pixel already there lies in front, so the new colour goes behind it and matters only as far
// as the pixel is not opaque.
void SpritePainter::put(std::int64_t column, std::int64_t row, Colour colour, int shade) {
    if (!image_.contains(column, row)) return;
    Colour& pixel = image_.at(column, row);
    // Nothing shows behind an opaque pixel.
    if (pixel.alpha == 255) return;
    pixel = compositeOver(pixel, colour, shade);
}

void SpritePainter::paint(std::int64_t column, std::int64_t row, std::span<const SpriteWrite> writes,
                          const CellFaces& faces, Colour shared) {
    // Writes are applied in the sprite's order, so where two hit the same pixel the earlier one
    // lies in front.
    for (const SpriteWrite& write : writes) {
        Colour colour = shared;
        switch (write.paint) {
        case Paint::Top:
            // A flat overlay replaces the block's own colour on its top, while Own writes keep the
            // block's colour.
            colour = colourOf(faces.overlay != 0 ? faces.overlay : faces.id);
            break;
        case Paint::Own:
            colour = colourOf(faces.id);
            break;
        case Paint::Dirt:
            colour = colourOf(kDirtId);
            break;
        case Paint::GrassSide:
            colour = colourOf(kGrassSidePseudoId);
            break;
        case Paint::Planks:
            colour = colourOf(kPlanksId);
            break;
        case Paint::Shared:
            break;
        }
        double base = 1.0;
        switch (write.base) {
        case ShadeBase::Top:
            base = faces.top;
            break;
        case ShadeBase::Cell:
            base = faces.cell;
            break;
        case ShadeBase::FrontZ:
            base = faces.frontZ;
            break;
        case ShadeBase::FrontX:
            base = faces.frontX;
            break;
        case ShadeBase::AboveBrightness:
            base = faces.aboveBrightness;
            break;
        case ShadeBase::Fixed:
            break;
        }
        // The product is cut towards zero: a base of 102.4 with factor 1 gives shade 102. With a
        // Fixed base the factor alone is the shade.
        put(column + write.column, row + write.row, colour, static_cast<int>(base * write.factor));
    }
}

} // namespace ravelin
