#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "settings/BackendSettings.h"
#include "settings/ColorModeDefaults.h"
#include "settings/PlotterSettings.h"

// The configuration of a plotter: global options, the colour palettes, the
// defaults of every adjustable element in backend form and the view
// constants. The plotter keeps one template; every subplot window is given its
// own copy, so per-subplot setters never leak into other subplots. Given once
// and then only read: what a canvas changes while it runs lives in its
// CanvasState.
class Configs {
public:
    explicit Configs(PlotOptions options);

    // Applies the colour mode's palette to the background and both axes.
    void renderColorMode();

    BackendAxisSettings convertToBackendAxisSettings(AxisSettings settings) const;
    BackendCrosshairSettings convertToCrosshairSettings(CrosshairSettings settings) const;
    BackendDrawLineSettings convertToBackendDrawLineSettings(DrawLineSettings settings) const;
    BackendHoverValueSettings convertBackendHoverValueSettings(HoverValueSettings settings) const;
    BackendLegendSettings convertBackendLegendSettings(LegendSettings settings) const;

    // The palette of the configured colour mode.
    const ColorModeDefaults& modeDefaults() const;

    BackendCrosshairSettings crosshairSettings{};
    BackendDrawLineSettings drawLineSettings{};
    BackendHoverValueSettings hoverValueSettings{};
    BackendAxisSettings xAxisSettings{};
    BackendAxisSettings yAxisSettings{};
    BackendCameraSettings cameraSettings{};
    DarkModeDefaults darkModeDefaults;
    LightModeDefaults lightModeDefaults;
    CustomModeDefaults customModeDefaults;
    PlotOptions plotOptions;
    glm::vec4 backgroundColor{};
    int numDatapointsInitialView = 150;
    double xPaddingFactor = 0.75;
};
