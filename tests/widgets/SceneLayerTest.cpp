#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/PlottedBand.h"
#include "support/CanvasEvents.h"
#include "support/FakeSeriesPlot.h"
#include "support/PlotterWidgets.h"

namespace {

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
        addBuiltPlot(*firstRenderManager().linkedSubplots[0], std::move(plot));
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

    std::vector<float> values = wave();
    std::unique_ptr<Plotter> plotter;
    FakeSeriesPlot* counting = nullptr;
    CentralOpenGlWidget* canvas = nullptr;
};

TEST(SceneLayer, AMouseMoveOverAStillViewRendersNoPlotAndShowsWhatAFullRenderShows) {
    HoveredChart chart;
    const FrameBufferData first = chart.moveAndGrab(0.4);
    const int draws = chart.counting->draws;
    const FrameBufferData composed = chart.moveAndGrab(0.7);
    EXPECT_EQ(chart.counting->draws, draws) << "a mouse move over a still view drew the plots again";
    EXPECT_FALSE(composed.bytes == first.bytes) << "the crosshair did not move";

    // The same mouse position, the scene rendered anew.
    chart.canvas->sceneChanged();
    const FrameBufferData rendered = chart.plotter->_grabFrameBuffer(0, 0);
    EXPECT_EQ(chart.counting->draws, draws + 1);
    ASSERT_EQ(rendered.width, composed.width);
    ASSERT_EQ(rendered.height, composed.height);
    EXPECT_TRUE(rendered.bytes == composed.bytes) << "the composed frame differs from a full render";
}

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
    chart.moveAndGrab(0.6);
    EXPECT_EQ(chart.counting->draws, draws + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLayerChange,
    testing::Values(SceneChange{"WheelStep", [](HoveredChart& c) { turnWheel(*c.canvas, c.at(0.5), 120); }},
                    SceneChange{"PublicCall", [](HoveredChart& c) { c.plotter->setXLimits(10, 200); }},
                    SceneChange{"ViewMovedDirectly",
                                [](HoveredChart& c) {
                                    c.canvas->renderManager()->linkedSubplots[0]->setXRange(10, 200);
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
    const Camera& camera = firstRenderManager().linkedSubplots[0]->view();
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
    EXPECT_GE(framesShownWhile(*chart.canvas, [&] { chart.plotter->setXLimits(10, 100); }, 200), 1);
}

}  // namespace
