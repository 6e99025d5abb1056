// On-screen frames of a shown 1920 x 1080 chart, for each canvas: N candles
// with a line over them. Every frame is painted synchronously, as the window
// system's request would have it painted, then glFinish and an X round trip,
// so what software GL and the X server still owe is in the time. Measured in
// one process per chart:
//   - the frame after a public call (setXLimits) zoomed in to the last 150
//     candles and with all data in view, and after a wheel step zoomed in;
//   - the frame after a mouse move (crosshair and value popup);
//   - the library's render alone (into a frame buffer object, glFinish) of the
//     same views and of the mouse-move frame, the frame buffer copied into
//     whole and keeping the frame before;
//   - a burst of 20 wheel steps, one every 2 ms: the time from the last step
//     to its frame on screen, and how many frames the burst produced;
//   - the first frame on screen from data in memory.
// Floors, each in its own process: a bare native GL window and a bare
// QOpenGLWidget of the same size that clear and draw one triangle a frame.
//
//   vexmira-onscreen-bench [N ...]      default: 10000 1000000

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLPaintDevice>
#include <QOpenGLWidget>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <vexmira/Plotter.h>

#include "RandomWalkCandles.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/GlWindowSurface.h"
#include "widgets/PlotWrapperWidget.h"
#include "widgets/SceneLayer.h"
#include "widgets/SurfaceFormat.h"
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 21;
constexpr int kZoomedCandles = 150;
constexpr int kBurstSteps = 20;
constexpr int kBurstStepMs = 2;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// What the GL driver and the X server still owe for the frames sent so far.
void finishOnScreen() {
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) {
        current->functions()->glFinish();
    }
    // A round trip: the server has handled every request sent before it.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

// Median milliseconds of kFrames frames: step, then frame, then finishOnScreen.
double medianFrameMs(const std::function<void()>& step, const std::function<void()>& frame) {
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
        step();
        const auto begin = Clock::now();
        frame();
        finishOnScreen();
        times.push_back(millisecondsSince(begin));
    }
    return median(times);
}

struct ChartResult {
    double firstMs = 0;
    double zoomedCallMs = 0;
    double zoomedWheelMs = 0;
    double allCallMs = 0;
    double mouseMoveMs = 0;
    double renderZoomedMs = 0;
    double renderAllMs = 0;
    double renderMouseMoveMs = 0;
    double renderMouseMoveKeptMs = 0;
    double burstLatencyMs = 0;
    int burstFrames = 0;
};

struct FloorResult {
    double frameMs = 0;
    double firstMs = 0;
};

