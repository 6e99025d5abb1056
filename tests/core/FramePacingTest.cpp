/*
 * Checks the timing arithmetic behind frame pacing: how long to wait before the next frame, and
 * how long one refresh of the display lasts. Both functions must give a usable number for odd
 * input, so NaN, infinite, zero and negative values sit in the tables beside ordinary ones.
 */
#include "core/FramePacing.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct DelayCase {
    double sinceLastFrameMs;
    double refreshIntervalMs;
    int delayMs;
};

class FramePacingDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(FramePacingDelay, WaitsWhatIsLeftOfOneRefresh) {
    const DelayCase& c = GetParam();
    // The wait is the interval less the time already passed, in whole milliseconds: 16.7 - 10 =
    // 6.7 becomes 7, since 6 would end before the refresh does. Input that makes no sense gives 0,
    // so a frame is never held back by it.
    EXPECT_EQ(utils_framePacingDelayMs(c.sinceLastFrameMs, c.refreshIntervalMs), c.delayMs);
}

INSTANTIATE_TEST_SUITE_P(FramePacing, FramePacingDelay,
                         testing::Values(DelayCase{0.0, 16.7, 17},        // just shown: a whole refresh
                                         DelayCase{10.0, 16.7, 7},        // the rest, rounded up
                                         DelayCase{16.7, 16.7, 0},        // a refresh has passed
                                         DelayCase{40.0, 16.7, 0},        // idle: at once
                                         DelayCase{-1.0, 16.7, 0},        // a clock that went back
                                         DelayCase{kNaN, 16.7, 0},        // no frame shown yet
                                         DelayCase{5.0, 0.0, 0},          // no interval
                                         DelayCase{5.0, kNaN, 0},
                                         DelayCase{kInfinity, 16.7, 0}));

struct IntervalCase {
    double refreshHz;
    double intervalMs;
};

class RefreshInterval : public testing::TestWithParam<IntervalCase> {};

TEST_P(RefreshInterval, FollowsTheDisplayOrSixtyHertz) {
    // The interval is 1000 / Hz. Zero, negative and NaN rates fall back to 60 Hz, and so does an
    // implausibly high one: 1000 Hz is still accepted, 5000 Hz is not.
    EXPECT_DOUBLE_EQ(utils_refreshIntervalMs(GetParam().refreshHz), GetParam().intervalMs);
}

INSTANTIATE_TEST_SUITE_P(FramePacing, RefreshInterval,
                         testing::Values(IntervalCase{60.0, 1000.0 / 60.0}, IntervalCase{144.0, 1000.0 / 144.0},
                                         IntervalCase{1000.0, 1.0}, IntervalCase{0.0, 1000.0 / 60.0},
                                         IntervalCase{-30.0, 1000.0 / 60.0}, IntervalCase{kNaN, 1000.0 / 60.0},
                                         IntervalCase{5000.0, 1000.0 / 60.0}));

}  // namespace
