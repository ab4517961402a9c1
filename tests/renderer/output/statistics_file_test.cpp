/*
 * Checks the texts of the statistics file and the offset file, both built in memory without
 * touching the disk. The statistics tests fill the fixture's counters, call format() and look at
 * numbered lines or search for whole rows. The offset tests build an Extent from chunk positions
 * and compare the corner coordinates for the combinations of rotate and flip.
 */
#include "output/statistics_file.h"
#include "world/model/block_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline() gives no extra entry for a newline at the very end, so a test that cares about it
    // must look at the text's last character.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

class Statistics : public ::testing::Test {
  protected:
    Statistics() {
        // Chunks -2 to 1 in x and 0 to 2 in z. The slanted extent in format() stays at its
        // defaults, which print as -1000000000 for the maxima and 1000000000 for the minima.
        extent.takeIn(-2, 0);
        extent.takeIn(1, 2);
    }
    std::string format(int verbosity) {
        return formatStatistics(MapStatistics{counts, mobs, 10, extent, SlantedExtent{}}, verbosity);
    }
    BlockCounts counts{}; // per cell id
    MobCounts mobs{};
    Extent extent;
};

TEST_F(Statistics, LayoutOfTheFile) {
    // Ids 8 and 9 share the Water row (5 + 7 = 12), and 93 and 94 the Redstone Repeaters row (1 +
    // 1 = 2).
    counts[8] = 5;
    counts[9] = 7;
    counts[30] = 3;
    counts[143] = 2;
    counts[93] = 1;
    counts[94] = 1;
    mobs[kZombie] = 4;
    mobs[kSlime] = 1;
    const std::string text = format(0);
    const auto lines = linesOf(text);
    // The area follows from the 10 that format() passes, 10 * 16 * 16 = 2560, and not from the
    // extent, which spans 4 * 3 = 12 chunks.
    EXPECT_EQ(lines[0], "Map surface: 2560 square meters");
    EXPECT_EQ(lines[1], "Block amounts:");
    // Label and padding make 30 characters before the tab: 4 + 26 here, 6 + 24 for Water. The
    // Cobweb row has 33.
    EXPECT_EQ(lines[2], "Air:" + std::string(26, ' ') + "\t0");
    EXPECT_EQ(lines[11], "Water:" + std::string(24, ' ') + "\t12");
    EXPECT_EQ(lines[38], "Cobweb:" + std::string(26, ' ') + "\t3");
    EXPECT_EQ(lines[70], " > Black:" + std::string(21, ' ') + "\t2");
    EXPECT_EQ(lines[120], "Redstone Repeaters:" + std::string(11, ' ') + "\t2");
    EXPECT_EQ(lines[121], "");
    EXPECT_EQ(lines[123], "");
    EXPECT_EQ(lines[124], "These numbers might not be correct");
    EXPECT_EQ(lines[125], "Zombies: 4");
    EXPECT_EQ(lines[131], "Slimes: 1");
    EXPECT_EQ(lines[132], "maxx = 1 maxy = 2 smax = -1000000000 smaxy = -1000000000");
    EXPECT_EQ(lines[133], "minx = -2 miny = 0 smin = 1000000000 sminy = 1000000000");
    EXPECT_EQ(lines.size(), 134u);
    EXPECT_NE(text.back(), '\n');
}

TEST_F(Statistics, VerbosityAddsTheRawCounters) {
    counts[255] = 9;
    const auto lines = linesOf(format(1));
    // The 134 lines of the plain layout, a blank line, then one line for each id from 0 to 255.
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(lines.size(), 134u + 1 + 256);
    EXPECT_EQ(lines[134], "");
    EXPECT_EQ(lines[135], "0: 0");
    EXPECT_EQ(lines.back(), "255: 9");
}

// Looks count under the numbers the files show, whatever their cell ids: a later block's looks
// under its stored id (its "> " rows apart), a kind's looks from 128 on.
TEST_F(Statistics, LooksAreShownUnderTheNumbersOfTheFiles) {
    // Powers of two, so a sum tells which counters went into it: 7 for Stone Bricks is 1 + 2 + 4,
    // plain with mossy and cracked.
    counts[98] = 1;                                            // plain stone bricks
    counts[block_registry::kFirstLaterLook] = 2;               // mossy
    counts[block_registry::kFirstLaterLook + 1] = 4;           // cracked
    counts[block_registry::lookId(143)] = 8;                   // black wool
    counts[block_registry::kCaveFill] = 16;
    const auto lines = linesOf(format(1));
    EXPECT_EQ(lines[70], " > Black:" + std::string(21, ' ') + "\t8");
    // Matches a complete line at any position, so it does not depend on line numbers.
    const auto row = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_TRUE(row("Stone Bricks:" + std::string(17, ' ') + "\t7"));
    EXPECT_TRUE(row(" > Mossy:" + std::string(21, ' ') + "\t2"));
    EXPECT_TRUE(row(" > Cracked:" + std::string(19, ' ') + "\t4"));
    EXPECT_TRUE(row("98: 7"));
    EXPECT_TRUE(row("143: 8"));
    EXPECT_TRUE(row("240: 0"));
    EXPECT_EQ(lines.back(), "255: 16");
}

TEST(OffsetFile, CornersFollowRotateAndFlip) {
    Extent extent;
    extent.takeIn(-2, 0);
    extent.takeIn(1, 2);
    // left x -32 + 1 = -31, right x 31, top z 0, bottom z 47.
    EXPECT_EQ(formatOffsetFile("map.png", 0, 0, extent),
              "FileName: map.png\nRotated: 0\nFlipped: 0\nTopLeft: -31 0\nTopRight: 31 0\nBottomLeft: -31 47\n"
              "BottomRight: 31 47\n");
    // Rotate alone is a quarter turn clockwise: the former bottom left corner, -31 47, becomes the
    // top left. With flip as well the turn goes the other way, and flip alone gives a half turn.
    EXPECT_EQ(formatOffsetFile("m", 1, 0, extent),
              "FileName: m\nRotated: 1\nFlipped: 0\nTopLeft: -31 47\nTopRight: -31 0\nBottomLeft: 31 47\n"
              "BottomRight: 31 0\n");
    EXPECT_EQ(formatOffsetFile("m", 1, 1, extent),
              "FileName: m\nRotated: 1\nFlipped: 1\nTopLeft: 31 0\nTopRight: 31 47\nBottomLeft: -31 0\n"
              "BottomRight: -31 47\n");
    EXPECT_EQ(formatOffsetFile("m", 0, 1, extent),
              "FileName: m\nRotated: 0\nFlipped: 1\nTopLeft: 31 47\nTopRight: -31 47\nBottomLeft: 31 0\n"
              "BottomRight: -31 0\n");
}

TEST(OffsetFile, MaximumXOfMinusOneGivesRightXZero) {
    Extent extent;
    // Edges below zero come out one higher than the block coordinate: -3 * 16 = -48 gives -47, -16
    // gives -15, and the last column, -1 * 16 + 15 = -1, gives 0.
    extent.takeIn(-3, -1);
    extent.takeIn(-1, -1);
    const std::string text = formatOffsetFile("m", 0, 0, extent);
    EXPECT_NE(text.find("TopRight: 0 -15\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TopLeft: -47 -15\n"), std::string::npos) << text;
}

} // namespace
} // namespace ravelin
