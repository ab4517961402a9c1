#pragma once
// The layer picker window (`Form2`, "Select layers"), shown without being modal. A view of a
// LayerPicker; "Confirm" hands the list to the main window and hides the window.

#include <string>

#include "editor/layer_picker.h"
#include "forms/picker_window.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ravelin::forms {

class Form2 : public PickerWindow {
    Q_OBJECT

  public:
    // The window is created from the main window's layer filter text.
    Form2(const std::string& layerFilterText, QWidget* parent);

    LayerPicker& picker() { return picker_; }
    // Rebuilds the list from the main window's layer filter text (`populatelist`).
    void populatelist(const std::string& layerFilterText);
    void refresh() override;

  private:
    LayerPicker picker_;
    QLineEdit* height_ = nullptr;
    QLineEdit* rangeFrom_ = nullptr;
    QLineEdit* rangeTo_ = nullptr;
    QPushButton* addOne_ = nullptr;
    QPushButton* addRange_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace ravelin::forms
