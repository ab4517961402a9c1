// The block list: a line for every cell that is not air, appended chunk by chunk.

#include "projection_fixture.h"
#include "raw_chunk.h"

#include "output/block_list_file.h"
#include "render/block_list.h"
#include "render/render_chunk.h"
#include "world/format/chunk_entry.h"
#include "world_builder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ravelin::test {
namespace {

using TemporaryFolder = test_support::TempFolder;

// Binary mode keeps the comparison byte for byte, with no line-ending conversion. A file that does
// not exist gives an empty string, which then fails against the expected lines.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BlockListCoordinate, NegativeCoordinatesAreWrittenOneGreaterInTheShortestFloatingForm) {
    struct Case {
        std::int64_t coordinate;
        const char* text;
    };
    // The form keeps six significant digits, so 999999 is the last value in plain digits. The
    // shift comes before the rounding: -1000001 becomes -1000000, written -1e+06, and -30000000
    // becomes -29999999, which rounds to -3e+07.
    const Case cases[] = {{0, "0"},
                          {15, "15"},
                          {-1, "-0"},
                          {-5, "-4"},
                          {-16, "-15"},
                          {999999, "999999"},
                          {1000000, "1e+06"},
                          {1234567, "1.23457e+06"},
                          {-1000001, "-1e+06"},
                          {-999999, "-999998"},
                          {-30000000, "-3e+07"}};
    for (const Case& one : cases)
        EXPECT_EQ(blockListCoordinate(one.coordinate), one.text) << one.coordinate;
    // The same as the C runtime's %g of the value written.
    for (const std::int64_t coordinate : {7, 4097, 123456789, -123456789}) {
        char text[64];
        // The coordinate -1 is left to the table above: here -1 + 1 would give a plain zero,
        // printed as 0, while the list writes -0.
        const double written =
            coordinate < 0 ? static_cast<double>(coordinate + 1) : static_cast<double>(coordinate);
        std::snprintf(text, sizeof text, "%g", written);
        EXPECT_EQ(blockListCoordinate(coordinate), text) << coordinate;
    }
}

class BlockList : public ProjectionTest {};

TEST_F(BlockList, ChunksAppendTheirLinesInTheOrderZXY) {
    TemporaryFolder folder;
    // A prefix and not a folder: Blocks.txt is added straight to it, giving My WorldBlocks.txt.
    const std::string base = (folder.path() / "My World").string();
    BlockListFile list(base);

    RenderOptions options;
    options.listAllBlocks = 1;
    ImageBuffer image(32, 16);

    // Chunk (-1, 0): its cells x 0 to 15 hold world X -16 to -1, written -15 to -0.
    RawChunk west;
    // The cells are set out of order, so the order of the lines must come from the walk over the
    // chunk.
    west.setBlock(15, 15, 64, 1);
    west.setBlock(0, 15, 127, 35);
    west.setData(0, 15, 127, 14); // red wool: listed under its own id
    west.setBlock(15, 0, 5, 1);
    west.setBlock(0, 0, 0, 7);
    ChunkEntry westEntry;
    westEntry.chunkX = -1;
    westEntry.chunkZ = 0;
    renderChunk(image, west.chunk, renderer, westEntry, options, &list);

    // Chunk (0, -1): Z -16 to -1.
    RawChunk north;
    north.setBlock(2, 0, 1, 3);
    ChunkEntry northEntry;
    // Places the chunk at image column 16, beside the western one; the listed coordinates follow
    // chunkX and chunkZ instead.
    northEntry.first = 16;
    northEntry.chunkX = 0;
    northEntry.chunkZ = -1;
    renderChunk(image, north.chunk, renderer, northEntry, options, &list);
    std::string error;
    ASSERT_TRUE(list.finish(error)) << error;

    // Chunks follow in the order they were rendered, each sorted only within itself. Wool with
    // data value 14 is written as 128 + 14 = 142. The last line's Z is -1 x 16 + 0 = -16, written
    // -15.
    EXPECT_EQ(readFile(base + "Blocks.txt"), "T: 7\tX: -15\tY: 0\tZ: 0\n"
                                             "T: 1\tX: -0\tY: 5\tZ: 0\n"
                                             "T: 142\tX: -15\tY: 127\tZ: 15\n"
                                             "T: 1\tX: -0\tY: 64\tZ: 15\n"
                                             "T: 3\tX: 2\tY: 1\tZ: -15\n");
}

TEST_F(BlockList, ListsTheCaveFillAndIsNotWrittenWhenNotAskedFor) {
    RawChunk raw;
    raw.fillLayers(0, 127, 1);
    raw.setBlock(1, 2, 3, 4);
    RenderOptions options;
    options.cave = 1;
    options.blockFilter.fill(0);
    options.blockFilter[1] = 1; // only stone kept: in cave mode the cobblestone becomes the fill id
    ChunkEntry entry;
    entry.chunkX = 2;
    entry.chunkZ = 3;
    ImageBuffer image(16, 16);

    struct Lines final : BlockListSink {
        void append(std::string_view more) override { text += more; }
        std::string text;
    } lines;
    // A sink alone does not turn the list on. The text also has to be empty here because the
    // second render appends to the same sink and its lines are counted.
    renderChunk(image, raw.chunk, renderer, entry, options, &lines);
    EXPECT_EQ(lines.text, "");

    options.listAllBlocks = 1;
    renderChunk(image, raw.chunk, renderer, entry, options, &lines);
    const std::string& text = lines.text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 32768);
    EXPECT_TRUE(text.starts_with("T: 1\tX: 32\tY: 0\tZ: 48\nT: 1\tX: 32\tY: 1\tZ: 48\n"));
    // Chunk (2, 3) starts at X 32 and Z 48, so cell (1, 2) is at X 33, Z 50. The filled cell keeps
    // its place in the column, where y runs fastest.
    EXPECT_NE(text.find("T: 1\tX: 33\tY: 2\tZ: 50\nT: 255\tX: 33\tY: 3\tZ: 50\nT: 1\tX: 33\tY: 4\tZ: 50\n"),
              std::string::npos);
}

TEST_F(BlockList, AFileThatCannotBeOpenedLosesItsLinesAndDrawingGoesOn) {
    TemporaryFolder folder;
    RawChunk raw;
    raw.fillLayers(0, 10, 1);
    raw.skyFrom(11);
    RenderOptions options;
    options.listAllBlocks = 1;
    ImageBuffer image(16, 16);
    ChunkEntry entry;
    // The folder does not exist, so the file cannot be opened. The failure is reported by finish,
    // after the chunk has been drawn.
    BlockListFile list((folder.path() / "missing" / "w").string());
    renderChunk(image, raw.chunk, renderer, entry, options, &list);
    // Stone under open sky in the normal map: shade trunc(0.8 x 64 + 0.5 x 10) = 56.
    EXPECT_EQ(image.get(0, 0), over(kStone, 56));
    std::string error;
    EXPECT_FALSE(list.finish(error));
    EXPECT_TRUE(error.starts_with("Error: Could not write ")) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

} // namespace
} // namespace ravelin::test
