/*
 * Takes one click tracker through a whole line and into the next: the second click reports the
 * first one's band, 1, though it lands in band 0, and the third starts afresh.
 */
#include "widgets/LineDrawClicks.h"

#include <gtest/gtest.h>

namespace {

TEST(LineDrawClicks, TheSecondClickEndsTheLineInTheBandItStartedIn) {
    LineDrawClicks clicks;
    EXPECT_FALSE(clicks.drawing());
    const LineDrawClicks::Click first = clicks.click(1);
    EXPECT_EQ(first.step, LineDrawClicks::Step::start);
    EXPECT_EQ(first.band, 1);
    EXPECT_TRUE(clicks.drawing());
    const LineDrawClicks::Click second = clicks.click(0);
    EXPECT_EQ(second.step, LineDrawClicks::Step::end);
    EXPECT_EQ(second.band, 1) << "wherever the second click lands";
    EXPECT_FALSE(clicks.drawing());
    EXPECT_EQ(clicks.click(0).step, LineDrawClicks::Step::start);
}

}  // namespace
