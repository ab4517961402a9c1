// The walk of the views tests only the cells candidateCells names, and takes their faces from
// shownCellFaces, so its masks must name exactly the cells visibleCell draws, with its faces: on chunks of
// random ids (air, rock, glass, water, overlays, flowers, the selected block) for every front layout of the
// views, with and without a selected block.

#include "options/render_options.h"
#include "render/colour/block_tables.h"
#include "render/map_renderer.h"
#include "render/projection/cell_candidates.h"
#include "world/format/block_ids.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ravelin {
namespace {

// Ids that visibleCell tells apart: air, solid, see-through, overlays (snow and a pressure plate),
// plants, water and torches; drawn so that buried, exposed and roofed cells all occur.
std::vector<int> sampleIds() {
    std::vector<int> ids = {block_id::kAir, block_id::kAir, block_id::kAir, 1, 1, 1, 3, 20, 8, 9, 37, 50,
                            // looks and stored ids past a byte: see-through leaves, solid ones
                            block_registry::lookId(160), block_registry::kFirstLaterLook, kCaveFillId, 300, 4095};
    for (int id = 0; id < 256; ++id)
        if (overlayId(id) != 0) ids.push_back(id);
    return ids;
}

TEST(CellCandidates, NameExactlyTheCellsThatVisibleCellDraws) {
    const std::vector<int> palette = sampleIds();
    ASSERT_GT(palette.size(), 12u) << "some id is an overlay";
    std::mt19937 random(11);
    // The straight view's one front along each axis, and the diagonal views' pairs.
    const FrontOffsets layouts[] = {
        {{CellPosition{0, 1, 0}, CellPosition{}}, 1},
        {{CellPosition{1, 0, 0}, CellPosition{}}, 1},
        {{CellPosition{0, -1, 0}, CellPosition{}}, 1},
        {{CellPosition{-1, 0, 0}, CellPosition{}}, 1},
        {{CellPosition{0, 1, 0}, CellPosition{-1, 0, 0}}, 2},
        {{CellPosition{0, -1, 0}, CellPosition{1, 0, 0}}, 2},
        {{CellPosition{0, 1, 0}, CellPosition{1, 0, 0}}, 2},
        {{CellPosition{0, -1, 0}, CellPosition{-1, 0, 0}}, 2},
    };
    MapRenderer renderer;
    renderer.arrays.allocate();
    for (int chunk = 0; chunk < 6; ++chunk) {
        for (std::size_t k = 0; k < 32768; ++k)
            renderer.arrays.blockIds[k] = static_cast<CellId>(palette[random() % palette.size()]);
        for (const int onlyBlock : {0, 1}) {
            RenderOptions options;
            options.style = kStyleIsometric;
            options.onlyBlock = onlyBlock;
            const ProjectionSettings settings(options);
            for (const FrontOffsets& layout : layouts) {
                const auto candidates = candidateCells(renderer.arrays, settings, layout);
                int shown = 0;
                for (int x = 0; x < 16; ++x)
                    for (int z = 0; z < 16; ++z)
                        for (int y = 0; y < 128; ++y) {
                            std::vector<CellPosition> fronts;
                            for (int f = 0; f < layout.count; ++f)
                                fronts.push_back({x + layout.offsets[f].x, z + layout.offsets[f].z, y});
                            CellFaces faces;
                            const bool visible = visibleCell(renderer, settings, {x, z, y}, fronts, faces);
                            const bool named = ((candidates[z + 16 * x] >> y) & 1) != 0;
                            shown += visible;
                            if (visible) {
                                // The walk takes the faces of the cells named without visibleCell's tests.
                                CellFaces shownFaces;
                                shownCellFaces(renderer, settings, {x, z, y}, fronts, shownFaces);
                                EXPECT_TRUE(
                                    shownFaces.id == faces.id && shownFaces.aboveId == faces.aboveId &&
                                    shownFaces.overlay == faces.overlay &&
                                    shownFaces.aboveBrightness == faces.aboveBrightness &&
                                    shownFaces.top == faces.top && shownFaces.cell == faces.cell &&
                                    shownFaces.frontZ == faces.frontZ && shownFaces.frontX == faces.frontX)
                                    << "faces of cell " << x << ", " << z << ", " << y;
                            }
                            ASSERT_EQ(named, visible)
                                << "cell " << x << ", " << z << ", " << y << " of chunk " << chunk
                                << ", only block " << onlyBlock;
                        }
                EXPECT_GT(shown, 100) << "the chunk shows cells";
            }
        }
    }
}

} // namespace
} // namespace ravelin
