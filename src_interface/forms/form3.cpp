#include "forms/form3.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "editor/block_table.h"
#include "forms/checked_list.h"
#include "forms/widget_factory.h"

namespace ravelin::forms {

template <typename Change> void Form3::change(Change&& apply) {
    apply();
    refresh();
}

Form3::Form3(QWidget* parent) : QDialog(parent) {
    setObjectName("Form3");
    setWindowTitle("Select blocks");
    setFixedSize(472, 384);

    chosenList_ = new QListWidget(this);
    chosenList_->setObjectName("List1");
    chosenList_->setGeometry(8, 8, 220, 300);
    removeChecked_ = makeButton(this, "Command1", "Remove checked", {8, 314, 108, 26});
    auto* clearList = makeButton(this, "Command2", "Clear list", {120, 314, 108, 26});

    category_ = makeComboBox(this, "comboonlyfilter", kBlockCategories, {244, 8, 220, 22});
    blockList_ = new QListWidget(this);
    blockList_->setObjectName("comboonly");
    blockList_->setGeometry(244, 36, 220, 272);
    addChecked_ = makeButton(this, "Command4", "Add checked", {244, 314, 108, 26});
    auto* uncheckAll = makeButton(this, "Command5", "Uncheck all", {356, 314, 108, 26});
    auto* confirm = makeButton(this, "Command3", "Confirm", {356, 350, 108, 26});

    // A choice of the user (also of the category shown) and a change made by code both rebuild the list.
    connect(category_, &QComboBox::activated, this,
            [this](int index) { change([&] { picker_.selectCategory(index); }); });
    connect(category_, &QComboBox::currentIndexChanged, this,
            [this](int index) { change([&] { picker_.selectCategory(index); }); });
    connect(blockList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        picker_.setBlockChecked(static_cast<std::size_t>(blockList_->row(item)),
                                item->checkState() == Qt::Checked);
    });
    connect(blockList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { change([&] { picker_.clickBlock(blockList_->row(item)); }); });
    connect(chosenList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        picker_.setChosenChecked(static_cast<std::size_t>(chosenList_->row(item)),
                                 item->checkState() == Qt::Checked);
    });
    connect(chosenList_, &QListWidget::itemClicked, this,
            [this] { change([&] { picker_.clickChosenList(); }); });
    connect(addChecked_, &QPushButton::clicked, this, [this] { change([&] { picker_.addChecked(); }); });
    connect(uncheckAll, &QPushButton::clicked, this, [this] { change([&] { picker_.uncheckAll(); }); });
    connect(removeChecked_, &QPushButton::clicked, this,
            [this] { change([&] { picker_.removeChecked(); }); });
    connect(clearList, &QPushButton::clicked, this, [this] { change([&] { picker_.clearList(); }); });
    connect(confirm, &QPushButton::clicked, this, [this] {
        emit confirmed(toQString(picker_.confirmedList()));
        hide();
    });
    refresh();
}

void Form3::open(const std::string& blockFilterText) {
    change([&] { picker_.open(blockFilterText); });
}

void Form3::refresh() {
    if (category_->currentIndex() != picker_.category()) {
        const QSignalBlocker blocker(category_);
        category_->setCurrentIndex(picker_.category());
    }
    showCheckedList(blockList_, picker_.blockList());
    if (blockList_->currentRow() != picker_.currentBlock()) {
        const QSignalBlocker blocker(blockList_);
        blockList_->setCurrentRow(picker_.currentBlock());
    }
    showCheckedList(chosenList_, picker_.chosenList());
    addChecked_->setDefault(picker_.defaultButton() == BlockPickerDefault::AddChecked);
    removeChecked_->setDefault(picker_.defaultButton() == BlockPickerDefault::RemoveChecked);
}

} // namespace ravelin::forms
