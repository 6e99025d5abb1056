/*
 * Checks the canvas's own bookkeeping, not what it paints: its queue of GL calls, its state before
 * any input, its repaint timer and the size it passes on. Most tests grab a frame to make the
 * canvas act at once, since drawing a frame drains the queue and brings the render manager's
 * window size up to date. The state test sends no events and draws nothing itself, so it sees the
 * values a canvas starts with.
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
    // The queued calls refer to locals of the test, so they have to run before it returns; the
    // grabs below see to that.
    canvas.pendingGlCalls.push_back([&] { ran.push_back("first"); });
    canvas.pendingGlCalls.push_back([&] {
        ran.push_back("failing");
        // The exception must neither leave the frame nor keep the third call from running.
        throw std::runtime_error("boom");
    });
    // This call adds to the queue while the queue is being drained, so the drain must not rely on
    // iterators or references into it staying valid across a call.
    canvas.pendingGlCalls.push_back([&] {
        ran.push_back("third");
        // Queued while draining: runs in the same frame.
        canvas.pendingGlCalls.push_back([&] { ran.push_back("queued during drain"); });
    });

    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "failing", "third", "queued during drain"}));
    EXPECT_TRUE(canvas.pendingGlCalls.empty());

    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(ran.size(), 4u) << "a call that failed must not run again";
}

TEST(CanvasQueue, QueuedCallsRunWithTheCanvasContextCurrent) {
    Plotter plotter;
    plotter.addSubplot(0, 1, 1, 1);
    CentralOpenGlWidget& first = *subplotWindows().front()->canvas;
    CentralOpenGlWidget& second = *subplotWindows().back()->canvas;
    // Starts as null, so the test also fails if the queued call never runs.
    QOpenGLContext* currentDuringCall = nullptr;
    first.pendingGlCalls.push_back([&] { currentDuringCall = QOpenGLContext::currentContext(); });
    // Makes the other canvas's context current on purpose: the first canvas has to switch to its
    // own before it runs the call.
    second.makeCurrent();

    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(currentDuringCall, first.context());
}

TEST(CanvasState, InteractionStateIsDefinedBeforeAnyEvent) {
    Plotter plotter;
    const CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // The index -1 stands for no band; 0 would already mean the first one.
    EXPECT_EQ(canvas.hoveredSubplotIdx, -1);
    EXPECT_EQ(canvas.pressedSubplotIdx, -1);
    EXPECT_EQ(canvas.xValueUnderMouse, 0.0);
    EXPECT_EQ(canvas.yValueUnderMouse, 0.0);
    EXPECT_EQ(canvas.dataIndexUnderMouse, 0);
    EXPECT_FALSE(canvas.leftMousePressed || canvas.rightMousePressed || canvas.lastCursorPosValid);
    EXPECT_TRUE(canvas.hoverPopupVisible);
    EXPECT_FALSE(canvas.crosshairVisible);
    for (int key : {Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_Q, Qt::Key_E, Qt::Key_Z, Qt::Key_C, Qt::Key_M,
                    Qt::Key_Shift}) {
        // Asks for the key as well as its value, because value() also gives false for a key that
        // is not there.
        EXPECT_TRUE(canvas.keyStates.contains(key) && !canvas.keyStates.value(key));
    }
    EXPECT_EQ(canvas.motionKeys, (QList<int>{Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_A, Qt::Key_S, Qt::Key_D,
                                             Qt::Key_Z, Qt::Key_X, Qt::Key_C}));
    // Qt sends key events to the widget with the focus, and without mouse tracking it reports
    // moves only while a button is down, so hovering would go unnoticed.
    EXPECT_EQ(canvas.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(canvas.hasMouseTracking());
}

TEST(CanvasRepaintTimer, AnimatesForHalfASecondAfterGlStartThenIdles) {
    Plotter plotter;
    const CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    EXPECT_TRUE(canvas.updateTimer->isActive());
    EXPECT_EQ(canvas.updateTimer->interval(), 16);
    // qWaitFor runs the event loop, without which the timer could not fire. The 3000 ms are an
    // upper limit; the wait ends as soon as the timer stops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !canvas.updateTimer->isActive(); }, 3000));
}

TEST(CanvasSize, AFrameTakesTheDeviceSizeAlsoWithoutAResize) {
    Plotter plotter;
    const CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // As after a move to a screen of another pixel ratio: the frame buffer
    // changed, no resize came.
    firstRenderManager().updateWindowSize(1, 1);
    // Only this frame can correct the size of 1 x 1 set above, as no resize event follows.
    plotter._grabFrameBuffer(0, 0);
    const double ratio = canvas.devicePixelRatio();
    EXPECT_EQ(firstRenderManager().viewport.getWindowWidth(), static_cast<int>(std::round(canvas.width() * ratio)));
    EXPECT_EQ(firstRenderManager().viewport.getWindowHeight(), static_cast<int>(std::round(canvas.height() * ratio)));
}

TEST(CanvasSize, RenderManagerWorksInDevicePixels) {
    Plotter plotter;
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // Odd sizes make the rounding count: at a ratio of 1.5, 301 becomes 451.5 and then 452, where
    // cutting off would give 451.
    canvas.resize(301, 151);
    plotter._grabFrameBuffer(0, 0);
    const double ratio = canvas.devicePixelRatio();
    EXPECT_EQ(firstRenderManager().viewport.getWindowWidth(), static_cast<int>(std::round(301 * ratio)));
    EXPECT_EQ(firstRenderManager().viewport.getWindowHeight(), static_cast<int>(std::round(151 * ratio)));
}

}  // namespace
