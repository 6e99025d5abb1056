// The library's render alone, repeated, for profilers: N candles with a line
// over them in a hidden 1920 x 1080 chart, FRAMES renders of one view (zoomed
// in to the last 150 candles, or all data), each the scene's paint then
// glFinish. Nothing is timed here: run it under perf or callgrind and compare
// instruction counts and profiles.
//
//   vexmira-render-probe N zoomed|all|clear [FRAMES]
//
// "clear" only clears the canvas, the floor of any frame. PROBE_NO_CANDLES or
// PROBE_NO_LINE in the environment leave that plot out.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <vexmira/Plotter.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>

#include "RandomWalkCandles.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s N zoomed|all|clear [FRAMES]\n", argv[0]);
        return 2;
    }
    const std::size_t count = std::strtoull(argv[1], nullptr, 10);
    const bool zoomed = std::strcmp(argv[2], "zoomed") == 0;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 50;
    const RandomWalkCandles candles = makeRandomWalkCandles(count, 42);
    std::vector<float> average(candles.close);
    PlotterArgs args;
    args.width = 1920;
    args.height = 1080;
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
