// Block colours from a tile table filled by hand: the average, the random texel, the fixed
// torch colours and the ids without a tile, and how each uses the shared generator.

#include "render/colour/block_colour.h"
#include "render/colour/block_tables.h"
#include "render/colour/crt_random.h"
#include "render/map_renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ravelin {
namespace {

// Every tile gets an average (t, 100, 200, 77) and texels whose colour tells their entry:
// (entry low byte, t, 255 - entry low byte, 255).
class BlockColourTest : public testing::Test {
  protected:
    BlockColourTest() {
        for (int t = 0; t < kTileCount; ++t) {
            renderer.tile(t, 0) = Colour{static_cast<std::uint8_t>(t), 100, 200, 77};
            for (int e = 1; e < kTileEntries; ++e)
                renderer.tile(t, e) = texelFor(t, e);
        }
    }
    static Colour texelFor(int t, int entry) {
        const auto low = static_cast<std::uint8_t>(entry & 0xFF);
        return Colour{low, static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(255 - low), 255};
    }

    MapRenderer renderer;
    CrtRandom reference; // the same generator, to know what the renderer drew
};

TEST(CrtRandom, DrawsTheClassicSequence) {
    CrtRandom random;
    EXPECT_EQ(random.next(), 41);
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);
}

TEST(CrtRandom, JumpingAheadLandsWhereStepsLand) {
    // Counts around the powers of two that the squaring walks through, and a long one that
    // wraps the 32-bit state many times.
    for (const std::uint64_t steps :
         {0ull, 1ull, 2ull, 3ull, 7ull, 8ull, 255ull, 256ull, 1000ull, 65537ull, 5000011ull}) {
        for (const std::uint32_t start : {1u, 0u, 0xFFFFFFFFu, 123456789u}) {
            CrtRandom stepped(start);
            for (std::uint64_t k = 0; k < steps; ++k)
                stepped.next();
            CrtRandom jumped(start);
            jumped.jumpAhead(steps);
            ASSERT_EQ(jumped.state(), stepped.state()) << steps << " steps from " << start;
            EXPECT_EQ(jumped.next(), stepped.next());
        }
    }
    // The period is 2^32: a full turn comes back to the start.
    CrtRandom turned(42);
    turned.jumpAhead(std::uint64_t{1} << 32);
    EXPECT_EQ(turned.state(), 42u);
}

TEST_F(BlockColourTest, GranularityZeroGivesTheAverageAndStillDraws) {
    struct Case {
        int id;
        int tile;
        std::uint8_t alpha;
    };
    const Case cases[] = {{1, 1, 255},  {9, 253, 51},   {block_registry::lookId(160), 53, 100},
                          {20, 49, 64}, {27, 179, 180}, {51, 255, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(blockColour(renderer, c.id, 0.0),
                  (Colour{static_cast<std::uint8_t>(c.tile), 100, 200, c.alpha}));
        reference.next();
    }
    // one draw per call: both generators are at the same place
    EXPECT_EQ(renderer.random.next(), reference.next());
}

TEST_F(BlockColourTest, GranularityEightGivesTheDrawnTexel) {
    // The first draws are 41, 18467 and 6334: texels 1 + 41, 1 + 18467 % 256 = 36, 1 + 6334 % 256 = 191.
    const int expectedEntries[] = {42, 36, 191};
    for (const int entry : expectedEntries) {
        const Colour texel = texelFor(2, entry);
        EXPECT_EQ(blockColour(renderer, 3, 8.0), (Colour{texel.red, texel.green, texel.blue, 255})) << entry;
        reference.next();
    }
    // Water gets its texel's colour with the water's own alpha.
    const Colour texel = texelFor(253, 1 + reference.next() % 256);
    EXPECT_EQ(blockColour(renderer, 9, 8.0), (Colour{texel.red, texel.green, texel.blue, 51}));
}

TEST_F(BlockColourTest, MiddleGranularityMixesAverageAndTexel) {
    const Colour base{12, 100, 200, 255}; // tile 12's average with the rose's alpha
    const Colour texel = texelFor(12, 42);
    const Colour mixed = blockColour(renderer, 38, 4.0);
    EXPECT_EQ(mixed, blendTexel(base, texel, 0.5));
    EXPECT_NE(mixed, base);
    EXPECT_NE(mixed, (Colour{texel.red, texel.green, texel.blue, 255}));
}

TEST_F(BlockColourTest, TransparentTexelLeavesTheAverage) {
    renderer.tile(53, 42) = Colour{9, 9, 9, 0}; // a hole in the leaves, where the first draw lands
    EXPECT_EQ(blockColour(renderer, block_registry::lookId(160), 8.0), (Colour{53, 100, 200, 100}));
}

TEST_F(BlockColourTest, TorchesHaveFixedColoursAndDrawNothing) {
    for (const double granularity : {0.0, 4.0, 8.0}) {
        EXPECT_EQ(blockColour(renderer, 50, granularity), (Colour{255, 255, 50, 255}));
        EXPECT_EQ(blockColour(renderer, 76, granularity), (Colour{255, 0, 0, 255}));
    }
    EXPECT_EQ(renderer.random.next(), 41); // still the first draw
}

TEST_F(BlockColourTest, GrassSideTakesTileThreeOpaque) {
    EXPECT_EQ(blockColour(renderer, kGrassSidePseudoId, 0.0), (Colour{3, 100, 200, 255}));
    const Colour texel = texelFor(3, 1 + 18467 % 256);
    EXPECT_EQ(blockColour(renderer, kGrassSidePseudoId, 8.0), (Colour{texel.red, texel.green, texel.blue, 255}));
}

TEST_F(BlockColourTest, IdsWithoutATileAreTransparentBlackAndDrawNothing) {
    for (const int id : {0, 6, 17, 36, 63, 68, 123, 127, 147, 163, 251, 255, -1, 256, 1002, 1004}) {
        EXPECT_EQ(blockColour(renderer, id, 8.0), (Colour{0, 0, 0, 0})) << id;
    }
    EXPECT_EQ(renderer.random.next(), 41);
}

} // namespace
} // namespace ravelin
