#include "axes/AxesObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/PlottedBand.h"
#include "support/PlotterWidgets.h"
#include "support/TickedView.h"

namespace {

using testing::ElementsAreArray;

// Stands for a view edge that cannot be measured; any height computed from it is NaN as well.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

LinkedSubplot& bandAt(std::size_t index) { return firstRenderManager().band(index); }

// The view the first plot of 150 points had before it got room around the
// data: 150 points ending at the newest next to a right-hand y axis, or
// starting at the oldest next to a left-hand one, and y from 0 to 100.
std::pair<double, double> firstViewInPoints(int count) {
    const double first = firstRenderManager().configs().plotOptions.yAxisOnRight ? count - 151.0 : 0.0;
    return {first, first + 150.0};
}

// A band's ticks set up for that view, as its first plot sets them up.
void showFirstView(TickedView& ticks) {
    const auto [first, last] = firstViewInPoints(ticks.shown().numDatapoints);
    ticks.show(first * ticks.delta(), last * ticks.delta(), 0.0, 100.0);
    ticks.initTicks();
}

void giveFirstPlotShowingAll(LinkedSubplot& band, const std::vector<float>& values) {
    const auto [first, last] = firstViewInPoints(static_cast<int>(values.size()));
    giveFirstPlotInView(band, values, first, last, 0.0, 100.0);
}

LinkedSubplot& topBand() { return bandAt(0); }

// The ticks of the top band, over a series of count points.
struct TopTicks {
    explicit TopTicks(int count, PlotterArgs args = {}) : plotter(args), ticks(topBand(), count) {
        showFirstView(ticks);
    }

