/*
 * Builds mouse, wheel, enter and focus events by hand and delivers them through
 * QApplication::sendEvent, so the canvas has handled each one by the time the helper returns.
 * bandPoint reads the current layout and gives a position that the other functions take, deriving
 * the global position from it.
 */
#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QWheelEvent>
#include <cstddef>

#include "settings/Configs.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"

// Canvas point (logical pixels) at shares of a band's plotting rectangle:
// xShare from the left edge of the plotting columns, yShare from the band's
// bottom edge.
inline QPoint bandPoint(const CentralOpenGlWidget& canvas, std::size_t band, double xShare, double yShare) {
    const PlotOptions& options = canvas.configs().plotOptions;
    const LinkedSubplot& b = *canvas.renderManager()->bands().at(band);
    const int strip = canvas.renderManager()->canvasState().yAxisStripPx();
    const double plotWidth = canvas.width() - strip;
    const double plotHeight = canvas.height() - options.xAxisMarginPx;
    // The y-axis strip shifts the plotting columns only when it is on the left.
    const double x = (options.yAxisOnRight ? 0.0 : strip) + xShare * plotWidth;
    // Bands are measured upwards from above the x-axis margin. On a 256-pixel canvas with a
    // 25-pixel margin, the middle of a band from 0.25 to 0.5 is 25 + 0.375 * 231 = 111.625 from
    // the bottom, so y = 144.375, rounded to 144.
    const double fromBottom =
        options.xAxisMarginPx + (b.startProportion() + yShare * b.heightProportion()) * plotHeight;
    return QPointF(x, canvas.height() - fromBottom).toPoint();
}

// A mouse move event without moving the pointer: the hidden window receives
// no events of the display's own.
inline void sendMouseMove(CentralOpenGlWidget& canvas, QPoint at) {
    // No button is reported even during a drag, so the canvas has to remember it from the press.
    QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
}

inline void sendMousePress(CentralOpenGlWidget& canvas, QPointF at, Qt::MouseButton button) {
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &press);
}

inline void sendMouseRelease(CentralOpenGlWidget& canvas, QPointF at, Qt::MouseButton button) {
    // Buttons held are those left after the release: none.
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &release);
}

inline void sendEnter(CentralOpenGlWidget& canvas, QPoint at) {
    QEnterEvent enter(at, at, canvas.mapToGlobal(at));
    QApplication::sendEvent(&canvas, &enter);
}

inline void turnWheel(CentralOpenGlWidget& canvas, QPoint at, int angleDelta) {
    QWheelEvent wheel(at, canvas.mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &wheel);
}

inline void sendFocusOut(CentralOpenGlWidget& canvas) {
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&canvas, &focusOut);
}
