#include "forms/form2.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "forms/checked_list.h"
#include "forms/widget_factory.h"

namespace ravelin::forms {

template <typename Change> void Form2::change(Change&& apply) {
    apply();
    refresh();
}

Form2::Form2(const std::string& layerFilterText, QWidget* parent)
    : QDialog(parent), picker_(layerFilterText) {
    setObjectName("Form2");
    setWindowTitle("Select layers");
    setFixedSize(416, 340);

    makeLabel(this, "Label2", "Layer:", {8, 10, 48, 20});
    height_ = makeLineEdit(this, "Text1", {60, 8, 60, 22});
    addOne_ = makeButton(this, "add1", "Add to list", {128, 6, 110, 26});
    makeLabel(this, "Label3", "Add layers between", {8, 42, 130, 20});
    rangeFrom_ = makeLineEdit(this, "Text2", {140, 40, 48, 22});
    makeLabel(this, "Label4", "and", {194, 42, 28, 20});
    rangeTo_ = makeLineEdit(this, "Text3", {224, 40, 48, 22});
    addRange_ = makeButton(this, "addm", "Add multiple", {280, 38, 128, 26});

    list_ = new QListWidget(this);
    list_->setObjectName("List1");
    list_->setGeometry(8, 74, 120, 258);
    // The legend lines are joined by carriage returns; the label breaks lines at line feeds.
    QString legend = toQString(LayerPicker::legend());
    legend.replace('\r', '\n');
    QLabel* legendLabel = makeLabel(this, "Label1", "", {138, 74, 270, 190});
    legendLabel->setText(legend);
    legendLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* removeChecked = makeButton(this, "Command1", "Remove checked", {138, 270, 132, 26});
    auto* clearList = makeButton(this, "Command2", "Clear list", {276, 270, 132, 26});
    auto* confirm = makeButton(this, "Command3", "Confirm", {276, 306, 132, 26});

    connect(height_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { picker_.setHeightText(toStdString(text)); }); });
    connect(rangeFrom_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { picker_.setRangeFromText(toStdString(text)); }); });
    connect(rangeTo_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { picker_.setRangeToText(toStdString(text)); }); });
    connect(addOne_, &QPushButton::clicked, this, [this] { change([&] { picker_.addToList(); }); });
    connect(addRange_, &QPushButton::clicked, this, [this] { change([&] { picker_.addMultiple(); }); });
    connect(removeChecked, &QPushButton::clicked, this, [this] { change([&] { picker_.removeChecked(); }); });
    connect(clearList, &QPushButton::clicked, this, [this] { change([&] { picker_.clearList(); }); });
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        picker_.setChecked(static_cast<std::size_t>(list_->row(item)), item->checkState() == Qt::Checked);
    });
    connect(confirm, &QPushButton::clicked, this, [this] {
        emit confirmed(toQString(picker_.confirmedList()));
        hide();
    });
    refresh();
}

void Form2::populatelist(const std::string& layerFilterText) {
    change([&] { picker_.populatelist(layerFilterText); });
}

void Form2::refresh() {
    for (auto [edit, text] : {std::pair{height_, &picker_.heightText()},
                              {rangeFrom_, &picker_.rangeFromText()},
                              {rangeTo_, &picker_.rangeToText()}}) {
        if (edit->text() == toQString(*text)) continue;
        const QSignalBlocker blocker(edit);
        edit->setText(toQString(*text));
    }
    addOne_->setDefault(picker_.defaultButton() == LayerPickerDefault::AddToList);
    addRange_->setDefault(picker_.defaultButton() == LayerPickerDefault::AddMultiple);
    showCheckedList(list_, picker_.list());
}

} // namespace ravelin::forms
