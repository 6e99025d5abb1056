#include "widgets/VerticalLabel.h"

#include <QPainter>

VerticalLabel::VerticalLabel(const QString& text, QWidget* parent, bool yAxisOnRight)
    : QLabel(text, parent), yAxisOnRight(yAxisOnRight) {}

void VerticalLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.save();
    if (yAxisOnRight) {
        painter.translate(width(), 0);
        painter.rotate(90);
    } else {
        painter.translate(0, height());
        painter.rotate(-90);
    }
    painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    painter.restore();
}

QSize VerticalLabel::sizeHint() const {
    return fontMetrics().size(Qt::TextSingleLine, text()).transposed();
}

QSize VerticalLabel::minimumSizeHint() const { return sizeHint(); }
