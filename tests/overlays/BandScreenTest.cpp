/*
 * Checks how a band's indices and prices map to mouse pixels and back, and how drawings are picked
 * and dragged on that basis. The tests share one screen of round scale, so expected pixels can be
 * worked out by hand. Picking turns a mouse point into a drawing's id and the part held; dragging
 * takes such a part with a shift in index and price.
 */
#include "overlays/BandScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 100 points over 1000 by 500 pixels at (0, 0): a point per 10 pixels, a
// price unit per 5 pixels (y from 0 at the bottom to 100 at the top).
BandScreen screen() {
    BandScreen s;
    s.width = 1000.0;
    s.height = 500.0;
    s.viewLeft = 0.0;
    s.viewRight = 1.0;
    s.viewBottom = 0.0;
    s.viewTop = 100.0;
    s.xDelta = 0.01;
    return s;
}

// Pixel y grows downwards while price grows upwards: 80 lies 20 below the top at 5 pixels a unit,
// so y is 100.
TEST(BandScreen, MapsIndicesAndPricesToPixelsAndBack) {
    const BandScreen s = screen();
    EXPECT_DOUBLE_EQ(s.xOfIndex(25.0), 250.0);
    EXPECT_DOUBLE_EQ(s.yOfPrice(80.0), 100.0);
    EXPECT_DOUBLE_EQ(s.indexAtX(250.0), 25.0);
    EXPECT_DOUBLE_EQ(s.priceAtY(100.0), 80.0);
}

DrawingSet::Entry entry(int id, DrawingKind kind, DrawingAnchor from, DrawingAnchor to = {}, int band = 0) {
    Drawing d;
    d.kind = kind;
    d.band = band;
    d.from = from;
    d.to = to;
    return {id, d};
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct HitCase {
    const char* name;
    double x, y;
    std::optional<DrawingHit> expected;
};

class DrawingHits : public testing::TestWithParam<HitCase> {};

// A price line at 50 (row 250), a trend line from (10, 90) to (40, 60), i.e.
// pixels (100, 50) to (400, 200), a note at (80, 20) = (800, 400), and a price
// line at 50 in another band.
TEST_P(DrawingHits, FindTheDrawingUnderTheMouse) {
    const std::vector<DrawingSet::Entry> entries{
        entry(1, DrawingKind::PriceLine, {0, 50}), entry(2, DrawingKind::TrendLine, {10, 90}, {40, 60}),
        entry(3, DrawingKind::Note, {80, 20}), entry(4, DrawingKind::PriceLine, {0, 50}, {}, 1)};
    EXPECT_EQ(utils_hitDrawing(entries, 0, screen(), GetParam().x, GetParam().y, 5.0), GetParam().expected);
}

// The reach is 5 pixels: y 253 is 3 from row 250 and hits, 256 is 6 away and misses. Close to an
// end, the end wins over the body. (420, 210) lies on the trend line's extension, but about 22
// pixels past its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingHits,
    testing::Values(HitCase{"OnThePriceLine", 600, 253, DrawingHit{1, DrawingPart::Whole}},
                    HitCase{"TooFarFromIt", 600, 256, std::nullopt},
                    HitCase{"OnTheTrendLineBody", 250, 125, DrawingHit{2, DrawingPart::Whole}},
                    HitCase{"OnItsStart", 101, 51, DrawingHit{2, DrawingPart::From}},
                    HitCase{"OnItsEnd", 399, 201, DrawingHit{2, DrawingPart::To}},
                    HitCase{"PastItsEnd", 420, 210, std::nullopt},
                    HitCase{"OnTheNote", 803, 398, DrawingHit{3, DrawingPart::Whole}},
                    HitCase{"LeftOfThePlotArea", -10, 250, std::nullopt}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(DrawingHits, NothingOnAScreenWithoutAView) {
    BandScreen unsized = screen();
    unsized.xDelta = 0.0;
    // The point is exactly on the price line's row, so only the zero index spacing can make it
    // miss.
    EXPECT_EQ(utils_hitDrawing({entry(1, DrawingKind::PriceLine, {0, 50})}, 0, unsized, 500, 250, 5.0),
              std::nullopt);
}

TEST(DraggedDrawing, MovesTheWholeOrTheEndHeld) {
    const Drawing line = entry(1, DrawingKind::TrendLine, {10, 90}, {40, 60}).drawing;
    const Drawing whole = utils_draggedDrawing(line, DrawingPart::Whole, 5.0, -10.0);
    EXPECT_EQ(whole.from, (DrawingAnchor{15, 80}));
    EXPECT_EQ(whole.to, (DrawingAnchor{45, 50}));
    const Drawing end = utils_draggedDrawing(line, DrawingPart::To, 5.0, -10.0);
    EXPECT_EQ(end.from, line.from);
    EXPECT_EQ(end.to, (DrawingAnchor{45, 50}));
}

}  // namespace
