#include "widgets/CrosshairPainter.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "widgets/PainterUtils.h"

namespace {

constexpr double kFallbackLineWidth = 1.0;

}  // namespace

CrosshairPainter::CrosshairPainter(const BackendCrosshairSettings& settings, int xAxisStripHeight,
                                   int yAxisStripWidth)
    : settings(settings), xAxisStripHeight(xAxisStripHeight), yAxisStripWidth(yAxisStripWidth) {}

QString CrosshairPainter::yValueText(double yValue) { return QString::number(yValue, 'f', 3); }

void CrosshairPainter::paint(QPaintDevice& device, QPoint mouse, const std::string& xLabel, double yValue) const {
    paint(device, mouse, xLabel, yValueText(yValue));
}

void CrosshairPainter::paint(QPaintDevice& device, QPoint mouse, const std::string& xLabel,
                             const QString& yText) const {
    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintLines(painter, mouse, device.width(), device.height());

    paintXLabel(painter, xLabel, mouse.x(), device.height());
    const QFontMetrics metrics = painter.fontMetrics();
    paintLabel(painter, yValueBox(metrics.boundingRect(QRect(), Qt::AlignCenter, yText).size(), mouse.y(),
                                  device.width()),
               yText);
}

void CrosshairPainter::paintFollowed(QPaintDevice& device, int x, const std::string& xLabel) const {
    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setLinePen(painter);
    painter.drawLine(QLineF(x + 0.5, 0.0, x + 0.5, device.height()));
    paintXLabel(painter, xLabel, x, device.height());
}

void CrosshairPainter::paintXLabel(QPainter& painter, const std::string& xLabel, int x, int height) const {
    QFont font = utils_overlayFont(settings.font, settings.fontSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    const QString xText = QString::fromStdString(xLabel);
    // Without a label there is nothing to frame.
    if (!xText.isEmpty()) {
        const QSize textSize = painter.fontMetrics().boundingRect(QRect(), Qt::AlignCenter, xText).size();
        paintLabel(painter, xLabelBox(textSize, x, height), xText);
    }
}

void CrosshairPainter::setLinePen(QPainter& painter) const {
    const double lineWidth =
        std::isfinite(settings.lineWidth) && settings.lineWidth >= 0.0 ? settings.lineWidth : kFallbackLineWidth;
    painter.setPen(QPen(QBrush(utils_glmToQColor(settings.lineColor)), lineWidth, Qt::DashLine, Qt::SquareCap,
                        Qt::BevelJoin));
}

void CrosshairPainter::paintLines(QPainter& painter, QPoint mouse, int width, int height) const {
    setLinePen(painter);
    // Through pixel centres, so that a one-pixel line covers exactly the
    // mouse's column and row instead of half of two each.
    const double x = mouse.x() + 0.5;
    const double y = mouse.y() + 0.5;
    painter.drawLine(QLineF(x, 0.0, x, height));
    painter.drawLine(QLineF(0.0, y, width, y));
}

void CrosshairPainter::paintLabel(QPainter& painter, const QRect& box, const QString& text) const {
    if (box.isEmpty()) {
        return;
    }
    const QColor fontColor = utils_glmToQColor(settings.fontColor);
    utils_paintBox(painter, box, utils_glmToQColor(settings.backgroundColor), fontColor);
    painter.setPen(QPen(fontColor, 1.0));
    painter.drawText(box, Qt::AlignCenter, text);
}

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
    return {QPoint(right - (yAxisStripWidth - 2), top), QPoint(right, top + textSize.height() - 1)};
}
