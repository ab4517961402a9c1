// markers.js and the record of signs kept for updates: hostile text stays text inside the script,
// each marker carries the pixel the projection gives its block, and the record reads back exactly
// or not at all.

#include "options/render_options.h"
#include "render/map_projection.h"
#include "image/pixel_cells.h"
#include "tiles/tile_cells.h"
#include "tiles/tile_markers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ravelin {
namespace {

// Moves on by one character after a match, so overlapping occurrences count too.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The options and extents a projection is made from, isometric and rotated unless a test changes
// them. projection() works out the image size from the current options, so changes must come
// before that call.
struct Map {
    RenderOptions options;
    Extent extent;
    SlantedExtent slanted;
    Map() {
        options.style = kStyleIsometric;
        options.rotate = 1;
        extent.takeIn(-2, -1);
        extent.takeIn(1, 2);
        slanted = {-3, -3, 3, 3};
    }
    MapProjection projection() const { return MapProjection(options, extent, slanted, imageSize(options, extent, slanted)); }
};

TEST(TileMarkers, HostileTextStaysTextAndEveryMarkerHasItsPixel) {
    const Map map;
    const MapProjection projection = map.projection();
    MarkerSet markers;
    markers.spawn = BlockPlace{4, 64, -3};
    markers.players = {{"</script><script>alert(1)</script>", {10, 70, 2}}};
    // The first sign has markup, quotes and a backslash, a U+2028 line separator, and a control
    // character followed by a byte that is not UTF-8. It is listed before the sign with the
    // smaller x on purpose.
    markers.signs = {{{7, 65, 8}, {"<!--", "a\"b\\c", "line\xE2\x80\xA8two", "\x01\xFF"}},
                     {{-5, 60, 1}, {"first by place", "", "", ""}}};
    // The id serves just as the key in the script. It need not agree with the projection, which is
    // isometric here.
    const std::string script = markersScript(markers, projection, "normal-east-day");

    // rfind() from position 0 can match only at the very start, so this tests the beginning of the
    // script.
    EXPECT_EQ(script.rfind("(window.ravelinMarkerSets = window.ravelinMarkerSets || {})[\"normal-east-day\"] = {", 0), 0u);
    EXPECT_EQ(countOf(script, "</script"), 0u);
    // With no raw < left, neither a closing script tag nor the opening of an HTML comment can
    // occur.
    EXPECT_EQ(countOf(script, "<"), 0u);
    // Older JavaScript engines take a raw U+2028 as the end of a line, which would break the
    // string literal.
    EXPECT_EQ(countOf(script, "\xE2\x80\xA8"), 0u);
    EXPECT_NE(script.find("\"name\":\"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("\"lines\":[\"\\u003c!--\",\"a\\\"b\\\\c\",\"line\\u2028two\",\"\\u0001\xEF\xBF\xBD\"]"),
              std::string::npos)
        << script;
    // Signs by place: x first.
    EXPECT_LT(script.find("first by place"), script.find("\\u003c!--"));
    // Spawn, player and sign must all carry the pixel topFace() gives for their block. The five
    // fields are searched as one run, so their order counts as well.
    for (const BlockPlace& place : {BlockPlace{4, 64, -3}, BlockPlace{10, 70, 2}, BlockPlace{7, 65, 8}}) {
        const MapPixel pixel = projection.topFace(place.x, place.y, place.z);
        const std::string fields = "\"x\":" + std::to_string(place.x) + ",\"y\":" + std::to_string(place.y) +
                                   ",\"z\":" + std::to_string(place.z) + ",\"column\":" + std::to_string(pixel.column) +
                                   ",\"row\":" + std::to_string(pixel.row);
        EXPECT_NE(script.find(fields), std::string::npos) << fields;
    }

    // Without markers the script still has every field: a null spawn and empty lists.
    MarkerSet none;
    EXPECT_EQ(markersScript(none, projection, "isometric-north-night"),
              "(window.ravelinMarkerSets = window.ravelinMarkerSets || {})[\"isometric-north-night\"] = "
              "{\"faceMiddle\":[2,1],\"spawn\":null,\"players\":[],\"signs\":[]};\n");
}

// Where the middle of a block's top face lies from its pixel's corner, in half pixels: one pixel's
// middle, but the middle of the isometric row of four (one left of the pixel to two right of it).
TEST(TileMarkers, FaceMiddleByStyle) {
    struct Case {
        int style;
        bool mirror;
        MapPixel halves;
    };
    // The isometric four pixels reach from -1 to 3 around the pixel's left edge, so their middle
    // is 1 pixel or 2 halves. Mirrored they reach from -2 to 2, with the middle at 0. In height it
    // is one pixel, so 1 half.
    for (const Case& c : {Case{kStyleNormal, false, {1, 1}}, Case{kStyleNormal, true, {1, 1}},
                          Case{kStyleOblique, false, {1, 1}}, Case{kStyleObliqueAngled, false, {1, 1}},
                          Case{kStyleIsometric, false, {2, 1}}, Case{kStyleIsometric, true, {0, 1}}}) {
        Map map;
        map.options.style = c.style;
        map.options.mirror = c.mirror;
        const MapProjection projection = map.projection();
        EXPECT_EQ(projection.topFaceMiddleHalves(), c.halves) << c.style << (c.mirror ? " mirrored" : "");
        // The search text begins with the object's opening brace, so faceMiddle must be its first
        // field.
        const std::string field = "{\"faceMiddle\":[" + std::to_string(c.halves.column) + "," +
                                  std::to_string(c.halves.row) + "],";
        const std::string script = markersScript(MarkerSet{}, projection, "a");
        EXPECT_NE(script.find("[\"a\"] = " + field), std::string::npos) << script;
    }
}

// Tests drawnColumnTop() on block files written into a temporary folder. The function has to find
// a column's height from the codes of the drawn pixels alone.
class DrawnColumnTop : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ravelin-markers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes the block files of the tiles `codes` names: pixel -> code.
    void writeCells(const std::vector<std::pair<MapPixel, std::uint16_t>>& codes, CellsView view) {
        std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::uint16_t>> tiles;
        for (const auto& [pixel, code] : codes) {
            // Quotient and remainder by kCellsSide give the tile and the place in it. Pixels must
            // not be negative: the remainder would be negative too and index outside the tile.
            auto& tile = tiles[{pixel.column / kCellsSide, pixel.row / kCellsSide}];
            // Fills a new tile with zeros; for a tile already seen the size stays the same and the
            // earlier codes are kept.
            tile.resize(kCellsSide * kCellsSide);
            tile[static_cast<std::size_t>((pixel.row % kCellsSide) * kCellsSide + pixel.column % kCellsSide)] = code;
        }
        for (const auto& [key, cells] : tiles) {
            const std::filesystem::path file = tileCellsPath(folder, key.first, key.second);
            // An ofstream does not create folders, so the tile's folder must exist first.
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before a test reads it.
            std::ofstream(file, std::ios::binary) << tileCellsScript("a", key.first, key.second, cells, view);
        }
    }

