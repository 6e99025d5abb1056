/*
 * Checks how a canvas is divided into the plotting area, its bands and the axis strips, and how
 * event positions map back into that area. Each layout case runs through both parameterized tests:
 * one compares rectangles and GL viewports in device pixels, the other feeds in logical positions,
 * whose results must not depend on the pixel ratio. A separate test covers a canvas too small for
 * its strips.
 */
#include "core/CanvasLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An 800 x 600 logical canvas with a 50-pixel y-axis strip and a 25-pixel
// x-axis strip, at the pixel ratio and on the side of each case.
struct LayoutCase {
    const char* name;
    double ratio;
    bool yAxisOnRight;
    DeviceRect plot;
    // The band from 0.3 to 1.0 of the plotting height, and as a GL viewport.
    DeviceRect upperBand;
    // Viewports count from the canvas bottom, device rectangles from the top. The band starting at
    // 0.3 thus lies 172.5 + 25 = 197.5 pixels up, cut to 197, while its rectangle has top 0.
    ViewportRect upperViewport;
    // The band's rows again, but across the full canvas width, y-axis strip included, so it starts
    // at 0 on either side.
    ViewportRect upperStrip;
};

void expectNear(const DeviceRect& actual, const DeviceRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

class CanvasLayoutTable : public testing::TestWithParam<LayoutCase> {
protected:
    CanvasLayout layout() const {
        const LayoutCase& c = GetParam();
        // The canvas size is given in device pixels but the strips in logical ones: at ratio 2
        // that is 1600 x 1200 with strips still passed as 50 and 25.
        return CanvasLayout({800.0 * c.ratio, 600.0 * c.ratio, c.ratio, 50.0, 25.0, c.yAxisOnRight});
    }
};

TEST_P(CanvasLayoutTable, RectanglesAreInDevicePixels) {
    const LayoutCase& c = GetParam();
    expectNear(layout().plotRect(), c.plot);
    expectNear(layout().bandRect(0.3, 0.7), c.upperBand);
    EXPECT_EQ(layout().bandViewport(0.3, 0.7), c.upperViewport);
    EXPECT_EQ(layout().bandStripViewport(0.3, 0.7), c.upperStrip);
    EXPECT_DOUBLE_EQ(layout().yStripWidth(), 50.0 * c.ratio);
    EXPECT_DOUBLE_EQ(layout().xStripHeight(), 25.0 * c.ratio);
}

TEST_P(CanvasLayoutTable, EventPositionsInLogicalPixelsFindTheSamePlaceAtAnyRatio) {
    const double plotLeft = GetParam().yAxisOnRight ? 0.0 : 50.0;  // logical
    EXPECT_DOUBLE_EQ(layout().xProportionAt(plotLeft), 0.0);
    EXPECT_DOUBLE_EQ(layout().xProportionAt(plotLeft + 375.0), 0.5);
    EXPECT_DOUBLE_EQ(layout().xProportionAt(plotLeft + 750.0), 1.0);
    // Positions in the strip are not clamped: they fall above 1 or below 0, which tells them apart
    // from the plot.
    const double inStrip = layout().xProportionAt(GetParam().yAxisOnRight ? 775.0 : 25.0);
    EXPECT_TRUE(GetParam().yAxisOnRight ? inStrip > 1.0 : inStrip < 0.0) << inStrip;
    EXPECT_DOUBLE_EQ(layout().yShareAt(0.0), 1.0);
    // The share is counted upwards from the bottom of the 575-pixel plot, so the canvas top is 1.
    EXPECT_DOUBLE_EQ(layout().yShareAt(287.5), 0.5);
    EXPECT_DOUBLE_EQ(layout().yShareAt(575.0), 0.0);
    EXPECT_LT(layout().yShareAt(590.0), 0.0) << "in the x-axis strip";
}

// 0.3 * 575 = 172.5 and 0.7 * 575 = 402.5 logical pixels: the viewports
// truncate, at ratio 2 the device sizes are whole.
INSTANTIATE_TEST_SUITE_P(
    RatiosAndSides, CanvasLayoutTable,
    testing::Values(LayoutCase{"OneRight", 1.0, true, {0, 0, 750, 575}, {0, 0, 750, 402.5}, {0, 197, 750, 402},
                               {0, 197, 800, 402}},
                    LayoutCase{"OneLeft", 1.0, false, {50, 0, 750, 575}, {50, 0, 750, 402.5}, {50, 197, 750, 402},
                               {0, 197, 800, 402}},
                    LayoutCase{"TwoRight", 2.0, true, {0, 0, 1500, 1150}, {0, 0, 1500, 805}, {0, 395, 1500, 805},
                               {0, 395, 1600, 805}},
                    LayoutCase{"TwoLeft", 2.0, false, {100, 0, 1500, 1150}, {100, 0, 1500, 805},
                               {100, 395, 1500, 805}, {0, 395, 1600, 805}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(CanvasLayout, ACanvasSmallerThanItsStripsHasNoPlottingArea) {
    const CanvasLayout layout({40.0, 20.0, 1.0, 50.0, 25.0, true});
    // 40 - 50 and 20 - 25 are negative; the sizes must stop at 0.
    EXPECT_EQ(layout.bandViewport(0.0, 1.0).width, 0);
    EXPECT_EQ(layout.bandViewport(0.0, 1.0).height, 0);
    EXPECT_TRUE(std::isnan(layout.yShareAt(10.0))) << "the x-axis strip fills the canvas";
}

}  // namespace
