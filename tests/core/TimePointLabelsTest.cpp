#include "core/TimePointLabels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TimePoint at(year_month_day day, nanoseconds timeOfDay = {}) {
    return TimePoint{sys_days{day}.time_since_epoch() + timeOfDay};
}

std::vector<TimePoint> evenlySpaced(TimePoint first, nanoseconds step, int count) {
    std::vector<TimePoint> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(first + i * step);
    }
    return points;
}

std::vector<int> ticks(int from, int step, int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        indices.push_back(from + i * step);
    }
    return indices;
}

struct FullLabelCase {
    TimePoint time;
    const char* label;
};

void PrintTo(const FullLabelCase& c, std::ostream* os) { *os << c.label; }

class TimePointLabel : public testing::TestWithParam<FullLabelCase> {};

TEST_P(TimePointLabel, ShowsOrdinalDayMonthYearAndClockInUtc) {
    EXPECT_EQ(utils_timePointLabel(GetParam().time), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimePointLabel,
    testing::Values(FullLabelCase{at(2024y / 3 / 2, 14h + 5min + 9s), "2nd Mar 2024, 14:05:09"},
                    FullLabelCase{at(2024y / 1 / 1), "1st Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 3), "3rd Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 4), "4th Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 11), "11th Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 12), "12th Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 13), "13th Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 21), "21st Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 22), "22nd Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 1 / 23), "23rd Jan 2024, 00:00:00"},
                    FullLabelCase{at(2024y / 12 / 31, 23h + 59min + 59s), "31st Dec 2024, 23:59:59"},
                    // Sub-second parts are dropped, never rounded up into the next second.
                    FullLabelCase{at(2024y / 12 / 31, 23h + 59min + 59s + 999'999'999ns), "31st Dec 2024, 23:59:59"},
                    // Before 1970 day and clock both round down.
                    FullLabelCase{at(1970y / 1 / 1, -500ms), "31st Dec 1969, 23:59:59"},
                    FullLabelCase{at(1970y / 1 / 1, -1ns), "31st Dec 1969, 23:59:59"},
                    FullLabelCase{at(1969y / 7 / 20, 20h + 17min + 40s + 250ms), "20th Jul 1969, 20:17:40"},
                    FullLabelCase{at(1969y / 12 / 31), "31st Dec 1969, 00:00:00"},
                    FullLabelCase{TimePoint::min(), "21st Sep 1677, 00:12:43"},
                    FullLabelCase{TimePoint::max(), "11th Apr 2262, 23:47:16"}));

struct TickLabelCase {
    const char* name;
    std::vector<TimePoint> timePoints;
    std::vector<int> tickIndices;
    std::vector<std::string> labels;
};

void PrintTo(const TickLabelCase& c, std::ostream* os) { *os << c.name; }

class TimePointTickLabels : public testing::TestWithParam<TickLabelCase> {};

