// Memory and first frame of a shown 1920 x 1080 chart as a viewer shows it: N
// candles with a 20-candle average line in the same band. For each N (its own
// process, so every reading is that chart's alone) it reports the time from
// data in memory to the first frame on screen, and the proportional set size
// (PSS, /proc/self/smaps_rollup: what the process costs the machine, shared
// pages split among their users) with its anonymous and file-backed parts:
//   - arrays: the caller's arrays made, before any plotter;
//   - first:  the first frame shown;
//   - frames: after frames with all data in view and zoomed in to the last 150;
//   - peak:   the highest PSS sampled every few milliseconds over the run;
// then the heap in use (malloc's count, which takes in the GL driver's copies
// of the library's buffers) and the peak resident set (VmHWM). With
// --breakdown it also lists the final PSS by mapping.
//
//   vexmira-memory-bench [--breakdown] [--first-only] [N ...]   default: 1000 1000000 10000000
//
// One N runs in this process rather than a child, for heap profilers;
// --first-only stops each chart after its first frame, for profiling the way
// there (callgrind, perf).

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <vexmira/Plotter.h>

#include "RandomWalkCandles.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kAveragePeriod = 20;
constexpr int kZoomedCandles = 150;
constexpr int kFramesPerView = 5;

struct Pss {
    double total = 0;
    double anon = 0;
    double file = 0;
};

double kibToMiB(long kib) { return static_cast<double>(kib) / 1024.0; }

Pss readPss() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    Pss pss;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string key;
        long kib = 0;
        fields >> key >> kib;
        if (key == "Pss:") {
            pss.total = kibToMiB(kib);
        } else if (key == "Pss_Anon:") {
            pss.anon = kibToMiB(kib);
        } else if (key == "Pss_File:") {
            pss.file = kibToMiB(kib);
        }
    }
    return pss;
}

long statusKib(const char* wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == wanted) {
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// The final PSS by mapping: anonymous memory, the heap, each file.
void printBreakdown() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::string name;
    std::map<std::string, long> pssByName;
    while (std::getline(smaps, line)) {
        const bool header = line.find('-') < line.find(' ') && std::isxdigit(static_cast<unsigned char>(line[0]));
        if (header) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode;
            fields >> range >> perms >> offset >> device >> inode;
            name.clear();
            std::getline(fields >> std::ws, name);
            if (name.empty()) {
                name = "[anonymous]";
            }
            const std::size_t slash = name.rfind('/');
            if (slash != std::string::npos && name.front() == '/') {
                name = name.substr(slash + 1);
            }
        } else if (line.rfind("Pss:", 0) == 0) {
            pssByName[name] += std::strtol(line.c_str() + 4, nullptr, 10);
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [mapping, kib] : pssByName) {
        sorted.emplace_back(kib, mapping);
    }
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& [kib, mapping] : sorted) {
        if (kib >= 512) {
            std::printf("    %8.1f MiB  %s\n", kibToMiB(kib), mapping.c_str());
        }
    }
}

// The highest PSS seen while it runs.
class PeakSampler {
public:
    PeakSampler()
        : thread([this] {
              while (!stop.load()) {
                  const double now = readPss().total;
                  double seen = peak.load();
                  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(3));
              }
          }) {}
    ~PeakSampler() {
        stop = true;
        thread.join();
    }
    double value() const { return peak.load(); }

private:
    std::atomic<bool> stop{false};
    std::atomic<double> peak{0.0};
    std::thread thread;
};

std::vector<float> movingAverage(const std::vector<float>& close) {
    std::vector<float> average(close.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < close.size(); ++i) {
        sum += close[i];
        if (i >= kAveragePeriod) {
            sum -= close[i - kAveragePeriod];
        }
        average[i] = static_cast<float>(sum / static_cast<double>(std::min<std::size_t>(i + 1, kAveragePeriod)));
    }
    return average;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The one plotter's subplot.
PlotWrapperWidget& onlySubplot() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* subplot = window->findChild<PlotWrapperWidget*>()) {
            return *subplot;
        }
    }
    std::abort();
}

