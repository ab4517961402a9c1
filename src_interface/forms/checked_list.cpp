#include "forms/checked_list.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "forms/widget_factory.h"

namespace ravelin::forms {

void showCheckedList(QListWidget* list, const std::vector<CheckedEntry>& entries) {
    const QSignalBlocker blocker(list);
    while (list->count() > static_cast<int>(entries.size()))
        delete list->takeItem(list->count() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row >= list->count()) {
            auto* item = new QListWidgetItem(list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Without a check state the item shows no check box.
            item->setCheckState(Qt::Unchecked);
        }
        QListWidgetItem* item = list->item(row);
        const QString text = toQString(entries[i].text);
        if (item->text() != text) item->setText(text);
        const Qt::CheckState state = entries[i].checked ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state) item->setCheckState(state);
    }
}

} // namespace ravelin::forms
