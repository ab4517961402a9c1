// Form2: the layer picker window ("Select layers").

#include "forms/form2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "forms/checked_list.h"
#include "forms/widget_factory.h"

namespace ravelin::forms {

// Builds the layer controls and ties them to a LayerPicker that holds the state. Clicks, checks
// and typed text become calls on picker_, and refresh() copies the picker's texts, default button
// and list back into the widgets. The typed texts pass through change(), as does a new filter text
// given to populatelist(). The control pointers start out null, so the constructor creates the
// controls first and calls refresh() last.
Form2::Form2(const std::string& layerFilterText, QWidget* parent)
    : PickerWindow(parent, "Form2", "Select layers", {416, 340}), picker_(layerFilterText) {
    makeLabel(this, "Label2", "Layer:", {8, 10, 48, 20});
    height_ = makeLineEdit(this, "Text1", {60, 8, 60, 22});
    addOne_ = makeChangeButton("add1", "Add to list", {128, 6, 110, 26}, [this] { picker_.addToList(); });
    makeLabel(this, "Label3", "Add layers between", {8, 42, 130, 20});
    rangeFrom_ = makeLineEdit(this, "Text2", {140, 40, 48, 22});
    makeLabel(this, "Label4", "and", {194, 42, 28, 20});
    rangeTo_ = makeLineEdit(this, "Text3", {224, 40, 48, 22});
    addRange_ =
        makeChangeButton("addm", "Add multiple", {280, 38, 128, 26}, [this] { picker_.addMultiple(); });

    list_ = makeCheckedList(this, "List1", {8, 74, 120, 258},
                            [this](std::size_t row, bool checked) { picker_.setChecked(row, checked); });
    // The legend lines are joined by carriage returns; the label breaks lines at line feeds.
    QString legend = toQString(LayerPicker::legend());
    legend.replace('\r', '\n');
    QLabel* legendLabel = makeLabel(this, "Label1", "", {138, 74, 270, 190});
    legendLabel->setText(legend);
    legendLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    makeChangeButton("Command1", "Remove checked", {138, 270, 132, 26}, [this] { picker_.removeChecked(); });
    makeChangeButton("Command2", "Clear list", {276, 270, 132, 26}, [this] { picker_.clearList(); });
    makeConfirmButton({276, 306, 132, 26}, [this] { return picker_.confirmedList(); });

    // textEdited fires for the user's typing but not for setText(), so the texts that refresh()
    // writes do not come back here as edits.
    connect(height_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { picker_.setHeightText(toStdString(text)); }); });
    connect(rangeFrom_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { picker_.setRangeFromText(toStdString(text)); }); });
    connect(rangeTo_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { picker_.setRangeToText(toStdString(text)); }); });
    refresh();
}

void Form2::populatelist(const std::string& layerFilterText) {
    change([&] { picker_.populatelist(layerFilterText); });
}

void Form2::refresh() {
    for (auto [edit, text] : {std::pair{height_, &picker_.heightText()},
                              {rangeFrom_, &picker_.rangeFromText()},
                              {rangeTo_, &picker_.rangeToText()}}) {
        // Skipping an equal text keeps the caret in place. If the user types 2 into the middle of
        // "15" and the picker holds "125", the box already matches; setText() would move the caret
        // to the end.
        if (edit->text() == toQString(*text)) continue;
        const QSignalBlocker blocker(edit);
        edit->setText(toQString(*text));
    }
    // Both flags come from the same value, so at most one of these two buttons is marked as
    // default.
    addOne_->setDefault(picker_.defaultButton() == LayerPickerDefault::AddToList);
    addRange_->setDefault(picker_.defaultButton() == LayerPickerDefault::AddMultiple);
    showCheckedList(list_, picker_.list());
}

} // namespace ravelin::forms
