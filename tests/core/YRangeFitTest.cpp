/*
 * Checks how fitYRange picks an axis range for data between a minimum and a maximum. Two tables
 * share one test: the first uses a margin above 0, which is added on each side as a fraction of
 * the data's height, and the second uses margin 0, which selects whole numbers. Flat or non-finite
 * data gets a range with a height of its own.
 */
#include "core/YRangeFit.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FitCase {
    const char* name;
    double min, max;
    double bottom, top;
    // Cases that leave this out use the default, which is 5 % by their expected ranges: 100 to 200
    // becomes 95 to 205.
    double margin = kYMarginFraction;
};

class YRangeFitCases : public testing::TestWithParam<FitCase> {};

TEST_P(YRangeFitCases, ShowsTheDataWithAMarginAtItsOwnScale) {
    const FitCase& c = GetParam();
    // With margin 0, data from 0.25 to 0.5 fills exactly a quarter of 0 to 1 and keeps the whole
    // numbers. 0.3 to 0.54 fills only 0.24, so it gets 5 % of that, 0.012, on each side: 0.288 to
    // 0.552.
    const YRange range = fitYRange(c.min, c.max, c.margin);
    // Relative to the expected height, because heights in the tables run from about 4e-11 to
    // 6.8e38.
    const double tolerance = (c.top - c.bottom) * 1e-6;
    EXPECT_NEAR(range.bottom, c.bottom, tolerance);
    EXPECT_NEAR(range.top, c.top, tolerance);
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Held as a double, so that the height of the widest case, twice this value, doesn't overflow.
const double kFloatMax = std::numeric_limits<float>::max();

// Flat data is opened by 1 % of its size on each side, so 5 gives 4.95 to 5.05. A rise of 1e-7 at
// 1000 counts as flat too. Zero has no size to take a share of and gets -1 to 1, as do NaN and
// infinite ends. The full float range gets no margin, since that would lie beyond what a float can
// hold.
INSTANTIATE_TEST_SUITE_P(
    Ranges, YRangeFitCases,
    testing::Values(FitCase{"Prices", 100.0, 200.0, 95.0, 205.0},
                    FitCase{"FxQuotes", 1.0851, 1.0860, 1.0851 - 0.000045, 1.0860 + 0.000045},
                    FitCase{"Volumes", 0.0, 92.4e6, -4.62e6, 97.02e6},
                    FitCase{"Negative", -3.0, -1.0, -3.1, -0.9},
                    FitCase{"Swapped", 200.0, 100.0, 95.0, 205.0},
                    FitCase{"FlatPrice", 5.0, 5.0, 4.95, 5.05},
                    FitCase{"FlatNegative", -250.0, -250.0, -252.5, -247.5},
                    FitCase{"FlatTiny", 2e-9, 2e-9, 1.98e-9, 2.02e-9},
                    FitCase{"FlatZero", 0.0, 0.0, -1.0, 1.0},
                    FitCase{"RoundingNoise", 1000.0, 1000.0 + 1e-7, 990.0, 1010.0},
                    FitCase{"NotANumber", kNaN, 3.0, -1.0, 1.0},
                    FitCase{"Infinite", -kInf, kInf, -1.0, 1.0},
                    FitCase{"WholeFloatRange", -kFloatMax, kFloatMax, -kFloatMax, kFloatMax},
                    FitCase{"WiderMargin", 100.0, 200.0, 90.0, 210.0, 0.1}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Margin 0: the whole numbers around the data, unless the data would fill
// less than a quarter of them; then the data with a margin of 5 %.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, YRangeFitCases,
    testing::Values(FitCase{"Fractions", 0.2, 0.7, 0.0, 1.0, 0.0},
                    FitCase{"Prices", 100.3, 199.6, 100.0, 200.0, 0.0},
                    FitCase{"AlreadyWhole", 100.0, 200.0, 100.0, 200.0, 0.0},
                    FitCase{"Negative", -2.5, -1.2, -3.0, -1.0, 0.0},
                    FitCase{"AcrossZero", -0.4, 0.3, -1.0, 1.0, 0.0},
                    FitCase{"AQuarterFilled", 0.25, 0.5, 0.0, 1.0, 0.0},
                    FitCase{"LessThanAQuarterFilled", 0.3, 0.54, 0.288, 0.552, 0.0},
                    FitCase{"FxQuotes", 1.0851, 1.0860, 1.0851 - 0.000045, 1.0860 + 0.000045, 0.0},
                    FitCase{"TinyPrices", 2e-5, 3e-5, 1.95e-5, 3.05e-5, 0.0},
                    FitCase{"Volumes", 0.0, 92.4e6, 0.0, 92.4e6, 0.0},
                    FitCase{"FlatWhole", 5.0, 5.0, 4.95, 5.05, 0.0},
                    FitCase{"FlatZero", 0.0, 0.0, -1.0, 1.0, 0.0},
                    FitCase{"NotANumber", 1.0, kNaN, -1.0, 1.0, 0.0},
                    FitCase{"WholeFloatRange", -kFloatMax, kFloatMax, -kFloatMax, kFloatMax, 0.0}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