TEST_P(TimePointTickLabels, ChooseOneFormatForTheSpanAndLengthenItAtNewPeriods) {
    const TickLabelCase& c = GetParam();
    EXPECT_EQ(utils_timePointTickLabels(c.timePoints, c.tickIndices), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimePointTickLabels,
    testing::Values(
        // Daily data over 60 days, ticks every 5 days from right to left: each
        // tick is compared with the one to its left.
        TickLabelCase{"DaysRightToLeft",
                      evenlySpaced(at(2024y / 1 / 1), 24h, 61),
                      ticks(60, -5, 13),
                      {"Mar 01", "25", "20", "15", "10", "Feb 05", "31", "26", "21", "16", "11", "06", "Jan 01"}},
        // Minute data over 3 hours across midnight.
        TickLabelCase{"TimeAcrossMidnight",
                      evenlySpaced(at(2024y / 3 / 2, 22h + 30min), 1min, 181),
                      ticks(180, -20, 10),
                      {"01:30", "01:10", "00:50", "00:30", "Mar 03 00:10", "23:50", "23:30", "23:10", "22:50",
                       "22:30"}},
        TickLabelCase{"SecondsWhenTheSpanHasFewerMinutesThanTicks",
                      evenlySpaced(at(2024y / 3 / 2, 9h + 59min + 50s), 1s, 31),
                      ticks(30, -3, 10),
                      {"10:00:20", "10:00:17", "10:00:14", "10:00:11", "10:00:08", "10:00:05", "10:00:02", "09:59:59",
                       "09:59:56", "09:59:53"}},
        // Monthly data listed left to right: each tick is compared with the
        // one to its right.
        TickLabelCase{"MonthsLeftToRight",
                      {at(2023y / 1 / 1), at(2023y / 2 / 1), at(2023y / 3 / 1), at(2023y / 4 / 1), at(2023y / 5 / 1),
                       at(2023y / 6 / 1), at(2023y / 7 / 1), at(2023y / 8 / 1), at(2023y / 9 / 1), at(2023y / 10 / 1),
                       at(2023y / 11 / 1), at(2023y / 12 / 1), at(2024y / 1 / 1), at(2024y / 2 / 1), at(2024y / 3 / 1),
                       at(2024y / 4 / 1), at(2024y / 5 / 1), at(2024y / 6 / 1), at(2024y / 7 / 1), at(2024y / 8 / 1),
                       at(2024y / 9 / 1), at(2024y / 10 / 1), at(2024y / 11 / 1), at(2024y / 12 / 1)},
                      ticks(1, 3, 8),
                      {"Feb", "May", "Aug", "2023 Nov", "Feb", "May", "Aug", "2024 Nov"}},
        // 20 years of daily data on 10 ticks: 7200 / 365 = 19 > 10.
        TickLabelCase{"YearsWhenTheSpanHasMoreYearsThanTicks",
                      evenlySpaced(at(2000y / 1 / 1), 24h, 7306),
                      ticks(0, 800, 10),
                      {"2000", "2002", "2004", "2006", "2008", "2010", "2013", "2015", "2017", "2019"}},
        // Floor for day and clock before 1970: the first tick lies half a
        // second before midnight, its neighbour after it.
        TickLabelCase{"SubSecondBefore1970",
                      evenlySpaced(at(1970y / 1 / 1, -500ms), 10min, 13),
                      ticks(0, 1, 12),
                      {"Dec 31 23:59", "00:09", "00:19", "00:29", "00:39", "00:49", "00:59", "01:09", "01:19", "01:29",
                       "01:39", "01:49"}},
        TickLabelCase{"SecondsAcrossTheEpochWithSubSecondParts",
                      {at(1970y / 1 / 1, -500ms), at(1970y / 1 / 1, 500ms)},
                      {0, 1},
                      {"23:59:59", "00:00:00"}},
        // 584 years apart: more than a nanosecond count can hold as a difference.
        TickLabelCase{"ExtremeTimePoints", {TimePoint::min(), TimePoint::max()}, {0, 1}, {"1677", "2262"}},
        TickLabelCase{"ExtremeTimePointsRightToLeft", {TimePoint::min(), TimePoint::max()}, {1, 0}, {"2262", "1677"}},
        TickLabelCase{"InnerTickOutsideTheDataGetsAnEmptyLabel",
                      evenlySpaced(at(2024y / 3 / 2), 1h, 11),
                      {10, 5, 11, -1, 0},
                      {"10:00", "05:00", "", "", "Mar 02 00:00"}}),
    [](const testing::TestParamInfo<TickLabelCase>& info) { return std::string(info.param.name); });

struct NoLabelsCase {
    const char* name;
    std::vector<int> tickIndices;
};

void PrintTo(const NoLabelsCase& c, std::ostream* os) { *os << c.name; }

class TimePointTickLabelsRefused : public testing::TestWithParam<NoLabelsCase> {};

TEST_P(TimePointTickLabelsRefused, GiveNoLabels) {
    const std::vector<TimePoint> points = evenlySpaced(at(2024y / 3 / 2), 1h, 10);
    EXPECT_TRUE(utils_timePointTickLabels(points, GetParam().tickIndices).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TimePointTickLabelsRefused,
                         testing::Values(NoLabelsCase{"NoTicks", {}}, NoLabelsCase{"OneTick", {3}},
                                         NoLabelsCase{"FirstNegative", {-1, 4, 9}},
                                         NoLabelsCase{"LastBeyondTheData", {0, 5, 10}},
                                         NoLabelsCase{"FirstBeyondTheDataRightToLeft", {12, 6, 0}},
                                         NoLabelsCase{"SecondBeyondTheData", {9, 10, 0}}),
                         [](const testing::TestParamInfo<NoLabelsCase>& info) { return std::string(info.param.name); });

TEST(TimePointTickLabels, EmptyDataGivesNoLabels) {
    EXPECT_TRUE(utils_timePointTickLabels({}, {0, 1}).empty());
}

}  // namespace
