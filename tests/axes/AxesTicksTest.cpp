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

#include "support/BandInternals.h"
#include "support/PlottedBand.h"
#include "support/PlotterWidgets.h"

namespace {

using testing::ElementsAreArray;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

LinkedSubplot& bandAt(std::size_t index) { return *firstRenderManager().linkedSubplots[index]; }

// The view the first plot of 150 points had before it got room around the
// data: 150 points ending at the newest next to a right-hand y axis, or
// starting at the oldest next to a left-hand one, and y from 0 to 100.
void giveFirstPlotShowingAll(LinkedSubplot& band, const std::vector<float>& values) {
    const double count = static_cast<double>(values.size());
    const double first = firstRenderManager().configs.plotOptions.yAxisOnRight ? count - 151.0 : 0.0;
    giveFirstPlotInView(band, values, first, first + 150.0, 0.0, 100.0);
}
LinkedSubplot& topBand() { return bandAt(0); }

PlotterArgs withYAxisOnRight(bool onRight) {
    PlotterArgs args;
    args.yAxisOnRight = onRight;
    return args;
}

// 50 everywhere but a 0 and a 100 just inside the right end, so the first view
// with the y axis on the right spans [0, 100].
std::vector<float> zeroToHundred(int count) {
    std::vector<float> values(static_cast<std::size_t>(count), 50.0f);
    values[values.size() - 10] = 0.0f;
    values[values.size() - 9] = 100.0f;
    return values;
}

double inPoints(const LinkedSubplot& band, double x) { return x / band.plots().getDelta(); }

void updateXTicks(AxesObject& axes) {
    axes.updateXTicksPan();
    axes.updateXTicksZoom();
}

void updateYTicks(AxesObject& axes) {
    axes.updateYTicksPan();
    axes.updateYTicksZoom();
}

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
        Plotter plotter(withYAxisOnRight(c.yAxisOnRight));
        const std::vector<float> values = zeroToHundred(c.numDatapoints);
        LinkedSubplot& band = topBand();
        giveFirstPlotShowingAll(band, values);
        // The first view shows 150 points: 150 / 8 ticks, rounded down.
        EXPECT_DOUBLE_EQ(inPoints(band, band.ticks().xTickSpacing), 18.0) << c.numDatapoints;
        updateXTicks(BandInternals::axes(band));
        EXPECT_DOUBLE_EQ(inPoints(band, band.ticks().xTickStart), c.anchorIndex) << c.numDatapoints;
    }
}

TEST(YTicks, StartFromTheRoundSpacingOfTheFirstView) {
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(150);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    EXPECT_DOUBLE_EQ(band.ticks().yTickStart, 0.0);
    EXPECT_DOUBLE_EQ(band.ticks().yTickSpacing, 9.0);
}

TEST(YTicks, EmptyAndInvertedViewsAreWidenedBeforeTheSearch) {
    struct View {
        double bottom;
        double top;
    };
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(150);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    // Flat data at any scale, and a lower user limit above the view's top.
    for (const View& view : {View{5, 5}, View{0, 0}, View{1e9, 1e9}, View{-1e-7, -1e-7}, View{200, 100},
                             View{1e15, 1e15 + 0.1}}) {
        BandInternals::camera(band).bottom = view.bottom;
        BandInternals::camera(band).top = view.top;
        band.retickY();
        expectUsableYTicks(band.ticks());
    }
}

TEST(YTicks, ViewsThatCannotBeMeasuredKeepTheTicksTheBandHad) {
    struct View {
        double bottom;
        double top;
    };
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(150);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    for (const View& view : {View{kNaN, 5}, View{0, kInf}, View{-1.7e308, 1.7e308}}) {
        BandInternals::camera(band).bottom = view.bottom;
        BandInternals::camera(band).top = view.top;
        band.retickY();
        EXPECT_DOUBLE_EQ(band.ticks().yTickStart, 0.0);
        EXPECT_DOUBLE_EQ(band.ticks().yTickSpacing, 9.0);
    }
}

struct BandView {
    double heightProportion;
    double bottom;
    double top;
};

std::ostream& operator<<(std::ostream& out, const BandView& v) {
    return out << "band " << v.heightProportion << " view [" << v.bottom << ", " << v.top << "]";
}

class YTickCount : public testing::TestWithParam<BandView> {};

TEST_P(YTickCount, StaysWithinTheBandsBoundsFromTheFirstFrame) {
    const BandView& v = GetParam();
    Plotter plotter;
    if (v.heightProportion < 1.0) {
        plotter.addLinkedSubplot(v.heightProportion);
    }
    LinkedSubplot& band = bandAt(v.heightProportion < 1.0 ? 1 : 0);
    const std::vector<float> values = zeroToHundred(150);
    giveFirstPlotShowingAll(band, values);
    BandInternals::camera(band).bottom = v.bottom;
    BandInternals::camera(band).top = v.top;
    band.retickY();
    updateYTicks(BandInternals::axes(band));
    expectUsableYTicks(band.ticks());
    const int shown = band.ticks().getNumTicksShown(TickAxis::Y);
    EXPECT_GE(shown, band.settings().yAxis.minNumTicks);
    EXPECT_LE(shown, band.settings().yAxis.maxNumTicks);
}

