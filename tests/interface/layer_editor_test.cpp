// Reading layer texts back into the editor, the reset, the change handlers and the load lock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/layer_editor.h"
#include "editor/layer_option_string.h"

namespace ravelin {
namespace {

// Already in the writer's form: words in the order the editor writes them, a filter count that
// matches its list, and a blank at the end. Loading it therefore gives the same text back, and
// tests can compare the entry with it to show that nothing was rewritten.
const std::string kExample = "folder \"World1\" name \"My map\" isometric east onlylayers 2 64 65 night cave "
                             "automirror makeoffsetfile ";

// The tests drive one editor through its stack: selecting an entry resets the controls and reads
// the entry's text into them, and a control change writes the controls back into the selected
// entry. Most tests check both ends, the control values and the entry text. The load lock decides
// whether a selection is read at all and whether a change of world reaches the entry.
class LayerEditorTest : public ::testing::Test {
  protected:
    // Three worlds plus "Custom" give the world list the indexes 0 to 3. "Custom" has to come
    // last, because the last entry stands for a typed path and not for a folder name.
    void SetUp() override {
        editor.setWorldItems({"World1", "World2", "World3", "Custom"});
        // The handler is given a view, so the text is copied into a string that can still be
        // compared after the call.
        editor.setWarningHandler([this](std::string_view text) { warnings.emplace_back(text); });
    }

    // Adds the text as a new entry and selects it, which reads it into the controls; returns the
    // entry's text afterwards.
    std::string load(const std::string& text) {
        // Appending alone reads nothing into the controls; the select call does. The new entry is
        // the last one, hence size minus one. The text is fetched after the selection because
        // reading an entry may rewrite it.
        editor.stack().append(text);
        editor.stack().select(static_cast<int>(editor.stack().size()) - 1);
        return editor.stack().selectedText();
    }

    const LayerControls& controls() const { return editor.controls(); }

