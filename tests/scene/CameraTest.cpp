/*
 * Checks how a camera turns clicks, drags, wheel steps and held keys into view limits, on an x
 * axis where point i of N lies at i/N and a y axis in data values. The CameraTest fixture builds
 * the camera over a band, feeds it a series, and lets a test write the limits directly when it
 * needs a known start. createCamera has to run before the other helpers, since they go through the
 * camera. Settings are shared: tests change them after the camera exists and expect its next call
 * to follow them. Parameterised fixtures run one check over a table of cases.
 */
#include "scene/Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

#include "scene/CameraInputs.h"
#include "scene/CanvasState.h"
#include "settings/Configs.h"
#include "scene/JointPlotData.h"
#include "support/FakeSeriesPlot.h"
#include "support/PlainBand.h"

namespace {

// A millionth of the 0.001 spacing of a 1000-point series, so a view that is off by even a small
// part of a point still fails.
constexpr double kEps = 1e-9;

class CameraTest : public testing::Test {
protected:
    // Settings start as a copy of the configured ones, so a test can change them without touching
    // configs. Calling this resets them, so changes belong after it.
    void createCamera(bool yAxisOnRight = true) {
        PlotOptions options;
        options.yAxisOnRight = yAxisOnRight;
        configs = std::make_unique<Configs>(options);
        state = std::make_unique<CanvasState>(*configs);
        settings = configs->cameraSettings;
        view = std::make_unique<Camera>(*configs, *state, settings, band);
    }

    Camera& camera() { return *view; }

    // Stores the values in the fixture before the plot is made, because the plot views that
    // storage. Call it once per test: a second call would replace the vector under the first plot.
    // It ends with setupView, so settings that shape the first view must be set before it, and
    // limits written by hand after it.
    void addSeries(std::vector<float> values) {
        series = std::move(values);
        band.plotData.addPlot(std::make_unique<FakeSeriesPlot>(series));
        camera().setupView();
    }

    // Point i has the value 100 + i, so y limits tell which points were used: 1000 points run from
    // 100 to 1099.
    void addRamp(int count) {
        std::vector<float> values(static_cast<std::size_t>(count));
        std::iota(values.begin(), values.end(), 100.0f);
        addSeries(std::move(values));
    }

    // Writes the limits directly, with no clamping or y fit, so a test can also start from a view
    // that input could not reach.
    void setView(double left, double right) {
        camera().left = left;
        camera().right = right;
    }

    void expectView(double left, double right) {
        EXPECT_NEAR(camera().left, left, kEps);
        EXPECT_NEAR(camera().right, right, kEps);
    }