void waitForShownFrame(CentralOpenGlWidget& canvas) {
    QEventLoop loop;
    const auto connection = QObject::connect(&canvas, &CentralOpenGlWidget::frameShown, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) {
        current->functions()->glFinish();
    }
}

void runOne(std::size_t count, bool breakdown, bool firstOnly) {
    // Reading the page tables competes with the chart for the memory map: left out of a profiled run.
    std::optional<PeakSampler> peak;
    if (!firstOnly) {
        peak.emplace();
    }
    const RandomWalkCandles candles = makeRandomWalkCandles(count, 42);
    const std::vector<float> average = movingAverage(candles.close);
    const Pss arrays = readPss();

    PlotterArgs args;
    args.width = kWidth;
    args.height = kHeight;
    Plotter plotter(args);
    PlotWrapperWidget& subplot = onlySubplot();
    QWidget* window = subplot.window();
    CentralOpenGlWidget& canvas = *subplot.canvas;

    const auto start = Clock::now();
    plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    LineSettings line;
    line.color = {0.1f, 0.3f, 0.9f, 1.0f};
    plotter.line(average, line);
    // As start() shows it, without handing the process to the event loop.
    window->setAttribute(Qt::WA_DontShowOnScreen, false);
    window->show();
    waitForShownFrame(canvas);
    const double firstMs = millisecondsSince(start);
    const Pss first = readPss();
    if (firstOnly) {
        std::printf("| %11zu | %8.0f | %s\n", count, firstMs, "first frame only");
        std::fflush(stdout);
        return;
    }

    const int last = static_cast<int>(count) - 1;
    for (int i = 0; i < kFramesPerView; ++i) {
        plotter.setXLimits(i % 2, last);
        waitForShownFrame(canvas);
    }
    for (int i = 0; i < kFramesPerView; ++i) {
        plotter.setXLimits(last - kZoomedCandles - i % 2, last - i % 2);
        waitForShownFrame(canvas);
    }
    const Pss frames = readPss();
    const struct mallinfo2 heap = mallinfo2();
    const double heapMiB = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);

    std::printf("| %11zu | %8.0f | %6.1f %5.1f | %6.1f %6.1f %5.1f | %6.1f %6.1f %5.1f | %6.1f | %6.1f | %6.1f |\n",
                count, firstMs, arrays.total, arrays.anon, first.total, first.anon, first.file, frames.total,
                frames.anon, frames.file, peak->value(), heapMiB, kibToMiB(statusKib("VmHWM:")));
    if (breakdown) {
        printBreakdown();
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> counts;
    bool breakdown = false;
    bool firstOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--breakdown") == 0) {
            breakdown = true;
        } else if (std::strcmp(argv[i], "--first-only") == 0) {
            firstOnly = true;
        } else {
            counts.push_back(std::strtoull(argv[i], nullptr, 10));
        }
    }
    if (counts.empty()) {
        counts = {1'000, 1'000'000, 10'000'000};
    }
    std::printf("| %11s | %8s | %12s | %20s | %20s | %6s | %6s | %6s |\n", "candles", "first ms",
                "arrays PSS/an", "first PSS/anon/file", "frames PSS/anon/file", "peak", "heap", "VmHWM");
    std::printf("|------------:|---------:|-------------:|---------------------:|---------------------:|"
                "-------:|-------:|-------:|\n");
    std::fflush(stdout);
    if (counts.size() == 1) {
        // In this process, so heap profilers see the chart.
        runOne(counts.front(), breakdown, firstOnly);
        return 0;
    }
    for (std::size_t count : counts) {
        const pid_t child = fork();
        if (child == 0) {
            runOne(count, breakdown, firstOnly);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("| %11zu | failed |\n", count);
        }
    }
    return 0;
}
