/*
 * Pins down what the settings checks refuse and accept, along with the exact text of the refusals,
 * without building a Plotter. Refusals are table-driven: a RefusedCase holds a check ready to call
 * and the message expected, and one parameterised test runs the cases of every group. For records,
 * checked starts from the defaults, breaks a field or two and hands the result to the check. Where
 * two fields are broken their messages differ, so the one that arrives shows the order of the
 * checks. The last test goes the other way, with defaults and values at the edge of the ranges
 * that must pass.
 */
#include "api/SettingsValidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Ordered comparisons with NaN are false, so a check written as "refuse if below 0" would let it
// through; it needs cases of its own. Widened to double it stays NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The two colour messages name no field. In cases with two bad colours one gets kEmpty and the
// other kOutOfRange, so the message alone tells which colour was checked first.
const char* const kLength = "Color must be an array of length 1-4 (RGBA)";
const char* const kRange = "Color RGBA entries must be a value between 0 and 1.";
// One entry, a valid length, so the value 2 is the sole fault.
const std::vector<float> kOutOfRange{2.0f};
const std::vector<float> kEmpty{};

// A record built from the defaults by one change, and the message its check gives.
struct RefusedCase {
    // Becomes part of the test name, so it must consist of letters, digits or underscores and be
    // unique within its group. Groups may repeat a name, as with Font, because the group prefix
    // keeps them apart.
    const char* name;
    // Takes no argument, with the record already bound inside, so that checks of different record
    // types fit one fixture.
    std::function<void()> check;
    // The whole text, compared for equality, so a reworded message fails here.
    std::string message;
};

// Ties a check to a change of a default record. Record has to be named at the call: deduction
// fails on the lambda argument, and the generic lambdas take their parameter type from it.
template <typename Record>
std::function<void()> checked(void (*check)(const Record&), std::function<void(Record&)> change) {
    return [check, change] {
        // Built anew on each run, so a case starts from the defaults whatever ran before.
        Record record;
        change(record);
        check(record);
    };
}

class RefusedSettings : public testing::TestWithParam<RefusedCase> {};

