#pragma once
// Small helpers that create a control at a fixed place (in pixels) with its name and caption, as
// the windows are laid out control by control.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <span>
#include <string>
#include <string_view>

namespace ravelin::forms {

QString toQString(std::string_view text);
std::string toStdString(const QString& text);

QLabel* makeLabel(QWidget* parent, const char* name, std::string_view caption, QRect place);
QCheckBox* makeCheckBox(QWidget* parent, std::string_view name, std::string_view caption, QRect place);
QPushButton* makeButton(QWidget* parent, const char* name, std::string_view caption, QRect place);
QLineEdit* makeLineEdit(QWidget* parent, std::string_view name, QRect place);
// A drop-down list holding the items.
QComboBox* makeComboBox(QWidget* parent, std::string_view name, std::span<const std::string_view> items,
                        QRect place);

} // namespace ravelin::forms
