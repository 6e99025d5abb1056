// Start-up cost of a small chart: the time from data in memory to the first
// frame on screen of an 800 x 600 window with 1 000 candles, beside the same
// for a bare QOpenGLWidget of the same size and surface format that clears
// and draws one small batch. Both include creating the Qt application and
// the GL context; the difference is what the library adds. Every run is its
// own process (nothing warmed up by an earlier one), the two kinds taking
// turns; the medians are reported.
//
//   vexmira-startup-bench [runs]      default: 9

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>
#include <vexmira/Plotter.h>

#include <QApplication>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLWidget>

#include "widgets/CentralOpenGlWidget.h"
#include "widgets/SurfaceFormat.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::size_t kCandles = 1'000;
constexpr int kDefaultRuns = 9;

// Milliseconds from the start of a run to the end of each of its phases.
struct Phases {
    double setUp = 0.0;       // application, window and context (and, for the chart, its data)
    double firstFrame = 0.0;  // the first frame swapped on screen
    // Processor time of all the process's threads (the GL driver's too) to
    // the first frame: on a busy machine the wall time mostly measures the
    // wait for a core.
    double cpu = 0.0;
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double processCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One batch of triangles in one colour, the least a GL canvas draws.
class BareCanvas : public QOpenGLWidget, protected QOpenGLFunctions_3_3_Core {
protected:
    void initializeGL() override {
        initializeOpenGLFunctions();
        const char* vertexSource =
            "#version 330 core\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
        const char* fragmentSource =
            "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.2, 0.6, 0.3, 1.0); }\n";
        program = glCreateProgram();
        for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertexSource},
                                           std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        std::vector<float> points;
        for (std::size_t i = 0; i < kCandles; ++i) {
            const float x = -1.0f + 2.0f * static_cast<float>(i) / kCandles;
            points.insert(points.end(), {x, -0.5f, x + 0.001f, 0.5f, x + 0.0015f, -0.5f});
        }
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(float)), points.data(),
                     GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
    }

    void paintGL() override {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * kCandles));
    }

private:
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
};

// Ends the run at the widget's first frame on screen.
[[noreturn]] void reportAndExit(int fd, Phases& phases, Clock::time_point start) {
    phases.firstFrame = millisecondsSince(start);
    phases.cpu = processCpuMilliseconds() - phases.cpu;
    const auto written = write(fd, &phases, sizeof(phases));
    std::_Exit(written == sizeof(phases) ? 0 : 1);
}

void runBare(int fd) {
    Phases phases;
    phases.cpu = processCpuMilliseconds();
    const auto start = Clock::now();
    static int argc = 1;
    static char name[] = "vexmira-startup-bench";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QSurfaceFormat::setDefaultFormat(utils_defaultSurfaceFormat(0));
    BareCanvas canvas;
    canvas.resize(kWidth, kHeight);
    QObject::connect(&canvas, &QOpenGLWidget::frameSwapped, [&] { reportAndExit(fd, phases, start); });
    phases.setUp = millisecondsSince(start);
    canvas.show();
    QApplication::exec();
}

struct Candles {
    std::vector<float> open, high, low, close;
};

Candles makeCandles() {
    Candles c;
    float price = 100.0f;
    for (std::size_t i = 0; i < kCandles; ++i) {
        const float next = price * (1.0f + 0.01f * std::sin(0.37f * static_cast<float>(i)));
        c.open.push_back(price);
        c.close.push_back(next);
        c.high.push_back(std::max(price, next) * 1.004f);
        c.low.push_back(std::min(price, next) * 0.996f);
        price = next;
    }
    return c;
}

void runChart(int fd) {
    const Candles candles = makeCandles();
    Phases phases;
    phases.cpu = processCpuMilliseconds();
    const auto start = Clock::now();
    PlotterArgs args;
    args.width = kWidth;
    args.height = kHeight;
    Plotter plotter(args);
    plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    phases.setUp = millisecondsSince(start);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* canvas = widget->findChild<CentralOpenGlWidget*>()) {
            QObject::connect(canvas, &CentralOpenGlWidget::frameShown, [&] { reportAndExit(fd, phases, start); });
        }
    }
    plotter.start();
}

// Runs one kind in a child process and returns its phases, or nothing when it failed.
bool measure(void (*run)(int), Phases& phases) {
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        run(fds[1]);
        std::_Exit(1);  // the window closed without a frame
    }
    close(fds[1]);
    const bool got = read(fds[0], &phases, sizeof(phases)) == sizeof(phases);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return NAN;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    std::vector<double> bareSetUp, bareFrame, bareCpu, chartSetUp, chartFrame, chartCpu, extra, extraCpu;
    for (int i = 0; i < runs; ++i) {
        Phases bare;
        Phases chart;
        if (!measure(runBare, bare) || !measure(runChart, chart)) {
            std::printf("run %d failed\n", i + 1);
            continue;
        }
        bareSetUp.push_back(bare.setUp);
        bareFrame.push_back(bare.firstFrame);
        chartSetUp.push_back(chart.setUp);
        chartFrame.push_back(chart.firstFrame);
        bareCpu.push_back(bare.cpu);
        chartCpu.push_back(chart.cpu);
        extra.push_back(chart.firstFrame - bare.firstFrame);
        extraCpu.push_back(chart.cpu - bare.cpu);
    }
    std::printf("first frame on screen, %d x %d, median of %zu runs each (ms from data in memory)\n", kWidth,
                kHeight, extra.size());
    std::printf("| %-30s | %8s | %12s | %12s |\n", "", "set up", "first frame", "cpu to it");
    std::printf("|:-------------------------------|---------:|-------------:|-------------:|\n");
    std::printf("| %-30s | %8.1f | %12.1f | %12.1f |\n", "bare QOpenGLWidget, one batch", median(bareSetUp),
                median(bareFrame), median(bareCpu));
    std::printf("| %-30s | %8.1f | %12.1f | %12.1f |\n", "chart of 1 000 candles", median(chartSetUp),
                median(chartFrame), median(chartCpu));
    std::printf("| %-30s | %8s | %12.1f | %12.1f |\n", "library's share (paired runs)", "", median(extra),
                median(extraCpu));
    return 0;
}
