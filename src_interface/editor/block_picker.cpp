#include "editor/block_picker.h"

#include <cmath>
#include <unordered_set>

#include "editor/blank_text.h"
#include "editor/block_table.h"
#include "editor/number_text.h"

namespace ravelin {

BlockPicker::BlockPicker() {
    setshadowalllist();
    populatelist();
}

void BlockPicker::open(std::string blockFilterText) {
    chosenIds_ = std::move(blockFilterText);
    populatelist();
    setshadowalllist();
}

void BlockPicker::selectCategory(int category) {
    category_ = category;
    updateonlylist();
}

void BlockPicker::clickBlock(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= blockList_.size()) return;
    currentBlock_ = row;
    defaultButton_ = BlockPickerDefault::AddChecked;
}

void BlockPicker::updateonlylist() {
    const int remembered = currentBlock_;
    blockList_.clear();
    for (int id = 0; id < kPickerBlockCount; ++id) {
        std::string text = std::to_string(id) + ' ';
        if (blockInCategory(id, category_)) text += blockName(id);
        blockList_.push_back({std::move(text), false});
    }
    clickBlock(remembered >= 0 ? remembered : 0);
}

void BlockPicker::setshadowalllist() {
    selectCategory(0);
    updateonlylist();
    masterList_.clear();
    for (const CheckedEntry& entry : blockList_)
        masterList_.push_back(entry.text);
}

std::string BlockPicker::chosenEntryText(const std::string& piece) const {
    // An id written as the master list writes it shows that block. Any other number (negative,
    // beyond the table, with a fraction, with leading zeros) shows as typed, so that its first
    // word is the piece itself and "Remove checked" can drop it.
    const double value = leadingValue(piece);
    if (value >= 0 && value < static_cast<double>(masterList_.size()) && value == std::floor(value) &&
        isExactly(piece, value))
        return masterList_[static_cast<std::size_t>(value)];
    return piece + " (not a listed block)";
}

void BlockPicker::depopulatelist() {
    // The first words of the checked entries leave the chosen ids. Words hold no blank, so "the
    // text contains the piece between blanks" is membership in a set of words.
    std::unordered_set<std::string> removed;
    for (const CheckedEntry& entry : chosenList_)
        if (entry.checked) removed.insert(entry.text.substr(0, entry.text.find(' ')));
    chosenList_.clear();

    std::unordered_set<std::string> keptPieces;
    std::string kept;
    for (std::string& piece : splitAtBlanks(chosenIds_)) {
        if (!readsAsNumber(piece) || removed.count(piece) != 0 || keptPieces.count(piece) != 0) continue;
        chosenList_.push_back({chosenEntryText(piece), false});
        kept += piece;
        kept += ' ';
        keptPieces.insert(std::move(piece));
    }
    chosenIds_ = std::move(kept);
}

void BlockPicker::populatelist() {
    chosenList_.clear();
    depopulatelist();
}

void BlockPicker::addChecked() {
    for (std::size_t id = 0; id < blockList_.size(); ++id) {
        if (!blockList_[id].checked) continue;
        blockList_[id].checked = false;
        chosenIds_ += std::to_string(id) + ' ';
    }
    populatelist();
}

void BlockPicker::uncheckAll() {
    updateonlylist();
    populatelist();
}

void BlockPicker::clearList() {
    chosenIds_.clear();
    populatelist();
}

} // namespace ravelin
