// Writing a layer text from the editor's controls, and cutting a layer text into tokens.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/layer_option_string.h"

namespace ravelin {
namespace {

// The controls as a reset leaves them, with a world list that holds World1.
LayerControls defaultControls() {
    LayerControls controls;
    // The last item stands for a typed path, not for a world: index 2 makes the writer take the
    // custom path box, while 0 and 1 give a folder word with the item's text.
    controls.worldItems = {"World1", "World2", "Custom"};
    controls.choices[static_cast<std::size_t>(Choice::World)] = 0;
    return controls;
}

// The three overloads are told apart by the enum type of the second argument, and the enumerator's
// value is the index into the matching array. This one can only switch a check on, so a test has
// to start from fresh controls to have it off.
void set(LayerControls& c, Check check) {
    c.checks[static_cast<std::size_t>(check)] = true;
}
void set(LayerControls& c, Choice choice, int index) {
    c.choices[static_cast<std::size_t>(choice)] = index;
}
void set(LayerControls& c, Field field, std::string text) {
    c.fields[static_cast<std::size_t>(field)] = std::move(text);
}

// The words come out in the writer's own order, whatever order the controls were set in. The
// filter count is worked out from the box: "64 65" has two items, so "onlylayers 2 64 65" is
// written. The automirror word appears although no mirror check was set, and the text ends with a
// blank.
TEST(WriteLayerOptionString, WritesTheExampleLayer) {
    LayerControls c = defaultControls();
    set(c, Field::MapName, "My map");
    set(c, Choice::Style, 5);
    set(c, Choice::Orientation, 1);
    set(c, Choice::LayerFilter, 1);
    set(c, Field::LayerFilter, "64 65");
    set(c, Choice::Time, 2);
    set(c, Check::Cave);
    set(c, Check::LocOffset);
    EXPECT_EQ(writeLayerOptionString(c),
              "folder \"World1\" name \"My map\" isometric east onlylayers 2 64 65 night cave automirror "
              "makeoffsetfile ");
}

// With all checks on, two words change instead of being added: automirror becomes sautomirror and
// rectangle becomes spacedrectangle. The four range texts go out as minimum x, maximum x, minimum
// z, maximum z.
TEST(WriteLayerOptionString, WritesEveryWordInItsPlace) {
    LayerControls c = defaultControls();
    set(c, Choice::World, 1);
    set(c, Field::MapName, "n");
    set(c, Choice::Style, 3);
    set(c, Choice::Orientation, 3);
    set(c, Choice::LayerFilter, 2);
    set(c, Field::LayerFilter, "1 2");
    set(c, Choice::BlockFilter, 1);
    set(c, Field::BlockFilter, "3");
    set(c, Choice::Time, 1);
    // Running to kCheckCount covers the whole array, so a check that gains a word of its own also
    // needs that word in the expected text below.
    for (std::size_t i = 0; i < kCheckCount; ++i)
        c.checks[i] = true;
    set(c, Choice::Granularity, 8);
    set(c, Choice::LocChunks, 2);
    set(c, Field::RangeMinX, "-1");
    set(c, Field::RangeMaxX, "2");
    set(c, Field::RangeMinZ, "-3");
    set(c, Field::RangeMaxZ, "4");
    EXPECT_EQ(
        writeLayerOptionString(c),
        "folder \"World2\" name \"n\" oblique west notlayers 2 1 2 onlyblocks 1 3 twilight checkeachlayer "
        "ignorewater cave nether end netherfloor wooloscopy forcebrightness flip rotate fool_xray fool_cake "
        "fool_upsidedown "
        "granularity 8 mirror sautomirror lowramwrite listallblocks makeoffsetfile spacedrectangle -1 2 -3 "
        "4 ");
}

// The name becomes the last part of the test's name, so GoogleTest needs it to be unique and made
// of letters, digits and underscores. The expected text is a std::string so that kTail can be
// joined to it.
struct WriteCase {
    const char* name;
    std::function<void(LayerControls&)> change;
    std::string expected;
};

class WriteCases : public ::testing::TestWithParam<WriteCase> {};

// Each case changes its own fresh set of controls, so the cases do not affect one another and may
// run in any order.
TEST_P(WriteCases, WritesTheText) {
    LayerControls c = defaultControls();
    GetParam().change(c);
    EXPECT_EQ(writeLayerOptionString(c), GetParam().expected);
}

// What untouched controls give after the map name. Cases whose word falls between north and
// automirror cannot use it and spell the whole text out.
const std::string kTail = "normal north automirror ";

// Filter counts follow the blanks. The box "  1  2 " loses its outer blanks and is cut at each
// remaining one into "1", "" and "2", hence "notblocks 3 1  2". An empty box gives count 0 and an
// empty list between two blanks. For the chunk range, choice 1 writes four placeholder words and
// choice 2 the box texts, where an untouched box gives 0.
INSTANTIATE_TEST_SUITE_P(
    Layer, WriteCases,
    ::testing::Values(
        WriteCase{"Defaults", [](LayerControls&) {}, "folder \"World1\" name \"\" " + kTail},
        WriteCase{"CustomIsTheLastEntry",
                  [](LayerControls& c) {
                      set(c, Choice::World, 2);
                      set(c, Field::CustomPath, "/home/me/saves/Old");
                  },
                  "custom \"/home/me/saves/Old\" name \"\" " + kTail},
        WriteCase{"EmptyWorldListCountsAsCustom",
                  [](LayerControls& c) {
                      // An empty list has 0 - 1 = -1 as its last index, which equals the
                      // selection, so the custom path is written. In the next case the list has
                      // three items, -1 is not the last index 2, and an empty folder results.
                      c.worldItems.clear();
                      set(c, Choice::World, -1);
                  },
                  "custom \"\" name \"\" " + kTail},
        WriteCase{"NoWorldSelectedWritesAnEmptyFolder", [](LayerControls& c) { set(c, Choice::World, -1); },
                  "folder \"\" name \"\" " + kTail},
        WriteCase{"QuotesAreNotEscaped", [](LayerControls& c) { set(c, Field::MapName, "a \"b\""); },
                  "folder \"World1\" name \"a \"b\"\" " + kTail},
        WriteCase{"EmptyFilterListWritesCountZeroAndTwoBlanks",
                  [](LayerControls& c) { set(c, Choice::LayerFilter, 1); },
                  "folder \"World1\" name \"\" normal north onlylayers 0  automirror "},
        WriteCase{"DoubleBlankCountsAsAnEmptyItem",
                  [](LayerControls& c) {
                      set(c, Choice::BlockFilter, 2);
                      set(c, Field::BlockFilter, "  1  2 ");
                  },
                  "folder \"World1\" name \"\" normal north notblocks 3 1  2 automirror "},
        WriteCase{"FilterTextWithoutModeIsNotWritten",
                  [](LayerControls& c) { set(c, Field::LayerFilter, "5"); },
                  "folder \"World1\" name \"\" " + kTail},
        WriteCase{"Granularity", [](LayerControls& c) { set(c, Choice::Granularity, 1); },
                  "folder \"World1\" name \"\" normal north granularity 1 automirror "},
        WriteCase{"OffsetFilePlaceholder", [](LayerControls& c) { set(c, Choice::LocChunks, 1); },
                  "folder \"World1\" name \"\" " + kTail + "rectangle fileminx filemaxx fileminz filemaxz "},
        WriteCase{"ManualRangeKeepsTheBoxTexts",
                  [](LayerControls& c) {
                      set(c, Choice::LocChunks, 2);
                      set(c, Field::RangeMaxX, "12");
                  },
                  "folder \"World1\" name \"\" " + kTail + "rectangle 0 12 0 0 "}),
    [](const ::testing::TestParamInfo<WriteCase>& test) { return std::string(test.param.name); });

struct TokenCase {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
};

class TokenCases : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenCases, CutsTheText) {
    EXPECT_EQ(tokenizeLayerOptionString(GetParam().text), GetParam().tokens);
}

// Outer blanks are dropped, and n blanks between two bare words give n - 1 empty tokens: " a  b
// c " has one after a and two after b. Quotes pair up from the left and stay in the token, so "My
// "big" map" falls into a quoted piece, the bare word big and another quoted piece. A quote
// without a partner takes the rest of the text, blanks included, and gets a closing quote added.
INSTANTIATE_TEST_SUITE_P(
    Layer, TokenCases,
    ::testing::Values(TokenCase{"Empty", "", {}}, TokenCase{"BlanksOnly", "   ", {}},
                      TokenCase{"Example",
                                "folder \"World1\" name \"My map\" isometric east onlylayers 2 64 65 night ",
                                {"folder", "\"World1\"", "name", "\"My map\"", "isometric", "east",
                                 "onlylayers", "2", "64", "65", "night"}},
                      TokenCase{"RunOfBlanksGivesEmptyTokens", " a  b   c ", {"a", "", "b", "", "", "c"}},
                      TokenCase{"EmptyQuotedText", "name \"\" ", {"name", "\"\""}},
                      TokenCase{"QuotedTextFirst", "\"x y\" z", {"\"x y\"", "z"}},
                      TokenCase{"UnmatchedQuoteQuotesTheRest", "name \"my map ", {"name", "\"my map \""}},
                      TokenCase{"ThreeQuotes", "a \"b\" c \"d e", {"a", "\"b\"", "c", "\"d e\""}},
                      TokenCase{"QuoteInsideAName",
                                "name \"My \"big\" map\" x",
                                {"name", "\"My \"", "big", "\" map\"", "x"}},
                      TokenCase{"QuoteAtTheEnd", "a \"", {"a", "\"\""}}),
    [](const ::testing::TestParamInfo<TokenCase>& test) { return std::string(test.param.name); });

} // namespace
} // namespace ravelin
