// Batch rendering to image files: C charts of N candles each, one Plotter
// per chart, all in one process, each written with saveImage. Reports the
// start-up (display server and application, then the first chart), the time
// per chart after it (median and mean, wall and CPU), and the peak memory
// after the first tenth of the charts and after all of them: flat memory
// means nothing accumulates per chart.
//
//   vexmira-batch-bench [CHARTS [CANDLES [OUTDIR]]]   default: 200 1000 ./batch-images
//
// Runs with or without a display server; without one it starts its own.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>
#include <vexmira/Plotter.h>

#include "api/HeadlessDisplay.h"
#include "api/SharedApplication.h"
#include "RandomWalkCandles.h"

namespace {

using Clock = std::chrono::steady_clock;

using Candles = RandomWalkCandles;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](timeval t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The process's peak resident memory so far (VmHWM), in MiB.
double peakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void renderChart(const Candles& candles, const std::string& path) {
    Plotter plotter;
    plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    plotter.saveImage(path);
}

}  // namespace

int main(int argc, char** argv) {
    const int charts = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    const size_t candleCount = argc > 2 ? static_cast<size_t>(std::max(1, std::atoi(argv[2]))) : 1000;
    const std::filesystem::path directory = argc > 3 ? argv[3] : "batch-images";
    std::filesystem::create_directories(directory);

    std::vector<Candles> data;
    for (int i = 0; i < charts; ++i) {
        data.push_back(makeRandomWalkCandles(candleCount, static_cast<unsigned>(i)));
    }
    const auto pathOf = [&](int i) {
        char name[32];
        std::snprintf(name, sizeof(name), "chart-%04d.png", i);
        return (directory / name).string();
    };

    auto start = Clock::now();
    HeadlessDisplay::ensureDisplay();
    const double displayMs = millisecondsSince(start);
    start = Clock::now();
    utils_sharedApplication();
    const double applicationMs = millisecondsSince(start);
    start = Clock::now();
    renderChart(data[0], pathOf(0));
    const double firstChartMs = millisecondsSince(start);

    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    double peakAfterTenth = 0.0;
    for (int i = 1; i < charts; ++i) {
        const auto chartStart = Clock::now();
        const double cpuStart = cpuMilliseconds();
        renderChart(data[static_cast<size_t>(i)], pathOf(i));
        wallMs.push_back(millisecondsSince(chartStart));
        cpuMs.push_back(cpuMilliseconds() - cpuStart);
        if (i == charts / 10) {
            peakAfterTenth = peakMemoryMiB();
        }
    }

    std::printf("%d charts of %zu candles, PNG files of an 800 x 600 window's subplot, in %s\n", charts, candleCount,
                directory.c_str());
    std::printf("display server: %s, ready in %.0f ms\n",
                HeadlessDisplay::isPrivate() ? "private Xvfb started" : "already reachable", displayMs);
    std::printf("application object: %.0f ms, first chart: %.0f ms\n", applicationMs, firstChartMs);
    std::printf("per chart after the first: median %.1f ms wall, %.1f ms CPU; mean %.1f ms wall\n", median(wallMs),
                median(cpuMs), std::accumulate(wallMs.begin(), wallMs.end(), 0.0) / wallMs.size());
    std::printf("peak memory: %.1f MiB after %d charts, %.1f MiB after %d\n", peakAfterTenth, charts / 10 + 1,
                peakMemoryMiB(), charts);
    return 0;
}