    LayerEditor editor;
    std::vector<std::string> warnings;
};

// Each word lands in its control: isometric is style 5, east is orientation 1, and the count 2
// takes the two tokens 64 and 65, kept as "64 65 " with a blank after each.
TEST_F(LayerEditorTest, ReadsTheExampleLayerAndKeepsItsText) {
    EXPECT_EQ(load(kExample), kExample);
    EXPECT_EQ(controls().index(Choice::World), 0);
    EXPECT_EQ(controls().text(Field::MapName), "My map");
    EXPECT_EQ(controls().index(Choice::Style), 5);
    EXPECT_EQ(controls().index(Choice::Orientation), 1);
    EXPECT_EQ(controls().index(Choice::LayerFilter), 1);
    EXPECT_EQ(controls().text(Field::LayerFilter), "64 65 ");
    EXPECT_EQ(controls().index(Choice::Time), 2);
    EXPECT_TRUE(controls().checked(Check::Cave));
    EXPECT_TRUE(controls().checked(Check::LocOffset));
    // The word automirror stands for this box being unticked; a ticked box is written as
    // sautomirror instead.
    EXPECT_FALSE(controls().checked(Check::MapAutoMirror));
    EXPECT_FALSE(controls().customPathEnabled);
    EXPECT_FALSE(editor.loadLock().isSet());
    // A quoted text is one token without its quotes, so "My map" counts once: folder, World1,
    // name, My map, isometric, east, onlylayers, 2, 64, 65, night, cave, automirror and
    // makeoffsetfile make 14.
    EXPECT_EQ(editor.tokens().size(), 14U);
}

// The number after "world" counts from 1 while the list counts from 0, so "world 3" selects index
// 2. Parts the old form leaves out, such as the name or the direction, are written with their
// defaults.
TEST_F(LayerEditorTest, ReadsTheLegacyWorldForm) {
    EXPECT_EQ(load("world 1 normal north"), "folder \"World1\" name \"\" normal north automirror ");
    EXPECT_EQ(load("world 3 oblique"), "folder \"World3\" name \"\" oblique north automirror ");
    EXPECT_EQ(controls().index(Choice::World), 2);
}

TEST_F(LayerEditorTest, FolderNotInTheListLeavesTheFirstEntry) {
    // Selects the second world first, so that the World1 expected below must come from the reset
    // and cannot be a leftover.
    load("folder \"World2\" ");
    EXPECT_EQ(load("folder \"Elsewhere\" name \"x\" "),
              "folder \"World1\" name \"x\" normal north automirror ");
    // "Custom", the last entry, is never matched by a folder name.
    EXPECT_EQ(load("folder \"Custom\" "), "folder \"World1\" name \"\" normal north automirror ");
}

// The quotes keep the blank inside the path. The word custom selects the last list entry, index 3,
// and enables the path field; the missing style is written as normal.
TEST_F(LayerEditorTest, ReadsACustomPath) {
    EXPECT_EQ(load("custom \"/srv/saves/Old World\" name \"Old\" south "),
              "custom \"/srv/saves/Old World\" name \"Old\" normal south automirror ");
    EXPECT_EQ(controls().index(Choice::World), 3);
    EXPECT_EQ(controls().text(Field::CustomPath), "/srv/saves/Old World");
    EXPECT_TRUE(controls().customPathEnabled);
}

// Words without a control are skipped together with their values, and the rewrite is built from
// the controls alone. The automirror in the expected text is not copied from the input: it is
// written because the map mirror box is unticked.
TEST_F(LayerEditorTest, UnknownWordsAndAutomirrorVanishAtTheRewrite) {
    EXPECT_EQ(
        load("folder \"World2\" name \"m\" outfile \"a.png\" verbosity 2 daynight slice 5 day heightmapgray "
             "automirror "),
        "folder \"World2\" name \"m\" heightmapgray north automirror ");
}

// The words stand in the writer's order, so the text must come back unchanged. It holds
// sautomirror in place of automirror because here that box is ticked.
TEST_F(LayerEditorTest, ReadsEverySwitch) {
    const std::string all =
        "folder \"World1\" name \"n\" normal north checkeachlayer ignorewater cave nether "
        "wooloscopy forcebrightness flip rotate fool_xray fool_cake fool_upsidedown "
        "granularity 3 mirror sautomirror lowramwrite listallblocks makeoffsetfile ";
    EXPECT_EQ(load(all), all);
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        // Whitespace has no word; The End is never ticked with the Nether (below).
        const auto check = static_cast<Check>(i);
        if (check == Check::LocWhitespace || check == Check::End || check == Check::NetherFloor) continue;
        EXPECT_TRUE(controls().checks[i]) << kCheckNames[i];
    }
    // The index of this list equals the number in the text, from 0 to 8.
    EXPECT_EQ(controls().index(Choice::Granularity), 3);
}

// A layer draws one folder of its world: ticking The End clears the Nether and the other way
// round, and a text with both words keeps the later one, as the renderer does.
TEST_F(LayerEditorTest, TheEndAndTheNetherAreNeverTickedTogether) {
    EXPECT_EQ(load("folder \"World1\" name \"e\" normal north cave end automirror "),
              "folder \"World1\" name \"e\" normal north cave end automirror ");
    EXPECT_TRUE(controls().checked(Check::End));
    EXPECT_FALSE(controls().checked(Check::Nether));
    // One call both ticks the Nether and clears The End, and the entry then shows the final state
    // of the two boxes.
    editor.setCheck(Check::Nether, true);
    EXPECT_FALSE(controls().checked(Check::End));
    EXPECT_EQ(editor.stack().selectedText(),
              "folder \"World1\" name \"e\" normal north cave nether automirror ");
    editor.setCheck(Check::End, true);
    EXPECT_FALSE(controls().checked(Check::Nether));
    EXPECT_EQ(editor.stack().selectedText(),
              "folder \"World1\" name \"e\" normal north cave end automirror ");
    // Unticking one box does not tick the other, so neither word is left in the entry.
    editor.setCheck(Check::End, false);
    EXPECT_EQ(editor.stack().selectedText(), "folder \"World1\" name \"e\" normal north cave automirror ");

    EXPECT_EQ(load("folder \"World1\" name \"e\" normal north nether end "),
              "folder \"World1\" name \"e\" normal north end automirror ");
    EXPECT_EQ(load("folder \"World1\" name \"e\" normal north end nether "),
              "folder \"World1\" name \"e\" normal north nether automirror ");
    // The reset clears it: a layer without the word draws the world above.
    EXPECT_EQ(load("folder \"World1\" name \"e\" normal north "),
              "folder \"World1\" name \"e\" normal north automirror ");
    EXPECT_FALSE(controls().checked(Check::End));
}

// The Nether floor is a third way of one world's folders: each of the three boxes unticks the
// others, and of their words the last one given wins, as the renderer reads them.
TEST_F(LayerEditorTest, NetherFloorNetherAndTheEndTickOneAtATime) {
    EXPECT_EQ(load("folder \"World1\" name \"f\" normal north netherfloor automirror "),
              "folder \"World1\" name \"f\" normal north netherfloor automirror ");
    EXPECT_TRUE(controls().checked(Check::NetherFloor));
    struct Step {
        Check tick;
        const char* word;
    };
    // Starting from a ticked Nether floor, these steps go from the floor to the Nether and back,
    // then to The End and back. The direct change between the Nether and The End is covered by the
    // test above.
    const Step steps[] = {{Check::Nether, "nether"},
                          {Check::NetherFloor, "netherfloor"},
                          {Check::End, "end"},
                          {Check::NetherFloor, "netherfloor"}};
    for (const Step& step : steps) {
        editor.setCheck(step.tick, true);
        for (Check check : {Check::Nether, Check::End, Check::NetherFloor})
            EXPECT_EQ(controls().checked(check), check == step.tick) << step.word;
        EXPECT_EQ(editor.stack().selectedText(),
                  "folder \"World1\" name \"f\" normal north " + std::string(step.word) + " automirror ");
    }
    // Pairs the floor with each of the other two words in both orders, so that a fixed precedence
    // among the words would fail one row of each pair.
    const std::pair<const char*, const char*> lastWins[] = {{"nether netherfloor", "netherfloor"},
                                                            {"netherfloor nether", "nether"},
                                                            {"netherfloor end", "end"},
                                                            {"end netherfloor", "netherfloor"}};
    for (const auto& [words, kept] : lastWins)
        EXPECT_EQ(load("folder \"World1\" name \"f\" normal north " + std::string(words) + " "),
                  "folder \"World1\" name \"f\" normal north " + std::string(kept) + " automirror ")
            << words;
    EXPECT_EQ(load("folder \"World1\" name \"f\" normal north "),
              "folder \"World1\" name \"f\" normal north automirror ");
    EXPECT_FALSE(controls().checked(Check::NetherFloor));
}

TEST_F(LayerEditorTest, EmptyNameReadsBackEmpty) {
    // Leaves a name in the field, so that the empty one has to replace it. The empty quoted text
    // must still count as a value, or the word after it would be taken for the name.
    load("folder \"World1\" name \"x\" ");
    EXPECT_EQ(load("folder \"World1\" name \"\" normal north automirror "),
              "folder \"World1\" name \"\" normal north automirror ");
    EXPECT_EQ(controls().text(Field::MapName), "");
}

// Two blanks in a row enclose an empty token, and the count includes it: "1", "" and "2" make 3.
// Dropping it while reading would shift the count onto the next word, automirror.
TEST_F(LayerEditorTest, DoubleBlankInAFilterSurvivesTheRoundTrip) {
    const std::string text = "folder \"World1\" name \"\" normal north onlylayers 3 1  2 automirror ";
    EXPECT_EQ(load(text), text);
    EXPECT_EQ(controls().text(Field::LayerFilter), "1  2 ");
}

// With a count of 0 the list is empty but the filter stays selected. The two blanks after the 0
// belong to the written form, with the empty list between them.
TEST_F(LayerEditorTest, EmptyFilterListReadsBackEmpty) {
    const std::string text = "folder \"World1\" name \"\" normal north notblocks 0  automirror ";
    EXPECT_EQ(load(text), text);
    EXPECT_EQ(controls().index(Choice::BlockFilter), 2);
    EXPECT_EQ(controls().text(Field::BlockFilter), "");
}

TEST_F(LayerEditorTest, OffsetFilePlaceholderReadsAsZeroBounds) {
    // Leaves the bounds 1 2 3 4 behind, so that the zeros checked below must come from reading the
    // next entry.
    load("folder \"World1\" name \"\" rectangle 1 2 3 4 ");
    const std::string text =
        "folder \"World1\" name \"\" normal north automirror rectangle fileminx filemaxx fileminz filemaxz ";
    EXPECT_EQ(load(text), text);
    // Index 1 is the range taken from the offset file and index 2 the typed one. The four
    // placeholder words decide between them, since both forms start with the same word.
    EXPECT_EQ(controls().index(Choice::LocChunks), 1);
    for (Field f : {Field::RangeMinX, Field::RangeMaxX, Field::RangeMinZ, Field::RangeMaxZ})
        EXPECT_EQ(controls().text(f), "0");
}

// Each bound is read as far as it is a number and written back in plain form: -05 becomes -5, 007
// becomes 7, 3abc becomes 3, and x, which has no leading digits, becomes 0. The spaced form of the
// word is what ticks the whitespace box.
TEST_F(LayerEditorTest, ManualRangeTakesTheLeadingNumbers) {
    EXPECT_EQ(load("folder \"World1\" spacedrectangle -05 007 3abc x "),
              "folder \"World1\" name \"\" normal north automirror spacedrectangle -5 7 3 0 ");
    EXPECT_EQ(controls().index(Choice::LocChunks), 2);
    EXPECT_TRUE(controls().checked(Check::LocWhitespace));
}

TEST_F(LayerEditorTest, QuoteInTheMapNameEndsTheNameOnReading) {
    editor.stack().append("");
    editor.stack().select(0);
    editor.setText(Field::MapName, "My \"big\" map");
    EXPECT_EQ(editor.stack().selectedText(),
              "folder \"World1\" name \"My \"big\" map\" normal north automirror ");
    // Selecting the entry that is already selected reads it again. The name now ends at the quote
    // before big, and the remaining pieces match no word, so they are lost in the rewrite.
    editor.stack().select(0);
    EXPECT_EQ(controls().text(Field::MapName), "My ");
    EXPECT_EQ(editor.stack().selectedText(), "folder \"World1\" name \"My \" normal north automirror ");
}

// Only a control that changes causes a rewrite, so unknown words survive here, unlike in a text
// that moves some control. Loading an entry is thus no guarantee that its text is brought into the
// writer's form.
TEST_F(LayerEditorTest, UnchangedControlsLeaveTheEntryAsItIs) {
    // The controls already stand at their defaults, and the entry asks for nothing else.
    load("folder \"World1\" name \"\" normal north automirror ");
    const std::string text = "folder \"World1\" name \"\" normal north automirror extra words ";
    EXPECT_EQ(load(text), text);
}

TEST_F(LayerEditorTest, ControlChangeRewritesTheSelectedEntryAndClearsTheLock) {
    load(kExample);
    // Sets the lock by hand to show that a tick box writes the entry all the same and releases the
    // lock; the world list behaves differently, as a later test shows.
    editor.loadLock().set();
    editor.setCheck(Check::Water, true);
    EXPECT_EQ(editor.stack().selectedText(),
              "folder \"World1\" name \"My map\" isometric east onlylayers 2 64 65 night ignorewater cave "
              "automirror makeoffsetfile ");
    EXPECT_FALSE(editor.loadLock().isSet());
}

TEST_F(LayerEditorTest, ChangeToTheSameValueRewritesNothing) {
    load(kExample);
    // Puts a marker into the entry without touching the controls. Any rewrite would replace it, so
    // finding it at the end proves that none took place.
    editor.stack().setSelectedText("kept");
    editor.setChoice(Choice::Style, 5);
    editor.setText(Field::MapName, "My map");
    editor.setCheck(Check::Cave, true);
    EXPECT_EQ(editor.stack().selectedText(), "kept");
}

// The world list has four entries, so 4 is one past its end, and granularity stops at 8. A refused
// index returns false and leaves the entry alone.
TEST_F(LayerEditorTest, IndexOutsideAListIsRefused) {
    load(kExample);
    EXPECT_FALSE(editor.setChoice(Choice::Granularity, 9));
    EXPECT_FALSE(editor.setChoice(Choice::World, 4));
    EXPECT_FALSE(editor.setChoice(Choice::Style, -2));
    EXPECT_EQ(editor.stack().selectedText(), kExample);
}

TEST_F(LayerEditorTest, WorldListRewritesOnlyWithoutTheLock) {
    load(kExample);
    editor.loadLock().set();
    // Under the lock the choice itself and the enabled state of the path field still change; only
    // the rewrite of the entry is held back.
    EXPECT_TRUE(editor.setChoice(Choice::World, 3));
    EXPECT_TRUE(controls().customPathEnabled);
    EXPECT_EQ(editor.stack().selectedText(), kExample);
    editor.loadLock().clear();
    EXPECT_TRUE(editor.clickWorld(1));
    EXPECT_FALSE(controls().customPathEnabled);
    // A search for the last match limited to position 0 finds the text only at the very start, so
    // this checks the beginning of the entry.
    EXPECT_EQ(editor.stack().selectedText().rfind("folder \"World2\" name \"My map\" isometric", 0), 0U);
}

TEST_F(LayerEditorTest, WorldHandlersReplaceTheEditorsOwn) {
    int worldClicks = 0;
    editor.setWorldHandlers({[&](LayerEditor& e) {
                                 ++worldClicks;
                                 // A handler set here takes the place of the editor's own, so the
                                 // default has to be called for the new world to reach the entry.
                                 e.defaultWorldListHandler();
                             },
                             nullptr,
                             [](LayerEditor& e) {
                                 // A handler that cleans the name before the rewrite.
                                 std::string name = e.controls().text(Field::MapName);
                                 std::erase(name, '/');
                                 // Setting the cleaned name may bring the handler up again, but
                                 // that ends by itself: "ab" has no slash left to remove, and
                                 // setting an equal text counts as no change.
                                 e.setText(Field::MapName, name);
                                 e.writeleveloptions();
                             },
                             nullptr});
    load(kExample);
    editor.setText(Field::MapName, "a/b");
    EXPECT_EQ(controls().text(Field::MapName), "ab");
    EXPECT_NE(editor.stack().selectedText().find("name \"ab\""), std::string::npos);
    editor.clickWorld(2);
    // A lower bound and not an exact count, because loading the example also sets the world and
    // may call the handler too.
    EXPECT_GE(worldClicks, 1);
    EXPECT_NE(editor.stack().selectedText().find("folder \"World3\""), std::string::npos);
}

TEST_F(LayerEditorTest, SelectionWhileLockedLoadsNothing) {
    load(kExample);
    editor.stack().append("folder \"World2\" name \"other\" ");
    // The lock has to be set after the first load and before the selection. The selection still
    // moves to entry 1, but the controls keep the values of entry 0 and the newly selected text
    // stays as it was.
    editor.loadLock().set();
    editor.stack().select(1);
    EXPECT_EQ(controls().text(Field::MapName), "My map");
    EXPECT_EQ(editor.stack().selectedText(), "folder \"World2\" name \"other\" ");
}

TEST_F(LayerEditorTest, ResetSetsEveryDefault) {
    // Moves the controls away from their defaults, among them the world, both filters, the range
    // and granularity 8, so that a reset step left out would show in the comparison.
    load("custom \"/x\" name \"n\" isometric west onlylayers 1 5 notblocks 1 7 night checkeachlayer "
         "ignorewater "
         "cave nether wooloscopy forcebrightness flip rotate fool_xray fool_cake fool_upsidedown granularity "
         "8 "
         "mirror sautomirror lowramwrite listallblocks makeoffsetfile spacedrectangle 1 2 3 4 ");
    EXPECT_TRUE(editor.resetleveloptions());
    LayerControls expected;
    expected.worldItems = controls().worldItems;
    // The reset selects the first world of the list, so the expected index is set here and does
    // not depend on what fresh controls start with.
    expected.choices[static_cast<std::size_t>(Choice::World)] = 0;
    EXPECT_EQ(controls().checks, expected.checks);
    EXPECT_EQ(controls().choices, expected.choices);
    EXPECT_EQ(controls().fields, expected.fields);
    EXPECT_FALSE(controls().customPathEnabled);
    EXPECT_FALSE(editor.loadLock().isSet());
    EXPECT_EQ(editor.stack().selectedText(), "folder \"World1\" name \"\" normal north automirror ");
}

// With a single entry, index 0 is both the first world and the last entry, "Custom". The reset to
// the first world therefore has to enable the path field, where it otherwise disables it.
TEST_F(LayerEditorTest, ResetWithOnlyCustomEnablesTheCustomPath) {
    editor.setWorldItems({"Custom"});
    load("world 1 normal north");
    EXPECT_EQ(editor.stack().selectedText(), "custom \"\" name \"\" normal north automirror ");
    EXPECT_TRUE(editor.resetleveloptions());
    EXPECT_TRUE(controls().customPathEnabled);
}

TEST_F(LayerEditorTest, FailedResetWarnsAndKeepsTheLock) {
    load(kExample);
    // An empty list has no first world to select, which makes the reset fail at that step.
    editor.setWorldItems({});
    EXPECT_FALSE(editor.resetleveloptions());
    // Comparing the whole list also checks that the warning came exactly once.
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(kResetWarning)});
    EXPECT_TRUE(editor.loadLock().isSet());
    // The steps after the failed one are not applied.
    EXPECT_EQ(controls().text(Field::MapName), "My map");
    EXPECT_EQ(controls().index(Choice::Style), 5);
    // The failed reset leaves the lock set; an explicit write is what releases it.
    editor.writeleveloptions();
    EXPECT_FALSE(editor.loadLock().isSet());
}

