#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QRegion>
#include <QString>
#include <variant>

#include "settings/BackendSettings.h"
#include "plots/BasePlotData.h"

class QPaintDevice;

// Paints the hover-value popup over a finished frame: the value under the
// mouse in a box that ends just left of and below the mouse, moved back
// inside the canvas at its left and bottom edges. Positions are logical pixels.
class ValuePopupPainter {
public:
    explicit ValuePopupPainter(const BackendHoverValueSettings& settings);

    // text: one line per value, separated by "\n". Answers where it painted.
    QRegion paint(QPaintDevice& device, QPoint mouse, const QString& text) const;

    // Two decimals; a candle as four labelled lines, open to close.
    static QString text(const std::variant<CandleValues, double>& value, const QString& name = {});

private:
    static QRect placeBox(QSize size, QPoint mouse, int deviceHeight);

    const BackendHoverValueSettings& settings;
};
