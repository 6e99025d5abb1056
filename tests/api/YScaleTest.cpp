// The log and percent y scales as a caller sets them, checked on the drawn
// frame: where a series lands, what is left out, and what is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "support/BandFrame.h"
#include "widgets/HoverValueFinder.h"

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
constexpr int kPoints = 60;

LineSettings thinLine(glm::vec4 color, double width = 0.3) {
    LineSettings settings;
    settings.color = {color.r, color.g, color.b, color.a};
    settings.width = width;
    return settings;
}

YAxisSettings scaled(YScale scale) {
    YAxisSettings settings;
    settings.showLastValue = false;
    settings.scale = scale;
    return settings;
}

// The middle row of the pixels of `color` in the frame column over data
// index i; nothing when the column has none.
std::optional<double> rowOf(BandFrame& frame, int i, glm::vec4 color) {
    const int column = frame.pixelOf(i * frame.band().plots().getDelta(), 0.0)[0];
    double sum = 0.0;
    int count = 0;
    for (int row = 0; row < frame.frame.height; ++row) {
        if (testing::Value(pixelAt(frame.frame, column, row), IsColor(color))) {
            sum += row;
            ++count;
        }
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

// The largest distance in rows of the line's points from the straight line
// through its first and last sampled points.
double bendInRows(BandFrame& frame, glm::vec4 color) {
    const int first = 2;
    const int last = kPoints - 3;
    const std::optional<double> a = rowOf(frame, first, color);
    const std::optional<double> b = rowOf(frame, last, color);
    EXPECT_TRUE(a && b);
    if (!a || !b) {
        return 1e9;
    }
    double bend = 0.0;
    for (int i = first; i <= last; i += 3) {
        const std::optional<double> row = rowOf(frame, i, color);
        EXPECT_TRUE(row.has_value()) << "no line over point " << i;
        const double straight = *a + (*b - *a) * (i - first) / (last - first);
        bend = std::max(bend, std::abs(row.value_or(1e9) - straight));
    }
    return bend;
}

std::vector<float> geometric(float first, float factor) {
    std::vector<float> values;
    for (int i = 0; i < kPoints; ++i) {
        values.push_back(first * std::pow(factor, static_cast<float>(i)));
    }
    return values;
}

void showAll(BandFrame& frame) { frame.plotter.setXLimits(XLimit{0}, XLimit{kPoints - 1}); }

class GeometricSeries : public testing::TestWithParam<YScale> {};

TEST_P(GeometricSeries, IsStraightOnTheLogScaleOnly) {
    BandFrame frame;
    const std::vector<float> values = geometric(10.0f, 1.06f);  // 10 to about 310
    frame.plotter.line(values, thinLine(kRed));
    frame.plotter.setYAxisSettings(scaled(GetParam()));
    showAll(frame);
    frame.grab();
    const double bend = bendInRows(frame, kRed);
    if (GetParam() == YScale::log) {
        EXPECT_LT(bend, 1.5);
    } else {
        EXPECT_GT(bend, 40.0);  // the fixture tells the scales apart
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, GeometricSeries, testing::Values(YScale::log, YScale::linear),
                         [](const testing::TestParamInfo<YScale>& info) {
                             return std::string(info.param == YScale::log ? "Log" : "Linear");
                         });

class ProportionalSeries : public testing::TestWithParam<YScale> {};

TEST_P(ProportionalSeries, CoincideOnThePercentScaleOnly) {
    BandFrame frame;
    std::vector<float> low;
    std::vector<float> high;
    for (int i = 0; i < kPoints; ++i) {
        const float growth = 1.0f + 0.4f * std::sin(i / 6.0f) + i / 40.0f;
        low.push_back(12.0f * growth);
        high.push_back(2500.0f * growth);
    }
    // The thin red line is added first, so it is drawn last, over the wide blue one.
    frame.plotter.line(low, thinLine(kRed));
    frame.plotter.line(high, thinLine(kBlue, 1.2));
    frame.plotter.setYAxisSettings(scaled(GetParam()));
    showAll(frame);
    frame.grab();
    double apart = 0.0;
    for (int i = 2; i < kPoints - 2; i += 4) {
        const std::optional<double> red = rowOf(frame, i, kRed);
        const std::optional<double> blue = rowOf(frame, i, kBlue);
        // A line hidden at the band's edge counts as far apart.
        apart = std::max(apart, red && blue ? std::abs(*red - *blue) : 1e9);
    }
    if (GetParam() == YScale::percent) {
        EXPECT_LT(apart, 1.5);
        for (const std::string& label : frame.band().ticks().yTickLabelTexts()) {
            EXPECT_TRUE(label.empty() || label.back() == '%') << label;
        }
    } else {
        EXPECT_GT(apart, 40.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ProportionalSeries, testing::Values(YScale::percent, YScale::linear),
                         [](const testing::TestParamInfo<YScale>& info) {
                             return std::string(info.param == YScale::percent ? "Percent" : "Linear");
                         });

TEST(PercentScale, CountsFromTheFirstPointInView) {
    BandFrame frame;
    std::vector<float> values(kPoints, 50.0f);
    for (int i = kPoints / 2; i < kPoints; ++i) {
        values[static_cast<std::size_t>(i)] = 75.0f;
    }
    frame.plotter.line(values, thinLine(kRed));
    frame.plotter.setYAxisSettings(scaled(YScale::percent));
    frame.plotter.setXLimits(XLimit{kPoints / 2 + 2}, XLimit{kPoints - 1});
    frame.grab();
    // All of the view is at its first point's value: the flat line at 0 %.
    const YAxisScale scale = frame.band().yScale();
    EXPECT_NEAR(scale.unitsOf(75.0), 0.0, 1e-9);
    EXPECT_TRUE(scale.bottom() < 0.0 && scale.top() > 0.0);
}

TEST(LogScale, LeavesOutValuesAtOrBelowZero) {
    BandFrame frame;
    std::vector<float> values = geometric(10.0f, 1.06f);
    for (const int gap : {20, 21, 40}) {
        values[static_cast<std::size_t>(gap)] = gap == 21 ? -5.0f : 0.0f;
    }
    frame.plotter.line(values, thinLine(kRed));
    frame.plotter.setYAxisSettings(scaled(YScale::log));
    showAll(frame);
    frame.grab();
    const double delta = frame.band().plots().getDelta();
    const auto redInColumnAt = [&](double index) {
        const int column = frame.pixelOf(index * delta, 0.0)[0];
        for (int row = 0; row < frame.frame.height; ++row) {
            if (testing::Value(pixelAt(frame.frame, column, row), IsColor(kRed))) {
                return true;
            }
        }
        return false;
    };
    for (const double gap : {20.0, 20.5, 21.0, 40.0, 39.6, 40.4}) {
        EXPECT_FALSE(redInColumnAt(gap)) << "a line reaches the value at " << gap;
    }
    for (const double shown : {10.0, 30.0, 50.0}) {
        EXPECT_TRUE(redInColumnAt(shown)) << shown;
    }
    // The view is fitted to the values it can show.
    const YAxisScale scale = frame.band().yScale();
    EXPECT_TRUE(std::isfinite(scale.bottom()) && std::isfinite(scale.top()));
}

// A geometric series on a band of the given scale.
class ScaledBand {
public:
    explicit ScaledBand(YScale scale) {
        frame.plotter.line(values, thinLine(kRed));
        frame.plotter.setYAxisSettings(scaled(scale));
    }

    const std::vector<float> values = geometric(10.0f, 1.06f);  // viewed by the plot: outlives it
    BandFrame frame;
};

TEST(LogScale, RefusesLimitsAtOrBelowZeroAndChangesNothing) {
    ScaledBand band(YScale::log);
    BandFrame& frame = band.frame;
    frame.plotter.setYLimits(5.0, 500.0);
    const BackendCameraSettings before = frame.band().settings().camera;
    for (const auto& [min, max] : {std::pair{0.0, 100.0}, std::pair{-3.0, 100.0}, std::pair{-10.0, -1.0}}) {
        try {
            frame.plotter.setYLimits(min, max);
            ADD_FAILURE() << "limits from " << min << " were taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("A log y axis shows only values above 0"));
        }
    }
    EXPECT_EQ(frame.band().settings().camera.yMin, before.yMin);
    EXPECT_EQ(frame.band().settings().camera.yMax, before.yMax);
    EXPECT_NEAR(frame.band().settings().camera.yMin, std::log10(5.0), 1e-6);
}

TEST(LogScale, IsRefusedWhereTheBandsLimitsReachZero) {
    ScaledBand band(YScale::linear);
    BandFrame& frame = band.frame;
    frame.plotter.setYLimits(-10.0, 400.0);
    EXPECT_THROW(frame.plotter.setYAxisSettings(scaled(YScale::log)), std::invalid_argument);
    EXPECT_EQ(frame.band().settings().yAxis.scale, YScale::linear);
    EXPECT_EQ(frame.band().settings().camera.yMin, -10.0);
}

TEST(LogScale, ZoomsInLogUnits) {
    ScaledBand band(YScale::log);
    BandFrame& frame = band.frame;
    frame.plotter.setYLimits(10.0, 1000.0);
    // A wheel step of 1 zooms by a factor of two.
    CameraSettings wheel;
    wheel.wheelZoomSpeed = 1.0;
    frame.plotter.setCameraSettings(wheel);
    frame.grab();
    // Zooming in by two around the middle of the view keeps 100, the middle
    // in log units, in the middle, and halves the decades shown.
    frame.band().wheelZoom(1.0, std::nullopt, 0.5);
    EXPECT_NEAR(frame.band().yScale().valueAtShare(0.5), 100.0, 1e-6);
    EXPECT_NEAR(frame.band().yScale().valueAtShare(1.0), std::pow(10.0, 2.5), 1e-6);
}

}  // namespace

namespace {

// The value popup, asked only for a plot near the mouse, reads the mouse's
// height in the band's scale and answers in the plot's own values.
TEST(LogScale, TheValuePopupFindsTheLineAtTheMousesHeight) {
    ScaledBand band(YScale::log);
    band.frame.grab();
    const LinkedSubplot& subplot = band.frame.band();
    const int i = 30;
    const double x = i * subplot.plots().getDelta();
    const double value = band.values[i];
    int cycle = 1;
    const HoverValueFinder nearMouse(subplot, 1);
    const HoverValue found = nearMouse.find(i, x, subplot.yScale().unitsOf(value * 1.001), cycle);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(std::get<double>(*found), value, 1e-3 * value);
    const double awayUnits = subplot.yScale().unitsOf(value) + 0.2 * subplot.yScale().height();
    EXPECT_FALSE(nearMouse.find(i, x, awayUnits, cycle).has_value());
}

TEST(PercentScale, TheValuePopupAnswersInThePlotsOwnPrices) {
    BandFrame frame;
    const std::vector<float> low = geometric(12.0f, 1.02f);
    const std::vector<float> high = geometric(2500.0f, 1.02f);
    frame.plotter.line(low, thinLine(kRed));
    frame.plotter.line(high, thinLine(kBlue));
    frame.plotter.setYAxisSettings(scaled(YScale::percent));
    showAll(frame);
    frame.grab();
    const LinkedSubplot& subplot = frame.band();
    const int i = 40;
    // Both lines lie at the same percent: the last added answers first.
    const double units = subplot.yScale().unitsOf(low[i]);
    int cycle = 1;
    const HoverValue found = HoverValueFinder(subplot, 1).find(i, i * subplot.plots().getDelta(), units, cycle);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(std::get<double>(*found), high[i], 1e-3 * high[i]);
}

}  // namespace
