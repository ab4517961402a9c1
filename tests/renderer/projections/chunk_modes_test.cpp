// The block filters, the layer filter, cave mode, the wool view and the joke modes, from a decoded
// chunk through its preparation to the drawn pixels.

#include "projection_fixture.h"
#include "raw_chunk.h"

#include "render/top_down/cave_view.h"
#include "render/render_chunk.h"
#include "world/format/chunk_entry.h"

namespace ravelin::test {
namespace {

// render takes a raw chunk all the way to pixels and leaves the prepared ids in the fixture's
// renderer, so idAt tells of the chunk rendered last.
class ChunkModes : public ProjectionTest {
  public:
    // x0 is the image column where the chunk starts. The isometric tests pass 1, because a sprite
    // there reaches one column to the left of its anchor.
    ImageBuffer render(RawChunk& raw, const RenderOptions& options, int width, int height, int x0 = 0) {
        ImageBuffer image(width, height);
        ChunkEntry entry;
        entry.first = x0;
        entry.second = 0;
        renderChunk(image, raw.chunk, renderer, entry, options, nullptr);
        return image;
    }
    // Takes the height last, as setBlock does, while the arrays take it in the middle.
    int idAt(int x, int z, int y) const { return renderer.arrays.at(x, y, z); }

    // Clears every flag, air's included, before setting the given ids. Air is therefore filtered
    // out too: it stays air in an ordinary render but becomes the fill id in cave mode.
    static RenderOptions onlyBlocks(std::initializer_list<int> ids) {
        RenderOptions options;
        options.blockFilter.fill(0);
        for (const int id : ids)
            options.blockFilter[static_cast<std::size_t>(id)] = 1;
        return options;
    }
};

// Rock from y 0 to 63 under open sky.
RawChunk rock() {
    RawChunk raw;
    raw.fillLayers(0, 63, 1);
    raw.skyFrom(64);
    return raw;
}

// Looks at alpha alone, so transparent white and cleared pixels both count as not drawn.
int countOpaqueOrColoured(const ImageBuffer& image) {
    int count = 0;
    for (const Colour& pixel : image.pixels())
        if (pixel.alpha != 0) ++count;
    return count;
}

TEST_F(ChunkModes, OnlyDiamondOreWithoutCaveShowsTheOreAloneOnTheBackground) {
    RawChunk raw = rock();
    raw.setBlock(5, 7, 20, 56);
    RenderOptions options = onlyBlocks({56});

    // Normal map: air removed too, so the ore lies under air without light: B = 4, shade trunc(3.2 + 10).
    expectPixels(render(raw, options, 16, 16), {{5, 7, over(kDiamondOre, 13)}}, true, "normal");
    // The counts are taken after filtering: 16 x 16 x 128 = 32768 cells, less the one ore.
    EXPECT_EQ(renderer.blockCounts[0], 32767u);

    // Isometric: the ore stands alone, every face in the dark of the emptied rock (B = 4).
    RawChunk again = rock();
    again.setBlock(5, 7, 20, 56);
    options.style = kStyleIsometric;
    const DiagonalSpot spot = diagonalSpot(Turn{0, 0}, 5, 7);
    const int column = 1 + 2 * (spot.g + spot.m);
    // The 40 is two rows for each of the 20 layers below the ore.
    const int row = 272 + spot.g - spot.m - 40;
    const ImageBuffer image = render(again, options, kIsometricFrame.width, kIsometricFrame.height, 1);
    // With air on every side, all twelve pixels start from the same brightness and differ only by
    // the factor of their face. The argument true asks that no other pixel be drawn.
    expectPixels(image,
                 {{column, row, over(kDiamondOre, shade(4, 20))},
                  {column - 1, row, over(kDiamondOre, shade(4, 20, 0.95))},
                  {column, row + 1, over(kDiamondOre, shade(4, 20, 0.75))},
                  {column + 1, row + 1, over(kDiamondOre, shade(4, 20, 0.5))},
                  {column - 1, row + 1, over(kDiamondOre, shade(4, 20, 0.6))},
                  {column + 2, row + 1, over(kDiamondOre, shade(4, 20, 0.55))},
                  {column - 1, row + 2, over(kDiamondOre, shade(4, 20, 0.75))},
                  {column + 2, row + 2, over(kDiamondOre, shade(4, 20, 0.5))},
                  {column, row + 2, over(kDiamondOre, shade(4, 20, 0.6))},
                  {column + 1, row + 2, over(kDiamondOre, shade(4, 20, 0.55))},
                  {column + 1, row, over(kDiamondOre, shade(4, 20, 0.8))},
                  {column + 2, row, over(kDiamondOre, shade(4, 20, 0.85))}},
                 true, "isometric");
}

TEST_F(ChunkModes, OnlyDiamondOreInCaveModeFillsEverythingElseAndShowsNothing) {
    const RenderOptions filter = onlyBlocks({56});
    for (const int style : {kStyleNormal, kStyleOblique, kStyleObliqueAngled, kStyleIsometric}) {
        RawChunk raw = rock();
        raw.setBlock(5, 7, 20, 56);
        RenderOptions options = filter;
        options.cave = 1;
        options.style = style;
        // The styles share one renderer, so the counts are cleared to make the numbers below those
        // of a single chunk.
        renderer.blockCounts.fill(0);
        const ImageBuffer image = render(raw, options, 64, 512, style == kStyleIsometric ? 1 : 0);
        EXPECT_EQ(renderer.blockCounts[kCaveFillId], 32767u) << "style " << style;
        EXPECT_EQ(renderer.blockCounts[56], 1u) << "style " << style;
        // No cell is see-through: the top-down view keeps its background, the others only clear theirs.
        EXPECT_EQ(countOpaqueOrColoured(image), 0) << "style " << style;
    }
}

TEST_F(ChunkModes, NotStoneInCaveModeTurnsTheRockIntoHollows) {
    RenderOptions options;
    // Only stone is dropped and air stays allowed, so the rock turns into air; with air filtered
    // out as well it would become the fill id.
    options.blockFilter[1] = 0;
    options.cave = 1;
    RawChunk raw = rock();
    const ImageBuffer map = render(raw, options, 16, 16);
    EXPECT_EQ(idAt(4, 4, 30), 0); // air: the filter keeps air, so no fill
    // The highest cell without sky light is the old rock's top, y 63: level 1 at trunc(31.5 + 64).
    EXPECT_EQ(map.get(9, 2), compositeOver(kTransparentWhite, caveLightColour(1, 0), 95));

    RawChunk again = rock();
    options.style = kStyleIsometric;
    const ImageBuffer image = render(again, options, kIsometricFrame.width, kIsometricFrame.height, 1);
    const DiagonalSpot spot = diagonalSpot(Turn{0, 0}, 0, 15); // the cell nearest the viewer
    // The 126 is 2 x 63, two rows for each layer. The colour and alpha match the top-down view,
    // but they are laid over a cleared pixel and not over transparent white.
    EXPECT_EQ(image.get(1 + 2 * (spot.g + spot.m), 272 + spot.g - spot.m - 126),
              compositeOver(kClear, caveLightColour(1, 0), 95));
}

TEST_F(ChunkModes, OnlyLowLayersInCaveModeFillTheLayersAbove) {
    RenderOptions options;
    // Layers 0 to 60 are kept and 61 to 127 removed. Unlike a block dropped by the block filter, a
    // cell of a removed layer is filled even though air is allowed.
    options.layerFilter.fill(0);
    for (int y = 0; y <= 60; ++y)
        options.layerFilter[static_cast<std::size_t>(y)] = 1;
    options.cave = 1;
    const auto build = [] {
        RawChunk raw = rock();
        raw.setBlock(5, 7, 62, 0); // a hollow in a removed layer
        raw.setBlock(5, 7, 50, 0); // and one below
        return raw;
    };
    RawChunk raw = build();
    const ImageBuffer map = render(raw, options, 16, 16);
    EXPECT_EQ(idAt(5, 7, 62), kCaveFillId);
    EXPECT_EQ(idAt(5, 7, 100), kCaveFillId); // air of a removed layer is filled too
    EXPECT_EQ(idAt(5, 7, 50), 0);
    // The hollow at y 50 is the only one left to draw, at alpha trunc(25 + 64) = 89.
    expectPixels(map, {{5, 7, compositeOver(kTransparentWhite, caveLightColour(1, 0), 89)}}, true,
                 "top-down");

    RawChunk again = build();
    options.style = kStyleObliqueAngled;
    const ImageBuffer image = render(again, options, kObliqueAngledFrame.width, kObliqueAngledFrame.height);
    const DiagonalSpot spot = diagonalSpot(Turn{0, 0}, 5, 7);
    // This is the upper left pixel of the hollow's 2 x 2 sprite, which accounts for the four
    // pixels counted below.
    EXPECT_EQ(image.get(spot.g + spot.m, 144 + spot.g - spot.m - 50),
              compositeOver(kClear, caveLightColour(1, 0), 89));
    EXPECT_EQ(countOpaqueOrColoured(image), 4); // the one hollow's sprite, nothing of the filled layers
}

TEST_F(ChunkModes, WoolViewTurnsEveryBlockIntoTheWoolOfItsDataValue) {
    RawChunk raw;
    raw.setBlock(1, 1, 10, 1); // stone, data value 0: white wool
    raw.setBlock(1, 1, 11, 1);
    raw.setData(1, 1, 11, 14); // data value 14: red wool
    RenderOptions options;
    options.wooloscopy = 1;
    render(raw, options, 16, 16);
    // The look is 128 plus the data value, so 14 gives 142.
    EXPECT_EQ(idAt(1, 1, 10), block_registry::lookId(128));
    EXPECT_EQ(idAt(1, 1, 11), block_registry::lookId(142));
    EXPECT_EQ(idAt(1, 1, 12), 0);
    // Both wools count under the stored id 35 and once more under their own look; the stone they
    // replaced is not counted.
    EXPECT_EQ(renderer.blockCounts[35], 2u);
    EXPECT_EQ(renderer.blockCounts[block_registry::lookId(128)], 1u);
    EXPECT_EQ(renderer.blockCounts[block_registry::lookId(142)], 1u);
    EXPECT_EQ(renderer.blockCounts[1], 0u);
}

TEST_F(ChunkModes, WoolViewWithCakeGivesCakeEverywhere) {
    RawChunk raw;
    raw.setBlock(1, 1, 10, 1);
    raw.setBlock(2, 3, 40, 9);
    RenderOptions options;
    options.wooloscopy = 1;
    // Cake wins over wool when both modes are set, and air still stays air.
    options.foolCake = 1;
    render(raw, options, 16, 16);
    EXPECT_EQ(idAt(1, 1, 10), 92);
    EXPECT_EQ(idAt(2, 3, 40), 92);
    EXPECT_EQ(idAt(2, 3, 41), 0);
    EXPECT_EQ(renderer.blockCounts[92], 2u);
    EXPECT_EQ(renderer.blockCounts[35], 0u);
}

TEST_F(ChunkModes, XrayKeepsOnlyTheBlockUnderTheAirMetOnTheWayDown) {
    RawChunk raw;
    for (int y = 0; y <= 63; ++y)
        raw.setBlock(3, 4, y, 1);
    raw.setBlock(3, 4, 30, 0);
    RenderOptions options;
    options.foolXray = 1;
    render(raw, options, 16, 16);
    // The open air above the ground does not count. Going down, the stone from y 63 to 31 is
    // removed, air is met at y 30, the stone at y 29 is kept and all below it goes too.
    for (int y = 0; y < 128; ++y)
        EXPECT_EQ(idAt(3, 4, y), y == 29 ? 1 : 0) << "y " << y;
}

TEST_F(ChunkModes, UpsideDownPutsTheBedrockAtTheTop) {
    RawChunk raw;
    raw.setBlock(6, 9, 0, 7);
    for (int y = 1; y <= 63; ++y)
        raw.setBlock(6, 9, y, 1);
    RenderOptions options;
    options.foolUpsideDown = 1;
    render(raw, options, 16, 16);
    // Height y moves to 127 - y: the bedrock from 0 to 127, the top stone from 63 to 64, and the
    // air just above it from 64 to 63.
    EXPECT_EQ(idAt(6, 9, 127), 7);
    EXPECT_EQ(idAt(6, 9, 64), 1);
    EXPECT_EQ(idAt(6, 9, 63), 0);
    EXPECT_EQ(idAt(6, 9, 0), 0);
}

} // namespace
} // namespace ravelin::test
