/*
 * Turns the public settings records into their backend forms, replacing an unset colour with one
 * from the palette that plotOptions.colorMode selects. The constructor runs most of the converters
 * on default-constructed records to fill the stored defaults. The converters are const and return
 * their result, so storing it is up to the caller. Colours that are set go through
 * utils_colorToGlmVec, which ends the process on an invalid one, so they must be validated
 * beforehand.
 */
#include "settings/Configs.h"

#include <glm/vec3.hpp>
#include <limits>

#include "settings/ColorUtils.h"

namespace {

// Opaque enough that gridlines and candles under the box do not cross the
// labels, translucent enough to hint at what lies beneath.
constexpr float kLegendAlpha = 0.85f;

// Only an unset colour takes the fallback; a set but empty vector still reaches the conversion and
// exits the process.
glm::vec4 colorOr(const std::optional<std::vector<float>>& color, glm::vec4 fallback) {
    return color ? utils_colorToGlmVec(*color) : fallback;
}

BackendCameraSettings defaultCameraSettings() {
    // NaN stands for limits nobody has set; in mode 0 the band follows the visible data instead.
    const double unset = std::numeric_limits<double>::quiet_NaN();
    BackendCameraSettings settings{};
    settings.takeCallerSettings(CameraSettings{});
    settings.yAxisMode = 0;
    settings.yMin = unset;
    settings.yMax = unset;
    settings.yFitMargin = YAxisSettings{}.fitMargin;
    return settings;
}

}  // namespace

Configs::Configs(PlotOptions options)
    : cameraSettings(defaultCameraSettings()), plotOptions(options) {
    // The palettes and plotOptions are members, so they are complete before this body runs;
    // modeDefaults() relies on that.
    backgroundColor = modeDefaults().backgroundColor;
    crosshairSettings = convertToCrosshairSettings(CrosshairSettings{});
    drawLineSettings = convertToBackendDrawLineSettings(DrawLineSettings{});
    hoverValueSettings = convertBackendHoverValueSettings(HoverValueSettings{});
    xAxisSettings = convertToBackendAxisSettings(XAxisSettings{});
    yAxisSettings = convertToBackendAxisSettings(YAxisSettings{});
    renderColorMode();
}

// Any mode other than light gets the dark palette. The reference points into this object and must
// not outlive it.
const ColorModeDefaults& Configs::modeDefaults() const {
    if (plotOptions.colorMode == ColorMode::light) {
        return lightModeDefaults;
    }
    return darkModeDefaults;
}

void Configs::renderColorMode() {
    const ColorModeDefaults& mode = modeDefaults();
    backgroundColor = mode.backgroundColor;
    // Overwrites axis colours a caller has set, but leaves the crosshair, hover and draw-line
    // colours as they were converted.
    for (BackendAxisSettings* axis : {&xAxisSettings, &yAxisSettings}) {
        axis->axisColor = mode.axisColor;
        axis->gridlineColor = mode.gridlineColor;
        axis->fontColor = mode.fontColor;
    }
}

// Takes the base record by value, so a YAxisSettings argument loses its own fields here.
// showLastValue and scale are filled with their defaults, true and linear, and a caller wanting
// others must set them on the result. The list is positional and has to follow the field order of
// BackendAxisSettings.
BackendAxisSettings Configs::convertToBackendAxisSettings(AxisSettings s) const {
    const ColorModeDefaults& mode = modeDefaults();
    return {s.minNumTicks,
            s.maxNumTicks,
            s.initNumTicks,
            s.showTicks,
            s.tickLineWidth,
            s.tickHeight,
            s.showGridlines,
            s.gridlineWidth,
            s.axisLineWidth,
            s.tickLabelDecimalPlaces,
            colorOr(s.gridlineColor, mode.gridlineColor),
            colorOr(s.axisColor, mode.axisColor),
            colorOr(s.fontColor, mode.fontColor),
            YAxisSettings{}.showLastValue,
            YAxisSettings{}.scale};
}

BackendCrosshairSettings Configs::convertToCrosshairSettings(CrosshairSettings s) const {
    const ColorModeDefaults& mode = modeDefaults();
    BackendCrosshairSettings result{};
    result.on = s.on;
    result.font = s.font;
    result.fontSize = s.fontSize;
    result.lineWidth = s.lineWidth;
    result.lineColor = colorOr(s.lineColor, mode.fontColor);
    result.backgroundColor = colorOr(s.backgroundColor, mode.backgroundColor);
    result.fontColor = colorOr(s.fontColor, mode.fontColor);
    return result;
}

BackendHoverValueSettings Configs::convertBackendHoverValueSettings(HoverValueSettings s) const {
    const ColorModeDefaults& mode = modeDefaults();
    return {s.mode, s.font, s.fontSize, colorOr(s.fontColor, mode.fontColor),
            colorOr(s.backgroundColor, mode.backgroundColor), colorOr(s.borderColor, mode.fontColor)};
}

BackendDrawLineSettings Configs::convertToBackendDrawLineSettings(DrawLineSettings s) const {
    return {static_cast<double>(s.lineWidth), colorOr(s.color, modeDefaults().fontColor)};
}

BackendLegendSettings Configs::convertBackendLegendSettings(LegendSettings s) const {
    BackendLegendSettings result{};
    result.scale = s.scale;
    result.xBoxPad = s.xBoxPad;
    result.yBoxPad = s.yBoxPad;
    result.itemWidth = s.itemWidth;
    result.itemHeight = s.itemHeight;
    result.xLeftPad = s.xLeftPad;
    result.xTextPad = s.xTextPad;
    result.xRightPad = s.xRightPad;
    result.yInterLinePad = s.yInterLinePad;
    result.yItemPad = s.yItemPad;
    result.font = s.font;
    result.fontSize = s.fontSize;
    const ColorModeDefaults& mode = modeDefaults();
    // With modeBackground the record's own backgroundColor is never read: light mode gives
    // (0.9999, 0.9999, 0.9999, 0.85). Otherwise that colour is used with its own alpha.
    result.backgroundColor = s.modeBackground ? glm::vec4(glm::vec3(mode.backgroundColor), kLegendAlpha)
                                              : utils_colorToGlmVec(s.backgroundColor);
    result.fontColor = colorOr(s.fontColor, mode.fontColor);
    result.corner = s.corner;
    result.avoidData = s.avoidData;
    return result;
}