    Plotter plotter;
    TickedView ticks;
};

PlotterArgs withYAxisOnRight(bool onRight) {
    PlotterArgs args;
    args.yAxisOnRight = onRight;
    return args;
}

// 50 everywhere but a 0 and a 100 just inside the right end, so the first view
// with the y axis on the right spans [0, 100].
std::vector<float> zeroToHundred(int count) {
    // The count must be at least 10, or the unsigned subtractions below wrap around and write
    // outside the vector. For 1000 values the 0 lands at index 990 and the 100 at 991.
    std::vector<float> values(static_cast<std::size_t>(count), 50.0f);
    values[values.size() - 10] = 0.0f;
    values[values.size() - 9] = 100.0f;
    return values;
}

double inPoints(const TickedView& ticks, double x) { return x / ticks.delta(); }

// The view moved past the data, its width kept.
void showRightEdgeAt(TickedView& ticks, double rightEdgePoints) {
    const double right = rightEdgePoints * ticks.delta();
    ticks.showX(right - ticks.shown().width(), right);
}

// isfinite turns down NaN and both infinities, but says nothing about the size or sign of the
// spacing. Tests that care about those compare the spacing or the tick count as well.
void expectUsableYTicks(const AxesObject& axes) {
    EXPECT_TRUE(axes.hasYTicks());
    EXPECT_TRUE(std::isfinite(axes.yTickSpacing));
    EXPECT_TRUE(std::isfinite(axes.yTickStart));
}

TEST(XTicks, StartAtWholePointsWithTheAnchorNextToTheYAxis) {
    struct Case {
        bool yAxisOnRight;
        int numDatapoints;
        int anchorIndex;  // after the first frame's update
    };
    for (const Case& c : {Case{true, 1000, 982}, Case{false, 1000, 0}, Case{true, 100, 82}}) {
        TopTicks top(c.numDatapoints, withYAxisOnRight(c.yAxisOnRight));
        TickedView& ticks = top.ticks;
        // The first view shows 150 points: 150 / 8 ticks, rounded down.
        EXPECT_DOUBLE_EQ(inPoints(ticks, ticks.axes().xTickSpacing), 18.0) << c.numDatapoints;
        ticks.updateXTicks();
        EXPECT_DOUBLE_EQ(inPoints(ticks, ticks.axes().xTickStart), c.anchorIndex) << c.numDatapoints;
    }
}

TEST(YTicks, StartFromTheRoundSpacingOfTheFirstView) {
    TopTicks top(150);
    EXPECT_DOUBLE_EQ(top.ticks.axes().yTickStart, 0.0);
    EXPECT_DOUBLE_EQ(top.ticks.axes().yTickSpacing, 9.0);
}

TEST(YTicks, EmptyAndInvertedViewsAreWidenedBeforeTheSearch) {
    struct View {
        double bottom;
        double top;
    };
    TopTicks top(150);
    TickedView& ticks = top.ticks;
    // Flat data at any scale, and a lower user limit above the view's top.
    for (const View& view : {View{5, 5}, View{0, 0}, View{1e9, 1e9}, View{-1e-7, -1e-7}, View{200, 100},
                             View{1e15, 1e15 + 0.1}}) {
        ticks.showY(view.bottom, view.top);
        ticks.axes().initYTicks();
        expectUsableYTicks(ticks.axes());
    }
}

TEST(YTicks, ViewsThatCannotBeMeasuredKeepTheTicksTheBandHad) {
    struct View {
        double bottom;
        double top;
    };
    TopTicks top(150);
    TickedView& ticks = top.ticks;
    for (const View& view : {View{kNaN, 5}, View{0, kInf}, View{-1.7e308, 1.7e308}}) {
        ticks.showY(view.bottom, view.top);
        ticks.axes().initYTicks();
        EXPECT_DOUBLE_EQ(ticks.axes().yTickStart, 0.0);
        EXPECT_DOUBLE_EQ(ticks.axes().yTickSpacing, 9.0);
    }
}

struct BandCase {
    double heightProportion;
    double bottom;
    double top;
};

std::ostream& operator<<(std::ostream& out, const BandCase& v) {
    return out << "band " << v.heightProportion << " view [" << v.bottom << ", " << v.top << "]";
}

class YTickCount : public testing::TestWithParam<BandCase> {};

TEST_P(YTickCount, StaysWithinTheBandsBoundsFromTheFirstFrame) {
    const BandCase& v = GetParam();
    Plotter plotter;
    if (v.heightProportion < 1.0) {
        plotter.addLinkedSubplot(v.heightProportion);
    }
    // The band's own tick bounds, which a short band lowers, and its place.
    TickedView ticks(bandAt(v.heightProportion < 1.0 ? 1 : 0), 150);
    showFirstView(ticks);
    ticks.showY(v.bottom, v.top);
    ticks.axes().initYTicks();
    ticks.updateYTicks();
    expectUsableYTicks(ticks.axes());
    const int shown = ticks.axes().getNumTicksShown(TickAxis::Y);
    EXPECT_GE(shown, ticks.yAxis().minNumTicks);
    EXPECT_LE(shown, ticks.yAxis().maxNumTicks);
}

std::vector<BandCase> bandViews() {
    std::vector<BandCase> views;
    for (const double height : {1.0, 0.5, 0.2}) {
        for (const auto& [bottom, top] : std::vector<std::pair<double, double>>{
                 {0, 1e-6}, {3e-6, 7.7e-6}, {0, 1}, {-0.3, 0.3}, {0, 108.9}, {0, 99}, {12, 57},
                 {1e9, 1e9 + 13}, {-2e5, 7e8}, {0, 1e9}, {123.4, 98765.4}}) {
            views.push_back({height, bottom, top});
        }
    }
    return views;
}

INSTANTIATE_TEST_SUITE_P(FullAndReducedBands, YTickCount, testing::ValuesIn(bandViews()));

TEST(TickZoom, XSpacingDoublesAndHalvesByWholePointsNeverBelowOne) {
    struct Step {
        double viewPoints;  // the view's width; its right edge stays on the last point
        double spacingPoints;
    };
    TopTicks top(1000);
    TickedView& ticks = top.ticks;
    const double right = ticks.shown().right;
    for (const Step& step : {Step{150, 18}, Step{300, 36}, Step{1200, 144}, Step{150, 18}, Step{39.5, 4},
                             Step{9.5, 1}, Step{3.5, 1}}) {
        ticks.showX(right - step.viewPoints * ticks.delta(), right);
        ticks.updateXTicks();
        EXPECT_DOUBLE_EQ(inPoints(ticks, ticks.axes().xTickSpacing), step.spacingPoints) << step.viewPoints;
        // The anchor stays on a data point.
        const double anchor = inPoints(ticks, ticks.axes().xTickStart);
        EXPECT_NEAR(anchor, std::round(anchor), 1e-6) << step.viewPoints;
    }
}

TEST(TickZoom, YSpacingDoublesAndHalvesUntilTheCountFits) {
    struct Step {
        double bottom;
        double top;
        double spacing;
    };
    TopTicks top(150);
    TickedView& ticks = top.ticks;
    for (const Step& step : {Step{0, 100, 9}, Step{0, 400, 36}, Step{0, 10, 1.125}, Step{0, 1e6, 147456}}) {
        ticks.showY(step.bottom, step.top);
        ticks.updateYTicks();
        EXPECT_DOUBLE_EQ(ticks.axes().yTickSpacing, step.spacing) << step.top;
    }
}

TEST(TickZoom, AResetOfMillionsOfPointsFitsTheCountInOneFrame) {
    TopTicks top(3'000'000);
    TickedView& ticks = top.ticks;
    // The view a reset gives a band of that many points.
    const std::vector<float> values = zeroToHundred(3'000'000);
    LinkedSubplot& band = topBand();
    giveFirstPlot(band, values);
    band.apply(ViewCommand::reset, false);
    ticks.showX(band.view().left, band.view().right);
    ticks.updateXTicks();
    const int shown = ticks.axes().getNumTicksShown(TickAxis::XRight);
    EXPECT_GE(shown, ticks.xAxis().minNumTicks);
    EXPECT_LE(shown, ticks.xAxis().maxNumTicks);
}

TEST(TickPan, TheXAnchorJumpsToTheLastTickInViewInOneFrame) {
    struct Pan {
        double shiftPoints;
        double anchorIndex;
    };
    for (const Pan& pan : {Pan{0, 982}, Pan{-16.5, 982}, Pan{-18.5, 964}, Pan{-500, 496}, Pan{300, 1288}}) {
        TopTicks top(1000);
        TickedView& ticks = top.ticks;
        const double shift = pan.shiftPoints * ticks.delta();
        ticks.showX(ticks.shown().left + shift, ticks.shown().right + shift);
        ticks.axes().updateXTicksPan();
        EXPECT_NEAR(inPoints(ticks, ticks.axes().xTickStart), pan.anchorIndex, 1e-9) << pan.shiftPoints;
    }
}

TEST(TickPan, TheYAnchorJumpsToTheLowestTickInViewInOneFrame) {
    struct Pan {
        double bottom;
        double anchor;
    };
    TopTicks top(150);
    TickedView& ticks = top.ticks;
    for (const Pan& pan : {Pan{0, 0}, Pan{100.5, 108}, Pan{-50, -45}, Pan{9e5, 9e5}, Pan{4.5, 9}}) {
        const double height = ticks.shown().height();
        ticks.showY(pan.bottom, pan.bottom + height);
        ticks.axes().updateYTicksPan();
        EXPECT_NEAR(ticks.axes().yTickStart, pan.anchor, 1e-9) << pan.bottom;
    }
}

TEST(TickSetup, BandsWithoutPlotsHaveNoTicksUntilTheirFirstPlot) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.5);
    const std::vector<float> values = zeroToHundred(150);
    giveFirstPlotShowingAll(bandAt(1), values);
    plotter._grabFrameBuffer(0, 0);
    EXPECT_FALSE(bandAt(0).ticks().hasXTicks());
    EXPECT_FALSE(bandAt(0).ticks().hasYTicks());
    EXPECT_TRUE(bandAt(1).ticks().hasXTicks());
    EXPECT_TRUE(bandAt(1).ticks().hasYTicks());
}

