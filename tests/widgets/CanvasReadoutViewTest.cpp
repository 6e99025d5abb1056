/*
 * Checks that the values shown for the point under a motionless mouse are refreshed when the view
 * moves beneath it. Each case may first prepare a view, then changes it by wheel, drag or key
 * through events sent to the canvas. Frames are drawn between these steps and before the final
 * checks, so that the read-out compared belongs to the new view. The expected values are computed
 * from the band and its camera at that moment rather than written down as numbers.
 */
#include <QTest>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/CanvasEvents.h"
#include "support/PlotterWidgets.h"

namespace {

constexpr int kPoints = 300;

// A rising series: whatever part of it the view shows, the y fit differs.
std::vector<float> rising() {
    std::vector<float> values(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        // The slope is 1 + 1.5 cos(0.3 i), so the series dips locally while it climbs by about 1 a
        // point overall. Index 10 gives 100 + 10 + 5 sin(3), about 110.71.
        values[static_cast<std::size_t>(i)] = 100.0f + static_cast<float>(i) + 5.0f * std::sin(0.3f * i);
    }
    return values;
}

class ReadOutFixture;

struct ReadOutCase {
    const char* label;
    bool xMoves;  // a zoom keeps the x under the mouse
    // Brings the view where the case starts from; may be empty.
    std::function<void(ReadOutFixture&)> prepare;
    // Moves the view; the mouse ends at the returned canvas point and stays there.
    std::function<QPoint(ReadOutFixture&, QPoint)> act;
};

// Tests that move the display's only pointer (see the test command).
class ReadOutFixture : public testing::TestWithParam<ReadOutCase> {
public:
    void SetUp() override {
        plotter.line(values);
        frame();
        // The point is taken after a frame has been drawn, and the frame after the move gives the
        // read-out its values for the starting view, which the test body keeps for comparison.
        mouse = bandPoint(canvas(), 0, 0.3, 0.6);
        sendMouseMove(canvas(), mouse);
        frame();
    }

    CentralOpenGlWidget& canvas() { return *firstSubplot().canvas; }
    const Camera& camera() { return firstRenderManager().bands().front()->view(); }
    void frame() { plotter._grabFrameBuffer(0, 0); }

    // What lies under a canvas point in the band's view as it is now.
    void expectReadOutAt(QPoint at) {
        // Call this only after a frame: the proportions go to the band and camera as they stand
        // now, so a read-out left over from the earlier view disagrees.
        const double xProportion = canvas().getXMousePositionAsProportion(at.x());
        const double yProportion = canvas().getYMousePositionInfo(at.y()).proportion;
        EXPECT_EQ(canvas().readOut().xLabel,
                  firstRenderManager().bands().front()->xLabelUnderMouse(xProportion));
        EXPECT_DOUBLE_EQ(canvas().readOut().xValue, camera().getXValueUnderMouse(xProportion));
        EXPECT_DOUBLE_EQ(canvas().readOut().yValue, camera().getYValueUnderMouse(yProportion));
        EXPECT_EQ(canvas().readOut().dataIndex, camera().tickIndexUnderMouse(xProportion));
    }

    Plotter plotter;
    const std::vector<float> values = rising();
    QPoint mouse;
};

using ReadOut = ReadOutFixture;

TEST_P(ReadOut, FollowsTheViewUnderAMouseHeldStill) {
    const ReadOutCase& c = GetParam();
    // An empty std::function tests false, and calling one would throw, so cases without a
    // preparation skip this step and keep the view from SetUp().
    if (c.prepare) {
        c.prepare(*this);
        frame();
    }
    // Copies, because the read-out they come from changes with the frames drawn by the case.
    const std::string labelBefore = canvas().readOut().xLabel;
    const double yBefore = canvas().readOut().yValue;

    const QPoint at = c.act(*this, mouse);
    frame();

    expectReadOutAt(at);
    if (c.xMoves) {
        EXPECT_NE(canvas().readOut().xLabel, labelBefore) << "the view under the mouse did not move";
    }
    // Required of every case, WheelZoom included, where the x label may stay the same.
    EXPECT_NE(canvas().readOut().yValue, yBefore) << "the y fit did not follow the view";
}

// Serves as the act of WheelZoom and as the preparation of Reset, which needs a view that has left
// its starting place or the reset would change nothing.
void zoomIn(ReadOutFixture& f) { turnWheel(f.canvas(), f.mouse, 120 * 4); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOut,
    testing::Values(ReadOutCase{"WheelZoom", false, {},
                                [](ReadOutFixture& f, QPoint at) {
                                    zoomIn(f);
                                    return at;
                                }},
                    ReadOutCase{"LeftDrag", true, {},
                                [](ReadOutFixture& f, QPoint at) {
                                    sendMousePress(f.canvas(), at, Qt::LeftButton);
                                    f.frame();  // the first frame of a drag takes its bearings
                                    const QPoint end = at + QPoint(60, 0);
                                    sendMouseMove(f.canvas(), end);
                                    // Drawn while the button is still down, so the 60 pixels are
                                    // taken up as a drag step before the release ends the drag.
                                    f.frame();
                                    sendMouseRelease(f.canvas(), end, Qt::LeftButton);
                                    return end;
                                }},
                    ReadOutCase{"HeldMotionKey", true, {},
                                [](ReadOutFixture& f, QPoint at) {
                                    QTest::keyPress(&f.canvas(), Qt::Key_A);
                                    // The view steps with the frames drawn while the key is down;
                                    // a release straight after the press would leave no motion to
                                    // see.
                                    for (int i = 0; i < 5; ++i) {
                                        f.frame();
                                    }
                                    QTest::keyRelease(&f.canvas(), Qt::Key_A);
                                    return at;
                                }},
                    ReadOutCase{"Reset", true, zoomIn,
                                [](ReadOutFixture& f, QPoint at) {
                                    // No frame is needed between press and release, since a reset
                                    // is a command given by the press itself and not a motion that
                                    // lasts while the key is held.
                                    QTest::keyPress(&f.canvas(), Qt::Key_R);
                                    QTest::keyRelease(&f.canvas(), Qt::Key_R);
                                    return at;
                                }}),
    [](const testing::TestParamInfo<ReadOutCase>& info) { return std::string(info.param.label); });

}  // namespace
