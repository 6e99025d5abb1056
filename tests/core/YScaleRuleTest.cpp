/*
 * Checks how each y scale turns data values into the units its axis is linear in and back, and the
 * ranges, limits, fits and ticks that rest on this. Tables drive much of it: a case struct feeds a
 * parameterised fixture, and its name field becomes the end of the test's name. An expected NaN
 * stands for something the scale cannot show, so the bodies that can meet one branch on it before
 * comparing numbers. The last test joins rules to an axis holding a view in units and a reference.
 */
#include "core/YScaleRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/YAxisScale.h"

namespace {

// Unequal to everything, itself included, so results are tested with std::isnan and not by
// comparison.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Names must be unique within a suite and limited to letters, digits and underscores, or gtest
// rejects them.
struct UnitsCase {
    const char* name;
    YScale scale;
    double value;
    // Matters to the percent rows: 112.5 against 100 is 12.5 units. The linear row passes 7 and
    // still expects its value unchanged.
    double reference;
    double units;  // NaN: the scale cannot show the value
};

class YScaleRuleUnits : public testing::TestWithParam<UnitsCase> {};

TEST_P(YScaleRuleUnits, MapsAValueToItsUnitsAndBack) {
    const UnitsCase& c = GetParam();
    const YScaleRule& rule = utils_yScaleRule(c.scale);
    const double units = rule.toUnits(c.value, c.reference);
    // Nothing can be converted back from NaN, and EXPECT_NEAR fails on a NaN operand, so such a
    // case ends here.
    if (std::isnan(c.units)) {
        EXPECT_TRUE(std::isnan(units)) << units;
        return;
    }
    EXPECT_NEAR(units, c.units, 1e-12);
    // The tolerance is relative, 1e-7 for a value of 100, and would be 0 for a value of 0; the one
    // row with that value has returned above.
    EXPECT_NEAR(rule.fromUnits(units, c.reference), c.value, 1e-9 * std::abs(c.value));
}

// Percent units are the change divided by the size of the reference: from -2 to -1 is +1 over 2,
// so 50, where dividing by -2 itself would give -50. A reference of 0 or NaN gives no percentage.
INSTANTIATE_TEST_SUITE_P(
    Scales, YScaleRuleUnits,
    testing::Values(UnitsCase{"LinearIsTheValue", YScale::linear, -12.5, 7.0, -12.5},
                    UnitsCase{"LogOfAHundred", YScale::log, 100.0, 1.0, 2.0},
                    UnitsCase{"LogOfAFraction", YScale::log, 0.05, 1.0, std::log10(0.05)},
                    UnitsCase{"LogOfZero", YScale::log, 0.0, 1.0, kNaN},
                    UnitsCase{"LogOfANegative", YScale::log, -3.0, 1.0, kNaN},
                    UnitsCase{"LogOfNaN", YScale::log, kNaN, 1.0, kNaN},
                    UnitsCase{"PercentRise", YScale::percent, 112.5, 100.0, 12.5},
                    UnitsCase{"PercentFall", YScale::percent, 97.0, 100.0, -3.0},
                    UnitsCase{"PercentOfTheReference", YScale::percent, 4.0, 4.0, 0.0},
                    // A rise from a negative value reads as a rise.
                    UnitsCase{"PercentFromANegative", YScale::percent, -1.0, -2.0, 50.0},
                    UnitsCase{"PercentFromZero", YScale::percent, 1.0, 0.0, kNaN},
                    UnitsCase{"PercentWithoutAReference", YScale::percent, 1.0, kNaN, kNaN}),
    [](const testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.name); });

TEST(YScaleRule, SeriesGrowingByTheSameFactorCoincideOnThePercentScale) {
    const YScaleRule& rule = utils_yScaleRule(YScale::percent);
    for (const double factor : {0.5, 1.0, 1.37, 4.0}) {
        // A factor of 1.37 is 37 units from either start, because the starting value cancels out.
        EXPECT_NEAR(rule.toUnits(10.0 * factor, 10.0), rule.toUnits(2500.0 * factor, 2500.0), 1e-12);
    }
}

TEST(YScaleRule, AGeometricSeriesIsEvenlySpacedOnTheLogScale) {
    const YScaleRule& rule = utils_yScaleRule(YScale::log);
    double value = 3.0;
    // Multiplying by 1.1 adds log10(1.1), about 0.0414 units, wherever it starts. This first gap
    // is the measure for the 50 gaps in the loop.
    const double step = rule.toUnits(value * 1.1, 1.0) - rule.toUnits(value, 1.0);
    for (int i = 0; i < 50; ++i, value *= 1.1) {
        EXPECT_NEAR(rule.toUnits(value * 1.1, 1.0) - rule.toUnits(value, 1.0), step, 1e-12);
    }
}

