// Output names of layers and merges: the words in their order, the filter counts, the pending
// stack count and the output folder or file.

#include "jobs/output_naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ravelin {
namespace {

// The enum type of the argument picks the array and its value the index, so a Check can't land
// among the choices. This overload only ticks: nothing here clears a box again, so a case that
// needs it clear starts from new controls.
void set(LayerControls& controls, Check check) {
    controls.checks[static_cast<std::size_t>(check)] = true;
}
// The index is the position in the list: Style 5 gives "_isometric", Orientation 1 gives "_east".
void set(LayerControls& controls, Choice choice, int index) {
    controls.choices[static_cast<std::size_t>(choice)] = index;
}
void set(LayerControls& controls, Field field, std::string text) {
    controls.fields[static_cast<std::size_t>(field)] = std::move(text);
}

// Sets the map name alone and leaves the other controls at their defaults, which name a map "m" as
// "m_normal_north.png". A test then states just what differs from that.
LayerControls named(std::string mapName) {
    LayerControls controls;
    set(controls, Field::MapName, std::move(mapName));
    return controls;
}

// Each control adds one word: style 5 "_isometric", orientation 1 "_east", filter mode 1 with the
// single item 64 "_only-layer-64", time 2 "_night", the cave box "_caves". The name has its own
// fixed order, whatever the order of the calls.
TEST(GenerateName, ExampleLayerWithFilterTimeAndCave) {
    LayerControls controls = named("World1");
    set(controls, Choice::Style, 5);
    set(controls, Choice::Orientation, 1);
    set(controls, Choice::LayerFilter, 1);
    set(controls, Field::LayerFilter, "64");
    set(controls, Choice::Time, 2);
    set(controls, Check::Cave);
    EXPECT_EQ(generateName(controls, {}, 0), "World1_isometric_east_only-layer-64_night_caves.png");
}

TEST(GenerateName, EmptyMapNameStartsWithTheStyleWord) {
    EXPECT_EQ(generateName(named(""), {}, 0), "_normal_north.png");
}

TEST(GenerateName, StyleAndOrientationWords) {
    const std::vector<std::string> styles{"_normal",  "_heightmapcolor", "_heightmapgray",
                                          "_oblique", "_obliqueangled",  "_isometric"};
    const std::vector<std::string> orientations{"_north", "_east", "_south", "_west"};
    // The bounds repeat the sizes of the two lists above. A word added to a list is tested only
    // once its bound grows too.
    for (int s = 0; s < 6; ++s) {
        for (int o = 0; o < 4; ++o) {
            LayerControls controls = named("m");
            set(controls, Choice::Style, s);
            set(controls, Choice::Orientation, o);
            EXPECT_EQ(generateName(controls, {}, 0), "m" + styles[s] + orientations[o] + ".png");
        }
    }
}

// Mode 0 turns a filter off whatever its text says, 1 keeps the listed items and 2 hides them.
struct FilterCase {
    int layerMode;
    std::string layerText;
    int blockMode;
    std::string blockText;
    std::string expected;
};

// The text is trimmed and then split at each single space, so the doubled space in "64  65" makes
// an empty third item, while spaces at the ends add none. One item is named by its value; none or
// several are named by their count. With a count, mode 1 drops the word "only" ("2-layers") but
// mode 2 keeps "hide" ("hide-3-layers").
TEST(GenerateName, FilterPartsCountItemsOfTheTrimmedList) {
    const FilterCase cases[] = {
        {1, "64 65", 0, "", "m_normal_north_2-layers.png"},
        {1, "64  65", 0, "", "m_normal_north_3-layers.png"},
        {1, "  64 65  ", 0, "", "m_normal_north_2-layers.png"},
        {1, "", 0, "", "m_normal_north_0-layers.png"},
        {1, " 7 ", 0, "", "m_normal_north_only-layer-7.png"},
        {2, "7", 0, "", "m_normal_north_hide-layer-7.png"},
        {2, "1 2 3", 0, "", "m_normal_north_hide-3-layers.png"},
        {0, "1 2 3", 0, "", "m_normal_north.png"},
        {0, "", 1, "8", "m_normal_north_only-block-8.png"},
        {0, "", 1, "8 9", "m_normal_north_2-blocks.png"},
        {0, "", 2, "8", "m_normal_north_hide-block-8.png"},
        {0, "", 2, "", "m_normal_north_hide-0-blocks.png"},
        {1, "5", 2, "8 9", "m_normal_north_only-layer-5_hide-2-blocks.png"},
    };
    // New controls for each case keep the filter of one row out of the next.
    for (const FilterCase& c : cases) {
        LayerControls controls = named("m");
        set(controls, Choice::LayerFilter, c.layerMode);
        set(controls, Field::LayerFilter, c.layerText);
        set(controls, Choice::BlockFilter, c.blockMode);
        set(controls, Field::BlockFilter, c.blockText);
        EXPECT_EQ(generateName(controls, {}, 0), c.expected)
            << "'" << c.layerText << "' '" << c.blockText << "'";
    }
}

// The boxes are ticked in the order in which their words appear, so the expected text can be read
// beside the list. The end and the nether floor are left to the two tests below.
TEST(GenerateName, EveryWordInItsOrder) {
    LayerControls controls = named("m");
    set(controls, Choice::Style, 3);
    set(controls, Choice::Orientation, 3);
    set(controls, Choice::LayerFilter, 2);
    set(controls, Field::LayerFilter, "1 2");
    set(controls, Choice::BlockFilter, 1);
    set(controls, Field::BlockFilter, "3");
    set(controls, Choice::Time, 1);
    for (Check check : {Check::Water, Check::Cave, Check::Nether, Check::Wooloscopy, Check::Brightness,
                        Check::Flip, Check::Rotate, Check::Xray, Check::Cake, Check::UpsideDown,
                        Check::MapMirror, Check::LocWhitespace, Check::LocOffset})
        set(controls, check);
    set(controls, Choice::LocChunks, 2);
    JobOptions options;
    // This option joins "-mirrored" to the orientation with a hyphen. The layer's own MapMirror
    // box gives the separate word "_mirrored" further on, so both can stand in one name.
    options.mirror = true;
    EXPECT_EQ(
        generateName(controls, options, 4),
        "m_oblique_west-mirrored_hide-2-layers_only-block-3_twilight_no-water_caves_nether_wooloscopic_bright"
        "_flipped_rotated_xray_cakeoscopy_upside-down_mirrored_partial-spaced_offset-canvas_4-renders.png");
}

TEST(GenerateName, TheEndIsNamedAfterTheCaves) {
    LayerControls controls = named("m");
    set(controls, Check::Cave);
    set(controls, Check::End);
    EXPECT_EQ(generateName(controls, {}, 0), "m_normal_north_caves_end.png");
}

TEST(GenerateName, TheNetherFloorIsNamedAfterTheEnd) {
    LayerControls controls = named("m");
    set(controls, Check::NetherFloor);
    set(controls, Check::Wooloscopy);
    EXPECT_EQ(generateName(controls, {}, 0), "m_normal_north_nether-floor_wooloscopic.png");
}

// The same controls serve both checks, so the chunk range alone makes the difference. Ticked
// without a range, the box leaves no trace in the name.
TEST(GenerateName, WhitespaceCountsOnlyWithAChunkRange) {
    LayerControls controls = named("m");
    set(controls, Check::LocWhitespace);
    EXPECT_EQ(generateName(controls, {}, 0), "m_normal_north.png");
    set(controls, Choice::LocChunks, 1);
    EXPECT_EQ(generateName(controls, {}, 0), "m_normal_north_partial-spaced.png");
}

// Counts of 0 and 1 give the same name, because a single render is no stack.
TEST(GenerateName, PendingStackCountAppearsFromTwoOn) {
    EXPECT_EQ(generateName(named("m"), {}, 0), "m_normal_north.png");
    EXPECT_EQ(generateName(named("m"), {}, 1), "m_normal_north.png");
    EXPECT_EQ(generateName(named("m"), {}, 2), "m_normal_north_2-renders.png");
    EXPECT_EQ(generateName(named("m"), {}, 13), "m_normal_north_13-renders.png");
}

// The field is the text of the output box and may hold "*" as the place of the layer number.
struct PathCase {
    std::string field;
    bool eachLayer;
    std::string layerText;
    std::string expected;
};

// A field that ends in a separator is a folder and gets the generated name; any other is a file
// and gets ".png". With the each-layer box ticked, every "*" becomes the trimmed layer text, and a
// file without "*" gets that text at its end, so "cut" with 64 becomes "cut64.png". A folder
// without "*" stays as it is, and with the box clear a "*" is kept literally.
TEST(GenerateName, OutputFolderOrFile) {
    const PathCase cases[] = {
        {"C:\\maps\\", false, "", "C:\\maps\\m_normal_north.png"},
        {"C:/maps/", false, "", "C:/maps/m_normal_north.png"},
        {"C:\\maps\\mine", false, "", "C:\\maps\\mine.png"},
        {"/srv/maps/cut", true, "64", "/srv/maps/cut64.png"},
        {"/srv/maps/cut*-top", true, " 64 ", "/srv/maps/cut64-top.png"},
        {"/srv/maps/*/a*", true, "7", "/srv/maps/7/a7.png"},
        {"/srv/maps/cut*", false, "64", "/srv/maps/cut*.png"},
        {"/srv/maps/", true, "64", "/srv/maps/m_normal_north_only-layer-64.png"},
        {"/srv/*/", true, "64", "/srv/64/m_normal_north_only-layer-64.png"},
        {"*", true, "", ".png"},
    };
    for (const PathCase& c : cases) {
        LayerControls controls = named("m");
        // An empty layer text also switches the filter off below, so the generated name has no
        // filter part. In the "*" case the star is replaced by nothing, which leaves ".png".
        if (c.eachLayer) set(controls, Check::EachLayer);
        set(controls, Choice::LayerFilter, c.layerText.empty() ? 0 : 1);
        set(controls, Field::LayerFilter, c.layerText);
        JobOptions options;
        options.outputFile = c.field;
        EXPECT_EQ(generateName(controls, options, 0), c.expected) << c.field;
    }
}

TEST(GenerateName, OutputFieldNamingAnExistingFolderPutsTheMapInside) {
    const auto isFolder = [](const std::string& path) { return path == "/srv/maps" || path == "/srv/64"; };
    const PathCase cases[] = {
        {"/srv/maps", false, "", "/srv/maps/m_normal_north.png"},
        {"/srv/maps/", false, "", "/srv/maps/m_normal_north.png"},
        {"/srv/maps", true, "64", "/srv/maps/m_normal_north_only-layer-64.png"},
        {"/srv/*", true, "64", "/srv/64/m_normal_north_only-layer-64.png"},
        // No such folder: a file path, as before.
        {"/srv/mine", false, "", "/srv/mine.png"},
        {"/srv/maps/cut", true, "64", "/srv/maps/cut64.png"},
    };
    for (const PathCase& c : cases) {
        LayerControls controls = named("m");
        if (c.eachLayer) set(controls, Check::EachLayer);
        set(controls, Choice::LayerFilter, c.layerText.empty() ? 0 : 1);
        set(controls, Field::LayerFilter, c.layerText);
        JobOptions options;
        options.outputFile = c.field;
        // The calls above leave the fourth argument out; here it lets a field without a final
        // separator count as a folder.
        EXPECT_EQ(generateName(controls, options, 0, isFolder), c.expected) << c.field;
    }
}

// Quotes are dropped, not escaped, and the backslashes beside them stay. The post-processing
// command puts the output path between double quotes, so one inside it would end the path early.
TEST(OutputField, NeverHoldsADoubleQuote) {
    EXPECT_EQ(outputFieldText("C:\\maps\\\"x\"\\"), "C:\\maps\\x\\");
    EXPECT_EQ(outputFieldText("\"\""), "");
    // Setting the option directly goes round outputFieldText, so generateName has to drop the
    // quotes as well.
    JobOptions options;
    // A text read from the settings file keeps none either.
    options.outputFile = "/maps/\"cut\"";
    EXPECT_EQ(generateName(named("m"), options, 0), "/maps/cut.png");
}

} // namespace
} // namespace ravelin
