/*
 * Pins down what a Configs object makes of PlotOptions and of the settings records a caller passes
 * in. The colour mode in the options selects a palette, the constructed object holds backend
 * records filled from it, and the conversion methods turn a caller's record into a backend one,
 * taking unset colours from the same palette. A colour out of range ends the process during
 * conversion. The last test looks at default-constructed records alone, without a Configs.
 */
#include "settings/Configs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>

namespace {

// One mode and the four colours that everything else is expected to reuse. Crosshair, hover box
// and drawn lines have no colours of their own here: their lines, text and borders take the font
// colour, their boxes the background.
struct PaletteCase {
    ColorMode mode;
    glm::vec4 background;
    glm::vec4 axis;
    glm::vec4 gridline;
    glm::vec4 font;
};

class ConfigsPalette : public testing::TestWithParam<PaletteCase> {};

TEST_P(ConfigsPalette, EveryDefaultColourComesFromTheMode) {
    const PaletteCase& c = GetParam();
    PlotOptions options;
    options.colorMode = c.mode;
    const Configs configs(options);

    EXPECT_EQ(configs.backgroundColor, c.background);
    // Both axes must agree on these colours, although they differ in other defaults such as
    // showTicks.
    for (const BackendAxisSettings& axis : {configs.xAxisSettings, configs.yAxisSettings}) {
        EXPECT_EQ(axis.axisColor, c.axis);
        EXPECT_EQ(axis.gridlineColor, c.gridline);
        EXPECT_EQ(axis.fontColor, c.font);
    }
    EXPECT_EQ(configs.crosshairSettings.lineColor, c.font);
    EXPECT_EQ(configs.crosshairSettings.fontColor, c.font);
    EXPECT_EQ(configs.crosshairSettings.backgroundColor, c.background);
    EXPECT_EQ(configs.hoverValueSettings.fontColor, c.font);
    EXPECT_EQ(configs.hoverValueSettings.backgroundColor, c.background);
    EXPECT_EQ(configs.hoverValueSettings.borderColor, c.font);
    EXPECT_EQ(configs.drawLineSettings.color, c.font);
}

// The vectors are compared exactly, without a tolerance, so changing a palette entry by any digit
// means changing it here as well.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConfigsPalette,
    testing::Values(PaletteCase{ColorMode::light, {0.9999f, 0.9999f, 0.9999f, 1}, {0.29f, 0.29f, 0.29f, 1},
                                {0.878f, 0.878f, 0.878f, 1}, {0.29f, 0.29f, 0.29f, 1}},
                    PaletteCase{ColorMode::dark, {0.122f, 0.122f, 0.122f, 1}, {0.843f, 0.843f, 0.843f, 1},
                                {0.251f, 0.251f, 0.251f, 1}, {0.843f, 0.843f, 0.843f, 1}}));

TEST(Configs, FreshConfigurationHoldsTheSystemDefaults) {
    const Configs configs(PlotOptions{});
    EXPECT_FALSE(configs.xAxisSettings.tickLabelDecimalPlaces.has_value());
    // The decimal places are optional. Comparing with 2 also checks that a value is present, since
    // an empty optional never equals a number.
    EXPECT_EQ(configs.yAxisSettings.tickLabelDecimalPlaces, 2);
    EXPECT_TRUE(configs.xAxisSettings.showTicks);
    EXPECT_FALSE(configs.yAxisSettings.showTicks);
    EXPECT_EQ(configs.yAxisSettings.initNumTicks, 12);

    const BackendCameraSettings& camera = configs.cameraSettings;
    EXPECT_DOUBLE_EQ(camera.keyboardZoomSpeed, 2.5);
    EXPECT_DOUBLE_EQ(camera.wheelZoomSpeed, 0.002);
    EXPECT_EQ(camera.yAxisMode, 0);
    // NaN is unequal to itself, so an equality check could not confirm these two limits.
    EXPECT_TRUE(std::isnan(camera.yMin));
    EXPECT_TRUE(std::isnan(camera.yMax));

    EXPECT_EQ(configs.numDatapointsInitialView, 150);
    EXPECT_DOUBLE_EQ(configs.xPaddingFactor, 0.75);
    EXPECT_TRUE(configs.crosshairSettings.on);
    EXPECT_EQ(configs.crosshairSettings.fontSize, 10);
    EXPECT_DOUBLE_EQ(configs.drawLineSettings.lineWidth, 0.25);
}

