// On-screen frames of a shown 1920 x 1080 chart, for each canvas: N candles
// with a moving line over them, panned a few pixels before each frame. A
// frame is timed from the request to the canvas's signal that it reached the
// screen, then glFinish (software GL pays the window system's copy there).
// Beside it: the render alone (the library's frame into a frame buffer
// object and glFinish, no presentation), the first frame on screen from data in memory, and the floor
// of a bare native GL window of the same size that clears and draws one
// triangle. Each run in its own process.
//
//   vexmira-onscreen-bench [N ...]      default: 10000 1000000

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <vexmira/Plotter.h>

#include "RandomWalkCandles.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"
#include "widgets/SurfaceFormat.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 31;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Result {
    double frameMs = 0;
    double renderMs = 0;
    double firstMs = 0;
};

// Runs the event loop until the canvas has shown a frame.
void waitForShownFrame(CentralOpenGlWidget& canvas) {
    QEventLoop loop;
    const auto connection = QObject::connect(&canvas, &CentralOpenGlWidget::frameShown, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
}

Result runChart(std::size_t count, CanvasKind kind) {
    const RandomWalkCandles candles = makeRandomWalkCandles(count, 42);
    std::vector<float> average(candles.close);
    PlotterArgs args;
    args.width = kWidth;
    args.height = kHeight;
    args.canvas = kind;
    Plotter plotter(args);
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->findChild<PlotWrapperWidget*>() != nullptr) {
            window = widget;
        }
    }
    CentralOpenGlWidget& canvas = *window->findChild<PlotWrapperWidget*>()->canvas;

    Result result;
    const auto start = Clock::now();
    plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    plotter.line(average);
    // As start() shows it, without handing the process to the event loop.
    window->setAttribute(Qt::WA_DontShowOnScreen, false);
    window->show();
    waitForShownFrame(canvas);
    result.firstMs = millisecondsSince(start);

    Camera& camera = canvas.renderManager->linkedSubplots.front()->camera;
    camera.left = 0.05;
    camera.right = 0.95;
    const double step = 3.0 / camera.getPlotWidthPixels();
    int frame = 0;
    const auto pan = [&] { camera.panX(frame++ % 20 < 10 ? step : -step); };
    std::vector<double> frames;
    for (int i = 0; i < kFrames; ++i) {
        pan();
        const auto begin = Clock::now();
        canvas.requestFrame();
        waitForShownFrame(canvas);
        // In the context that presented the frame: making another surface
        // current between frames is not what a shown chart does.
        if (QOpenGLContext* presenting = QOpenGLContext::currentContext()) {
            presenting->functions()->glFinish();
        }
        frames.push_back(millisecondsSince(begin));
    }
    result.frameMs = median(frames);

    std::vector<double> renders;
    canvas.makeCurrent();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    // Into a buffer of the frame's size, whatever the surface made current.
    QOpenGLFramebufferObject target(canvas.renderManager->viewport.getWindowWidth(),
                                    canvas.renderManager->viewport.getWindowHeight(),
                                    QOpenGLFramebufferObject::CombinedDepthStencil);
    target.bind();
    for (int i = 0; i < kFrames; ++i) {
        pan();
        const auto begin = Clock::now();
        canvas.renderManager->paint();
        gl->glFinish();
        renders.push_back(millisecondsSince(begin));
    }
    result.renderMs = median(renders);
    return result;
}

// The floor: a native GL window that clears and draws one triangle a frame.
class BareWindow : public QWindow, protected QOpenGLFunctions_3_3_Core {
public:
    BareWindow() {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(QSurfaceFormat::defaultFormat());
        resize(kWidth, kHeight);
        context.setFormat(format());
        context.create();
    }

    // Milliseconds of one frame: draw, swap, glFinish.
    double frame() {
        const auto begin = Clock::now();
        context.makeCurrent(this);
        if (program == 0) {
            initializeOpenGLFunctions();
            program = buildProgram();
            glGenVertexArrays(1, &vao);
        }
        const double ratio = devicePixelRatio();
        glViewport(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        context.swapBuffers(this);
        glFinish();
        return millisecondsSince(begin);
    }

private:
    GLuint buildProgram() {
        const char* vertex =
            "#version 330 core\n"
            "void main() { vec2 p[3] = vec2[3](vec2(-0.1, -0.1), vec2(0.1, -0.1), vec2(0.0, 0.1));\n"
            "  gl_Position = vec4(p[gl_VertexID], 0.0, 1.0); }\n";
        const char* fragment = "#version 330 core\nout vec4 color; void main() { color = vec4(0.2, 0.4, 0.8, 1.0); }\n";
        const GLuint p = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(p, shader);
        }
        glLinkProgram(p);
        return p;
    }

    QOpenGLContext context;
    GLuint program = 0;
    GLuint vao = 0;
};

Result runBare() {
    static int argc = 1;
    static char name[] = "vexmira-onscreen-bench";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QSurfaceFormat::setDefaultFormat(utils_defaultSurfaceFormat(0));
    BareWindow window;
    const auto start = Clock::now();
    window.show();
    QElapsedTimer exposing;
    exposing.start();
    while (!window.isExposed() && exposing.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Result result;
    window.frame();
    result.firstMs = millisecondsSince(start);
    std::vector<double> frames;
    for (int i = 0; i < kFrames; ++i) {
        frames.push_back(window.frame());
    }
    result.frameMs = median(frames);
    return result;
}

// Runs one measurement in a child process; false when it failed.
template <typename Run>
bool measure(Run run, Result& result) {
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const Result measured = run();
        const bool written = write(fds[1], &measured, sizeof(measured)) == sizeof(measured);
        std::_Exit(written ? 0 : 1);
    }
    close(fds[1]);
    const bool got = read(fds[0], &result, sizeof(result)) == sizeof(result);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::strtoull(argv[i], nullptr, 10));
    }
    if (counts.empty()) {
        counts = {10'000, 1'000'000};
    }
    Result bare;
    if (!measure(runBare, bare)) {
        std::printf("the bare native window failed\n");
        return 1;
    }
    std::printf("bare native GL window (clear + one triangle): frame %.1f ms, first frame %.0f ms\n\n", bare.frameMs,
                bare.firstMs);
    std::fflush(stdout);
    std::printf("| %9s | %-13s | %9s | %9s | %10s | %11s |\n", "candles", "canvas", "on screen", "render",
                "÷ floor", "first frame");
    std::printf("|----------:|---------------|----------:|----------:|-----------:|------------:|\n");
    std::fflush(stdout);  // before the children inherit the buffer
    for (std::size_t count : counts) {
        for (auto [kind, name] :
             {std::pair{CanvasKind::widget, "widget"}, std::pair{CanvasKind::nativeWindow, "native window"}}) {
            Result r;
            if (!measure([&] { return runChart(count, kind); }, r)) {
                std::printf("| %9zu | %-13s | failed |\n", count, name);
                continue;
            }
            std::printf("| %9zu | %-13s | %9.1f | %9.1f | %10.2f | %11.0f |\n", count, name, r.frameMs, r.renderMs,
                        r.frameMs / bare.frameMs, r.firstMs);
            std::fflush(stdout);
        }
    }
    return 0;
}
