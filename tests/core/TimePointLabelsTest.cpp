/*
 * Checks how time points turn into text: full labels with an ordinal day, short axis labels, the
 * unit those read in, and the zones that move them from UTC to a wall clock. Small builders make
 * points and tick indices for tables of cases. The tick label test first gets a unit from
 * utils_timeLabelUnit and then passes it to utils_timePointTickLabels. Expected labels stand in
 * the order of the ticks, though what a label names depends on its neighbour in time.
 */
#include "core/TimePointLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Adds the time of day to the day's distance from the epoch, so a negative one lands on the day
// before: at(1970y / 1 / 1, -500ms) is half a second before midnight on 31 December 1969.
TimePoint at(year_month_day day, nanoseconds timeOfDay = {}) {
    return TimePoint{sys_days{day}.time_since_epoch() + timeOfDay};
}

// The last point is first + (count - 1) * step, so daily data over 60 days takes a count of 61.
// Steps are elapsed time, which is why hourly points can skip or repeat an hour on a zone's clock.
std::vector<TimePoint> evenlySpaced(TimePoint first, nanoseconds step, int count) {
    std::vector<TimePoint> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(first + i * step);
    }
    return points;
}

// A negative step lists the ticks from right to left: ticks(60, -5, 13) gives 60, 55 and so on
// down to 0.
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

// GoogleTest finds PrintTo through the namespace of its argument and shows this text for a failed
// case; without it, the struct would appear as raw bytes.
void PrintTo(const FullLabelCase& c, std::ostream* os) { *os << c.label; }

class TimePointLabel : public testing::TestWithParam<FullLabelCase> {};

TEST_P(TimePointLabel, ShowsOrdinalDayMonthYearAndClockInUtc) {
    EXPECT_EQ(utils_timePointLabel(GetParam().time), GetParam().label);
}

TEST(TimePointLabelInAZone, ShowsTheZonesWallClockOnEitherSideOfADaylightSavingChange) {
    const TimeZone newYork = *TimeZone::named("America/New_York");
    // New York changes from UTC-5 to UTC-4 at 7:00 UTC on this day, so one second moves the label
    // from 01:59:59 to 03:00:00. The third time shows that the date shifts too: 3:00 UTC on 2
    // March is still 1 March there.
    EXPECT_EQ(utils_timePointLabel(at(2024y / 3 / 10, 6h + 59min + 59s), newYork), "10th Mar 2024, 01:59:59");
    EXPECT_EQ(utils_timePointLabel(at(2024y / 3 / 10, 7h), newYork), "10th Mar 2024, 03:00:00");
    EXPECT_EQ(utils_timePointLabel(at(2024y / 3 / 2, 3h), newYork), "1st Mar 2024, 22:00:00");
}

// Days 11 to 13 take "th" while 21 to 23 take "st", "nd" and "rd", so the last digit alone can't
// choose the ending. TimePoint::min() lies 12 minutes and 43 seconds after a midnight that a
// TimePoint can't hold, so turning the start of that day back into nanoseconds would overflow.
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

// Describes one axis. tickIndices point into timePoints, in either direction and possibly outside
// it, and labels holds one text for each tick in the same order.
struct TickLabelCase {
    const char* name;
    std::vector<TimePoint> timePoints;
    std::vector<int> tickIndices;
    std::vector<std::string> labels;
    const char* zone = "UTC";
};

void PrintTo(const TickLabelCase& c, std::ostream* os) { *os << c.name; }

class TimePointTickLabels : public testing::TestWithParam<TickLabelCase> {};

// The unit is chosen from the ticks the axis lays out, as the axis does.
TEST_P(TimePointTickLabels, ReadInOneUnitAndNameTheLargerUnitWhereItChanges) {
    const TickLabelCase& c = GetParam();
    std::vector<int> inside;
    // Indices outside the data are dropped before they are used to read it: of 10, 5, 11, -1 and 3
    // over 11 points, 10, 5 and 3 remain.
    std::copy_if(c.tickIndices.begin(), c.tickIndices.end(), std::back_inserter(inside),
                 [&c](int index) { return index >= 0 && static_cast<std::size_t>(index) < c.timePoints.size(); });
    // Ticks may run right to left, so the ends of the span come from the smallest and largest
    // index, not the first and last. Both iterators are dereferenced below, so a case needs at
    // least one tick inside the data.
    const auto [lowest, highest] = std::minmax_element(inside.begin(), inside.end());
    // The count includes ticks outside the data. Indices 3 to 10 of hourly points with 5 ticks
    // span 420 minutes, which is not fewer than 5, so that case reads in minutes.
    const TimeLabelUnit unit =
        utils_timeLabelUnit(c.timePoints[static_cast<std::size_t>(*lowest)],
                            c.timePoints[static_cast<std::size_t>(*highest)], c.tickIndices.size());
    EXPECT_EQ(utils_timePointTickLabels(c.timePoints, c.tickIndices, unit, *TimeZone::named(c.zone)), c.labels);
}