    // Members are destroyed in reverse order, so the camera goes before the settings, state,
    // configs and band it was built from. Keep the order when adding a member.
    std::vector<float> series;  // viewed by the band's plot: outlives it
    PlainBand band;
    std::unique_ptr<Configs> configs;
    std::unique_ptr<CanvasState> state;
    BackendCameraSettings settings{};
    std::unique_ptr<Camera> view;
};

// left and right are the first view, resetRight the right edge after a reset. The left edge after
// a reset needs no field, as it is -0.75 / count in each case. newestRoomPoints counts point
// spacings, not x units.
struct InitialViewCase {
    const char* name;
    int count;
    bool yAxisOnRight;
    double left, right;
    double resetRight;
    double newestRoomPoints = 0.0;
    bool showShortSeriesWhole = false;
};

class CameraInitialView : public CameraTest, public testing::WithParamInterface<InitialViewCase> {};

// With 1000 points the newest lies at 0.999, so the first view is 0.849 to 0.999. Three points of
// room move it to 0.852 to 1.002: the view shifts and stays 150 points wide. With the axis on the
// left the view starts at 0 instead.
TEST_P(CameraInitialView, ShowsTheNewestPointsNextToTheAxis) {
    const InitialViewCase& c = GetParam();
    createCamera(c.yAxisOnRight);
    // Set before addRamp, whose setupView call builds the first view from these values.
    settings.newestRoomPoints = c.newestRoomPoints;
    settings.showShortSeriesWhole = c.showShortSeriesWhole;
    addRamp(c.count);
    expectView(c.left, c.right);
    camera().resetXAxis();
    expectView(-0.75 / c.count, c.resetRight);
}

// The first view is 150 points wide, with no room added: a shorter series
// leaves the far side empty. A reset shows all data with 0.75 spacings of
// room on either side, or the newest room asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraInitialView,
    testing::Values(InitialViewCase{"Thousand", 1000, true, 0.849, 0.999, 0.99975},
                    InitialViewCase{"Hundred", 100, true, -0.51, 0.99, 0.9975},
                    InitialViewCase{"ThousandAxisLeft", 1000, false, 0.0, 0.15, 0.99975},
                    InitialViewCase{"HundredAxisLeft", 100, false, 0.0, 1.5, 0.9975},
                    InitialViewCase{"ThousandWithRoom", 1000, true, 0.852, 1.002, 1.002, 3.0, true},
                    InitialViewCase{"HundredShownWhole", 100, true, -0.0075, 1.02, 1.02, 3.0, true},
                    InitialViewCase{"FullViewShownWhole", 150, true, -0.75 / 150, 152.0 / 150, 152.0 / 150, 3.0, true},
                    InitialViewCase{"HundredShownWholeAxisLeft", 100, false, -0.0075, 1.02, 1.02, 3.0, true},
                    InitialViewCase{"ThousandWithRoomAxisLeft", 1000, false, 0.0, 0.15, 1.002, 3.0, true},
                    InitialViewCase{"RoomBelowThePadding", 1000, true, 0.8495, 0.9995, 0.99975, 0.5, false},
                    InitialViewCase{"HundredWholeWithoutRoom", 100, true, -0.0075, 0.9975, 0.9975, 0.0, true}),
    [](const testing::TestParamInfo<InitialViewCase>& info) { return std::string(info.param.name); });

// After addRamp the x view covers just the newest 150 points, so a bottom of 100 shows that the
// reset reads the whole series and not the visible part.
TEST_F(CameraTest, ResetYShowsAllData) {
    createCamera();
    addRamp(1000);
    camera().resetYAxis();
    EXPECT_DOUBLE_EQ(camera().bottom, 100.0);
    EXPECT_DOUBLE_EQ(camera().top, 1099.0);
}

// An empty band has a point spacing of 0, so a step that divides by it would give infinity or NaN.
// Each input path is run once, and the limits must still be exactly 0 and 1.
TEST_F(CameraTest, BandWithoutPlotsKeepsTheUnitSquareWhateverTheInput) {
    createCamera();
    Camera& c = camera();
    const HeldMotion everything{true, true, true, true};
    c.wheelScrollZoom(480, 0.5, 0.5);
    c.storeViewClickPosition(0.3, 0.3);
    c.leftMouseMove(40, 25, true);
    c.rightMouseMove(-60, 10, true);
    c.stepX(everything);
    c.stepY(everything);
    c.resetXAxis();
    c.resetYAxis();
    c.setupView();
    EXPECT_EQ(c.left, 0.0);
    EXPECT_EQ(c.right, 1.0);
    EXPECT_EQ(c.bottom, 0.0);
    EXPECT_EQ(c.top, 1.0);
    EXPECT_EQ(c.tickIndexUnderMouse(0.7), 0);
    const glm::mat4 ndc = c.getNDCMatrix();
    EXPECT_TRUE(std::isfinite(ndc[0][0]) && std::isfinite(ndc[1][1]) && std::isfinite(ndc[3][1]));
}

TEST_F(CameraTest, WheelZoomInTheMiddleKeepsTheValueUnderTheMouse) {
    createCamera();
    addRamp(1000);
    setView(0.4, 0.6);
    const double before = camera().getXValueUnderMouse(0.3);
    camera().wheelScrollZoom(120, 0.3, std::nullopt);
    EXPECT_NEAR(camera().getXValueUnderMouse(0.3), before, kEps);
    EXPECT_NEAR(camera().getViewWidth(), 0.2 / 1.24, kEps);
}

