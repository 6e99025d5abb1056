/*
 * Checks which x and y limits are accepted, where they put the view, and how they bound later
 * zooming and panning. X limits belong to the subplot: they move every band, are kept for bands
 * plotted later, and need a plot on the top band first. Y limits belong to single bands and may be
 * set before any plot. Most tests plot 100 points whose values run from 10 to 16, so point i lies
 * at x = i * 0.01 and the first y view has whole-number edges. Refusals must leave both view and
 * stored limits untouched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "support/FrameBufferPixels.h"
#include "support/PlotterWidgets.h"

namespace {

// 100 points between 10 and 16: the first view fits y to [10, 16].
std::vector<float> ramp() {
    std::vector<float> values(100);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The remainder runs from 0 to 6, so the values are whole numbers from 10 to 16, which a
        // float holds exactly.
        values[i] = 10.0f + static_cast<float>(i % 7);
    }
    return values;
}

// Yields "d0" to "d99", which makes "d100" the first unknown date and the number in a date the
// same as its index.
std::vector<std::string> stringDates() {
    std::vector<std::string> dates;
    for (int i = 0; i < 100; ++i) {
        dates.push_back("d" + std::to_string(i));
    }
    return dates;
}

// Midnight UTC of each day from 1 January 1970: point 20 is 21 January and point 40 is 10
// February.
std::vector<TimePoint> dailyTimePoints() {
    std::vector<TimePoint> dates;
    for (int i = 0; i < 100; ++i) {
        dates.push_back(TimePoint(std::chrono::hours(24 * i)));
    }
    return dates;
}

// Index 0 is the top band. An index out of range throws from at().
LinkedSubplot& band(int index) { return *firstRenderManager().bands().at(static_cast<std::size_t>(index)); }

// A wheel step of d zooms by a factor of 1 + d.
CameraSettings exactWheelSteps() {
    CameraSettings settings;
    // For example, -0.75 gives a factor of 0.25 and a view four times as large, while 3.0 gives a
    // factor of 4 and cuts a height of 100 to 25.
    settings.wheelZoomSpeed = 1.0;
    return settings;
}

// Logical pixels of a drag that pans y by many times the view's height.
constexpr double kFarDrag = 1e5;

const Configs& subplotConfigs() { return firstSubplot().configs; }
const CanvasState& subplotState() { return canvasState(firstSubplot()); }

// The type is a parameter because setXLimits throws runtime_error when there is no plot and
// invalid_argument for bad values. Neither derives from the other, so a mix-up escapes the handler
// and fails the test.
template <typename Exception>
void expectRefusal(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), message);
    }
}

// The data cover one unit of x, so point 99 lies at 0.99.
constexpr double kStep = 0.01;  // the x spacing of 100 points

class XLimits : public testing::Test {
protected:
    Plotter plotter;
    const std::vector<float> values = ramp();
    const std::vector<std::string> strings = stringDates();
    const std::vector<TimePoint> times = dailyTimePoints();
};

TEST_F(XLimits, NeedAPlotOnTheTopBand) {
    // Only the bottom band gets a plot. The top band stays empty, and that alone is enough for the
    // refusal.
    plotter.addLinkedSubplot(0.3);
    plotter.line(values, std::nullopt, std::nullopt, 1);
    expectRefusal<std::runtime_error>([&] { plotter.setXLimits(10, 20); },
                                      "Cannot set x limits before a plot has been added to linked subplot 0.");
    EXPECT_FALSE(subplotState().xLimits().has_value());
}

struct RefusedXLimits {
    const char* name;
    std::optional<XLimit> min;
    std::optional<XLimit> max;
    std::string message;
};

// Adds the parameter through WithParamInterface, because XLimits already derives from
// testing::Test and TestWithParam would bring in that base a second time.
class RefusedXLimitsOnStringDates : public XLimits, public testing::WithParamInterface<RefusedXLimits> {};

TEST_P(RefusedXLimitsOnStringDates, ThrowAndLeaveTheViewAsItWas) {
    plotter.line(values, XDates(strings));
    // A reference to the live view, which is why the two edges are copied before the call.
    const Camera& camera = band(0).view();
    const double left = camera.left;
    const double right = camera.right;
    expectRefusal<std::invalid_argument>([&] { plotter.setXLimits(GetParam().min, GetParam().max); },
                                         GetParam().message);
    // Compared exactly, since a refused call should not have moved the view at all.
    EXPECT_EQ(camera.left, left);
    EXPECT_EQ(camera.right, right);
    EXPECT_FALSE(subplotState().xLimits().has_value());
}

const std::string kOrder = "The lower x limit must lie below the upper x limit.";

// The order check works on resolved positions. "d10" and 10 are the same point, an absent lower
// limit is point 0 and an absent upper one is point 99, so the last three cases all have equal
// ends. The byte C3 begins a UTF-8 sequence that is never completed, and the message shows it
// escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedXLimitsOnStringDates,
    testing::Values(
        RefusedXLimits{"UnknownDate", std::nullopt, "d100", "The x limit date \"d100\" is not among the x-axis dates."},
        RefusedXLimits{"UnknownDateWithInvalidUtf8", "d\xC3", std::nullopt,
                       "The x limit date \"d\\xC3\" is not among the x-axis dates."},
        RefusedXLimits{"TimePoint", TimePoint{}, std::nullopt,
                       "A time point x limit needs time point dates on the x axis."},
        RefusedXLimits{"LowerAboveUpper", 20, 10, kOrder},
        RefusedXLimits{"EqualAsDateAndIndex", "d10", 10, kOrder},
        RefusedXLimits{"UpperAtTheFirstPoint", std::nullopt, 0, kOrder},
        RefusedXLimits{"LowerAtTheLastPoint", "d99", std::nullopt, kOrder}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XLimits, DatesMustBeOfTheAxissKind) {
    plotter.line(values);
    expectRefusal<std::invalid_argument>([&] { plotter.setXLimits("d3", std::nullopt); },
                                         "A string x limit needs string or time point dates on the x axis.");

    // A second plotter with time point dates, where a string is accepted only if it reads as an
    // ISO date.
    Plotter timeAxis;
    timeAxis.line(values, XDates(times));
    expectRefusal<std::invalid_argument>(
        [&] { timeAxis.setXLimits(std::nullopt, "d3"); },
        "The x limit \"d3\" is not an ISO 8601 date or date-time such as 2024-03-01 or 2024-03-01T09:30.");
    // One hour after the epoch lies between points 0 and 1. A TimePoint has to match a date
    // exactly, whereas a date string may fall between two points.
    expectRefusal<std::invalid_argument>(
        [&] { timeAxis.setXLimits(TimePoint(std::chrono::hours(1)), std::nullopt); },
        "The x limit time point 3600000000000 ns after the epoch is not among the x-axis dates.");
}

TEST_F(XLimits, DateStringsOnTimePointsAreReadInTheAxissTimeZone) {
    plotter.line(values, XDates(times));
    XAxisSettings settings;
    settings.timeZone = "Asia/Tokyo";
    // The zone goes in before the limits, so that the strings below are read with it.
    plotter.setXAxisSettings(settings);
    // Midnight UTC is 9:00 in Tokyo: 1970-01-21 09:00 there is data point 20.
    plotter.setXLimits("1970-01-21T09:00", "1970-02-10");
    EXPECT_NEAR(band(0).view().left, 20 * kStep, 1e-12);
    EXPECT_NEAR(band(0).view().right, 40 * kStep, 1e-12);
    // One minute after point 20, so the lower edge moves up to point 21.
    plotter.setXLimits("1970-01-21T09:01", std::nullopt);
    EXPECT_NEAR(band(0).view().left, 21 * kStep, 1e-12) << "the first point at or after the limit";
}

// The expected edges are in view units, so point 40 is written as 40 * kStep.
struct AcceptedXLimits {
    const char* name;
    bool timePointDates;
    std::optional<XLimit> min;
    std::optional<XLimit> max;
    double left;
    double right;
};

class AcceptedXLimitsOnEveryBand : public XLimits, public testing::WithParamInterface<AcceptedXLimits> {};

TEST_P(AcceptedXLimitsOnEveryBand, SetTheViewAndTheBoundsOfEveryBand) {
    plotter.addLinkedSubplot(0.3);
    plotter.line(values, GetParam().timePointDates ? XDates(times) : XDates(strings));
    // The lower band is plotted without dates of its own and must still follow the limits given as
    // dates.
    plotter.line(values, std::nullopt, std::nullopt, 1);
    plotter.setXLimits(GetParam().min, GetParam().max);

    for (int i : {0, 1}) {
        EXPECT_NEAR(band(i).view().left, GetParam().left, 1e-12);
        EXPECT_NEAR(band(i).view().right, GetParam().right, 1e-12);
    }
    const std::optional<std::pair<double, double>>& limits = subplotState().xLimits();
    // Stops the test here if there are no limits, because the lines below dereference the
    // optional.
    ASSERT_TRUE(limits.has_value());
    EXPECT_NEAR(limits->first, GetParam().left, 1e-12);
    EXPECT_NEAR(limits->second, GetParam().right, 1e-12);
}

// Indices, unlike dates, may lie outside the data: -10 and 120 give a view from -0.1 to 1.2. An
// absent limit falls on the first or last point, so "d9" alone spans 0.09 to 0.99.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedXLimitsOnEveryBand,
    testing::Values(
        // The 10th data point to the end of the data.
        AcceptedXLimits{"StringDateAndTheEnd", false, "d9", std::nullopt, 9 * kStep, 99 * kStep},
        AcceptedXLimits{"StartAndIndex", false, std::nullopt, 40, 0.0, 40 * kStep},
        AcceptedXLimits{"IndicesBeyondTheData", false, -10, 120, -10 * kStep, 120 * kStep},
        AcceptedXLimits{"TimePoints", true, TimePoint(std::chrono::hours(24 * 20)), TimePoint(std::chrono::hours(24 * 40)),
                        20 * kStep, 40 * kStep},
        // Daily points from 1 January 1970, read on the axis's zone (UTC).
        AcceptedXLimits{"IsoDatesOnTimePoints", true, "1970-01-21", "1970-02-10", 20 * kStep, 40 * kStep}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XLimits, ReinitialiseTheXTicksForTheNewView) {
    plotter.line(values);
    const AxesObject& axes = band(0).ticks();
    // The spacing is a whole number of points: 150 / 8 = 18.75 is cut to 18.
    EXPECT_NEAR(axes.xTickSpacing, 18 * kStep, 1e-12) << "150 points in the first view, 8 ticks";
    plotter.setXLimits(9, std::nullopt);
    // Points 9 to 99 span 90 spacings, and 90 / 8 = 11.25 is cut to 11.
    EXPECT_NEAR(axes.xTickSpacing, 11 * kStep, 1e-12) << "90 points in view, 8 ticks";
}

TEST_F(XLimits, BoundZoomAndPan) {
    plotter.line(values);
    plotter.setCameraSettings(exactWheelSteps());
    const Camera& camera = band(0).view();
    // Zooms out by a factor of four about the middle, far enough to run into the bounds on both
    // sides.
    band(0).wheelZoom(-0.75, 0.5, std::nullopt);
    EXPECT_NEAR(camera.left, -0.75 * kStep, 1e-12) << "without limits the data and its padding bound the view";
    EXPECT_NEAR(camera.right, 99.75 * kStep, 1e-12) << "the padding after the newest point";

    plotter.setXLimits(10, 50);
    const double lowest = 9.5 * kStep;  // half a data step beyond each limit
    const double highest = 50.5 * kStep;
    // The 40 steps in view would grow to 160; the bounds cut them to 41, from 9.5 to 50.5.
    band(0).wheelZoom(-0.75, 0.5, std::nullopt);
    EXPECT_NEAR(camera.left, lowest, 1e-12);
    EXPECT_NEAR(camera.right, highest, 1e-12);

    // Zooms in by a factor of two, from 41 to 20.5 steps, to leave room for panning.
    band(0).wheelZoom(1.0, 0.5, std::nullopt);
    // A drag across the plotting width pans by the view's width.
    const double acrossView = camera.getPlotWidthPixels() / (firstRenderManager().viewport().pixelRatio() *
                                                             band(0).settings().camera.mousePanSpeed);
    for (int step = 0; step < 3; ++step) {
        band(0).panByDrag(-acrossView, 0.0, false);
    }
    EXPECT_NEAR(camera.right, highest, 1e-12);
    for (int step = 0; step < 3; ++step) {
        band(0).panByDrag(acrossView, 0.0, false);
    }
    EXPECT_NEAR(camera.left, lowest, 1e-12);
}

// One candle: its first and last data point coincide, so the absent limits
// reach half a spacing beyond it and the candle sits in the middle.
TEST(XLimitsOnOnePoint, AbsentLimitsSpanThePointWithItsPadding) {
    Plotter plotter;
    const std::vector<float> open{10.0f};
    const std::vector<float> high{14.0f};
    const std::vector<float> low{8.0f};
    const std::vector<float> close{13.0f};
    CandlestickSettings settings;
    // The candle closes at 13 after opening at 10, so it is drawn in the up colour, here pure red.
    settings.upColor = {1.0f, 0.0f, 0.0f};
    plotter.candlestick(open, high, low, close, settings);
    plotter.setXLimits(std::nullopt, std::nullopt);

    EXPECT_EQ(band(0).view().left, -0.5);
    EXPECT_EQ(band(0).view().right, 0.5);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    // The axis strips are taken off first, so the halves point at the middle of the plotting area.
    // There x is 0, and the middle of the 8 to 14 range is 11, inside the candle's body from 10 to
    // 13.
    const int plotWidth = frame.width - subplotState().yAxisStripPx();
    const int plotHeight = frame.height - subplotConfigs().plotOptions.xAxisMarginPx;
    const std::array<int, 4> centre = pixelAt(frame, plotWidth / 2, plotHeight / 2);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
}

TEST_F(XLimits, ABandPlottedLaterJoinsTheLimitedView) {
    plotter.addLinkedSubplot(0.3);
    plotter.line(values);
    plotter.setXLimits(10, 50);
    // The band was empty when the limits were set. Its first plot must take them over instead of
    // showing the usual first view.
    plotter.line(values, std::nullopt, std::nullopt, 1);
    EXPECT_NEAR(band(1).view().left, 10 * kStep, 1e-12);
    EXPECT_NEAR(band(1).view().right, 50 * kStep, 1e-12);
}

// The stored bound of an open side. For double, lowest() is the most negative value, while min()
// would be a tiny positive one.
constexpr double kOpenBelow = std::numeric_limits<double>::lowest();
constexpr double kOpenAbove = std::numeric_limits<double>::max();

// The first pair of results is the view's edges and the second the stored bounds. They differ when
// a side is open: its edge stays finite while its bound is an extreme double.
struct YLimitsCase {
    const char* name;
    std::optional<double> min;
    std::optional<double> max;
    double bottom;
    double top;
    double yMin;
    double yMax;
};

class YLimitsOnAPlottedBand : public testing::TestWithParam<YLimitsCase> {};

// From the view 10 to 16, a minimum of 2 moves only the lower edge. A minimum of 50 lies above the
// top edge, so the view keeps its height of 6 and becomes 50 to 56; a maximum of 5 gives -1 to 5
// in the same way.
TEST_P(YLimitsOnAPlottedBand, MoveTheBoundedEdgesAndKeepTheViewsHeightWhenOneCrosses) {
    Plotter plotter;
    const std::vector<float> values = ramp();
    plotter.line(values);
    plotter.setYLimits(GetParam().min, GetParam().max);

    const LinkedSubplot& b = band(0);
    EXPECT_EQ(b.settings().camera.yAxisMode, 2);
    EXPECT_EQ(b.settings().camera.yMin, GetParam().yMin);
    EXPECT_EQ(b.settings().camera.yMax, GetParam().yMax);
    EXPECT_NEAR(b.view().bottom, GetParam().bottom, 1e-9);
    EXPECT_NEAR(b.view().top, GetParam().top, 1e-9);
}

// The data span [10, 16], and so does the fit: whole numbers.
INSTANTIATE_TEST_SUITE_P(Cases, YLimitsOnAPlottedBand,
                         testing::Values(YLimitsCase{"Both", 0.0, 100.0, 0.0, 100.0, 0.0, 100.0},
                                         YLimitsCase{"MinOnly", 2.0, std::nullopt, 2.0, 16.0, 2.0, kOpenAbove},
                                         YLimitsCase{"MaxOnly", std::nullopt, 30.0, 10.0, 30.0, kOpenBelow, 30.0},
                                         YLimitsCase{"MinAboveTheView", 50.0, std::nullopt, 50.0, 56.0, 50.0,
                                                     kOpenAbove},
                                         YLimitsCase{"MaxBelowTheView", std::nullopt, 5.0, -1.0, 5.0, kOpenBelow, 5.0},
                                         YLimitsCase{"NeitherOpensBothSides", std::nullopt, std::nullopt, 10.0, 16.0,
                                                     kOpenBelow, kOpenAbove}),
                         [](const auto& info) { return std::string(info.param.name); });

class YLimitsThroughTheFirstPlot : public testing::TestWithParam<YLimitsCase> {};

TEST_P(YLimitsThroughTheFirstPlot, StillHoldOnceThePlotArrives) {
    Plotter plotter;
    // Set while the band is still empty. The plot then fits 10 to 16 and the limits are applied to
    // that fit, so a maximum of 12 leaves 10 to 12 and a minimum of 20 gives 20 to 26.
    plotter.setYLimits(GetParam().min, GetParam().max);
    const std::vector<float> values = ramp();
    plotter.line(values);

    const LinkedSubplot& b = band(0);
    EXPECT_EQ(b.settings().camera.yAxisMode, 2);
    EXPECT_DOUBLE_EQ(b.view().bottom, GetParam().bottom);
    EXPECT_DOUBLE_EQ(b.view().top, GetParam().top);
    // Ticks spaced for the data's span of 6 would be far too many for a view from 0 to 1000, so
    // the count shows that the spacing follows the limits.
    const int ticks = b.ticks().getNumTicksShown(TickAxis::Y);
    EXPECT_GE(ticks, b.settings().yAxis.minNumTicks) << "y ticks fit the limited view";
    EXPECT_LE(ticks, b.settings().yAxis.maxNumTicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, YLimitsThroughTheFirstPlot,
                         testing::Values(YLimitsCase{"Both", 0.0, 1000.0, 0.0, 1000.0, 0.0, 1000.0},
                                         YLimitsCase{"MaxInsideTheData", std::nullopt, 12.0, 10.0, 12.0, kOpenBelow,
                                                     12.0},
                                         YLimitsCase{"MinAboveTheData", 20.0, std::nullopt, 20.0, 26.0, 20.0,
                                                     kOpenAbove}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YLimits, HoldThroughALaterPlotToo) {
    Plotter plotter;
    const std::vector<float> values = ramp();
    plotter.line(values);
    plotter.setYLimits(0.0, 100.0);
    // A further plot on the same band must not fit the view to the data again.
    plotter.bar(values);
    EXPECT_EQ(band(0).view().bottom, 0.0);
    EXPECT_EQ(band(0).view().top, 100.0);
}

struct RefusedYLimits {
    const char* name;
    std::optional<double> min;
    std::optional<double> max;
    std::string message;
};

class RefusedYLimitsCall : public testing::TestWithParam<RefusedYLimits> {};

TEST_P(RefusedYLimitsCall, ThrowsAndLeavesTheBandAsItWas) {
    Plotter plotter;
    const std::vector<float> values = ramp();
    plotter.line(values);
    expectRefusal<std::invalid_argument>([&] { plotter.setYLimits(GetParam().min, GetParam().max, 0); },
                                         GetParam().message);
    // Mode 0 and the view from 10 to 16 are what the plot alone produces, so nothing of the
    // refused call has remained.
    EXPECT_EQ(band(0).settings().camera.yAxisMode, 0);
    EXPECT_DOUBLE_EQ(band(0).view().bottom, 10.0);
    EXPECT_DOUBLE_EQ(band(0).view().top, 16.0);
}

// Equal limits are refused as well as crossed ones, since a view between them would have no
// height. NaN is refused even when the other side is open.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedYLimitsCall,
    testing::Values(RefusedYLimits{"Equal", 5.0, 5.0, "The lower y limit 5 must be below the upper y limit 5."},
                    RefusedYLimits{"Crossed", 12.5, 3.0, "The lower y limit 12.5 must be below the upper y limit 3."},
                    RefusedYLimits{"NaN", std::nullopt, std::nan(""),
                                   "The y limits must be finite numbers within the range of float."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YLimits, BoundZoomAndPanOnEachSide) {
    Plotter plotter;
    const std::vector<float> values = ramp();
    plotter.line(values);
    plotter.setYLimits(0.0, 100.0);
    plotter.setCameraSettings(exactWheelSteps());
    const Camera& camera = band(0).view();

    // About the middle of the view, 50.
    band(0).wheelZoom(-0.75, std::nullopt, 0.5);
    EXPECT_EQ(camera.bottom, 0.0);
    EXPECT_EQ(camera.top, 100.0);
    // A factor of 4 cuts the height from 100 to 25.
    band(0).wheelZoom(3.0, std::nullopt, 0.5);
    EXPECT_EQ(camera.getViewHeight(), 25.0);
    // A positive drag moves the view up. It stops at the upper limit with its height of 25 intact,
    // so the bottom is at 75.
    band(0).panByDrag(0.0, kFarDrag, true);
    EXPECT_EQ(camera.top, 100.0);
    EXPECT_EQ(camera.bottom, 75.0);
    band(0).panByDrag(0.0, -kFarDrag, true);
    EXPECT_EQ(camera.bottom, 0.0);
    EXPECT_EQ(camera.top, 25.0);

    // Replaces both limits, not just the lower one: the old maximum of 100 is gone, and the last
    // drag can pass it.
    plotter.setYLimits(2.0, std::nullopt);
    band(0).panByDrag(0.0, -kFarDrag, true);
    EXPECT_EQ(camera.bottom, 2.0);
    band(0).panByDrag(0.0, kFarDrag, true);
    EXPECT_GT(camera.top, 100.0) << "no upper bound";
}

TEST(YLimits, ReachOneBandOrEveryAndRetickEveryBand) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.3);
    const std::vector<float> values = ramp();
    plotter.line(values, std::nullopt, std::nullopt, 0);
    plotter.line(values, std::nullopt, std::nullopt, 1);

    // The index -1 counts from the bottom and means band 1 here; band 0 stays pinned in mode 0.
    plotter.setYLimits(0.0, 1000.0, -1);
    EXPECT_EQ(band(0).settings().camera.yAxisMode, 0);
    EXPECT_EQ(band(1).settings().camera.yAxisMode, 2);
    const LinkedSubplot& limited = band(1);
    // The limited band needs new ticks, as those for a span of 6 would not suit one of 1000.
    const int ticks = limited.ticks().getNumTicksShown(TickAxis::Y);
    EXPECT_GE(ticks, limited.settings().yAxis.minNumTicks);
    EXPECT_LE(ticks, limited.settings().yAxis.maxNumTicks);

    // Without an index the limits reach both bands and replace the 0 to 1000 of band 1.
    plotter.setYLimits(-5.0, 50.0);
    EXPECT_EQ(band(0).settings().camera.yAxisMode, 2);
    EXPECT_EQ(band(0).view().bottom, -5.0);
    EXPECT_EQ(band(1).view().top, 50.0);
}

}  // namespace
