/*
 * Tests settings records field by field and throws at the first bad value, so one failure hides
 * those after it. Most conditions end in require, directly or through the small helpers for finite
 * numbers, width ratios and font sizes, while colours and fonts go to checks of their own. The x
 * and y axis checks run the common axis check first and then add their own fields. The functions
 * leave the records as they are, and only checkXAxisSettings hands back a result, the time zone it
 * looked up.
 */
#include "api/SettingsValidation.h"

#include <QString>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>
#include <string>

#include "settings/ColorUtils.h"
#include "overlays/DrawingsJson.h"
#include "api/Utf8Escape.h"
#include "axes/FontFile.h"
#include "widgets/FontWeights.h"

namespace {

constexpr int kMaxNumTicks = 50;
// Bodies, bodies with centre lines, bodies without caps, open line, close line.
constexpr int kLastCandleMode = 4;
constexpr double kHeightSumTolerance = 1e-9;

// The message is a finished string by the time of the call, so it is built even when the condition
// holds. It must therefore not read what the condition itself guards, such as the value of an
// optional that may be empty.
void require(bool condition, const std::string& message) {
    if (!condition) {
        throw std::invalid_argument(message);
    }
}

// Refuses NaN and both infinities but leaves sign and size free, so zero and negative numbers
// pass.
void requireFinite(double value, const std::string& field) {
    require(std::isfinite(value), field + " must be a finite number.");
}

// A fraction of the x spacing: wider would overlap the neighbours, zero or
// less draws nothing or turns the shape inside out.
void requireWidthRatio(double ratio, const std::string& field) {
    // NaN fails both comparisons and infinity the second, so no separate test for finite numbers
    // is needed. A ratio of 1 passes, 0 and 1.2 do not.
    require(ratio > 0.0 && ratio <= 1.0, fmt::format("{} must lie in (0, 1], got {}.", field, ratio));
}

// Resolving the file refuses a value outside the enum with "Invalid font.",
// the text the painting code would otherwise throw much later.
void checkFont(Font font) { [[maybe_unused]] const FontFile file(font); }

// The caller passes the name of its record, so the same check reports "NoteSettings.fontSize" or
// "LegendSettings.fontSize".
void checkFontSize(int fontSize, const std::string& record) {
    require(fontSize > 0, record + ".fontSize must be greater than 0.");
    require(fontSize <= kMaxFontSize, record + ".fontSize must be at most " + std::to_string(kMaxFontSize) + ".");
}

}  // namespace

void checkAxisSettings(const AxisSettings& s) {
    require(s.minNumTicks > 0, "minNumTicks must be bigger than 0.");
    // Only the upper end is bounded here: a maximum of zero or less passes, and AxesObject clamps
    // the number of ticks it draws.
    require(s.maxNumTicks <= kMaxNumTicks, "maxNumTicks cannot be bigger than " + std::to_string(kMaxNumTicks) + ".");
    throwExpectionOnInvalidColorOptional(s.gridlineColor);
    throwExpectionOnInvalidColorOptional(s.axisColor);
    throwExpectionOnInvalidColorOptional(s.fontColor);
    // Widths need only be finite, because AxesObject draws no line for a width of zero or less.
    requireFinite(s.tickLineWidth, "AxisSettings.tickLineWidth");
    requireFinite(s.tickHeight, "AxisSettings.tickHeight");
    requireFinite(s.gridlineWidth, "AxisSettings.gridlineWidth");
    requireFinite(s.axisLineWidth, "AxisSettings.axisLineWidth");
}

TimeZone checkXAxisSettings(const XAxisSettings& s) {
    checkAxisSettings(s);
    const std::optional<TimeZone> zone = TimeZone::named(s.timeZone);
    // The name is the caller's raw bytes, so it is escaped to keep the message valid UTF-8.
    require(zone.has_value(), "Unknown time zone \"" + utils_escapeInvalidUtf8(s.timeZone) +
                                  "\": give an IANA name such as \"America/New_York\", or \"UTC\".");
    // An empty optional has already made require throw, so there is a zone to return here.
    return *zone;
}

void checkYAxisSettings(const YAxisSettings& s) {
    checkAxisSettings(s);
    // Infinity would satisfy the comparison with 0, so isfinite has to refuse it.
    require(std::isfinite(s.fitMargin) && s.fitMargin >= 0.0,
            "YAxisSettings.fitMargin must be a finite number of at least 0.");
    // An enum can hold a number that none of its enumerators has, for instance after a cast, so
    // the accepted scales are listed one by one. A new scale is refused until it is added here.
    require(s.scale == YScale::linear || s.scale == YScale::log || s.scale == YScale::percent,
            "YAxisSettings.scale must be YScale::linear, YScale::log or YScale::percent.");
}

