#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/OverlaySettings.h"
#include "support/PlottedBand.h"
#include "support/CanvasEvents.h"
#include "support/FakeSeriesPlot.h"
#include "support/GlTestContext.h"
#include "support/PlotterWidgets.h"
#include "widgets/SceneLayer.h"

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QRegion>

namespace {

// Swings around 50 between 30 and 70. The last angle is 0.05 * 299 = 14.95 radians, a little over
// two periods.
std::vector<float> wave() {
    std::vector<float> y(300);
    for (std::size_t i = 0; i < y.size(); ++i) {
        y[i] = 50.0f + 20.0f * std::sin(0.05f * static_cast<float>(i));
    }
    return y;
}

// A small chart of one line through values.
std::unique_ptr<Plotter> lineChart(const std::vector<float>& values) {
    PlotterArgs args;
    args.width = 420;
    args.height = 300;
    auto plotter = std::make_unique<Plotter>(args);
    plotter->line(values);
    return plotter;
}

// A line with a counting plot beside it in the one band, the mouse over it;
// the first frame after the mouse came has been rendered.
struct HoveredChart {
    HoveredChart() {
        plotter = lineChart(values);
        auto plot = std::make_unique<FakeSeriesPlot>(values);
        counting = plot.get();
        addBuiltPlot(firstRenderManager().band(0), std::move(plot));
        plotter->_grabFrameBuffer(0, 0);
        canvas = firstSubplot().canvas;
        sendEnter(*canvas, at(0.3));
        sendMouseMove(*canvas, at(0.3));
        plotter->_grabFrameBuffer(0, 0);
    }

    QPoint at(double xShare) const { return bandPoint(*canvas, 0, xShare, 0.5); }
    FrameBufferData moveAndGrab(double xShare) {
        sendMouseMove(*canvas, at(xShare));
        return plotter->_grabFrameBuffer(0, 0);
    }

