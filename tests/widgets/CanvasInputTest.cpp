/*
 * Drives a real canvas with synthetic mouse, wheel, key and focus events and checks what they do
 * to each band's view, the read-outs and the repaint timer. Most tests share a fixture of three
 * bands and follow one pattern: move the mouse so the canvas knows the position, copy the views,
 * send the input, render a frame and compare. The frame matters for drags and drawn lines, which
 * take effect while a frame is rendered, whereas the tests expect wheel zooms and resets at once.
 * The last test needs another pixel ratio and therefore runs in a process of its own.
 */
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "plots/CandlestickPlot.h"
#include "overlays/DrawingGeometry.h"
#include "support/CanvasEvents.h"
#include "support/PlotterWidgets.h"

namespace {

// The part of data space a band shows.
struct View {
    double left;
    double right;
    double bottom;
    double top;

    // Exact comparison of doubles, so an unchanged view means that no arithmetic touched it, not
    // that it came back close to where it was.
    bool operator==(const View&) const = default;
};

// GoogleTest finds this through the argument's namespace and uses it to print views when a
// comparison fails.
void PrintTo(const View& view, std::ostream* out) {
    *out << "[" << view.left << ", " << view.right << "] x [" << view.bottom << ", " << view.top << "]";
}

// Without the 25-pixel x-axis strip, 231 rows remain. Their halves and quarters, such as 115.5 and
// 57.75, are exact in binary, so a test can hit a band boundary precisely.
constexpr int kCanvasHeight = 256;
constexpr int kCandles = 300;

// A sawtooth that climbs by 1 and restarts every step values: base 10 and step 7 give 10 to 16,
// then 10 again.
std::vector<float> series(float base, int step) {
    std::vector<float> values(kCandles);
    for (int i = 0; i < kCandles; ++i) {
        values[static_cast<std::size_t>(i)] = base + static_cast<float>(i % step);
    }
    return values;
}

std::vector<float> shifted(const std::vector<float>& values, float by) {
    std::vector<float> result = values;
    for (float& value : result) {
        value += by;
    }
    return result;
}

// Three bands over one x axis: candles in the top half, a line in the quarter
// below, and an empty bottom quarter. The canvas is 256 pixels high, so the
// boundary between the top two bands lies exactly at y = 115.5. The bands with
// plots keep their y range where input puts it, within wide limits.
class CanvasInput : public testing::Test {
protected:
    void SetUp() override {
        // Each added band takes a quarter of the height, which leaves the first one the top half.
        // The bands have to exist before the plots below can name them by index.
        plotter.addLinkedSubplot(0.25);
        plotter.addLinkedSubplot(0.25);
        plotter.candlestick(open, high, low, close, CandlestickSettings{}, 0);
        plotter.line(line, LineSettings{}, 1);
        for (std::size_t i : {0u, 1u}) {
            // The caller's limits, with the view left where the plot put it.
            LinkedSubplot& band = firstRenderManager().band(i);
            // Copied before setYLimits, because view() refers to the band's live camera and the
            // range to restore is the one the plot chose.
            const double bottom = band.view().bottom;
            const double top = band.view().top;
            band.setYLimits(-1000.0f, 1000.0f);
            band.showYRange(bottom, top);
        }
        canvas().resize(canvas().width(), kCanvasHeight);
        frame();
        // The expected rows in the tests are worked out for this height. A failed assertion here
        // keeps the test body from running if the window system imposes another size.
        ASSERT_EQ(canvas().height(), kCanvasHeight);
    }

    CentralOpenGlWidget& canvas() { return *firstSubplot().canvas; }
    LinkedSubplot& band(std::size_t index) { return *firstRenderManager().bands().at(index); }
    // This is the live camera, not a snapshot: later input changes what the reference shows.
    // Values from before an event have to be copied first, as views() does.
    const Camera& camera(std::size_t index) { return band(index).view(); }
    // Renders a frame immediately, so that pending input takes effect without waiting for the
    // repaint timer.
    void frame() { plotter._grabFrameBuffer(0, 0); }

    std::vector<View> views() {
        std::vector<View> result;
        for (const auto& b : firstRenderManager().bands()) {
            result.push_back({b->view().left, b->view().right, b->view().bottom, b->view().top});
        }
        return result;
    }

