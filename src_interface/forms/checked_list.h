#pragma once
// Shows a list of checked entries in a list widget with a check box on each item.

#include <vector>

#include "editor/checked_entry.h"

class QListWidget;

namespace ravelin::forms {

// Makes the widget's items match the entries, texts and check marks, without emitting signals.
void showCheckedList(QListWidget* list, const std::vector<CheckedEntry>& entries);

} // namespace ravelin::forms
