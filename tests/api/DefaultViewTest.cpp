#include <QTest>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "support/FrameBufferPixels.h"
#include "support/LastValueTagOff.h"
#include "support/PlotterWidgets.h"

// What a plotter shows before anyone asks for more: the first view, the view
// after R, the y range fitted to the data in view.
namespace {

constexpr double kEps = 1e-9;

const Camera& topCamera() { return firstRenderManager().bands().front()->view(); }

std::vector<float> ramp(int count) {
    std::vector<float> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 100.0f);
    return values;
}

struct FirstViewCase {
    const char* name;
    int count;
    bool yAxisOnRight;
    double left, right;
    double resetLeft, resetRight;
};

class FirstView : public testing::TestWithParam<FirstViewCase> {};

TEST_P(FirstView, IsTheInitialWidthAtTheAxisSideAndResetShowsAllDataWithPadding) {
    const FirstViewCase& c = GetParam();
    PlotterArgs args;
    args.yAxisOnRight = c.yAxisOnRight;
    Plotter plotter(args);
    const std::vector<float> values = ramp(c.count);
    plotter.line(values);
    plotter._grabFrameBuffer(0, 0);
    EXPECT_NEAR(topCamera().left, c.left, kEps);
    EXPECT_NEAR(topCamera().right, c.right, kEps);

    QTest::keyPress(firstSubplot().canvas, Qt::Key_R);
    QTest::keyRelease(firstSubplot().canvas, Qt::Key_R);
    EXPECT_NEAR(topCamera().left, c.resetLeft, kEps);
    EXPECT_NEAR(topCamera().right, c.resetRight, kEps);
}

INSTANTIATE_TEST_SUITE_P(
    Plotter, FirstView,
    testing::Values(FirstViewCase{"ThousandPoints", 1000, true, 0.849, 0.999, -0.00075, 0.99975},
                    FirstViewCase{"HundredPoints", 100, true, -0.51, 0.99, -0.0075, 0.9975},
                    FirstViewCase{"ThousandPointsAxisLeft", 1000, false, 0.0, 0.15, -0.00075, 0.99975},
                    FirstViewCase{"HundredPointsAxisLeft", 100, false, 0.0, 1.5, -0.0075, 0.9975}),
    [](const testing::TestParamInfo<FirstViewCase>& info) { return std::string(info.param.name); });

// 100 points in a view 150 points wide: the left third of the plotting area
// stays empty and the newest point ends the view at the axis.
TEST(FirstView, AShortSeriesLeavesTheFarSideEmpty) {
    Plotter plotter;
    hideLastValueTags(plotter);
    const std::vector<float> values = ramp(100);
    LineSettings blue;
    blue.color = {0.0f, 0.0f, 1.0f, 1.0f};
    blue.width = 2.0;
    plotter.line(values, blue);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const int plotWidth = frame.width - 50;
    const int plotHeight = frame.height - 25;
    int firstInkColumn = -1;
    int lastInkColumn = -1;
    for (int x = 0; x < plotWidth; ++x) {
        for (int y = 0; y < plotHeight; ++y) {
            const std::array<int, 4> p = pixelAt(frame, x, y);
            if (p[0] < 80 && p[1] < 80 && p[2] > 180) {
                firstInkColumn = firstInkColumn < 0 ? x : firstInkColumn;
                lastInkColumn = x;
                break;
            }
        }
    }
    ASSERT_GE(firstInkColumn, 0) << "no line drawn";
    // The first point sits 0.51 of 1.5 view widths from the left edge.
    EXPECT_NEAR(firstInkColumn, 0.34 * plotWidth, 4.0);
    EXPECT_GT(lastInkColumn, plotWidth - 4) << "the newest point ends the view";
}

struct YFitCase {
    const char* name;
    std::vector<float> values;
    double fitMargin;
    double bottom, top;
};

class YFit : public testing::TestWithParam<YFitCase> {};

TEST_P(YFit, FollowsTheDataInView) {
    const YFitCase& c = GetParam();
    Plotter plotter;
    YAxisSettings axis;
    axis.fitMargin = c.fitMargin;
    plotter.setYAxisSettings(axis);
    plotter.line(c.values);
    plotter._grabFrameBuffer(0, 0);
    const double tolerance = (c.top - c.bottom) * 1e-5;
    EXPECT_NEAR(topCamera().bottom, c.bottom, tolerance);
    EXPECT_NEAR(topCamera().top, c.top, tolerance);
}

// Whole numbers around the data, unless the data would fill less than a
// quarter of them; a margin when asked for.
INSTANTIATE_TEST_SUITE_P(
    Plotter, YFit,
    testing::Values(YFitCase{"Fractions", {0.2f, 0.7f, 0.45f}, 0.0, 0.0, 1.0},
                    YFitCase{"Prices", {101.5f, 180.2f, 140.0f}, 0.0, 101.0, 181.0},
                    YFitCase{"FxQuotes", {1.0851f, 1.0860f}, 0.0, 1.0851f - 0.05 * (1.0860f - 1.0851f),
                             1.0860f + 0.05 * (1.0860f - 1.0851f)},
                    YFitCase{"FractionsWithAMargin", {0.2f, 0.7f, 0.45f}, 0.05, 0.2f - 0.025, 0.7f + 0.025}),
    [](const testing::TestParamInfo<YFitCase>& info) { return std::string(info.param.name); });

// The legend record as callers write it: a plain colour, transparent white.
TEST(LegendRecord, BackgroundIsARequiredColourOfTransparentWhite) {
    static_assert(std::is_same_v<decltype(LegendSettings::backgroundColor), std::vector<float>>);
    LegendSettings settings;
    EXPECT_EQ(settings.backgroundColor, std::vector<float>({1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(settings.backgroundColor[3], 0.0f);
    EXPECT_FALSE(settings.modeBackground);
}

// Dates named through a reference wrapper label the axis like the vector.
TEST(XDatesRecord, AReferenceWrapperNamesTheCallersVector) {
    Plotter plotter;
    const std::vector<float> values = ramp(3);
    const std::vector<std::string> dates{"2024-01-02", "2024-01-03", "2024-01-04"};
    plotter.line(values, XDates(std::cref(dates)));
    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(firstRenderManager().sharedXData().getSingleFormattedLabel(1), "2024-01-03");
}

}  // namespace