    QPoint inBand(std::size_t index, double xShare = 0.5, double yShare = 0.5) {
        return bandPoint(canvas(), index, xShare, yShare);
    }
    // Five pixels above the bottom edge, well inside the 25-pixel strip under the plotting rows.
    QPoint inXAxisStrip() { return {canvas().width() / 2, kCanvasHeight - 5}; }
    // Kept as QPointF because an integer point cannot express the half row on which the boundary
    // lies.
    QPointF onTopBoundary() { return {canvas().width() / 2.0, 115.5}; }

    // A mouse release keeps the canvas repainting for a while, and so may the setup. Tests of the
    // timer wait here first, or they would see that leftover activity instead of their own.
    void waitUntilTimerIdle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas().frames().repainting(); }, 3000));
    }

    Plotter plotter;
    // Declared before the three series derived from it, since members are initialised in
    // declaration order. The offsets keep low < open < close < high in every candle, here 9, 10,
    // 11 and 12 for the first.
    const std::vector<float> open = series(10.0f, 7);
    const std::vector<float> close = shifted(open, 1.0f);
    const std::vector<float> high = shifted(open, 2.0f);
    const std::vector<float> low = shifted(open, -1.0f);
    const std::vector<float> line = series(50.0f, 11);
};

TEST_F(CanvasInput, MapsWidgetRowsToBandsWithOpenBoundaries) {
    struct Case {
        double y;
        int band;
        double proportion;
    };
    // Plotting rows 0 to 231 (the strip below), u = (231 - y) / 231 from the bottom.
    for (const Case& c : {Case{57.75, 0, 0.5}, Case{115.5, -1, 0.0}, Case{144.375, 1, 0.5}, Case{173.25, -1, 0.0},
                          Case{202.125, 2, 0.5}, Case{231.0, -1, 0.0}, Case{250.0, -1, 0.0}, Case{0.0, -1, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "y = " << c.y);
        // Row 144.375 gives u = 86.625 / 231 = 0.375. The middle band covers 0.25 to 0.5, so the
        // share within it is (0.375 - 0.25) / 0.25 = 0.5. Boundaries, the outer edges included,
        // belong to no band and give index -1 with share 0.
        const YMousePositionInfo info = canvas().getYMousePositionInfo(c.y);
        EXPECT_EQ(info.subplotIdx, c.band);
        EXPECT_DOUBLE_EQ(info.proportion, c.proportion);
    }
}

TEST(CanvasXProportion, CountsFromThePlottingColumnsOnEitherAxisSide) {
    for (bool axisOnRight : {true, false}) {
        SCOPED_TRACE(axisOnRight ? "axis on the right" : "axis on the left");
        PlotterArgs args;
        args.yAxisOnRight = axisOnRight;
        Plotter plotter(args);
        plotter._grabFrameBuffer(0, 0);
        const CentralOpenGlWidget& canvas = *firstSubplot().canvas;
        // The y-axis strip is 50 pixels wide on either side, and the plotting columns take the
        // rest.
        const double stripStart = axisOnRight ? canvas.width() - 50.0 : 0.0;
        const double plotStart = axisOnRight ? 0.0 : 50.0;
        EXPECT_DOUBLE_EQ(canvas.getXMousePositionAsProportion(plotStart), 0.0);
        EXPECT_DOUBLE_EQ(canvas.getXMousePositionAsProportion(plotStart + canvas.width() - 50.0), 1.0);
        // The middle of the strip lies 25 pixels outside the plotting columns, so its share falls
        // beyond the end on the axis side: above 1 on the right, below 0 on the left. It is not
        // clamped to the 0 to 1 range.
        const double inStrip = canvas.getXMousePositionAsProportion(stripStart + 25.0);
        EXPECT_TRUE(axisOnRight ? inStrip > 1.0 : inStrip < 0.0) << inStrip;
    }
}

TEST_F(CanvasInput, MouseMovesStoreTheValuesUnderTheMouseAndKeepThemOutsideBandsWithPlots) {
    sendMouseMove(canvas(), inBand(1, 0.5, 0.25));
    EXPECT_EQ(canvas().readOut().hoveredBand, 1);
    const double xValue = canvas().readOut().xValue;
    const double yValue = canvas().readOut().yValue;
    const int index = canvas().readOut().dataIndex;
    // The mouse position is rounded to whole pixels, so both values are only compared within a
    // small share of the view.
    EXPECT_NEAR(xValue, camera(1).left + 0.5 * camera(1).getViewWidth(), 2 * camera(1).getViewWidth() / 500);
    EXPECT_NEAR(yValue, camera(1).bottom + 0.25 * camera(1).getViewHeight(), camera(1).getViewHeight() / 50);
    // Points lie 1/300 apart, so x times 300 is the point's index: x = 0.5 belongs to point 150.
    // Without x labels of its own, the plot shows that index as text.
    EXPECT_EQ(index, static_cast<int>(std::lround(xValue * kCandles)));
    EXPECT_EQ(canvas().readOut().xLabel, std::to_string(index));

    // An empty band still counts as hovered, but it has no data to read, so the values of the last
    // band with plots stay. Over the x-axis strip the hovered band is -1 as well.
    for (const QPoint at : {inBand(2), inXAxisStrip()}) {
        sendMouseMove(canvas(), at);
        EXPECT_EQ(canvas().readOut().hoveredBand, at == inBand(2) ? 2 : -1);
        EXPECT_EQ(canvas().readOut().xValue, xValue);
        EXPECT_EQ(canvas().readOut().yValue, yValue);
        EXPECT_EQ(canvas().readOut().dataIndex, index);
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&canvas(), &leave);
    EXPECT_EQ(canvas().readOut().hoveredBand, -1);
    EXPECT_FALSE(canvas().readOut().popupVisible || canvas().readOut().crosshairVisible);
}

// Events made by other code can carry any coordinates; none may turn into an
// out-of-range integer or a non-finite read-out.
TEST_F(CanvasInput, MouseMovesFarOutsideOrNotANumberLeaveTheReadOutsFinite) {
    const double huge = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN fails every ordered comparison and can slip through a range check that stops infinities,
    // so both are tried, also mixed across the two axes.
    for (const QPointF at : {QPointF(huge, huge), QPointF(-inf, -huge), QPointF(nan, nan), QPointF(inf, nan)}) {
        // Built directly because sendMouseMove takes a QPoint, and converting these coordinates to
        // integers beforehand would defeat the test.
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &move);
        EXPECT_LE(std::abs(canvas().readOut().mouse.x()), 1 << 24);
        EXPECT_LE(std::abs(canvas().readOut().mouse.y()), 1 << 24);
        EXPECT_TRUE(std::isfinite(canvas().readOut().xValue) && std::isfinite(canvas().readOut().yValue));
    }
}

