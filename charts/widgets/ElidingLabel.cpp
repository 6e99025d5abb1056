#include "widgets/ElidingLabel.h"

#include <QPainter>
#include <algorithm>

#include "widgets/LabelRoom.h"

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    // Painted as typed: markup in a caller's text is not interpreted.
    setTextFormat(Qt::PlainText);
}

QSize ElidingLabel::sizeHint() const {
    const LabelRoom room = utils_labelRoom(*this, false);
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return {std::min(text.width(), room.length), std::min(text.height(), room.thickness)};
}

QSize ElidingLabel::minimumSizeHint() const {
    // Any width: the text elides to fit.
    return {0, sizeHint().height()};
}

void ElidingLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area = contentsRect();
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
