/*
 * Checks the state a canvas may change while it runs, apart from the configuration it starts from:
 * axis strip width, background colour and x limits. Tests build a CanvasState from a dark
 * configuration, apply changes and read the results back. The x limits are fractions of the axis,
 * so they have to be recomputed when points are added.
 */
#include "scene/CanvasState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/Configs.h"

namespace {

Configs darkConfigs(int yAxisMarginPx) {
    PlotOptions options;
    options.colorMode = ColorMode::dark;
    options.yAxisMarginPx = yAxisMarginPx;
    return Configs(options);
}

TEST(CanvasState, StartsFromTheConfigurationWithoutLimitsOrLinks) {
    const Configs configs = darkConfigs(70);
    const CanvasState state(configs);

    EXPECT_EQ(state.yAxisStripPx(), 70);
    EXPECT_EQ(state.backgroundColor(), configs.darkModeDefaults.backgroundColor);
    EXPECT_FALSE(state.xLimits().has_value());
    EXPECT_FALSE(state.yAxesLinked());
}

// Both objects stay alive here, so a change that leaked from the state into the shared
// configuration would show, as would a second canvas starting at 90.
TEST(CanvasState, ChangesLeaveTheConfigurationAsGiven) {
    const Configs configs = darkConfigs(70);
    CanvasState state(configs);
    state.widenYAxisStrip(90);
    state.setBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});

    EXPECT_EQ(configs.plotOptions.yAxisMarginPx, 70);
    EXPECT_EQ(configs.backgroundColor, configs.darkModeDefaults.backgroundColor);
    EXPECT_EQ(CanvasState(configs).yAxisStripPx(), 70) << "a new canvas starts from the configured strip";
}

struct StripCase {
    std::vector<int> asked;
    int width;
};

class YAxisStrip : public testing::TestWithParam<StripCase> {};

TEST_P(YAxisStrip, OnlyEverWidens) {
    // The Configs is a temporary that ends with this statement, so the test relies on the state
    // having copied what it needs.
    CanvasState state(darkConfigs(50));
    for (int needed : GetParam().asked) {
        state.widenYAxisStrip(needed);
    }
    EXPECT_EQ(state.yAxisStripPx(), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Cases, YAxisStrip,
                         testing::Values(StripCase{{}, 50}, StripCase{{40}, 50}, StripCase{{50}, 50},
                                         StripCase{{64}, 64}, StripCase{{64, 55, 0}, 64}, StripCase{{60, 80}, 80}));

// lower and upper are fractions of the old axis; the expected values are point indices after
// growth.
struct GrowthCase {
    const char* name;
    double lower;
    double upper;
    int oldCount;
    int count;
    // In points of the grown axis.
    double lowerIndex;
    double upperIndex;
};

class XLimitsGrowth : public testing::TestWithParam<GrowthCase> {};

// With 100 points, 0.1 is index 10 and 0.99 is index 99, the newest. At 120 points the lower limit
// becomes 10 / 120 to stay on its point, while the upper moves to 119 / 120. An upper limit at
// index 50 stays there, as 50 / 120.
TEST_P(XLimitsGrowth, LowerStaysOnItsPointUpperAtTheNewestFollows) {
    const GrowthCase& c = GetParam();
    CanvasState state(darkConfigs(50));
    state.setXLimits(c.lower, c.upper);
    state.followGrowth(c.oldCount, c.count);

    ASSERT_TRUE(state.xLimits().has_value());
    EXPECT_NEAR(state.xLimits()->first * c.count, c.lowerIndex, 1e-9);
    EXPECT_NEAR(state.xLimits()->second * c.count, c.upperIndex, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, XLimitsGrowth,
                         testing::Values(GrowthCase{"UpperAtNewestFollows", 0.1, 0.99, 100, 120, 10.0, 119.0},
                                         GrowthCase{"UpperInHistoryStays", 0.1, 0.5, 100, 120, 10.0, 50.0},
                                         GrowthCase{"NoGrowthNoChange", 0.1, 0.99, 100, 100, 10.0, 99.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasState, GrowthWithoutLimitsSetsNone) {
    CanvasState state(darkConfigs(50));
    state.followGrowth(100, 120);
    EXPECT_FALSE(state.xLimits().has_value());
}

}  // namespace