TEST_F(CanvasInput, WheelZoomsXOfEveryBandAboutTheValueUnderTheMouse) {
    const QPoint at = inBand(0);
    sendMouseMove(canvas(), at);
    // Taken from the read-out after the move, so the anchor is computed from the very share of the
    // width that the canvas stored for the pointer.
    const double proportion = canvas().readOut().xProportion;
    const std::vector<View> before = views();
    const double anchor = camera(0).getXValueUnderMouse(proportion);

    turnWheel(canvas(), at, 120);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        // One notch scales by 1 + 0.002 * 120.
        EXPECT_NEAR(camera(i).getViewWidth(), (before[i].right - before[i].left) / 1.24, 1e-12);
        // The width shrinks around this share. At share 0.5, a view from 0 to 1 becomes about
        // 0.097 to 0.903, with 0.5 still under the mouse.
        EXPECT_NEAR(camera(i).getXValueUnderMouse(proportion), anchor, 1e-12);
        EXPECT_EQ(camera(i).bottom, before[i].bottom);
        EXPECT_EQ(camera(i).top, before[i].top);
    }
    // The empty band has no view to zoom, so it must stay exactly as it was.
    EXPECT_EQ(views()[2], before[2]);
}

TEST_F(CanvasInput, ShiftWheelZoomsYOfTheBandUnderThePointerOnly) {
    const QPoint at = inBand(1, 0.5, 0.25);
    sendMouseMove(canvas(), at);
    const double anchor = camera(1).getYValueUnderMouse(canvas().readOut().yProportion);
    const std::vector<View> before = views();

    // Shift stays held for the wheel event. The wheel event itself carries no modifier, so the
    // canvas has to know the key from this press.
    QTest::keyPress(&canvas(), Qt::Key_Shift);
    turnWheel(canvas(), at, 120);
    EXPECT_NEAR(camera(1).getViewHeight(), (before[1].top - before[1].bottom) / 1.24, 1e-9);
    EXPECT_NEAR(camera(1).getYValueUnderMouse(canvas().readOut().yProportion), anchor, 1e-9);
    EXPECT_EQ(camera(1).left, before[1].left);
    EXPECT_EQ(camera(1).right, before[1].right);
    EXPECT_EQ(views()[0], before[0]);
}