// When a data edge is in view, that edge is the fixed point and not the mouse. The first zoom
// keeps 0.999 and narrows 0.15 to about 0.121, so the left edge moves in alone.
TEST_F(CameraTest, ZoomAtTheDataEndKeepsThatEdge) {
    createCamera();
    addRamp(1000);
    // The initial view touches the right end; the mouse is in the right part.
    camera().wheelScrollZoom(120, 0.995, std::nullopt);
    EXPECT_NEAR(camera().right, 0.999, kEps);
    EXPECT_NEAR(camera().getViewWidth(), 0.15 / 1.24, kEps);

    // Keyboard zoom (no mouse anchor) with only the left data edge in view.
    setView(-0.0005, 0.2);
    // A held key zooms by 1.025 per step: the width 0.2005 becomes about 0.1956, all of it taken
    // from the right side.
    camera().stepX(HeldMotion{.zoomIn = true});
    EXPECT_NEAR(camera().left, -0.0005, kEps);
    EXPECT_NEAR(camera().getViewWidth(), 0.2005 / 1.025, kEps);
}

// Points are 0.001 apart. Zooming 0.0015 by 4 would give 0.000375, so the width stops at 0.001 and
// a further zoom changes nothing. A view already below one step, here 0.0008, is left as it is
// rather than widened.
TEST_F(CameraTest, ZoomInStopsAtOneDataStep) {
    createCamera();
    addRamp(1000);
    setView(0.5, 0.5015);
    camera().zoomX(4.0, 0.5007, 0.5);
    EXPECT_NEAR(camera().getViewWidth(), 0.001, kEps) << "never narrower than one step";
    camera().zoomX(2.0, 0.5007, 0.5);
    EXPECT_NEAR(camera().getViewWidth(), 0.001, kEps);
    setView(0.5, 0.5008);
    camera().zoomX(1.5, 0.5004, 0.5);
    expectView(0.5, 0.5008);
}

class CameraAbsurdFactor : public CameraTest, public testing::WithParamInterface<double> {};