void checkCameraSettings(const CameraSettings& s) {
    // Speeds may be zero or negative; the room for new points below may be zero but not negative.
    requireFinite(s.keyboardZoomSpeed, "CameraSettings.keyboardZoomSpeed");
    requireFinite(s.mouseZoomSpeed, "CameraSettings.mouseZoomSpeed");
    requireFinite(s.keyboardPanSpeed, "CameraSettings.keyboardPanSpeed");
    requireFinite(s.mousePanSpeed, "CameraSettings.mousePanSpeed");
    requireFinite(s.wheelZoomSpeed, "CameraSettings.wheelZoomSpeed");
    require(std::isfinite(s.newestRoomPoints) && s.newestRoomPoints >= 0.0,
            "CameraSettings.newestRoomPoints must be a finite number of at least 0.");
}

void checkCrosshairSettings(const CrosshairSettings& s) {
    throwExpectionOnInvalidColorOptional(s.lineColor);
    throwExpectionOnInvalidColorOptional(s.backgroundColor);
    throwExpectionOnInvalidColorOptional(s.fontColor);
    checkFont(s.font);
    checkFontSize(s.fontSize, "CrosshairSettings");
    // Zero is a valid width here, unlike in checkDrawLineSettings and checkPriceLineSettings,
    // which ask for more than 0.
    require(std::isfinite(s.lineWidth) && s.lineWidth >= 0.0,
            "CrosshairSettings.lineWidth must be a finite number of at least 0.");
}

void checkHoverValueSettings(const HoverValueSettings& s) {
    throwExpectionOnInvalidColorOptional(s.fontColor);
    throwExpectionOnInvalidColorOptional(s.backgroundColor);
    throwExpectionOnInvalidColorOptional(s.borderColor);
    checkFont(s.font);
    checkFontSize(s.fontSize, "HoverValueSettings");
    require(s.mode >= 0 && s.mode <= 2, "HoverValueSettings.mode must be 0, 1 or 2.");
}

void checkDrawLineSettings(const DrawLineSettings& s) {
    throwExpectionOnInvalidColorOptional(s.color);
    require(std::isfinite(s.lineWidth) && s.lineWidth > 0.0f,
            "DrawLineSettings.lineWidth must be a finite number greater than 0.");
}

void checkPriceLineSettings(const PriceLineSettings& s) {
    throwExpectionOnInvalidColorOptional(s.color);
    require(std::isfinite(s.width) && s.width > 0.0f && s.width <= 100.0f,
            "PriceLineSettings.width must be a finite number above 0 and at most 100.");
    // The limit counts bytes, not letters: in UTF-8 a letter outside ASCII takes two to four of
    // them, so such a label reaches it with fewer letters.
    require(s.label.size() <= kMaxDrawingTextBytes,
            "PriceLineSettings.label must be at most " + std::to_string(kMaxDrawingTextBytes) + " bytes long.");
}

void checkNoteSettings(const NoteSettings& s) {
    throwExpectionOnInvalidColorOptional(s.color);
    checkFontSize(s.fontSize, "NoteSettings");
}

void checkLegendSettings(const LegendSettings& s) {
    throwExpectionOnInvalidColorOptional(s.fontColor);
    throwExpectionOnInvalidColor(s.backgroundColor);
    checkFont(s.font);
    checkFontSize(s.fontSize, "LegendSettings");
    require(std::isfinite(s.scale) && s.scale > 0.0f, "LegendSettings.scale must be a finite number greater than 0.");
    // The box, item and padding sizes need only be finite, so negative ones pass; the scale above
    // must be greater than 0.
    requireFinite(s.xBoxPad, "LegendSettings.xBoxPad");
    requireFinite(s.yBoxPad, "LegendSettings.yBoxPad");
    requireFinite(s.itemWidth, "LegendSettings.itemWidth");
    requireFinite(s.itemHeight, "LegendSettings.itemHeight");
    requireFinite(s.xLeftPad, "LegendSettings.xLeftPad");
    requireFinite(s.xTextPad, "LegendSettings.xTextPad");
    requireFinite(s.xRightPad, "LegendSettings.xRightPad");
    requireFinite(s.yInterLinePad, "LegendSettings.yInterLinePad");
    requireFinite(s.yItemPad, "LegendSettings.yItemPad");
    // Works on the number behind the enum, so that a value outside the four corners can be both
    // caught and printed.
    const int corner = static_cast<int>(s.corner);
    require(corner >= 0 && corner <= 3,
            fmt::format("LegendSettings.corner must be topRight, topLeft, bottomLeft or bottomRight, got {}.", corner));
}

