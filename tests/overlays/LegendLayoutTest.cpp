#include "overlays/LegendLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BackendLegendSettings legendSettings(float scale) {
    return {scale, 10.0f, 2.0f, 35.0f, 7.5f, 5.0f, 5.0f, 2.0f, 5.0f, 2.0f, Font::Arial, 15, {}, {}};
}

// Glyphs of a 15-pixel font at a device pixel ratio of 1.
constexpr LabelExtent kLabels{60.0f, 14.0f};

struct ScaleCase {
    const char* name;
    double pixelRatio;
    float scale;
};

class LegendLayoutScaling : public testing::TestWithParam<ScaleCase> {};

// The glyphs are rasterised at the device pixel ratio and then magnified by
// the scale; every pad and swatch must grow by the same factor, or the box
// no longer fits its text. Positions may differ by the rounding of the text
// anchors to whole pixels.
TEST_P(LegendLayoutScaling, EveryLengthGrowsWithTheGlyphs) {
    const ScaleCase& c = GetParam();
    const float factor = static_cast<float>(c.pixelRatio) * c.scale;
    const LabelExtent glyphs{kLabels.width * static_cast<float>(c.pixelRatio),
                             kLabels.height * static_cast<float>(c.pixelRatio)};
    const LegendLayout base(legendSettings(1.0f), 1.0, kLabels, 3);
    const LegendLayout scaled(legendSettings(c.scale), c.pixelRatio, glyphs, 3);

    const auto expectScaled = [&](const LegendRect& actual, const LegendRect& unscaled, const std::string& what) {
        EXPECT_NEAR(actual.fromRight, unscaled.fromRight * factor, 1.0) << what;
        EXPECT_NEAR(actual.fromTop, unscaled.fromTop * factor, 1.5) << what;
        EXPECT_NEAR(actual.width, unscaled.width * factor, 1e-3) << what;
        EXPECT_NEAR(actual.height, unscaled.height * factor, 1.5) << what;
    };
    expectScaled(scaled.box(), base.box(), "box");
    expectScaled(scaled.swatch(2), base.swatch(2), "last swatch");
    EXPECT_NEAR(scaled.textFromRight(), base.textFromRight() * factor, 1.0);
    EXPECT_NEAR(scaled.lineTop(2), base.lineTop(2) * factor, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Factors, LegendLayoutScaling,
                         testing::Values(ScaleCase{"Ratio1", 1.0, 1.0f}, ScaleCase{"Ratio1_5", 1.5, 1.0f},
                                         ScaleCase{"Ratio2", 2.0, 1.0f}, ScaleCase{"Ratio2Scale1_5", 2.0, 1.5f}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

struct CornerCase {
    const char* name;
    LegendCorner corner;
    float boxLeft;  // from the area's left edge
    float boxTop;
};

class LegendLayoutCorners : public testing::TestWithParam<CornerCase> {};

// The box of BoxHoldsTheSwatchesAndTheWidestLabel (107 by 56, pads 10 and 2)
// in a 400 by 300 area keeps its pads from the edges of its corner.
TEST_P(LegendLayoutCorners, BoxKeepsItsPadsFromTheCornersEdges) {
    BackendLegendSettings settings = legendSettings(1.0f);
    settings.corner = GetParam().corner;
    const LegendLayout layout(settings, 1.0, kLabels, 3);
    const LegendShift shift = layout.cornerShift(400.0f, 300.0f);
    const LegendRect box = shifted(layout.box(), shift);
    EXPECT_FLOAT_EQ(400.0f - box.fromRight, GetParam().boxLeft);
    EXPECT_FLOAT_EQ(box.fromTop, GetParam().boxTop);
    // Swatches move with the box.
    const LegendRect swatch = shifted(layout.swatch(0), shift);
    EXPECT_FLOAT_EQ(swatch.fromRight - box.fromRight, layout.swatch(0).fromRight - layout.box().fromRight);
    EXPECT_FLOAT_EQ(swatch.fromTop - box.fromTop, layout.swatch(0).fromTop - layout.box().fromTop);
}

INSTANTIATE_TEST_SUITE_P(Corners, LegendLayoutCorners,
                         testing::Values(CornerCase{"TopRight", LegendCorner::topRight, 283.0f, 2.0f},
                                         CornerCase{"TopLeft", LegendCorner::topLeft, 10.0f, 2.0f},
                                         CornerCase{"BottomLeft", LegendCorner::bottomLeft, 10.0f, 242.0f},
                                         CornerCase{"BottomRight", LegendCorner::bottomRight, 283.0f, 242.0f}),
                         [](const testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST(LegendLayout, BoxHoldsTheSwatchesAndTheWidestLabel) {
    const LegendLayout layout(legendSettings(1.0f), 1.0, kLabels, 3);
    const LegendRect box = layout.box();
    // Pads 5, swatch 35, text pad 5, label 60, pad 2; 10 from the right edge.
    EXPECT_FLOAT_EQ(box.width, 107.0f);
    EXPECT_FLOAT_EQ(box.fromRight, 117.0f);
    // Item pads 2 around three lines of 14 with gaps of 5.
    EXPECT_FLOAT_EQ(box.height, 56.0f);
    EXPECT_FLOAT_EQ(box.fromTop, 2.0f);

    const LegendRect first = layout.swatch(0);
    EXPECT_FLOAT_EQ(first.fromRight, 112.0f);
    EXPECT_FLOAT_EQ(first.width, 35.0f);
    // Centred on the first line, which starts 4 below the area's top.
    EXPECT_FLOAT_EQ(first.fromTop + first.height / 2, 4.0f + 7.0f);
    EXPECT_FLOAT_EQ(layout.swatch(2).fromTop - first.fromTop, 2 * 19.0f);

    // The label starts after the swatch and its pad; the right pad lies
    // between the widest label's end and the box's right edge.
    EXPECT_FLOAT_EQ(layout.textFromRight(), 72.0f);
    EXPECT_FLOAT_EQ((layout.textFromRight() - kLabels.width) - (box.fromRight - box.width), 2.0f);
}

TEST(LegendLayout, BoxWithoutLinesKeepsItsPads) {
    const LegendLayout layout(legendSettings(1.0f), 1.0, {}, 0);
    EXPECT_FLOAT_EQ(layout.box().height, 4.0f);
}

}  // namespace

namespace {

TEST(LegendCorner, MirrorsAlongTheSameEdge) {
    EXPECT_EQ(utils_mirroredCorner(LegendCorner::topRight), LegendCorner::topLeft);
    EXPECT_EQ(utils_mirroredCorner(LegendCorner::topLeft), LegendCorner::topRight);
    EXPECT_EQ(utils_mirroredCorner(LegendCorner::bottomLeft), LegendCorner::bottomRight);
    EXPECT_EQ(utils_mirroredCorner(LegendCorner::bottomRight), LegendCorner::bottomLeft);
}

TEST(LegendCorner, ABoxCoversThePartOfTheViewUnderIt) {
    // 100 pixels from the right edge, 40 wide; 30 from the top, 20 tall; in a
    // 400 by 200 area showing x 0 to 4 and y 10 to 30.
    const ViewSpan span = utils_viewSpanOf({100.0f, 30.0f, 40.0f, 20.0f}, 400.0f, 200.0f, 0.0, 4.0, 10.0, 30.0);
    EXPECT_DOUBLE_EQ(span.left, 3.0);
    EXPECT_DOUBLE_EQ(span.right, 3.4);
    EXPECT_DOUBLE_EQ(span.top, 27.0);
    EXPECT_DOUBLE_EQ(span.bottom, 25.0);
}

struct ChoiceCase {
    const char* name;
    LegendCorner asked;
    bool avoid;
    bool askedCovered;
    bool mirroredCovered;
    LegendCorner shown;
};

class LegendCornerChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LegendCornerChoice, GivesWayOnlyToAClearerCorner) {
    const ChoiceCase& c = GetParam();
    BackendLegendSettings settings = legendSettings(1.0f);
    settings.corner = c.asked;
    settings.avoidData = c.avoid;
    const LegendLayout layout(settings, 1.0, kLabels, 2);
    const LegendRect askedBox = layout.boxIn(400.0f, 300.0f, c.asked);
    const LegendCorner shown = utils_legendCorner(layout, 400.0f, 300.0f, [&](const LegendRect& box) {
        const bool isAsked = box.fromRight == askedBox.fromRight && box.fromTop == askedBox.fromTop;
        return isAsked ? c.askedCovered : c.mirroredCovered;
    });
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegendCornerChoice,
    testing::Values(
        ChoiceCase{"ClearStays", LegendCorner::topRight, true, false, false, LegendCorner::topRight},
        ChoiceCase{"CoveredMoves", LegendCorner::topRight, true, true, false, LegendCorner::topLeft},
        ChoiceCase{"BothCoveredStays", LegendCorner::topRight, true, true, true, LegendCorner::topRight},
        ChoiceCase{"BottomMovesAlongTheBottom", LegendCorner::bottomLeft, true, true, false, LegendCorner::bottomRight},
        ChoiceCase{"ToldToStay", LegendCorner::topRight, false, true, false, LegendCorner::topRight}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