TEST_F(CanvasInput, WheelOutsideEveryBandWithPlotsChangesNothing) {
    for (const QPoint at : {inXAxisStrip(), inBand(2)}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x() << ", " << at.y());
        sendMouseMove(canvas(), inBand(0));  // the wheel's own position, not this one, decides
        const std::vector<View> before = views();
        turnWheel(canvas(), at, 120);
        // The same wheel turn is repeated with Shift to cover the y zoom too. The release below
        // makes the next position start again with the plain x zoom.
        QTest::keyPress(&canvas(), Qt::Key_Shift);
        turnWheel(canvas(), at, 120);
        QTest::keyRelease(&canvas(), Qt::Key_Shift);
        EXPECT_EQ(views(), before);
    }
}

TEST_F(CanvasInput, LeftDragPansXOfEveryBandAndYOfThePressedBandOnly) {
    const QPoint start = inBand(1);
    // The press starts from a position the canvas has already seen, so the drag has no jump from
    // an earlier pointer position to account for.
    sendMouseMove(canvas(), start);
    sendMousePress(canvas(), start, Qt::LeftButton);
    EXPECT_FALSE(canvas().readOut().popupVisible || canvas().readOut().crosshairVisible);
    const std::vector<View> before = views();
    frame();
    EXPECT_EQ(views(), before) << "the first frame of a drag only takes its bearings";

    const int dx = 40;
    sendMouseMove(canvas(), start + QPoint(dx, 20));
    frame();
    // Dragging right brings earlier data into view, by the cursor travel over
    // the plotting width, scaled by the pan speed of 0.7.
    const double plotWidth = canvas().width() - 50.0;  // logical pixels, as the travel
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        const double width = before[i].right - before[i].left;
        // With a plotting width of 560 pixels, 40 pixels of travel would move the view left by 40
        // * 0.7 / 560 = 0.05 of its width. The top band follows although the press was in the
        // middle one, because x is shared.
        EXPECT_NEAR(camera(i).left - before[i].left, -dx * 0.7 / plotWidth * width, 1e-12);
        EXPECT_NEAR(camera(i).getViewWidth(), width, 1e-12);
    }
    EXPECT_EQ(camera(0).bottom, before[0].bottom);
    EXPECT_GT(camera(1).bottom, before[1].bottom) << "dragging down moves the pressed band's y range up";

    sendMouseRelease(canvas(), start + QPoint(dx, 20), Qt::LeftButton);
    EXPECT_TRUE(canvas().readOut().popupVisible && canvas().readOut().crosshairVisible);
    const std::vector<View> released = views();
    // The pointer moves back to the start with no button held. If the drag were still active, one
    // of the two frames would pan the views back.
    sendMouseMove(canvas(), start);
    frame();
    frame();
    EXPECT_EQ(views(), released);
}

TEST_F(CanvasInput, RightDragZoomsXAboutWhereTheDragBegan) {
    const QPoint start = inBand(0);
    sendMouseMove(canvas(), start);
    sendMousePress(canvas(), start, Qt::RightButton);
    frame();
    // Read after the first frame, when the drag has taken its bearings. The zoom must keep the
    // value at this share in place, not the one under the moving pointer.
    const double anchor = camera(0).getXValueUnderMouse(camera(0).clickXProportion);
    const double width = camera(0).getViewWidth();

    // A step of 100 pixels is cut to 50 and zooms by 1 + 50 * 0.012.
    sendMouseMove(canvas(), start + QPoint(100, 0));
    frame();
    // Without the cut, 100 pixels would zoom by 1 + 100 * 0.012 = 2.2 instead of 1.6.
    EXPECT_NEAR(camera(0).getViewWidth(), width / 1.6, 1e-12);
    EXPECT_NEAR(camera(0).getXValueUnderMouse(camera(0).clickXProportion), anchor, 1e-12);
    sendMouseRelease(canvas(), start + QPoint(100, 0), Qt::RightButton);
    EXPECT_FALSE(canvas().input().rightHeld());
}

