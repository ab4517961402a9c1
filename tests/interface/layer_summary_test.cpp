// The stack list's short summary of each layer text.

#include "editor/layer_summary.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

struct SummaryCase {
    const char* text;
    const char* summary;
};

TEST(LayerSummary, NamesWorldStyleDirectionTimeAndModes) {
    // A custom path is shown by its last folder, with the closing slash left out, and an empty one
    // as "custom". Without a time word the summary says day, and without a world it says "?". A
    // filter shows its items but not their count; in the hand-typed case the count 99999 is far
    // more than the words that follow, and no filter is shown.
    const SummaryCase cases[] = {
        {"folder \"MyWorld\" name \"m\" normal north automirror ", "MyWorld: Normal, north, day"},
        {"custom \"/home/me/worlds/mcregion-betacraft-b1.3/\" name \"x\" isometric west night cave "
         "automirror ",
         "mcregion-betacraft-b1.3: Isometric, west, night, cave"},
        {"custom \"\" name \"\" heightmapgray east twilight netherfloor ignorewater automirror ",
         "custom: Heightmap gray, east, twilight, Nether floor, no water"},
        {"folder \"W\" name \"n\" oblique south onlylayers 2 1 59 notblocks 1 3 nether automirror "
         "rectangle 0 10 0 10 ",
         "W: Oblique, south, day, only layers 1 59, not blocks 3, Nether, chunk range"},
        {"world 1 normal north end", "World 1: Normal, north, day, The End"},
        // Typed by hand: what is known is said.
        {"onlylayers 99999 5 fool_cake", "?: Normal, north, day"},
        {"", "?: Normal, north, day"},
    };
    // The cases have no names, so the layer text is printed on a failure to tell which one it was.
    for (const SummaryCase& c : cases)
        EXPECT_EQ(layerSummary(c.text), c.summary) << c.text;
}

} // namespace
} // namespace ravelin