TEST(Gridlines, ToggleSwitchesBothAxesOfTheBand) {
    Plotter plotter;
    LinkedSubplot& band = topBand();
    for (const bool shown : {false, true, false}) {
        band.toggleGridlines();
        EXPECT_EQ(band.settings().xAxis.showGridlines, shown);
        EXPECT_EQ(band.settings().yAxis.showGridlines, shown);
    }
}

TEST(YTickLabels, ShowTheConfiguredDecimals) {
    struct Case {
        std::optional<int> decimals;
        std::vector<std::string> firstLabels;
        std::string lastLabel;
    };
    TopTicks top(150);
    TickedView& ticks = top.ticks;
    // The label of the tick at 0 would be cut by the band's bottom edge.
    for (const Case& c : {Case{2, {"", "9.00", "18.00"}, "99.00"}, Case{0, {"", "9", "18"}, "99"},
                          Case{5, {"", "9.00000", "18.00000"}, "99.00000"},
                          // Unset decimals fall back to the y axis's default.
                          Case{std::nullopt, {"", "9.00", "18.00"}, "99.00"}}) {
        ticks.yAxis().tickLabelDecimalPlaces = c.decimals;
        const std::vector<std::string> labels = ticks.axes().yTickLabelTexts();
        ASSERT_EQ(labels.size(), 12u);
        EXPECT_THAT(std::vector(labels.begin(), labels.begin() + 3), ElementsAreArray(c.firstLabels));
        EXPECT_EQ(labels.back(), c.lastLabel);
    }
}