// Both the exception type and the text count. An exception of another type passes the catch and is
// reported by GoogleTest as a failure.
TEST_P(RefusedSettings, ThrowsTheMessageOfTheFirstFieldToFix) {
    try {
        GetParam().check();
        FAIL() << "no exception, expected: " << GetParam().message;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
}

// Where two fields are wrong, the message shows which one is checked first.
INSTANTIATE_TEST_SUITE_P(
    Axis, RefusedSettings,
    testing::Values(
        RefusedCase{"MinTicksZero", checked<AxisSettings>(checkAxisSettings, [](auto& s) { s.minNumTicks = 0; }),
                    "minNumTicks must be bigger than 0."},
        RefusedCase{"MinTicksBeforeMax", checked<AxisSettings>(checkAxisSettings,
                                                               [](auto& s) {
                                                                   // -1 and 51 both break a limit. If the maximum were
                                                                   // checked first, the text would be "maxNumTicks
                                                                   // cannot be bigger than 50."
                                                                   s.minNumTicks = -1;
                                                                   s.maxNumTicks = 51;
                                                               }),
                    "minNumTicks must be bigger than 0."},
        RefusedCase{"MaxTicksBeforeColours", checked<AxisSettings>(checkAxisSettings,
                                                                   [](auto& s) {
                                                                       // Tick counts come before colours, otherwise kLength
                                                                       // would be reported.
                                                                       s.maxNumTicks = 51;
                                                                       s.gridlineColor = kEmpty;
                                                                   }),
                    "maxNumTicks cannot be bigger than 50."},
        RefusedCase{"GridlineBeforeAxisColour", checked<AxisSettings>(checkAxisSettings,
                                                                      [](auto& s) {
                                                                          // The expected kRange comes from the gridline
                                                                          // colour; the empty axis colour would give kLength.
                                                                          s.gridlineColor = kOutOfRange;
                                                                          s.axisColor = kEmpty;
                                                                      }),
                    kRange},
        RefusedCase{"AxisBeforeFontColour", checked<AxisSettings>(checkAxisSettings,
                                                                  [](auto& s) {
                                                                      // The faults are swapped against the case above: now
                                                                      // the earlier field is the empty one. Together the
                                                                      // pairs give the order minimum, maximum, gridline,
                                                                      // axis, font colour.
                                                                      s.axisColor = kEmpty;
                                                                      s.fontColor = kOutOfRange;
                                                                  }),
                    kLength},
        RefusedCase{"FontColour", checked<AxisSettings>(checkAxisSettings, [](auto& s) { s.fontColor = kEmpty; }),
                    kLength},
        RefusedCase{"GridlineWidthNaN",
                    checked<AxisSettings>(checkAxisSettings, [](auto& s) { s.gridlineWidth = kNaN; }),
                    "AxisSettings.gridlineWidth must be a finite number."},
        RefusedCase{"AxisBeforeFitMargin", checked<YAxisSettings>(checkYAxisSettings,
                                                                  [](auto& s) {
                                                                      // checkYAxisSettings reports faults of the shared
                                                                      // axis fields ahead of its own margin. The two cases
                                                                      // after this one reach the margin message with the
                                                                      // other fields at their defaults.
                                                                      s.minNumTicks = 0;
                                                                      s.fitMargin = -1.0;
                                                                  }),
                    "minNumTicks must be bigger than 0."},
        RefusedCase{"FitMarginNegative",
                    checked<YAxisSettings>(checkYAxisSettings, [](auto& s) { s.fitMargin = -0.05; }),
                    "YAxisSettings.fitMargin must be a finite number of at least 0."},
        RefusedCase{"FitMarginNaN", checked<YAxisSettings>(checkYAxisSettings, [](auto& s) { s.fitMargin = kNaN; }),
                    "YAxisSettings.fitMargin must be a finite number of at least 0."}),
    [](const auto& info) { return std::string(info.param.name); });

// The speeds have to be finite, and NaN and infinity are the two ways to miss that.
// newestRoomPoints must also be at least 0; one message covers both demands, so -1 and infinity
// give the same text.
INSTANTIATE_TEST_SUITE_P(
    Camera, RefusedSettings,
    testing::Values(RefusedCase{"WheelSpeedNaN",
                                checked<CameraSettings>(checkCameraSettings,
                                                        [](auto& s) { s.wheelZoomSpeed = std::nan(""); }),
                                "CameraSettings.wheelZoomSpeed must be a finite number."},
                    RefusedCase{"PanSpeedInfinite",
                                checked<CameraSettings>(checkCameraSettings,
                                                        [](auto& s) { s.mousePanSpeed = kInfinity; }),
                                "CameraSettings.mousePanSpeed must be a finite number."},
                    RefusedCase{"NewestRoomNegative",
                                checked<CameraSettings>(checkCameraSettings,
                                                        [](auto& s) { s.newestRoomPoints = -1.0; }),
                                "CameraSettings.newestRoomPoints must be a finite number of at least 0."},
                    RefusedCase{"NewestRoomInfinite",
                                checked<CameraSettings>(checkCameraSettings,
                                                        [](auto& s) { s.newestRoomPoints = kInfinity; }),
                                "CameraSettings.newestRoomPoints must be a finite number of at least 0."}),
    [](const auto& info) { return std::string(info.param.name); });

// The first three cases chain the order line colour, background colour, font colour, then font.
// Sizes are tried just outside the range 1 to 500, at 0 and 501. The line width may be 0, so the
// refused value is negative.
INSTANTIATE_TEST_SUITE_P(
    Crosshair, RefusedSettings,
    testing::Values(RefusedCase{"LineBeforeBackgroundColour",
                                checked<CrosshairSettings>(checkCrosshairSettings,
                                                           [](auto& s) {
                                                               // The line colour gives kRange, the background
                                                               // kLength; kRange arriving means the line was
                                                               // checked first.
                                                               s.lineColor = kOutOfRange;
                                                               s.backgroundColor = kEmpty;
                                                           }),
                                kRange},
                    RefusedCase{"BackgroundBeforeFontColour",
                                checked<CrosshairSettings>(checkCrosshairSettings,
                                                           [](auto& s) {
                                                               s.backgroundColor = kEmpty;
                                                               s.fontColor = kOutOfRange;
                                                           }),
                                kLength},
                    RefusedCase{"ColourBeforeFont",
                                checked<CrosshairSettings>(checkCrosshairSettings,
                                                           [](auto& s) {
                                                               // The last colour in the chain is still ahead of the
                                                               // font; with the order reversed the text would be
                                                               // "Invalid font."
                                                               s.fontColor = kOutOfRange;
                                                               // A cast can produce a Font that matches none of the
                                                               // accepted values, so the check cannot rely on the
                                                               // type alone.
                                                               s.font = static_cast<Font>(2);
                                                           }),
                                kRange},
                    RefusedCase{"Font", checked<CrosshairSettings>(checkCrosshairSettings,
                                                                   [](auto& s) { s.font = static_cast<Font>(-1); }),
                                "Invalid font."},
                    RefusedCase{"FontSize", checked<CrosshairSettings>(checkCrosshairSettings,
                                                                       [](auto& s) { s.fontSize = 0; }),
                                "CrosshairSettings.fontSize must be greater than 0."},
                    RefusedCase{"FontSizeAboveTheCap",
                                checked<CrosshairSettings>(checkCrosshairSettings, [](auto& s) { s.fontSize = 501; }),
                                "CrosshairSettings.fontSize must be at most 500."},
                    RefusedCase{"LineWidth", checked<CrosshairSettings>(checkCrosshairSettings,
                                                                        [](auto& s) { s.lineWidth = -1.0; }),
                                "CrosshairSettings.lineWidth must be a finite number of at least 0."}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the font colour comes before the background and the border last, unlike the crosshair,
// where the background comes ahead of the font colour. Mode has three accepted values, 0 to 2, and
// 3 is the first above them.
INSTANTIATE_TEST_SUITE_P(
    HoverValue, RefusedSettings,
    testing::Values(RefusedCase{"FontBeforeBackgroundColour",
                                checked<HoverValueSettings>(checkHoverValueSettings,
                                                            [](auto& s) {
                                                                s.fontColor = kOutOfRange;
                                                                s.backgroundColor = kEmpty;
                                                            }),
                                kRange},
                    RefusedCase{"BackgroundBeforeBorderColour",
                                checked<HoverValueSettings>(checkHoverValueSettings,
                                                            [](auto& s) {
                                                                s.backgroundColor = kEmpty;
                                                                s.borderColor = kOutOfRange;
                                                            }),
                                kLength},
                    RefusedCase{"Font", checked<HoverValueSettings>(checkHoverValueSettings,
                                                                    [](auto& s) { s.font = static_cast<Font>(2); }),
                                "Invalid font."},
                    RefusedCase{"FontSize", checked<HoverValueSettings>(checkHoverValueSettings,
                                                                        [](auto& s) { s.fontSize = -4; }),
                                "HoverValueSettings.fontSize must be greater than 0."},
                    RefusedCase{"FontSizeAboveTheCap",
                                checked<HoverValueSettings>(checkHoverValueSettings,
                                                            [](auto& s) { s.fontSize = 65535; }),
                                "HoverValueSettings.fontSize must be at most 500."},
                    RefusedCase{"Mode", checked<HoverValueSettings>(checkHoverValueSettings,
                                                                    [](auto& s) { s.mode = 3; }),
                                "HoverValueSettings.mode must be 0, 1 or 2."}),
    [](const auto& info) { return std::string(info.param.name); });

// A width of 0 is refused here, while the crosshair accepts it: this limit is strictly greater
// than 0. An unset colour passes, as the defaults do, but one set to an empty array does not.
INSTANTIATE_TEST_SUITE_P(
    DrawLine, RefusedSettings,
    testing::Values(RefusedCase{"Colour", checked<DrawLineSettings>(checkDrawLineSettings,
                                                                    [](auto& s) { s.color = kEmpty; }),
                                kLength},
                    RefusedCase{"LineWidth", checked<DrawLineSettings>(checkDrawLineSettings,
                                                                       [](auto& s) { s.lineWidth = 0.0f; }),
                                "DrawLineSettings.lineWidth must be a finite number greater than 0."}),
    [](const auto& info) { return std::string(info.param.name); });

// The order is font colour, background colour, font. The scale must be above 0, whereas the
// padding is only asked to be finite, so its message sets no lower bound.
INSTANTIATE_TEST_SUITE_P(
    Legend, RefusedSettings,
    testing::Values(RefusedCase{"FontBeforeBackgroundColour",
                                checked<LegendSettings>(checkLegendSettings,
                                                        [](auto& s) {
                                                            s.fontColor = kOutOfRange;
                                                            s.backgroundColor = kEmpty;
                                                        }),
                                kRange},
                    RefusedCase{"BackgroundColour", checked<LegendSettings>(checkLegendSettings,
                                                                            [](auto& s) { s.backgroundColor = kEmpty; }),
                                kLength},
                    RefusedCase{"ColourBeforeFont", checked<LegendSettings>(checkLegendSettings,
                                                                            [](auto& s) {
                                                                                // The background is the later of the two colours, so
                                                                                // its fault winning over the font shows that both
                                                                                // colours come before it.
                                                                                s.backgroundColor = kOutOfRange;
                                                                                s.font = static_cast<Font>(7);
                                                                            }),
                                kRange},
                    RefusedCase{"Font", checked<LegendSettings>(checkLegendSettings,
                                                                [](auto& s) { s.font = static_cast<Font>(7); }),
                                "Invalid font."},
                    RefusedCase{"FontSize", checked<LegendSettings>(checkLegendSettings,
                                                                    [](auto& s) { s.fontSize = 0; }),
                                "LegendSettings.fontSize must be greater than 0."},
                    // 16 000 took minutes and gigabytes for one frame; 65 535 ended the process.
                    RefusedCase{"FontSizeAboveTheCap",
                                checked<LegendSettings>(checkLegendSettings, [](auto& s) { s.fontSize = 16000; }),
                                "LegendSettings.fontSize must be at most 500."},
                    RefusedCase{"Scale", checked<LegendSettings>(checkLegendSettings,
                                                                 [](auto& s) { s.scale = 0.0f; }),
                                "LegendSettings.scale must be a finite number greater than 0."},
                    RefusedCase{"Padding", checked<LegendSettings>(checkLegendSettings,
                                                                   [](auto& s) { s.yItemPad = kInfinity; }),
                                "LegendSettings.yItemPad must be a finite number."}),
    [](const auto& info) { return std::string(info.param.name); });

// The order is colour, font, weight. The weight is free text looked up among known names, and the
// message repeats what was given. Size cases come with a weight of "bold" so that the size is the
// one fault in the record.
INSTANTIATE_TEST_SUITE_P(
    Label, RefusedSettings,
    testing::Values(RefusedCase{"ColourBeforeFont", checked<LabelSettingsBase>(checkLabelSettings,
                                                                              [](auto& s) {
                                                                                  // An accepted weight, so that colour and font are
                                                                                  // the two faults in this record.
                                                                                  s.fontWeight = "bold";
                                                                                  s.color = kOutOfRange;
                                                                                  s.font = static_cast<Font>(9);
                                                                              }),
                                kRange},
                    RefusedCase{"FontBeforeWeight", checked<LabelSettingsBase>(checkLabelSettings,
                                                                              [](auto& s) {
                                                                                  // Both the font and the weight are wrong here; the
                                                                                  // weight's message would start with "Invalid font
                                                                                  // weight:".
                                                                                  s.font = static_cast<Font>(9);
                                                                                  s.fontWeight = "semibold";
                                                                              }),
                                "Invalid font."},
                    RefusedCase{"WeightNotInTheTable", checked<LabelSettingsBase>(checkLabelSettings,
                                                                                 [](auto& s) {
                                                                                     s.fontWeight = "semibold";
                                                                                 }),
                                "Invalid font weight: semibold"},
                    RefusedCase{"WeightWithInvalidUtf8", checked<LabelSettingsBase>(checkLabelSettings,
                                                                                   [](auto& s) {
                                                                                       // The byte 0xFF cannot occur in UTF-8. The message
                                                                                       // replaces it with the four characters \xFF, which
                                                                                       // keeps the exception text valid; the expected
                                                                                       // string therefore has a doubled backslash.
                                                                                       s.fontWeight = "bold\xFF";
                                                                                   }),
                                "Invalid font weight: bold\\xFF"},
                    RefusedCase{"FontSize", checked<LabelSettingsBase>(checkLabelSettings,
                                                                      [](auto& s) {
                                                                          s.fontWeight = "bold";
                                                                          s.fontSize = 0;
                                                                      }),
                                "LabelSettings.fontSize must be greater than 0."},
                    RefusedCase{"FontSizeAboveTheCap", checked<LabelSettingsBase>(checkLabelSettings,
                                                                                 [](auto& s) {
                                                                                     s.fontWeight = "bold";
                                                                                     s.fontSize = 501;
                                                                                 }),
                                "LabelSettings.fontSize must be at most 500."}),
    [](const auto& info) { return std::string(info.param.name); });

// The interval is open at 0 and closed at 1: 0 is refused, 1 passes in AcceptedSettings below. The
// value goes into the message without padding zeros, as 0, 1.5 or nan. For NaN both "at most 0"
// and "above 1" are false, so testing for a ratio outside the interval would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Bar, RefusedSettings,
    testing::Values(RefusedCase{"ColourBeforeWidth", checked<BarSettings>(checkBarSettings,
                                                                          [](auto& s) {
                                                                              // 2.0 would be refused too, with a text about
                                                                              // widthRatio; kLength shows the colour goes first.
                                                                              s.color = kEmpty;
                                                                              s.widthRatio = 2.0;
                                                                          }),
                                kLength},
                    RefusedCase{"WidthZero", checked<BarSettings>(checkBarSettings, [](auto& s) { s.widthRatio = 0.0; }),
                                "BarSettings.widthRatio must lie in (0, 1], got 0."},
                    RefusedCase{"WidthAboveOne",
                                checked<BarSettings>(checkBarSettings, [](auto& s) { s.widthRatio = 1.5; }),
                                "BarSettings.widthRatio must lie in (0, 1], got 1.5."},
                    RefusedCase{"WidthNaN",
                                checked<BarSettings>(checkBarSettings, [](auto& s) { s.widthRatio = std::nan(""); }),
                                "BarSettings.widthRatio must lie in (0, 1], got nan."}),
    [](const auto& info) { return std::string(info.param.name); });

// The order is colours, mode, ratios. Mode runs from 0 to 4 and is tried on both sides, at -1 and
// 9. Both ratios share the interval (0, 1] of the bar width.
INSTANTIATE_TEST_SUITE_P(
    Candlestick, RefusedSettings,
    testing::Values(RefusedCase{"ColoursBeforeMode", checked<CandlestickSettings>(checkCandlestickSettings,
                                                                                  [](auto& s) {
                                                                                      s.downColor = kOutOfRange;
                                                                                      s.mode = 9;
                                                                                  }),
                                kRange},
                    RefusedCase{"ModeBeforeRatios", checked<CandlestickSettings>(checkCandlestickSettings,
                                                                                 [](auto& s) {
                                                                                     // -1.0 would give the candleWidthRatio message; the
                                                                                     // mode is reported, so it is checked earlier.
                                                                                     s.mode = 9;
                                                                                     s.candleWidthRatio = -1.0;
                                                                                 }),
                                "CandlestickSettings.mode must be a candle style from 0 to 4, got 9."},
                    RefusedCase{"NegativeMode", checked<CandlestickSettings>(checkCandlestickSettings,
                                                                             [](auto& s) { s.mode = -1; }),
                                "CandlestickSettings.mode must be a candle style from 0 to 4, got -1."},
                    RefusedCase{"NegativeCandleWidth", checked<CandlestickSettings>(checkCandlestickSettings,
                                                                                    [](auto& s) {
                                                                                        s.candleWidthRatio = -1.0;
                                                                                    }),
                                "CandlestickSettings.candleWidthRatio must lie in (0, 1], got -1."},
                    RefusedCase{"CapWiderThanTheBody", checked<CandlestickSettings>(checkCandlestickSettings,
                                                                                    [](auto& s) {
                                                                                        s.capWidthRatio = 1.25;
                                                                                    }),
                                "CandlestickSettings.capWidthRatio must lie in (0, 1], got 1.25."}),
    [](const auto& info) { return std::string(info.param.name); });

// The check takes plain numbers, so these cases call it directly instead of going through checked.
// 0.7 + 0.7 = 1.4 exceeds the whole. In {0.0, 1.5} the sum is too large as well, yet the zero is
// reported: entries are checked before the total. The infinite entry comes second, so the check
// has to look past the valid 0.5.
INSTANTIATE_TEST_SUITE_P(
    LinkedSubplotHeights, RefusedSettings,
    testing::Values(RefusedCase{"SumAboveOne", [] { checkLinkedSubplotHeights({0.7, 0.7}); },
                                "Linked subplot heights must not sum to more than 1, got 1.4."},
                    RefusedCase{"ZeroBeforeTheSum", [] { checkLinkedSubplotHeights({0.0, 1.5}); },
                                "Linked subplot heights must be finite and greater than 0, got 0."},
                    RefusedCase{"Infinite", [] { checkLinkedSubplotHeights({0.5, HUGE_VAL}); },
                                "Linked subplot heights must be finite and greater than 0, got inf."}),
    [](const auto& info) { return std::string(info.param.name); });

// std::nullopt leaves a limit open, and the one given is still checked. 1e39 is finite as a double
// but above the float maximum of about 3.4e38. The order is compared as floats: near 1 they lie
// about 1.2e-7 apart, so 1.00000001 becomes 1 and counts as equal, and equal limits are refused.
INSTANTIATE_TEST_SUITE_P(
    YLimits, RefusedSettings,
    testing::Values(RefusedCase{"NaN", [] { checkYLimits(std::nan(""), std::nullopt); },
                                "The y limits must be finite numbers within the range of float."},
                    RefusedCase{"Infinite", [] { checkYLimits(std::nullopt, -HUGE_VAL); },
                                "The y limits must be finite numbers within the range of float."},
                    RefusedCase{"BeyondFloat", [] { checkYLimits(1e39, std::nullopt); },
                                "The y limits must be finite numbers within the range of float."},
                    RefusedCase{"Equal", [] { checkYLimits(5.0, 5.0); },
                                "The lower y limit 5 must be below the upper y limit 5."},
                    RefusedCase{"Crossed", [] { checkYLimits(6.5, -2.0); },
                                "The lower y limit 6.5 must be below the upper y limit -2."},
                    // Distinct doubles that are one float once stored.
                    RefusedCase{"EqualAsFloats", [] { checkYLimits(1.0, 1.00000001); },
                                "The lower y limit 1 must be below the upper y limit 1."}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the refusals: it catches checks that are too strict. A value refused above by
// a small step, such as 51 ticks, is tried here on the accepted side, 50.
TEST(AcceptedSettings, DefaultsAndTheBoundaryValuesPass) {
    AxisSettings axis;
    axis.maxNumTicks = 50;
    axis.minNumTicks = 10;  // above the maximum: no relation between the two is checked
    // Two entries are enough, and 0 and 1 themselves belong to the range.
    axis.fontColor = std::vector<float>{0.0f, 1.0f};
    EXPECT_NO_THROW(checkAxisSettings(axis));
    // A YAxisSettings binds to the base reference, so this checks the shared axis fields and not
    // fitMargin.
    EXPECT_NO_THROW(checkAxisSettings(YAxisSettings{}));
    EXPECT_NO_THROW(checkCameraSettings(CameraSettings{}));
    CrosshairSettings crosshair;
    crosshair.font = Font::Consola;
    crosshair.lineWidth = 0.0;
    EXPECT_NO_THROW(checkCrosshairSettings(crosshair));
    HoverValueSettings hover;
    hover.mode = 2;
    EXPECT_NO_THROW(checkHoverValueSettings(hover));
    EXPECT_NO_THROW(checkDrawLineSettings(DrawLineSettings{}));
    EXPECT_NO_THROW(checkLegendSettings(LegendSettings{}));
    LegendSettings largestLegend;
    largestLegend.fontSize = 500;
    EXPECT_NO_THROW(checkLegendSettings(largestLegend));
    // checkLabelSettings takes the base type; the defaults of both derived records have to carry a
    // weight it accepts.
    EXPECT_NO_THROW(checkLabelSettings(AxisLabelSettings{}));
    EXPECT_NO_THROW(checkLabelSettings(TitleLabelSettings{}));
    AxisLabelSettings label;
    // Surrounding spaces and letter case do not matter to the weight lookup.
    label.fontWeight = "  DemiBold ";
    EXPECT_NO_THROW(checkLabelSettings(label));
    label.fontSize = 500;
    EXPECT_NO_THROW(checkLabelSettings(label));
    EXPECT_NO_THROW(checkYLimits(std::nullopt, std::nullopt));
    // Each limit fits in a float, although their distance, 6e38, does not; the check looks at the
    // limits one by one and at their order.
    EXPECT_NO_THROW(checkYLimits(-3.0e38, 3.0e38));
    // With one limit open there is nothing to compare the order with.
    EXPECT_NO_THROW(checkYLimits(2.0, std::nullopt));
    EXPECT_NO_THROW(checkBarSettings(BarSettings{}));
    BarSettings fullWidth;
    fullWidth.widthRatio = 1.0;
    EXPECT_NO_THROW(checkBarSettings(fullWidth));
    EXPECT_NO_THROW(checkCandlestickSettings(CandlestickSettings{}));
    CandlestickSettings closeLine;
    // The highest mode, with both ratios at the closed end of their interval.
    closeLine.mode = 4;
    closeLine.candleWidthRatio = 1.0;
    closeLine.capWidthRatio = 1.0;
    EXPECT_NO_THROW(checkCandlestickSettings(closeLine));
    // Proportions meant to fill the height exactly, with their rounding.
    EXPECT_NO_THROW(checkLinkedSubplotHeights({0.6, 0.2, 0.2}));
    // 0.1 + 0.2 already gives 0.30000000000000004 in double, so partial sums are not exact; a
    // total meant as 1 must not be refused for that.
    EXPECT_NO_THROW(checkLinkedSubplotHeights({0.1, 0.2, 0.3, 0.4}));
    // A sum of 0.75 passes: the heights need not fill the whole.
    EXPECT_NO_THROW(checkLinkedSubplotHeights({0.5, 0.25}));
}

}  // namespace
