/*
 * Creates controls as children of the given parent, which deletes them, so callers keep the
 * returned pointers without owning them. Text crosses between the program's UTF-8 strings and Qt's
 * strings through the two conversions here, and object names are set so that controls can be
 * looked up later.
 */
#include "forms/widget_factory.h"

#include "forms/caption_button.h"

namespace ravelin::forms {

QString toQString(std::string_view text) {
    // The length is passed because a string view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

QLabel* makeLabel(QWidget* parent, const char* name, std::string_view caption, QRect place) {
    auto* label = new QLabel(toQString(caption), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QCheckBox* makeCheckBox(QWidget* parent, std::string_view name, std::string_view caption, QRect place) {
    auto* box = new QCheckBox(toQString(caption), parent);
    box->setObjectName(toQString(name));
    box->setGeometry(place);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, std::string_view caption, QRect place) {
    // The button is really a CaptionButton, though callers see only the base type.
    auto* button = new CaptionButton(toQString(caption), parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Only the button the window names is the default, not whichever has the focus.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeLineEdit(QWidget* parent, std::string_view name, QRect place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(toQString(name));
    edit->setGeometry(place);
    return edit;
}

QComboBox* makeComboBox(QWidget* parent, std::string_view name, std::span<const std::string_view> items,
                        QRect place) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(toQString(name));
    combo->setGeometry(place);
    // Qt selects the first item added to an empty list, so the box starts on item 0, or on none
    // when there are no items.
    for (std::string_view item : items)
        combo->addItem(toQString(item));
    return combo;
}

} // namespace ravelin::forms