// One row of the table: a text to read and the filter index, filter list and granularity expected
// afterwards. The name becomes part of the test's name, so it has to be unique and made of letters
// and digits.
struct BadInput {
    const char* name;
    std::string text;
    int layerFilter;
    std::string layerText;
    int granularity;
};

class BadInputTest : public LayerEditorTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, ReadsSafely) {
    // Leaves granularity 5 and a filter list "9 " behind, so that a bad value which merely kept
    // the old setting would be noticed.
    load("folder \"World1\" granularity 5 onlylayers 1 9 ");
    load(GetParam().text);
    EXPECT_EQ(controls().index(Choice::LayerFilter), GetParam().layerFilter);
    EXPECT_EQ(controls().text(Field::LayerFilter), GetParam().layerText);
    EXPECT_EQ(controls().index(Choice::Granularity), GetParam().granularity);
    // Whatever was read, the entry must equal what the writer makes of the controls, so none of
    // the bad input is left in it.
    EXPECT_EQ(editor.stack().selectedText(), writeLayerOptionString(controls()));
    EXPECT_FALSE(editor.loadLock().isSet());
}

// A count must be a whole, plain number, unlike the range bounds: "1.5" gives an empty list and
// not one token. A count beyond the text takes what is there, so 5 yields "64 65 ", and
// 2147483647, the largest 32-bit int, must not overflow when added to a position. With two filter
// words the later one sets the index while the lists join to "5 6 ". A bad granularity gives 0.
INSTANTIATE_TEST_SUITE_P(
    Layer, BadInputTest,
    ::testing::Values(BadInput{"CountNotAnInteger", "onlylayers x 64 65 ", 1, "", 0},
                      BadInput{"CountWithFraction", "onlylayers 1.5 64 ", 1, "", 0},
                      BadInput{"CountTooLargeForAnInt", "notlayers 99999999999999999999 64 ", 2, "", 0},
                      BadInput{"NegativeCount", "onlylayers -2 64 ", 1, "", 0},
                      BadInput{"CountBeyondTheTokens", "onlylayers 5 64 65", 1, "64 65 ", 0},
                      BadInput{"HugeCountBeyondTheTokens", "onlylayers 2147483647 7", 1, "7 ", 0},
                      BadInput{"FilterWordAtTheEnd", "granularity 2 onlylayers", 1, "", 2},
                      BadInput{"TwoFiltersAppend", "onlylayers 1 5 notlayers 1 6 ", 2, "5 6 ", 0},
                      BadInput{"GranularityNotAnInteger", "granularity x ", 0, "", 0},
                      BadInput{"GranularityAboveEight", "granularity 9 ", 0, "", 0},
                      BadInput{"GranularityNegative", "granularity -1 ", 0, "", 0},
                      BadInput{"GranularityAtTheEnd", "granularity", 0, "", 0},
                      BadInput{"GranularityQuoted", "granularity \"4\" ", 0, "", 0},
                      BadInput{"UnbalancedQuote", "name \"abc granularity 4", 0, "", 0},
                      BadInput{"OnlyQuotes", "\"\"\"\"\"", 0, "", 0}),
    [](const ::testing::TestParamInfo<BadInput>& test) { return std::string(test.param.name); });

