// Every style through the style table: its words on the command line, the name of its image with
// and without water, its tile page legend and the facts the drawing asks.

#include "cli/command_line.h"
#include "options/render_styles.h"
#include "output/output_name.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ravelin {
namespace {

// One row of expectations per style, for a world named "w".
struct StyleCase {
    int code;
    const char* keyword;
    const char* legacyWord; // nullptr: the positional form has none
    const char* imageName;
    const char* imageNameWithoutWater;
    const char* legend;
    // What isAngledView must answer; kept apart from the next flag because plain oblique is
    // three-dimensional but not angled.
    bool angled;
    bool threeDimensional;
};

// Slice and isometric keep the same image name when water is ignored, so their two name columns
// are equal.
const StyleCase kCases[] = {
    {kStyleNormal, "normal", "normal", "w-normal-day.png", "w-normal-nowater-day.png", "normal", false,
     false},
    {kStyleHeightColour, "heightmapcolor", "heightcolor", "w-heightcolor.png", "w-heightcolor-nowater.png",
     "height colour", false, false},
    {kStyleHeightGray, "heightmapgray", "heightgray", "w-heightgray.png", "w-heightgray-nowater.png",
     "height gray", false, false},
    {kStyleSlice, "slice", "slice", "w-slice-0.png", "w-slice-0.png", "slice", false, false},
    {kStyleOblique, "oblique", "oblique", "w-oblique-day.png", "w-oblique-nowater-day.png", "oblique", false,
     true},
    {kStyleObliqueAngled, "obliqueangled", "obliqueangle", "w-obliqueangle-day.png",
     "w-obliqueangle-nowater-day.png", "oblique-angled", true, true},
    {kStyleIsometric, "isometric", nullptr, "w-day.png", "w-day.png", "isometric", true, true},
};

RenderOptions parsed(std::vector<std::string> words) {
    // The parser expects the program's own name in front, as in argv.
    words.insert(words.begin(), "prog");
    RenderOptions options;
    parseCommandLine(words, options);
    return options;
}

TEST(RenderStyles, EveryStyleFromWordToImageName) {
    testing::TemporaryWorkingFolder folder;
    // Fails when a style is added to the table without a row here, which the loop alone would not
    // notice.
    EXPECT_EQ(renderStyles().size(), std::size(kCases));
    for (const StyleCase& style : kCases) {
        SCOPED_TRACE(style.keyword);
        // The keyword form: world, a number, then the style word. Each parse starts from fresh
        // options, so no setting leaks from one row into the next.
        RenderOptions options = parsed({"world", "1", style.keyword});
        EXPECT_EQ(options.style, style.code);
        EXPECT_EQ(composeOutputName(options, "w"), style.imageName);
        options = parsed({"world", "1", style.keyword, "ignorewater"});
        EXPECT_EQ(composeOutputName(options, "w"), style.imageNameWithoutWater);

        // The positional form has no world in front. Isometric has no word there, so its keyword
        // is tried instead and must leave the style at normal.
        const int legacyStyle = parsed({"1", style.legacyWord ? style.legacyWord : style.keyword}).style;
        EXPECT_EQ(legacyStyle, style.legacyWord ? style.code : kStyleNormal);

        EXPECT_STREQ(styleLegendName(style.code), style.legend);
        EXPECT_EQ(isAngledView(style.code), style.angled);
        EXPECT_EQ(isThreeDimensionalView(style.code), style.threeDimensional);
    }
    // Code 0 is not in the table: the lookup gives nullptr, while the legend falls back to
    // "normal".
    EXPECT_STREQ(styleLegendName(0), "normal");
    EXPECT_EQ(findRenderStyle(0), nullptr);
}

} // namespace
} // namespace ravelin
