// Worlds saved by the game, drawn whole in the top-down styles. Skipped when the worlds are not
// beside the repository.

#include "cli/command_line.h"
#include "run/render_driver.h"
#include "run_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::Picture;
using testing::RunFolder;

// One test case: `world` is a folder under RAVELIN_SHARED_WORLDS and `name` ends up in the test's
// name, so it must be unique and hold just letters, digits and underscores. Two cases may share a
// folder and differ in `nether` alone.
struct Dimension {
    const char* name;
    const char* world;
    bool nether;
};

std::string worldPath(const char* world) { return (fs::path(RAVELIN_SHARED_WORLDS) / world).string(); }

// Renders in the run folder under the world name "w" and returns the statistics text.
std::string render(const char* world, std::vector<std::string> words) {
    // These words go in front, so callers pass just the style and the output. The text is read
    // back by a relative name: a RunFolder must be in place before the call, and a second call
    // replaces w.txt.
    words.insert(words.begin(), {"ravelin_g_renderer", "custom", worldPath(world), "name", "w"});
    RenderOptions options;
    parseCommandLine(words, options);
    renderWorld(options, false);
    return RunFolder::text("w.txt");
}

// Reads the number behind the first occurrence of `key`; strtol stops at the first character that
// is not part of it. A missing key gives a huge negative number, so that a lost "Map surface: "
// line fails the upper bound on opaque pixels instead of passing as zero.
long valueAfter(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1000000000L : std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

class RealWorldMaps : public ::testing::TestWithParam<Dimension> {};

TEST_P(RealWorldMaps, EveryTopDownStyleDrawsTheWholeWorld) {
    const Dimension& dimension = GetParam();
    if (!fs::is_directory(worldPath(dimension.world))) GTEST_SKIP() << "no world " << dimension.world;
    RunFolder run;
    const std::vector<std::string> styles = {"normal", "heightmapcolor", "heightmapgray", "slice"};
    for (std::size_t i = 0; i < styles.size(); ++i) {
        std::vector<std::string> words = {styles[i], "output", "map.png"};
        if (dimension.nether) words.push_back("nether");
        // Styles 1 and 3, heightmapcolor and slice, go through the row-by-row writer and the other
        // two through the usual one, so one pass covers both.
        if (i % 2 == 1) words.push_back("lowramwrite");
        const std::string statistics = render(dimension.world, words);
        // On failure the same file holds an error message instead of statistics, and the numbers
        // parsed below would mean nothing.
        ASSERT_EQ(statistics.find("Error"), std::string::npos) << statistics;

        // A chunk covers 16 x 16 = 256 square meters. The bounds are chunk coordinates with both
        // ends included, hence the + 1: minx -2 and maxx 3 give (3 + 2 + 1) x 16 = 96 pixels.
        const long chunks = valueAfter(statistics, "Map surface: ") / 256;
        const long width = (valueAfter(statistics, "maxx = ") - valueAfter(statistics, "minx = ") + 1) * 16;
        const long height = (valueAfter(statistics, "maxy = ") - valueAfter(statistics, "miny = ") + 1) * 16;
        Picture picture;
        ASSERT_TRUE(picture.load("map.png")) << styles[i];
        EXPECT_EQ(picture.width, width) << styles[i];
        EXPECT_EQ(picture.height, height) << styles[i];
        const auto opaque = static_cast<long>(picture.countAlpha(255));
        if (styles[i] == "slice") {
            // Layer 0 of a slice: the bedrock floor, with a few holes.
            EXPECT_GT(opaque, chunks * 256 / 2) << styles[i];
        } else {
            // Up to a tenth of the columns may be less than opaque: 10 chunks need at least 2560 x
            // 9 / 10 = 2304 opaque pixels.
            EXPECT_GE(opaque, chunks * 256 * 9 / 10) << styles[i];
        }
        // A top-down map has one pixel for each column, so more opaque pixels than columns would
        // mean that something was drawn where no chunk is.
        EXPECT_LE(opaque, chunks * 256) << styles[i];
        // Without this, the next style could load the picture left by the one before and hide that
        // it wrote none.
        fs::remove("map.png");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, RealWorldMaps,
    ::testing::Values(Dimension{"pymclevel_regression", "alpha-pymclevel-regression", false},
                      Dimension{"peterhajas_world5", "alpha-peterhajas-world5-2010", false},
                      Dimension{"betacraft_b12", "alpha-betacraft-b1.2", false},
                      Dimension{"betacraft_b12_nether", "alpha-betacraft-b1.2", true},
                      Dimension{"betacraft_b13", "mcregion-betacraft-b1.3", false},
                      Dimension{"betacraft_b13_nether", "mcregion-betacraft-b1.3", true},
                      Dimension{"pymclevel_pytestworld", "mcregion-pymclevel-pytestworld", false}),
    [](const ::testing::TestParamInfo<Dimension>& tested) { return std::string(tested.param.name); });

// The same world saved as chunk files and converted by the game to region files: the two maps may
// differ only on the few chunks whose blocks changed in the conversion.
TEST(RealWorldPair, ChunkFileAndRegionCopiesGiveTheSameMap) {
    if (!fs::is_directory(worldPath("alpha-betacraft-b1.2")) || !fs::is_directory(worldPath("mcregion-betacraft-b1.3")))
        GTEST_SKIP() << "the betacraft worlds are not there";
    RunFolder run;
    render("alpha-betacraft-b1.2", {"normal", "output", "alpha.png"});
    render("mcregion-betacraft-b1.3", {"normal", "output", "region.png"});
    Picture alpha, region;
    ASSERT_TRUE(alpha.load("alpha.png"));
    ASSERT_TRUE(region.load("region.png"));
    // The loops below read both pictures at the same coordinates, so the sizes must agree before
    // any pixel is compared.
    ASSERT_EQ(alpha.width, region.width);
    ASSERT_EQ(alpha.height, region.height);

    int differingChunks = 0;
    for (int top = 0; top < alpha.height; top += 16) {
        for (int left = 0; left < alpha.width; left += 16) {
            bool differs = false;
            // The first differing pixel ends the search in this 16 x 16 spot, so a chunk counts
            // once however many of its pixels differ.
            for (int row = top; row < top + 16 && !differs; ++row)
                for (int column = left; column < left + 16 && !differs; ++column)
                    differs = !(alpha.at(column, row) == region.at(column, row));
            differingChunks += differs;
        }
    }
    EXPECT_LE(differingChunks, 14); // 2122 of the 2136 chunks hold the same blocks in both copies
    std::printf("chunk spots that differ: %d\n", differingChunks);
}

} // namespace
} // namespace ravelin