    std::string folder;
};

TEST_F(DrawnColumnTop, TheHighestBlockDrawnOnItsOwnTopFace) {
    const Map map;
    const MapProjection projection = map.projection();
    const std::int64_t x = 4, z = -3;
    // Column 4, -3 shows its top at y 63; the pixel where a block at 64 would show its top is the
    // side of another block, and the one at 70 is another block's top face.
    writeCells({{projection.topFace(x, 63, z), pixelCellCode(63, 0, 0)},
                {projection.topFace(x, 64, z), pixelCellCode(63, 1, 2)},
                {projection.topFace(x, 70, z), pixelCellCode(69, 0, 0)},
                {projection.topFace(x, 40, z), pixelCellCode(40, 0, 0)}},
               CellsView::ThreeD);
    EXPECT_EQ(drawnColumnTop(folder, projection, x, z), 63);
}

TEST_F(DrawnColumnTop, NothingWhereTheTopIsHiddenOrNoFileSays) {
    const Map map;
    const MapProjection projection = map.projection();
    // The folder is still empty here, and a missing file means no answer.
    EXPECT_EQ(drawnColumnTop(folder, projection, 4, -3), std::nullopt);
    // A block in front covers the column's top: its pixel is another block's.
    writeCells({{projection.topFace(4, 63, -3), pixelCellCode(66, 0, -2)}}, CellsView::ThreeD);
    EXPECT_EQ(drawnColumnTop(folder, projection, 4, -3), std::nullopt);
    // A file that is not a block file is passed over.
    const MapPixel pixel = projection.topFace(4, 63, -3);
    // Opening replaces the file that writeCells() made above; its folder exists only because of
    // that call.
    std::ofstream(tileCellsPath(folder, pixel.column / kCellsSide, pixel.row / kCellsSide), std::ios::binary)
        << "not a block file";
    EXPECT_EQ(drawnColumnTop(folder, projection, 4, -3), std::nullopt);
}

