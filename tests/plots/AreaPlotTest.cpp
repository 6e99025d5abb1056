#include "plots/AreaPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/BandFrame.h"

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFillAlpha = 0.5f;

// The view with every point of an n-point series and half a spacing beside it.
BandView allPoints(int n, double bottom, double top) {
    const double delta = 1.0 / n;
    return {-0.5 * delta, (n - 0.5) * delta, bottom, top};
}

// A thin red line; the fill half opaque.
BackendAreaSettings redArea(std::optional<float> base) {
    return {{kRed, 0.5, 3.0, false}, kFillAlpha, base};
}

AreaPlot& addArea(BandFrame& frame, const std::vector<float>& y, std::optional<float> base) {
    LinkedSubplot& band = frame.band();
    return frame.add(std::make_unique<AreaPlot>(redArea(base), frame.gl(), frame.programs(), y.data(), y.size()));
}

// What the fill leaves over the band's background: the colour blended in at
// the fill's alpha, the frame still opaque.
glm::vec4 fillOver(BandFrame& frame) {
    const glm::vec4 background = frame.configs().backgroundColor;
    return glm::vec4(glm::vec3(kRed) * kFillAlpha + glm::vec3(background) * (1.0f - kFillAlpha), 1.0f);
}

// Prices near zero, and far from it in a view a few units tall, where a
// float holds the prices a fraction of a unit apart.
class AreaFill : public testing::TestWithParam<float> {};

TEST_P(AreaFill, FillsFromTheLineToTheBandsBottomAndNothingAboveIt) {
    const float offset = GetParam();
    BandFrame frame;
    const std::vector<float> shape{2, 6, 4, 8, 3, 5};
    std::vector<float> y;
    for (float v : shape) {
        y.push_back(offset + v);
    }
    addArea(frame, y, std::nullopt);
    frame.setView(allPoints(6, offset, offset + 10.0));
    frame.grab();

    const glm::vec4 fill = fillOver(frame);
    const glm::vec4 background = frame.configs().backgroundColor;
    for (int i = 0; i + 1 < 6; ++i) {
        const double x = (i + 0.5) / 6;
        const double mid = offset + (shape[i] + shape[i + 1]) / 2.0;
        EXPECT_THAT(frame.at(x, mid - 1.0), IsColor(fill)) << "just below segment " << i;
        EXPECT_THAT(frame.at(x, offset + 0.1), IsColor(fill)) << "at the band's bottom under segment " << i;
        EXPECT_THAT(frame.at(x, mid + 1.0), IsColor(background)) << "above segment " << i;
        EXPECT_TRUE(colorNear(frame, x, mid, kRed)) << "the line over the fill at segment " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Prices, AreaFill, testing::Values(0.0f, 100000.0f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param == 0.0f ? std::string("NearZero") : std::string("NearAHundredThousand");
                         });

// Three points at 8 and three at 4 about a base of 5: the line crosses the
// base three quarters of the way from point 2 to point 3.
struct BaseProbe {
    const char* label;
    double point;  // x in points
    double y;
    bool filled;
};

class AreaBase : public testing::TestWithParam<BaseProbe> {};

TEST_P(AreaBase, FillsBetweenTheLineAndTheBaseOnEitherSide) {
    const BaseProbe& probe = GetParam();
    BandFrame frame;
    const std::vector<float> y{8, 8, 8, 4, 4, 4};
    addArea(frame, y, 5.0f);
    frame.setView(allPoints(6, 0, 10));
    frame.grab();

    const glm::vec4 expected = probe.filled ? fillOver(frame) : frame.configs().backgroundColor;
    EXPECT_THAT(frame.at(probe.point / 6, probe.y), IsColor(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Probes, AreaBase,
    testing::Values(BaseProbe{"AboveTheBaseUnderTheLine", 0.5, 6.5, true},
                    BaseProbe{"BelowTheBaseWhereTheLineIsAbove", 0.5, 4.0, false},
                    BaseProbe{"AboveTheLine", 0.5, 9.0, false},
                    BaseProbe{"BelowTheBaseOverTheLine", 3.5, 4.5, true},
                    BaseProbe{"AboveTheBaseWhereTheLineIsBelow", 3.5, 6.0, false},
                    BaseProbe{"UnderTheLineBelowTheBase", 3.5, 3.0, false},
                    // On the crossing segment the line is 6 at 2.5 points, 5.6
                    // at 2.6 and 4.4 at 2.9: each side is filled towards the
                    // base, and nothing reaches past it before the crossing.
                    BaseProbe{"BeforeTheCrossingUnderTheLine", 2.5, 5.5, true},
                    BaseProbe{"BeforeTheCrossingBelowTheBase", 2.5, 4.7, false},
                    BaseProbe{"NearTheCrossingJustBelowTheBase", 2.6, 4.9, false},
                    BaseProbe{"AfterTheCrossingOverTheLine", 2.9, 4.7, true},
                    BaseProbe{"AfterTheCrossingAboveTheBase", 2.9, 5.3, false}),
    [](const testing::TestParamInfo<BaseProbe>& info) { return std::string(info.param.label); });

TEST(AreaPlot, AGapInTheLineIsAGapInTheFill) {
    BandFrame frame;
    std::vector<float> y(8, 5.0f);
    y[3] = kNaN;
    addArea(frame, y, std::nullopt);
    frame.setView(allPoints(8, 0, 10));
    frame.grab();

    const glm::vec4 fill = fillOver(frame);
    for (int i = 0; i + 1 < 8; ++i) {
        const bool touchesGap = i == 3 || i + 1 == 3;
        EXPECT_EQ(testing::Value(frame.at((i + 0.5) / 8, 2.5), IsColor(fill)), !touchesGap) << "segment " << i;
    }
}

LivePlotValues values(std::vector<float> y) { return {{}, {}, {}, {}, std::move(y)}; }

TEST(AreaPlot, AppendedAndUpdatedPointsMoveTheFill) {
    BandFrame frame;
    static const std::vector<float> y{5, 5, 5, 5};
    AreaSettings settings;
    settings.color = {1, 0, 0, 1};
    settings.fillAlpha = kFillAlpha;
    EXPECT_EQ(frame.plotter.area(y, settings), 0);
    frame.plotter.appendPoints({{values({7, 7})}, {}});
    frame.grab();
    frame.setView(allPoints(6, 0, 10));
    frame.grab();

    const glm::vec4 fill = fillOver(frame);
    const glm::vec4 background = frame.configs().backgroundColor;
    EXPECT_THAT(frame.at(1.5 / 6, 4.0), IsColor(fill)) << "the first points' fill";
    EXPECT_THAT(frame.at(4.5 / 6, 6.5), IsColor(fill)) << "under the appended points";
    EXPECT_THAT(frame.at(4.5 / 6, 8.0), IsColor(background)) << "above them";

    // The newest point falls to 3: the last segment runs from 7 to 3.
    frame.plotter.updateNewestPoint({{values({3})}, {}});
    frame.grab();
    EXPECT_THAT(frame.at(4.5 / 6, 4.5), IsColor(fill)) << "under the updated segment";
    EXPECT_THAT(frame.at(4.5 / 6, 6.0), IsColor(background)) << "where the appended point's fill was";
    EXPECT_THAT(frame.at(3.5 / 6, 5.5), IsColor(fill)) << "under the segment up to the appended point";
}

}  // namespace
