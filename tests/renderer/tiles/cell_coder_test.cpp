// Packing a tile's block codes: whatever a tile holds comes back the same, and bytes that are not
// a packed tile are refused rather than read as one.

#include "image/pixel_cells.h"
#include "tiles/cell_coder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ravelin {
namespace {

using Codes = std::vector<std::uint16_t>;
// The first factor is widened so that the product, 65,536, is computed as a std::size_t.
constexpr std::size_t kPixels = std::size_t{kCellsSide} * kCellsSide;

// Calls code once per pixel, row by row from the top, so a callback that draws random numbers uses
// them in a fixed pixel order.
Codes tileOf(const std::function<std::uint16_t(int column, int row)>& code) {
    Codes codes(kPixels);
    for (int row = 0; row < kCellsSide; ++row)
        for (int column = 0; column < kCellsSide; ++column)
            codes[static_cast<std::size_t>(row) * kCellsSide + column] = code(column, row);
    return codes;
}

TEST(CellCoder, EveryKindOfTileComesBackAsItWas) {
    std::mt19937 random(7);
    // Gives 0 to below - 1; the fixed seed above keeps failures repeatable.
    const auto any = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    const struct {
        std::string name;
        Codes codes;
    } tiles[] = {
        {"nothing drawn", Codes(kPixels, 0)},
        {"a flat floor", tileOf([](int, int) { return pixelCellCode(63, 0, 0); })},
        {"the highest and lowest heights side by side",
         tileOf([](int column, int row) { return pixelCellCode((column + row) % 2 == 0 ? 254 : 0, 0, 0); })},
        {"every way, even those no view draws", tileOf([](int column, int row) {
             // Put together by hand to reach every low byte. The high byte, the height, runs from
             // 1 to 255 and skips 0, because a code without a height does not come back unchanged.
             return static_cast<std::uint16_t>((((column + row) % 255 + 1) << 8) |
                                               ((column * 7 + row) & 0xFF));
         })},
        {"blocks drawn 4 x 4, with holes", tileOf([](int column, int row) -> std::uint16_t {
             // One 4 x 4 square in five stays empty, so runs of equal blocks are broken by holes.
             if ((column / 4 + row / 4) % 5 == 0) return 0;
             return pixelCellCode(60 + (column / 4) % 8, -(column % 4), -(row % 4));
         })},
        {"noise", tileOf([&](int, int) {
             // A quarter of the pixels are empty, the others take offsets from -7 to 7. The order
             // in which the three arguments are drawn is unspecified, which does no harm: the
             // result is compared with these same codes.
             return any(4) == 0 ? std::uint16_t{0} : pixelCellCode(any(128), any(15) - 7, any(15) - 7);
         })},
        {"a rough slope", tileOf([&](int column, int row) {
             // Near the far corner (255 + 255) / 4 + 1 = 128, and near the origin the sum can be
             // -1; the clamp keeps both within 0 to 127.
             return pixelCellCode(std::clamp((column + row) / 4 + any(3) - 1, 0, 127), 0, 0);
         })},
    };
    for (const auto& tile : tiles) {
        // Each tile goes through both views, whichever it resembles: the view may change the size
        // of the packing but not what comes back.
        for (const CellsView view : {CellsView::TopDown, CellsView::ThreeD}) {
            SCOPED_TRACE(tile.name + (view == CellsView::ThreeD ? ", three-dimensional" : ", top-down"));
            const std::vector<unsigned char> packed = packTileCells(tile.codes, view);
            ASSERT_FALSE(packed.empty());
            // The first byte records the view, which is how unpackTileCells can do without being
            // told.
            EXPECT_EQ(packed[0], static_cast<unsigned char>(view));
            EXPECT_EQ(unpackTileCells(packed), tile.codes);
        }
    }
}

TEST(CellCoder, WhatRepeatsPacksSmall) {
    // A flat floor seen from above, and a floor of blocks drawn 4 x 4 in a 3D view: a few bytes for
    // 65,536 pixels, where the codes themselves take 128 KiB.
    EXPECT_LT(
        packTileCells(tileOf([](int, int) { return pixelCellCode(63, 0, 0); }), CellsView::TopDown).size(),
        64u);
    // The offsets repeat every 4 pixels in both directions, while the height stays the same.
    const Codes floor =
        tileOf([](int column, int row) { return pixelCellCode(63, -(column % 4), -(row % 4)); });
    EXPECT_LT(packTileCells(floor, CellsView::ThreeD).size(), 256u);
}

TEST(CellCoder, ACodeWithoutAHeightNamesNoBlock) {
    Codes codes(kPixels, pixelCellCode(10, 1, 1));
    // The high byte is 0, so there is no height, while the low byte still holds offsets. It comes
    // back as plain 0, and the pixel after it must be unaffected.
    codes[5] = 0x0088;
    const std::optional<Codes> back = unpackTileCells(packTileCells(codes, CellsView::ThreeD));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[5], 0);
    EXPECT_EQ((*back)[6], codes[6]);
}

TEST(CellCoder, BytesThatAreNotAPackedTileAreRefused) {
    std::mt19937 random(11);
    const Codes codes = tileOf(
        [&](int column, int) { return pixelCellCode(static_cast<int>(random() % 100), -(column % 4), 0); });
    const std::vector<unsigned char> packed = packTileCells(codes, CellsView::ThreeD);
    // The untouched bytes have to unpack first; only then do the refusals below come from the one
    // change each makes.
    ASSERT_EQ(unpackTileCells(packed), codes);

    EXPECT_FALSE(unpackTileCells({}).has_value());
    std::vector<unsigned char> unknownView = packed;
    // 2 names no view, so the rest of the bytes, though intact, must not be read.
    unknownView[0] = 2;
    EXPECT_FALSE(unpackTileCells(unknownView).has_value());
    // One byte too few is refused here and one too many below: the packed data has to end exactly
    // where the tile does.
    EXPECT_FALSE(unpackTileCells(std::vector<unsigned char>(packed.begin(), packed.end() - 1)).has_value());
    std::vector<unsigned char> longer = packed;
    longer.push_back(0);
    EXPECT_FALSE(unpackTileCells(longer).has_value());
    // Bytes of no tile at all: whatever they decode to, reading stops within them or refuses them.
    for (int trial = 0; trial < 20; ++trial) {
        // At least one byte long, so that noise[0] can be set.
        std::vector<unsigned char> noise(1 + random() % 4000);
        for (unsigned char& byte : noise)
            byte = static_cast<unsigned char>(random());
        // Alternates between first bytes 0 and 1, so that the noise is not turned away for its
        // view as the 2 above was.
        noise[0] = static_cast<unsigned char>(trial % 2);
        const std::optional<Codes> read = unpackTileCells(noise);
        // Either outcome passes, but a tile that is accepted must be complete.
        if (read) {
            EXPECT_EQ(read->size(), kPixels);
        }
    }
}

} // namespace
} // namespace ravelin
