// The library's render alone, repeated, for profilers: N candles with a line
// over them in a hidden 1920 x 1080 chart, FRAMES renders of one view (zoomed
// in to the last 150 candles, or all data), each the scene's paint then
// glFinish. Nothing is timed here: run it under perf or callgrind and compare
// instruction counts and profiles.
//
//   vexmira-render-probe N zoomed|all|clear|move [FRAMES [widget|window]]
//
// "clear" only clears the canvas, the floor of any frame. "move" is the frame
// of a mouse move over the still zoomed view, the whole canvas frame (scene
// layer, crosshair and value popup) into a frame buffer object, the mouse
// stepping between two points; the last argument picks the canvas (the
// environment's choice without it). PROBE_NO_CANDLES or PROBE_NO_LINE in the
// environment leave that plot out; PROBE_WHOLE_LAYER has every mouse-move
// frame copy the whole scene layer, as into a native window's back buffer,
// where by default the frame buffer keeps the frame before, as a widget
// canvas's does.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <vexmira/Plotter.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QWidget>

#include "RandomWalkCandles.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"
#include "widgets/SceneLayer.h"

namespace {

void moveOverStillView(Plotter& plotter, CentralOpenGlWidget& canvas, int last, int frames) {
    plotter.setXLimits(last - 150, last);
    canvas.makeCurrent();
    const QSize pixels(static_cast<int>(canvas.renderManager()->viewport().getWindowWidth()),
                       static_cast<int>(canvas.renderManager()->viewport().getWindowHeight()));
    QOpenGLFramebufferObject target(pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLPaintDevice overlay(pixels);
    overlay.setDevicePixelRatio(canvas.devicePixelRatio());
    const bool wholeLayer = std::getenv("PROBE_WHOLE_LAYER") != nullptr;
    // Entering shows the crosshair and the popup; moves alone would not.
    const QPointF middle(canvas.width() / 2.0, canvas.height() / 2.0);
    QEnterEvent enter(middle, middle, canvas.mapToGlobal(middle));
    QApplication::sendEvent(&canvas, &enter);
    for (int i = 0; i < frames; ++i) {
        const QPointF at(canvas.width() * (i % 2 == 0 ? 0.4 : 0.6), canvas.height() * 0.5);
        QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &move);
        canvas.makeCurrent();
        target.bind();
        canvas.paintFrame(overlay, !wholeLayer && i > 0);
        QOpenGLContext::currentContext()->functions()->glFinish();
    }
    target.release();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s N zoomed|all|clear|move [FRAMES [widget|window]]\n", argv[0]);
        return 2;
    }
    const std::size_t count = std::strtoull(argv[1], nullptr, 10);
    const bool mouseMove = std::strcmp(argv[2], "move") == 0;
    const bool zoomed = mouseMove || std::strcmp(argv[2], "zoomed") == 0;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 50;
    const RandomWalkCandles candles = makeRandomWalkCandles(count, 42);
    std::vector<float> average(candles.close);
    PlotterArgs args;
    args.width = 1920;
    args.height = 1080;
    if (argc > 4) {
        args.canvas = std::strcmp(argv[4], "widget") == 0 ? CanvasKind::widget : CanvasKind::nativeWindow;
    }
    Plotter plotter(args);
    if (std::getenv("PROBE_NO_CANDLES") == nullptr) {
        plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    }
    if (std::getenv("PROBE_NO_LINE") == nullptr) {
        plotter.line(average);
    }
    plotter._grabFrameBuffer(0, 0);
    CentralOpenGlWidget* canvas = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* cell = widget->findChild<PlotWrapperWidget*>()) {
            canvas = cell->canvas;
        }
    }
    const int last = static_cast<int>(count) - 1;
    if (mouseMove) {
        moveOverStillView(plotter, *canvas, last, frames);
        return 0;
    }
    for (int i = 0; i < frames; ++i) {
        const int shift = i % 2;
        if (zoomed) {
            plotter.setXLimits(last - 150 - shift, last - shift);
        } else {
            plotter.setXLimits(shift, last);
        }
        canvas->makeCurrent();
        if (std::strcmp(argv[2], "clear") == 0) {
            // The floor of a frame: only the clear the render starts with.
            QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            gl->glFinish();
            continue;
        }
        canvas->renderManager()->paint();
        QOpenGLContext::currentContext()->functions()->glFinish();
    }
    return 0;
}
