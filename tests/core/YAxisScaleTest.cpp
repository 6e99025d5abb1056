/*
 * Checks the linear mapping between a value, its share of the axis range and its pixels in a band,
 * in both directions. Bottom has share 0 and top share 1, and pixels are the share times the
 * band's height, so they count from the bottom. A range without a usable height is replaced by 0
 * to 1, and fitted() derives a range from the data's ends and a margin.
 */
#include "core/YAxisScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MappingCase {
    const char* name;
    double bottom, top;
    double value;
    double share;
};

class YAxisScaleMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(YAxisScaleMapping, MapsAValueToItsShareAndBack) {
    const MappingCase& c = GetParam();
    const YAxisScale scale(c.bottom, c.top);
    EXPECT_NEAR(scale.shareOf(c.value), c.share, 1e-12);
    // The tolerance scales with the range, since a fixed one that suits 100 to 200 would be loose
    // for quotes only 0.001 apart.
    EXPECT_NEAR(scale.valueAtShare(c.share), c.value, 1e-9 * (c.top - c.bottom));
    EXPECT_NEAR(scale.pixelsOf(c.value, 400.0), 400.0 * c.share, 1e-9);
    EXPECT_NEAR(scale.valueAtPixels(400.0 * c.share, 400.0), c.value, 1e-9 * (c.top - c.bottom));
}

// 125 in 100 to 200 is 25 / 100 = 0.25, or 100 of 400 pixels. Values outside the range aren't
// clamped: 50 gives -0.5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, YAxisScaleMapping,
    testing::Values(MappingCase{"Bottom", 100.0, 200.0, 100.0, 0.0}, MappingCase{"Top", 100.0, 200.0, 200.0, 1.0},
                    MappingCase{"Middle", 100.0, 200.0, 125.0, 0.25},
                    MappingCase{"BelowTheView", 100.0, 200.0, 50.0, -0.5},
                    MappingCase{"FxQuotes", 1.0850, 1.0860, 1.08525, 0.25},
                    MappingCase{"Negative", -3.0, -1.0, -1.5, 0.75}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

struct BadRangeCase {
    const char* name;
    double bottom, top;
};

class YAxisScaleBadRange : public testing::TestWithParam<BadRangeCase> {};

TEST_P(YAxisScaleBadRange, KeepsTheUnitRange) {
    const YAxisScale scale(GetParam().bottom, GetParam().top);
    EXPECT_EQ(scale.bottom(), 0.0);
    EXPECT_EQ(scale.top(), 1.0);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kMax = std::numeric_limits<double>::max();

// The last case has finite ends, but its height, kMax - -kMax, is infinite, so a check of the ends
// alone would let it through.
INSTANTIATE_TEST_SUITE_P(Ranges, YAxisScaleBadRange,
                         testing::Values(BadRangeCase{"Empty", 5.0, 5.0}, BadRangeCase{"Reversed", 2.0, 1.0},
                                         BadRangeCase{"NotANumber", kNaN, 1.0}, BadRangeCase{"Infinite", 0.0, kInf},
                                         BadRangeCase{"HeightOverflows", -kMax, kMax}),
                         [](const testing::TestParamInfo<BadRangeCase>& info) { return std::string(info.param.name); });

TEST(YAxisScale, ABandWithoutPixelsReadsTheBottom) {
    const YAxisScale scale(100.0, 200.0);
    // Dividing by a height of 0 would give infinity here, so the scale answers with its bottom
    // instead.
    EXPECT_EQ(scale.valueAtPixels(10.0, 0.0), 100.0);
}

TEST(YAxisScale, FitsWithTheBandsRule) {
    const YAxisScale whole = YAxisScale::fitted(0.2, 0.7, 0.0);
    EXPECT_EQ(whole.bottom(), 0.0);
    EXPECT_EQ(whole.top(), 1.0);
    // 5 % of the height of 100 is added on each side. 0.05 has no exact binary form, so the
    // comparison allows for rounding.
    const YAxisScale margin = YAxisScale::fitted(100.0, 200.0, 0.05);
    EXPECT_DOUBLE_EQ(margin.bottom(), 95.0);
    EXPECT_DOUBLE_EQ(margin.top(), 205.0);
}

}  // namespace