// A quote that is never closed runs to the end of the text, so "granularity 4" becomes part of the
// name and sets nothing.
TEST_F(LayerEditorTest, UnbalancedQuoteKeepsTheRestAsTheName) {
    load("name \"abc granularity 4");
    EXPECT_EQ(controls().text(Field::MapName), "abc granularity 4");
}

// With no bounds after it, the word is not taken for the offset file form: it selects the typed
// range, and the four missing numbers are read as 0.
TEST_F(LayerEditorTest, RangeWordAtTheEndSelectsManualInputWithZeroBounds) {
    load("folder \"World1\" rectangle");
    EXPECT_EQ(controls().index(Choice::LocChunks), 2);
    EXPECT_EQ(editor.stack().selectedText(),
              "folder \"World1\" name \"\" normal north automirror rectangle 0 0 0 0 ");
}

// Starting up makes the given text the first entry, selects it and reads it like any other, so the
// old world form is already rewritten afterwards.
TEST_F(LayerEditorTest, StartUpReadsTheDefaultLayer) {
    editor.startUp("world 1 normal north");
    ASSERT_EQ(editor.stack().size(), 1U);
    EXPECT_EQ(editor.stack().selectedIndex(), 0);
    EXPECT_EQ(editor.stack().selectedText(), "folder \"World1\" name \"\" normal north automirror ");
    EXPECT_FALSE(controls().customPathEnabled);
    EXPECT_FALSE(editor.loadLock().isSet());
}

