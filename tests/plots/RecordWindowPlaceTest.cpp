/*
 * Checks which stretch of a series a window holds for a draw, and which part of it must be
 * written. Each case hands utils_coverRange a present window, the first changed point, the range
 * to draw and the series length, then compares the returned place, allocation and write range;
 * nothing is drawn.
 */
#include "plots/RecordWindowPlace.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct CoverCase {
    const char* name;
    WindowPlace place;
    // Index of the first changed point; INT_MAX stands for no change.
    int dirtyFrom;
    IndexRange range;
    int count;
    // allocate is the capacity of a new buffer, or 0 to keep the present one. The end indices are
    // exclusive.
    WindowWrite expected;
};

class CoverRange : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverRange, WritesOnlyWhatTheDrawLacks) {
    const CoverCase& c = GetParam();
    const WindowWrite write = utils_coverRange(c.place, c.dirtyFrom, c.range, c.count);
    EXPECT_EQ(write.place.first, c.expected.place.first);
    EXPECT_EQ(write.place.end, c.expected.place.end);
    EXPECT_EQ(write.place.capacity, c.expected.place.capacity);
    EXPECT_EQ(write.allocate, c.expected.allocate);
    // An empty write may stand at any index, so only the equality of its two ends counts, not the
    // zeros a case lists.
    if (c.expected.writeFirst == c.expected.writeEnd) {
        EXPECT_EQ(write.writeFirst, write.writeEnd) << "writes nothing";
    } else {
        EXPECT_EQ(write.writeFirst, c.expected.writeFirst);
        EXPECT_EQ(write.writeEnd, c.expected.writeEnd);
    }
}

// 150 points in view have 512 points of room on each side and 512 behind.
const WindowPlace kAround1000{488, 1662, 1686};

// A window grows in place while the span from its first point to the range's end fits the
// capacity: 2150 - 488 = 1662 fits 1686, but 3150 - 488 = 2662 does not, so that window moves.
// Wide ranges get more room: 2000 points from 3000 take 2000 on each side, and 2000 more behind
// make 8000.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverRange,
    testing::Values(
        CoverCase{"FirstDrawPlacesTheWindowAroundTheRange", {}, INT_MAX, {1000, 150}, 10'000,
                  {kAround1000, 1686, 488, 1662}},
        CoverCase{"ARangeInsideACleanWindowWritesNothing", kAround1000, INT_MAX, {1100, 150}, 10'000,
                  {kAround1000, 0, 0, 0}},
        CoverCase{"ChangedPointsInsideTheWindowAreRewrittenInPlace", kAround1000, 1600, {1100, 150}, 10'000,
                  {kAround1000, 0, 1600, 1662}},
        CoverCase{"AppendedPointsExtendTheWindowWithinItsRoom", {488, 1662, 1686}, 1661, {1540, 160}, 1700,
                  {{488, 1700, 1686}, 0, 1661, 1700}},
        CoverCase{"APanWithinTheRoomExtendsTheWindow", kAround1000, INT_MAX, {2000, 150}, 10'000,
                  {{488, 2150, 1686}, 0, 1662, 2150}},
        CoverCase{"ARangePastTheRoomMovesTheWindow", kAround1000, INT_MAX, {3000, 150}, 10'000,
                  {{2488, 3662, 1686}, 0, 2488, 3662}},
        CoverCase{"TheWindowStopsAtTheSeriesEnds", kAround1000, INT_MAX, {0, 150}, 400,
                  {{0, 400, 1686}, 0, 0, 400}},
        CoverCase{"AWideWindowIsGivenBackWhenANarrowRangeMovesIt", {0, 40'000, 40'512}, INT_MAX, {60'000, 150},
                  100'000, {{59'488, 60'662, 1686}, 1686, 59'488, 60'662}},
        CoverCase{"AWiderRangeTakesABiggerBuffer", kAround1000, INT_MAX, {3000, 2000}, 10'000,
                  {{1000, 7000, 8000}, 8000, 1000, 7000}},
        CoverCase{"NothingToDrawWritesNothing", kAround1000, 0, {0, 0}, 10'000, {kAround1000, 0, 0, 0}}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

}  // namespace
