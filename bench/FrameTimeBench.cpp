// Frame times of a hidden 1920 x 1080 chart: N candles in the top band with a
// moving-average line over them. For each N (its own process, so the peak
// memory is that run's alone) it reports the time from data in memory to the
// first frame; zoomed out to all the data and zoomed in to the last 150
// candles, the median frame with read-back (grabbed) and the median render
// alone (the library's frame, then glFinish); the median render of a view of
// most of the data panned by a few pixels each frame; and the peak memory.
//
//   vexmira-frame-bench [N ...]      default: 10000 100000 1000000 10000000 100000000

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>
#include <vexmira/Plotter.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>

#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"
#include "RandomWalkCandles.h"

namespace {

using Clock = std::chrono::steady_clock;
// Frames per median: up to kMaxRepeats, but no more than fit in kBudget once
// kMinRepeats are done (10 million candles take seconds a frame in software GL).
constexpr int kMinRepeats = 3;
constexpr int kMaxRepeats = 15;
constexpr std::chrono::seconds kBudget(20);

struct Candles : RandomWalkCandles {
    std::vector<float> average;  // of the last 20 closes
};

Candles makeCandles(size_t count) {
    Candles c{makeRandomWalkCandles(count, 42), std::vector<float>(count)};
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        sum += c.close[i];
        if (i >= 20) {
            sum -= c.close[i - 20];
        }
        c.average[i] = static_cast<float>(sum / static_cast<double>(std::min<size_t>(i + 1, 20)));
    }
    return c;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

CentralOpenGlWidget& canvas() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* subplot = widget->findChild<PlotWrapperWidget*>()) {
            return *subplot->canvas;
        }
    }
    std::abort();
}

// The benchmark moves the view by the band's own calls, as the canvas's input does.
LinkedSubplot& topBand() { return *canvas().renderManager()->bands().front(); }

template <typename Frame>
double medianMs(Frame frame) {
    std::vector<double> times;
    const auto begin = Clock::now();
    while (times.size() < kMaxRepeats && (times.size() < kMinRepeats || Clock::now() - begin < kBudget)) {
        const auto start = Clock::now();
        frame();
        times.push_back(millisecondsSince(start));
    }
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

double medianGrabbedMs(Plotter& plotter) {
    return medianMs([&plotter] { plotter._grabFrameBuffer(0, 0); });
}

// The library's own frame into the canvas's framebuffer, finished on the GPU,
// without Qt's read-back; step runs before each frame.
template <typename Step>
double medianRenderMs(Step step) {
    CentralOpenGlWidget& target = canvas();
    target.makeCurrent();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    const double ms = medianMs([&] {
        step();
        target.renderManager()->paint();
        gl->glFinish();
    });
    target.doneCurrent();
    return ms;
}

double medianRenderMs() {
    return medianRenderMs([] {});
}

long peakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kib;
            break;
        }
    }
    return kib / 1024;
}

void runOne(size_t count) {
    const Candles candles = makeCandles(count);
    PlotterArgs args;
    args.width = 1920;
    args.height = 1080;
    Plotter plotter(args);

    const auto start = Clock::now();
    plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    LineSettings average;
    average.color = {0.1f, 0.3f, 0.9f, 1.0f};
    plotter.line(candles.average, average);
    plotter._grabFrameBuffer(0, 0);
    const double firstFrameMs = millisecondsSince(start);

    const double zoomedInGrabMs = medianGrabbedMs(plotter);
    const double zoomedInMs = medianRenderMs();
    LinkedSubplot& band = topBand();
    band.apply(ViewCommand::reset, false);
    const double allGrabMs = medianGrabbedMs(plotter);
    const double allMs = medianRenderMs();
    // Most of the data in view, moved 3 pixels a frame, back and forth: a
    // drag pans the view by its length times the mouse's pan speed.
    band.setXRange(0.05, 0.95);
    const double drag = 3.0 / band.settings().camera.mousePanSpeed;
    int frame = 0;
    const double panMs = medianRenderMs([&] { band.panByDrag(frame++ % 20 < 10 ? -drag : drag, 0.0, false); });

    std::printf("| %11zu | %8.0f | %8.1f | %8.2f | %8.1f | %8.2f | %8.2f | %8ld |\n", count, firstFrameMs,
                allGrabMs, allMs, zoomedInGrabMs, zoomedInMs, panMs, peakMemoryMiB());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (counts.empty()) {
        counts = {10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
    }
    std::printf("| %11s | %8s | %8s | %8s | %8s | %8s | %8s | %8s |\n", "candles", "first", "all grab",
                "all", "150 grab", "150", "pan", "peak MiB");
    std::printf("|------------:|---------:|---------:|---------:|---------:|---------:|---------:|---------:|\n");
    std::fflush(stdout);
    for (size_t count : counts) {
        // Each size in its own process: the peak memory is then that size's alone.
        const pid_t child = fork();
        if (child == 0) {
            runOne(count);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("| %10zu | failed |\n", count);
        }
    }
    return 0;
}
