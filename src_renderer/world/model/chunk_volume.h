#pragma once
// One chunk's cells as every view, the cave mode, the lighting, the statistics and the block list
// read them, whatever format they came from. Its height is a whole number of sections of 16 layers
// between two fields, minY and maxY (0 and 127 for the Alpha and McRegion chunks read today, 0 and
// 255 for a taller format), so a taller format fills the same type. This file alone knows where a cell lies
// in the arrays: a column's layers are consecutive from minY up, columns follow z within x, so a column is
// one contiguous run that the column scans (x-ray, the top-down styles, the candidate masks) walk directly.

#include "world/model/block_registry.h"

#include <array>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelin {

// A cell's id as the renderer draws it (world/model/block_registry.h): the stored id (0 to 4095),
// or for the looks that depend on the data value an id from 4096 on.
using CellId = std::uint16_t;

// A count of cells per cell id.
using BlockCounts = std::array<std::uint32_t, block_registry::kCellIdCount>;

class ChunkVolume {
  public:
    static constexpr int kSide = 16; // columns along x and along z
    static constexpr int kColumns = kSide * kSide;
    static constexpr int kSectionHeight = 16; // layers of a section
    static constexpr int kMostSections = 16;  // 256 layers

    // The layers from minY to maxY (a whole number of sections); false, and nothing changed, for
    // a height that is not 16 x 2^k layers up to kMostSections sections. A column's length is a
    // power of two so that finding a cell costs a shift, as the views find millions of them.
    bool setHeight(int minY, int maxY);

    int minY() const { return minY_; }
    int maxY() const { return maxY_; }
    int height() const { return 1 << columnShift_; }
    int sections() const { return height() / kSectionHeight; }
    std::size_t cellCount() const { return static_cast<std::size_t>(kColumns) << columnShift_; }

    bool inside(int x, int y, int z) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(kSide) &&
               static_cast<unsigned>(z) < static_cast<unsigned>(kSide) &&
               static_cast<unsigned>(y - minY_) < static_cast<unsigned>(height());
    }
    // The columns in array order, column = z + 16 x.
    static constexpr int columnOf(int x, int z) { return z + kSide * x; }
    std::size_t columnStart(int column) const { return static_cast<std::size_t>(column) << columnShift_; }
    std::size_t columnStart(int x, int z) const { return columnStart(columnOf(x, z)); }
    // The cell's place in each array; the cell must be inside.
    std::size_t index(int x, int y, int z) const {
        return columnStart(x, z) + static_cast<std::size_t>(y - minY_);
    }
    // The cell one layer up from the cell at `index`, which must not be the column's top.
    static constexpr std::size_t indexAbove(std::size_t index) { return index + 1; }

    // Reads of one cell; outside the chunk is air with no light.
    CellId at(int x, int y, int z) const { return inside(x, y, z) ? blockIds[index(x, y, z)] : CellId{0}; }
    int skyLightAt(int x, int y, int z) const { return inside(x, y, z) ? skyLight[index(x, y, z)] : 0; }
    int blockLightAt(int x, int y, int z) const { return inside(x, y, z) ? blockLight[index(x, y, z)] : 0; }

    // A column's ids from minY up, height() of them.
    const CellId* column(int x, int z) const { return blockIds.data() + columnStart(x, z); }
    CellId* column(int x, int z) { return blockIds.data() + columnStart(x, z); }
    const CellId* column(int column) const { return blockIds.data() + columnStart(column); }
    CellId* column(int column) { return blockIds.data() + columnStart(column); }

    // The height map: per column, the layer above its highest cell that is not air (minY() for a
    // column of air), as the game's own height map counts it. Whoever fills or changes the ids
    // keeps it: findHeights works it out from them, setColumnHeight takes a column's count of
    // layers up to its highest block from a fill that knows it (the chunk preparation does), so
    // that a view may start a column's walk there.
    int heightAt(int x, int z) const { return heights_[static_cast<std::size_t>(columnOf(x, z))]; }
    void setColumnHeight(int column, int layers) {
        heights_[static_cast<std::size_t>(column)] = static_cast<std::int16_t>(minY_ + layers);
    }
    void findHeights();

    // Every array at its size, zeroed (and every column air); release gives the memory back, not
    // just the sizes.
    void allocate();
    void release();

    std::vector<CellId> blockIds;
    std::vector<std::uint8_t> dataValues; // packed nibbles as stored, the even cell in the low four bits
    std::vector<std::uint8_t> skyLight;   // one level per cell
    std::vector<std::uint8_t> blockLight; // one level per cell

  private:
    int minY_ = 0;
    int maxY_ = 127;
    int columnShift_ = 7; // log2 of the height
    std::array<std::int16_t, kColumns> heights_{};
};

} // namespace ravelin
