#include "render/projection/projection_engine.h"

#include "options/render_options.h"
#include "render/projection/diagonal_walk.h"
#include "render/map_renderer.h"
#include "render/projection/projected_cave.h"
#include "world/format/block_ids.h"

namespace ravelin {

namespace {

constexpr std::array<CellKind, 256> kindTable() {
    using namespace block_id;
    std::array<CellKind, 256> kinds{};
    kinds.fill(CellKind::Block);
    kinds[kAir] = CellKind::AirUnderOverlay;
    kinds[kGrass] = CellKind::Grass;
    kinds[kLava] = kinds[kStationaryLava] = CellKind::Lava;
    kinds[kFire] = CellKind::Fire;
    kinds[kTorch] = kinds[kRedstoneTorchOn] = CellKind::Torch;
    kinds[kYellowFlower] = kinds[kRedRose] = kinds[kBrownMushroom] = kinds[kRedMushroom] = CellKind::Plant;
    kinds[kCrops] = kinds[kSignPost] = kinds[kLadder] = kinds[kRedstoneTorchOff] = CellKind::Strip;
    kinds[kWater] = kinds[kStationaryWater] = kinds[kIce] = CellKind::Water;
    return kinds;
}
constexpr std::array<CellKind, 256> kKinds = kindTable();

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
            caveCell(cell, column, row);
            return;
        }
        if (plainlyHidden(renderer_.arrays.blockIds.data(), settings_, cell, fronts)) return;
        CellFaces faces;
        if (!visibleCell(renderer_, settings_, cell, fronts, faces)) return;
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

    const MapRenderer& renderer_;
    const ViewTables& view_;
    const ProjectionSettings settings_;
    SpritePainter painter_;
    const bool cave_;
};

// The straight walk of the oblique view: n counts rows from the front (g from 15 down to 0), m
// counts columns from the left; the front neighbour is the next cell towards the viewer.
struct StraightCell {
    int x;
    int z;
    int g;
    int frontX;
    int frontZ;
};

StraightCell straightCell(bool rotated, bool flipped, int n, int m) {
    if (!rotated && !flipped) return {m, n, n, 0, 1};
    if (rotated && !flipped) return {n, 15 - m, n, 1, 0};
    if (!rotated) return {15 - m, n, 15 - n, 0, -1};
    return {n, m, 15 - n, -1, 0};
}

} // namespace

void recordView(SpriteList& sprites, const MapRenderer& renderer, const RenderOptions& options,
                const ViewTables& view) {
    ViewRecorder recorder(sprites, renderer, options, view);
    // Layer 128 lies above the chunk and holds only air; in cave mode its cells still colour the
    // background, and otherwise the walk starts at the highest block.
    const int topLayer = firstWalkedLayer(renderer, options);
    if (view.walk == ViewWalk::Diagonal) {
        walkDiagonalCells(options, topLayer,
                          [&](const DiagonalCell& at) { recorder.cell(at.cell, at.g, at.m, at.fronts); });
        return;
    }
    const bool rotated = options.rotate == 1;
    const bool flipped = options.flip == 1;
    for (int y = topLayer; y >= 0; --y) {
        for (int step = 0; step < 16; ++step) {
            const int n = flipped ? step : 15 - step;
            for (int m = 0; m < 16; ++m) {
                const StraightCell at = straightCell(rotated, flipped, n, m);
                const CellPosition front{at.x + at.frontX, at.z + at.frontZ, y};
                recorder.cell(CellPosition{at.x, at.z, y}, at.g, m, std::span<const CellPosition>(&front, 1));
            }
        }
    }
}

} // namespace ravelin