// A tick names a larger unit when it differs in it from its earlier neighbour, whichever way the
// ticks are listed. In the first case index 35 is 5 February and index 30 is 31 January, so index
// 35 reads "Feb" though it isn't the first of the month. When month and year change together, the
// year wins. The leftmost tick has no earlier neighbour: it reads "Jan 2024" in days and "Mar 2"
// in minutes, but a plain clock time in seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimePointTickLabels,
    testing::Values(
        // Daily data over 60 days, ticks every 5 days listed right to left:
        // the leftmost names month and year, a new month its name.
        TickLabelCase{"DailyWithinOneYear",
                      evenlySpaced(at(2024y / 1 / 1), 24h, 61),
                      ticks(60, -5, 13),
                      {"Mar", "25", "20", "15", "10", "Feb", "31", "26", "21", "16", "11", "6", "Jan 2024"}},
        TickLabelCase{"DailyAcrossNewYear",
                      evenlySpaced(at(2023y / 11 / 20), 24h, 70),
                      ticks(0, 7, 10),
                      {"Nov 2023", "27", "Dec", "11", "18", "25", "2024", "8", "15", "22"}},
        // Weekly bars on Mondays over half a year, every second one labelled.
        TickLabelCase{"Weekly",
                      evenlySpaced(at(2023y / 10 / 2), 7 * 24h, 27),
                      ticks(0, 2, 13),
                      {"Oct 2023", "16", "30", "Nov", "27", "Dec", "25", "2024", "22", "Feb", "19", "Mar", "18"}},
        // Minute data over 3 hours across midnight: the date at each new day.
        TickLabelCase{"IntradayAcrossMidnight",
                      evenlySpaced(at(2024y / 3 / 2, 22h + 30min), 1min, 181),
                      ticks(180, -20, 10),
                      {"01:30", "01:10", "00:50", "00:30", "Mar 3", "23:50", "23:30", "23:10", "22:50", "Mar 2"}},
        // A trading session each day from 14:30 to 21:00 UTC, hourly.
        TickLabelCase{"IntradaySessions",
                      {at(2024y / 3 / 4, 14h + 30min), at(2024y / 3 / 4, 15h + 30min), at(2024y / 3 / 4, 17h + 30min),
                       at(2024y / 3 / 4, 19h + 30min), at(2024y / 3 / 5, 14h + 30min), at(2024y / 3 / 5, 16h + 30min),
                       at(2024y / 3 / 5, 18h + 30min), at(2024y / 3 / 5, 20h + 30min), at(2024y / 3 / 6, 14h + 30min)},
                      ticks(0, 1, 9),
                      {"Mar 4", "15:30", "17:30", "19:30", "Mar 5", "16:30", "18:30", "20:30", "Mar 6"}},
        TickLabelCase{"SecondsWhenTheSpanHasFewerMinutesThanTicks",
                      evenlySpaced(at(2024y / 3 / 2, 9h + 59min + 50s), 1s, 31),
                      ticks(30, -3, 10),
                      {"10:00:20", "10:00:17", "10:00:14", "10:00:11", "10:00:08", "10:00:05", "10:00:02", "09:59:59",
                       "09:59:56", "09:59:53"}},
        // Monthly data listed left to right.
        TickLabelCase{"Monthly",
                      {at(2023y / 1 / 1), at(2023y / 2 / 1), at(2023y / 3 / 1), at(2023y / 4 / 1), at(2023y / 5 / 1),
                       at(2023y / 6 / 1), at(2023y / 7 / 1), at(2023y / 8 / 1), at(2023y / 9 / 1), at(2023y / 10 / 1),
                       at(2023y / 11 / 1), at(2023y / 12 / 1), at(2024y / 1 / 1), at(2024y / 2 / 1), at(2024y / 3 / 1),
                       at(2024y / 4 / 1), at(2024y / 5 / 1), at(2024y / 6 / 1), at(2024y / 7 / 1), at(2024y / 8 / 1),
                       at(2024y / 9 / 1), at(2024y / 10 / 1), at(2024y / 11 / 1), at(2024y / 12 / 1)},
                      ticks(1, 3, 8),
                      {"Feb 2023", "May", "Aug", "Nov", "2024", "May", "Aug", "Nov"}},
        // Two years of daily data on 13 ticks: months, and the year at each new one.
        TickLabelCase{"MultiYearDailyInMonths",
                      evenlySpaced(at(2007y / 6 / 1), 24h, 800),
                      ticks(0, 60, 13),
                      {"Jun 2007", "Jul", "Sep", "Nov", "2008", "Mar", "May", "Jul", "Sep", "Nov", "2009", "Mar",
                       "May"}},
        // 20 years of daily data on 10 ticks: 7200 / 365 = 19 > 10.
        TickLabelCase{"YearsWhenTheSpanHasMoreYearsThanTicks",
                      evenlySpaced(at(2000y / 1 / 1), 24h, 7306),
                      ticks(0, 800, 10),
                      {"2000", "2002", "2004", "2006", "2008", "2010", "2013", "2015", "2017", "2019"}},
        // New York springs forward at 2:00 on 10 March 2024 and falls back
        // at 2:00 on 3 November: hourly points skip 2:00 and repeat 1:00.
        TickLabelCase{"NewYorkSpringForward",
                      evenlySpaced(at(2024y / 3 / 10, 5h), 1h, 5),
                      ticks(0, 1, 5),
                      {"Mar 10", "01:00", "03:00", "04:00", "05:00"},
                      "America/New_York"},
        TickLabelCase{"NewYorkFallBack",
                      evenlySpaced(at(2024y / 11 / 3, 4h), 1h, 5),
                      ticks(0, 1, 5),
                      {"Nov 3", "01:00", "01:00", "02:00", "03:00"},
                      "America/New_York"},
        // 23:30 UTC is already the next day in Tokyo.
        TickLabelCase{"DayChangeOnTheZonesClock",
                      evenlySpaced(at(2024y / 3 / 4, 13h + 30min), 1h, 5),
                      ticks(4, -1, 5),
                      {"02:30", "01:30", "Mar 5", "23:30", "Mar 4"},
                      "Asia/Tokyo"},
        // Floor for day and clock before 1970: the first tick lies half a
        // second before midnight, its neighbour after it in the new year.
        TickLabelCase{"SubSecondBefore1970",
                      evenlySpaced(at(1970y / 1 / 1, -500ms), 10min, 13),
                      ticks(0, 1, 12),
                      {"Dec 31", "1970", "00:19", "00:29", "00:39", "00:49", "00:59", "01:09", "01:19", "01:29",
                       "01:39", "01:49"}},
        TickLabelCase{"SecondsAcrossTheEpochWithSubSecondParts",
                      {at(1970y / 1 / 1, -500ms), at(1970y / 1 / 1, 500ms)},
                      {0, 1},
                      {"23:59:59", "1970"}},
        // 584 years apart: more than a nanosecond count can hold as a difference.
        TickLabelCase{"ExtremeTimePoints", {TimePoint::min(), TimePoint::max()}, {0, 1}, {"1677", "2262"}},
        TickLabelCase{"ExtremeTimePointsRightToLeft", {TimePoint::min(), TimePoint::max()}, {1, 0}, {"2262", "1677"}},
        // A tick outside the data has no label and is no one's neighbour.
        TickLabelCase{"TicksOutsideTheDataGetEmptyLabels",
                      evenlySpaced(at(2024y / 3 / 2, 20h), 1h, 11),
                      {10, 5, 11, -1, 3},
                      {"06:00", "Mar 3", "", "", "Mar 2"}}),
    [](const testing::TestParamInfo<TickLabelCase>& info) { return std::string(info.param.name); });

