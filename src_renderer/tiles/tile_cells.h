#pragma once
// The blocks under the pixels of a deepest tile, for the page to show where the pointer rests:
// <layer folder>/cells/<x>/<y>.js, a script that hands the page the tile's block codes (see
// pixel_cells.h), compressed. A script, not data fetched, because a page opened from file:// may
// load scripts but may neither fetch files nor read a tile's pixels.
//
// The script is UTF-16 with a byte order mark. Its call names the file's format (kCellsFormat, which
// the page checks), the layer, the tile, the count of packed bytes (cell_coder.h) and a string of
// them, 15 bits a character. The packed bytes do not depend on the format.

#include "tiles/cell_coder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravelin {

// The format of the block files this build writes and reads; the builds before formats wrote none.
inline constexpr int kCellsFormat = 1;

std::string tileCellsPath(const std::string& layerFolder, std::int64_t x, std::int64_t y);

// The script for tile (x, y) of layer `layer`; `cells` holds its 256 x 256 codes, row by row.
std::string tileCellsScript(const std::string& layer, std::int64_t x, std::int64_t y,
                            std::span<const std::uint16_t> cells, CellsView view);

// The codes a script holds, or nothing when it is not one of ours of this format.
std::optional<std::vector<std::uint16_t>> readTileCellsScript(const std::string& script);

} // namespace ravelin
