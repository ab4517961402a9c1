// The block table and the block picker: categories, choosing, removing and confirming ids.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/block_picker.h"
#include "editor/block_table.h"

namespace ravelin {
namespace {

using Texts = std::vector<std::string>;

Texts chosenTexts(const BlockPicker& picker) {
    Texts result;
    for (const CheckedEntry& entry : picker.chosenList())
        result.push_back(entry.text);
    return result;
}

int checkedCount(const std::vector<CheckedEntry>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const CheckedEntry& e) { return e.checked; }));
}

TEST(BlockTable, NamesAndCategories) {
    EXPECT_EQ(blockName(0), "All");
    EXPECT_EQ(blockName(55), "Redstone Wire ");
    EXPECT_EQ(blockName(96), "Trapdoor");
    EXPECT_EQ(blockName(29), "");
    const int sizes[] = {97, 10, 17, 7, 41, 9, 5, 9, 3};
    for (int category = 0; category < 9; ++category) {
        int members = 0;
        for (int id = 0; id < kPickerBlockCount; ++id)
            members += blockInCategory(id, category) ? 1 : 0;
        EXPECT_EQ(members, sizes[category]) << kBlockCategories[static_cast<std::size_t>(category)];
    }
    for (int id : {0, 19, 29, 33, 34, 35, 36})
        for (int category = 1; category < 9; ++category)
            EXPECT_FALSE(blockInCategory(id, category)) << id;
    EXPECT_TRUE(blockInCategory(79, 1));
    EXPECT_TRUE(blockInCategory(79, 3));
    EXPECT_TRUE(blockInCategory(5, -1));
    for (int id : {7, 49, 51})
        EXPECT_TRUE(blockInCategory(id, 8)) << id;
    EXPECT_FALSE(blockInCategory(87, 8));
}

TEST(BlockPicker, ListsEveryIdUnderEveryCategory) {
    BlockPicker picker;
    ASSERT_EQ(picker.masterList().size(), 97U);
    EXPECT_EQ(picker.masterList()[1], "1 Stone");
    EXPECT_EQ(picker.masterList()[29], "29 ");
    EXPECT_EQ(picker.category(), 0);
    picker.selectCategory(5);
    ASSERT_EQ(picker.blockList().size(), 97U);
    EXPECT_EQ(picker.blockList()[1].text, "1 ");
    EXPECT_EQ(picker.blockList()[14].text, "14 Gold ore");
    EXPECT_EQ(picker.masterList()[1], "1 Stone");
}

TEST(BlockPicker, OpeningCleansTheFilterText) {
    BlockPicker picker;
    picker.open("3 abc 3 12");
    EXPECT_EQ(chosenTexts(picker), (Texts{"3 Dirt", "12 Sand"}));
    EXPECT_EQ(picker.confirmedList(), "3 12 ");
}

TEST(BlockPicker, AddsCheckedIdsInIdOrder) {
    BlockPicker picker;
    picker.open("50 ");
    picker.setBlockChecked(12, true);
    picker.setBlockChecked(3, true);
    picker.setBlockChecked(50, true);
    picker.addChecked();
    EXPECT_EQ(picker.chosenIds(), "50 3 12 ");
    EXPECT_EQ(checkedCount(picker.blockList()), 0);
}

TEST(BlockPicker, ChangingTheCategoryClearsChecksAndKeepsEveryEntry) {
    BlockPicker picker;
    picker.setBlockChecked(4, true);
    picker.clickBlock(30);
    picker.selectCategory(6);
    EXPECT_EQ(checkedCount(picker.blockList()), 0);
    EXPECT_EQ(picker.currentBlock(), 30);
    EXPECT_EQ(picker.defaultButton(), BlockPickerDefault::AddChecked);
    EXPECT_EQ(picker.blockList()[4].text, "4 ");
    picker.setBlockChecked(4, true);
    picker.addChecked();
    EXPECT_EQ(chosenTexts(picker), Texts{"4 Cobblestone"});
}

TEST(BlockPicker, RemovesCheckedEntriesAndKeepsTheOrder) {
    BlockPicker picker;
    picker.open("7 1 7 20 4");
    picker.removeChecked();
    EXPECT_EQ(picker.chosenIds(), "7 1 20 4 ");
    picker.setChosenChecked(1, true);
    picker.setChosenChecked(3, true);
    picker.clickChosenList();
    EXPECT_EQ(picker.defaultButton(), BlockPickerDefault::RemoveChecked);
    picker.removeChecked();
    EXPECT_EQ(picker.chosenIds(), "7 20 ");
    EXPECT_EQ(chosenTexts(picker), (Texts{"7 Bedrock", "20 Glass"}));
}

TEST(BlockPicker, KeepsNumbersThatNameNoBlockAndCanRemoveThem) {
    BlockPicker picker;
    picker.open("200 -1 2.5 03 5");
    ASSERT_EQ(picker.chosenList().size(), 5U);
    EXPECT_EQ(picker.chosenList()[4].text, "5 Wooden Plank");
    for (std::size_t row = 0; row < 4; ++row) {
        const std::string& text = picker.chosenList()[row].text;
        EXPECT_EQ(text.substr(0, text.find(' ')), (Texts{"200", "-1", "2.5", "03"}[row]));
    }
    EXPECT_EQ(picker.confirmedList(), "200 -1 2.5 03 5 ");
    picker.setChosenChecked(0, true);
    picker.setChosenChecked(3, true);
    picker.removeChecked();
    EXPECT_EQ(picker.confirmedList(), "-1 2.5 5 ");
}

TEST(BlockPicker, UncheckAllKeepsTheChosenBlocks) {
    BlockPicker picker;
    picker.open("8 9 ");
    picker.selectCategory(3);
    picker.setBlockChecked(10, true);
    picker.setChosenChecked(0, true);
    picker.uncheckAll();
    EXPECT_EQ(checkedCount(picker.blockList()), 0);
    EXPECT_EQ(checkedCount(picker.chosenList()), 0);
    EXPECT_EQ(picker.chosenIds(), "8 9 ");
    EXPECT_EQ(picker.category(), 3);
}

TEST(BlockPicker, ReopeningDropsUnconfirmedChanges) {
    BlockPicker picker;
    picker.open("1 ");
    picker.selectCategory(2);
    picker.setBlockChecked(2, true);
    picker.addChecked();
    picker.clearList();
    EXPECT_EQ(picker.confirmedList(), "");
    picker.setBlockChecked(6, true);
    picker.open("1 ");
    EXPECT_EQ(picker.confirmedList(), "1 ");
    EXPECT_EQ(picker.category(), 0);
    EXPECT_EQ(checkedCount(picker.blockList()), 0);
}

} // namespace
} // namespace ravelin