void checkLabelSettings(const LabelSettingsBase& s) {
    throwExpectionOnInvalidColorOptional(s.color);
    checkFont(s.font);
    // The weight is given by name, and a name the lookup does not find yields an empty optional.
    // The message quotes the original bytes rather than the converted QString, hence the escaping.
    require(utils_findQtFontWeight(QString::fromStdString(s.fontWeight)).has_value(),
            "Invalid font weight: " + utils_escapeInvalidUtf8(s.fontWeight));
    checkFontSize(s.fontSize, "LabelSettings");
}

void checkBarSettings(const BarSettings& s) {
    throwExpectionOnInvalidColor(s.color);
    requireWidthRatio(s.widthRatio, "BarSettings.widthRatio");
}

void checkAreaSettings(const AreaSettings& s) {
    throwExpectionOnInvalidColor(s.color);
    require(std::isfinite(s.width) && s.width >= 0.0,
            fmt::format("AreaSettings.width must be a finite number of at least 0, got {}.", s.width));
    require(std::isfinite(s.miterLimit) && s.miterLimit >= 0.0,
            fmt::format("AreaSettings.miterLimit must be a finite number of at least 0, got {}.", s.miterLimit));
    // NaN fails both comparisons, so the range test alone refuses it.
    require(s.fillAlpha >= 0.0 && s.fillAlpha <= 1.0,
            fmt::format("AreaSettings.fillAlpha must lie in [0, 1], got {}.", s.fillAlpha));
    // A base that was not given is skipped, which also keeps the message below from reading an
    // empty optional. A base of 1e39 is finite as a double but lies beyond the largest float,
    // about 3.4e38, and is refused.
    if (s.base) {
        // The fill is drawn from a float, as the values are.
        require(std::isfinite(static_cast<float>(*s.base)),
                fmt::format("AreaSettings.base must be a finite number within the range of a float, got {}.",
                            *s.base));
    }
}

void checkCandlestickSettings(const CandlestickSettings& s) {
    throwExpectionOnInvalidColor(s.upColor);
    throwExpectionOnInvalidColor(s.downColor);
    // Adding a candle style means raising kLastCandleMode, which sets both this bound and the one
    // named in the message.
    require(s.mode >= 0 && s.mode <= kLastCandleMode,
            fmt::format("CandlestickSettings.mode must be a candle style from 0 to {}, got {}.", kLastCandleMode,
                        s.mode));
    requireWidthRatio(s.candleWidthRatio, "CandlestickSettings.candleWidthRatio");
    requireWidthRatio(s.capWidthRatio, "CandlestickSettings.capWidthRatio");
}

// Tests each height before adding it, so a NaN or negative height is reported as such and cannot
// distort the sum. Heights of 0.5 and 0.3 pass and leave part of the space unused, 0.6 and 0.5 add
// up to 1.1 and throw, and an empty list sums to 0 and passes.
void checkLinkedSubplotHeights(const std::vector<double>& heights) {
    double sum = 0.0;
    for (double height : heights) {
        require(std::isfinite(height) && height > 0.0,
                fmt::format("Linked subplot heights must be finite and greater than 0, got {}.", height));
        sum += height;
    }
    // Rounding of proportions that add up to exactly 1 is no overflow.
    require(sum <= 1.0 + kHeightSumTolerance,
            fmt::format("Linked subplot heights must not sum to more than 1, got {}.", sum));
}

void checkYLimits(std::optional<double> min, std::optional<double> max) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    for (const std::optional<double>& limit : {min, max}) {
        // A limit that was not given passes through the first operand, which also keeps the others
        // from reading an empty optional. The range is tested on the double, before the casts to
        // float below.
        require(!limit || (std::isfinite(*limit) && std::abs(*limit) <= kFloatMax),
                "The y limits must be finite numbers within the range of float.");
    }
    // The order can only be judged with both limits at hand; a single one passes on its range
    // alone.
    if (min && max) {
        // Compares the limits as floats because two different doubles can round to the same one:
        // 1.0 and 1.00000001 both become 1.0f, which would leave a range of no height, so they are
        // refused. The message prints the rounded values for the same reason.
        const auto lower = static_cast<float>(*min);
        const auto upper = static_cast<float>(*max);
        require(lower < upper,
                fmt::format("The lower y limit {} must be below the upper y limit {}.", lower, upper));
    }
}