TEST(YTickLabels, ZeroReachedThroughRoundingHasNoSign) {
    TopTicks top(150);
    TickedView& ticks = top.ticks;
    ticks.showY(-0.9, 2.35);
    // -0.9 + 3 * 0.3 is a little below zero in floating point.
    ticks.axes().yTickStart = -0.9;
    ticks.axes().yTickSpacing = 0.3;
    // The lowest tick sits on the band's bottom edge, which would cut its label.
    EXPECT_THAT(ticks.axes().yTickLabelTexts(), ElementsAreArray({"", "-0.60", "-0.30", "0.00", "0.30", "0.60",
                                                                "0.90", "1.20", "1.50", "1.80", "2.10"}));
}

std::vector<std::string> prefixed(const std::string& prefix, int count) {
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) {
        labels.push_back(prefix + std::to_string(i));
    }
    return labels;
}

// XDates can refer to a caller's vector instead of owning one, so the dates live at namespace
// scope and outlast the test parameters made from them.
const std::vector<std::string> kStringDates = prefixed("d", 1000);

std::vector<TimePoint> dailyFrom2024(int count) {
    using namespace std::chrono;
    std::vector<TimePoint> dates;
    for (int i = 0; i < count; ++i) {
        // The index is the number of days after 1 January 2024, at midnight UTC. As 2024 is a leap
        // year, index 60 is 1 March and index 982 is 9 September 2026.
        dates.push_back(TimePoint{sys_days{year{2024} / 1 / 1}.time_since_epoch() + days{i}});
    }
    return dates;
}

const std::vector<TimePoint> kDailyDates = dailyFrom2024(1000);

struct XLabelCase {
    const char* kind;
    // Without dates the band is plotted by index alone and the labels are the indices themselves.
    std::optional<XDates> dates;
    std::vector<std::string> labels;
};

std::ostream& operator<<(std::ostream& out, const XLabelCase& c) { return out << c.kind; }

class XTickLabels : public testing::TestWithParam<XLabelCase> {};

