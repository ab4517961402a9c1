#pragma once
// The whole map in memory: width x height pixels, row-major from the top, every pixel starting
// as transparent white. Reads outside the buffer give four zero bytes; writes outside are dropped.
//
// A buffer may also hold only a window of a larger map, its rows from `firstRow` on and its columns
// from `firstColumn` on: it is addressed with the map's own numbers, so the same drawing code fills
// a window or a whole map.
//
// A buffer for the web map also keeps, per pixel, the code of the block that made it (see
// pixel_cells.h); the drawing fills it only where trackCells() was called.

#include "image/colour.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <vector>

namespace ravelin {

class ImageBuffer {
  public:
    ImageBuffer() = default;
    // Throws std::bad_alloc when the pixels cannot be allocated; the driver catches it.
    ImageBuffer(int width, int height)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}
    // Rows firstRow to firstRow + height - 1 of a taller map.
    ImageBuffer(int width, int height, std::int64_t firstRow) : ImageBuffer(width, height) { firstRow_ = firstRow; }
    // Also only columns firstColumn to firstColumn + width - 1 of a wider map.
    ImageBuffer(int width, int height, std::int64_t firstRow, std::int64_t firstColumn)
        : ImageBuffer(width, height, firstRow) {
        firstColumn_ = firstColumn;
    }

    int width() const { return width_; }
    int height() const { return height_; } // the rows held
    std::int64_t firstRow() const { return firstRow_; }
    std::int64_t firstColumn() const { return firstColumn_; }
    bool contains(std::int64_t column, std::int64_t row) const {
        return column >= firstColumn_ && row >= firstRow_ && column - firstColumn_ < width_ &&
               row - firstRow_ < height_;
    }
    Colour get(std::int64_t column, std::int64_t row) const {
        return contains(column, row) ? pixels_[index(column, row)] : Colour{0, 0, 0, 0};
    }
    void set(std::int64_t column, std::int64_t row, Colour colour) {
        if (contains(column, row)) pixels_[index(column, row)] = colour;
    }
    // A pixel for in-place compositing; the caller has checked contains().
    Colour& at(std::int64_t column, std::int64_t row) { return pixels_[index(column, row)]; }

    // From now on keeps the block of every pixel, all 0 (none) to begin with.
    void trackCells() {
        tracking_ = true;
        cells_.assign(pixels_.size(), 0);
    }
    bool tracksCells() const { return tracking_; }
    // The block code of a pixel; the caller has checked contains() and tracksCells().
    std::uint16_t& cellAt(std::int64_t column, std::int64_t row) { return cells_[index(column, row)]; }
    // The y-th row of block codes held; only while tracksCells().
    const std::uint16_t* cellRow(int y) const { return cells_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint16_t* cellRow(int y) { return cells_.data() + static_cast<std::size_t>(y) * width_; }

    // The y-th row held (of a window: map row firstRow() + y, from map column firstColumn()).
    const Colour* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Colour* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::vector<Colour>& pixels() const { return pixels_; }
    // From now on holds rows firstRow to firstRow + height - 1 of the map: rows held before and
    // after keep their pixels, the others start transparent white. The pixels move within the
    // buffer's own memory, so a window that slides down a map never needs two copies of itself.
    void reframe(std::int64_t firstRow, int height) {
        reframePlane(pixels_, firstRow, height, Colour{});
        if (tracking_) reframePlane(cells_, firstRow, height, std::uint16_t{0});
        firstRow_ = firstRow;
        height_ = height;
    }
    void release() {
        std::vector<Colour>().swap(pixels_);
        std::vector<std::uint16_t>().swap(cells_);
        width_ = height_ = 0;
        firstRow_ = firstColumn_ = 0;
    }

  private:
    template <typename Value>
    void reframePlane(std::vector<Value>& plane, std::int64_t firstRow, int height, Value clear) const {
        const auto width = static_cast<std::size_t>(width_);
        const std::int64_t keepFirst = std::max(firstRow, firstRow_);
        const std::int64_t keepEnd = std::min(firstRow + height, firstRow_ + height_);
        if (height > height_) plane.resize(static_cast<std::size_t>(height) * width);
        if (keepFirst < keepEnd) {
            std::memmove(plane.data() + static_cast<std::size_t>(keepFirst - firstRow) * width,
                         plane.data() + static_cast<std::size_t>(keepFirst - firstRow_) * width,
                         static_cast<std::size_t>(keepEnd - keepFirst) * width * sizeof(Value));
        }
        const auto fill = [&](std::int64_t from, std::int64_t to) {
            if (from < to)
                std::fill(plane.data() + static_cast<std::size_t>(from - firstRow) * width,
                          plane.data() + static_cast<std::size_t>(to - firstRow) * width, clear);
        };
        if (keepFirst < keepEnd) {
            fill(firstRow, keepFirst);
            fill(keepEnd, firstRow + height);
        } else {
            fill(firstRow, firstRow + height);
        }
        plane.resize(static_cast<std::size_t>(height) * width);
    }

    std::size_t index(std::int64_t column, std::int64_t row) const {
        return static_cast<std::size_t>(row - firstRow_) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(column - firstColumn_);
    }
    int width_ = 0;
    int height_ = 0;
    std::int64_t firstRow_ = 0;
    std::int64_t firstColumn_ = 0;
    std::vector<Colour> pixels_;
    bool tracking_ = false;
    std::vector<std::uint16_t> cells_; // while tracking_, one per pixel
};

} // namespace ravelin
