/*
 * Makes a list widget that reports changed items to a callback, and later updates its rows from a
 * list of entries. Writing a text or mark from code emits itemChanged just as a click does, so the
 * update blocks the widget's signals; without that, the model's own state would come back to it as
 * user input.
 */
#include "forms/checked_list.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "forms/widget_factory.h"

namespace ravelin::forms {

QListWidget* makeCheckedList(QWidget* parent, const char* name, QRect place,
                             std::function<void(std::size_t row, bool checked)> setChecked) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    QObject::connect(list, &QListWidget::itemChanged, list,
                     [list, setChecked = std::move(setChecked)](QListWidgetItem* item) {
                         setChecked(static_cast<std::size_t>(list->row(item)),
                                    item->checkState() == Qt::Checked);
                     });
    return list;
}

void showCheckedList(QListWidget* list, const std::vector<CheckedEntry>& entries) {
    // This silences the list widget only; its internal item model still tells the view what to
    // repaint.
    const QSignalBlocker blocker(list);
    // Surplus rows go from the end, and takeItem() gives up ownership, so the item is deleted
    // here.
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
