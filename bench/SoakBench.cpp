// Soak: frames of random interaction on a chart of a million candles (zoom,
// pan, keys, drawn lines, legends replaced, subplots added and re-placed),
// each frame rendered and read back. Reports the resident memory after a
// warm-up and at the end; a growth of the heap in use of 10 MB or more fails
// (exit status 1).
// What the chart keeps stops growing within the warm-up: drawn lines stay
// until the chart goes, so only the first kMaxDrawnLines are drawn, and the
// extra subplot gets its one plot once. Growth after that is memory lost.
// Not a test: 100 000 frames take about an hour in software GL. Run it under
// a display:
//
//   vexmira-soak [FRAMES [CANDLES]]      default: 100000 1000000

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>
#include <vexmira/Plotter.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "RandomWalkCandles.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

constexpr long kWarmUpFrames = 2000;
constexpr double kAllowedGrowthMB = 10.0;
constexpr int kLegendEvery = 500;
constexpr int kSubplotEvery = 5000;
constexpr int kMaxDrawnLines = 100;

// The shared random walk, with a 20-candle average and volumes to fill a
// line plot and a volume band.
struct Candles : RandomWalkCandles {
    std::vector<float> average, volume;
};

Candles makeCandles(std::size_t count) {
    Candles c{makeRandomWalkCandles(count, 7), {}, {}};
    c.average.resize(count);
    c.volume.resize(count);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> volume(1e5f, 5e6f);
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += c.close[i];
        if (i >= 20) {
            sum -= c.close[i - 20];
        }
        c.average[i] = static_cast<float>(sum / static_cast<double>(std::min<std::size_t>(i + 1, 20)));
        c.volume[i] = volume(rng);
    }
    return c;
}

// Memory in megabytes of 10^6 bytes: the process's resident set, and the
// heap it has in use (malloc's own count, which covers what the library, Qt
// and the GL driver allocate, buffers and textures included). A leak grows
// both; the resident set also grows when freed heap memory is left in holes
// the allocator cannot hand back, so growth is judged on the heap in use.
struct Memory {
    double residentMB = 0.0;
    double heapMB = 0.0;
};

Memory memory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kib) {
            m.residentMB = static_cast<double>(kib) * 1024.0 / 1e6;
            break;
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    m.heapMB = static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
    return m;
}

void report(const char* when, long frame, const Memory& m) {
    std::printf("%s %ld: %.1f MB resident, %.1f MB heap in use\n", when, frame, m.residentMB, m.heapMB);
    std::fflush(stdout);
}

CentralOpenGlWidget& firstCanvas() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == "My Plotter") {
            return *widget->findChildren<PlotWrapperWidget*>(Qt::FindDirectChildrenOnly).front()->canvas;
        }
    }
    std::abort();
}

class Interaction {
public:
    Interaction(Plotter& plotter, CentralOpenGlWidget& canvas) : plotter(plotter), canvas(canvas) {}

    void step(long frame) {
        if (frame % kLegendEvery == 0) {
            plotter.setActiveSubplot(0, 0);
            plotter.setLegend({"Price " + std::to_string(frame), "Average"}, std::nullopt, 0);
            plotter.setLegend({"Volume " + std::to_string(frame)}, std::nullopt, 1);
        }
        if (frame % kSubplotEvery == 0) {
            replaceSubplots(frame / kSubplotEvery);
        }
        switch (pick(6)) {
            case 0:
                wheel();
                break;
            case 1:
                drag();
                break;
            case 2:
                key();
                break;
            case 3:
                if (drawnLines < kMaxDrawnLines) {
                    drawLine();
                    ++drawnLines;
                } else {
                    hover();
                }
                break;
            default:
                hover();
                break;
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    QPointF somewhere() {
        return {std::uniform_real_distribution<double>(0.0, canvas.width())(rng),
                std::uniform_real_distribution<double>(0.0, canvas.height())(rng)};
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }

    void keyEvent(QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }

    void hover() { mouse(QEvent::MouseMove, somewhere(), Qt::NoButton, Qt::NoButton); }

    void wheel() {
        const QPointF at = somewhere();
        QWheelEvent event(at, canvas.mapToGlobal(at), QPoint(), QPoint(0, pick(2) == 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas, &event);
    }

    void drag() {
        const Qt::MouseButton button = pick(2) == 0 ? Qt::LeftButton : Qt::RightButton;
        const QPointF from = somewhere();
        mouse(QEvent::MouseButtonPress, from, button, button);
        mouse(QEvent::MouseMove, somewhere(), Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, somewhere(), button, Qt::NoButton);
    }

    void key() {
        static constexpr std::array<int, 12> keys{Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_Q,
                                                  Qt::Key_E, Qt::Key_Z, Qt::Key_C, Qt::Key_R, Qt::Key_G,
                                                  Qt::Key_Return, Qt::Key_Control};
        const int key = keys[static_cast<std::size_t>(pick(static_cast<int>(keys.size())))];
        keyEvent(QEvent::KeyPress, key);
        keyEvent(QEvent::KeyRelease, key);
    }

    // Hold M, click, move, click.
    void drawLine() {
        keyEvent(QEvent::KeyPress, Qt::Key_M);
        for (int click = 0; click < 2; ++click) {
            const QPointF at = somewhere();
            mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        }
        keyEvent(QEvent::KeyRelease, Qt::Key_M);
    }

    // A second column of subplots, added once and then re-placed with other
    // spans: the grid changes, the number of canvases stays bounded.
    void replaceSubplots(long round) {
        const int span = 1 + static_cast<int>(round % 2);
        plotter.addSubplot(0, 1, span, 1);
        if (round == 0) {
            plotter.line(extra, LineSettings{});
        }
        plotter.addSubplot(1, 1, 1, 1);
        plotter.setActiveSubplot(0, 0);
    }

    Plotter& plotter;
    CentralOpenGlWidget& canvas;
    std::mt19937 rng{19};
    int drawnLines = 0;
    const std::vector<float> extra = std::vector<float>(1000, 1.0f);
};

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100'000;
    const std::size_t candles = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1'000'000;
    const Candles data = makeCandles(candles);

    PlotterArgs args;
    args.width = 1280;
    args.height = 720;
    Plotter plotter(args);
    plotter.addLinkedSubplot(0.25);
    plotter.candlestick(data.open, data.high, data.low, data.close);
    LineSettings average;
    average.color = {0.1f, 0.3f, 0.9f, 1.0f};
    plotter.line(data.average, average);
    plotter.bar(data.volume, BarSettings{}, 1);

    Interaction interaction(plotter, firstCanvas());
    const auto start = std::chrono::steady_clock::now();
    Memory warm;
    for (long frame = 0; frame < frames; ++frame) {
        interaction.step(frame);
        plotter._grabFrameBuffer(0, 0);
        QApplication::processEvents();
        if (frame + 1 == std::min(kWarmUpFrames, frames)) {
            warm = memory();
            report("after warm-up, frame", frame + 1, warm);
        }
        if ((frame + 1) % 10'000 == 0) {
            report("frame", frame + 1, memory());
        }
    }
    const Memory end = memory();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld frames of %zu candles in %.0f s: growth after warm-up %.1f MB heap in use, %.1f MB resident\n",
                frames, candles, seconds, end.heapMB - warm.heapMB, end.residentMB - warm.residentMB);
    return end.heapMB - warm.heapMB < kAllowedGrowthMB ? 0 : 1;
}
