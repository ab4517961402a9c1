#include "render/projection/projection_cell.h"

#include "image/image_buffer.h"
#include "image/pixel_cells.h"
#include "options/render_options.h"
#include "render/colour/block_colour.h"
#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "world/format/block_ids.h"

namespace ravelin {

namespace {

constexpr int kSelectedBrightness = 128; // a selected block is drawn at full brightness wherever it lies

double shadeBase(int brightness, int y) {
    return 0.8 * brightness + 0.4 * y;
}

// The faces of a cell that is drawn: its ids and the brightnesses and shade bases of its faces.
void cellFacesOf(const MapRenderer& renderer, const ProjectionSettings& settings, CellPosition cell,
                 std::span<const CellPosition> fronts, int id, int aboveId, int overlay, CellFaces& faces) {
    faces.id = id;
    faces.aboveId = aboveId;
    faces.overlay = overlay;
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
    faces.aboveBrightness = above;
    faces.top = shadeBase(above, cell.y);
    faces.cell = shadeBase(own, cell.y);
    faces.frontZ = shadeBase(frontZ, cell.y);
    faces.frontX = shadeBase(frontX, cell.y);
}

} // namespace

ProjectionSettings::ProjectionSettings(const RenderOptions& options)
    : lighting{options.water, options.style, options.forceBrightness}, sun(sunFactor(options.dayNight)),
      onlyBlock(options.onlyBlock), granularity(options.granularity) {}

void shownCellFaces(const MapRenderer& renderer, const ProjectionSettings& settings, CellPosition cell,
                    std::span<const CellPosition> fronts, CellFaces& faces) {
    const ChunkVolume& volume = renderer.arrays;
    const std::size_t index = volume.index(cell.x, cell.y, cell.z);
    const int aboveId =
        cell.y < volume.maxY() ? volume.blockIds[ChunkVolume::indexAbove(index)] : block_id::kAir;
    cellFacesOf(renderer, settings, cell, fronts, volume.blockIds[index], aboveId, overlayId(aboveId), faces);
}

bool visibleCell(const MapRenderer& renderer, const ProjectionSettings& settings, CellPosition cell,
                 std::span<const CellPosition> fronts, CellFaces& faces) {
    // Most cells are air under air or rock under rock: they are told apart with a few reads of the
    // id array before anything else is looked up.
    const ChunkVolume& volume = renderer.arrays;
    const auto idAt = [&volume](int x, int z, int y) -> int { return volume.at(x, y, z); };
    const int id = idAt(cell.x, cell.z, cell.y);
    const int aboveId = idAt(cell.x, cell.z, cell.y + 1);
    if (id == block_id::kAir && aboveId == block_id::kAir) return false;
    const int overlay = overlayId(aboveId);
    // An overlay is drawn as the top of what lies under it; air shows only such an overlay.
    if (overlayId(id) != 0 || (id == block_id::kAir && overlay == 0)) return false;

    if (settings.onlyBlock != 0) {
        if (id != settings.onlyBlock) return false;
    } else {
        // Outside the chunk reads as air, which is see-through.
        bool seen = isSeeThroughId(aboveId);
        for (const CellPosition& front : fronts)
            seen = seen || isSeeThroughId(idAt(front.x, front.z, front.y));
        if (!seen) return false;
    }

    cellFacesOf(renderer, settings, cell, fronts, id, aboveId, overlay, faces);
    return true;
}

int firstWalkedLayer(const MapRenderer& renderer, const RenderOptions& options) {
    const ChunkVolume& volume = renderer.arrays;
    if (options.cave != 0) return volume.maxY() + 1;
    int top = volume.minY() - 1;
    for (int column = 0; column < ChunkVolume::kColumns; ++column) {
        const CellId* const cells = volume.column(column);
        for (int y = volume.maxY(); y > top; --y) {
            if (cells[y - volume.minY()] != block_id::kAir) {
                top = y;
                break;
            }
        }
    }
    return top;
}

bool diagonalWaterShows(const MapRenderer& renderer, CellPosition cell, int aboveId) {
    if (aboveId == block_id::kAir) return true;
    if (cell.z + 1 < 16 && blockAt(renderer, cell.x, cell.z + 1, cell.y) == block_id::kAir) return true;
    return cell.x + 1 < 16 && blockAt(renderer, cell.x + 1, cell.z, cell.y) == block_id::kAir;
}

namespace {

int shadeOf(const SpriteWrite& write, const CellFaces& faces) {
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
    return static_cast<int>(base * write.factor);
}

int paintId(Paint paint, const CellFaces& faces) {
    switch (paint) {
    case Paint::Top:
        return faces.overlay != 0 ? faces.overlay : faces.id;
    case Paint::Own:
        return faces.id;
    case Paint::Dirt:
        return block_id::kDirt;
    case Paint::GrassSide:
        return kGrassSidePseudoId;
    case Paint::Planks:
        return block_id::kPlanks;
    case Paint::Shared:
        break;
    }
    return block_id::kAir;
}

// The cell whose writes the replay is putting, for an image that keeps the block of each pixel.
struct CellInHand {
    std::int64_t topColumn = 0;
    std::int64_t topRow = 0;
    int y = 0;
};

// One pixel: colour put behind what the pixel holds, at the shade. With `Cells`, a pixel that
// starts to show takes the code of the cell in hand: the first cell to show is the front-most.
template <bool Cells>
[[gnu::always_inline]] inline void put(ImageBuffer& image, const RowBand& band, std::int64_t column,
                                       std::int64_t row, Colour colour, int shade, const CellInHand& cell) {
    if (row < band.begin || row >= band.end || !image.contains(column, row)) return;
    Colour& pixel = image.at(column, row);
    // Nothing shows behind an opaque pixel.
    if (pixel.alpha == 255) return;
    if constexpr (Cells) {
        const bool clear = pixel.alpha == 0;
        pixel = compositeOver(pixel, colour, shade);
        if (clear && pixel.alpha != 0) {
            image.cellAt(column, row) = pixelCellCode(cell.y, static_cast<int>(cell.topColumn - column),
                                                      static_cast<int>(cell.topRow - row));
        }
    } else {
        pixel = compositeOver(pixel, colour, shade);
    }
}

} // namespace

void SpritePainter::cellBegins(int column, int row, int y) {
    pendingCell_ = SpriteOp{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), SpriteOpKind::Cell,
                            static_cast<std::uint16_t>(y), Colour{}, 0};
    cellPending_ = true;
}

