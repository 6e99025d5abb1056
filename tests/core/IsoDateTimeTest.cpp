/*
 * Checks the parsing of ISO date and time texts and their conversion to instants. Accepted texts
 * are read on New York's clock, which makes the zone's offset and its daylight saving change
 * visible in the expected UTC times. Each parsed text yields a first and a last instant, which
 * differ only for a date without a time. Refused texts must give no result at all.
 */
#include "core/IsoDateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The time of day is simply added to midnight, so 5h - 1ns on the next day can name the last
// nanosecond of a New York day.
TimePoint utc(year_month_day day, nanoseconds timeOfDay = {}) {
    return TimePoint{sys_days{day}.time_since_epoch() + timeOfDay};
}

struct ParseCase {
    const char* text;
    TimePoint instant;  // on New York's clock unless the text has an offset
    TimePoint lastInstant;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IsoDateTimeParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(IsoDateTimeParsing, NamesTheInstantOnTheZonesClock) {
    const TimeZone newYork = *TimeZone::named("America/New_York");
    const std::optional<IsoDateTime> parsed = utils_parseIsoDateTime(GetParam().text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->instant(newYork), GetParam().instant);
    EXPECT_EQ(parsed->lastInstant(newYork), GetParam().lastInstant);
}

// New York is five hours behind UTC in winter and four in summer, so 09:30 in July is 13:30 UTC.
// An offset is subtracted: 09:30+02:00 is 7:30 UTC. Digits after the ninth decimal are cut off,
// and a comma works like a point.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoDateTimeParsing,
    testing::Values(
        // A date alone spans its whole day: 5:00 UTC to 4:59:59.999999999 the next.
        ParseCase{"2024-01-15", utc(2024y / 1 / 15, 5h), utc(2024y / 1 / 16, 5h - 1ns)},
        // The day daylight saving starts has 23 hours.
        ParseCase{"2024-03-10", utc(2024y / 3 / 10, 5h), utc(2024y / 3 / 11, 4h - 1ns)},
        ParseCase{"2024-07-01T09:30", utc(2024y / 7 / 1, 13h + 30min), utc(2024y / 7 / 1, 13h + 30min)},
        ParseCase{"2024-07-01 09:30:15", utc(2024y / 7 / 1, 13h + 30min + 15s), utc(2024y / 7 / 1, 13h + 30min + 15s)},
        ParseCase{"2024-07-01T09:30:15.25", utc(2024y / 7 / 1, 13h + 30min + 15s + 250ms),
                  utc(2024y / 7 / 1, 13h + 30min + 15s + 250ms)},
        ParseCase{"2024-07-01T09:30:15,1234567891", utc(2024y / 7 / 1, 13h + 30min + 15s + 123456789ns),
                  utc(2024y / 7 / 1, 13h + 30min + 15s + 123456789ns)},
        // An offset names the instant whatever the zone.
        ParseCase{"2024-07-01T09:30Z", utc(2024y / 7 / 1, 9h + 30min), utc(2024y / 7 / 1, 9h + 30min)},
        ParseCase{"2024-07-01T09:30+02:00", utc(2024y / 7 / 1, 7h + 30min), utc(2024y / 7 / 1, 7h + 30min)},
        ParseCase{"2024-07-01T09:30:00-0330", utc(2024y / 7 / 1, 13h), utc(2024y / 7 / 1, 13h)},
        // A time the clocks skip is the instant of the change.
        ParseCase{"2024-03-10T02:30", utc(2024y / 3 / 10, 7h), utc(2024y / 3 / 10, 7h)},
        // Beyond what a time point holds: held to its ends.
        ParseCase{"0001-01-01", TimePoint::min(), TimePoint::min()},
        ParseCase{"9999-12-31T23:59", TimePoint::max(), TimePoint::max()}));

class IsoDateTimeRefused : public testing::TestWithParam<const char*> {};

TEST_P(IsoDateTimeRefused, GivesNothing) { EXPECT_FALSE(utils_parseIsoDateTime(GetParam()).has_value()); }

// Fields must have their full number of digits and be in range, and the day must exist: 2023 has
// no 29 February. Nothing may precede or follow the text, not even a space, and an offset needs a
// time before it.
INSTANTIATE_TEST_SUITE_P(Cases, IsoDateTimeRefused,
                         testing::Values("", "2024", "2024-03", "2024-3-01", "24-03-01", "2024/03/01", "2024-02-30",
                                         "2023-02-29", "2024-13-01", "2024-00-10", "2024-03-01T", "2024-03-01T9:30",
                                         "2024-03-01T24:00", "2024-03-01T09:60", "2024-03-01T09:30:60",
                                         "2024-03-01T09:30:00.", "2024-03-01T09", "2024-03-01x",
                                         "2024-03-01 09:30 ", "2024-03-01T09:30+5", "2024-03-01T09:30+24:00",
                                         "2024-03-01Z", " 2024-03-01", "d3", "\xC3\x28"));

}  // namespace
