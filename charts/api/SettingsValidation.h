#pragma once

#include <optional>
#include <vector>

#include "settings/PlotterSettings.h"
#include "core/TimeZone.h"

// Largest font size (points, or pixels for the GL-drawn tick and legend text)
// any record accepts: a glyph atlas or a label of a larger font would take
// more memory and time than any screen can show.
constexpr int kMaxFontSize = 500;

// Checks of the settings records the public calls take. Each throws
// std::invalid_argument at the first field a caller must fix, so a refused
// call changes nothing; none of them touches Qt or GL.

// minNumTicks above 0, maxNumTicks at most 50, then the three colours, then
// the line widths and tick height finite. The minimum may exceed the maximum.
void checkAxisSettings(const AxisSettings& settings);
// checkAxisSettings, then a time zone the system's zone database holds; gives
// that zone.
TimeZone checkXAxisSettings(const XAxisSettings& settings);
// The axis checks, then fitMargin finite and at least 0.
void checkYAxisSettings(const YAxisSettings& settings);
// Every speed finite; newestRoomPoints finite and at least 0.
void checkCameraSettings(const CameraSettings& settings);
// Colours (line, background, font), then font, font size and line width.
void checkCrosshairSettings(const CrosshairSettings& settings);
// Colours (font, background, border), then font, font size and mode.
void checkHoverValueSettings(const HoverValueSettings& settings);
// Colour, then line width.
void checkDrawLineSettings(const DrawLineSettings& settings);
void checkPriceLineSettings(const PriceLineSettings& settings);
void checkNoteSettings(const NoteSettings& settings);
// Colours (font, background), then font, font size, scale, paddings and corner.
void checkLegendSettings(const LegendSettings& settings);
// Colour, then font, weight name and font size of a title or axis label.
// Every font size lies in 1 to kMaxFontSize.
void checkLabelSettings(const LabelSettingsBase& settings);
// Colour, then the bar width ratio in (0, 1].
void checkBarSettings(const BarSettings& settings);
// Colour, then the line width and miter limit finite and not negative, the
// fill alpha in [0, 1], and a base, when given, finite as a float.
void checkAreaSettings(const AreaSettings& settings);
// Colours (up, down), then a mode among the candle styles 0 to 4, then the
// candle and cap width ratios in (0, 1].
void checkCandlestickSettings(const CandlestickSettings& settings);
// Every height finite and above 0, together at most the whole plotting height.
void checkLinkedSubplotHeights(const std::vector<double>& heights);
// Each given limit finite within the range of float, and below the other one
// when both are given, as they will be stored (in float).
void checkYLimits(std::optional<double> min, std::optional<double> max);
