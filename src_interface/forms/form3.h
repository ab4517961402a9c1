#pragma once
// The block picker window (`Form3`, "Select blocks"), shown without being modal. A view of a
// BlockPicker; "Confirm" hands the chosen ids to the main window and hides the window.

#include <string>

#include "editor/block_picker.h"
#include "forms/picker_window.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace ravelin::forms {

class Form3 : public PickerWindow {
    Q_OBJECT

  public:
    explicit Form3(QWidget* parent);

    BlockPicker& picker() { return picker_; }
    // The main window's "Select...": the chosen ids from its block filter text.
    void open(const std::string& blockFilterText);
    void refresh() override;

  private:
    BlockPicker picker_;
    QComboBox* category_ = nullptr;
    QListWidget* blockList_ = nullptr;
    QListWidget* chosenList_ = nullptr;
    QPushButton* addChecked_ = nullptr;
    QPushButton* removeChecked_ = nullptr;
};

} // namespace ravelin::forms
