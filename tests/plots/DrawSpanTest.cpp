#include "plots/DrawSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plots/LevelCascade.h"

namespace {

struct PointsCase {
    double left, right;
    int first, count;
};

class PointsInView : public testing::TestWithParam<PointsCase> {};

// Four points at x = 0, 0.25, 0.5, 0.75.
TEST_P(PointsInView, FromTheOneAtOrLeftOfLeftToTheLastAtOrLeftOfRight) {
    const PointsCase& c = GetParam();
    const IndexRange range = utils_pointsInView(c.left, c.right, 0.25, 4);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.count, c.count);
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Windows, PointsInView,
                         testing::Values(PointsCase{0.3, 0.8, 1, 3}, PointsCase{0.0, 0.75, 0, 4},
                                         PointsCase{0.0, 0.7499999999, 0, 4},  // rounding below the edge
                                         PointsCase{0.0, 0.7, 0, 3}, PointsCase{-2.0, -0.5, 0, 0},
                                         PointsCase{-kInf, kInf, 0, 4}, PointsCase{std::nan(""), 0.3, 0, 2},
                                         PointsCase{0.0, std::nan(""), 0, 0}, PointsCase{1e300, 2e300, 0, 0}));

TEST(PointsInView, TheNewestPointOnTheRightEdgeCountsForEveryLength) {
    // The first view ends at 1 - 1/N, which divided by 1/N falls just short of
    // N - 1 for lengths such as these.
    for (int count : {52, 117, 150, 1'000'003, 100'000'000}) {
        const double delta = 1.0 / count;
        const double right = 1.0 - delta;
        const IndexRange range = utils_pointsInView(right - 150 * delta, right, delta, count);
        EXPECT_EQ(range.first + range.count, count) << count;
    }
}

struct SpanCase {
    const char* what;
    double left, right;
    int count;
    double widthPixels;
    int level;
    int first, last;  // buckets
};

class DrawSpans : public testing::TestWithParam<SpanCase> {};

TEST_P(DrawSpans, CoarsestLevelAtMostAPixelWideAroundTheView) {
    const SpanCase& c = GetParam();
    const SeriesView view{c.left, c.right, 1.0 / c.count, c.count, c.widthPixels};
    const DrawSpan span = utils_drawSpan(view, utils_levelCount(c.count), 1, 0.0);
    EXPECT_EQ(span.level, c.level) << c.what;
    EXPECT_EQ(span.bucketWidth, c.level < 0 ? 1 : utils_bucketWidth(c.level)) << c.what;
    EXPECT_EQ(span.buckets.first, c.first) << c.what;
    EXPECT_EQ(span.buckets.first + span.buckets.count - 1, c.last) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Views, DrawSpans,
    testing::Values(
        // 128 of 1024 points over 128 px: one a pixel, raw, one neighbour each side.
        SpanCase{"raw", 0.125, 0.25, 1024, 128, -1, 127, 257},
        // 2^20 points on 1000 px: 1048.6 a pixel, so 1024-point buckets (level 8).
        SpanCase{"all data", 0.0, 1.0, 1 << 20, 1000, 8, 0, 1023},
        // The same zoom panned by a bucket and a half moves the range by one
        // bucket: the buckets stay where they were.
        SpanCase{"panned", 0.25, 0.75, 1 << 20, 500, 8, 255, 769},
        SpanCase{"panned on", 0.25 + 1536.0 / (1 << 20), 0.75 + 1536.0 / (1 << 20), 1 << 20, 500, 8, 256, 770},
        // Three points a pixel: still raw.
        SpanCase{"below the first level", 0.0, 0.003, 1'000'000, 1000, -1, 0, 3001},
        // Five points a pixel, as 10,000 candles on a wide screen: 4-point buckets.
        SpanCase{"first level", 0.0, 0.005, 1'000'000, 1000, 0, 0, 1251},
        SpanCase{"one point", -0.5, 0.5, 1, 1000, -1, 0, 0},
        SpanCase{"left of the data", -2.0, -1.0, 1000, 1000, -1, 0, -1},
        SpanCase{"no width yet", 0.0, 1.0, 1000, 0, -1, 0, 999}));

TEST(DrawSpan, ReachWidensTheRangeByThePixelsItCovers) {
    // 1000 points on 100 px: 10 points a pixel, level 1 (buckets of 8).
    const SeriesView view{0.5, 0.6, 1.0 / 10'000, 10'000, 100};
    const DrawSpan plain = utils_drawSpan(view, utils_levelCount(10'000), 0, 0.0);
    const DrawSpan reaching = utils_drawSpan(view, utils_levelCount(10'000), 0, 4.0);
    ASSERT_EQ(plain.level, 1);
    // 4 px of 10 points each, in buckets of 8: 5 more on each side.
    EXPECT_EQ(reaching.buckets.first, plain.buckets.first - 5);
    EXPECT_EQ(reaching.buckets.count, plain.buckets.count + 10);
}

}  // namespace
