/*
 * Checks how a position on one x axis is carried over to another axis. Both axes are built from
 * optional dates, and the position is translated by time, by label or by plain index, depending on
 * what the two have in common. An empty result means that the other axis has no matching place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/FollowedXIndex.h"
#include "core/SharedXData.h"

namespace {

TimePoint hour(int n) { return TimePoint(std::chrono::hours(n)); }

const std::vector<TimePoint> kHourly = {hour(0), hour(1), hour(2), hour(3)};
// Every two hours from hour 1: hour h lies at index (h - 1) / 2.
const std::vector<TimePoint> kTwoHourly = {hour(1), hour(3), hour(5)};
// A single time point has no step to measure distances with, so no position can be mapped onto it.
const std::vector<TimePoint> kOneHour = {hour(2)};
const std::vector<std::string> kDays = {"mon", "tue", "wed", "thu"};
const std::vector<std::string> kLaterDays = {"wed", "thu", "fri"};

// Without dates the axis stays as constructed and counts by index.
SharedXData axis(std::optional<XDates> dates) {
    SharedXData data;
    if (dates) {
        data.handleNewXDataVector(*dates);
    }
    return data;
}

struct Case {
    const char* name;
    std::optional<XDates> from;
    std::optional<XDates> to;
    double index;
    std::optional<double> expected;
};

// Index 1.5 on the hourly axis is 1:30, which lies at (1.5 - 1) / 2 = 0.25 on the two-hourly one.
// Times outside the data continue at the same step, so hour -1 gives -1. Labels must exist on the
// other axis, and the fraction is carried over: 2.25 is a quarter past "wed", which is index 0
// there.
TEST(FollowedXIndex, MapsPositionsByTimeLabelOrIndex) {
    const std::vector<Case> cases = {
        {"same instant", XDates(kHourly), XDates(kTwoHourly), 3.0, 1.0},
        {"between points", XDates(kHourly), XDates(kTwoHourly), 2.0, 0.5},
        {"fraction of a step", XDates(kHourly), XDates(kTwoHourly), 1.5, 0.25},
        {"before the first point", XDates(kHourly), XDates(kTwoHourly), -1.0, -1.0},
        {"beyond the last point", XDates(kHourly), XDates(kTwoHourly), 5.0, 2.0},
        {"same label", XDates(kDays), XDates(kLaterDays), 3.0, 1.0},
        {"part way to the next label", XDates(kDays), XDates(kLaterDays), 2.25, 0.25},
        {"label the other lacks", XDates(kDays), XDates(kLaterDays), 0.0, std::nullopt},
        {"both by index", std::nullopt, std::nullopt, 7.5, 7.5},
        {"one side without dates", XDates(kHourly), std::nullopt, 2.5, 2.5},
        {"dates of different kinds", XDates(kHourly), XDates(kDays), 1.0, 1.0},
        {"a single time point", XDates(kHourly), XDates(kOneHour), 2.0, std::nullopt},
        {"not a number", XDates(kHourly), XDates(kTwoHourly), std::numeric_limits<double>::quiet_NaN(),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedXData from = axis(c.from);
        const SharedXData to = axis(c.to);
        const std::optional<double> followed = utils_followedIndex(c.index, from, to);
        // Stops the test at the first mismatch, so that the values below are compared only when
        // both exist.
        ASSERT_EQ(followed.has_value(), c.expected.has_value());
        if (followed) {
            EXPECT_NEAR(*followed, *c.expected, 1e-9);
        }
    }
}

}  // namespace