// Sends the factor in by three routes: as wheel speed, to zoomX and to zoomY. Unchecked, -5 would
// swap the edges, 0 would divide by zero, 1e9 would shrink a width of 0.2 to 2e-10, and NaN would
// spread to the limits.
TEST_P(CameraAbsurdFactor, NeverFlipsCollapsesOrPoisonsTheView) {
    createCamera();
    addRamp(1000);
    settings.yAxisMode = 2;
    // NaN stands for bounds not computed yet, so the y limits have to stay finite without usable
    // bounds too.
    settings.yMin = std::numeric_limits<double>::quiet_NaN();
    settings.yMax = std::numeric_limits<double>::quiet_NaN();
    setView(0.4, 0.6);
    camera().bottom = 300;
    camera().top = 500;
    settings.wheelZoomSpeed = GetParam();
    camera().wheelScrollZoom(120, 0.5, 0.5);
    camera().zoomX(GetParam(), 0.5, 0.5);
    camera().zoomY(GetParam(), 400);
    for (double limit : {camera().left, camera().right, camera().bottom, camera().top}) {
        EXPECT_TRUE(std::isfinite(limit));
    }
    EXPECT_GE(camera().getViewWidth(), 0.001 - kEps);
    EXPECT_GT(camera().getViewHeight(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Factors, CameraAbsurdFactor,
                         testing::Values(-5.0, 0.0, 1e-12, 1e9, std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN()));

// fitMargin is a share of the visible data's height; 0 selects rounding outwards to whole numbers
// instead.
struct YFitCase {
    const char* name;
    double fitMargin;
    double bottom, top;
};

class CameraYFit : public CameraTest, public testing::WithParamInterface<YFitCase> {};

TEST_P(CameraYFit, FitsYToTheVisibleData) {
    createCamera();
    settings.yFitMargin = GetParam().fitMargin;
    addSeries({0.2f, 0.7f, std::nanf(""), 0.5f});
    EXPECT_NEAR(camera().bottom, GetParam().bottom, 1e-6);
    EXPECT_NEAR(camera().top, GetParam().top, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Margins, CameraYFit,
                         testing::Values(YFitCase{"WholeNumbers", 0.0, 0.0, 1.0},
                                         YFitCase{"FivePercent", 0.05, 0.175, 0.725}),
                         [](const testing::TestParamInfo<YFitCase>& info) { return std::string(info.param.name); });

// Equal minimum and maximum would make a view of no height, and the y scale of the matrix,
// ndc[1][1], would divide by zero.
TEST_F(CameraTest, FlatDataGetsRoomAroundIt) {
    createCamera();
    addSeries(std::vector<float>(50, 5.0f));
    EXPECT_DOUBLE_EQ(camera().bottom, 4.95);
    EXPECT_DOUBLE_EQ(camera().top, 5.05);
    const glm::mat4 ndc = camera().getNDCMatrix();
    EXPECT_TRUE(std::isfinite(ndc[1][1]));
}

TEST_F(CameraTest, DataLimitsModeHoldsPanAndZoomInsideTheData) {
    createCamera();
    std::vector<float> values(200);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = 10.0f + static_cast<float>(i % 11);  // 10 .. 20
    }
    settings.yAxisMode = 1;
    settings.yMin = 9.5;
    settings.yMax = 20.5;
    addSeries(values);
    // Written after addSeries, since setupView would overwrite it. The view is 4 high within
    // bounds of 9.5 to 20.5.
    camera().bottom = 12;
    camera().top = 16;

    camera().panY(-2.0, false);
    EXPECT_DOUBLE_EQ(camera().bottom, 9.5);
    EXPECT_DOUBLE_EQ(camera().top, 13.5) << "the height stays when a bound is hit";
    camera().panY(5.0, false);
    EXPECT_DOUBLE_EQ(camera().top, 20.5);
    EXPECT_DOUBLE_EQ(camera().bottom, 16.5);

    // The view is 16.5 to 20.5 and 19 lies 0.625 of the way up. Doubling the height to 8 around it
    // gives 19 - 5 = 14 and 19 + 3 = 22, and 22 is cut to 20.5. Unlike a pan, the zoom does not
    // shift the other edge to keep the height.
    camera().zoomY(0.5, 19.0);  // zoom out: the top is cut, the bottom moves freely
    EXPECT_DOUBLE_EQ(camera().top, 20.5);
    EXPECT_DOUBLE_EQ(camera().bottom, 14.0);
}

struct ResetCase {
    const char* name;
    double yMin, yMax;
    double bottom, top;
};

class CameraResetY : public CameraTest, public testing::WithParamInterface<ResetCase> {};

// Each bound falls back on its own: with a lower bound of 120 and an open upper one, the view runs
// from 120 to the data's maximum of 149.
TEST_P(CameraResetY, OpenOrUnknownBoundsFallBackToTheData) {
    createCamera();
    settings.yAxisMode = 2;
    settings.yMin = GetParam().yMin;
    settings.yMax = GetParam().yMax;
    addRamp(50);  // 100 .. 149
    camera().resetYAxis();
    EXPECT_DOUBLE_EQ(camera().bottom, GetParam().bottom);
    EXPECT_DOUBLE_EQ(camera().top, GetParam().top);
}

// NaN marks a bound that was never computed; the largest double, negated for the lower bound,
// marks one left open.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kMax = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Bounds, CameraResetY,
    testing::Values(ResetCase{"BothSet", 90, 200, 90, 200}, ResetCase{"NeverComputed", kNaN, kNaN, 100, 149},
                    ResetCase{"OnlyLower", 120, kMax, 120, 149}, ResetCase{"OnlyUpper", -kMax, 130, 100, 130}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// The factor 1.6 narrows 0.2 to 0.125 around the middle, giving 0.4375 to 0.5625. Without the cap,
// 100 pixels would zoom by 2.2.
TEST_F(CameraTest, RightDragZoomsByCappedSteps) {
    createCamera();
    addRamp(1000);
    setView(0.4, 0.6);
    camera().storeViewClickPosition(0.5, 0.5);
    camera().rightMouseMove(100, 0, false);  // shortened to 50: factor 1 + 50 * 0.012
    EXPECT_NEAR(camera().getViewWidth(), 0.2 / 1.6, kEps);
    EXPECT_NEAR((camera().left + camera().right) / 2, 0.5, kEps);
}

// Dragging right moves the view towards older points: 0.2 * 0.07 = 0.014, so the view becomes
// 0.386 to 0.586. The 750 is the 800-pixel canvas less the 50-pixel axis strip.
TEST_F(CameraTest, LeftDragPansByThePlottingWidth) {
    createCamera();
    addRamp(1000);
    setView(0.4, 0.6);
    camera().leftMouseMove(75, 0, false);  // 75 px of 750: 0.7 * 0.1 of the view
    expectView(0.4 - 0.2 * 0.07, 0.6 - 0.2 * 0.07);
}

// The drag comes in logical pixels: at twice the pixel density (1600 device
// pixels across, a 100-pixel strip) 75 of them are still a tenth of the
// plotting columns. Reading the logical strip off the device width panned
// about half as far.
TEST_F(CameraTest, LeftDragPansTheSameShareAtPixelRatioTwo) {
    band.canvas = {1600.0, 1200.0, 2.0, 1.0};
    createCamera();
    addRamp(1000);
    setView(0.4, 0.6);
    camera().leftMouseMove(75, 0, false);
    expectView(0.4 - 0.2 * 0.07, 0.6 - 0.2 * 0.07);
    // This width is in device pixels, 1600 - 2 * 50, while the drag above is measured against 750
    // logical ones.
    EXPECT_DOUBLE_EQ(camera().getPlotWidthPixels(), 1500.0);
}

// The right bound is the newest point at 0.999 plus 0.75 spacings, or plus the room asked for when
// that is set. The left bound keeps its 0.75 spacings either way. Stopping shifts the view and
// keeps its width.
TEST_F(CameraTest, PanStopsAtTheDataEdgeWithItsPadding) {
    createCamera();
    addRamp(1000);
    setView(0.8, 0.99);
    camera().panX(0.5);  // may overshoot once ...
    camera().panX(0.5);  // ... and snaps back to the bound
    EXPECT_NEAR(camera().right, 0.999 + 0.00075, kEps) << "the padding after the newest point";
    EXPECT_NEAR(camera().getViewWidth(), 0.19, kEps);
    settings.newestRoomPoints = 3.0;
    camera().panX(0.5);
    camera().panX(0.5);
    EXPECT_NEAR(camera().right, 0.999 + 0.003, kEps) << "the room asked for after the newest point";
    setView(0.0, 0.1);
    camera().panX(-1.0);
    camera().panX(-1.0);
    EXPECT_NEAR(camera().left, -0.00075, kEps);
}

// Positions beyond the data clamp to the first or last index, and NaN reads as 0, so the result
// can index the series. Inside the data the nearest point wins: 50.4 gives 50 and 50.6 gives 51.
TEST_F(CameraTest, ValuesUnderTheMouseStayInsideTheData) {
    createCamera();
    addRamp(100);
    setView(-0.2, 1.3);
    EXPECT_EQ(camera().tickIndexUnderMouse(0.0), 0);
    EXPECT_EQ(camera().tickIndexUnderMouse(1.0), 99);
    EXPECT_EQ(camera().tickIndexUnderMouse(std::nan("")), 0);
    setView(0.0, 1.0);
    EXPECT_EQ(camera().tickIndexUnderMouse(0.504), 50);
    EXPECT_EQ(camera().tickIndexUnderMouse(0.506), 51);
}

// x and y are the keys held for each axis. An empty motion must leave its axis unmoved, which the
// unchanged limits in each case check.
struct KeyCase {
    const char* name;
    HeldMotion x, y;
    double left, right, bottom, top;
};

class CameraKey : public CameraTest, public testing::WithParamInterface<KeyCase> {};

// From x in [0.4, 0.6] and y in [300, 500], with y free (user limits mode).
TEST_P(CameraKey, HeldKeyMovesTheViewOneStep) {
    createCamera();
    settings.yAxisMode = 2;
    settings.yMin = std::numeric_limits<double>::lowest();
    settings.yMax = std::numeric_limits<double>::max();
    addRamp(1000);
    setView(0.4, 0.6);
    camera().bottom = 300;
    camera().top = 500;

    camera().stepX(GetParam().x);
    camera().stepY(GetParam().y);
    EXPECT_NEAR(camera().left, GetParam().left, kEps);
    EXPECT_NEAR(camera().right, GetParam().right, kEps);
    EXPECT_NEAR(camera().bottom, GetParam().bottom, 1e-6);
    EXPECT_NEAR(camera().top, GetParam().top, 1e-6);
}

// The y step is scaled by the plotting area's 750 by 575 pixels, so that it covers as many pixels
// as an x step: about 0.913 for a height of 200.
const double kYPanStep = 0.0035 * 200 * (750.0 / 575.0);  // pan step of the view height, times the aspect ratio

// An x pan step is 0.0035 * 0.2 = 0.0007. Zooming out divides by 0.975, not by 1 / 1.025, so one
// step in and one step out do not return exactly to the start.
INSTANTIATE_TEST_SUITE_P(
    Keys, CameraKey,
    testing::Values(KeyCase{"XBack", {.back = true}, {}, 0.3993, 0.5993, 300, 500},
                    KeyCase{"XForward", {.forward = true}, {}, 0.4007, 0.6007, 300, 500},
                    KeyCase{"XZoomIn", {.zoomIn = true}, {}, 0.5 - 0.1 / 1.025, 0.5 + 0.1 / 1.025, 300, 500},
                    KeyCase{"XZoomOut", {.zoomOut = true}, {}, 0.5 - 0.1 / 0.975, 0.5 + 0.1 / 0.975, 300, 500},
                    KeyCase{"YForward", {}, {.forward = true}, 0.4, 0.6, 300 + kYPanStep, 500 + kYPanStep},
                    KeyCase{"YBack", {}, {.back = true}, 0.4, 0.6, 300 - kYPanStep, 500 - kYPanStep},
                    KeyCase{"YZoomIn", {}, {.zoomIn = true}, 0.4, 0.6, 400 - 100 / 1.025, 400 + 100 / 1.025},
                    KeyCase{"YZoomOut", {}, {.zoomOut = true}, 0.4, 0.6, 400 - 100 / 0.975, 400 + 100 / 0.975}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// zoomX takes the factor, the x value to hold and that value's share of the view width. Edge
// anchoring ignores the last two and keeps 0.6, next to the right-hand axis. Mouse anchoring holds
// 0.45 at a quarter of the new width 0.1: 0.45 - 0.025 = 0.425.
TEST_F(CameraTest, EdgeAnchoringKeepsTheAxisSideEdge) {
    createCamera();
    addRamp(1000);
    settings.zoomFromEdge = true;
    setView(0.4, 0.6);
    camera().zoomX(2.0, 0.45, 0.25);
    expectView(0.5, 0.6);

    // The toggle makes edge anchoring the rule and the switch key the exception.
    settings.zoomFromEdge = false;
    settings.zoomFromEdgeToggle = true;
    setView(0.4, 0.6);
    camera().zoomX(2.0, 0.45, 0.25);
    expectView(0.5, 0.6);
    camera().fixZoomToEdge(true, false);
    setView(0.4, 0.6);
    camera().zoomX(2.0, 0.45, 0.25);
    expectView(0.425, 0.525);
}

// User limits replace the data's ends as bounds, with half a spacing (0.0005) of padding instead
// of 0.75.
TEST_F(CameraTest, UserXLimitsBoundZoomAndPan) {
    createCamera();
    addRamp(1000);
    state->setXLimits(0.2, 0.5);
    setView(0.3, 0.4);
    camera().zoomX(0.25, 0.35, 0.5);  // would show [0.15, 0.55]
    expectView(0.2 - 0.0005, 0.5 + 0.0005);

    setView(0.4, 0.45);
    camera().panX(2.0);
    camera().panX(2.0);
    EXPECT_NEAR(camera().right, 0.5005, kEps);
}

// The second argument tells that a drag is under way. While it is true, releasing the key must not
// change the anchor in the middle of the movement; ending the drag clears the mode.
TEST_F(CameraTest, ZoomSwitchOutlastsItsKeyUntilTheDragEnds) {
    createCamera();
    camera().fixZoomToEdge(true, false);
    EXPECT_TRUE(camera().zoomSwitchedMode);
    camera().fixZoomToEdge(false, true);  // key released mid-drag
    EXPECT_TRUE(camera().zoomSwitchedMode);
    camera().ensureZoomSwitchedModeOff();  // drag ends
    EXPECT_FALSE(camera().zoomSwitchedMode);
}

}  // namespace