TEST_F(CanvasInput, PressesOutsideEveryBandWithPlotsStartNothing) {
    struct Case {
        const char* where;
        QPointF at;
    };
    for (const Case& c : {Case{"x-axis strip", inXAxisStrip()}, Case{"band boundary", onTopBoundary()},
                          Case{"band without plots", inBand(2)}}) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message() << c.where << ", button " << button);
            // The popup and crosshair have to be showing before the press, or the check that it
            // leaves them alone would prove nothing. For the boundary case, toPoint rounds row
            // 115.5 to 116, inside the middle band; only the press itself lands on the boundary,
            // so its own position has to decide.
            sendEnter(canvas(), c.at.toPoint());
            sendMouseMove(canvas(), c.at.toPoint());
            const std::vector<View> before = views();
            sendMousePress(canvas(), c.at, button);
            EXPECT_EQ(canvas().pressedBand(), -1);
            EXPECT_FALSE(canvas().input().leftHeld() || canvas().input().rightHeld());
            EXPECT_TRUE(canvas().readOut().popupVisible && canvas().readOut().crosshairVisible);
            frame();
            // Moving up and left takes the pointer into another band in some cases, from row 116
            // to row 86 for example. A press that was refused must not turn into a drag there.
            sendMouseMove(canvas(), c.at.toPoint() + QPoint(-60, -30));
            frame();
            EXPECT_EQ(views(), before);
            sendMouseRelease(canvas(), c.at, button);
        }
    }
}

TEST_F(CanvasInput, ALeftClickWithMHeldStartsNoDrag) {
    const QPoint start = inBand(0);
    sendEnter(canvas(), start);
    sendMouseMove(canvas(), start);
    QTest::keyPress(&canvas(), Qt::Key_M);
    // M is the key for drawing, so a left click now belongs to the line and not to panning. The
    // popup and crosshair stay, unlike at the start of a drag.
    EXPECT_TRUE(canvas().input().held(KeyRole::drawMode));
    sendMousePress(canvas(), start, Qt::LeftButton);
    EXPECT_FALSE(canvas().input().leftHeld());
    EXPECT_TRUE(canvas().readOut().popupVisible && canvas().readOut().crosshairVisible);
    const std::vector<View> before = views();
    frame();
    sendMouseMove(canvas(), start + QPoint(50, 0));
    frame();
    EXPECT_EQ(views(), before);
}

TEST_F(CanvasInput, MClickMoveClickDrawsALineThatFollowsTheData) {
    // The two ends lie symmetrically about the band's centre, so halfway along, the line has to
    // pass through the middle of the view in both x and y.
    const QPoint start = inBand(0, 0.2, 0.3);
    const QPoint end = inBand(0, 0.8, 0.7);
    sendMouseMove(canvas(), start);
    QTest::keyPress(&canvas(), Qt::Key_M);
    sendMousePress(canvas(), start, Qt::LeftButton);
    sendMouseRelease(canvas(), start, Qt::LeftButton);
    frame();  // the queued start reads the values under the mouse when it runs
    sendMouseMove(canvas(), end);
    frame();
    // The line already exists after the first click and a move, with its second end following the
    // mouse until the next click fixes it.
    ASSERT_EQ(firstRenderManager().drawings().entries().size(), 1u);
    EXPECT_TRUE(band(0).isDrawingLine());
    sendMousePress(canvas(), end, Qt::LeftButton);
    sendMouseRelease(canvas(), end, Qt::LeftButton);
    QTest::keyRelease(&canvas(), Qt::Key_M);
    frame();
    EXPECT_FALSE(band(0).isDrawingLine());
    EXPECT_EQ(canvas().lineBeingDrawn(), false);

    // Its value answers the popup halfway along, in data units of the view it was drawn in.
    const Camera& c = camera(0);
    const double midX = c.left + 0.5 * c.getViewWidth();
    const double midY = c.bottom + 0.5 * c.getViewHeight();
    const Drawing& line = firstRenderManager().drawings().entries().front().drawing;
    // Computed before the pan below, so both queries ask about the same data index even though the
    // view has moved on.
    const double midIndex = utils_indexOfX(midX, band(0).plots().getDelta());
    const std::optional<double> value = utils_drawingPriceAt(line, midIndex);
    ASSERT_TRUE(value.has_value());
    // The clicks are rounded to whole pixels. The band is 115.5 pixels high, so 2 percent of the
    // view allows about 2.3 pixels.
    EXPECT_NEAR(*value, midY, 0.02 * c.getViewHeight());

    // A pan leaves the line where it is on the data.
    band(0).panByDrag(-40.0, 0.0, false);
    // The line is stored in data units, so the value must be exactly equal, with no tolerance for
    // a trip through screen positions.
    EXPECT_EQ(utils_drawingPriceAt(firstRenderManager().drawings().entries().front().drawing, midIndex), value);
}

