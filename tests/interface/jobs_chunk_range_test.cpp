// The chunk range of a layer read from its marked offset file.

#include "jobs/chunk_range.h"

#include <gtest/gtest.h>

#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin {
namespace {

using jobs_test::writeWhole;

// The last four words are placeholders for the bounds, in the order smallest x, largest x,
// smallest z, largest z.
constexpr const char* kLayer =
    "folder \"W\" name \"Map\" normal north automirror rectangle fileminx filemaxx "
    "fileminz filemaxz ";

class ChunkRangeTest : public ::testing::Test {
  protected:
    // A missing result is recorded as a failure and then read as an empty text, so the caller's
    // comparison still runs.
    std::string fill(std::string_view layer, const std::string& mapName = "Map") {
        const std::optional<std::string> result = loadchunkcoordsfromfile(layer, mapName, folder.path());
        EXPECT_TRUE(result.has_value());
        return result.value_or("");
    }
    test_support::TempFolder folder;
};

TEST_F(ChunkRangeTest, BoundsFromTheFourLines) {
    writeWhole(folder.path() / "MapOffset.txt", "MinX: -4\r\nMaxX: 12\r\nMinZ: 0\r\nMaxZ: 7\r\n");
    EXPECT_EQ(fill(kLayer), "folder \"W\" name \"Map\" normal north automirror rectangle -4 12 0 7 ");
}

// A missing file still yields a text, with zeros for the bounds, and not an empty optional.
TEST_F(ChunkRangeTest, MissingFileGivesZeros) {
    EXPECT_EQ(fill(kLayer), "folder \"W\" name \"Map\" normal north automirror rectangle 0 0 0 0 ");
}

TEST_F(ChunkRangeTest, OnlyExactPrefixesCountAndLaterLinesWin) {
    // "MinX:-4" lacks the space, "minx: 9" has the wrong case and " MinZ: 5" starts with a space,
    // so none of them counts and x starts at 0. MaxX takes the later 2. MaxZ keeps its two
    // trailing spaces, which join the layer's own.
    writeWhole(folder.path() / "MapOffset.txt",
               "Offset: 3 4\nMinX:-4\nminx: 9\nMaxX: 1\nMaxX: 2\n MinZ: 5\nMaxZ: 7  \nMinZ: -1");
    EXPECT_EQ(fill("rectangle fileminx filemaxx fileminz filemaxz "), "rectangle 0 2 -1 7   ");
}

TEST_F(ChunkRangeTest, FileWithoutTheLinesGivesZeros) {
    writeWhole(folder.path() / "MapOffset.txt", "Top left: 0 0\nBottom right: 10 10\n");
    EXPECT_EQ(fill("rectangle fileminx filemaxx fileminz filemaxz "), "rectangle 0 0 0 0 ");
}

TEST_F(ChunkRangeTest, SpacedFormKeepsItsWordAndOtherTextsStayUnchanged) {
    writeWhole(folder.path() / "MapOffset.txt", "MinX: 1\nMaxX: 2\nMinZ: 3\nMaxZ: 4\n");
    EXPECT_EQ(fill("name \"Map\" spacedrectangle fileminx filemaxx fileminz filemaxz "),
              "name \"Map\" spacedrectangle 1 2 3 4 ");
    // Without placeholders the numbers stay, even though the file offers others.
    EXPECT_EQ(fill("name \"Map\" rectangle 5 6 7 8 "), "name \"Map\" rectangle 5 6 7 8 ");
    EXPECT_EQ(fill(""), "");
}

TEST_F(ChunkRangeTest, FileNameIsTheMapNameAndMatchesWithoutRegardToCase) {
    // The file has only MinX, so the other three bounds fall back to 0.
    writeWhole(folder.path() / "my mapoffset.TXT", "MinX: 8\n");
    EXPECT_EQ(fill("rectangle fileminx filemaxx fileminz filemaxz ", "My Map"), "rectangle 8 0 0 0 ");
    EXPECT_EQ(fill("rectangle fileminx filemaxx fileminz filemaxz ", "Other"), "rectangle 0 0 0 0 ");
}

} // namespace
} // namespace ravelin
