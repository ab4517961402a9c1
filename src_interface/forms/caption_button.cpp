/*
 * Paints a push button in the normal way while the caption plus 8 pixels fits its width; otherwise
 * draws the style's empty button and writes the caption over it on several lines.
 */
#include "forms/caption_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ravelin::forms {

void CaptionButton::paintEvent(QPaintEvent* event) {
    QStyleOptionButton option;
    initStyleOption(&option);
    if (fontMetrics().horizontalAdvance(text()) + 8 <= width()) {
        QPushButton::paintEvent(event);
        return;
    }
    // The bevel without a caption, then the caption wrapped at word breaks.
    const QString caption = option.text;
    // The text must leave the option before drawControl(), or the style would draw it on one line
    // underneath.
    option.text.clear();
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

} // namespace ravelin::forms