TEST(Configs, ConversionsKeepGivenColoursAndFillUnsetOnes) {
    PlotOptions options;
    options.colorMode = ColorMode::dark;
    const Configs configs(options);

    XAxisSettings axis;
    // A single entry sets red only; green and blue become 0 and alpha 1, which gives (1, 0, 0, 1).
    // The gridline colour stays unset, so it has to come from the dark palette.
    axis.axisColor = std::vector<float>{1.0f};
    axis.maxNumTicks = 20;
    const BackendAxisSettings backendAxis = configs.convertToBackendAxisSettings(axis);
    EXPECT_EQ(backendAxis.axisColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(backendAxis.gridlineColor, configs.darkModeDefaults.gridlineColor);
    EXPECT_EQ(backendAxis.maxNumTicks, 20);

    LegendSettings legend;
    legend.fontColor = std::vector<float>{0.1f, 0.2f, 0.3f};
    const BackendLegendSettings backendLegend = configs.convertBackendLegendSettings(legend);
    EXPECT_EQ(backendLegend.backgroundColor, glm::vec4(1, 1, 1, 0)) << "transparent white by default";
    // Asked for, the box takes the mode's own background, slightly translucent.
    LegendSettings onBackground;
    onBackground.modeBackground = true;
    // Opaque red is given as well, so the test fails if the explicit colour wins over
    // modeBackground.
    onBackground.backgroundColor = {1, 0, 0, 1};
    EXPECT_EQ(configs.convertBackendLegendSettings(onBackground).backgroundColor,
              glm::vec4(glm::vec3(configs.darkModeDefaults.backgroundColor), 0.85f));
    // The same record goes through a Configs with default options, which is expected to be in
    // light mode. The differing result shows that the colour comes from the Configs and not from
    // the record.
    EXPECT_EQ(Configs(PlotOptions{}).convertBackendLegendSettings(onBackground).backgroundColor,
              glm::vec4(glm::vec3(configs.lightModeDefaults.backgroundColor), 0.85f));
    EXPECT_EQ(backendLegend.fontColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(backendLegend.fontSize, 15);

    CrosshairSettings crosshair;
    // Only the line colour is given; the background is left for the mode to fill.
    crosshair.lineColor = std::vector<float>{0, 0, 1};
    const BackendCrosshairSettings backendCrosshair = configs.convertToCrosshairSettings(crosshair);
    EXPECT_EQ(backendCrosshair.lineColor, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(backendCrosshair.backgroundColor, configs.darkModeDefaults.backgroundColor);
}

TEST(Configs, ConversionOfAnInvalidColourEndsTheProcess) {
    const Configs configs(PlotOptions{});
    HoverValueSettings hover;
    hover.borderColor = std::vector<float>{2.0f};
    // The bad colour surfaces as a process exit and not as an exception, so the conversion runs in
    // a child process. The pattern stops before the bracketed range and so needs no escapes.
    EXPECT_EXIT(configs.convertBackendHoverValueSettings(hover), testing::ExitedWithCode(1),
                "CRITICAL_ERROR: RGBA color must be in the range");
}

TEST(SettingsRecords, DerivedRecordsDifferOnlyInTheirDefaults) {
    EXPECT_EQ(AxisLabelSettings{}.fontWeight, "bold");
    EXPECT_EQ(TitleLabelSettings{}.fontWeight, "extrabold");
    EXPECT_EQ(YAxisSettings{}.tickLabelDecimalPlaces, 2);
    EXPECT_FALSE(XAxisSettings{}.tickLabelDecimalPlaces.has_value());
    // The zero alpha makes a default legend box invisible, matching the transparent white that the
    // conversion test expects.
    EXPECT_EQ(LegendSettings{}.backgroundColor, std::vector<float>({1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(LegendSettings{}.modeBackground);
    EXPECT_EQ(YAxisSettings{}.fitMargin, 0.0);
    EXPECT_EQ(CameraSettings{}.newestRoomPoints, 0.0);
    EXPECT_FALSE(CameraSettings{}.showShortSeriesWhole);
    EXPECT_EQ(LegendSettings{}.corner, LegendCorner::topRight);
}

}  // namespace
