/*
 * Turns a hovered value into text and paints that text in a bordered box near the mouse. The text
 * comes from a static helper, and paint splits it at the newlines, measures it, has placeBox
 * choose the position and then draws box and lines. The rectangle painted is returned, so the
 * caller knows which pixels were covered.
 */
#include "widgets/ValuePopupPainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>

#include "widgets/PainterUtils.h"

namespace {

// Between the box border and the text, on every side.
constexpr int kPadding = 5;
// Between the mouse and the box, so the box never hides what the mouse points at.
constexpr int kMouseGap = 10;

QString price(double value) { return QString::number(value, 'f', 2); }

}  // namespace

// Keeps a reference, so the settings must outlive the painter; a change to them shows at the next
// paint.
ValuePopupPainter::ValuePopupPainter(const BackendHoverValueSettings& settings) : settings(settings) {}

// A plain value of 12.5 named "SMA" reads "SMA: 12.50", and without a name just "12.50".
QString ValuePopupPainter::text(const std::variant<CandleValues, double>& value, const QString& name) {
    if (const auto* candle = std::get_if<CandleValues>(&value)) {
        return QStringLiteral("Open: %1\nHigh: %2\nLow: %3\nClose: %4")
            .arg(price(candle->open), price(candle->high), price(candle->low), price(candle->close));
    }
    const QString number = price(std::get<double>(value));
    return name.isEmpty() ? number : name + QStringLiteral(": ") + number;
}

// A box of 80 by 40 for a mouse at (100, 50) gets left 10 and top 60. At mouse x 60 the left would
// be -30 and becomes 1. No right-edge check is made.
QRect ValuePopupPainter::placeBox(QSize size, QPoint mouse, int deviceHeight) {
    QRect box(mouse.x() - kMouseGap - size.width(), mouse.y() + kMouseGap, size.width(), size.height());
    if (box.left() < 0) {
        box.moveLeft(1);
    }
    // QRect's bottom is inclusive: top 60 and height 40 end at 99, so on a device 90 high the box
    // moves up to end at 89, with top 50. A box taller than the device keeps its bottom and loses
    // its top.
    if (box.bottom() > deviceHeight - 1) {
        box.moveBottom(deviceHeight - 1);
    }
    return box;
}

QRegion ValuePopupPainter::paint(QPaintDevice& device, QPoint mouse, const QString& text) const {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(utils_overlayFont(settings.font, settings.fontSize));
    const QFontMetrics metrics = painter.fontMetrics();

    // Splitting an empty text still gives one empty line, so the box is then one line high.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.boundingRect(line).width());
    }
    // Four lines of height 15 need 4 * 15 + 2 * 5 = 70 pixels.
    const QSize size(widest + 2 * kPadding, static_cast<int>(lines.size()) * metrics.height() + 2 * kPadding);
    const QRect box = placeBox(size, mouse, device.height());
    utils_paintBox(painter, box, utils_glmToQColor(settings.backgroundColor), utils_glmToQColor(settings.borderColor));

    painter.setPen(QPen(utils_glmToQColor(settings.fontColor), 1.0));
    // drawText at a point takes the baseline, not the top of the line, hence the ascent.
    int baseline = box.top() + kPadding + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPoint(box.left() + kPadding, baseline), line);
        baseline += metrics.height();
    }
    // The padding holds the text's overhang.
    return box;
}
