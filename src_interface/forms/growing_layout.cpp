/*
 * Records each control's starting rectangle and computes new places from that record, not from the
 * current geometry, so repeated resizing never adds up. The pointers are not owned and must stay
 * valid while apply is called.
 */
#include "forms/growing_layout.h"

#include <QWidget>

#include <algorithm>

namespace ravelin::forms {

void GrowingLayout::add(QWidget* control, unsigned follow) {
    if (control != nullptr) entries_.push_back({control, control->geometry(), follow});
}

void GrowingLayout::apply(QSize extra) const {
    const int dx = std::max(0, extra.width());
    const int dy = std::max(0, extra.height());
    for (const Entry& entry : entries_) {
        QRect place = entry.place;
        if (entry.follow & MoveRight) place.translate(dx, 0);
        if (entry.follow & MoveDown) place.translate(0, dy);
        if (entry.follow & GrowWide) place.setWidth(place.width() + dx);
        if (entry.follow & GrowTall) place.setHeight(place.height() + dy);
        entry.control->setGeometry(place);
    }
}

} // namespace ravelin::forms
