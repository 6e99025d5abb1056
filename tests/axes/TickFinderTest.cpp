#include "axes/AxesObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

struct Bounds {
    int numTicks;
    int minTicks;
    int maxTicks;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << b.numTicks << " in [" << b.minTicks << ", " << b.maxTicks << "]";
}

struct Range {
    double dmin;
    double dmax;
};

std::ostream& operator<<(std::ostream& out, const Range& r) { return out << "[" << r.dmin << ", " << r.dmax << "]"; }

TEST(TickFinder, PicksTheBestScoringRoundStep) {
    struct Case {
        Range range;
        double lower;
        double upper;
        double step;
    };
    for (const Case& c : {
             // Only 9 gives between 6 and 12 steps; 99 is extended to cover 100.
             Case{{0, 100}, 0, 108, 9},
             // 4 fits the range best: 45 of 48 covered.
             Case{{12, 57}, 12, 60, 4},
         }) {
        const TickFinderResult result = AxesObject::tickFinder(c.range.dmin, c.range.dmax, 12, 6, 12);
        EXPECT_FALSE(result.noCandidate) << c.range;
        EXPECT_DOUBLE_EQ(result.lowerBound, c.lower) << c.range;
        EXPECT_DOUBLE_EQ(result.upperBound, c.upper) << c.range;
        EXPECT_DOUBLE_EQ(result.step, c.step) << c.range;
        EXPECT_EQ(result.numTicks, 12);
    }
}

TEST(TickFinder, WidensTheSearchWhenNoSmallerMultiplierQualifies) {
    struct Case {
        Range range;
        Bounds bounds;
        double step;
    };
    for (const Case& c : {
             // A rough step just below a power of ten: 9 gives 13 steps, 10 gives 11.
             Case{{0, 108.9}, {12, 6, 12}, 10},
             Case{{0, 1.089e-5}, {12, 6, 12}, 1e-6},
             // A short band's bounds far below the count asked for.
             Case{{0, 108.9}, {12, 4, 6}, 20},
             Case{{0, 99}, {12, 4, 6}, 20},
         }) {
        const TickFinderResult result =
            AxesObject::tickFinder(c.range.dmin, c.range.dmax, c.bounds.numTicks, c.bounds.minTicks, c.bounds.maxTicks);
        EXPECT_FALSE(result.noCandidate) << c.range << " " << c.bounds;
        EXPECT_NEAR(result.step, c.step, c.step * 1e-9) << c.range << " " << c.bounds;
    }
}

// Every range a chart shows, from a millionth to a billion, anywhere on the
// number line, with the tick counts of full-height and reduced bands.
class TickFinderCoverage : public testing::TestWithParam<std::tuple<Range, Bounds>> {};

TEST_P(TickFinderCoverage, FindsARoundStepWithACountWithinTheBounds) {
    const auto [range, bounds] = GetParam();
    const TickFinderResult result =
        AxesObject::tickFinder(range.dmin, range.dmax, bounds.numTicks, bounds.minTicks, bounds.maxTicks);
    ASSERT_FALSE(result.noCandidate);
    ASSERT_TRUE(std::isfinite(result.step));
    ASSERT_GT(result.step, 0.0);
    EXPECT_LE(result.lowerBound, range.dmin);
    EXPECT_GE(result.upperBound, range.dmax);
    const double steps = std::ceil((range.dmax - range.dmin) / result.step);
    EXPECT_GE(steps, bounds.minTicks);
    EXPECT_LE(steps, bounds.maxTicks);
    // Round: a whole number of quarters of a power of ten.
    const double mantissa = result.step / std::pow(10.0, std::floor(std::log10(result.step)));
    const double scaled = mantissa * 4.0;
    EXPECT_NEAR(scaled, std::round(scaled), 1e-6) << "step " << result.step;
}

const Range kRanges[] = {
    {0, 1e-6},       {1e-6, 3.7e-6},        {-0.37, 0.52},     {0, 1},
    {0, 9.9},        {0, 100},              {12, 57},          {0, 108.9},
    {99.1, 208},     {-250, -3},            {123456.7, 123999.1}, {0.001, 0.0099},
    {1e9, 1e9 + 37}, {-1e9, 1e9},           {0, 9.9e8},        {4.2e8, 1e9},
    {19.95, 20.05},  {0.5, 7.5},            {1000, 1009},      {-9.9e-5, 9.8e-5},
};

// The counts bands start with: full height, up to half and up to a quarter
// of the plotting height, and the reduced bounds with the full count.
const Bounds kBounds[] = {{12, 6, 12}, {8, 4, 8}, {6, 4, 6}, {12, 4, 6}, {8, 6, 12}};

INSTANTIATE_TEST_SUITE_P(RangesAndBands, TickFinderCoverage,
                         testing::Combine(testing::ValuesIn(kRanges), testing::ValuesIn(kBounds)));

TEST(TickFinder, SplitsTheRangeEvenlyWhenNoRoundStepMeetsTheBounds) {
    struct Case {
        Range range;
        Bounds bounds;
    };
    for (const Case& c : {
             Case{{0, 150}, {12, 12, 12}},  // equal bounds no round step meets
             Case{{0, 100}, {8, 9, 5}},     // crossed bounds
         }) {
        const TickFinderResult result =
            AxesObject::tickFinder(c.range.dmin, c.range.dmax, c.bounds.numTicks, c.bounds.minTicks, c.bounds.maxTicks);
        EXPECT_TRUE(result.noCandidate) << c.range << " " << c.bounds;
        EXPECT_DOUBLE_EQ(result.lowerBound, c.range.dmin);
        EXPECT_DOUBLE_EQ(result.step, (c.range.dmax - c.range.dmin) / (c.bounds.numTicks - 1));
    }
}

TEST(TickFinderDeathTest, RefusesRangesAndCountsItCannotSpace) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Range& range : {Range{5, 5}, Range{6, 5}, Range{nan, 5}, Range{-inf, 5}}) {
        EXPECT_EXIT(AxesObject::tickFinder(range.dmin, range.dmax, 12, 6, 12), testing::ExitedWithCode(1),
                    "CRITCAL ERROR: Invalid input: dmax must be greater than dmin, and numTicks must be > 1\n")
            << range;
    }
    EXPECT_EXIT(AxesObject::tickFinder(0, 1, 1, 6, 12), testing::ExitedWithCode(1), "CRITCAL ERROR: Invalid input");
}

}  // namespace
