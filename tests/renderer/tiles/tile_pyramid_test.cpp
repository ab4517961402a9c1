// The tile pyramid: zoom sizes, halving by alpha-weighted averages, tiles past the map's edges,
// mirroring, tiles left out when nothing in them shows, rows handed in pieces, and updates limited
// to some tiles.

#include "tiles/tile_pyramid.h"

#include "image/image_buffer.h"
#include "output/png_writer.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

// The deepest zoom draws the map at full size in 256-pixel tiles, and each zoom above needs half
// as many tiles, rounded up, until one is left. 16416 columns fill 64 tiles and part of another,
// so 65; then 33, 17, 9, 5, 3, 2, 1 makes seven steps, hence maxZoom 7.
TEST(TilePyramid, ZoomsHalveDownToOneTile) {
    struct Case {
        std::int64_t width, height;
        int maxZoom;
        std::int64_t deepColumns, deepRows;
    };
    for (const Case& c : {Case{1, 1, 0, 1, 1}, Case{256, 100, 0, 1, 1}, Case{257, 10, 1, 2, 1},
                          Case{600, 300, 2, 3, 2}, Case{16416, 9000, 7, 65, 36}}) {
        const PyramidShape shape(c.width, c.height);
        EXPECT_EQ(shape.maxZoom(), c.maxZoom) << c.width;
        EXPECT_EQ(shape.columns(shape.maxZoom()), c.deepColumns) << c.width;
        EXPECT_EQ(shape.rows(shape.maxZoom()), c.deepRows) << c.width;
        EXPECT_EQ(shape.columns(0), 1);
        EXPECT_EQ(shape.rows(0), 1);
    }
}

TEST(TilePyramid, AveragesWeighColoursByAlpha) {
    constexpr Colour clear{0, 0, 0, 0};
    constexpr Colour red{255, 0, 0, 255};
    EXPECT_EQ(averageOfFour(clear, clear, clear, clear), clear);
    // Transparent white adds nothing but transparency.
    EXPECT_EQ(averageOfFour(red, Colour{}, Colour{}, Colour{}), (Colour{255, 0, 0, 64}));
    // Two reds of four give 510 / 4 = 127.5, so this also pins that halves round up.
    EXPECT_EQ(averageOfFour(red, red, Colour{0, 0, 255, 255}, Colour{0, 0, 255, 255}),
              (Colour{128, 0, 128, 255}));
    // The nearly opaque weight wins: 200 * 255 / (255 + 85) = 150 and 100 * 255 / 340 = 75, while
    // alpha is a plain mean, 340 / 4 = 85. Unweighted colours would come out far darker.
    EXPECT_EQ(averageOfFour(Colour{200, 100, 0, 255}, Colour{0, 0, 0, 85}, clear, clear),
              (Colour{150, 75, 0, 85}));
}

Colour mapPixel(std::int64_t column, std::int64_t row) {
    // Nothing shows in the top left 256 x 256 square; the rest varies.
    if (column < 256 && row < 256) return Colour{};
    // The casts keep the low byte, so column 523 gives red 11. Every third column is clear yet
    // keeps its colour, which lets the tests see whether the writer zeroes such pixels.
    return Colour{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                  static_cast<std::uint8_t>(column ^ row),
                  static_cast<std::uint8_t>(column % 3 == 0 ? 0 : 255)};
}

