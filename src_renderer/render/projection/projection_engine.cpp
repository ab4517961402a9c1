#include "render/projection/projection_engine.h"

#include "options/render_options.h"
#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "render/projection/cell_candidates.h"
#include "render/projection/projected_cave.h"
#include "world/format/block_ids.h"
#include "world/model/block_registry.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ravelin {

namespace {

constexpr CellKind kindOf(block_registry::Shape shape) {
    using block_registry::Shape;
    switch (shape) {
    case Shape::Cube:
        return CellKind::Block;
    case Shape::Grass:
        return CellKind::Grass;
    case Shape::Water:
        return CellKind::Water;
    case Shape::Lava:
        return CellKind::Lava;
    case Shape::Fire:
        return CellKind::Fire;
    case Shape::Torch:
        return CellKind::Torch;
    case Shape::Plant:
        return CellKind::Plant;
    case Shape::Strip:
        return CellKind::Strip;
    }
    return CellKind::Block;
}

constexpr std::array<CellKind, block_registry::kCellIdCount> kindTable() {
    std::array<CellKind, block_registry::kCellIdCount> kinds{};
    kinds.fill(CellKind::Block);
    for (const block_registry::Block& block : block_registry::kBlocks)
        kinds[static_cast<std::size_t>(block.id)] = kindOf(block.shape);
    // Air draws only the flat overlay above it, if any.
    kinds[block_id::kAir] = CellKind::AirUnderOverlay;
    return kinds;
}
constexpr std::array<CellKind, block_registry::kCellIdCount> kKinds = kindTable();

// With Cells, each cell whose writes may change a pixel is named before them (a Cell op); the
// recording of a map that does not keep them stays as lean as ever.
template <bool Cells>
class ViewRecorder {
  public:
    ViewRecorder(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options,
                 const ViewTables& view)
        : renderer_(renderer), view_(view), settings_(options),
          painter_(sprites, renderer, options.granularity), cave_(options.cave != 0) {}

    void cell(CellPosition cell, int g, int m, std::span<const CellPosition> fronts) {
        const int column = view_.columnPerG * g + view_.columnPerM * m;
        const int row = view_.firstRow + view_.rowPerG * g + view_.rowPerM * m + view_.rowPerY * cell.y;
        if (cave_) {
            if constexpr (Cells)
                painter_.cellBegins(column + view_.topFace.column, row + view_.topFace.row, cell.y);
            caveCell(cell, column, row);
            return;
        }
        CellFaces faces;
        if (coveredCell(cell, column, row, faces)) return;
        if constexpr (Cells)
            painter_.cellBegins(column + view_.topFace.column, row + view_.topFace.row, cell.y);
        // The walk passes only the cells that visibleCell draws.
        shownCellFaces(renderer_, settings_, cell, fronts, faces);
        const CellKind kind = kKinds[static_cast<std::size_t>(faces.id)];
        const std::span<const SpriteWrite> sprite = view_.sprites[static_cast<std::size_t>(kind)];
        if (kind == CellKind::Fire && view_.fireFlickers) {
            for (const SpriteWrite& pixel : sprite)
                painter_.flicker(column + pixel.column, row + pixel.row);
        } else if (kind == CellKind::Water) {
            const bool shows = view_.water == WaterRule::Surface
                                   ? faces.aboveId == block_id::kAir
                                   : diagonalWaterShows(renderer_, cell, faces.aboveId);
            if (shows) painter_.paintShared(column, row, sprite, faces, faces.id);
        } else {
            painter_.paint(column, row, sprite, faces);
        }
    }

  private:
    // A cell that visibleCell draws (the walk passes no other) whose sprite falls wholly on pixels
    // the chunk has already made opaque: its random numbers are recorded from its ids, without the
    // brightnesses. Fire and water are left to the full path: each of their pixels is its own case.
    bool coveredCell(CellPosition cell, int column, int row, CellFaces& faces) {
        const ChunkVolume& volume = renderer_.arrays;
        const std::size_t index = volume.index(cell.x, cell.y, cell.z);
        const int id = volume.blockIds[index];
        const CellKind kind = kKinds[static_cast<std::size_t>(id)];
        if (kind == CellKind::Fire || kind == CellKind::Water) return false;
        const std::span<const SpriteWrite> sprite = view_.sprites[static_cast<std::size_t>(kind)];
        if (!painter_.covered(column, row, sprite)) return false;
        faces.id = id;
        faces.overlay = overlayId(cell.y < volume.maxY() ? volume.blockIds[ChunkVolume::indexAbove(index)]
                                                         : block_id::kAir);
        painter_.paintCovered(sprite, faces);
        return true;
    }

