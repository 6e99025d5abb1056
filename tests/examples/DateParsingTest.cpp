/*
 * Checks that parseDates turns a column of texts into UTC time points, or into nothing at all. One
 * form has to fit the whole column, so a single odd text or a mix of forms leaves it as text. The
 * first table holds columns that parse, with their expected times, and the second holds columns
 * that have to stay text, such as labels, row numbers and days that don't exist.
 */
#include "DateParsing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// The day has to exist, since sys_days doesn't reject one past the end of its month but counts on
// into the next: 30 February 2024 would become 1 March.
TimePoint at(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return TimePoint(sys_days(year(y) / month(m) / day(d))) + hours(hh) + minutes(mm) + seconds(ss);
}

struct DateCase {
    const char* name;
    std::vector<std::string> texts;
    std::vector<TimePoint> expected;
};

class ParsedDates : public testing::TestWithParam<DateCase> {};

TEST_P(ParsedDates, BecomeTimePointsInUtc) {
    const std::optional<std::vector<TimePoint>> parsed = parseDates(GetParam().texts);
    // Ends the test when nothing was parsed, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, GetParam().expected);
}

// Slashed dates read month first where the whole column allows it. "19/09/2003" has no month 19,
// so its column switches to day first, and "01/02/2004" beside it becomes 1 February, not 2
// January. Two-digit years split by century: 68 gives 2068 and 99 gives 1999. A text without an
// offset is taken as UTC, while 09:30 at +02:00 becomes 7:30. The 10-digit number counts seconds
// since 1970 and the 13-digit one milliseconds.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParsedDates,
    testing::Values(
        DateCase{"IsoDay", {"2024-01-15", "2024-02-29"}, {at(2024, 1, 15), at(2024, 2, 29)}},
        DateCase{"IsoMinutes", {"2024-01-15 09:30"}, {at(2024, 1, 15, 9, 30)}},
        DateCase{"IsoSeconds", {"2024-01-15 09:30:05"}, {at(2024, 1, 15, 9, 30, 5)}},
        DateCase{"IsoUtc", {"2024-01-15T09:30:00Z"}, {at(2024, 1, 15, 9, 30)}},
        DateCase{"IsoOffset", {"2024-01-15T09:30:00+02:00"}, {at(2024, 1, 15, 7, 30)}},
        DateCase{"IsoFraction", {"2024-01-15T09:30:00.250Z"}, {at(2024, 1, 15, 9, 30) + milliseconds(250)}},
        DateCase{"DayMonthNameTwoDigitYear", {"19-Sep-03", "1-jan-99", "31-DEC-68"},
                 {at(2003, 9, 19), at(1999, 1, 1), at(2068, 12, 31)}},
        DateCase{"DayMonthNameFullYear", {"19-Sep-2003"}, {at(2003, 9, 19)}},
        DateCase{"MonthFirstSlashes", {"09/19/2003", "1/2/2004"}, {at(2003, 9, 19), at(2004, 1, 2)}},
        DateCase{"MonthFirstSlashesWithClockTimes", {"11/5/2019 9:30", "11/5/2019 16:00", "11/6/2019 09:30:15"},
                 {at(2019, 11, 5, 9, 30), at(2019, 11, 5, 16, 0), at(2019, 11, 6, 9, 30, 15)}},
        DateCase{"DayFirstWithClockTimes", {"05/11/2019 9:30", "13/11/2019 9:30"},
                 {at(2019, 11, 5, 9, 30), at(2019, 11, 13, 9, 30)}},
        DateCase{"DayFirstWhenOnlyThatParses", {"01/02/2004", "19/09/2003"}, {at(2004, 2, 1), at(2003, 9, 19)}},
        DateCase{"UnixSeconds", {"1705311000"}, {at(2024, 1, 15, 9, 30)}},
        DateCase{"UnixMilliseconds", {"1705311000250"}, {at(2024, 1, 15, 9, 30) + milliseconds(250)}}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::vector<std::string> texts;
};

class DatesThatStayText : public testing::TestWithParam<TextCase> {};

TEST_P(DatesThatStayText, GiveNothing) { EXPECT_FALSE(parseDates(GetParam().texts).has_value()); }

// Whole numbers are not enough to make a date: 1, 2, 3 and the bare years 2023 and 2024 stay text,
// unlike the long Unix counts. The entire text has to fit its form, so a trailing letter, an hour
// without minutes or a second space fails it. An empty list gives nothing too, not an empty
// vector.
INSTANTIATE_TEST_SUITE_P(
    Texts, DatesThatStayText,
    testing::Values(TextCase{"Labels", {"Q1", "Q2"}}, TextCase{"OneBadAmongDates", {"2024-01-15", "soon"}},
                    TextCase{"MixedForms", {"2024-01-15", "19-Sep-03"}}, TextCase{"Empty", {"2024-01-15", ""}},
                    TextCase{"NoSuchDay", {"2023-02-29"}}, TextCase{"NoSuchMonth", {"2024-13-01"}},
                    TextCase{"NoSuchHour", {"2024-01-15 24:00"}}, TextCase{"TrailingText", {"2024-01-15x"}},
                    TextCase{"RowNumbers", {"1", "2", "3"}}, TextCase{"Years", {"2023", "2024"}},
                    TextCase{"ThreeDigitYear", {"19-Sep-203"}}, TextCase{"NoDates", {}},
                    TextCase{"SlashedDateWithHourAlone", {"11/5/2019 9"}},
                    TextCase{"SlashedDateWithBadMinute", {"11/5/2019 9:61"}},
                    TextCase{"SlashedDateWithTwoSpaces", {"11/5/2019  9:30"}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
