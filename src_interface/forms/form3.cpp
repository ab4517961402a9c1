// Form3: the block picker window ("Select blocks").

#include "forms/form3.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "editor/block_table.h"
#include "forms/checked_list.h"
#include "forms/widget_factory.h"

namespace ravelin::forms {

// Shows two checked lists, the chosen blocks and the blocks of a category, as a view of one
// BlockPicker. User actions are passed to picker_, and refresh() then brings the category, both
// lists, the current row and the default button in line with it. The constructor creates the
// controls before it connects them, and refreshes last because refresh() uses those pointers.
Form3::Form3(QWidget* parent) : PickerWindow(parent, "Form3", "Select blocks", {472, 384}) {
    chosenList_ = makeCheckedList(this, "List1", {8, 8, 220, 300}, [this](std::size_t row, bool checked) {
        picker_.setChosenChecked(row, checked);
    });
    removeChecked_ = makeChangeButton("Command1", "Remove checked", {8, 314, 108, 26},
                                      [this] { picker_.removeChecked(); });
    makeChangeButton("Command2", "Clear list", {120, 314, 108, 26}, [this] { picker_.clearList(); });

    category_ = makeComboBox(this, "comboonlyfilter", kBlockCategories, {244, 8, 220, 22});
    blockList_ =
        makeCheckedList(this, "comboonly", {244, 36, 220, 272},
                        [this](std::size_t row, bool checked) { picker_.setBlockChecked(row, checked); });
    addChecked_ =
        makeChangeButton("Command4", "Add checked", {244, 314, 108, 26}, [this] { picker_.addChecked(); });
    makeChangeButton("Command5", "Uncheck all", {356, 314, 108, 26}, [this] { picker_.uncheckAll(); });
    makeConfirmButton({356, 350, 108, 26}, [this] { return picker_.confirmedList(); });

    // A choice of the user (also of the category shown) and a change made by code both rebuild the list.
    connect(category_, &QComboBox::activated, this,
            [this](int index) { change([&] { picker_.selectCategory(index); }); });
    // Picking a different category emits this signal as well as activated, so selectCategory()
    // runs twice with the same index. Picking the category already shown emits activated alone.
    connect(category_, &QComboBox::currentIndexChanged, this,
            [this](int index) { change([&] { picker_.selectCategory(index); }); });
    connect(blockList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { change([&] { picker_.clickBlock(blockList_->row(item)); }); });
    // The lambda drops the clicked item: the picker learns that the chosen list was clicked, not
    // which row.
    connect(chosenList_, &QListWidget::itemClicked, this,
            [this] { change([&] { picker_.clickChosenList(); }); });
    refresh();
}

void Form3::open(const std::string& blockFilterText) {
    change([&] { picker_.open(blockFilterText); });
}

void Form3::refresh() {
    if (category_->currentIndex() != picker_.category()) {
        // Without the blocker, setCurrentIndex() would emit currentIndexChanged, and its handler
        // would call selectCategory() in the middle of this refresh.
        const QSignalBlocker blocker(category_);
        category_->setCurrentIndex(picker_.category());
    }
    showCheckedList(blockList_, picker_.blockList());
    // The row is set after the list has been filled, since a row number means something only
    // against the current items. A row of -1 leaves no item current.
    if (blockList_->currentRow() != picker_.currentBlock()) {
        const QSignalBlocker blocker(blockList_);
        blockList_->setCurrentRow(picker_.currentBlock());
    }
    showCheckedList(chosenList_, picker_.chosenList());
    addChecked_->setDefault(picker_.defaultButton() == BlockPickerDefault::AddChecked);
    removeChecked_->setDefault(picker_.defaultButton() == BlockPickerDefault::RemoveChecked);
}

} // namespace ravelin::forms
