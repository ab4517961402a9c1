// Each chunk's own starting state of the random generator: chained over the chunks in drawing
// order it lets every band of the image be drawn on its own, chunk by chunk, and the bands put
// together are the image drawn whole - with texture noise, fire flicker and overlapping sprites.

#include "projection_fixture.h"

#include "render/colour/crt_random.h"
#include "render/projection/projected_views.h"

#include <string>
#include <vector>

namespace ravelin::test {
namespace {

struct PlacedSprites {
    SpriteList sprites;
    std::int64_t x0;
    std::int64_t y0;
};

class ChunkBands : public ProjectionTest {
  protected:
    // Three chunks of ground with fire, water, leaves, flowers and lava on it, each a little
    // different, recorded in the style and placed so that their sprites overlap.
    std::vector<PlacedSprites> recordChunks(const RenderOptions& options) {
        std::vector<PlacedSprites> chunks;
        for (int k = 0; k < 3; ++k) {
            clearChunk();
            fillLayers(0, 40 + 3 * k, 1);
            fillLayers(41 + 3 * k, 41 + 3 * k, 2);
            for (int x = 0; x < 16; x += 3) {
                for (int z = (x + k) % 4; z < 16; z += 4) setBlock(x, z, 42 + 3 * k, 51); // fire
            }
            for (int z = 0; z < 6; ++z) setBlock(10, z, 41 + 3 * k, 9);   // water
            for (int x = 4; x < 8; ++x) setBlock(x, 12, 42 + 3 * k, block_registry::lookId(160)); // oak leaves
            setBlock(14, 14, 42 + 3 * k, 38);                            // a flower
            setBlock(2, 9, 41 + 3 * k, 10);                              // lava
            openSkyFrom(40);
            setLight(3, 3, 43 + 3 * k, 12);
            PlacedSprites placed;
            recordProjection(placed.sprites, renderer, options);
            placed.x0 = 1 + 16 * k;
            placed.y0 = 24 * k;
            chunks.push_back(std::move(placed));
        }
        return chunks;
    }
};

TEST_F(ChunkBands, BandsDrawnChunkByChunkFromEachChunksStateMakeTheWholeImage) {
    for (const int style : {kStyleOblique, kStyleObliqueAngled, kStyleIsometric}) {
        for (const double granularity : {0.0, 3.0}) {
            for (const int cave : {0, 1}) {
                RenderOptions options;
                options.style = style;
                options.granularity = granularity;
                options.cave = cave;
                const std::vector<PlacedSprites> chunks = recordChunks(options);
                const std::string context = "style " + std::to_string(style) + " granularity " +
                                            std::to_string(granularity) + " cave " + std::to_string(cave);

                // Whole, in drawing order, with the run's one generator.
                ImageBuffer whole(120, 400);
                renderer.random = CrtRandom{};
                for (const PlacedSprites& chunk : chunks)
                    replaySprites(chunk.sprites, whole, renderer, chunk.x0, chunk.y0, granularity);

                // Every chunk's starting state, chained from the first.
                std::vector<CrtRandom> starts{CrtRandom{}};
                for (const PlacedSprites& chunk : chunks) starts.push_back(randomAfter(chunk.sprites, starts.back()));
                EXPECT_EQ(starts.back(), renderer.random) << context;

                // Band by band: bands of 37 rows, so that sprites and chunks straddle their edges.
                ImageBuffer banded(120, 400);
                for (std::int64_t begin = 0; begin < banded.height(); begin += 37) {
                    for (std::size_t k = 0; k < chunks.size(); ++k) {
                        renderer.random = starts[k];
                        replaySprites(chunks[k].sprites, banded, renderer, chunks[k].x0, chunks[k].y0, granularity,
                                      RowBand{begin, begin + 37});
                    }
                }
                ASSERT_TRUE(whole.pixels() == banded.pixels()) << context;
            }
        }
    }
}

// A flicker decides from its own number whether a colour is drawn after it, so the state after a
// chunk with fire depends on the state it starts from; without fire it is a plain jump.
TEST_F(ChunkBands, TheStateAfterAChunkFollowsItsStartingState) {
    RenderOptions options;
    options.style = kStyleIsometric;
    const std::vector<PlacedSprites> chunks = recordChunks(options);
    for (const std::uint32_t seed : {1u, 2u, 77777u, 0xDEADBEEFu}) {
        renderer.random = CrtRandom(seed);
        ImageBuffer image(120, 400);
        replaySprites(chunks[0].sprites, image, renderer, chunks[0].x0, chunks[0].y0, 0.0);
        EXPECT_EQ(randomAfter(chunks[0].sprites, CrtRandom(seed)), renderer.random) << seed;
    }
}

} // namespace
} // namespace ravelin::test