TEST_F(LayerEditorTest, StartUpWithOnlyCustomSelectsCustom) {
    editor.setWorldItems({"Custom"});
    editor.startUp("world 1 normal north");
    EXPECT_EQ(editor.stack().selectedText(), "custom \"\" name \"\" normal north automirror ");
    EXPECT_TRUE(controls().customPathEnabled);
}

TEST_F(LayerEditorTest, StartUpProposesAMapNameOnlyWhenEmpty) {
    int proposals = 0;
    // The last of the four handlers is the one asked for a map name at the start. Its change of
    // the name goes through the normal text change, which is how "World2" gets into the entry.
    editor.setWorldHandlers({nullptr, nullptr, nullptr, [&](LayerEditor& e) {
                                 ++proposals;
                                 e.setText(Field::MapName, e.controls().worldText());
                             }});
    editor.startUp("world 2 normal north");
    EXPECT_EQ(proposals, 1);
    EXPECT_EQ(editor.stack().selectedText(), "folder \"World2\" name \"World2\" normal north automirror ");

    LayerEditor named;
    // Counts into the same variable as the first editor, so the count has to stay at 1 when the
    // text brings its own name.
    named.setWorldHandlers({nullptr, nullptr, nullptr, [&](LayerEditor&) { ++proposals; }});
    named.startUp("name \"given\" ");
    EXPECT_EQ(proposals, 1);
}