TEST_F(CanvasInput, ALeftReleaseEndsTheDragAlsoWhenMWasPressedDuringIt) {
    const QPoint start = inBand(0);
    sendMouseMove(canvas(), start);
    sendMousePress(canvas(), start, Qt::LeftButton);
    frame();
    // M would make a new left press draw, but the drag in progress began without it. The release
    // still has to end that drag, or the view would stick to the pointer.
    QTest::keyPress(&canvas(), Qt::Key_M);
    sendMouseRelease(canvas(), start, Qt::LeftButton);
    EXPECT_FALSE(canvas().input().leftHeld());
    EXPECT_TRUE(canvas().readOut().popupVisible && canvas().readOut().crosshairVisible);

    const std::vector<View> released = views();
    frame();
    sendMouseMove(canvas(), start + QPoint(80, 0));
    frame();
    EXPECT_EQ(views(), released);
}

TEST_F(CanvasInput, HeldMotionKeysRepaintEvery8MsAndTheLastReleaseStops) {
    waitUntilTimerIdle();
    for (const KeyBinding& binding : utils_keyBindings()) {
        const int key = binding.key;
        // The leading :: picks the global class with the static key test; inside this test the
        // plain name means the fixture.
        if (!::CanvasInput::isMotionKey(key)) {
            continue;
        }
        SCOPED_TRACE(QString(QChar(key)).toStdString());
        QTest::keyPress(&canvas(), static_cast<Qt::Key>(key));
        EXPECT_TRUE(canvas().frames().repainting());
        EXPECT_EQ(canvas().frames().repaintIntervalMs(), 8);
        QTest::keyRelease(&canvas(), static_cast<Qt::Key>(key));
        // A key release stops the timer at once, with no repaint window afterwards like the one a
        // mouse release opens.
        EXPECT_FALSE(canvas().frames().repainting());
    }

    // The key pressed first is released first, so the timer has to depend on whether any motion
    // key is still down, not on the latest release.
    QTest::keyPress(&canvas(), Qt::Key_D);
    QTest::keyPress(&canvas(), Qt::Key_A);
    QTest::keyRelease(&canvas(), Qt::Key_D);
    EXPECT_TRUE(canvas().frames().repainting()) << "A is still held";
    QTest::keyRelease(&canvas(), Qt::Key_A);
    EXPECT_FALSE(canvas().frames().repainting());
}

TEST_F(CanvasInput, XRepaintsButMovesNothing) {
    QTest::keyPress(&canvas(), Qt::Key_X);
    const std::vector<View> before = views();
    // The key is still down, so a motion applied per frame would show after these two.
    frame();
    frame();
    EXPECT_EQ(views(), before);
}

TEST_F(CanvasInput, AReleaseRepaintsForThreeQuartersOfASecond) {
    waitUntilTimerIdle();
    sendMouseRelease(canvas(), inBand(0), Qt::LeftButton);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(canvas().frames().repainting());
    // The animation after a release repaints half as often as held keys do, every 16 ms instead of
    // 8.
    EXPECT_EQ(canvas().frames().repaintIntervalMs(), 16);
    waitUntilTimerIdle();
    // The clock starts only after the release has been handled and timers are not exact, so 700 ms
    // is accepted for the 750 ms window.
    EXPECT_GE(elapsed.elapsed(), 700);
}

TEST_F(CanvasInput, AKeyHeldThroughAnAnimationWindowKeepsRepaintingAfterIt) {
    waitUntilTimerIdle();
    sendMouseRelease(canvas(), inBand(0), Qt::LeftButton);
    QTest::keyPress(&canvas(), Qt::Key_D);
    EXPECT_EQ(canvas().frames().repaintIntervalMs(), 8) << "held keys repaint at their own rate";
    // Long enough to outlast the 750 ms window opened by the release, whose end must not stop the
    // timer while D is down.
    QTest::qWait(1000);
    EXPECT_TRUE(canvas().frames().repainting());
    QTest::keyRelease(&canvas(), Qt::Key_D);
    EXPECT_FALSE(canvas().frames().repainting());
}

TEST_F(CanvasInput, RResetsEveryBandWithPlotsAgainOnEveryKeyPressedWhileHeld) {
    const double delta = 1.0 / kCandles;
    const std::vector<View> before = views();
    // R is never released, so the second round presses A with R still held, and that press has to
    // reset the views as well. Each round first moves x away, so a reset is visible.
    for (int key : {Qt::Key_R, Qt::Key_A}) {
        for (std::size_t i : {0u, 1u}) {
            band(i).setXRange(0.5, 0.6);
        }
        QTest::keyPress(&canvas(), static_cast<Qt::Key>(key));
        for (std::size_t i : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << "band " << i << " after key " << key);
            // Three quarters of a spacing is left free on both sides: from -0.75 / 300 = -0.0025
            // to 299 / 300 + 0.0025, about 0.99917. The y range goes to the limits that SetUp gave
            // the bands.
            EXPECT_DOUBLE_EQ(camera(i).left, -0.75 * delta);
            EXPECT_DOUBLE_EQ(camera(i).right, 1.0 - delta + 0.75 * delta);
            EXPECT_EQ(camera(i).bottom, -1000.0);
            EXPECT_EQ(camera(i).top, 1000.0);
        }
        EXPECT_EQ(views()[2], before[2]) << "a band without plots has no view to reset";
    }
}