// Runs the event loop until the canvas has shown a frame.
void waitForShownFrame(CentralOpenGlWidget& canvas) {
    QEventLoop loop;
    const auto connection = QObject::connect(&canvas, &CentralOpenGlWidget::frameShown, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
}

// Paints a QOpenGLWidget's window now and returns once the widget's frame is
// on screen: the widget asked for a frame, then its whole top-level window
// repainted synchronously, which renders the widget, composes the window (its
// GL widgets' textures over the rest) and swaps its buffers; the frame counts
// once the widget reports the swap. The chart's widget canvas and the bare
// QOpenGLWidget are timed this same way.
class WidgetWindowPainter {
public:
    explicit WidgetWindowPainter(QOpenGLWidget& widget) : widget(widget) {
        QObject::connect(&widget, &QOpenGLWidget::frameSwapped, [this] { ++swapped; });
    }

    void paint() {
        const int before = swapped;
        widget.update();
        widget.window()->repaint();
        QElapsedTimer waiting;
        waiting.start();
        while (swapped == before && waiting.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }

    int frames() const { return swapped; }

private:
    QOpenGLWidget& widget;
    int swapped = 0;
};

// Paints the canvas's frame now, as its surface does when the window system
// asks, and returns once it is on screen.
class SynchronousPainter {
public:
    explicit SynchronousPainter(CentralOpenGlWidget& canvas) : canvas(canvas) {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (auto* surface = qobject_cast<GlWindowSurface*>(window)) {
                nativeSurface = surface;
            }
        }
        if (nativeSurface == nullptr) {
            widgetPainter.emplace(*canvas.findChild<QOpenGLWidget*>());
        }
        QObject::connect(&canvas, &CentralOpenGlWidget::frameShown, [this] { ++shown; });
    }

    void paint() {
        if (widgetPainter) {
            widgetPainter->paint();
            return;
        }
        const int before = shown;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(nativeSurface, &request);
        if (shown == before) {
            waitForShownFrame(canvas);
        }
    }

private:
    CentralOpenGlWidget& canvas;
    QWindow* nativeSurface = nullptr;
    std::optional<WidgetWindowPainter> widgetPainter;
    int shown = 0;
};

void sendWheelStep(CentralOpenGlWidget& canvas, int delta) {
    const QPointF centre(canvas.width() / 2.0, canvas.height() / 2.0);
    QWheelEvent wheel(centre, canvas.mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas, &wheel);
}

void sendMouseMove(CentralOpenGlWidget& canvas, QPointF position) {
    QMouseEvent move(QEvent::MouseMove, position, canvas.mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &move);
}

// 20 wheel steps a few milliseconds apart, zooming in and out in turn; the
// frames shown until the chart has been quiet for 200 ms.
void measureWheelBurst(CentralOpenGlWidget& canvas, ChartResult& result) {
    int frames = 0;
    Clock::time_point lastStep;
    double latency = -1;
    const auto connection = QObject::connect(&canvas, &CentralOpenGlWidget::frameShown, [&] {
        ++frames;
        if (latency < 0 && lastStep != Clock::time_point{}) {
            finishOnScreen();
            latency = millisecondsSince(lastStep);
        }
    });
    for (int i = 0; i < kBurstSteps; ++i) {
        QTimer::singleShot(i * kBurstStepMs, Qt::PreciseTimer, &canvas, [&, i] {
            sendWheelStep(canvas, i % 2 == 0 ? 120 : -120);
            if (i == kBurstSteps - 1) {
                lastStep = Clock::now();
            }
        });
    }
    QElapsedTimer quiet;
    quiet.start();
    int seen = -1;
    while (quiet.elapsed() < 200 || lastStep == Clock::time_point{}) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (frames != seen) {
            seen = frames;
            quiet.restart();
        }
    }
    QObject::disconnect(connection);
    result.burstLatencyMs = latency;
    result.burstFrames = frames;
}

