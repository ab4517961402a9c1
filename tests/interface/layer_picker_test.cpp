// The layer picker: the list built from the filter text, adding heights one by one and by range,
// removing and confirming.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/layer_picker.h"

namespace ravelin {
namespace {

// Reduces the list to its texts in order, leaving out which entries are checked.
std::vector<std::string> texts(const LayerPicker& picker) {
    std::vector<std::string> result;
    for (const CheckedEntry& entry : picker.list())
        result.push_back(entry.text);
    return result;
}

using Texts = std::vector<std::string>;

// Tokens that are no number or lie outside the heights are dropped, as are repeats. Repeats are
// compared as text, so 07 and 7 both stay. The second call replaces the old list and does not add
// to it.
TEST(LayerPicker, BuildsTheListFromTheFilterText) {
    LayerPicker picker("5 5 200 x -3 64");
    EXPECT_EQ(texts(picker), (Texts{"5", "64"}));
    picker.populatelist("  07 7 127 128 -0.5 ");
    EXPECT_EQ(texts(picker), (Texts{"07", "7", "127", "-0.5"}));
}

// The list is not sorted, and an insertion does not sort it. For 10 the last lower entry is 5, so
// it goes behind that one; for 1 there is none, so it goes to the front. 64 is already listed and
// is not added again.
TEST(LayerPicker, InsertsAfterTheLastEntryBelowTheHeight) {
    LayerPicker picker("64 5");
    picker.addThis(10);
    EXPECT_EQ(texts(picker), (Texts{"64", "5", "10"}));
    picker.addThis(1);
    EXPECT_EQ(texts(picker), (Texts{"1", "64", "5", "10"}));
    picker.addThis(64);
    EXPECT_EQ(texts(picker).size(), 4U);
}

TEST(LayerPicker, AddsOneHeightOnlyWhenExactlyANumber) {
    LayerPicker picker("");
    // Several of these would pass as a number in the filter text, but here the text must be
    // exactly how the number is written.
    for (const char* text : {"07", "7.0", "", "128", "-1", " 7", "x"}) {
        picker.setHeightText(text);
        picker.addToList();
        // A refused text stays in the box for correction; only a successful addition empties it.
        EXPECT_EQ(picker.heightText(), text);
    }
    EXPECT_TRUE(picker.list().empty());
    picker.setHeightText("7");
    picker.addToList();
    EXPECT_EQ(texts(picker), Texts{"7"});
    EXPECT_EQ(picker.heightText(), "");
    EXPECT_EQ(picker.defaultButton(), LayerPickerDefault::AddToList);
}

// The ends may be given in either order, and the 7 already listed is not doubled. Unlike the
// single height box, the range boxes keep their texts afterwards.
TEST(LayerPicker, AddsARangeInEitherOrder) {
    LayerPicker picker("7");
    picker.setRangeFromText("10");
    picker.setRangeToText("5");
    EXPECT_EQ(picker.defaultButton(), LayerPickerDefault::AddMultiple);
    picker.addMultiple();
    EXPECT_EQ(texts(picker), (Texts{"5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(picker.rangeFromText(), "10");
    EXPECT_EQ(picker.rangeToText(), "5");
}

TEST(LayerPicker, RefusesARangeOutsideTheHeights) {
    LayerPicker picker("");
    // One bad end refuses the whole range: 0 to 128 does not add the heights up to 127.
    for (auto [from, to] : {std::pair{"0", "128"}, {"-1", "3"}, {"03", "5"}, {"2", ""}}) {
        picker.setRangeFromText(from);
        picker.setRangeToText(to);
        picker.addMultiple();
    }
    EXPECT_TRUE(picker.list().empty());
    picker.setRangeFromText("127");
    picker.setRangeToText("127");
    picker.addMultiple();
    EXPECT_EQ(texts(picker), Texts{"127"});
}

TEST(LayerPicker, RemovesCheckedEntriesAndConfirms) {
    LayerPicker picker("1 2 3 4");
    picker.setChecked(1, true);
    picker.setChecked(2, true);
    // The list has only indexes 0 to 3, so this call must have no effect.
    picker.setChecked(9, true);
    picker.removeChecked();
    EXPECT_EQ(texts(picker), (Texts{"1", "4"}));
    // Each entry is followed by a blank, the form in which the editor takes a confirmed filter.
    EXPECT_EQ(picker.confirmedList(), "1 4 ");
    picker.clearList();
    EXPECT_EQ(picker.confirmedList(), "");
}

TEST(LayerPicker, LegendHasTwelveLinesJoinedByCarriageReturns) {
    const std::string legend = LayerPicker::legend();
    // Twelve lines need eleven separators, as none follows the last line.
    EXPECT_EQ(std::count(legend.begin(), legend.end(), '\r'), 11);
    EXPECT_EQ(legend.find('\n'), std::string::npos);
    EXPECT_EQ(legend.rfind("128 The void\r127 Highest Level\r84  Above highest sand", 0), 0U);
    EXPECT_TRUE(legend.ends_with("0   Solid bedrock\r-1  The Void"));
}

} // namespace
} // namespace ravelin