TEST_F(CanvasInput, GSwitchesTheGridlinesOfTheBandUnderThePointer) {
    struct Case {
        std::size_t pointerBand;
        bool topSwitches;
        bool middleSwitches;
    };
    for (const Case& c : {Case{1, false, true}, Case{0, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.pointerBand);
        sendMouseMove(canvas(), inBand(c.pointerBand));
        const bool top = band(0).settings().xAxis.showGridlines;
        const bool middle = band(1).settings().xAxis.showGridlines;
        const bool empty = band(2).settings().yAxis.showGridlines;
        QTest::keyPress(&canvas(), Qt::Key_G);
        QTest::keyRelease(&canvas(), Qt::Key_G);
        // Comparing with != acts as a switch: a true flag expects the opposite of the old value, a
        // false one the old value itself. Both axes have to change together.
        EXPECT_EQ(band(0).settings().xAxis.showGridlines, top != c.topSwitches);
        EXPECT_EQ(band(0).settings().yAxis.showGridlines, top != c.topSwitches);
        EXPECT_EQ(band(1).settings().xAxis.showGridlines, middle != c.middleSwitches);
        EXPECT_EQ(band(1).settings().yAxis.showGridlines, middle != c.middleSwitches);
        EXPECT_EQ(band(2).settings().yAxis.showGridlines, empty);
    }
}

TEST_F(CanvasInput, EnterAndReturnStepTheCandleStyleOfTheBandUnderThePointer) {
    // The cast to a reference throws std::bad_cast if the band's first plot is not a candlestick
    // plot. The object stays the same throughout, so getPlotType shows each change.
    const auto& candles = dynamic_cast<const CandlestickPlot&>(*band(0).plots().plots.front());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        sendMouseMove(canvas(), inBand(0));
        const int style = candles.getPlotType();
        QTest::keyPress(&canvas(), key);
        QTest::keyRelease(&canvas(), key);
        EXPECT_NE(candles.getPlotType(), style);

        // The candles are in the top band, so the key must leave them alone while the pointer is
        // over the line.
        sendMouseMove(canvas(), inBand(1));
        const int unchanged = candles.getPlotType();
        QTest::keyPress(&canvas(), key);
        QTest::keyRelease(&canvas(), key);
        EXPECT_EQ(candles.getPlotType(), unchanged);
    }
}

TEST_F(CanvasInput, CtrlAnchorsWheelZoomAtTheAxisSideEdgeWhileHeld) {
    const QPoint at = inBand(0);
    sendMouseMove(canvas(), at);
    QTest::keyPress(&canvas(), Qt::Key_Control);
    EXPECT_TRUE(camera(0).zoomSwitchedMode && camera(1).zoomSwitchedMode);
    const double right = camera(0).right;
    turnWheel(canvas(), at, 120);
    // The edge has to be exactly the same: only the left side moves in, by the whole change in
    // width.
    EXPECT_EQ(camera(0).right, right);

    QTest::keyRelease(&canvas(), Qt::Key_Control);
    EXPECT_FALSE(camera(0).zoomSwitchedMode || camera(1).zoomSwitchedMode);
    turnWheel(canvas(), at, 120);
    // Zooming about the middle by 1.24 moves each edge in by about 0.097 of the width, so the
    // right edge must drop.
    EXPECT_LT(camera(0).right, right) << "without Ctrl the zoom centres on the mouse";
}

TEST_F(CanvasInput, CtrlReleasedDuringARightDragSwitchesBackInEveryBandWhenTheDragEnds) {
    const QPoint at = inBand(1);
    sendMouseMove(canvas(), at);
    QTest::keyPress(&canvas(), Qt::Key_Control);
    sendMousePress(canvas(), at, Qt::RightButton);
    // The key goes up while the button is still down. The switch back is postponed until the
    // button's release, so the zoom does not change its anchor halfway through the drag.
    QTest::keyRelease(&canvas(), Qt::Key_Control);
    EXPECT_TRUE(camera(0).zoomSwitchedMode && camera(1).zoomSwitchedMode) << "the drag keeps its anchoring";
    sendMouseRelease(canvas(), at, Qt::RightButton);
    EXPECT_FALSE(camera(0).zoomSwitchedMode);
    EXPECT_FALSE(camera(1).zoomSwitchedMode);
}