struct UnitCase {
    const char* name;
    TimePoint first;
    TimePoint last;
    std::size_t tickCount;
    TimeLabelUnit unit;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class TimeLabelUnitChoice : public testing::TestWithParam<UnitCase> {};

TEST_P(TimeLabelUnitChoice, FollowsTheSpanPerTick) {
    const UnitCase& c = GetParam();
    EXPECT_EQ(utils_timeLabelUnit(c.first, c.last, c.tickCount), c.unit);
    // An axis may list its ticks from right to left, so the size of the span has to count and not
    // its sign.
    EXPECT_EQ(utils_timeLabelUnit(c.last, c.first, c.tickCount), c.unit) << "either direction";
}

// Most cases stand on either side of a threshold. On 10 ticks, 9 minutes are fewer than the ticks
// and read in seconds, while 10 read in minutes. 6 days and 23 hours still read in minutes, 7 days
// in days, and 365 days in months. The last case spans 4020 days, and 4020 / 365 = 11 is more than
// 10 ticks, so it reads in years.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeLabelUnitChoice,
    testing::Values(UnitCase{"NineMinutesOnTenTicks", at(2024y / 1 / 1), at(2024y / 1 / 1, 9min), 10,
                             TimeLabelUnit::seconds},
                    UnitCase{"TenMinutesOnTenTicks", at(2024y / 1 / 1), at(2024y / 1 / 1, 10min), 10,
                             TimeLabelUnit::minutes},
                    UnitCase{"SixDays", at(2024y / 1 / 1), at(2024y / 1 / 7, 23h), 10, TimeLabelUnit::minutes},
                    UnitCase{"SevenDays", at(2024y / 1 / 1), at(2024y / 1 / 8), 10, TimeLabelUnit::days},
                    UnitCase{"364Days", at(2023y / 1 / 1), at(2023y / 12 / 31), 10, TimeLabelUnit::days},
                    UnitCase{"365Days", at(2023y / 1 / 1), at(2024y / 1 / 1), 10, TimeLabelUnit::months},
                    UnitCase{"ElevenYearsOnTenTicks", at(2000y / 1 / 1), at(2011y / 1 / 3), 10, TimeLabelUnit::years}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

// The order is the time in the unit itself, the text of a leftmost tick, then the texts for a new
// day, month and year. Texts may repeat: in minutes, a leftmost tick and a new day both read "Mar
// 4". 14:30 UTC reads 09:30 because New York is still at UTC-5 on 4 March.
TEST(TimeLabelForms, HoldEveryTextALabelCanRead) {
    EXPECT_EQ(utils_timeLabelForms(at(2024y / 3 / 4, 14h + 30min), TimeLabelUnit::days),
              (std::vector<std::string>{"4", "Mar 2024", "Mar 4", "Mar", "2024"}));
    EXPECT_EQ(utils_timeLabelForms(at(2024y / 3 / 4, 14h + 30min), TimeLabelUnit::minutes,
                                   *TimeZone::named("America/New_York")),
              (std::vector<std::string>{"09:30", "Mar 4", "Mar 4", "Mar", "2024"}));
}

// A name has to match exactly: a trailing blank, or a space in place of the underscore, finds
// nothing. The result is then an empty optional, which callers have to test before they
// dereference it.
TEST(TimeZoneNames, UnknownNamesFindNoZone) {
    for (const char* name : {"", "Mars/Olympus", "utc ", "America/New York", "../../etc/passwd"}) {
        EXPECT_FALSE(TimeZone::named(name).has_value()) << name;
    }
    EXPECT_EQ(TimeZone::named("Europe/Berlin")->name(), "Europe/Berlin");
    // An optional equals a plain value only when it holds one, so this shows both that UTC is
    // found and that a default TimeZone is UTC.
    EXPECT_EQ(TimeZone::named("UTC"), TimeZone{});
}

// A wall clock time can match no instant or two, yet toSys has to return one. Every time inside a
// gap can't keep its distance from the change: 2:30 becomes 7:00 UTC, not 7:30. Of the two
// readings of 1:30, 5:30 UTC is taken and not 6:30.
TEST(TimeZoneWallClock, ReadsSkippedTimesAsTheChangeAndRepeatedOnesAsTheFirst) {
    const TimeZone newYork = *TimeZone::named("America/New_York");
    using date::local_days;
    // 2:30 on 10 March 2024 does not exist: the clocks jump from 2:00 EST (7:00 UTC).
    EXPECT_EQ(newYork.toSys(local_days{date::year{2024} / 3 / 10} + 2h + 30min),
              date::sys_days{date::year{2024} / 3 / 10} + 7h);
    // 1:30 on 3 November 2024 happens twice: first in daylight time (5:30 UTC).
    EXPECT_EQ(newYork.toSys(local_days{date::year{2024} / 11 / 3} + 1h + 30min),
              date::sys_days{date::year{2024} / 11 / 3} + 5h + 30min);
    // This direction has one answer: midnight UTC on 1 July is 20:00 on 30 June at UTC-4.
    EXPECT_EQ(newYork.toLocal(date::sys_days{date::year{2024} / 7 / 1}), local_days{date::year{2024} / 6 / 30} + 20h);
}

}  // namespace
