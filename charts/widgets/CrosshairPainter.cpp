#include "widgets/CrosshairPainter.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "widgets/PainterUtils.h"

namespace {

constexpr double kFallbackLineWidth = 1.0;
// A dash and the gap after it, in line widths.
constexpr double kDashLength = 4.0;
constexpr double kGapLength = 2.0;

// One period of a dashed line's pattern along the line, a texel a logical
// pixel: a dashed line is then one rectangle filled with it repeating, where
// stroking it would build two triangles for every dash.
QImage dashPeriod(QColor color, double width, Qt::Orientation along) {
    const int dash = std::max(1, static_cast<int>(std::lround(kDashLength * width)));
    const int gap = std::max(1, static_cast<int>(std::lround(kGapLength * width)));
    QImage image(along == Qt::Horizontal ? QSize(dash + gap, 1) : QSize(1, dash + gap),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int i = 0; i < dash; ++i) {
        image.setPixelColor(along == Qt::Horizontal ? QPoint(i, 0) : QPoint(0, i), color);
    }
    return image;
}

}  // namespace

CrosshairPainter::CrosshairPainter(const BackendCrosshairSettings& settings, int xAxisStripHeight,
                                   int yAxisStripWidth)
    : settings(settings), xAxisStripHeight(xAxisStripHeight), yAxisStripWidth(yAxisStripWidth) {}

QString CrosshairPainter::yValueText(double yValue) { return QString::number(yValue, 'f', 3); }

QRegion CrosshairPainter::paint(QPaintDevice& device, QPoint mouse, const std::string& xLabel,
                                double yValue) const {
    return paint(device, mouse, xLabel, yValueText(yValue));
}

QRegion CrosshairPainter::paint(QPaintDevice& device, QPoint mouse, const std::string& xLabel,
                                const QString& yText) const {
    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QRegion painted(paintLine(painter, mouse.x(), Qt::Vertical, device.height()));
    painted += paintLine(painter, mouse.y(), Qt::Horizontal, device.width());

    painted += paintXLabel(painter, xLabel, mouse.x(), device.height());
    const QFontMetrics metrics = painter.fontMetrics();
    painted += paintLabel(painter,
                          yValueBox(metrics.boundingRect(QRect(), Qt::AlignCenter, yText).size(), mouse.y(),
                                    device.width()),
                          yText);
    return painted;
}

QRegion CrosshairPainter::paintFollowed(QPaintDevice& device, int x, const std::string& xLabel) const {
    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QRegion painted(paintLine(painter, x, Qt::Vertical, device.height()));
    painted += paintXLabel(painter, xLabel, x, device.height());
    return painted;
}

QRect CrosshairPainter::paintXLabel(QPainter& painter, const std::string& xLabel, int x, int height) const {
    QFont font = utils_overlayFont(settings.font, settings.fontSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    const QString xText = QString::fromStdString(xLabel);
    // Without a label there is nothing to frame.
    if (!xText.isEmpty()) {
        const QSize textSize = painter.fontMetrics().boundingRect(QRect(), Qt::AlignCenter, xText).size();
        return paintLabel(painter, xLabelBox(textSize, x, height), xText);
    }
    return {};
}

QRect CrosshairPainter::paintLine(QPainter& painter, int at, Qt::Orientation along, int length) const {
    const double setWidth =
        std::isfinite(settings.lineWidth) && settings.lineWidth >= 0.0 ? settings.lineWidth : kFallbackLineWidth;
    // Width 0 is one device pixel, as a cosmetic pen draws it.
    const double width = setWidth > 0.0 ? setWidth : 1.0 / painter.device()->devicePixelRatio();
    // Centred on the pixel's centre, so that a one-pixel line covers exactly
    // the mouse's column or row instead of half of two each.
    const double start = at + 0.5 - width / 2.0;
    const QRectF line = along == Qt::Vertical ? QRectF(start, 0.0, width, length) : QRectF(0.0, start, length, width);
    painter.save();
    // Edges on whole pixels need no coverage blending, and without it the
    // rectangle takes the paint engine's plain path.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(line, QBrush(dashPeriod(utils_glmToQColor(settings.lineColor), width, along)));
    painter.restore();
    return line.toAlignedRect();
}

QRect CrosshairPainter::paintLabel(QPainter& painter, const QRect& box, const QString& text) const {
    if (box.isEmpty()) {
        return {};
    }
    const QColor fontColor = utils_glmToQColor(settings.fontColor);
    utils_paintBox(painter, box, utils_glmToQColor(settings.backgroundColor), fontColor);
    painter.setPen(QPen(fontColor, 1.0));
    QRect textBounds;
    painter.drawText(box, Qt::AlignCenter, text, &textBounds);
    // A font taller than the strip spills out of the box.
    return box | textBounds;
}

// QRect's corner points are inclusive, hence the -1 terms. With height 600, a strip of 30 and text
// 15 high, the box spans rows 569 to 597; text 16 high moves it down to 570 to 598.
QRect CrosshairPainter::xLabelBox(QSize textSize, int mouseX, int height) const {
    const int left = mouseX - (textSize.width() - 1) / 2;
    const int top = height - xAxisStripHeight - (textSize.height() % 2 == 0 ? 0 : 1);
    return {QPoint(left, top), QPoint(left + textSize.width() - 1, top + xAxisStripHeight - 2)};
}

QRect CrosshairPainter::yValueBox(QSize textSize, int mouseY, int width) const {
    // Ends in the last column whatever the strip width: centring an odd width
    // on whole pixels would push the box one column past the edge.
    const int right = width - 1;
    const int top = mouseY - (textSize.height() - 1) / 2;
    // The width follows the strip, not the text: a canvas 800 wide with a strip of 60 gives
    // columns 741 to 799.
    return {QPoint(right - (yAxisStripWidth - 2), top), QPoint(right, top + textSize.height() - 1)};
}
