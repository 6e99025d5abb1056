/*
 * Tables of cases for two functions that decide where a view goes when a series grows. Horizontal
 * positions are fractions of the point count, so the same index has another x once the count
 * changes. One function converts x to the new count, and the other tells whether a right edge
 * shows the newest point.
 */
#include "scene/ViewGrowth.h"

#include <gtest/gtest.h>

namespace {

struct GrowthCase {
    const char* name;
    double x;
    int oldCount;
    int newCount;
    bool follow;
    double expected;
};

class XAfterGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(XAfterGrowth, KeepsThePointOrMovesOnByTheAppendedPoints) {
    const GrowthCase& c = GetParam();
    EXPECT_DOUBLE_EQ(utils_xAfterGrowth(c.x, c.oldCount, c.newCount, c.follow), c.expected);
}

// Staying: 0.5 * 10 is index 5, and 5 / 20 = 0.25. Following adds the appended points first: 0.9 *
// 10 + 10 = 19, and 19 / 20 = 0.95. Beyond the end it works alike: 1.05 * 10 + 1 = 11.5, over 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, XAfterGrowth,
    testing::Values(GrowthCase{"StayKeepsTheIndex", 0.5, 10, 20, false, 0.25},
                    GrowthCase{"FollowKeepsTheDistanceFromTheNewest", 0.9, 10, 20, true, 0.95},
                    GrowthCase{"FollowMovesPaddingBeyondTheNewestToo", 1.05, 10, 11, true, 11.5 / 11},
                    GrowthCase{"NoGrowthChangesNothing", 0.3, 10, 10, true, 0.3},
                    GrowthCase{"AnEmptySeriesHasNoPlaceToKeep", 0.3, 0, 10, true, 0.3}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });

struct NewestCase {
    const char* name;
    double right;
    int count;
    bool shows;
};

class ShowsNewest : public testing::TestWithParam<NewestCase> {};

TEST_P(ShowsNewest, WhenTheRightEdgeReachesTheNewestPoint) {
    EXPECT_EQ(utils_showsNewest(GetParam().right, GetParam().count), GetParam().shows);
}

// The newest of 10 points has index 9 and so lies at 0.9, not 1.0. An edge exactly there counts as
// showing it, while 0.85 falls short. Without points there is no newest one to show.
INSTANTIATE_TEST_SUITE_P(Cases, ShowsNewest,
                         testing::Values(NewestCase{"EdgeOnTheNewest", 0.9, 10, true},
                                         NewestCase{"RoomBeyondTheNewest", 1.2, 10, true},
                                         NewestCase{"PannedIntoHistory", 0.85, 10, false},
                                         NewestCase{"NoPoints", 1.0, 0, false}),
                         [](const testing::TestParamInfo<NewestCase>& info) { return info.param.name; });

}  // namespace