void SpritePainter::flushCell() {
    list_.ops.push_back(pendingCell_);
    cellPending_ = false;
}

// Inlined: every recorded write goes through it.
[[gnu::always_inline]] inline void SpritePainter::add(int column, int row, SpriteOpKind kind, int id, Colour colour,
                                                      int shade) {
    if (cellPending_) [[unlikely]]
        flushCell();
    append(column, row, kind, id, colour, shade);
}

[[gnu::always_inline]] inline void SpritePainter::append(int column, int row, SpriteOpKind kind, int id,
                                                         Colour colour, int shade) {
    list_.ops.push_back(SpriteOp{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), kind,
                                 static_cast<std::uint16_t>(id), colour, shade});
}

namespace {

static_assert(static_cast<int>(Paint::Top) == 0 && static_cast<int>(Paint::Own) == 1 &&
                  static_cast<int>(Paint::Dirt) == 2 && static_cast<int>(Paint::GrassSide) == 3 &&
                  static_cast<int>(Paint::Planks) == 4 && static_cast<int>(Paint::Shared) == 5,
              "paint's table of ids follows Paint");
static_assert(static_cast<int>(ShadeBase::Top) == 0 && static_cast<int>(ShadeBase::Cell) == 1 &&
                  static_cast<int>(ShadeBase::FrontZ) == 2 && static_cast<int>(ShadeBase::FrontX) == 3 &&
                  static_cast<int>(ShadeBase::AboveBrightness) == 4 &&
                  static_cast<int>(ShadeBase::Fixed) == 5,
              "paint's table of shade bases follows ShadeBase");

// The area the painter follows, around the largest footprint (the isometric view's columns -1 to 62
// and rows 1 to 289).
constexpr int kFollowedLeft = -8;
constexpr int kFollowedWidth = 80;
constexpr int kFollowedTop = -8;
constexpr int kFollowedHeight = 312;

} // namespace

SpritePainter::SpritePainter(SpriteList& list, const MapRenderer& renderer, double granularity)
    : list_(list), colours_(renderer), resolve_(granularity == 0.0),
      opaque_(static_cast<std::size_t>(kFollowedWidth * kFollowedHeight), 0) {}

bool SpritePainter::opaque(int column, int row) const {
    const int x = column - kFollowedLeft;
    const int y = row - kFollowedTop;
    if (x < 0 || x >= kFollowedWidth || y < 0 || y >= kFollowedHeight) return false;
    return opaque_[static_cast<std::size_t>(y * kFollowedWidth + x)] != 0;
}

void SpritePainter::markOpaque(int column, int row) {
    const int x = column - kFollowedLeft;
    const int y = row - kFollowedTop;
    if (x < 0 || x >= kFollowedWidth || y < 0 || y >= kFollowedHeight) return;
    opaque_[static_cast<std::size_t>(y * kFollowedWidth + x)] = 1;
}

