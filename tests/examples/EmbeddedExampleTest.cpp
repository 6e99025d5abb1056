/*
 * Runs the embedded example's window with synthetic mouse events and judges the outcome from chart
 * views and grabbed frames. The fixture builds an application and a window for each test, and the
 * helpers find a chart's canvas, express its view in points and count pixels of a colour. One test
 * acts on the price chart and looks for the effect on the intraday chart; the other runs the feed
 * and then switches the series shown.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "EmbeddedWindow.h"
#include "support/CanvasEvents.h"
#include "support/FrameBufferPixels.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

// Needs a plot wrapper directly under the plotter's widget, as front() on an empty list is
// undefined. Fetch the canvas again after a series switch, which takes the old intraday chart out
// of the window.
CentralOpenGlWidget& canvasOf(Plotter& plotter) {
    return *plotter.widget()->findChildren<PlotWrapperWidget*>(Qt::FindDirectChildrenOnly).front()->canvas;
}

std::pair<double, double> viewOf(CentralOpenGlWidget& canvas) {
    const LinkedSubplot& band = *canvas.renderManager()->bands().front();
    // Dividing by the x step between points turns the view's edges into point indices, which stay
    // comparable when added points change that step.
    return {band.view().left / band.plots().getDelta(), band.view().right / band.plots().getDelta()};
}

// Pixels near an RGB colour, in 0-255 units.
int pixelsNear(const FrameBufferData& frame, std::array<int, 3> color) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const auto pixel = pixelAt(frame, x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                // Strictly below 40 on each channel: for a target of 255, 216 counts and 215 does
                // not. Alpha is ignored.
                near = near && std::abs(pixel[c] - color[c]) < 40;
            }
            count += near ? 1 : 0;
        }
    }
    return count;
}

void runEventsFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        // Returns early when nothing is pending, so the loop keeps calling it until the time is
        // up. Sleeping instead would hold back timers and paints.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The example's host as its main makes it: an application of its own that
// shares OpenGL contexts, the window shown off screen.
class EmbeddedExample : public testing::Test {
protected:
    void SetUp() override {
        // Qt needs this attribute set before the application object exists.
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        application = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<EmbeddedWindow>(VEXMIRA_SAMPLE_CSV);
        window->setAttribute(Qt::WA_DontShowOnScreen, true);
        window->show();
        // Delivers what show() posted, so the tests start from a window that has handled it.
        QApplication::sendPostedEvents();
    }

    void TearDown() override {
        // Widgets must be gone before their QApplication is destroyed.
        window.reset();
        application.reset();
    }

    // QApplication keeps a reference to argc and uses argv for its whole life, so these are
    // members and not locals of SetUp.
    int argc = 1;
    char name[9] = "embedded";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<EmbeddedWindow> window;
};

TEST_F(EmbeddedExample, ADragOnTheDailyChartMovesTheIntradayViewAndAHoverShowsThere) {
    CentralOpenGlWidget& daily = canvasOf(window->priceChart());
    CentralOpenGlWidget& hourly = canvasOf(window->intradayChart());
    const auto hourlyBefore = viewOf(hourly);
    CrosshairSettings crosshair;
    // Magenta is absent from the plain frame, as checked below, so its later appearance can be put
    // down to the crosshair.
    crosshair.lineColor = std::vector<float>{1, 0, 1};
    window->intradayChart().setCrosshairSettings(crosshair);
    const FrameBufferData plain = window->intradayChart()._grabFrameBuffer(0, 0);

    const QPoint from = bandPoint(daily, 0, 0.5, 0.5);
    sendMousePress(daily, from, Qt::LeftButton);
    // A frame is drawn after the press and again after the move, so each event is followed by a
    // draw before the next one.
    window->priceChart()._grabFrameBuffer(0, 0);
    sendMouseMove(daily, from + QPoint(40, 0));
    window->priceChart()._grabFrameBuffer(0, 0);
    sendMouseRelease(daily, from + QPoint(40, 0), Qt::LeftButton);
    const auto hourlyAfter = viewOf(hourly);
    // A daily step is 8 hourly points: the intraday view moved back by days.
    EXPECT_LT(hourlyAfter.first, hourlyBefore.first - 8);

    const QPoint over = bandPoint(daily, 0, 0.6, 0.5);
    sendEnter(daily, over);
    sendMouseMove(daily, over);
    const FrameBufferData hovered = window->intradayChart()._grabFrameBuffer(0, 0);
    EXPECT_EQ(pixelsNear(plain, {255, 0, 255}), 0);
    // A vertical line colours at least one pixel in each row it crosses, so a third of the height
    // separates it from stray pixels.
    EXPECT_GT(pixelsNear(hovered, {255, 0, 255}), hovered.height / 3) << "the linked crosshair's line";
}

TEST_F(EmbeddedExample, TheFeedGrowsTheIntradayChartAndTheDockSwitchesSeries) {
    const auto viewBefore = viewOf(canvasOf(window->intradayChart()));
    // A 10 ms period leaves room for many ticks in the 400 ms below, while the view check asks for
    // little more than 3 points, so a slow machine still passes.
    window->startFeed(std::chrono::milliseconds(10));
    runEventsFor(400);
    const FrameBufferData fed = window->intradayChart()._grabFrameBuffer(0, 0);
    EXPECT_GT(pixelsNear(fed, {41, 97, 255}), 50) << "the close in blue";
    // The view showed the newest point, so it moved on with the new ones.
    EXPECT_GT(viewOf(canvasOf(window->intradayChart())).second, viewBefore.second + 3);

    window->seriesList().setCurrentRow(1);  // Open, in orange
    runEventsFor(100);
    const FrameBufferData open = window->intradayChart()._grabFrameBuffer(0, 0);
    EXPECT_GT(pixelsNear(open, {255, 153, 0}), 50);
    // No blue may remain: the new series replaces the close and is not drawn over it.
    EXPECT_EQ(pixelsNear(open, {41, 97, 255}), 0);
    EXPECT_EQ(window->findChildren<PlotWrapperWidget*>().size(), 2) << "the old intraday chart left the window";
}

}  // namespace
