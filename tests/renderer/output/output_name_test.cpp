/*
 * Runs a table of cases through composeOutputName() and compares the returned file name with a
 * literal. A case starts from default RenderOptions, lets its set function change some fields, and
 * then passes them on with the world name. The expected names fix which words appear and in what
 * order.
 */
#include "output/output_name.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

TEST(OutputName, ComposedFromStyleAndOptions) {
    struct Case {
        const char* world;
        void (*set)(RenderOptions&);
        const char* expected;
    };
    const Case cases[] = {
        {"world-1", [](RenderOptions&) {}, "world-1-normal-day.png"},
        {"world-1",
         [](RenderOptions& o) {
             o.water = false;
             o.cave = 1;
             o.dayNight = 2;
         },
         "world-1-normal-nowater-cave-night.png"},
        {"world-1",
         [](RenderOptions& o) {
             // The height map's name has no word for rotate or cave although both are set, and no
             // time of day.
             o.style = kStyleHeightColour;
             o.rotate = 1;
             o.cave = 1;
         },
         "world-1-heightcolor.png"},
        {"world-1",
         [](RenderOptions& o) {
             o.style = kStyleIsometric;
             o.rotate = 1;
         },
         "world-1-rotated-day.png"},
        {"world-2",
         [](RenderOptions& o) {
             // The words keep their own order whatever order the options are set in: nether,
             // flipped, rotated, then the time.
             o.style = kStyleOblique;
             o.nether = 1;
             o.dayNight = 1;
             o.flip = 1;
             o.rotate = 1;
         },
         "world-2-oblique-nether-flipped-rotated-daynight.png"},
        {"custom",
         [](RenderOptions& o) {
             // nether and netherFloor together give the single part nether-floor.
             o.nether = 1;
             o.netherFloor = 1;
         },
         "custom-normal-nether-floor-day.png"},
        {"custom",
         [](RenderOptions& o) {
             o.style = kStyleIsometric;
             o.end = 1;
             o.cave = 1;
         },
         "custom-end-cave-day.png"},
        {"world-3",
         [](RenderOptions& o) {
             o.style = kStyleSlice;
             o.sliceLevel = 64;
         },
         "world-3-slice-64.png"},
        {"custom",
         [](RenderOptions& o) {
             o.style = kStyleObliqueAngled;
             o.wooloscopy = 1;
             o.onlyBlock = 56;
             // With these options the name has no time word; the block number ends it.
             o.dayNight = 7;
         },
         "custom-obliqueangle-wooloscopic-only-56.png"},
        {"world-1",
         [](RenderOptions& o) {
             // With customOutput set, outputName comes back as it is: no style word here, and no
             // .png added in the next case.
             o.outputName = "map.png";
             o.customOutput = true;
             o.style = kStyleIsometric;
         },
         "map.png"},
        {"world-1",
         [](RenderOptions& o) {
             o.outputName = "folder/no extension";
             o.customOutput = true;
         },
         "folder/no extension"},
    };
    for (const Case& c : cases) {
        RenderOptions options;
        c.set(options);
        EXPECT_EQ(composeOutputName(options, c.world), c.expected);
    }
}

} // namespace
} // namespace ravelin