    // Filled by its initialiser before the constructor body runs, which passes it both to the line
    // and to the counting plot.
    std::vector<float> values = wave();
    std::unique_ptr<Plotter> plotter;
    FakeSeriesPlot* counting = nullptr;
    CentralOpenGlWidget* canvas = nullptr;
};

TEST(SceneLayer, AMouseMoveOverAStillViewRendersNoPlotAndShowsWhatAFullRenderShows) {
    HoveredChart chart;
    const FrameBufferData first = chart.moveAndGrab(0.4);
    // Read after the move to 0.4 has been rendered, so that only the draws caused by the next move
    // are compared. The count alone would also hold if the old frame were returned unchanged,
    // which is why the bytes are checked as well.
    const int draws = chart.counting->draws;
    const FrameBufferData composed = chart.moveAndGrab(0.7);
    EXPECT_EQ(chart.counting->draws, draws) << "a mouse move over a still view drew the plots again";
    EXPECT_FALSE(composed.bytes == first.bytes) << "the crosshair did not move";

    // The same mouse position, the scene rendered anew.
    chart.canvas->sceneChanged();
    const FrameBufferData rendered = chart.plotter->_grabFrameBuffer(0, 0);
    EXPECT_EQ(chart.counting->draws, draws + 1);
    // The sizes come first and stop the test on a mismatch, as comparing the bytes of differently
    // sized images would explain nothing.
    ASSERT_EQ(rendered.width, composed.width);
    ASSERT_EQ(rendered.height, composed.height);
    EXPECT_TRUE(rendered.bytes == composed.bytes) << "the composed frame differs from a full render";
}

// Each run of mouse moves over the still view: the popup and the crosshair
// cross where the frame before had them, at the canvas's pixel ratio and the
// crosshair's width, with or without drawings' texts painted over the scene
// too. On a widget canvas the frames after the first copy back only what the
// overlay before covered; on a native window, the whole layer.
struct MoveRun {
    std::string name;
    double densityScale;
    double crosshairWidth;
    bool drawingTexts = false;
};

void PrintTo(const MoveRun& run, std::ostream* out) { *out << run.name; }

class MouseMovesOverAStillView : public testing::TestWithParam<MoveRun> {};

TEST_P(MouseMovesOverAStillView, RenderNoPlotAndEachShowsWhatAFullRenderShows) {
    HoveredChart chart;
    chart.canvas->setDensityScale(GetParam().densityScale);
    changeCrosshair(*chart.canvas, [](BackendCrosshairSettings& s) { s.lineWidth = GetParam().crosshairWidth; });
    if (GetParam().drawingTexts) {
        PriceLineSettings line;
        line.label = "target";
        chart.plotter->addPriceLine(60.0, line);
        chart.plotter->addNote({{150}, 45.0}, "a note");
    }
    chart.moveAndGrab(0.5);  // renders the scene at the new density and keeps it
    const int draws = chart.counting->draws;
    const std::vector<std::pair<double, double>> path{{0.45, 0.5}, {0.6, 0.7}, {0.58, 0.3}, {0.2, 0.5}, {0.62, 0.68}};
    std::vector<FrameBufferData> composed;
    for (const auto& [xShare, yShare] : path) {
        sendMouseMove(*chart.canvas, bandPoint(*chart.canvas, 0, xShare, yShare));
        composed.push_back(chart.plotter->_grabFrameBuffer(0, 0));
    }
    EXPECT_EQ(chart.counting->draws, draws) << "a mouse move over a still view drew the plots again";

    for (std::size_t i = 0; i < path.size(); ++i) {
        SCOPED_TRACE(i);
        sendMouseMove(*chart.canvas, bandPoint(*chart.canvas, 0, path[i].first, path[i].second));
        chart.canvas->sceneChanged();
        const FrameBufferData rendered = chart.plotter->_grabFrameBuffer(0, 0);
        ASSERT_EQ(rendered.width, composed[i].width);
        ASSERT_EQ(rendered.height, composed[i].height);
        EXPECT_EQ(rendered.width, static_cast<int>(std::lround(420 * GetParam().densityScale)));
        EXPECT_TRUE(rendered.bytes == composed[i].bytes) << "the composed frame differs from a full render";
    }
    chart.canvas->setDensityScale(1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseMovesOverAStillView,
                         testing::Values(MoveRun{"OnePixelLines", 1.0, 1.0}, MoveRun{"PixelRatioTwo", 2.0, 1.0},
                                         MoveRun{"CosmeticLinesAtPixelRatioTwo", 2.0, 0.0},
                                         MoveRun{"WideFractionalLines", 1.0, 2.5},
                                         MoveRun{"WideLinesAtPixelRatioTwo", 2.0, 3.0},
                                         MoveRun{"WithDrawingTexts", 1.0, 1.0, true}),
                         [](const testing::TestParamInfo<MoveRun>& info) { return info.param.name; });

// A frame buffer of its own for the layer to capture and compose into, read
// back top row first.
class LayerTarget {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    LayerTarget() : buffer(kWidth, kHeight) { buffer.bind(); }

    QSize size() const { return {kWidth, kHeight}; }
    // Fills a rectangle given from the top left, or the whole buffer.
    void fill(QColor color, QRect area = QRect(0, 0, kWidth, kHeight)) {
        QOpenGLFunctions_3_3_Core& gl = context.gl();
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(area.left(), kHeight - 1 - area.bottom(), area.width(), area.height());
        gl.glClearColor(color.redF(), color.greenF(), color.blueF(), 1.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glDisable(GL_SCISSOR_TEST);
    }
    QColor at(QPoint pixel) { return buffer.toImage().pixelColor(pixel); }

    GlTestContext context;

private:
    QOpenGLFramebufferObject buffer;
};

TEST(SceneLayerCompose, IntoAFrameBufferThatKeptTheFrameCopiesBackOnlyWhatTheOverlayCovered) {
    LayerTarget target;
    SceneLayer layer(target.context.gl());
    target.fill(Qt::red);  // the scene
    layer.capture(target.size(), {1.0});
    const QRect overlay(10, 8, 6, 4);
    target.fill(Qt::green, overlay);
    layer.overlaid(QRegion(overlay), 1.0);
    // Not the overlay's: were it there, only a full copy would take it away.
    const QPoint elsewhere(40, 30);
    target.fill(Qt::blue, QRect(elsewhere, QSize(3, 3)));

    layer.beginFrame(true);
    ASSERT_TRUE(layer.holds(target.size(), {1.0}));
    layer.compose();
    EXPECT_EQ(target.at(overlay.topLeft()), QColor(Qt::red));
    EXPECT_EQ(target.at(overlay.bottomRight()), QColor(Qt::red));
    EXPECT_EQ(target.at(elsewhere), QColor(Qt::blue)) << "more than the overlay's pixels were copied";

    // A frame buffer that may not hold the frame before takes the whole layer.
    layer.beginFrame(false);
    layer.compose();
    EXPECT_EQ(target.at(elsewhere), QColor(Qt::red));
}

TEST(SceneLayerCompose, AFrameThatNeitherComposedNorCapturedLeavesTheNextCopyingTheWholeLayer) {
    LayerTarget target;
    SceneLayer layer(target.context.gl());
    target.fill(Qt::red);
    layer.capture(target.size(), {1.0});
    // A frame whose render failed half-way: the buffer holds some of it.
    layer.beginFrame(true);
    target.fill(Qt::blue, QRect(5, 5, 4, 4));

    layer.beginFrame(true);
    layer.compose();
    EXPECT_EQ(target.at(QPoint(6, 6)), QColor(Qt::red));
}

TEST(SceneLayerCompose, OverlaidAreasTakeTheDevicePixelsAroundTheirLogicalOnes) {
    LayerTarget target;
    SceneLayer layer(target.context.gl());
    target.fill(Qt::red);
    layer.capture(target.size(), {1.0});
    // Logical pixels 5..7 at ratio 2 are device pixels 10..15, and one more
    // each side for antialiasing: 9..16. Nothing further.
    target.fill(Qt::green);
    layer.overlaid(QRegion(QRect(5, 5, 3, 3)), 2.0);
    layer.beginFrame(true);
    layer.compose();
    for (int at : {9, 12, 16}) {
        EXPECT_EQ(target.at(QPoint(at, at)), QColor(Qt::red)) << at;
    }
    for (int at : {8, 17}) {
        EXPECT_EQ(target.at(QPoint(at, 12)), QColor(Qt::green)) << at;
        EXPECT_EQ(target.at(QPoint(12, at)), QColor(Qt::green)) << at;
    }
}

// A painter may answer with a rectangle reaching far beyond any canvas (a
// huge font or line width): its part on the layer is copied back, and its
// device pixels are worked out without overflowing.
TEST(SceneLayerCompose, AnOverlayReachingFarOffTheCanvasCopiesBackWhatItCoversOnIt) {
    LayerTarget target;
    SceneLayer layer(target.context.gl());
    target.fill(Qt::red);
    layer.capture(target.size(), {1.0});
    target.fill(Qt::green);
    const int far = std::numeric_limits<int>::max() / 2;
    layer.overlaid(QRegion(QRect(QPoint(-far, -far), QPoint(far, far))), 2.0);
    layer.beginFrame(true);
    layer.compose();
    EXPECT_EQ(target.at(QPoint(0, 0)), QColor(Qt::red));
    EXPECT_EQ(target.at(QPoint(target.size().width() - 1, target.size().height() - 1)), QColor(Qt::red));
}

// One way of changing the scene. The name becomes part of the test name, where only letters,
// digits and underscores are allowed.
struct SceneChange {
    std::string name;
    std::function<void(HoveredChart&)> apply;
};

class SceneLayerChange : public testing::TestWithParam<SceneChange> {};

TEST_P(SceneLayerChange, IsRenderedAtTheNextMouseMove) {
    HoveredChart chart;
    chart.moveAndGrab(0.4);
    chart.moveAndGrab(0.5);
    const int draws = chart.counting->draws;
    GetParam().apply(chart);
    // Over an unchanged scene this move would draw nothing, so the extra draw is due to the
    // change. Expecting exactly one also rules out drawing it twice.
    chart.moveAndGrab(0.6);
    EXPECT_EQ(chart.counting->draws, draws + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLayerChange,
    testing::Values(SceneChange{"WheelStep", [](HoveredChart& c) { turnWheel(*c.canvas, c.at(0.5), 120); }},
                    SceneChange{"PublicCall", [](HoveredChart& c) { c.plotter->setXLimits(10, 200); }},
                    SceneChange{"ViewMovedDirectly",
                                [](HoveredChart& c) {
                                    c.canvas->renderManager()->band(0).setXRange(10, 200);
                                }},
                    SceneChange{"GridlinesToggled",
                                [](HoveredChart& c) {
                                    QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier);
                                    QApplication::sendEvent(c.canvas, &press);
                                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_G, Qt::NoModifier);
                                    QApplication::sendEvent(c.canvas, &release);
                                }}),
    [](const testing::TestParamInfo<SceneChange>& info) { return info.param.name; });

// The frames the canvas showed from act on until none came for quietMs.
int framesShownWhile(CentralOpenGlWidget& canvas, const std::function<void()>& act, int quietMs) {
    int shown = 0;
    const auto connection = QObject::connect(&canvas, &CentralOpenGlWidget::frameShown, [&] { ++shown; });
    act();
    // Measures the silence since the last frame, not since act. With a quietMs of 300 and a last
    // frame after 100 ms, the loop ends after about 400 ms. An animation that keeps producing
    // frames within quietMs would keep it running.
    QElapsedTimer quiet;
    quiet.start();
    int seen = 0;
    while (quiet.elapsed() < quietMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (shown != seen) {
            seen = shown;
            quiet.restart();
        }
    }
    // The slot refers to the local counter, so the connection must not outlive this function.
    QObject::disconnect(connection);
    return shown;
}

struct ShownChart {
    ShownChart() {
        plotter = lineChart(values);
        canvas = firstSubplot().canvas;
        QWidget* window = plotterWindow();
        // Past the frames of the start-up animation.
        framesShownWhile(
            *canvas,
            [window] {
                // Has to be cleared before show(), because with this attribute set Qt shows the
                // widget without putting it on the screen.
                window->setAttribute(Qt::WA_DontShowOnScreen, false);
                window->show();
            },
            800);
    }

    std::vector<float> values = wave();
    std::unique_ptr<Plotter> plotter;
    CentralOpenGlWidget* canvas = nullptr;
};

TEST(CanvasFrames, ABurstOfWheelStepsIsShownInOneFrameOfTheLatestView) {
    ShownChart chart;
    const Camera& camera = firstRenderManager().band(0).view();
    const QPoint at = bandPoint(*chart.canvas, 0, 0.5, 0.5);
    double shownLeft = 0;
    double shownRight = 0;
    const auto recording = QObject::connect(chart.canvas, &CentralOpenGlWidget::frameShown, [&] {
        shownLeft = camera.left;
        shownRight = camera.right;
    });
    const int frames = framesShownWhile(
        *chart.canvas,
        [&] {
            for (int i = 0; i < 20; ++i) {
                turnWheel(*chart.canvas, at, 120);
            }
        },
        300);
    QObject::disconnect(recording);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(shownLeft, camera.left);
    EXPECT_EQ(shownRight, camera.right);
}

TEST(CanvasFrames, PointsFedLiveAndViewsSetByCallsReachTheScreen) {
    ShownChart chart;
    EXPECT_GE(framesShownWhile(
                  *chart.canvas, [&] { chart.plotter->appendPoints({{{{}, {}, {}, {}, {42.0f}}}, {}}); }, 200),
              1);
    // As with the appended point, no mouse or key event accompanies the call, so the call itself
    // has to bring about the repaint. How many frames that takes is left open.
    EXPECT_GE(framesShownWhile(*chart.canvas, [&] { chart.plotter->setXLimits(10, 100); }, 200), 1);
}

}  // namespace