    // Cave mode colours every cell of the walk, hidden or not, by the light in it.
    void caveCell(CellPosition cell, int column, int row) {
        if (view_.caveRule == CaveRule::Diagonal) {
            paintDiagonalCaveCell(painter_, renderer_, cell, column, row, view_.cave);
            return;
        }
        const int level = obliqueCaveLevel(renderer_, cell);
        CellFaces faces;
        faces.cell = 4 * level + 128;
        painter_.paintFixed(column, row, view_.cave, faces, obliqueCaveColour(level, cell.y));
    }

  public:
    const ProjectionSettings& settings() const { return settings_; }

  private:
    const MapRenderer& renderer_;
    const ViewTables& view_;
    const ProjectionSettings settings_;
    SpritePainter painter_;
    const bool cave_;
};

// A place of the walk within a layer: the column, and g and m, which place its sprite.
struct WalkPlace {
    int x;
    int z;
    int g;
    int m;
};

// The order in which a view walks the columns of every layer, and where the fronts of a cell lie.
struct WalkOrder {
    std::array<WalkPlace, 256> places;
    FrontOffsets fronts;
};

// The straight walk of the oblique view: n counts rows from the front (g from 15 down to 0), m
// counts columns from the left; the front neighbour is the next cell towards the viewer.
WalkOrder straightOrder(bool rotated, bool flipped) {
    WalkOrder order{};
    std::size_t k = 0;
    for (int step = 0; step < 16; ++step) {
        const int n = flipped ? step : 15 - step;
        for (int m = 0; m < 16; ++m) {
            if (!rotated && !flipped)
                order.places[k++] = {m, n, n, m};
            else if (rotated && !flipped)
                order.places[k++] = {n, 15 - m, n, m};
            else if (!rotated)
                order.places[k++] = {15 - m, n, 15 - n, m};
            else
                order.places[k++] = {n, m, 15 - n, m};
        }
    }
    const CellPosition front = !rotated && !flipped ? CellPosition{0, 1, 0}
                               : !flipped           ? CellPosition{1, 0, 0}
                               : !rotated           ? CellPosition{0, -1, 0}
                                                    : CellPosition{-1, 0, 0};
    order.fronts = {{front, CellPosition{}}, 1};
    return order;
}

// The oblique-angled and isometric views turn the chunk by an eighth of a turn: m from the nearest
// diagonal to the farthest, then n along it. g and m place a cell: the sprite's column grows with
// g + m, its row with g - m. The front z neighbour shows on the sprite's lower left, the front x
// neighbour on its lower right.
WalkOrder diagonalOrder(bool rotated, bool flipped) {
    WalkOrder order{};
    const bool ascending = rotated && !flipped;
    std::size_t k = 0;
    for (int m = 0; m < 16; ++m) {
        for (int step = 0; step < 16; ++step) {
            const int n = ascending ? step : 15 - step;
            int x = 15 - n;
            const int z = flipped ? m : 15 - m;
            int g = n;
            if (rotated && !flipped) {
                g = 15 - n;
            } else if (rotated) {
                x = n;
            }
            order.places[k++] = {x, z, g, m};
        }
    }
    order.fronts = {{CellPosition{0, flipped ? -1 : 1, 0}, CellPosition{rotated ? 1 : -1, 0, 0}}, 2};
    return order;
}

// Walks the layers from `topLayer` down and, in each, the places in order; `only`, when given,
// names the places of each layer to visit (bit k of word k / 64 for place k).
template <typename Visit>
void walkLayers(const WalkOrder& order, int topLayer, const std::array<std::uint64_t, 4>* only, Visit visit) {
    std::array<CellPosition, 2> fronts{};
    const auto visitPlace = [&](std::size_t k, int y) {
        const WalkPlace& place = order.places[k];
        for (int f = 0; f < order.fronts.count; ++f) {
            const CellPosition& offset = order.fronts.offsets[static_cast<std::size_t>(f)];
            fronts[static_cast<std::size_t>(f)] = {place.x + offset.x, place.z + offset.z, y};
        }
        visit(CellPosition{place.x, place.z, y}, place.g, place.m,
              std::span<const CellPosition>(fronts.data(), static_cast<std::size_t>(order.fronts.count)));
    };
    for (int y = topLayer; y >= 0; --y) {
        if (only == nullptr) {
            for (std::size_t k = 0; k < 256; ++k)
                visitPlace(k, y);
            continue;
        }
        for (std::size_t word = 0; word < 4; ++word) {
            for (std::uint64_t bits = only[y][word]; bits != 0; bits &= bits - 1)
                visitPlace(64 * word + static_cast<std::size_t>(__builtin_ctzll(bits)), y);
        }
    }
}

} // namespace