// The library's frame alone into a frame buffer object of the frame's size.
void measureRenderAlone(Plotter& plotter, CentralOpenGlWidget& canvas, std::size_t count, ChartResult& result) {
    canvas.makeCurrent();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    const QSize pixels(canvas.renderManager()->viewport().getWindowWidth(),
                       canvas.renderManager()->viewport().getWindowHeight());
    QOpenGLFramebufferObject target(pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
    const auto timed = [&](const std::function<void()>& step, const std::function<void()>& render) {
        std::vector<double> times;
        for (int i = 0; i < kFrames; ++i) {
            step();
            canvas.makeCurrent();
            target.bind();
            const auto begin = Clock::now();
            render();
            gl->glFinish();
            times.push_back(millisecondsSince(begin));
        }
        target.release();
        return median(times);
    };
    const int last = static_cast<int>(count) - 1;
    int frame = 0;
    const auto zoomStep = [&] {
        const int shift = frame++ % 2;
        plotter.setXLimits(last - kZoomedCandles - shift, last - shift);
    };
    const auto allStep = [&] { plotter.setXLimits(frame++ % 2, last); };
    const auto sceneOnly = [&] { canvas.renderManager()->paint(); };
    result.renderAllMs = timed(allStep, sceneOnly);
    result.renderZoomedMs = timed(zoomStep, sceneOnly);
    // What a mouse move costs: the whole frame with the popup and crosshair over it.
    const auto moveStep = [&] {
        sendMouseMove(canvas, QPointF(canvas.width() * (frame++ % 2 == 0 ? 0.4 : 0.6), canvas.height() * 0.5));
    };
    QOpenGLPaintDevice overlay(pixels);
    overlay.setDevicePixelRatio(canvas.devicePixelRatio());
    // The whole scene layer copied into the frame buffer, as into a native
    // window's back buffer; then into a frame buffer that kept the frame
    // before, as a widget canvas's does, where only the old overlay's pixels are.
    result.renderMouseMoveMs = timed(moveStep, [&] { canvas.paintFrame(overlay); });
    bool kept = false;
    result.renderMouseMoveKeptMs = timed(moveStep, [&] {
        canvas.paintFrame(overlay, std::exchange(kept, true));
    });
}

ChartResult runChart(std::size_t count, CanvasKind kind) {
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

    ChartResult result;
    const auto start = Clock::now();
    plotter.candlestick(candles.open, candles.high, candles.low, candles.close);
    plotter.line(average);
    // As start() shows it, without handing the process to the event loop.
    window->setAttribute(Qt::WA_DontShowOnScreen, false);
    window->show();
    waitForShownFrame(canvas);
    finishOnScreen();
    result.firstMs = millisecondsSince(start);

    SynchronousPainter painter(canvas);
    const auto paint = [&] { painter.paint(); };
    const int last = static_cast<int>(count) - 1;
    int frame = 0;
    const auto zoomStep = [&] {
        const int shift = frame++ % 2;
        plotter.setXLimits(last - kZoomedCandles - shift, last - shift);
    };
    result.allCallMs = medianFrameMs([&] { plotter.setXLimits(frame++ % 2, last); }, paint);
    result.zoomedCallMs = medianFrameMs(zoomStep, paint);
    result.zoomedWheelMs =
        medianFrameMs([&] { sendWheelStep(canvas, frame++ % 2 == 0 ? 120 : -120); }, paint);

    // The mouse enters and then only moves: the view stays.
    QEnterEvent enter(QPointF(canvas.width() / 2.0, canvas.height() / 2.0), QPointF(), QPointF());
    QCoreApplication::sendEvent(&canvas, &enter);
    result.mouseMoveMs = medianFrameMs(
        [&] {
            sendMouseMove(canvas, QPointF(canvas.width() * (frame++ % 2 == 0 ? 0.4 : 0.6), canvas.height() * 0.5));
        },
        paint);
    measureWheelBurst(canvas, result);
    measureRenderAlone(plotter, canvas, count, result);
    return result;
}

// The floor: a bare surface that clears and draws one triangle a frame.
class Triangle : protected QOpenGLFunctions_3_3_Core {
protected:
    void drawTriangle(QSize pixels) {
        if (program == 0) {
            initializeOpenGLFunctions();
            program = buildProgram();
            glGenVertexArrays(1, &vao);
        }
        glViewport(0, 0, pixels.width(), pixels.height());
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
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

    GLuint program = 0;
    GLuint vao = 0;
};

class BareWindow : public QWindow, private Triangle {
public:
    BareWindow() {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(QSurfaceFormat::defaultFormat());
        resize(kWidth, kHeight);
        context.setFormat(format());
        context.create();
    }

    void frame() {
        context.makeCurrent(this);
        const double ratio = devicePixelRatio();
        drawTriangle(QSize(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio)));
        context.swapBuffers(this);
    }

private:
    QOpenGLContext context;
};

// A child of a plain window, as the chart's canvas widget is.
class BareWidget : public QOpenGLWidget, private Triangle {
public:
    explicit BareWidget(QWidget& window) : QOpenGLWidget(&window) { resize(kWidth, kHeight); }

protected:
    void paintGL() override {
        const double ratio = devicePixelRatio();
        drawTriangle(QSize(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio)));
    }
};