std::vector<BandView> bandViews() {
    std::vector<BandView> views;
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
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(1000);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    const double delta = band.plots().getDelta();
    for (const Step& step : {Step{150, 18}, Step{300, 36}, Step{1200, 144}, Step{150, 18}, Step{39.5, 4},
                             Step{9.5, 1}, Step{3.5, 1}}) {
        BandInternals::camera(band).left = band.view().right - step.viewPoints * delta;
        updateXTicks(BandInternals::axes(band));
        EXPECT_DOUBLE_EQ(inPoints(band, band.ticks().xTickSpacing), step.spacingPoints) << step.viewPoints;
        // The anchor stays on a data point.
        const double anchor = inPoints(band, band.ticks().xTickStart);
        EXPECT_NEAR(anchor, std::round(anchor), 1e-6) << step.viewPoints;
    }
}

TEST(TickZoom, YSpacingDoublesAndHalvesUntilTheCountFits) {
    struct Step {
        double bottom;
        double top;
        double spacing;
    };
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(150);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    for (const Step& step : {Step{0, 100, 9}, Step{0, 400, 36}, Step{0, 10, 1.125}, Step{0, 1e6, 147456}}) {
        BandInternals::camera(band).bottom = step.bottom;
        BandInternals::camera(band).top = step.top;
        updateYTicks(BandInternals::axes(band));
        EXPECT_DOUBLE_EQ(band.ticks().yTickSpacing, step.spacing) << step.top;
    }
}

TEST(TickZoom, AResetOfMillionsOfPointsFitsTheCountInOneFrame) {
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(3'000'000);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    BandInternals::camera(band).resetXAxis();
    updateXTicks(BandInternals::axes(band));
    const int shown = band.ticks().getNumTicksShown(TickAxis::XRight);
    EXPECT_GE(shown, band.settings().xAxis.minNumTicks);
    EXPECT_LE(shown, band.settings().xAxis.maxNumTicks);
}

TEST(TickPan, TheXAnchorJumpsToTheLastTickInViewInOneFrame) {
    struct Pan {
        double shiftPoints;
        double anchorIndex;
    };
    for (const Pan& pan : {Pan{0, 982}, Pan{-16.5, 982}, Pan{-18.5, 964}, Pan{-500, 496}, Pan{300, 1288}}) {
        Plotter plotter;
        const std::vector<float> values = zeroToHundred(1000);
        LinkedSubplot& band = topBand();
        giveFirstPlotShowingAll(band, values);
        const double shift = pan.shiftPoints * band.plots().getDelta();
        BandInternals::camera(band).left += shift;
        BandInternals::camera(band).right += shift;
        BandInternals::axes(band).updateXTicksPan();
        EXPECT_NEAR(inPoints(band, band.ticks().xTickStart), pan.anchorIndex, 1e-9) << pan.shiftPoints;
    }
}

TEST(TickPan, TheYAnchorJumpsToTheLowestTickInViewInOneFrame) {
    struct Pan {
        double bottom;
        double anchor;
    };
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(150);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    for (const Pan& pan : {Pan{0, 0}, Pan{100.5, 108}, Pan{-50, -45}, Pan{9e5, 9e5}, Pan{4.5, 9}}) {
        const double height = band.view().getViewHeight();
        BandInternals::camera(band).bottom = pan.bottom;
        BandInternals::camera(band).top = pan.bottom + height;
        BandInternals::axes(band).updateYTicksPan();
        EXPECT_NEAR(band.ticks().yTickStart, pan.anchor, 1e-9) << pan.bottom;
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
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(150);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    // The label of the tick at 0 would be cut by the band's bottom edge.
    for (const Case& c : {Case{2, {"", "9.00", "18.00"}, "99.00"}, Case{0, {"", "9", "18"}, "99"},
                          Case{5, {"", "9.00000", "18.00000"}, "99.00000"},
                          // Unset decimals fall back to the y axis's default.
                          Case{std::nullopt, {"", "9.00", "18.00"}, "99.00"}}) {
        BandInternals::settings(band).yAxis.tickLabelDecimalPlaces = c.decimals;
        const std::vector<std::string> labels = band.ticks().yTickLabelTexts();
        ASSERT_EQ(labels.size(), 12u);
        EXPECT_THAT(std::vector(labels.begin(), labels.begin() + 3), ElementsAreArray(c.firstLabels));
        EXPECT_EQ(labels.back(), c.lastLabel);
    }
}

TEST(YTickLabels, ZeroReachedThroughRoundingHasNoSign) {
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(150);
    LinkedSubplot& band = topBand();
    giveFirstPlotShowingAll(band, values);
    BandInternals::camera(band).bottom = -0.9;
    BandInternals::camera(band).top = 2.35;
    // -0.9 + 3 * 0.3 is a little below zero in floating point.
    BandInternals::axes(band).yTickStart = -0.9;
    BandInternals::axes(band).yTickSpacing = 0.3;
    // The lowest tick sits on the band's bottom edge, which would cut its label.
    EXPECT_THAT(band.ticks().yTickLabelTexts(), ElementsAreArray({"", "-0.60", "-0.30", "0.00", "0.30", "0.60",
                                                                "0.90", "1.20", "1.50", "1.80", "2.10"}));
}

std::vector<std::string> prefixed(const std::string& prefix, int count) {
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) {
        labels.push_back(prefix + std::to_string(i));
    }
    return labels;
}

