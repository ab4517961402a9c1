#pragma once
// The block picker ("Select blocks"): chooses block ids by name for the main window's block filter.
//
// The block list (`comboonly`) always has one entry per id of the block table, entry k standing for
// id k: the id, a blank and the name when the block is listed under the selected category, the id
// and a blank alone otherwise. The chosen ids are kept as text (`shadowlist`), each id followed by
// one blank in the order of choosing; the chosen list (`List1`) shows each of them by its entry of
// the master list (`shadowalllist`, the block list under "All blocks"). The main window's filter
// changes only on confirm.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/checked_entry.h"

namespace ravelin {

// The button that the Enter key presses.
enum class BlockPickerDefault { None, AddChecked, RemoveChecked };

class BlockPicker {
  public:
    // The window is created: master list, then the (empty) chosen list.
    BlockPicker();

    // The main window's "Select...": the chosen ids from its block filter text, the lists rebuilt,
    // "All blocks" selected and every check mark cleared.
    void open(std::string blockFilterText);

    // The category list (`comboonlyfilter`); -1 when none is selected, which counts as "All blocks".
    int category() const { return category_; }
    // Choosing a category (also the one selected) rebuilds the block list.
    void selectCategory(int category);

    const std::vector<CheckedEntry>& blockList() const { return blockList_; }
    int currentBlock() const { return currentBlock_; }
    void setBlockChecked(std::size_t row, bool checked) { setCheckedAt(blockList_, row, checked); }
    // A click on the block list: the entry becomes current; "Add checked" becomes the default.
    void clickBlock(int row);

    const std::vector<CheckedEntry>& chosenList() const { return chosenList_; }
    void setChosenChecked(std::size_t row, bool checked) { setCheckedAt(chosenList_, row, checked); }
    // A click on the chosen list: "Remove checked" becomes the default.
    void clickChosenList() { defaultButton_ = BlockPickerDefault::RemoveChecked; }

    const std::string& chosenIds() const { return chosenIds_; }
    const std::vector<std::string>& masterList() const { return masterList_; }
    BlockPickerDefault defaultButton() const { return defaultButton_; }

    // Rebuilds the block list for the selected category; the current entry stays current (entry 0
    // when there was none) and every check mark is cleared.
    void updateonlylist();
    // "All blocks", the block list rebuilt, and the master list copied from it.
    void setshadowalllist();
    // Drops the checked entries of the chosen list from the chosen ids, then rebuilds both from the
    // ids that read as numbers, each once, in order.
    void depopulatelist();
    // Rebuilds the chosen list and cleans the chosen ids; removes nothing.
    void populatelist();

    // "Add checked": the checked ids, in id order, join the chosen ids; their marks are cleared.
    void addChecked();
    // "Uncheck all": clears the marks of both lists and keeps the chosen blocks.
    void uncheckAll();
    // "Remove checked".
    void removeChecked() { depopulatelist(); }
    // "Clear list".
    void clearList();
    // "Confirm": the text for the block filter.
    const std::string& confirmedList() const { return chosenIds_; }

  private:
    std::string chosenEntryText(const std::string& piece) const;

    int category_ = -1;
    std::vector<CheckedEntry> blockList_;
    int currentBlock_ = -1;
    std::vector<CheckedEntry> chosenList_;
    std::string chosenIds_;
    std::vector<std::string> masterList_;
    BlockPickerDefault defaultButton_ = BlockPickerDefault::None;
};

} // namespace ravelin
