/*
 * Checks the arithmetic that turns a stored drawing into a price at an index and into line
 * segments for a band's view. Drawings hold indices, while segments are in view units, so x is the
 * index times the view's point spacing. The shared view has round sizes to keep the expected
 * numbers easy to work out, and variants of it cover the inputs that must yield no segments.
 */
#include "overlays/DrawingGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/BandView.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The second anchor may be left out for kinds that need only one, such as price lines and notes.
Drawing line(DrawingKind kind, DrawingAnchor from, DrawingAnchor to = {}) {
    Drawing d;
    d.kind = kind;
    d.from = from;
    d.to = to;
    return d;
}

// 100 points, x in [0, 1), y in [0, 10], 1000 by 500 device pixels.
BandView hundredPoints() {
    BandView view;
    view.left = 0.0;
    view.right = 1.0;
    view.bottom = 0.0;
    view.top = 10.0;
    view.plotWidthPixels = 1000.0;
    view.aspectRatio = 2.0;
    view.xDelta = 0.01;
    view.numDatapoints = 100;
    return view;
}

struct PriceCase {
    const char* name;
    Drawing drawing;
    double index;
    std::optional<double> expected;
};

class DrawingPrice : public testing::TestWithParam<PriceCase> {};

TEST_P(DrawingPrice, IsTheLinesPriceAtTheIndex) {
    EXPECT_EQ(utils_drawingPriceAt(GetParam().drawing, GetParam().index), GetParam().expected);
}

// Prices are interpolated between the ends in either drawing direction: index 12.5 is a quarter of
// the way from 10 to 20, so the price is 2.5. The range includes the lower index but not the upper
// one, so index 20 has no price and a vertical line, whose range is empty, has none at all. A
// price line ignores the index.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingPrice,
    testing::Values(
        PriceCase{"TrendLineMiddle", line(DrawingKind::TrendLine, {10, 0}, {20, 10}), 15, 5.0},
        PriceCase{"DrawnRightToLeft", line(DrawingKind::TrendLine, {20, 10}, {10, 0}), 12.5, 2.5},
        PriceCase{"BeyondItsEnd", line(DrawingKind::TrendLine, {10, 0}, {20, 10}), 25, std::nullopt},
        PriceCase{"OnItsEnd", line(DrawingKind::TrendLine, {10, 0}, {20, 10}), 20, std::nullopt},
        PriceCase{"Vertical", line(DrawingKind::TrendLine, {10, 0}, {10, 10}), 10, std::nullopt},
        PriceCase{"PriceLineEverywhere", line(DrawingKind::PriceLine, {0, 4}), 1e6, 4.0},
        PriceCase{"NoteHasNone", line(DrawingKind::Note, {10, 4}), 10, std::nullopt}),
    [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

// Index 19 at a spacing of 0.01 gives x 0.19, and index 77 gives 0.77; prices pass through
// unchanged.
TEST(DrawingSegments, TrendLineRunsBetweenItsIndicesInViewUnits) {
    const auto segments = utils_drawingSegments(line(DrawingKind::TrendLine, {19, 2}, {77, 8}), hundredPoints(), 1.0);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_DOUBLE_EQ(segments[0][0], 0.19);
    EXPECT_DOUBLE_EQ(segments[0][1], 2.0);
    EXPECT_DOUBLE_EQ(segments[0][2], 0.77);
    EXPECT_DOUBLE_EQ(segments[0][3], 8.0);
}

TEST(DrawingSegments, PriceLineSpansTheView) {
    BandView view = hundredPoints();
    // The view is narrowed so that the expected ends can come only from its edges, not from the
    // anchor's index 0 or from the full range 0 to 1.
    view.left = 0.3;
    view.right = 0.6;
    const auto segments = utils_drawingSegments(line(DrawingKind::PriceLine, {0, 4}), view, 1.0);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0], (DrawnSegment{0.3, 4.0, 0.6, 4.0}));
}

TEST(DrawingSegments, DashesFollowTheScreenNotTheData) {
    // The ends lie a billion points away on either side. Dashes must be cut to the view before
    // they are counted, or this line would need about a billion of them.
    Drawing dashed = line(DrawingKind::TrendLine, {-1e9, 5}, {1e9, 5});
    dashed.dashed = true;
    const auto segments = utils_drawingSegments(dashed, hundredPoints(), 1.0);
    // 1000 pixels of view at one dash and gap per 10 pixels.
    EXPECT_EQ(segments.size(), 100u);
    EXPECT_NEAR(segments.front()[0], 0.0, 1e-12);
    // A dash covers 6 of each 10 pixels: 6 / 1000 of a view one unit wide is 0.006.
    EXPECT_NEAR(segments.front()[2], 0.006, 1e-12);
    EXPECT_LE(segments.back()[2], 1.0 + 1e-12);
}

struct NothingCase {
    const char* name;
    Drawing drawing;
    BandView view;
};

class DrawingWithoutSegments : public testing::TestWithParam<NothingCase> {};

TEST_P(DrawingWithoutSegments, DrawsNothing) {
    EXPECT_TRUE(utils_drawingSegments(GetParam().drawing, GetParam().view, 1.0).empty());
}

BandView unsized() {
    // With no width in pixels there is no scale to draw to.
    BandView view = hundredPoints();
    view.plotWidthPixels = 0.0;
    return view;
}

Drawing dashedOutside() {
    // Indices 200 to 300 lie at x 2 to 3, wholly right of the view, so clipping leaves no stretch
    // to dash.
    Drawing d = line(DrawingKind::TrendLine, {200, 2}, {300, 3});
    d.dashed = true;
    return d;
}

// A NaN in either a price or an index must give an empty result rather than a segment with NaN
// ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingWithoutSegments,
    testing::Values(NothingCase{"Note", line(DrawingKind::Note, {1, 1}), hundredPoints()},
                    NothingCase{"NaNPrice", line(DrawingKind::PriceLine, {0, kNaN}), hundredPoints()},
                    NothingCase{"NaNIndex", line(DrawingKind::TrendLine, {kNaN, 1}, {2, 2}), hundredPoints()},
                    NothingCase{"UnsizedView", line(DrawingKind::PriceLine, {0, 4}), unsized()},
                    NothingCase{"DashedOutsideTheView", dashedOutside(), hundredPoints()}),
    [](const testing::TestParamInfo<NothingCase>& info) { return std::string(info.param.name); });

}  // namespace