TEST_F(DrawnColumnTop, TopDownMapsGiveTheHeightOfTheColumnsPixel) {
    Map map;
    map.options.style = kStyleNormal;
    const MapProjection projection = map.projection();
    // The code sits at the pixel of y 0 but holds 71, so the answer must come from the code and
    // not from the y that led to the pixel.
    writeCells({{projection.topFace(4, 0, -3), pixelCellCode(71, 0, 0)}}, CellsView::TopDown);
    EXPECT_EQ(drawnColumnTop(folder, projection, 4, -3), 71);
}

TEST(TileMarkers, SignRecordReadsBackExactly) {
    // Covers negative positions, a chunk without signs, which must be kept, and chunks in no
    // sorted order, which must stay so. The first sign fits its chunk: x -40 lies in -48 to -33, z
    // 120 in 112 to 127.
    std::vector<ChunkSigns> chunks = {
        {-3, 7, {{{-40, 64, 120}, {"with spaces and\nnew lines", "", "\x00\x01 bytes", std::string(64, 'x')}}}},
        {2, -1, {}},
        {0, 0, {{{1, 2, 3}, {"", "", "", ""}}, {{4, 5, 6}, {"a", "b", "c", "d"}}}},
    };
    // A plain literal would end at its zero byte, so this line is set again with its length: the
    // zero, the 0x01, a space and five letters make 8.
    chunks[0].signs[0].lines[2] = std::string("\0\x01 bytes", 8);
    const auto back = parseSignState(signStateText(chunks));
    // The result must be there and have the right size before the loops index into it, hence
    // ASSERT.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), chunks.size());
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        EXPECT_EQ((*back)[k].chunkX, chunks[k].chunkX);
        EXPECT_EQ((*back)[k].chunkZ, chunks[k].chunkZ);
        ASSERT_EQ((*back)[k].signs.size(), chunks[k].signs.size());
        for (std::size_t s = 0; s < chunks[k].signs.size(); ++s) {
            EXPECT_EQ((*back)[k].signs[s].place, chunks[k].signs[s].place);
            EXPECT_EQ((*back)[k].signs[s].lines, chunks[k].signs[s].lines);
        }
    }
}

TEST(TileMarkers, DamagedSignRecordsAreRefused) {
    const std::string head = "ravelin-signs 1\n";
    struct Case {
        const char* name;
        std::string text;
    };
    // Most cases break one rule of an otherwise well-formed record. A sign's text is written in
    // hex, two digits a byte, so 130 digits make 65 bytes, one more than the 64 that
    // SignRecordReadsBackExactly reads back.
    const std::vector<Case> cases = {
        {"no header", "c 0 0 0\n"},
        {"another version", "ravelin-signs 2\n"},
        {"fewer signs than said", head + "c 0 0 2\ns 1 2 3 - - - -\n"},
        {"a sign before its chunk", head + "s 1 2 3 - - - -\n"},
        {"more signs than a chunk may hold", head + "c 0 0 257\n"},
        {"odd hex", head + "c 0 0 1\ns 1 2 3 abc - - -\n"},
        {"not hex", head + "c 0 0 1\ns 1 2 3 zz - - -\n"},
        {"a line too long", head + "c 0 0 1\ns 1 2 3 " + std::string(130, 'a') + " - - -\n"},
        {"a place beyond the world", head + "c 0 0 1\ns 99999999999 2 3 - - - -\n"},
        {"a height beyond reason", head + "c 0 0 1\ns 1 5000 3 - - - -\n"},
        {"a number with trailing text", head + "c 0x 0 0\n"},
        {"a missing field", head + "c 0 0 1\ns 1 2 3 - - -\n"},
        {"an extra field", head + "c 0 0 0 0\n"},
    };
    for (const Case& c : cases) EXPECT_FALSE(parseSignState(c.text)) << c.name;
    // The same shape with valid hex is accepted, which shows that the cases above fail for their
    // own fault and not for the header or the field count.
    EXPECT_TRUE(parseSignState(head + "c 0 0 1\ns 1 2 3 41 - - -\n"));
}

} // namespace
} // namespace ravelin