QApplication& bareApplication() {
    static int argc = 1;
    static char name[] = "vexmira-onscreen-bench";
    static char* argv[] = {name, nullptr};
    // Set up as the library sets up its own application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat::setDefaultFormat(utils_defaultSurfaceFormat(0));
    static QApplication application(argc, argv);
    return application;
}

void waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waiting;
    waiting.start();
    while (!done() && waiting.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

FloorResult runBareWindow() {
    bareApplication();
    BareWindow window;
    const auto start = Clock::now();
    window.show();
    waitUntil([&] { return window.isExposed(); });
    FloorResult result;
    window.frame();
    finishOnScreen();
    result.firstMs = millisecondsSince(start);
    result.frameMs = medianFrameMs([] {}, [&] { window.frame(); });
    return result;
}

FloorResult runBareWidget() {
    bareApplication();
    QWidget window;
    window.resize(kWidth, kHeight);
    BareWidget widget(window);
    WidgetWindowPainter painter(widget);
    const auto start = Clock::now();
    window.show();
    waitUntil([&] { return painter.frames() > 0; });
    FloorResult result;
    finishOnScreen();
    result.firstMs = millisecondsSince(start);
    result.frameMs = medianFrameMs([] {}, [&] { painter.paint(); });
    return result;
}

// Runs one measurement in a child process; false when it failed.
template <typename Result, typename Run>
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
    FloorResult bareWindow;
    FloorResult bareWidget;
    if (!measure(runBareWindow, bareWindow) || !measure(runBareWidget, bareWidget)) {
        std::printf("a bare surface failed\n");
        return 1;
    }
    const double floor = bareWindow.frameMs;
    std::printf("Floors (clear + one triangle, on screen): native GL window %.1f ms (first frame %.0f ms), "
                "QOpenGLWidget %.1f ms (÷ floor %.2f, first frame %.0f ms)\n\n",
                floor, bareWindow.firstMs, bareWidget.frameMs, bareWidget.frameMs / floor, bareWidget.firstMs);
    std::printf("On screen, ms (÷ native-window floor):\n\n");
    std::printf("| candles | canvas | zoomed, setXLimits | zoomed, wheel | all data, setXLimits | mouse move | "
                "wheel burst: latency, frames | first frame |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);  // before the children inherit the buffer
    std::vector<std::pair<std::size_t, std::pair<const char*, ChartResult>>> rows;
    for (std::size_t count : counts) {
        for (auto [kind, name] :
             {std::pair{CanvasKind::widget, "widget"}, std::pair{CanvasKind::nativeWindow, "native window"}}) {
            ChartResult r;
            if (!measure([&] { return runChart(count, kind); }, r)) {
                std::printf("| %zu | %s | failed |\n", count, name);
                continue;
            }
            std::printf("| %zu | %s | %.1f (%.2f) | %.1f (%.2f) | %.1f (%.2f) | %.1f (%.2f) | %.1f, %d | %.0f |\n", count,
                        name, r.zoomedCallMs, r.zoomedCallMs / floor, r.zoomedWheelMs, r.zoomedWheelMs / floor,
                        r.allCallMs, r.allCallMs / floor, r.mouseMoveMs, r.mouseMoveMs / floor, r.burstLatencyMs,
                        r.burstFrames, r.firstMs);
            std::fflush(stdout);
            rows.push_back({count, {name, r}});
        }
    }
    std::printf("\nThe library's render alone (frame buffer object, glFinish), ms:\n\n");
    std::printf("| candles | canvas | zoomed | all data | mouse move | mouse move, frame kept |\n"
                "|---:|---|---:|---:|---:|---:|\n");
    for (const auto& [count, named] : rows) {
        const ChartResult& r = named.second;
        std::printf("| %zu | %s | %.1f | %.1f | %.1f | %.1f |\n", count, named.first, r.renderZoomedMs,
                    r.renderAllMs, r.renderMouseMoveMs, r.renderMouseMoveKeptMs);
    }
    return 0;
}
