#pragma once
// A list widget with a check box on each item, bound to a list of checked entries: the widget is
// made to match the entries, and each mark the user sets goes back to the model.

#include <QRect>

#include <cstddef>
#include <functional>
#include <vector>

#include "editor/checked_entry.h"

class QListWidget;
class QWidget;

namespace ravelin::forms {

// Makes the list widget; every mark the user sets or clears is handed to setChecked with its row.
QListWidget* makeCheckedList(QWidget* parent, const char* name, QRect place,
                             std::function<void(std::size_t row, bool checked)> setChecked);

// Makes the widget's items match the entries, texts and check marks, without emitting signals.
void showCheckedList(QListWidget* list, const std::vector<CheckedEntry>& entries);

} // namespace ravelin::forms