SpotOffset cellAnchor(const ViewTables& view, const RenderOptions& options, CellPosition cell) {
    const bool rotated = options.rotate == 1;
    const bool flipped = options.flip == 1;
    const WalkOrder order =
        view.walk == ViewWalk::Diagonal ? diagonalOrder(rotated, flipped) : straightOrder(rotated, flipped);
    for (const WalkPlace& place : order.places) {
        if (place.x != cell.x || place.z != cell.z) continue;
        return {view.columnPerG * place.g + view.columnPerM * place.m,
                view.firstRow + view.rowPerG * place.g + view.rowPerM * place.m + view.rowPerY * cell.y};
    }
    return {0, 0}; // a cell outside the chunk has no place in the walk
}

SpotOffset cellTopFace(const ViewTables& view, const RenderOptions& options, CellPosition cell) {
    const SpotOffset anchor = cellAnchor(view, options, cell);
    return {anchor.column + view.topFace.column, anchor.row + view.topFace.row};
}

namespace {

template <bool Cells>
void recordWalk(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options,
                const ViewTables& view) {
    ViewRecorder<Cells> recorder(sprites, renderer, options, view);
    // Layer 128 lies above the chunk and holds only air; in cave mode its cells still colour the
    // background, and otherwise the walk starts at the highest block.
    const int topLayer = firstWalkedLayer(renderer, options);
    const bool rotated = options.rotate == 1;
    const bool flipped = options.flip == 1;
    const WalkOrder order =
        view.walk == ViewWalk::Diagonal ? diagonalOrder(rotated, flipped) : straightOrder(rotated, flipped);
    const auto visit = [&](CellPosition cell, int g, int m, std::span<const CellPosition> fronts) {
        recorder.cell(cell, g, m, fronts);
    };
    if (options.cave != 0) {
        // Cave mode colours every cell.
        walkLayers(order, topLayer, nullptr, visit);
        return;
    }
    if (topLayer < 0) return;
    // Only the cells that may show, gathered layer by layer in the walk's order.
    const std::array<LayerBits, 256> candidates =
        candidateCells(renderer.arrays, recorder.settings(), order.fronts);
    std::array<std::array<std::uint64_t, 4>, 128> layers{};
    for (std::size_t k = 0; k < 256; ++k) {
        const WalkPlace& place = order.places[k];
        LayerBits bits = candidates[static_cast<std::size_t>(place.z + 16 * place.x)];
        for (; bits != 0; bits &= bits - 1) {
            const auto low = static_cast<std::uint64_t>(bits);
            const int y = low != 0 ? __builtin_ctzll(low)
                                   : 64 + __builtin_ctzll(static_cast<std::uint64_t>(bits >> 64));
            layers[static_cast<std::size_t>(y)][k / 64] |= std::uint64_t{1} << (k % 64);
        }
    }
    walkLayers(order, std::min(topLayer, 127), layers.data(), visit);
}

} // namespace

void recordView(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options,
                const ViewTables& view) {
    if (sprites.cells) {
        recordWalk<true>(sprites, renderer, options, view);
    } else {
        recordWalk<false>(sprites, renderer, options, view);
    }
}

} // namespace ravelin