// Inlined: it runs for most writes of a chunk, and a call would cost more than its work.
[[gnu::always_inline]] inline void SpritePainter::skip(int draws) {
    if (draws == 0) return;
    if (!list_.ops.empty() && list_.ops.back().kind == SpriteOpKind::Skip && list_.ops.back().id < 60000) {
        list_.ops.back().id = static_cast<std::uint16_t>(list_.ops.back().id + draws);
        return;
    }
    // Numbers drawn change no pixel: the cell's Cell op can wait for a write that may.
    append(0, 0, SpriteOpKind::Skip, draws, Colour{}, 0);
}

void SpritePainter::addColour(int column, int row, int id, int shade) {
    const int draws = colours_.draws(id) ? 1 : 0;
    if (opaque(column, row)) {
        skip(draws);
        return;
    }
    // Texture noise changes a colour but not its alpha.
    const Colour colour = colours_.colour(id);
    if (resolve_) {
        add(column, row, SpriteOpKind::Put, draws, colour, shade);
    } else {
        add(column, row, SpriteOpKind::Draw, id, Colour{}, shade);
    }
    if (colour.alpha == 255) markOpaque(column, row);
}

void SpritePainter::paint(int column, int row, std::span<const SpriteWrite> writes, const CellFaces& faces) {
    const int x = column - kFollowedLeft;
    const int y = row - kFollowedTop;
    if (x < kSpriteReach || x + kSpriteReach > kFollowedWidth || y < kSpriteReach ||
        y + kSpriteReach > kFollowedHeight) {
        for (const SpriteWrite& write : writes)
            addColour(column + write.column, row + write.row, paintId(write.paint, faces),
                      shadeOf(write, faces));
        return;
    }
    // The whole sprite lies in the followed area: addColour's steps without its bounds checks, the
    // id and shade base of each write looked up in tables made once for the sprite (paintId and
    // shadeOf in the order of Paint and ShadeBase), and the shade worked out only for the writes
    // that are recorded.
    const std::array<int, 6> idOf = {faces.overlay != 0 ? faces.overlay : faces.id,
                                     faces.id,
                                     block_id::kDirt,
                                     kGrassSidePseudoId,
                                     block_id::kPlanks,
                                     block_id::kAir};
    const std::array<double, 6> baseOf = {
        faces.top, faces.cell, faces.frontZ, faces.frontX, static_cast<double>(faces.aboveBrightness), 1.0};
    std::uint8_t* const anchor = opaque_.data() + static_cast<std::ptrdiff_t>(y) * kFollowedWidth + x;
    for (const SpriteWrite& write : writes) {
        std::uint8_t& opaque = anchor[write.row * kFollowedWidth + write.column];
        const int id = idOf[static_cast<std::size_t>(write.paint)];
        const int draws = colours_.draws(id) ? 1 : 0;
        if (opaque != 0) {
            skip(draws);
            continue;
        }
        const Colour colour = colours_.colour(id);
        const int shade = static_cast<int>(baseOf[static_cast<std::size_t>(write.base)] * write.factor);
        if (resolve_) {
            add(column + write.column, row + write.row, SpriteOpKind::Put, draws, colour, shade);
        } else {
            add(column + write.column, row + write.row, SpriteOpKind::Draw, id, Colour{}, shade);
        }
        if (colour.alpha == 255) opaque = 1;
    }
}

bool SpritePainter::covered(int column, int row, std::span<const SpriteWrite> writes) const {
    for (const SpriteWrite& write : writes)
        if (!opaque(column + write.column, row + write.row)) return false;
    return true;
}

void SpritePainter::paintCovered(std::span<const SpriteWrite> writes, const CellFaces& faces) {
    int draws = 0;
    for (const SpriteWrite& write : writes)
        draws += colours_.draws(paintId(write.paint, faces)) ? 1 : 0;
    skip(draws);
}

void SpritePainter::paintShared(int column, int row, std::span<const SpriteWrite> writes,
                                const CellFaces& faces, int id) {
    // The one colour is drawn once, before its writes; half transparent, it makes no pixel opaque.
    const int draws = colours_.draws(id) ? 1 : 0;
    if (resolve_) {
        Colour shared = colours_.colour(id);
        shared.alpha = 128;
        for (std::size_t k = 0; k < writes.size(); ++k) {
            const int at = column + writes[k].column;
            const int down = row + writes[k].row;
            const int drawn = k == 0 ? draws : 0;
            if (opaque(at, down)) {
                skip(drawn);
            } else {
                add(at, down, SpriteOpKind::Put, drawn, shared, shadeOf(writes[k], faces));
            }
        }
        return;
    }
    add(column, row, SpriteOpKind::SharedColour, id, Colour{}, 0);
    for (const SpriteWrite& write : writes) {
        if (!opaque(column + write.column, row + write.row))
            add(column + write.column, row + write.row, SpriteOpKind::SharedPut, 0, Colour{},
                shadeOf(write, faces));
    }
}

