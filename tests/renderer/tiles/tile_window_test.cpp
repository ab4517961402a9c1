// Drawing through the tiles in flight leaves every tile as drawing the whole map would (mirrored
// too), hands each tile some chunk reaches on exactly once and no other, and holds only the tiles
// that chunks drawn and still to come share: a line of tiles across the map keeps a few, a sweep
// down the columns one column of them.

#include "tiles/tile_window.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace ravelin {
namespace {

constexpr int kTile = 16;

struct Case {
    const char* name;
    std::int64_t width;
    std::int64_t height;
    bool mirror;
    std::vector<PixelRect> rects; // as the tiles show the map, in drawing order
    std::size_t mostHeld;         // the most tiles that may be held at once
};

// A chunk "drawing": every pixel of its rect gets a mark that depends on what the pixel held, so
// the order of drawing shows; the block codes likewise.
void draw(ImageBuffer& image, const Case& c, std::size_t k) {
    const PixelRect& shown = c.rects[k];
    const std::int64_t left = c.mirror ? c.width - 1 - shown.right : shown.left;
    const std::int64_t right = c.mirror ? c.width - 1 - shown.left : shown.right;
    for (std::int64_t row = std::max<std::int64_t>(shown.top, 0); row <= std::min(shown.bottom, c.height - 1); ++row) {
        for (std::int64_t column = std::max<std::int64_t>(left, 0); column <= std::min(right, c.width - 1); ++column) {
            ASSERT_TRUE(image.contains(column, row)) << c.name << ": chunk " << k << " at " << column << ", " << row;
            Colour& pixel = image.at(column, row);
            pixel.red = static_cast<std::uint8_t>(pixel.red * 3 + k);
            pixel.green = static_cast<std::uint8_t>(column + 7 * row);
            pixel.alpha = 255;
            std::uint16_t& cell = image.cellAt(column, row);
            cell = static_cast<std::uint16_t>(cell * 5 + k);
        }
    }
}

void expectSameAsWholeMap(const Case& c) {
    ImageBuffer whole(static_cast<int>(c.width), static_cast<int>(c.height));
    whole.trackCells();
    for (std::size_t k = 0; k < c.rects.size(); ++k) draw(whole, c, k);

    ImageBuffer assembled(static_cast<int>(c.width), static_cast<int>(c.height));
    assembled.trackCells();
    std::map<std::pair<std::int64_t, std::int64_t>, int> handed;
    TileWindow window(c.width, c.height, c.mirror, kTile, c.rects, true,
                      [&](std::int64_t x, std::int64_t y, const Colour* pixels, std::int64_t left, std::int64_t width,
                          const std::uint16_t* cells) {
                          ++handed[{x, y}];
                          ASSERT_NE(pixels, nullptr);
                          ASSERT_NE(cells, nullptr);
                          // The tile's columns as drawn are those it shows, mirrored or not.
                          const std::int64_t shownLeft = c.mirror ? c.width - left - width : left;
                          EXPECT_EQ(shownLeft, x * kTile);
                          for (std::int64_t row = y * kTile; row < std::min<std::int64_t>(c.height, (y + 1) * kTile); ++row) {
                              for (std::int64_t column = left; column < left + width; ++column) {
                                  const std::int64_t at = (row - y * kTile) * width + (column - left);
                                  assembled.at(column, row) = pixels[at];
                                  assembled.cellAt(column, row) = cells[at];
                              }
                          }
                      });
    for (std::size_t k = 0; k < c.rects.size(); ++k) {
        draw(window.before(k), c, k);
        window.after(k);
    }
    window.finish();

    std::set<std::pair<std::int64_t, std::int64_t>> touched;
    for (const PixelRect& r : c.rects) {
        const PixelRect clipped{std::max<std::int64_t>(r.left, 0), std::min(r.right, c.width - 1),
                                std::max<std::int64_t>(r.top, 0), std::min(r.bottom, c.height - 1)};
        if (clipped.empty()) continue;
        for (std::int64_t y = clipped.top / kTile; y <= clipped.bottom / kTile; ++y)
            for (std::int64_t x = clipped.left / kTile; x <= clipped.right / kTile; ++x)
                touched.emplace(x, y);
    }
    EXPECT_EQ(handed.size(), touched.size()) << c.name;
    EXPECT_EQ(window.touchedTiles().size(), touched.size()) << c.name;
    for (const auto& [tile, times] : handed) {
        EXPECT_EQ(times, 1) << c.name << ": tile " << tile.first << ", " << tile.second;
        EXPECT_TRUE(touched.count(tile)) << c.name << ": tile " << tile.first << ", " << tile.second;
    }
    EXPECT_EQ(assembled.pixels(), whole.pixels()) << c.name;
    for (int row = 0; row < c.height; ++row)
        for (int column = 0; column < c.width; ++column)
            ASSERT_EQ(assembled.cellAt(column, row), whole.cellAt(column, row)) << c.name;
    EXPECT_LE(window.mostTilesHeld(), c.mostHeld) << c.name;
}

// A line of chunks down and to the right across the map, each 20 x 30 pixels, 8 right and 4 down
// of the one before: the view's row of chunks along x.
std::vector<PixelRect> diagonalLine(int chunks) {
    std::vector<PixelRect> rects;
    for (int k = 0; k < chunks; ++k)
        rects.push_back({8 * k, 8 * k + 19, 4 * k, 4 * k + 29});
    return rects;
}

// A full map swept column by column, each column top to bottom: the views' order.
std::vector<PixelRect> columnSweep(int columns, int rows) {
    std::vector<PixelRect> rects;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            rects.push_back({8 * x - 3, 8 * x + 12, 6 * y - 2, 6 * y + 9});
    return rects;
}

std::vector<PixelRect> scattered(std::int64_t width, std::int64_t height, int chunks) {
    std::mt19937 random(11);
    std::vector<PixelRect> rects;
    for (int k = 0; k < chunks; ++k) {
        const std::int64_t left = static_cast<std::int64_t>(random() % (width + 40)) - 20; // some past the edges
        const std::int64_t top = static_cast<std::int64_t>(random() % (height + 40)) - 20;
        rects.push_back({left, left + static_cast<std::int64_t>(random() % 40), top,
                         top + static_cast<std::int64_t>(random() % 40)});
    }
    return rects;
}

TEST(TileWindow, EveryTileAsTheWholeMapWithFewTilesHeld) {
    const std::vector<Case> cases = {
        // A line reaches 3 x 3 tiles at most with a chunk, and the one before it a few more.
        {"diagonal line", 8 * 300 + 20, 4 * 300 + 30, false, diagonalLine(300), 9},
        {"diagonal line, mirrored", 8 * 300 + 20, 4 * 300 + 30, true, diagonalLine(300), 9},
        // 40 columns of 30 chunks: a column of tiles (12 rows of them) and the next.
        {"column sweep", 8 * 40 + 13, 6 * 30 + 10, false, columnSweep(40, 30), 2 * 12},
        {"column sweep, mirrored", 8 * 40 + 13, 6 * 30 + 10, true, columnSweep(40, 30), 2 * 12},
        {"scattered, any order", 203, 177, false, scattered(203, 177, 200), 13 * 12},
        {"scattered, any order, mirrored", 203, 177, true, scattered(203, 177, 200), 13 * 12},
    };
    for (const Case& c : cases) expectSameAsWholeMap(c);
}

TEST(TileWindow, ChunksOutsideTheMapHoldNothing) {
    std::size_t calls = 0;
    TileWindow window(100, 100, false, kTile, {{200, 220, 5, 9}, {-40, -1, 5, 9}, {3, 4, 5, 6}}, false,
                      [&](std::int64_t x, std::int64_t y, const Colour* pixels, std::int64_t, std::int64_t,
                          const std::uint16_t* cells) {
                          ++calls;
                          EXPECT_EQ(std::pair(x, y), (std::pair<std::int64_t, std::int64_t>(0, 0)));
                          ASSERT_NE(pixels, nullptr);
                          EXPECT_EQ(pixels[5 * kTile + 3].alpha, 255);
                          EXPECT_EQ(cells, nullptr);
                      });
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(window.before(k).width(), 0);
        window.after(k);
    }
    window.before(2).set(3, 5, Colour{1, 2, 3, 255});
    window.after(2);
    EXPECT_EQ(calls, 1u);
    window.finish();
    EXPECT_EQ(calls, 1u);
    EXPECT_EQ(window.mostTilesHeld(), 1u);
}

} // namespace
} // namespace ravelin
