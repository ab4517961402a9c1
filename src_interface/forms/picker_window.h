#pragma once
// What the two picker windows (`Form2`, layers; `Form3`, blocks) share: a dialog of fixed size,
// shown without being modal, whose controls are a view of a picker model; buttons that change the
// model and then bring every control back in line with it; and "Confirm", which hands the model's
// list to the main window and hides the window, the main window's filter changing only then. Each
// window makes its own controls, in the order of its layout, which is also the tab order.

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QPushButton;

namespace ravelin::forms {

class PickerWindow : public QDialog {
    Q_OBJECT

  public:
    // Brings every control back in line with the picker model.
    virtual void refresh() = 0;

  signals:
    // "Confirm": the text for the main window's filter.
    void confirmed(const QString& list);

  protected:
    PickerWindow(QWidget* parent, const char* name, const char* title, QSize size);

    template <typename Change> void change(Change&& apply) {
        apply();
        refresh();
    }

    // A button whose click applies a change to the model, then refreshes the controls.
    QPushButton* makeChangeButton(const char* name, std::string_view caption, QRect place,
                                  std::function<void()> apply);
    // "Confirm" (`Command3`): the model's list goes out with `confirmed`, then the window hides.
    QPushButton* makeConfirmButton(QRect place, std::function<std::string()> confirmedList);
};

} // namespace ravelin::forms
