#pragma once
// Which block made each pixel of a map, kept beside its colours for the web map, which shows the
// block under the pointer. A pixel's code names the block's height and the way from the pixel to
// the pixel where the block's top face is drawn: with the map's projection, that leads back to the
// block's x and z in any style.
//
// 0: nothing was drawn there. Else the high byte is y + 1 and the low byte holds the columns (high
// nibble) and rows (low nibble) from the pixel to the top face, each plus 8.

#include <cstdint>

namespace ravelin {

// The farthest a pixel of a block's drawing lies from its top face, in columns or rows.
inline constexpr int kCellReach = 7;

constexpr std::uint16_t pixelCellCode(int y, int toTopColumn, int toTopRow) {
    return static_cast<std::uint16_t>(((y + 1) << 8) | ((toTopColumn + 8) << 4) | (toTopRow + 8));
}

struct PixelCell {
    int y;
    int toTopColumn;
    int toTopRow;
};

// The code read back; only for a code other than 0.
constexpr PixelCell pixelCellOf(std::uint16_t code) {
    return {(code >> 8) - 1, ((code >> 4) & 0xF) - 8, (code & 0xF) - 8};
}

// The code of the same pixel in a map mirrored left to right.
constexpr std::uint16_t mirroredCellCode(std::uint16_t code) {
    if (code == 0) return 0;
    const PixelCell cell = pixelCellOf(code);
    return pixelCellCode(cell.y, -cell.toTopColumn, cell.toTopRow);
}

} // namespace ravelin
