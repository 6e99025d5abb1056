/*
 * Checks the canvas widget's own duties around a frame: running queued calls with its GL context
 * current, starting from a defined state, stopping its repaint timer, and keeping the scene's size
 * in device pixels. The tests drive it mostly by grabbing frames, since a grab drains the queue
 * and brings the size up to date. Each test builds its own plotter, so no state passes between
 * them.
 */
#include "widgets/CentralOpenGlWidget.h"

#include <QOpenGLContext>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <stdexcept>

#include "support/PlotterWidgets.h"

namespace {

TEST(CanvasQueue, RunsQueuedCallsOnceInOrderAndSurvivesAFailingOne) {
    Plotter plotter;
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    std::vector<std::string> ran;
    canvas.frames().queue([&] { ran.push_back("first"); });
    canvas.frames().queue([&] {
        // Recorded before the throw, so the list shows that the call ran once and that its
        // exception stopped neither the later calls nor the frame.
        ran.push_back("failing");
        throw std::runtime_error("boom");
    });
    canvas.frames().queue([&] {
        ran.push_back("third");
        // Queued while draining: runs in the same frame.
        canvas.frames().queue([&] { ran.push_back("queued during drain"); });
    });

    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "failing", "third", "queued during drain"}));
    EXPECT_FALSE(canvas.frames().hasQueuedCalls());

    // The second frame finds nothing to run: four entries remain, so neither the failed call nor
    // the one queued during the drain was kept.
    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(ran.size(), 4u) << "a call that failed must not run again";
}

TEST(CanvasQueue, QueuedCallsRunWithTheCanvasContextCurrent) {
    Plotter plotter;
    plotter.addSubplot(0, 1, 1, 1);
    CentralOpenGlWidget& first = *subplotWindows().front()->canvas;
    CentralOpenGlWidget& second = *subplotWindows().back()->canvas;
    QOpenGLContext* currentDuringCall = nullptr;
    first.frames().queue([&] { currentDuringCall = QOpenGLContext::currentContext(); });
    // Makes the wrong context current on purpose. Without this the first canvas's context might
    // happen to be current already, and the check would pass even if the frame never switched.
    second.makeCurrent();

    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(currentDuringCall, first.context());
}

TEST(CanvasState, InteractionStateIsDefinedBeforeAnyEvent) {
    Plotter plotter;
    const CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // -1 means no band, for hovering and pressing alike; 0 would name the first band.
    EXPECT_EQ(canvas.readOut().hoveredBand, -1);
    EXPECT_EQ(canvas.pressedBand(), -1);
    EXPECT_EQ(canvas.readOut().xValue, 0.0);
    EXPECT_EQ(canvas.readOut().yValue, 0.0);
    EXPECT_EQ(canvas.readOut().dataIndex, 0);
    EXPECT_FALSE(canvas.input().dragging() || canvas.input().anyKeyHeld());
    EXPECT_TRUE(canvas.readOut().popupVisible);
    EXPECT_FALSE(canvas.readOut().crosshairVisible);
    EXPECT_EQ(canvas.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(canvas.hasMouseTracking());
}

TEST(CanvasRepaintTimer, AnimatesForHalfASecondAfterGlStartThenIdles) {
    Plotter plotter;
    const CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    EXPECT_TRUE(canvas.frames().repainting());
    EXPECT_EQ(canvas.frames().repaintIntervalMs(), 16);
    // qWaitFor() runs the event loop, without which the timer could not fire or stop. It returns
    // as soon as repainting ends; 3000 ms is only the upper limit for slow machines.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !canvas.frames().repainting(); }, 3000));
}

TEST(CanvasSize, AFrameTakesTheDeviceSizeAlsoWithoutAResize) {
    Plotter plotter;
    const CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // As after a move to a screen of another pixel ratio: the frame buffer
    // changed, no resize came.
    firstRenderManager().updateWindowSize(1, 1);
    plotter._grabFrameBuffer(0, 0);
    // The expected size comes from the widget's logical size, so the false 1 x 1 must have been
    // replaced by the frame itself.
    const double ratio = canvas.devicePixelRatio();
    EXPECT_EQ(firstRenderManager().viewport().getWindowWidth(), static_cast<int>(std::round(canvas.width() * ratio)));
    EXPECT_EQ(firstRenderManager().viewport().getWindowHeight(), static_cast<int>(std::round(canvas.height() * ratio)));
}

TEST(CanvasSize, RenderManagerWorksInDevicePixels) {
    Plotter plotter;
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // Odd sizes make the rounding count on fractional ratios. At 1.5, 301 x 151 becomes 451.5 x
    // 226.5 and rounds to 452 x 227, where cutting off would give 451 x 226.
    canvas.resize(301, 151);
    plotter._grabFrameBuffer(0, 0);
    const double ratio = canvas.devicePixelRatio();
    EXPECT_EQ(firstRenderManager().viewport().getWindowWidth(), static_cast<int>(std::round(301 * ratio)));
    EXPECT_EQ(firstRenderManager().viewport().getWindowHeight(), static_cast<int>(std::round(151 * ratio)));
}

}  // namespace
