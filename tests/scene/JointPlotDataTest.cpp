/*
 * Checks how the plots of one band are merged into shared x spacing and per-index y bounds, and
 * how the visible range is read from them. Plots go in through addPlot, which sets the point count
 * with the first one and holds later ones to it. A window of x values is then turned into indices,
 * and the bounds at those indices give the range. NaN and infinite values must not decide a
 * result.
 */
#include "scene/JointPlotData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "support/FakeSeriesPlot.h"

namespace {

using testing::Pair;

class JointPlotDataTest : public testing::Test {
protected:
    // The plot views the caller's vector, so pass a named one that lives until the last check, not
    // a temporary.
    void add(const std::vector<float>& values) { plotData.addPlot(std::make_unique<FakeSeriesPlot>(values)); }

    JointPlotData plotData;
};

TEST_F(JointPlotDataTest, EmptyBandHasNoSpacingAndNoRange) {
    EXPECT_EQ(plotData.getDelta(), 0.0);
    EXPECT_EQ(plotData.getNumDatapoints(), 0);
    EXPECT_EQ(plotData.getDataMaxX(), 0.0);
    // The pair holds the maximum first and the minimum second. Without data both are 0.
    EXPECT_THAT(plotData.getMinMaxInViewRange(0.0, 1.0), Pair(0.0, 0.0));
}

// Point i lies at i/N, so the last of three is at 2/3 and not at 1.
TEST_F(JointPlotDataTest, OnePlotSetsSpacingAndRange) {
    const std::vector<float> values{5, 3, 9};
    add(values);
    EXPECT_DOUBLE_EQ(plotData.getDelta(), 1.0 / 3.0);
    EXPECT_EQ(plotData.getNumDatapoints(), 3);
    EXPECT_DOUBLE_EQ(plotData.getDataMaxX(), 2.0 / 3.0);
    EXPECT_EQ(plotData.getDataMinY(), 3.0);
    EXPECT_EQ(plotData.getDataMaxY(), 9.0);
}

TEST_F(JointPlotDataTest, LaterPlotsWidenThePerIndexBoundsButNaNNeverReplacesANumber) {
    const std::vector<float> first{1, 5, 3, std::nanf("")};
    const std::vector<float> second{0, 10, std::nanf(""), 4};
    add(first);
    add(second);
    EXPECT_EQ(plotData.getDataMinY(), 0.0);
    // The window covers indices 2 and 3, whose merged values are 3 and 4.
    EXPECT_EQ(plotData.getDataMaxY(), 10.0);
    // Index 2 keeps 3 despite the NaN; index 3 takes the 4 over the NaN.
    EXPECT_THAT(plotData.getMinMaxInViewRange(0.5, 1.0), Pair(4.0, 3.0));
}

// At index 1 the 0.5 wins over -inf, and at index 2 the 3 wins over inf, whichever plot came
// first. The window 0.34 to 0.5 spans 1.02 to 1.5 in points, so it reads index 1 alone.
TEST_F(JointPlotDataTest, AnInfiniteValueOfOnePlotLeavesAnotherPlotsValueAtTheIndex) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> first{1, -inf, 3};
    const std::vector<float> second{2, 0.5f, inf};
    add(first);
    add(second);
    EXPECT_EQ(plotData.getDataMinY(), 0.5);
    EXPECT_EQ(plotData.getDataMaxY(), 3.0);
    EXPECT_THAT(plotData.getMinMaxInViewRange(0.34, 0.5), Pair(0.5, 0.5));
}

struct WindowCase {
    double left, right;
    double max, min;
};

class JointPlotDataWindow : public JointPlotDataTest, public testing::WithParamInterface<WindowCase> {};

// Four points at x = 0, 0.25, 0.5, 0.75.
TEST_P(JointPlotDataWindow, ScansTheVisibleIndices) {
    const std::vector<float> values{1, 2, 7, 9};
    add(values);
    const WindowCase& c = GetParam();
    EXPECT_THAT(plotData.getMinMaxInViewRange(c.left, c.right), Pair(c.max, c.min));
}

const double kInf = std::numeric_limits<double>::infinity();

