#pragma once
// Packs the block codes of a deepest tile (see pixel_cells.h) for its block file, and unpacks them.
// The page holds the same unpacking in its script, so every rule here is plain integer arithmetic
// that both give the same results for.
//
// The bytes: one naming the kind of view, then a binary range coder's output (LZMA's coder, with
// 16-bit probabilities). Each pixel, row by row, is told from what its neighbours to the left and
// above already hold:
// - whether nothing was drawn there;
// - on three-dimensional views, whether it continues a neighbour's block (the left pixel's block is
//   one column farther from its top face, the pixel above's one row farther, ...): most pixels do,
//   and the flags' contexts (which neighbour the left and upper pixels continued, and the pixel's
//   place in a 4 x 4 pattern) learn the repeating shape of the blocks' drawings;
// - else its height, as the difference from the median-edge prediction of the heights to its left,
//   above and above left, each bit told by three models mixed with weights that learn: the slopes
//   around the pixel (as lossless image coders do), how far off the neighbours' predictions were,
//   and the bit alone; then its way to the top face, first whether it is the left pixel's.
// Each probability adapts quickly at first and more slowly as it learns (1 / (n + 1.5), n up to 30).
// Against deflating the planes this halves the files of height maps and cave views.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ravelin {

// How the map was drawn: seen from above (every way to the top face is 0) or in three dimensions.
enum class CellsView : std::uint8_t { TopDown = 0, ThreeD = 1 };

inline constexpr int kCellsSide = 256;

// `cells` holds a tile's 256 x 256 codes, row by row (missing ones count as 0).
std::vector<unsigned char> packTileCells(std::span<const std::uint16_t> cells, CellsView view);

// The codes, or nothing when the bytes are not such a tile's: unknown view, a height out of range,
// or bytes cut short or left over.
std::optional<std::vector<std::uint16_t>> unpackTileCells(std::span<const unsigned char> bytes);

} // namespace ravelin
