/*
 * Tests checkPlotterArgs by spoiling one field of a default PlotterArgs at a time and looking for
 * that field's name in the exception. Plain tests beside the table then cover values on the
 * allowed side of the limits.
 */
#include "api/PlotterArgsValidation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/ExpectThrown.h"

namespace {

// field serves twice: as the name expected after "PlotterArgs." in the message and as the test's
// name suffix, so it must be spelled like the member. spoil starts from accepted defaults, so a
// refusal can only stem from its one change.
struct BadArgsCase {
    const char* field;
    std::function<void(PlotterArgs&)> spoil;
};

class PlotterArgsValidation : public testing::TestWithParam<BadArgsCase> {};

TEST_P(PlotterArgsValidation, RefusesTheArgumentNamingItsField) {
    PlotterArgs args;
    GetParam().spoil(args);
    try {
        checkPlotterArgs(args);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(std::string("PlotterArgs.") + GetParam().field));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PlotterArgsValidation,
    testing::Values(BadArgsCase{"width", [](PlotterArgs& a) { a.width = 0; }},
                    BadArgsCase{"height", [](PlotterArgs& a) { a.height = -5; }},
                    BadArgsCase{"colorMode", [](PlotterArgs& a) { a.colorMode = static_cast<ColorMode>(2); }},
                    BadArgsCase{"msaaSamples", [](PlotterArgs& a) { a.msaaSamples = -1; }},
                    BadArgsCase{"font", [](PlotterArgs& a) { a.font = static_cast<Font>(7); }},
                    BadArgsCase{"fontSize", [](PlotterArgs& a) { a.fontSize = 0; }},
                    BadArgsCase{"yAxisMarginPx", [](PlotterArgs& a) { a.yAxisMarginPx = -1; }},
                    BadArgsCase{"xAxisMarginPx", [](PlotterArgs& a) { a.xAxisMarginPx = -1; }},
                    BadArgsCase{"canvas", [](PlotterArgs& a) { a.canvas = static_cast<CanvasKind>(3); }}),
    [](const testing::TestParamInfo<BadArgsCase>& info) { return std::string(info.param.field); });

TEST(PlotterArgsValidation, AcceptsDefaultsAndZeroMargins) {
    PlotterArgs args;
    EXPECT_NO_THROW(checkPlotterArgs(args));
    // Zero margins pass while -1 is refused, unlike width and fontSize, where 0 is already too
    // small.
    args.yAxisMarginPx = 0;
    args.xAxisMarginPx = 0;
    args.colorMode = ColorMode::dark;
    args.font = Font::Consola;
    args.msaaSamples = 4;
    EXPECT_NO_THROW(checkPlotterArgs(args));
}

// The tick labels' glyph atlas grows with the square of the size.
TEST(PlotterArgsValidation, FontSizeIsCappedAt500) {
    PlotterArgs args;
    args.fontSize = 500;
    EXPECT_NO_THROW(checkPlotterArgs(args));
    // The limit is inclusive: 500 passes, 501 is the first size refused.
    args.fontSize = 501;
    expectThrown([&] { checkPlotterArgs(args); }, Thrown::invalidArgument, "PlotterArgs.fontSize must be at most 500.");
}

}  // namespace
