// A chunk whose footprint crosses the image's edges: the pixels inside are exactly those of the same
// chunk drawn whole, and nothing outside is written. Colours keep their random texels, so the drawing
// must draw them for the pixels it drops too.

#include "projection_fixture.h"

namespace ravelin::test {
namespace {

using ViewClipping = ProjectionTest;

TEST_F(ViewClipping, PixelsInsideTheImageMatchTheUnclippedDrawing) {
    // A stone tile of 256 different texels, mixed in fully: each draw of stone gives another colour.
    for (int entry = 1; entry < kTileEntries; ++entry)
        renderer.tile(1, entry) =
            Colour{static_cast<std::uint8_t>(entry), static_cast<std::uint8_t>(255 - entry), 90, 255};
    fillLayers(0, 50, 1);
    fillLayers(51, 51, 2);
    setBlock(3, 4, 52, 51); // fire flickers with the same generator
    setBlock(8, 8, 52, 1);
    openSkyFrom(52);

    for (const ViewFrame& frame : {kObliqueFrame, kObliqueAngledFrame, kIsometricFrame}) {
        for (const Turn turn : kTurns) {
            RenderOptions options;
            options.style = frame.style;
            options.rotate = turn.rotate;
            options.flip = turn.flip;
            options.granularity = 8.0;
            const std::string context = "style " + std::to_string(frame.style) + ", " + describe(turn);

            MapRenderer whole;
            whole.arrays = renderer.arrays;
            whole.tileColours = renderer.tileColours;
            constexpr int kBorder = 300;
            ImageBuffer big(frame.width + 2 * kBorder, frame.height + 2 * kBorder);
            drawProjection(big, whole, kBorder, kBorder, options);

            MapRenderer clipped;
            clipped.arrays = renderer.arrays;
            clipped.tileColours = renderer.tileColours;
            const int left = -frame.width / 3;
            const int top = -frame.height / 3;
            ImageBuffer small(frame.width / 2, frame.height / 2);
            drawProjection(small, clipped, left, top, options);

            int differing = 0;
            for (int row = 0; row < small.height(); ++row)
                for (int column = 0; column < small.width(); ++column)
                    if (small.get(column, row) != big.get(column - left + kBorder, row - top + kBorder))
                        ++differing;
            EXPECT_EQ(differing, 0) << context;
            // Both runs drew the same numbers: the generators end in the same state.
            EXPECT_EQ(clipped.random.next(), whole.random.next()) << context;
        }
    }
}

} // namespace
} // namespace ravelin::test
