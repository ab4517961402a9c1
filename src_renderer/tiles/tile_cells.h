#pragma once
// The blocks under the pixels of a deepest tile, for the page to show where the pointer rests:
// <layer folder>/cells/<x>/<y>.js, a script that hands the page the tile's block codes (see
// pixel_cells.h), compressed. A script, not data fetched, because a page opened from file:// may
// load scripts but may neither fetch files nor read a tile's pixels.
//
// The script is UTF-16 with a byte order mark. Its call names the layer, the tile, the count of
// deflated bytes (zlib's format) and a string of them, 15 bits a character. They inflate to a byte
// naming the layout, then the heights and the ways to the top faces, 256 x 256 bytes of each. The
// heights are stored as PNG's Paeth filter leaves them: they change little from pixel to pixel, so
// what is left is mostly 0. Layout 0 puts the heights first and the ways after them, which packs
// maps seen from above best (their ways are all the same); layout 1 puts each pixel's height beside
// its way, which packs the three-dimensional views best (both repeat with each block's drawing).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravelin {

std::string tileCellsPath(const std::string& layerFolder, std::int64_t x, std::int64_t y);

enum class CellsLayout : std::uint8_t { Planes = 0, Pairs = 1 };

// The script for tile (x, y) of layer `layer`; `cells` holds its 256 x 256 codes, row by row.
std::string tileCellsScript(const std::string& layer, std::int64_t x, std::int64_t y,
                            std::span<const std::uint16_t> cells, CellsLayout layout);

// The codes a script holds, or nothing when it is not one of ours.
std::optional<std::vector<std::uint16_t>> readTileCellsScript(const std::string& script);

} // namespace ravelin