struct RangeCase {
    const char* name;
    // Data values, while low and high below are log units: 10 to 1000 becomes 1 to 3.
    double min, max;
    double low, high;
};

class LogRangeUnits : public testing::TestWithParam<RangeCase> {};

TEST_P(LogRangeUnits, LeavesOutWhatItCannotShow) {
    const RangeCase& c = GetParam();
    // With data from -5 to 10 the top is log10(10) = 1 and the bottom is three units lower, -2.
    const auto [low, high] = utils_yScaleRule(YScale::log).unitsOfRange(c.min, c.max, 1.0);
    if (std::isnan(c.low)) {
        // Both ends have to be NaN; half a range would not do.
        EXPECT_TRUE(std::isnan(low) && std::isnan(high));
        return;
    }
    EXPECT_NEAR(low, c.low, 1e-12);
    EXPECT_NEAR(high, c.high, 1e-12);
}

// Data reaching 0 or below shows three decades under its highest value.
INSTANTIATE_TEST_SUITE_P(Ranges, LogRangeUnits,
                         testing::Values(RangeCase{"Positive", 10.0, 1000.0, 1.0, 3.0},
                                         RangeCase{"ReachesZero", 0.0, 1000.0, 0.0, 3.0},
                                         RangeCase{"ReachesBelowZero", -5.0, 10.0, -2.0, 1.0},
                                         RangeCase{"NothingAboveZero", -5.0, 0.0, kNaN, kNaN}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    YScale scale;
    double limit;
    bool refused;
};

class YScaleLimits : public testing::TestWithParam<RefusalCase> {};

TEST_P(YScaleLimits, RefusesOnlyWhatTheScaleCannotShow) {
    const RefusalCase& c = GetParam();
    // An empty string means the limit is accepted; otherwise the text is the reason, which a
    // failing check prints.
    const std::string refusal = utils_yScaleRule(c.scale).limitRefusal(c.limit);
    EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
}

// 1e-60 is above 0 and has a logarithm, but single precision would round it to 0, so it is refused
// like 0. Negative limits are ordinary on the linear and percent scales.
INSTANTIATE_TEST_SUITE_P(Limits, YScaleLimits,
                         testing::Values(RefusalCase{"LinearNegative", YScale::linear, -5.0, false},
                                         RefusalCase{"LogPositive", YScale::log, 0.01, false},
                                         RefusalCase{"LogZero", YScale::log, 0.0, true},
                                         RefusalCase{"LogNegative", YScale::log, -1.0, true},
                                         RefusalCase{"LogBelowTheSmallestFloat", YScale::log, 1e-60, true},
                                         RefusalCase{"PercentNegative", YScale::percent, -50.0, false}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(YScaleRule, TheRefusalSaysWhy) {
    EXPECT_EQ(utils_yScaleRule(YScale::log).limitRefusal(-2.0),
              "A log y axis shows only values above 0, so -2 cannot be a y limit.");
}

TEST(YScaleRule, LogFitKeepsAFlatSeriesOnePercentEitherWay) {
    const double units = std::log10(50.0);
    // fit takes and returns log units, hence the logarithm before it and the powers of ten after.
    // Equal ends have no span to take a margin from, so the view opens by a factor of 1.01 each
    // way, to about 49.5 and 50.5.
    const YRange range = utils_yScaleRule(YScale::log).fit(units, units, 0.0);
    EXPECT_NEAR(std::pow(10.0, range.bottom), 50.0 / 1.01, 1e-9);
    EXPECT_NEAR(std::pow(10.0, range.top), 50.0 * 1.01, 1e-9);
}

TEST(YScaleRule, LogFitWithoutMarginTakesTheDefaultMarginNotWholeDecades) {
    // The span is 0.5 units and each end moves out by its share of that; whole decades would have
    // given 2 and 3.
    const YRange range = utils_yScaleRule(YScale::log).fit(2.0, 2.5, 0.0);
    EXPECT_NEAR(range.bottom, 2.0 - 0.5 * kYMarginFraction, 1e-12);
    EXPECT_NEAR(range.top, 2.5 + 0.5 * kYMarginFraction, 1e-12);
}

TEST(YScaleRule, FitOfNothingStaysFinite) {
    for (const YScale scale : {YScale::linear, YScale::log, YScale::percent}) {
        // Neither end is usable, yet the view must have finite ends with the top strictly above
        // the bottom.
        const YRange range = utils_yScaleRule(scale).fit(kNaN, kInf, 0.0);
        EXPECT_TRUE(std::isfinite(range.bottom) && std::isfinite(range.top) && range.top > range.bottom);
    }
}

struct LogTicksCase {
    const char* name;
    // Values, not log units; the expected ticks are values too.
    double low, high;
    // These bounds decide which tick pattern is taken, so the same view can give different ticks.
    int minTicks, maxTicks;
    std::vector<double> ticks;
};

class LogTicks : public testing::TestWithParam<LogTicksCase> {};

TEST_P(LogTicks, PlacesOneTwoFiveOfEachDecade) {
    const LogTicksCase& c = GetParam();
    const std::vector<double> ticks = utils_logTickValues(c.low, c.high, c.minTicks, c.maxTicks);
    // Stops on a size mismatch, since the loop uses one index for both vectors.
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12 * c.ticks[i]) << i;
    }
}

// From 1 to 1e6 the 1-2-5 pattern has 19 ticks, over the limit of 8, while the decades alone have
// 7. From 0.95 to 16 it has 4, under the minimum of 6; the 10 whole mantissas replace it when 12
// are allowed but not when 8 are, and then the 4 stand despite the minimum.
INSTANTIATE_TEST_SUITE_P(
    Views, LogTicks,
    testing::Values(
        LogTicksCase{"ThreeDecades", 0.8, 1200.0, 4, 12, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}},
        LogTicksCase{"Cents", 0.011, 0.6, 4, 12, {0.02, 0.05, 0.1, 0.2, 0.5}},
        // More than the band takes: decades only.
        LogTicksCase{"CrowdedDecades", 1.0, 1e6, 2, 8, {1, 10, 100, 1e3, 1e4, 1e5, 1e6}},
        // Still too many: every other decade.
        LogTicksCase{"EveryOtherDecade", 1.0, 1e12, 2, 8, {1, 1e2, 1e4, 1e6, 1e8, 1e10, 1e12}},
        // Too few of 1-2-5: every whole mantissa.
        LogTicksCase{"DecadeAndAHalf", 0.95, 16.0, 6, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Those too many for the band: 1-2-5 stays.
        LogTicksCase{"DecadeAndAHalfInAShortBand", 0.95, 16.0, 6, 8, {1, 2, 5, 10}},
        // Too short a view for either: even round steps of value.
        LogTicksCase{"ShortView", 101.0, 139.0, 4, 12, {105, 110, 115, 120, 125, 130, 135}},
        LogTicksCase{"ShortViewNarrower", 101.0, 109.0, 4, 12, {102, 104, 106, 108}}),
    [](const testing::TestParamInfo<LogTicksCase>& info) { return std::string(info.param.name); });

// A low end of 0, reversed ends and an infinite end each give an empty list.
TEST(LogTicks, NothingForARangeWithoutPositiveValues) {
    EXPECT_TRUE(utils_logTickValues(0.0, 10.0, 4, 12).empty());
    EXPECT_TRUE(utils_logTickValues(10.0, 1.0, 4, 12).empty());
    EXPECT_TRUE(utils_logTickValues(1.0, kInf, 4, 12).empty());
}

TEST(YAxisScale, MapsThroughItsRuleAndReference) {
    // The view is given in units, 1 to 3, which is 10 to 1000 in values. 100 is 2 units, halfway
    // up; a share of 0.25 is 1.5 units.
    const YAxisScale log(utils_yScaleRule(YScale::log), 1.0, 3.0, 1.0);
    EXPECT_NEAR(log.shareOf(100.0), 0.5, 1e-12);
    EXPECT_NEAR(log.valueAtShare(0.25), std::pow(10.0, 1.5), 1e-9);
    // The view spans -10 to 30 percent around 200, so 220 is +10 and lies 20 of 40 units up.
    const YAxisScale percent(utils_yScaleRule(YScale::percent), -10.0, 30.0, 200.0);
    EXPECT_NEAR(percent.shareOf(220.0), 0.5, 1e-12);
    // The view in percent stays while the reference changes: 55 is +10 percent of 50 and lands on
    // the same share.
    EXPECT_NEAR(percent.withReference(50.0).shareOf(55.0), 0.5, 1e-12);
    // 100 of 400 pixels is a share of 0.25, or 0 percent, which is the reference itself. Getting
    // 200 shows that withReference left this scale unchanged.
    EXPECT_NEAR(percent.valueAtPixels(100.0, 400.0), 200.0, 1e-9);
}

}  // namespace
