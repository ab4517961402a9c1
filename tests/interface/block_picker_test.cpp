// The block table and the block picker: categories, choosing, removing and confirming ids.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editor/block_picker.h"
#include "editor/block_table.h"

namespace ravelin {
namespace {

using Texts = std::vector<std::string>;

// Keeps the order of the chosen list, so the comparisons below check order as well as content.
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
    // The trailing blank is part of the name.
    EXPECT_EQ(blockName(55), "Redstone Wire ");
    EXPECT_EQ(blockName(96), "Trapdoor");
    EXPECT_EQ(blockName(36), "");
    // Sizes of categories 0 to 8 in order. Category 0 holds all 123 ids, the nameless 36 included;
    // the others may overlap, so their sizes need not add up to 123.
    const int sizes[] = {123, 11, 26, 8, 56, 10, 8, 13, 7};
    for (int category = 0; category < 9; ++category) {
        int members = 0;
        for (int id = 0; id < kPickerBlockCount; ++id)
            members += blockInCategory(id, category) ? 1 : 0;
        EXPECT_EQ(members, sizes[category]) << kBlockCategories[static_cast<std::size_t>(category)];
    }
    // These ids appear under no category except 0.
    for (int id : {0, 19, 35, 36})
        for (int category = 1; category < 9; ++category)
            EXPECT_FALSE(blockInCategory(id, category)) << id;
    // One block can be in two categories at once.
    EXPECT_TRUE(blockInCategory(79, 1));
    EXPECT_TRUE(blockInCategory(79, 3));
    EXPECT_TRUE(blockInCategory(5, -1));
    // With ids 119 to 122 from the table below, these three make up the 7 members counted for
    // category 8.
    for (int id : {7, 49, 51})
        EXPECT_TRUE(blockInCategory(id, 8)) << id;
    EXPECT_FALSE(blockInCategory(87, 8));
}

// The pistons and the blocks of Beta 1.8, 1.0 and 1.1: the name and every category besides "All
// blocks" (1 common, 2 plantlife, 3 lava and water, 4 manufactured, 5 ores, 6 redstone, 7 Nether,
// 8 The End).
struct LaterBlock {
    int id;
    std::string_view name;
    std::vector<int> categories;
};

// Three pistons and the 26 ids from 97 to 122. Category 0 is left out of the lists because the
// test checks it separately for each block.
const LaterBlock kLaterBlocks[] = {
    {29, "Sticky Piston", {4, 6}},
    {33, "Piston", {4, 6}},
    {34, "Piston Head", {4, 6}},
    {97, "Monster Egg (Silverfish stone)", {5}},
    {98, "Stone Bricks", {4}},
    {99, "Huge Brown Mushroom", {2}},
    {100, "Huge Red Mushroom", {2}},
    {101, "Iron Bars", {4}},
    {102, "Glass Pane", {4}},
    {103, "Melon", {2}},
    {104, "Pumpkin Stem", {2}},
    {105, "Melon Stem", {2}},
    {106, "Vines", {2}},
    {107, "Fence Gate", {4}},
    {108, "Brick Stairs", {4}},
    {109, "Stone Brick Stairs", {4}},
    {110, "Mycelium", {1, 2}},
    {111, "Lily Pad", {2, 3}},
    {112, "Nether Brick", {4, 7}},
    {113, "Nether Brick Fence", {4, 7}},
    {114, "Nether Brick Stairs", {4, 7}},
    {115, "Nether Wart", {2, 7}},
    {116, "Enchantment Table", {4}},
    {117, "Brewing Stand", {4}},
    {118, "Cauldron", {4}},
    {119, "End Portal", {8}},
    {120, "End Portal Frame", {8}},
    {121, "End Stone", {8}},
    {122, "Dragon Egg", {8}},
};

TEST(BlockTable, NamesAndFilesTheLaterBlocks) {
    // Stops the test here if the table has another size, since the ids below, up to 122, are used
    // as indexes into the master list.
    ASSERT_EQ(kPickerBlockCount, 123);
    BlockPicker picker;
    for (const LaterBlock& block : kLaterBlocks) {
        EXPECT_EQ(blockName(block.id), block.name) << block.id;
        EXPECT_FALSE(block.name.empty());
        EXPECT_TRUE(blockInCategory(block.id, 0)) << block.id;
        // Comparing for equality catches an extra category as well as a missing one: id 112 must
        // be in 4 and 7 and in none of the other six.
        for (int category = 1; category < 9; ++category)
            EXPECT_EQ(blockInCategory(block.id, category),
                      std::find(block.categories.begin(), block.categories.end(), category) !=
                          block.categories.end())
                << block.id << ' ' << kBlockCategories[static_cast<std::size_t>(category)];
        // The row number equals the id, so the list may not skip ids without a name.
        EXPECT_EQ(picker.masterList()[static_cast<std::size_t>(block.id)],
                  std::to_string(block.id) + ' ' + std::string(block.name));
    }
}

TEST(BlockPicker, ListsEveryIdUnderEveryCategory) {
    BlockPicker picker;
    ASSERT_EQ(picker.masterList().size(), 123U);
    EXPECT_EQ(picker.masterList()[1], "1 Stone");
    EXPECT_EQ(picker.masterList()[36], "36 ");
    EXPECT_EQ(picker.masterList()[122], "122 Dragon Egg");
    EXPECT_EQ(picker.category(), 0);
    // A category blanks the names of blocks outside it but keeps their rows, so a row number is
    // still the id: 98 is no ore and shows as "98 ", while 97 keeps its name. The master list does
    // not change.
    picker.selectCategory(5);
    ASSERT_EQ(picker.blockList().size(), 123U);
    EXPECT_EQ(picker.blockList()[1].text, "1 ");
    EXPECT_EQ(picker.blockList()[14].text, "14 Gold ore");
    EXPECT_EQ(picker.blockList()[97].text, "97 Monster Egg (Silverfish stone)");
    EXPECT_EQ(picker.blockList()[98].text, "98 ");
    EXPECT_EQ(picker.masterList()[1], "1 Stone");
}

TEST(BlockPicker, OpeningCleansTheFilterText) {
    BlockPicker picker;
    // The word that is no number and the second 3 are dropped. The confirmed list puts a space
    // after every id, the last one included.
    picker.open("3 abc 3 12");
    EXPECT_EQ(chosenTexts(picker), (Texts{"3 Dirt", "12 Sand"}));
    EXPECT_EQ(picker.confirmedList(), "3 12 ");
}

TEST(BlockPicker, ShowsTheLastIdByNameAndTheFirstPastTheTableAsTyped) {
    BlockPicker picker;
    // The table ends at 122, so 123 has no name to show, but it stays in the list and in its typed
    // place ahead of 122.
    picker.open("123 122 ");
    EXPECT_EQ(chosenTexts(picker), (Texts{"123 (not a listed block)", "122 Dragon Egg"}));
    EXPECT_EQ(picker.confirmedList(), "123 122 ");
}

TEST(BlockPicker, AddsCheckedIdsInIdOrder) {
    BlockPicker picker;
    picker.open("50 ");
    picker.setBlockChecked(12, true);
    picker.setBlockChecked(3, true);
    // 50 is already chosen and must not appear twice. The other four were checked as 12, 3, 110,
    // 29 and are appended behind it as 3, 12, 29, 110; adding also clears the checks.
    picker.setBlockChecked(50, true);
    picker.setBlockChecked(110, true);
    picker.setBlockChecked(29, true);
    picker.addChecked();
    EXPECT_EQ(picker.chosenIds(), "50 3 12 29 110 ");
    EXPECT_EQ(checkedCount(picker.blockList()), 0);
}

TEST(BlockPicker, ChangingTheCategoryClearsChecksAndKeepsEveryEntry) {
    BlockPicker picker;
    picker.setBlockChecked(4, true);
    // Clicking makes 30 the current block without checking it, and unlike the check on 4 this
    // survives the change of category.
    picker.clickBlock(30);
    picker.selectCategory(6);
    EXPECT_EQ(checkedCount(picker.blockList()), 0);
    EXPECT_EQ(picker.currentBlock(), 30);
    EXPECT_EQ(picker.defaultButton(), BlockPickerDefault::AddChecked);
    EXPECT_EQ(picker.blockList()[4].text, "4 ");
    // Block 4 is outside category 6 and its row shows no name, yet it can still be checked and
    // added, and the chosen list gives its full name.
    picker.setBlockChecked(4, true);
    picker.addChecked();
    EXPECT_EQ(chosenTexts(picker), Texts{"4 Cobblestone"});
}

TEST(BlockPicker, RemovesCheckedEntriesAndKeepsTheOrder) {
    BlockPicker picker;
    picker.open("7 1 7 20 4");
    // Nothing is checked yet, so this removes nothing; the second 7 was already dropped on
    // opening.
    picker.removeChecked();
    EXPECT_EQ(picker.chosenIds(), "7 1 20 4 ");
    // Chosen entries are addressed by row, not by id: rows 1 and 3 of 7, 1, 20, 4 are blocks 1 and
    // 4, which leaves 7 and 20.
    picker.setChosenChecked(1, true);
    picker.setChosenChecked(3, true);
    // A click in the chosen list makes removing the default action, as a click on a block does for
    // adding.
    picker.clickChosenList();
    EXPECT_EQ(picker.defaultButton(), BlockPickerDefault::RemoveChecked);
    picker.removeChecked();
    EXPECT_EQ(picker.chosenIds(), "7 20 ");
    EXPECT_EQ(chosenTexts(picker), (Texts{"7 Bedrock", "20 Glass"}));
}

TEST(BlockPicker, KeepsNumbersThatNameNoBlockAndCanRemoveThem) {
    BlockPicker picker;
    // Numbers outside the table stay exactly as typed; 03 is not turned into 3.
    picker.open("200 -1 2.5 03 5");
    ASSERT_EQ(picker.chosenList().size(), 5U);
    EXPECT_EQ(picker.chosenList()[4].text, "5 Wooden Plank");
    for (std::size_t row = 0; row < 4; ++row) {
        const std::string& text = picker.chosenList()[row].text;
        // Only the part before the first space is compared, so the wording after the number is
        // left open.
        EXPECT_EQ(text.substr(0, text.find(' ')), (Texts{"200", "-1", "2.5", "03"}[row]));
    }
    EXPECT_EQ(picker.confirmedList(), "200 -1 2.5 03 5 ");
    // Rows 0 and 3 hold 200 and 03.
    picker.setChosenChecked(0, true);
    picker.setChosenChecked(3, true);
    picker.removeChecked();
    EXPECT_EQ(picker.confirmedList(), "-1 2.5 5 ");
}

TEST(BlockPicker, UncheckAllKeepsTheChosenBlocks) {
    BlockPicker picker;
    picker.open("8 9 ");
    picker.selectCategory(3);
    // The two lists are checked differently: 10 is a block id, while the 0 below is the row of
    // block 8. Both checks must go, while the chosen ids and the category stay.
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
    // Empties the chosen list, including the block 2 just added, and the confirmed list is empty
    // at once.
    picker.clearList();
    EXPECT_EQ(picker.confirmedList(), "");
    // Leaves a check and category 2 behind, so that the second open has to reset both as well as
    // restore the list from its text.
    picker.setBlockChecked(6, true);
    picker.open("1 ");
    EXPECT_EQ(picker.confirmedList(), "1 ");
    EXPECT_EQ(picker.category(), 0);
    EXPECT_EQ(checkedCount(picker.blockList()), 0);
}

} // namespace
} // namespace ravelin
