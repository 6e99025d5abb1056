/*
 * Paints a label's text turned by a quarter and swaps width and height in its size hints to match.
 */
#include "widgets/VerticalLabel.h"

#include <QPainter>
#include <algorithm>

#include "widgets/LabelRoom.h"

VerticalLabel::VerticalLabel(const QString& text, QWidget* parent, bool yAxisOnRight)
    : QLabel(text, parent), yAxisOnRight(yAxisOnRight) {
    // Painted as typed: markup in a caller's text is not interpreted.
    setTextFormat(Qt::PlainText);
}

void VerticalLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.save();
    // On the right the origin moves to the top right corner and x runs down; on the left it moves
    // to the bottom left and x runs up. Either way a rectangle of height() by width() covers the
    // whole label.
    if (yAxisOnRight) {
        painter.translate(width(), 0);
        painter.rotate(90);
    } else {
        painter.translate(0, height());
        painter.rotate(-90);
    }
    painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, height()));
    painter.restore();
}

QSize VerticalLabel::sizeHint() const {
    const LabelRoom room = utils_labelRoom(*this, true);
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    // Text measuring 120 by 16 asks for 16 by 120, each side capped by the room.
    return {std::min(text.height(), room.thickness), std::min(text.width(), room.length)};
}

QSize VerticalLabel::minimumSizeHint() const {
    // Any height: the text elides to fit.
    return {sizeHint().width(), 0};
}
