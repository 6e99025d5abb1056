/*
 * Draws bars into a test frame and compares pixels at chosen data coordinates with the bar colour
 * and the background. A drawing test adds its bars, sets the view and then grabs, before it reads
 * any pixel. The range and hover test needs no grab: it asks the band's joint data and the plot's
 * own data directly.
 */
#include "plots/BarPlot.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "support/BandFrame.h"

namespace {

const glm::vec4 kBarColor{0.1f, 0.3f, 0.8f, 1.0f};
const glm::vec4 kBackground{0.9999f, 0.9999f, 0.9999f, 1.0f};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

BarPlot& addBars(BandFrame& frame, const std::vector<float>& values, std::optional<float> base) {
    return frame.add(std::make_unique<BarPlot>(BackendBarSettings{kBarColor, 0.75, base}, frame.gl(),
                                               frame.programs(), values.data(), values.size()));
}

struct BarCase {
    const char* name;
    // Without a base the bar starts at zero: the case of value 6 is coloured at 0.5 and bare at
    // -1.
    std::optional<float> base;
    float value;
    // Heights (in data units) that must be bar-coloured and background.
    std::vector<float> inside;
    std::vector<float> outside;
};

class BarSpan : public testing::TestWithParam<BarCase> {};

// Three bars at x = 0, 1/3, 2/3; the middle one is the case, the others are
// NaN (missing) so they draw nothing.
TEST_P(BarSpan, BarSpansFromItsBaseToItsValue) {
    const BarCase& c = GetParam();
    BandFrame frame;
    const std::vector<float> values{kNaN, c.value, kNaN};
    addBars(frame, values, c.base);
    frame.setView({-0.5 / 3, 2.5 / 3, -10, 10});
    frame.grab();

    // Bar i of n sits at x = i / n. At 0.75 of the 1/3 spacing a bar reaches 0.125 to either side
    // of its centre, so a probe 0.45 / 3 = 0.15 away falls beside it.
    const double middle = 1.0 / 3;
    for (float y : c.inside) {
        EXPECT_THAT(frame.at(middle, y), IsColor(kBarColor)) << "at height " << y;
    }
    for (float y : c.outside) {
        EXPECT_THAT(frame.at(middle, y), IsColor(kBackground)) << "at height " << y;
    }
    // Beside the bar (a quarter spacing off its centre, outside the 0.75 width
    // ... minus the left-edge line) and where the missing bars would be: nothing.
    EXPECT_THAT(frame.at(middle + 0.45 / 3, (c.inside.front() + c.inside.back()) / 2), IsColor(kBackground));
    EXPECT_THAT(frame.at(0.0, c.inside.front()), IsColor(kBackground));
    EXPECT_THAT(frame.at(2.0 / 3, c.inside.front()), IsColor(kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Bars, BarSpan,
    testing::Values(BarCase{"Positive", std::nullopt, 6.0f, {0.5f, 3.0f, 5.5f}, {-1.0f, 6.5f}},
                    BarCase{"Negative", std::nullopt, -4.0f, {-0.5f, -2.0f, -3.5f}, {0.5f, -4.5f}},
                    BarCase{"Based", 2.0f, 7.0f, {2.5f, 5.0f, 6.5f}, {1.5f, 7.5f}},
                    BarCase{"BaseAboveValue", 5.0f, -3.0f, {4.5f, 1.0f, -2.5f}, {5.5f, -3.5f}}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// The base of 1 lies between the two values, so the limits are the values' own, and the NaN takes
// no part in them.
TEST(BarPlot, RangeCoversBaseAndValueAndHoverCoversTheBar) {
    BandFrame frame;
    const std::vector<float> values{-4.0f, 6.0f, kNaN};
    BarPlot& bars = addBars(frame, values, 1.0f);
    const JointPlotData& joint = frame.band().plots();
    EXPECT_EQ(joint.getDataMinY(), -4.0);
    EXPECT_EQ(joint.getDataMaxY(), 6.0);

    const BarData& data = *bars.getPlotData();
    // Bar 0 hangs from 1 down to -4, and the tolerance of 0.1 widens that span: 1.05 still hits,
    // 1.2 does not. A hit reports the bar's value, not the height of the mouse.
    EXPECT_EQ(data.getDataUnderMouse(0, -3.0, 0.1, false, std::nullopt), HoverValue(-4.0));
    EXPECT_EQ(data.getDataUnderMouse(0, 1.05, 0.1, false, std::nullopt), HoverValue(-4.0)) << "the base end";
    EXPECT_EQ(data.getDataUnderMouse(0, 1.2, 0.1, false, std::nullopt), std::nullopt) << "above a hanging bar";
    EXPECT_EQ(data.getDataUnderMouse(1, 0.95, 0.1, false, std::nullopt), HoverValue(6.0));
    EXPECT_EQ(data.getDataUnderMouse(1, 6.1, 0.1, false, std::nullopt), std::nullopt) << "the band is open";
    // With the flag set the height no longer matters, but an index past the last bar still finds
    // nothing.
    EXPECT_EQ(data.getDataUnderMouse(1, 100.0, 0.1, true, std::nullopt), HoverValue(6.0));
    EXPECT_EQ(data.getDataUnderMouse(2, 1.0, 0.1, false, std::nullopt), std::nullopt) << "a missing bar";
    EXPECT_EQ(data.getDataUnderMouse(7, 1.0, 0.1, true, std::nullopt), std::nullopt);
}

TEST(BarPlot, BarNarrowerThanAPixelStillShowsItsEdge) {
    BandFrame frame;
    std::vector<float> values(20000, 5.0f);
    addBars(frame, values, std::nullopt);
    // 20000 bars share a view of width 1, so a body is 0.75 / 20000 of it, far below a pixel.
    frame.setView({0.0, 1.0, -10, 10});
    frame.grab();
    // Some column in the middle of the plot shows bar colour at half height.
    EXPECT_THAT(frame.at(0.5, 2.5), IsColor(kBarColor));
}

}  // namespace