TEST_P(XTickLabels, NameTheDataPointsOfTheTicksFromTheAnchor) {
    const XLabelCase& c = GetParam();
    Plotter plotter;
    if (c.dates) {
        firstRenderManager().sharedXData().handleNewXDataVector(*c.dates);
    }
    TickedView ticks(topBand(), 1000);
    showFirstView(ticks);
    ticks.updateXTicks();
    EXPECT_THAT(ticks.axes().xTickLabelTexts(), ElementsAreArray(c.labels));
}

// The kinds share the same ticks, from 982 down to 856 in steps of 18; the next, 838, is left of
// the view's edge at 849. The kind also becomes part of the test's name, so it must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    DateKinds, XTickLabels,
    testing::Values(XLabelCase{"Index", std::nullopt, {"982", "964", "946", "928", "910", "892", "874", "856"}},
                    XLabelCase{"Strings", kStringDates,
                               {"d982", "d964", "d946", "d928", "d910", "d892", "d874", "d856"}},
                    // Every 18 days, right to left, from 9 September to 6 May 2026: a
                    // tick whose left neighbour lies in the month before names its
                    // month, the leftmost month and year.
                    XLabelCase{"TimePoints", kDailyDates,
                               {"Sep", "22", "Aug", "Jul", "29", "Jun", "24", "May 2026"}}),
    [](const testing::TestParamInfo<XLabelCase>& info) { return std::string(info.param.kind); });

TEST(XTickLabelAlignment, TicksOutsideTheDataGetEmptyLabelsAndTheOthersStayOnTheirTicks) {
    struct Case {
        bool yAxisOnRight;
        double rightEdgePoints;  // of the view, moved past the data
        std::vector<std::string> labels;
    };
    for (const Case& c : {Case{true, 120, {"", "", "82", "64", "46", "28", "10", "", ""}},
                          Case{false, 150, {"0", "18", "36", "54", "72", "90", "", "", ""}}}) {
        TopTicks top(100, withYAxisOnRight(c.yAxisOnRight));
        TickedView& ticks = top.ticks;
        showRightEdgeAt(ticks, c.rightEdgePoints);
        ticks.updateXTicks();
        EXPECT_THAT(ticks.axes().xTickLabelTexts(), ElementsAreArray(c.labels)) << c.yAxisOnRight;
    }
}

TEST(XTickLabelAlignment, TimePointLabelsLandOnTheirTicksPastTheData) {
    Plotter plotter;
    const std::vector<TimePoint> dates = dailyFrom2024(100);
    firstRenderManager().sharedXData().handleNewXDataVector(dates);
    TickedView ticks(topBand(), 100);
    showFirstView(ticks);
    showRightEdgeAt(ticks, 120);
    ticks.updateXTicks();
    // Days 82, 64, 46, 28 and 10 of 2024 (23 March to 11 January), every 18
    // days right to left: the leftmost names month and year, a new month its name.
    EXPECT_THAT(ticks.axes().xTickLabelTexts(),
                ElementsAreArray({"", "", "23", "Mar", "Feb", "29", "Jan 2024", "", ""}));
}

TEST(XTickLabelAlignment, TimeLabelsThePlotEdgeWouldCutAreLeftOutAndTheNextCarriesTheContext) {
    Plotter plotter(withYAxisOnRight(false));
    const std::vector<TimePoint> dates = dailyFrom2024(100);
    firstRenderManager().sharedXData().handleNewXDataVector(dates);
    TickedView ticks(topBand(), 100);
    showFirstView(ticks);
    ticks.updateXTicks();
    // The first tick, on 1 January, lies too near the left edge for "Jan 2024".
    const std::vector<std::string> labels = ticks.axes().xTickLabelTexts();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "");
    EXPECT_EQ(labels[1], "Jan 2024");
    EXPECT_EQ(labels[2], "Feb");
    EXPECT_THAT(labels, testing::Not(testing::Contains("-")));
}
}  // namespace
