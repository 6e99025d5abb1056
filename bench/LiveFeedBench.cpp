// Live feed cost: a hidden 1920 x 1080 chart of N candles (default 10 million)
// showing the newest 150. Reports, in one run: the median frame (the library's
// frame, then glFinish) of the static chart; the median frame while a second
// thread feeds 1000 updates of the newest candle and 10 appended candles a
// second, and its ratio to the static one; the one-time cost (time and
// resident memory) of the first change, which copies the plotted series into
// storage the library owns; and the resident memory each appended candle adds
// afterwards.
//
//   vexmira-live-bench [N]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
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
constexpr auto kFeedTime = std::chrono::seconds(8);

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

double median(std::vector<double> times) {
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// Frames rendered until `until`, each the library's frame finished on the GPU.
std::vector<double> renderFrames(Clock::time_point until) {
    CentralOpenGlWidget& target = canvas();
    target.makeCurrent();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    std::vector<double> times;
    while (Clock::now() < until || times.size() < 5) {
        const auto start = Clock::now();
        target.renderManager()->paint();
        gl->glFinish();
        times.push_back(millisecondsSince(start));
    }
    return times;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kib;
            break;
        }
    }
    return kib;
}

LivePoints candlePoint(float price) { return {{{{price}, {price * 1.001f}, {price * 0.999f}, {price}, {}}}, {}}; }

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
    const RandomWalkCandles candles = makeRandomWalkCandles(count, 42);
    PlotterArgs args;
    args.width = 1920;
    args.height = 1080;
    Plotter plotter(args);
    plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    plotter._grabFrameBuffer(0, 0);

    const double staticMs = median(renderFrames(Clock::now() + kFeedTime / 2));

    const long beforeFirstChangeKiB = residentKiB();
    const auto firstChange = Clock::now();
    plotter.updateNewestPoint(candlePoint(candles.close.back()));
    renderFrames(Clock::now());
    const double firstChangeMs = millisecondsSince(firstChange);
    const long afterFirstChangeKiB = residentKiB();

    std::atomic<bool> feeding{true};
    std::thread feeder([&plotter, &feeding, price = candles.close.back()]() mutable {
        auto next = Clock::now();
        for (int tick = 0; feeding; ++tick) {
            price *= tick % 2 == 0 ? 1.0001f : 0.9999f;
            // Every 100th tick of 1000 a second starts a new candle: 10 a second.
            if (tick % 100 == 0) {
                plotter.appendPoints(candlePoint(price));
            } else {
                plotter.updateNewestPoint(candlePoint(price));
            }
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
    });
    const double liveMs = median(renderFrames(Clock::now() + kFeedTime));
    feeding = false;
    feeder.join();

    // Memory per appended candle once the series is the library's own.
    constexpr int kAppended = 1'000'000;
    const long beforeAppendsKiB = residentKiB();
    for (int i = 0; i < kAppended; i += 1000) {
        for (int j = 0; j < 1000; ++j) {
            plotter.appendPoints(candlePoint(100.0f));
        }
        renderFrames(Clock::now());
    }
    const long afterAppendsKiB = residentKiB();

    std::printf("candles: %zu\n", count);
    std::printf("static frame:             %8.2f ms (median)\n", staticMs);
    std::printf("live frame:               %8.2f ms (median, 1000 updates + 10 appends a second)\n", liveMs);
    std::printf("live / static:            %8.2f\n", liveMs / staticMs);
    std::printf("first change:             %8.0f ms, %ld MiB copied into the library's storage\n", firstChangeMs,
                (afterFirstChangeKiB - beforeFirstChangeKiB) / 1024);
    std::printf("per appended candle:      %8.1f bytes (%d candles)\n",
                static_cast<double>(afterAppendsKiB - beforeAppendsKiB) * 1024.0 / kAppended, kAppended);
    return 0;
}
