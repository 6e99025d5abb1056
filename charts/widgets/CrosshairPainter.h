#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <string>

#include "settings/BackendSettings.h"

class QPaintDevice;
class QPainter;

// Paints the crosshair over a finished frame: dashed lines through the mouse,
// the x label in a box in the x-axis strip under the mouse and the y value in
// a box at the right edge, level with the mouse. Positions are logical pixels;
// each paint answers where it painted.
class CrosshairPainter {
public:
    // The strip sizes are the canvas's axis margins in logical pixels.
    CrosshairPainter(const BackendCrosshairSettings& settings, int xAxisStripHeight, int yAxisStripWidth);

    QRegion paint(QPaintDevice& device, QPoint mouse, const std::string& xLabel, double yValue) const;
    // With the y read-out as the axis's scale words it ("+12.50%").
    QRegion paint(QPaintDevice& device, QPoint mouse, const std::string& xLabel, const QString& yText) const;
    // The crosshair another chart's mouse shows here: the vertical line at x
    // and its label, no y value (the mouse is not over this chart).
    QRegion paintFollowed(QPaintDevice& device, int x, const std::string& xLabel) const;

    // The y value as the crosshair shows it: fixed notation, three decimals.
    static QString yValueText(double yValue);

private:
    // The dashed line through the pixel column (along vertical) or row at, as long as the canvas.
    QRect paintLine(QPainter& painter, int at, Qt::Orientation along, int length) const;
    QRect paintXLabel(QPainter& painter, const std::string& xLabel, int x, int height) const;
    QRect paintLabel(QPainter& painter, const QRect& box, const QString& text) const;
    // As wide as the text, one pixel less than the strip high, centred on the mouse x.
    QRect xLabelBox(QSize textSize, int mouseX, int height) const;
    // One pixel narrower than the strip, as high as the text, centred on the mouse y.
    QRect yValueBox(QSize textSize, int mouseY, int width) const;

    const BackendCrosshairSettings& settings;
    int xAxisStripHeight;
    int yAxisStripWidth;
};