Colour tilePixel(const std::vector<unsigned char>& bytes, int column, int row) {
    // Four bytes a pixel, row by row: column 11 of row 20 starts at 4 * (20 * 256 + 11) = 20524.
    const std::size_t i = 4 * (static_cast<std::size_t>(row) * kTileSize + column);
    return Colour{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
}

std::vector<unsigned char> readTile(const fs::path& folder, const TileKey& key) {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(readPng(tilePath(folder.string(), key), width, height, bytes))
        << tilePath(folder.string(), key);
    EXPECT_EQ(width, kTileSize);
    EXPECT_EQ(height, kTileSize);
    return bytes;
}

// Turns paths of the form zoom/x/y.png back into keys, so two folders can be compared as lists.
std::vector<TileKey> tilesOnDiskOf(const fs::path& folder) {
    std::vector<TileKey> keys;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        const fs::path relative = fs::relative(entry.path(), folder);
        auto part = relative.begin();
        const int zoom = std::stoi(part++->string());
        const std::int64_t x = std::stoll(part++->string());
        keys.push_back({zoom, x, std::stoll(part->stem().string())});
    }
    // Directory iteration has no set order; without the sort, equal folders could compare as
    // different.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A file that cannot be opened reads as an empty string, so comparing it with a written tile fails
// rather than throws.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 600 x 300 map handed over bottom band first, as the views draw.
void writeMap(const fs::path& folder, bool mirror, const std::vector<TileKey>* only = nullptr) {
    constexpr std::int64_t kWidth = 600;
    constexpr std::int64_t kHeight = 300;
    std::vector<TileKey> deepest;
    for (std::int64_t y = 0; y < 2; ++y)
        for (std::int64_t x = 0; x < 3; ++x)
            deepest.push_back({2, x, y});
    TilePyramid pyramid(folder.string(), kWidth, kHeight, mirror, deepest, only);
    for (std::int64_t band = 1; band >= 0; --band) {
        // Band 1 is the short one: 300 - 256 = 44 rows, starting at map row 256. The buffer is
        // told its first row, so the loops below can use map coordinates.
        ImageBuffer rows(kWidth, static_cast<int>(std::min<std::int64_t>(256, kHeight - band * 256)),
                         band * 256);
        for (std::int64_t row = band * 256; row < band * 256 + rows.height(); ++row)
            for (std::int64_t column = 0; column < kWidth; ++column)
                rows.set(column, row, mapPixel(column, row));
        // Tiles 0 to 2 at once; the source names its first pixel, the map column that pixel stands
        // for, and the pixels in a row.
        pyramid.addBand(band, 0, 3, {rows.row(0), 0, kWidth});
    }
    std::string failed;
    EXPECT_TRUE(pyramid.finish(failed)) << failed;
}

TEST(TilePyramid, WritesEveryZoomFromTheBands) {
    test_support::TempFolder folder;
    // Tile (0, 0) covers exactly the square mapPixel leaves clear, so the pyramid has to remove
    // this file, not merely skip writing it.
    const fs::path stale = tilePath(folder.path().string(), {2, 0, 0});
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "an earlier map";
    writeMap(folder.path(), false);

    EXPECT_FALSE(fs::exists(stale)) << "a tile with nothing visible is not written, nor left from before";
    const auto deep = readTile(folder.path(), {2, 2, 1});
    // Tile (2, 1) starts at column 512 and row 256, so its pixel (11, 20) is map pixel (523, 276).
    EXPECT_EQ(tilePixel(deep, 11, 20), mapPixel(523, 276));
    // These two hold the sample to its purpose: 522 divides by 3, so the pixel is clear but still
    // carries colour. Were its colour already zero, the check after them would prove nothing.
    ASSERT_EQ(mapPixel(522, 276).alpha, 0);
    ASSERT_NE(mapPixel(522, 276), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(tilePixel(deep, 10, 20), (Colour{0, 0, 0, 0})) << "a clear pixel is all four bytes 0";
    // The map ends 600 - 512 = 88 columns and 300 - 256 = 44 rows into this tile, so these are the
    // first pixels beyond it.
    EXPECT_EQ(tilePixel(deep, 88, 0), (Colour{0, 0, 0, 0})) << "past the right edge";
    EXPECT_EQ(tilePixel(deep, 10, 44), (Colour{0, 0, 0, 0})) << "past the bottom edge";

    // Zoom 1 from zoom 2, zoom 0 from zoom 1.
    const auto half = readTile(folder.path(), {1, 0, 0});
    // Pixel (200, 140) covers columns 400 and 401 of rows 280 and 281. The tile exists although
    // its top left quarter comes from the tile left out above.
    EXPECT_EQ(tilePixel(half, 200, 140),
              averageOfFour(mapPixel(400, 280), mapPixel(401, 280), mapPixel(400, 281), mapPixel(401, 281)));
    const auto top = readTile(folder.path(), {0, 0, 0});
    // The expected value comes from the zoom 1 file, not from sixteen map pixels, because each
    // zoom averages the already rounded one below.
    EXPECT_EQ(tilePixel(top, 100, 70), averageOfFour(tilePixel(half, 200, 140), tilePixel(half, 201, 140),
                                                     tilePixel(half, 200, 141), tilePixel(half, 201, 141)));
    // This tile would cover map rows from 512 on, past the map's 300.
    EXPECT_FALSE(fs::exists(tilePath(folder.path().string(), {1, 1, 1})));
}

// Rows of tiles handed in pieces, down to single tiles as the window of tiles in flight hands them
// on, and written by several threads, with a tile no chunk reaches left
// out altogether, give the files of whole bands whose pixels there are clear.
TEST(TilePyramid, PiecesOfBandsGiveTheTilesOfWholeBands) {
    constexpr std::int64_t kWidth = 600;
    constexpr std::int64_t kHeight = 300;
    for (const bool mirror : {false, true}) {
        // Tile (0, 1), as the tiles show the map, is the one no chunk reaches.
        const auto pixel = [&](std::int64_t column, std::int64_t row) {
            // A mirrored map shows column 0 at 599, so the test for the unreached tile is made on
            // the shown column, while the colour still follows the drawn one.
            const std::int64_t shown = mirror ? kWidth - 1 - column : column;
            return shown < 256 && row >= 256 ? Colour{} : mapPixel(column, row);
        };
        const auto rowsOf = [&](std::int64_t band, std::int64_t firstTile, std::int64_t tiles) {
            const std::int64_t shownFirst = firstTile * 256;
            const std::int64_t shownEnd = std::min((firstTile + tiles) * 256, kWidth);
            // Tiles are counted as shown, pixels as drawn. Tile 2 shows columns 512 to 599:
            // unmirrored it is drawn from column 512, mirrored from 600 - 600 = 0. Tile 0 mirrored
            // starts at 600 - 256 = 344.
            const std::int64_t left = mirror ? kWidth - shownEnd : shownFirst;
            ImageBuffer rows(static_cast<int>(shownEnd - shownFirst),
                             static_cast<int>(std::min<std::int64_t>(256, kHeight - band * 256)), band * 256, left);
            for (std::int64_t row = band * 256; row < band * 256 + rows.height(); ++row)
                for (std::int64_t column = left; column < left + rows.width(); ++column)
                    rows.set(column, row, pixel(column, row));
            return rows;
        };
        test_support::TempFolder whole;
        test_support::TempFolder pieces;
        {
            std::vector<TileKey> all;
            for (std::int64_t y = 0; y < 2; ++y)
                for (std::int64_t x = 0; x < 3; ++x)
                    all.push_back({2, x, y});
            TilePyramid pyramid(whole.path().string(), kWidth, kHeight, mirror, all);
            for (std::int64_t band = 0; band < 2; ++band) {
                const ImageBuffer rows = rowsOf(band, 0, 3);
                pyramid.addBand(band, 0, 3, {rows.row(0), rows.firstColumn(), rows.width()});
            }
            std::string failed;
            ASSERT_TRUE(pyramid.finish(failed)) << failed;
        }
        {
            // Four threads write the files of these, handed in a tile or two at a time.
            const std::vector<TileKey> reached = {{2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 1, 1}, {2, 2, 1}};
            TilePyramid pyramid(pieces.path().string(), kWidth, kHeight, mirror, reached, nullptr, 4);
            // Bands and tiles come out of order, and band 1 never gets tile 0, matching the list
            // in reached.
            for (const auto& [band, firstTile, tiles] : {std::tuple{1, 1, 1}, std::tuple{1, 2, 1}, std::tuple{0, 1, 2},
                                                         std::tuple{0, 0, 1}}) {
                const ImageBuffer rows = rowsOf(band, firstTile, tiles);
                pyramid.addBand(band, firstTile, tiles, {rows.row(0), rows.firstColumn(), rows.width()});
            }
            std::string failed;
            ASSERT_TRUE(pyramid.finish(failed)) << failed;
        }
        const std::vector<TileKey> files = tilesOnDiskOf(whole.path());
        EXPECT_EQ(tilesOnDiskOf(pieces.path()), files) << "mirror " << mirror;
        // Of six tiles at zoom 2, one is clear through mapPixel and one through pixel, mirrored or
        // not, which leaves 4; zoom 1 adds 2 and zoom 0 adds 1. The check keeps the comparison
        // from passing on two empty folders.
        EXPECT_GE(files.size(), 7u) << "every zoom";
        for (const TileKey& key : files)
            EXPECT_EQ(fileBytes(tilePath(pieces.path().string(), key)), fileBytes(tilePath(whole.path().string(), key)))
                << "mirror " << mirror << " tile " << key.zoom << "/" << key.x << "/" << key.y;
    }
}

TEST(TilePyramid, MirroredMapsReverseEveryRow) {
    test_support::TempFolder folder;
    writeMap(folder.path(), true);
    const auto tile = readTile(folder.path(), {2, 0, 0});
    // Column 3 shows 600 - 1 - 3 = 596; rows stay in their order.
    EXPECT_EQ(tilePixel(tile, 3, 5), mapPixel(596, 5));
}

TEST(TilePyramid, AnUpdateWritesOnlyItsTiles) {
    test_support::TempFolder folder;
    const std::vector<TileKey> only = {{2, 1, 0}};
    // The whole map is still handed over, so a tile missing afterwards was held back by the list
    // and not for want of pixels.
    writeMap(folder.path(), false, &only);
    EXPECT_TRUE(fs::exists(tilePath(folder.path().string(), {2, 1, 0})));
    EXPECT_FALSE(fs::exists(tilePath(folder.path().string(), {2, 2, 1})));
    EXPECT_FALSE(fs::exists(tilePath(folder.path().string(), {1, 0, 0})))
        << "zooms above are rebuilt from files";
}

} // namespace
} // namespace ravelin
