/*
 * Checks, on chunk coordinates alone and without drawing, how large the image becomes, where each
 * chunk lands in it and in which order the chunks are drawn. The helpers build the inputs: an
 * Extent from two corners, options from style, rotate and flip, and chunk records from coordinate
 * pairs. The isometric style also needs a SlantedExtent, which has to come from the same chunks,
 * extent and options as the call that uses it. Tests that leave the isometric style out pass an
 * empty one.
 */
#include "options/render_options.h"
#include "render/map_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace ravelin {
namespace {

// Two opposite corners are enough, and both ends count: extentOf(-2, 1, 0, 2) covers 4 chunks in x
// and 3 in z.
Extent extentOf(int minX, int maxX, int minZ, int maxZ) {
    Extent extent;
    extent.takeIn(minX, minZ);
    extent.takeIn(maxX, maxZ);
    return extent;
}

RenderOptions styled(int style, int rotate = 0, int flip = 0) {
    RenderOptions options;
    options.style = style;
    options.rotate = rotate;
    options.flip = flip;
    return options;
}

// The slanted extent of a set of chunks, as the driver computes it.
SlantedExtent slantedOf(const std::vector<std::pair<int, int>>& chunks, const Extent& extent,
                        const RenderOptions& options) {
    // Differences and sums are taken after the chunk is turned, so the result fits only the rotate
    // and flip given here and has to be computed again for another turn.
    SlantedExtent slanted;
    for (auto [x, z] : chunks) {
        const TurnedChunk turned = turnedChunk(x, z, extent, options);
        const int difference = static_cast<int>(turned.x - turned.z);
        const int sum = static_cast<int>(turned.x + turned.z);
        slanted.minDifference = std::min(slanted.minDifference, difference);
        slanted.maxDifference = std::max(slanted.maxDifference, difference);
        slanted.minSum = std::min(slanted.minSum, sum);
        slanted.maxSum = std::max(slanted.maxSum, sum);
    }
    return slanted;
}

TEST(ImageSize, OneChunkInEveryStyle) {
    const Extent one = extentOf(0, 0, 0, 0);
    struct Case {
        int style, rotate;
        std::int64_t width, height;
    };
    // The oblique style appears twice because its height depends on the rotation: 145 rows
    // unturned, 144 rotated.
    const Case cases[] = {
        {kStyleNormal, 0, 16, 16},        {kStyleHeightColour, 0, 16, 16}, {kStyleHeightGray, 1, 16, 16},
        {kStyleSlice, 1, 16, 16},         {kStyleOblique, 0, 16, 145},     {kStyleOblique, 1, 16, 144},
        {kStyleObliqueAngled, 0, 32, 304}, {kStyleIsometric, 0, 64, 512},
    };
    for (const Case& c : cases) {
        const RenderOptions options = styled(c.style, c.rotate);
        const ImageSize size = imageSize(options, one, slantedOf({{0, 0}}, one, options));
        EXPECT_EQ(size.width, c.width) << "style " << c.style << " rotate " << c.rotate;
        EXPECT_EQ(size.height, c.height) << "style " << c.style << " rotate " << c.rotate;
    }
}

TEST(ImageSize, NormalMapOfSeveralChunksAndItsRotation) {
    // Four chunks in x and three in z at 16 pixels each give 64 x 48; rotating swaps the two
    // sides.
    const Extent extent = extentOf(-2, 1, 0, 2);
    const ImageSize plain = imageSize(styled(kStyleNormal), extent, {});
    EXPECT_EQ(plain.width, 64);
    EXPECT_EQ(plain.height, 48);
    const ImageSize rotated = imageSize(styled(kStyleNormal, 1), extent, {});
    EXPECT_EQ(rotated.width, 48);
    EXPECT_EQ(rotated.height, 64);
    // The slice is never turned.
    const ImageSize slice = imageSize(styled(kStyleSlice, 1, 1), extent, {});
    EXPECT_EQ(slice.width, 64);
    EXPECT_EQ(slice.height, 48);
}

TEST(ImageSize, HugeExtentsDoNotOverflow) {
    // Both ends count, so the range holds 2,000,001 chunks and each side is 32,000,016 pixels.
    const Extent extent = extentOf(-1000000, 1000000, -1000000, 1000000);
    const ImageSize size = imageSize(styled(kStyleNormal), extent, {});
    EXPECT_EQ(size.width, 2000001LL * 16);
    EXPECT_EQ(size.height, 2000001LL * 16);
}

TEST(ChunkSpot, TopDownPlacementFollowsRotateAndFlip) {
    const Extent extent = extentOf(-2, 1, 0, 2);
    EXPECT_EQ(chunkSpot(-2, 0, styled(kStyleNormal), extent, {}).column, 0);
    // Rotated, the column counts down from the largest z and the row up from the smallest x: (2 -
    // 0) x 16 = 32 and (-2 + 2) x 16 = 0.
    const ChunkSpot rotated = chunkSpot(-2, 0, styled(kStyleNormal, 1), extent, {});
    EXPECT_EQ(rotated.column, 32);
    EXPECT_EQ(rotated.row, 0);
    // Flipping reverses both axes, so the chunk with the largest x and z moves to the top left
    // corner.
    const ChunkSpot flipped = chunkSpot(1, 2, styled(kStyleNormal, 0, 1), extent, {});
    EXPECT_EQ(flipped.column, 0);
    EXPECT_EQ(flipped.row, 0);
    // With both set, the column counts z upwards and the row counts x down from its maximum: (1 +
    // 2) x 16 = 48.
    const ChunkSpot both = chunkSpot(-2, 0, styled(kStyleOblique, 1, 1), extent, {});
    EXPECT_EQ(both.column, 0);
    EXPECT_EQ(both.row, 48);
    // The slice ignores both for placement.
    const ChunkSpot slice = chunkSpot(1, 2, styled(kStyleSlice, 1, 1), extent, {});
    EXPECT_EQ(slice.column, 48);
    EXPECT_EQ(slice.row, 32);
}

TEST(ChunkSpot, IsometricChunksLandOnOddColumnsInsideTheImage) {
    // Negative and positive coordinates are mixed so that an offset missing from the placement
    // would push some chunk out of the image.
    const Extent extent = extentOf(-3, 2, -1, 4);
    std::vector<std::pair<int, int>> chunks;
    for (int x = -3; x <= 2; ++x)
        for (int z = -1; z <= 4; ++z) chunks.emplace_back(x, z);
    for (int rotate = 0; rotate <= 1; ++rotate) {
        for (int flip = 0; flip <= 1; ++flip) {
            const RenderOptions options = styled(kStyleIsometric, rotate, flip);
            const SlantedExtent slanted = slantedOf(chunks, extent, options);
            const ImageSize size = imageSize(options, extent, slanted);
            for (auto [x, z] : chunks) {
                // The remainder check below also rules out negative columns, because % keeps the
                // sign of the dividend.
                const ChunkSpot spot = chunkSpot(x, z, options, extent, slanted);
                // The isometric footprint: columns x0 - 1 to x0 + 62, rows y0 + 1 to y0 + 289.
                EXPECT_EQ(spot.column % 32, 1);
                EXPECT_GE(spot.column - 1, 0);
                EXPECT_LT(spot.column + 62, size.width);
                EXPECT_GE(spot.row + 1, 0);
                EXPECT_LT(spot.row + 289, size.height);
            }
        }
    }
}

// drawingOrder returns positions in this vector, not records, so the tests look the coordinates up
// through them.
std::vector<ChunkEntry> recordsAt(const std::vector<std::pair<int, int>>& chunks) {
    std::vector<ChunkEntry> records;
    for (auto [x, z] : chunks) {
        ChunkEntry entry;
        entry.first = x;
        entry.second = z;
        entry.valid = 1;
        records.push_back(entry);
    }
    return records;
}

TEST(DrawingOrder, ChunksLowestInTheImageComeFirst) {
    // First and last place are unique under each key checked: z is 0, 2, 1, 3, x is 0, 0, 5, -3
    // and x - z is 0, -2, 4, -6. The two chunks at x 0 tie in the middle, where nothing is
    // asserted.
    const auto records = recordsAt({{0, 0}, {0, 2}, {5, 1}, {-3, 3}});
    // Unturned maps: the key is z, sorted ascending and then reversed.
    const auto plain = drawingOrder(records, styled(kStyleOblique));
    EXPECT_EQ(records[plain.front()].second, 3);
    EXPECT_EQ(records[plain.back()].second, 0);
    // Flipped: descending, reversed, so the smallest z comes first.
    const auto flipped = drawingOrder(records, styled(kStyleOblique, 0, 1));
    EXPECT_EQ(records[flipped.front()].second, 0);
    // Rotated: the key is x.
    const auto rotated = drawingOrder(records, styled(kStyleOblique, 1));
    EXPECT_EQ(records[rotated.front()].first, 5);
    EXPECT_EQ(records[rotated.back()].first, -3);
    // Isometric, unturned: larger d = x - z comes first in the sort, so the smallest d is drawn first.
    const auto isometric = drawingOrder(records, styled(kStyleIsometric));
    // The first is chunk (-3, 3) with -3 - 3 = -6, the last is (5, 1) with 5 - 1 = 4.
    EXPECT_EQ(records[isometric.front()].first - records[isometric.front()].second, -6);
    EXPECT_EQ(records[isometric.back()].first - records[isometric.back()].second, 4);
}

} // namespace
} // namespace ravelin