void SpritePainter::paintFixed(int column, int row, std::span<const SpriteWrite> writes,
                               const CellFaces& faces, Colour colour) {
    list_.fixedSprite = writes;
    bool allOpaque = true;
    for (const SpriteWrite& write : writes)
        allOpaque = allOpaque && opaque(column + write.column, row + write.row);
    if (allOpaque) return; // no random number is drawn for these
    add(column, row, SpriteOpKind::FixedSprite, 0, colour, static_cast<int>(faces.cell));
    if (colour.alpha == 255) {
        for (const SpriteWrite& write : writes)
            markOpaque(column + write.column, row + write.row);
    }
}

void SpritePainter::flicker(int column, int row) {
    // Never passed over: its number decides whether another is drawn.
    add(column, row, SpriteOpKind::Flicker, block_id::kFire, Colour{}, 128);
}

namespace {

// The replay with `colourOf(id)` standing for blockColour(renderer, id, granularity); with `Cells`,
// each pixel that starts to show takes the code of its cell.
template <bool Cells, typename ColourOf>
void replayWith(const SpriteList& list, ImageBuffer& image, MapRenderer& renderer, std::int64_t x0,
                std::int64_t y0, const RowBand& band, ColourOf colourOf) {
    Colour shared;
    CellInHand cell;
    // Random numbers that Put ops stand for, drawn in one jump before the next number is needed.
    std::uint64_t pending = 0;
    for (const SpriteOp& op : list.ops) {
        const std::int64_t column = x0 + op.column;
        const std::int64_t row = y0 + op.row;
        if (op.kind == SpriteOpKind::Put) {
            pending += op.id;
            put<Cells>(image, band, column, row, op.colour, op.shade, cell);
            continue;
        }
        if (op.kind == SpriteOpKind::Skip) {
            pending += op.id;
            continue;
        }
        // Without Cells a Cell op (of a list made for an image that keeps them) falls through to
        // the switch, which passes it over.
        if constexpr (Cells) {
            if (op.kind == SpriteOpKind::Cell) {
                cell = {column, row, op.id};
                continue;
            }
        }
        if (pending != 0) renderer.random.jumpAhead(pending);
        pending = 0;
        switch (op.kind) {
        case SpriteOpKind::Put:
        case SpriteOpKind::Skip:
        case SpriteOpKind::Cell:
            break;
        case SpriteOpKind::Draw:
            put<Cells>(image, band, column, row, colourOf(op.id), op.shade, cell);
            break;
        case SpriteOpKind::SharedColour:
            shared = colourOf(op.id);
            shared.alpha = 128;
            break;
        case SpriteOpKind::SharedPut:
            put<Cells>(image, band, column, row, shared, op.shade, cell);
            break;
        case SpriteOpKind::FixedSprite:
            // The same shades as the cell's own writes: trunc(base x factor) with the base a double.
            for (const SpriteWrite& write : list.fixedSprite) {
                put<Cells>(image, band, column + write.column, row + write.row, op.colour,
                           static_cast<int>(static_cast<double>(op.shade) * write.factor), cell);
            }
            break;
        case SpriteOpKind::Flicker:
            if (renderer.random.next() % 10 > 4)
                put<Cells>(image, band, column, row, colourOf(op.id), op.shade, cell);
            break;
        }
    }
    renderer.random.jumpAhead(pending);
}

} // namespace

void replaySprites(const SpriteList& list, ImageBuffer& image, MapRenderer& renderer, std::int64_t x0,
                   std::int64_t y0, double granularity, RowBand band) {
    // Without texture noise the painter resolved every colour but the fire's, so blockColour is
    // asked only for flickers and for lists recorded with noise.
    const auto colourOf = [&](int id) { return blockColour(renderer, id, granularity); };
    if (image.tracksCells() && list.cells) {
        replayWith<true>(list, image, renderer, x0, y0, band, colourOf);
    } else {
        replayWith<false>(list, image, renderer, x0, y0, band, colourOf);
    }
}

} // namespace ravelin

namespace ravelin {

CrtRandom randomAfter(const SpriteList& list, CrtRandom random) {
    std::uint64_t pending = 0;
    for (const SpriteOp& op : list.ops) {
        switch (op.kind) {
        case SpriteOpKind::Put:
        case SpriteOpKind::Skip:
            pending += op.id;
            break;
        case SpriteOpKind::Draw:
        case SpriteOpKind::SharedColour:
            if (blockColourDraws(op.id)) ++pending;
            break;
        case SpriteOpKind::SharedPut:
        case SpriteOpKind::FixedSprite:
        case SpriteOpKind::Cell:
            break;
        case SpriteOpKind::Flicker:
            random.jumpAhead(pending);
            pending = 0;
            if (random.next() % 10 > 4 && blockColourDraws(op.id)) ++pending;
            break;
        }
    }
    random.jumpAhead(pending);
    return random;
}

} // namespace ravelin
