/*
 * Pins down what LineData answers for the value under the mouse: interpolation between neighbours,
 * the open tolerance band around the line, the limits of x on both sides, and series with gaps,
 * one point or none. Each test keeps its values in a local vector and passes only a pointer and a
 * size, so that vector has to outlive the lookups. The tests work on the data alone and draw
 * nothing.
 */
#include "plots/LineData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const float kNaNf = std::numeric_limits<float>::quiet_NaN();

// A lookup on the series {10, 20, 40, 30, 35} (spacing 0.2). x is given in
// spacings, so 1.5 is halfway between points 1 and 2.
struct LineHoverCase {
    const char* label;
    double xInSpacings;
    double mouseY;
    double tolerance;
    bool ignoreDistance;
    std::optional<double> expected;
};

class LineHover : public testing::TestWithParam<LineHoverCase> {};

TEST_P(LineHover, InterpolatesBetweenNeighboursInsideTheSeries) {
    const std::vector<float> y{10, 20, 40, 30, 35};
    const LineData data(y.data(), y.size());
    const LineHoverCase& c = GetParam();

    // The index argument stays 0 while the mouse x varies, so these answers depend on x alone.
    // Five points have a spacing of 0.2, so 1.5 spacings is x = 0.3, halfway from 20 to 40, which
    // gives 30.
    const HoverValue value = data.getDataUnderMouse(0, c.mouseY, c.tolerance, c.ignoreDistance, c.xInSpacings * 0.2);
    // Stops the case here on a mismatch, before an empty value could be dereferenced below.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_NEAR(std::get<double>(*value), *c.expected, 1e-9);
    }
}

// A quarter of the way from 40 to 30 is 37.5. With a tolerance of 1 the band around 40 excludes 39
// and 41 themselves. The last point holds its value for one spacing to the right, so 4.9 answers
// and 5.0 does not. The huge, infinite and NaN positions have no matching index at all.
const LineHoverCase kLineHoverCases[] = {
    {"OnAPoint", 2.0, 40, 1, false, 40.0},
    {"HalfwayUp", 1.5, 30, 1, false, 30.0},
    {"QuarterwayDown", 2.25, 37.5, 1, false, 37.5},
    {"BandIsOpenBelow", 2.0, 39, 1, false, std::nullopt},
    {"BandIsOpenAbove", 2.0, 41, 1, false, std::nullopt},
    {"JustInsideTheBand", 2.0, 40.999, 1, false, 40.0},
    {"FarFromTheLine", 1.5, 0, 1, false, std::nullopt},
    {"FarFromTheLineIgnoringDistance", 1.5, 0, 1, true, 30.0},
    {"LastSpacingKeepsTheLastValue", 4.9, 0, 1, true, 35.0},
    {"WithinOneSpacingLeftOfTheFirstPoint", -0.7, 0, 1, true, 10.0},
    {"MoreThanOneSpacingLeft", -1.01, 0, 1, true, std::nullopt},
    {"AtTheEndOfTheLastSpacing", 5.0, 0, 1, true, std::nullopt},
    {"FarRight", 1e300, 0, 1, true, std::nullopt},
    {"FarLeft", -1e300, 0, 1, true, std::nullopt},
    {"NaNMouseX", kNaN, 0, 1, true, std::nullopt},
    {"InfiniteMouseX", std::numeric_limits<double>::infinity(), 0, 1, true, std::nullopt},
};

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LineHover, testing::ValuesIn(kLineHoverCases),
                         [](const testing::TestParamInfo<LineHoverCase>& info) { return std::string(info.param.label); });

TEST(LineData, EndOfTheSeriesIsDecidedByTheProductOfIndexAndSpacing) {
    // 1/3 is not exact, so x / xDelta can land on either side of 3.
    const std::vector<float> y{1, 2, 3};
    const LineData data(y.data(), y.size());
    // nextafter gives the largest double below the end, so the two checks leave no slack at the
    // limit.
    const double end = 3 * data.xDelta;
    EXPECT_FALSE(data.getDataUnderMouse(0, 0, 1, true, end).has_value());
    EXPECT_EQ(std::get<double>(*data.getDataUnderMouse(0, 0, 1, true, std::nextafter(end, 0.0))), 3.0);
}

TEST(LineData, GapsInTheSeriesHaveNoValue) {
    const std::vector<float> y{1, kNaNf, 3, std::numeric_limits<float>::infinity(), 5, 6};
    const LineData data(y.data(), y.size());
    // One bad end empties a whole segment: the NaN at index 1 rules out 0.5 to 1.5, the infinity
    // at index 3 rules out 2.5 to 3.5.
    for (double x : {0.5, 1.0, 1.5, 2.5, 3.0, 3.5}) {
        EXPECT_FALSE(data.getDataUnderMouse(0, 0, 1, true, x * data.xDelta).has_value()) << "at " << x;
    }
    EXPECT_DOUBLE_EQ(std::get<double>(*data.getDataUnderMouse(0, 0, 1, true, 4.5 * data.xDelta)), 5.5);
}

TEST(LineData, OnePointAnswersWithinOneSpacingEitherSide) {
    const std::vector<float> y{7};
    const LineData data(y.data(), y.size());
    EXPECT_EQ(data.xDelta, 1.0);
    for (double x : {-0.99, 0.0, 0.99}) {
        EXPECT_EQ(std::get<double>(*data.getDataUnderMouse(0, 7, 0.5, false, x)), 7.0) << "at " << x;
    }
    // The distance is ignored here, so only the x limit can refuse the lookup.
    EXPECT_FALSE(data.getDataUnderMouse(0, 7, 0.5, true, 1.0).has_value());
}

TEST(LineData, EmptySeriesHasNoSpacingAndNoValue) {
    const LineData data(nullptr, 0);
    EXPECT_EQ(data.numDatapoints, 0);
    // The spacing is otherwise one over the number of points; for no points it is 0, not an
    // infinity.
    EXPECT_EQ(data.xDelta, 0.0);
    for (double x : {-0.5, 0.0, 0.5}) {
        EXPECT_FALSE(data.getDataUnderMouse(0, 0, 1, true, x).has_value());
    }
}

TEST(LineData, LookupWithoutMouseXThrows) {
    const std::vector<float> y{1, 2};
    const LineData data(y.data(), y.size());
    // A line needs the mouse x to interpolate, so leaving it out is an error, not an empty answer.
    EXPECT_THROW(data.getDataUnderMouse(0, 1, 1, true, std::nullopt), std::bad_optional_access);
}

TEST(LineData, BoundsOfTheYRangeAreTheSeriesItself) {
    const std::vector<float> y{3, 1, 2};
    const LineData data(y.data(), y.size());
    // These compare addresses, not values: both bounds must view the caller's own array, not a
    // copy.
    EXPECT_EQ(data.getMinVector().data, y.data());
    EXPECT_EQ(data.getMaxVector().data, y.data());
    EXPECT_EQ(data.getYData().size, 3u);
}

}  // namespace