// Edges round down to an index: 0.3 * 4 = 1.2 gives 1 and 0.8 * 4 = 3.2 gives 3, so the values 2,
// 7 and 9 are scanned. Windows wholly outside the data give 0 for both.
INSTANTIATE_TEST_SUITE_P(
    Windows, JointPlotDataWindow,
    testing::Values(WindowCase{0.3, 0.8, 9, 2},                  // indices 1 to 3
                    WindowCase{0.0, 0.75, 9, 1},                 // the point on the right edge counts
                    WindowCase{0.0, 0.7, 7, 1},                  // ... one left of it does not
                    WindowCase{-5.0, 5.0, 9, 1},                 // everything
                    WindowCase{-2.0, -0.5, 0, 0},                // left of the data
                    WindowCase{0.3, 0.45, 2, 2},                 // between two points: the one at its left
                    WindowCase{-kInf, kInf, 9, 1},               // never reaches an int
                    WindowCase{std::nan(""), 0.8, 9, 1},         // an unknown edge reads as the first point
                    WindowCase{1e300, 2e300, 0, 0}));

class NewestPointFit : public JointPlotDataTest, public testing::WithParamInterface<int> {};

// The first view ends on the newest point, at 1 - 1/N: a breakout there must be
// inside the fitted range, however the division rounds.
TEST_P(NewestPointFit, TheNewestPointOnTheRightEdgeIsInTheFit) {
    // Only the last value differs, so losing it would drop the maximum from 50 to 1. The product
    // of right and N can land just below N - 1, and plain rounding down would then miss that
    // point.
    std::vector<float> values(static_cast<std::size_t>(GetParam()), 1.0f);
    values.back() = 50.0f;
    add(values);
    const double right = 1.0 - plotData.getDelta();
    EXPECT_THAT(plotData.getMinMaxInViewRange(right - 150.0 * plotData.getDelta(), right), Pair(50.0, 1.0));
}

INSTANTIATE_TEST_SUITE_P(Lengths, NewestPointFit, testing::Values(52, 117, 150));

TEST_F(JointPlotDataTest, NonFiniteValuesNeverDecideTheRange) {
    const std::vector<float> values{std::nanf(""), 2, std::numeric_limits<float>::infinity(), 6};
    add(values);
    EXPECT_EQ(plotData.getDataMinY(), 2.0);
    EXPECT_EQ(plotData.getDataMaxY(), 6.0);

    JointPlotData gaps;
    const std::vector<float> onlyGaps{std::nanf(""), std::nanf("")};
    gaps.addPlot(std::make_unique<FakeSeriesPlot>(onlyGaps));
    // With no finite value the overall minimum stays NaN, so its callers must expect that, while
    // the window query returns zeros.
    EXPECT_TRUE(std::isnan(gaps.getDataMinY()));
    EXPECT_THAT(gaps.getMinMaxInViewRange(0.0, 1.0), Pair(0.0, 0.0));
}

TEST_F(JointPlotDataTest, PlotOfAnotherLengthEndsTheProcess) {
    const std::vector<float> three{1, 2, 3};
    const std::vector<float> four{1, 2, 3, 4};
    add(three);
    // The statement runs in a child process, so the exit does not end the test run. The text is
    // matched as a pattern against the child's error output.
    EXPECT_EXIT(add(four), testing::ExitedWithCode(1),
                "CRITICAL ERROR: The added plot has 4 datapoints, but all plots that are not scatterplots must have "
                "the same number of datapoints. The current number of datapoints on theplot is 3.");
}

// A plot that is neither of the two value types, used to reach the rejection in getMinMaxVector.
class NotAValuePlot : public BasePlot {
public:
    void draw(const glm::mat4&, const BandView&) override {}
    const BasePlotData* getPlotData() const override { return nullptr; }
    const PlotKind& kind() const override { return kKind; }

private:
    static constexpr PlotKind kKind{"no values", LiveInput::values};
};

TEST_F(JointPlotDataTest, OnlyOneOrFourValuePlotsHaveBounds) {
    const std::unique_ptr<BasePlot> plot = std::make_unique<NotAValuePlot>();
    try {
        plotData.getMinMaxVector(plot);
        // Reached only if nothing was thrown; an exception of another type would pass the handler
        // and fail the test as well.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Only OneValuePlot or FourValuePlot are valid types.");
    }
}

}  // namespace
