// Memory and first frame of a shown 1920 x 1080 chart as a viewer shows it: N
// candles with a 20-candle average line in the same band. For each N (its own
// process, so every reading is that chart's alone) it reports the time from
// data in memory to the first frame on screen, and the proportional set size
// (PSS, /proc/self/smaps_rollup: what the process costs the machine, shared
// pages split among their users), first "alone": with the libraries' resident
// pages counted whole, as a chart alone on the machine pays for them (other
// programs mapping libLLVM or Qt lower the plain PSS by a varying amount),
// then the plain PSS with its anonymous and file-backed parts:
//   - arrays: the caller's arrays made, before any plotter;
//   - first:  the first frame shown;
//   - frames: after frames with all data in view and zoomed in to the last 150;
//   - peak:   the highest PSS alone sampled every few milliseconds over the run;
// then the heap in use (malloc's count, which takes in the GL driver's copies
// of the library's buffers) and the peak resident set (VmHWM). With
// --breakdown it also lists the PSS alone by mapping after the first frame,
// at the peak and after the frames.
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
#include <mutex>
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
    // As if no other process mapped the same libraries: their resident pages
    // counted whole. Other programs (test runs, builds) share libLLVM and Qt
    // with the chart on a busy machine and halve its share of them; a viewer
    // alone on a machine pays for them in full.
    double alone = 0;
};

double kibToMiB(long kib) { return static_cast<double>(kib) / 1024.0; }

// One mapping of /proc/self/smaps.
struct Mapping {
    std::string name;
    std::string range;
    long sizeKib = 0;
    long rssKib = 0;
    long pssKib = 0;
    long anonKib = 0;
};

// A file's pages, not memory shared with the X server (images) or anonymous.
bool isLibraryFile(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.rfind("/dev/", 0) != 0 && path.rfind("/SYSV", 0) != 0 &&
           path.find("(deleted)") == std::string::npos;
}

std::vector<Mapping> readMappings() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::vector<Mapping> mappings;
    while (std::getline(smaps, line)) {
        const bool header = line.find('-') < line.find(' ') && std::isxdigit(static_cast<unsigned char>(line[0]));
        if (header) {
            std::istringstream fields(line);
            Mapping mapping;
            std::string perms, offset, device, inode;
            fields >> mapping.range >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, mapping.name);
            mappings.push_back(std::move(mapping));
            continue;
        }
        if (mappings.empty()) {
            continue;
        }
        Mapping& current = mappings.back();
        const auto field = [&](const char* key, long& into) {
            if (line.rfind(key, 0) == 0) {
                into = std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
            }
        };
        field("Size:", current.sizeKib);
        field("Rss:", current.rssKib);
        field("Pss:", current.pssKib);
        field("Anonymous:", current.anonKib);
    }
    return mappings;
}

long aloneKib(const std::vector<Mapping>& mappings) {
    long kib = 0;
    for (const Mapping& mapping : mappings) {
        kib += isLibraryFile(mapping.name) ? mapping.rssKib : mapping.pssKib;
    }
    return kib;
}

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
    pss.alone = kibToMiB(aloneKib(readMappings()));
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

// The PSS by mapping, libraries counted whole: each file, the heap, the
// images shared with the X server, and every anonymous mapping of 1 MiB or
// more on its own (its address and size tell a malloc arena, a large block
// and a thread's stack apart).
void printBreakdown(const char* when, const std::vector<Mapping>& mappings) {
    std::map<std::string, long> kibByName;
    for (const Mapping& mapping : mappings) {
        const bool library = isLibraryFile(mapping.name);
        const long kib = library ? mapping.rssKib : mapping.pssKib;
        std::string name = mapping.name;
        if (library) {
            name = name.substr(name.rfind('/') + 1);
        } else if (name.empty()) {
            name = kib >= 1024 ? "[anonymous " + mapping.range + ", size " +
                                     std::to_string(mapping.sizeKib / 1024) + " MiB]"
                               : "[anonymous, each under 1 MiB]";
        }
        kibByName[name] += kib;
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [mapping, kib] : kibByName) {
        sorted.emplace_back(kib, mapping);
    }
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("  %s, libraries counted whole:\n", when);
    for (const auto& [kib, mapping] : sorted) {
        if (kib >= 256) {
            std::printf("    %8.1f MiB  %s\n", kibToMiB(kib), mapping.c_str());
        }
    }
}

// The highest PSS seen while it runs (libraries counted whole), and the
// mappings at that moment.
class PeakSampler {
public:
    PeakSampler()
        : thread([this] {
              while (!stop.load()) {
                  std::vector<Mapping> now = readMappings();
                  const long kib = aloneKib(now);
                  {
                      const std::lock_guard lock(mutex);
                      if (kib > peakKib) {
                          peakKib = kib;
                          atPeak = std::move(now);
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(3));
              }
          }) {}
    ~PeakSampler() {
        stop = true;
        thread.join();
    }
    double value() const {
        const std::lock_guard lock(mutex);
        return kibToMiB(peakKib);
    }
    std::vector<Mapping> mappings() const {
        const std::lock_guard lock(mutex);
        return atPeak;
    }

private:
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    long peakKib = 0;
    std::vector<Mapping> atPeak;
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
    const std::vector<Mapping> atFirst = breakdown ? readMappings() : std::vector<Mapping>{};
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

    std::printf("| %11zu | %8.0f | %6.1f %5.1f | %6.1f %6.1f %6.1f %5.1f | %6.1f %6.1f %6.1f %5.1f | %6.1f | %6.1f "
                "| %6.1f |\n",
                count, firstMs, arrays.alone, arrays.anon, first.alone, first.total, first.anon, first.file,
                frames.alone, frames.total, frames.anon, frames.file, peak->value(), heapMiB,
                kibToMiB(statusKib("VmHWM:")));
    if (breakdown) {
        printBreakdown("after the first frame", atFirst);
        printBreakdown("at the peak", peak->mappings());
        printBreakdown("after the frames", readMappings());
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
    std::printf("| %11s | %8s | %12s | %27s | %27s | %6s | %6s | %6s |\n", "candles", "first ms",
                "arrays PSS/an", "first alone/PSS/anon/file", "frames alone/PSS/anon/file", "peak", "heap", "VmHWM");
    std::printf("|------------:|---------:|-------------:|----------------------------:|"
                "----------------------------:|-------:|-------:|-------:|\n");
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