TEST_F(CanvasInput, CtrlSStepsThePopupPlotOncePerPress) {
    EXPECT_EQ(canvas().readOut().popupPlotCycle, 1);
    QTest::keyPress(&canvas(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyPress(&canvas(), Qt::Key_S, Qt::ControlModifier);  // an auto-repeat
    // The count starts at 1 and both presses step it, although S was not released between them.
    EXPECT_EQ(canvas().readOut().popupPlotCycle, 3);
    QTest::keyRelease(&canvas(), Qt::Key_S, Qt::ControlModifier);
    // S without Ctrl leaves the count alone.
    QTest::keyPress(&canvas(), Qt::Key_S);
    EXPECT_EQ(canvas().readOut().popupPlotCycle, 3);
}

TEST_F(CanvasInput, LosingFocusReleasesHeldKeysAndEndsDrags) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        const QPoint start = inBand(0);
        sendMouseMove(canvas(), start);
        // Control is among the keys so that the switched zoom anchor is also in effect when focus
        // goes. A window without focus gets no key releases, so the focus event has to undo all of
        // this itself.
        for (Qt::Key key : {Qt::Key_D, Qt::Key_W, Qt::Key_Control}) {
            QTest::keyPress(&canvas(), key);
        }
        sendMousePress(canvas(), start, button);
        frame();

        sendFocusOut(canvas());
        // Nothing was released by hand; the focus event alone must clear the keys, the timer, the
        // buttons and the zoom mode. The second round also shows that a new drag can start from
        // that state.
        EXPECT_FALSE(canvas().input().anyKeyHeld());
        EXPECT_FALSE(canvas().frames().repainting());
        EXPECT_FALSE(canvas().input().leftHeld() || canvas().input().rightHeld());
        EXPECT_FALSE(camera(0).zoomSwitchedMode || camera(1).zoomSwitchedMode);

        const std::vector<View> released = views();
        sendMouseMove(canvas(), start + QPoint(70, 20));
        frame();
        frame();
        EXPECT_EQ(views(), released);
    }
}

// A drag is measured in logical pixels: at pixel ratio 2 it pans the share
// of the view it pans at ratio 1, the travel over the logical plotting width.
void checkDragAtPixelRatioTwo() {
    // Qt reads this variable when the application object is created, so it has to be set before
    // the first Plotter.
    setenv("QT_SCALE_FACTOR", "2", 1);
    const std::vector<float> values = series(10.0f, 3);
    Plotter plotter;
    plotter.line(values);
    plotter._grabFrameBuffer(0, 0);
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // Exit code 3 tells a display that did not take the scale factor apart from a wrong pan, which
    // exits with 2.
    if (canvas.devicePixelRatio() != 2.0) {
        std::exit(3);
    }
    const Camera& camera = firstRenderManager().bands().front()->view();
    const QPoint start = bandPoint(canvas, 0, 0.5, 0.5);
    sendMouseMove(canvas, start);
    sendMousePress(canvas, start, Qt::LeftButton);
    plotter._grabFrameBuffer(0, 0);
    const double left = camera.left;
    const double width = camera.getViewWidth();
    const int dx = 40;
    sendMouseMove(canvas, start + QPoint(dx, 0));
    plotter._grabFrameBuffer(0, 0);
    // Logical pixels, like the mouse travel. Dividing by the device width, twice as large here,
    // would halve the pan.
    const double plotWidth = canvas.width() - firstRenderManager().canvasState().yAxisStripPx();
    const double expected = -dx * 0.7 / plotWidth * width;
    // EXPECT_EXIT judges the function by how its process ends, so the result is passed on as an
    // exit code, not as a test expectation.
    std::exit(std::abs((camera.left - left) - expected) < 1e-12 ? 0 : 2);
}

TEST(CanvasInputHighDpi, ADragPansTheSameShareAtPixelRatioTwo) {
    // The check runs in a child process, so neither the environment variable nor the exit reaches
    // the other tests.
    EXPECT_EXIT(checkDragAtPixelRatioTwo(), testing::ExitedWithCode(0), "");
}

}  // namespace