const std::vector<std::string> kStringDates = prefixed("d", 1000);

std::vector<TimePoint> dailyFrom2024(int count) {
    using namespace std::chrono;
    std::vector<TimePoint> dates;
    for (int i = 0; i < count; ++i) {
        dates.push_back(TimePoint{sys_days{year{2024} / 1 / 1}.time_since_epoch() + days{i}});
    }
    return dates;
}

const std::vector<TimePoint> kDailyDates = dailyFrom2024(1000);

struct XLabelCase {
    const char* kind;
    std::optional<XDates> dates;
    std::vector<std::string> labels;
};

std::ostream& operator<<(std::ostream& out, const XLabelCase& c) { return out << c.kind; }

class XTickLabels : public testing::TestWithParam<XLabelCase> {};

TEST_P(XTickLabels, NameTheDataPointsOfTheTicksFromTheAnchor) {
    const XLabelCase& c = GetParam();
    Plotter plotter;
    LinkedSubplot& band = topBand();
    if (c.dates) {
        firstRenderManager().sharedXData.handleNewXDataVector(*c.dates);
    }
    const std::vector<float> values = zeroToHundred(1000);
    giveFirstPlotShowingAll(band, values);
    updateXTicks(BandInternals::axes(band));
    EXPECT_THAT(band.ticks().xTickLabelTexts(), ElementsAreArray(c.labels));
}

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
        Plotter plotter(withYAxisOnRight(c.yAxisOnRight));
        LinkedSubplot& band = topBand();
        const std::vector<float> values = zeroToHundred(100);
        giveFirstPlotShowingAll(band, values);
        const double width = band.view().getViewWidth();
        BandInternals::camera(band).right = c.rightEdgePoints * band.plots().getDelta();
        BandInternals::camera(band).left = band.view().right - width;
        updateXTicks(BandInternals::axes(band));
        EXPECT_THAT(band.ticks().xTickLabelTexts(), ElementsAreArray(c.labels)) << c.yAxisOnRight;
    }
}

TEST(XTickLabelAlignment, TimePointLabelsLandOnTheirTicksPastTheData) {
    Plotter plotter;
    LinkedSubplot& band = topBand();
    const std::vector<TimePoint> dates = dailyFrom2024(100);
    firstRenderManager().sharedXData.handleNewXDataVector(dates);
    const std::vector<float> values = zeroToHundred(100);
    giveFirstPlotShowingAll(band, values);
    const double width = band.view().getViewWidth();
    BandInternals::camera(band).right = 120 * band.plots().getDelta();
    BandInternals::camera(band).left = band.view().right - width;
    updateXTicks(BandInternals::axes(band));
    // Days 82, 64, 46, 28 and 10 of 2024 (23 March to 11 January), every 18
    // days right to left: the leftmost names month and year, a new month its name.
    EXPECT_THAT(band.ticks().xTickLabelTexts(),
                ElementsAreArray({"", "", "23", "Mar", "Feb", "29", "Jan 2024", "", ""}));
}


TEST(XTickLabelAlignment, TimeLabelsThePlotEdgeWouldCutAreLeftOutAndTheNextCarriesTheContext) {
    Plotter plotter(withYAxisOnRight(false));
    LinkedSubplot& band = topBand();
    const std::vector<TimePoint> dates = dailyFrom2024(100);
    firstRenderManager().sharedXData.handleNewXDataVector(dates);
    const std::vector<float> values = zeroToHundred(100);
    giveFirstPlotShowingAll(band, values);
    updateXTicks(BandInternals::axes(band));
    // The first tick, on 1 January, lies too near the left edge for "Jan 2024".
    const std::vector<std::string> labels = band.ticks().xTickLabelTexts();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "");
    EXPECT_EQ(labels[1], "Jan 2024");
    EXPECT_EQ(labels[2], "Feb");
    EXPECT_THAT(labels, testing::Not(testing::Contains("-")));
}
}  // namespace
