// Frame times of a hidden 1920 x 1080 chart: N candles in the top band with a
// moving-average line over them. For each N (its own process, so the peak
// memory is that run's alone) it reports the time from data in memory to the
// first frame, the median of repeated frames (render and read back) zoomed out
// to all the data and zoomed in to the last 150 candles, and the peak memory.
//
//   vexmira-frame-bench [N ...]      default: 10000 100000 1000000 10000000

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
#include <QWidget>

#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

using Clock = std::chrono::steady_clock;
// Frames per median: up to kMaxRepeats, but no more than fit in kBudget once
// kMinRepeats are done (10 million candles take seconds a frame in software GL).
constexpr int kMinRepeats = 3;
constexpr int kMaxRepeats = 15;
constexpr std::chrono::seconds kBudget(20);

struct Candles {
    std::vector<float> open, high, low, close, average;
};

Candles makeCandles(size_t count) {
    Candles c;
    for (auto* v : {&c.open, &c.high, &c.low, &c.close, &c.average}) {
        v->resize(count);
    }
    std::mt19937 rng(42);
    std::normal_distribution<float> step(0.0f, 0.01f);
    float price = 100.0f;
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        c.open[i] = price;
        price *= std::exp(step(rng));
        c.close[i] = price;
        c.high[i] = std::max(c.open[i], c.close[i]) * 1.004f;
        c.low[i] = std::min(c.open[i], c.close[i]) * 0.996f;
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

Camera& topCamera() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* subplot = widget->findChild<PlotWrapperWidget*>()) {
            return subplot->canvas->renderManager->linkedSubplots.front()->camera;
        }
    }
    std::abort();
}

double medianFrameMs(Plotter& plotter) {
    std::vector<double> times;
    const auto begin = Clock::now();
    while (times.size() < kMaxRepeats && (times.size() < kMinRepeats || Clock::now() - begin < kBudget)) {
        const auto start = Clock::now();
        plotter._grabFrameBuffer(0, 0);
        times.push_back(millisecondsSince(start));
    }
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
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

    const double zoomedInMs = medianFrameMs(plotter);
    Camera& camera = topCamera();
    camera.resetXAxis();
    const double zoomedOutMs = medianFrameMs(plotter);

    std::printf("| %10zu | %12.1f | %12.2f | %12.2f | %8ld |\n", count, firstFrameMs, zoomedOutMs, zoomedInMs,
                peakMemoryMiB());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (counts.empty()) {
        counts = {10'000, 100'000, 1'000'000, 10'000'000};
    }
    std::printf("| %10s | %12s | %12s | %12s | %8s |\n", "candles", "first ms", "all data ms", "last 150 ms",
                "peak MiB");
    std::printf("|-----------:|-------------:|-------------:|-------------:|---------:|\n");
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
