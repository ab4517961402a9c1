// The tile state's counts under the numbers cell ids had when they were a byte, and the
// fingerprints that tell a map's words and colours apart.

#include "tiles/tile_state.h"

#include "options/render_options.h"
#include "render/map_renderer.h"
#include "world/model/block_registry.h"

#include "world_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ravelin {
namespace {

using namespace block_registry;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TileState, CountsAreWrittenUnderByteEraNumbersAndReadBackAsCellIds) {
    test_support::TempFolder folder;
    TileState state;
    state.shape = "shape";
    ChunkState chunk;
    chunk.path = "region/r.0.0.mcr";
    // In the order of their numbers, as a run lists them.
    chunk.counts = {{0, 100},
                    {35, 2},
                    {static_cast<std::uint16_t>(lookId(128)), 1},
                    {static_cast<std::uint16_t>(kFirstLaterLook), 3},
                    {static_cast<std::uint16_t>(kCaveFill), 4},
                    {300, 5}};
    state.chunks.push_back(chunk);
    ASSERT_TRUE(writeTileState(folder.path().string(), state));
    const std::string text = fileText(folder.path() / kTileStateName);
    EXPECT_NE(text.find(" 6 0 100 35 2 128 1 240 3 255 4 428 5 region/r.0.0.mcr\n"), std::string::npos)
        << text;

    const std::optional<TileState> read = readTileState(folder.path().string(), 1 << 20);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->chunks.size(), 1u);
    EXPECT_EQ(read->chunks[0].counts, chunk.counts);
}

TEST(TileState, FingerprintsOfFiltersWithinAByteAreThoseOfTheirFirst256Entries) {
    RenderOptions plain;
    EXPECT_EQ(pixelWordsTag(plain), "");
    // Only the ids a byte holds named: the rest of the table, all kept or all hidden, is not
    // read, as when the table had 256 entries.
    RenderOptions onlyStone;
    onlyStone.blockFilter.fill(0);
    onlyStone.blockFilter[1] = 1;
    RenderOptions onlyStoneTailKept = onlyStone;
    std::fill(onlyStoneTailKept.blockFilter.begin() + 256, onlyStoneTailKept.blockFilter.end(), 1);
    EXPECT_NE(pixelWordsTag(onlyStone), "");
    EXPECT_EQ(pixelWordsTag(onlyStone), pixelWordsTag(onlyStoneTailKept));
    // A stored id past them named apart changes it.
    RenderOptions alsoId300 = onlyStone;
    alsoId300.blockFilter[300] = 1;
    EXPECT_NE(pixelWordsTag(alsoId300), pixelWordsTag(onlyStone));
    RenderOptions not300;
    not300.blockFilter[300] = 0;
    EXPECT_NE(pixelWordsTag(not300), "");

    const MapRenderer renderer;
    EXPECT_NE(mapShapeFingerprint(alsoId300, renderer, "g"), mapShapeFingerprint(onlyStone, renderer, "g"));
    EXPECT_EQ(mapShapeFingerprint(onlyStone, renderer, "g"),
              mapShapeFingerprint(onlyStoneTailKept, renderer, "g"));
}

} // namespace
} // namespace ravelin
