// The base of Form2 and Form3, the two picker windows.

#include "forms/picker_window.h"

#include <QPushButton>

#include "forms/widget_factory.h"

namespace ravelin::forms {

PickerWindow::PickerWindow(QWidget* parent, const char* name, const char* title, QSize size)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    // The size cannot change, so the places given to the controls hold for the window's whole
    // life.
    setFixedSize(size);
}

QPushButton* PickerWindow::makeChangeButton(const char* name, std::string_view caption, QRect place,
                                            std::function<void()> apply) {
    QPushButton* button = makeButton(this, name, caption, place);
    // The change is moved into the handler, which keeps it for later clicks; refresh runs after it
    // and so sees the changed model.
    connect(button, &QPushButton::clicked, this, [this, apply = std::move(apply)] { change(apply); });
    return button;
}

QPushButton* PickerWindow::makeConfirmButton(QRect place, std::function<std::string()> confirmedList) {
    QPushButton* button = makeButton(this, "Command3", "Confirm", place);
    // The list is asked for at each click, not when the button is made, and directly connected
    // receivers get it before the window hides.
    connect(button, &QPushButton::clicked, this, [this, confirmedList = std::move(confirmedList)] {
        emit confirmed(toQString(confirmedList()));
        hide();
    });
    return button;
}

} // namespace ravelin::forms