// Confirming a list while no filter is chosen moves the choice from 0 to 1, show only. The count
// is taken from the list, so "5 64 " is written as 2 5 64.
TEST_F(LayerEditorTest, ConfirmedFilterShowsOnlyUnlessExcepting) {
    load("folder \"World1\" ");
    editor.confirmLayerFilter("5 64 ");
    EXPECT_EQ(controls().index(Choice::LayerFilter), 1);
    EXPECT_EQ(editor.stack().selectedText(),
              "folder \"World1\" name \"\" normal north onlylayers 2 5 64 automirror ");
    // Chooses the excepting filter first; confirming must then keep index 2, even with an empty
    // list.
    editor.setChoice(Choice::BlockFilter, 2);
    editor.confirmBlockFilter("");
    EXPECT_EQ(controls().index(Choice::BlockFilter), 2);
    EXPECT_EQ(editor.stack().selectedText(),
              "folder \"World1\" name \"\" normal north onlylayers 2 5 64 notblocks 0  automirror ");
}

// Uses a bare editor without the fixture, so there is no entry to write to. A control change and
// an explicit write must both pass without adding or selecting one.
TEST(LayerEditorWithoutEntry, WritesIntoNoEntry) {
    LayerEditor editor;
    editor.setCheck(Check::Cave, true);
    editor.writeleveloptions();
    EXPECT_EQ(editor.stack().size(), 0U);
    EXPECT_FALSE(editor.stack().hasSelection());
}

} // namespace
} // namespace ravelin
