/*
 * Checks the store of x values that gives an axis its labels and turns dates back into indices. A
 * store starts out counting by index and becomes one of strings or of time points with the first
 * vector it is given; later vectors may replace the dates but not change their kind. Asking with
 * the wrong kind of date mostly throws, while unknown dates and a change of kind end the process,
 * so those tests use GoogleTest's exit assertions. The last test changes process-wide settings and
 * relies on a scope object to restore them.
 */
#include "core/SharedXData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TimePoint at(year_month_day day, nanoseconds timeOfDay = {}) {
    return TimePoint{sys_days{day}.time_since_epoch() + timeOfDay};
}

// "a" stands at 0 and 2, so lookups must choose between them.
const std::vector<std::string> kRepeatingStrings{"a", "b", "a"};
// Neither sorted nor unique: 23:00 on 2 March stands at 1 and again at 4. The hours cross
// midnight, so labels have to show a change of day.
const std::vector<TimePoint> kHours{at(2024y / 3 / 2, 22h), at(2024y / 3 / 2, 23h), at(2024y / 3 / 3),
                                    at(2024y / 3 / 3, 1h), at(2024y / 3 / 2, 23h)};

struct LabelCase {
    int index;
    std::string label;
};

// For index and string dates the tick label and the single label must agree; time points are
// tested separately because their tick labels depend on the whole set.
void expectBothLabels(const SharedXData& data, const LabelCase& c) {
    EXPECT_EQ(data.getXTickLabelStr(c.index), c.label) << "index " << c.index;
    EXPECT_EQ(data.getSingleFormattedLabel(c.index), c.label) << "index " << c.index;
}

TEST(SharedXDataIndexDates, LabelsEveryIndexByItsDecimalForm) {
    const SharedXData data;
    EXPECT_EQ(data.getDateType(), SharedXData::kIndexDates);
    // The extreme int values make sure that no step on the way to the text overflows.
    for (const LabelCase& c : {LabelCase{-3, "-3"}, LabelCase{0, "0"}, LabelCase{7, "7"},
                               LabelCase{INT_MIN, "-2147483648"}, LabelCase{INT_MAX, "2147483647"}}) {
        expectBothLabels(data, c);
    }
    // Units and label forms exist only for time points; other kinds answer with nothing instead of
    // throwing.
    EXPECT_FALSE(data.timeLabelUnit({0, 1, 2}).has_value());
    EXPECT_TRUE(data.getXTickLabelDatetime({0, 1, 2}, TimeLabelUnit::days).empty());
    EXPECT_TRUE(data.timeLabelForms(0, TimeLabelUnit::days).empty());
}

TEST(SharedXDataIndexDates, HasNoDatesToConvert) {
    const SharedXData data;
    EXPECT_THROW(data.convertDateToIndex(std::vector<TimePoint>{at(2024y / 1 / 1)}), std::bad_variant_access);
    // EXPECT_EXIT runs the call in a child process and matches its standard error against the
    // pattern, so the test itself goes on after the exit.
    EXPECT_EXIT(data.convertDateToIndex(std::vector<std::string>{"a"}), testing::ExitedWithCode(1),
                "CRITICAL ERROR: Scatterplot date string \"a\" not found in x-axis labels\\.\n");
}

TEST(SharedXDataStringDates, LabelIndicesInsideTheStringsAndNothingOutside) {
    SharedXData data;
    data.handleNewXDataVector(kRepeatingStrings);
    EXPECT_EQ(data.getDateType(), SharedXData::kStringDates);
    // Valid indices are 0 to 2; -1 and 3 are the nearest ones outside, and the int limits would
    // expose an overflow in the range check.
    for (const LabelCase& c : {LabelCase{0, "a"}, LabelCase{1, "b"}, LabelCase{2, "a"}, LabelCase{-1, ""},
                               LabelCase{3, ""}, LabelCase{INT_MIN, ""}, LabelCase{INT_MAX, ""}}) {
        expectBothLabels(data, c);
    }
    EXPECT_FALSE(data.timeLabelUnit({0, 1, 2}).has_value());
    EXPECT_TRUE(data.getXTickLabelDatetime({0, 1, 2}, TimeLabelUnit::days).empty());
    EXPECT_TRUE(data.timeLabelForms(0, TimeLabelUnit::days).empty());
}

TEST(SharedXDataStringDates, ConvertsToIndicesInInputOrderWithRepeatsAtTheirLastIndex) {
    SharedXData data;
    data.handleNewXDataVector(kRepeatingStrings);
    // The results follow the order of the request, not of the axis, and the repeated "a" gives its
    // last index, 2.
    EXPECT_EQ(data.convertDateToIndex(std::vector<std::string>{"b", "a"}), (std::vector<int>{1, 2}));
    EXPECT_TRUE(data.convertDateToIndex(std::vector<std::string>{}).empty());
    // The kind is checked before the contents, so even an empty vector of the wrong kind throws.
    EXPECT_THROW(data.convertDateToIndex(std::vector<TimePoint>{}), std::bad_variant_access);
}

TEST(SharedXDataStringDates, UnknownDateEndsTheProcessNamingIt) {
    SharedXData data;
    data.handleNewXDataVector(kRepeatingStrings);
    // The known "b" comes first, so the message must name the date that failed and not just the
    // first one requested.
    EXPECT_EXIT(data.convertDateToIndex(std::vector<std::string>{"b", "c"}), testing::ExitedWithCode(1),
                "CRITICAL ERROR: Scatterplot date string \"c\" not found in x-axis labels\\.\n");
}

TEST(SharedXDataKinds, ContainsOnlyTheDatesOfItsOwnKind) {
    SharedXData data;
    // Before any dates are given nothing is contained, and asking is allowed.
    EXPECT_FALSE(data.containsDate(std::string("a")));
    EXPECT_FALSE(data.containsDate(at(2024y / 3 / 3)));

    data.handleNewXDataVector(kRepeatingStrings);
    EXPECT_TRUE(data.containsDate(std::string("b")));
    EXPECT_FALSE(data.containsDate(std::string("c")));
    EXPECT_FALSE(data.containsDate(at(2024y / 3 / 3)));

    SharedXData times;
    times.handleNewXDataVector(kHours);
    EXPECT_TRUE(times.containsDate(at(2024y / 3 / 3)));
    // Instants are compared to the nanosecond, without rounding to the labels' seconds.
    EXPECT_FALSE(times.containsDate(at(2024y / 3 / 3, 1ns)));
    EXPECT_FALSE(times.containsDate(std::string("a")));
}

TEST(SharedXDataTimePointDates, FullLabelsInsideTheDatesAndNothingOutside) {
    SharedXData data;
    data.handleNewXDataVector(kHours);
    EXPECT_EQ(data.getDateType(), SharedXData::kTimePointDates);
    for (const LabelCase& c : {LabelCase{0, "2nd Mar 2024, 22:00:00"}, LabelCase{3, "3rd Mar 2024, 01:00:00"},
                               LabelCase{-1, ""}, LabelCase{5, ""}, LabelCase{INT_MIN, ""}, LabelCase{INT_MAX, ""}}) {
        EXPECT_EQ(data.getSingleFormattedLabel(c.index), c.label) << "index " << c.index;
    }
    // The axes label time points as a whole set, never one by one.
    EXPECT_THROW(data.getXTickLabelStr(0), std::bad_variant_access);
}

TEST(SharedXDataTimePointDates, LabelsTicksAsOneSet) {
    SharedXData data;
    data.handleNewXDataVector(kHours);
    // The ticks are passed from right to left, newest first, as the expected labels below are
    // ordered.
    ASSERT_EQ(data.timeLabelUnit({3, 2, 1, 0}), TimeLabelUnit::minutes);
    // Midnight shows its date in place of 00:00, and so does the oldest tick, 22:00 on 2 March,
    // which would otherwise leave the day unsaid.
    EXPECT_EQ(data.getXTickLabelDatetime({3, 2, 1, 0}, TimeLabelUnit::minutes),
              (std::vector<std::string>{"01:00", "Mar 3", "23:00", "Mar 2"}));
    // A unit needs at least two ticks, and every index must lie within 0 to 4; one bad index voids
    // the whole set.
    EXPECT_FALSE(data.timeLabelUnit({3}).has_value());
    EXPECT_FALSE(data.timeLabelUnit({0, 5}).has_value());
    EXPECT_FALSE(data.timeLabelUnit({-1, 3}).has_value());
}

TEST(SharedXDataTimePointDates, LabelsInTheZoneSet) {
    SharedXData data;
    data.handleNewXDataVector(kHours);
    // Set after the dates here, so the zone must take effect on labels of data already stored.
    data.setTimeZone(*TimeZone::named("America/New_York"));
    EXPECT_EQ(data.timeZone().name(), "America/New_York");
    EXPECT_EQ(data.getSingleFormattedLabel(0), "2nd Mar 2024, 17:00:00");
    // Five hours behind UTC the ticks run from 17:00 to 20:00 on 2 March. No midnight falls among
    // them, so only the oldest one shows the date.
    EXPECT_EQ(data.getXTickLabelDatetime({3, 2, 1, 0}, TimeLabelUnit::minutes),
              (std::vector<std::string>{"20:00", "19:00", "18:00", "Mar 2"}));
    // The forms run from the finest to the coarsest, all on the zone's clock: 01:00 UTC on 3 March
    // is still 2 March in New York.
    EXPECT_EQ(data.timeLabelForms(3, TimeLabelUnit::minutes),
              (std::vector<std::string>{"20:00", "Mar 2", "Mar 2", "Mar", "2024"}));
}

TEST(SharedXDataTimePointDates, ConvertsToIndicesInInputOrderWithRepeatsAtTheirLastIndex) {
    SharedXData data;
    data.handleNewXDataVector(kHours);
    // 23:00 is stored at 1 and 4, and the later index wins, as with strings.
    EXPECT_EQ(data.convertDateToIndex(std::vector<TimePoint>{at(2024y / 3 / 3, 1h), at(2024y / 3 / 2, 23h),
                                                             at(2024y / 3 / 2, 22h)}),
              (std::vector<int>{3, 4, 0}));
    EXPECT_THROW(data.convertDateToIndex(std::vector<std::string>{}), std::bad_variant_access);
}

TEST(SharedXDataTimePointDates, UnknownDateEndsTheProcess) {
    SharedXData data;
    data.handleNewXDataVector(kHours);
    // One nanosecond off a known date is another date.
    EXPECT_EXIT(data.convertDateToIndex(std::vector<TimePoint>{at(2024y / 3 / 3, 1ns)}), testing::ExitedWithCode(1),
                "CRITICAL ERROR: scatterplot datetime Datetime not found in x-axis labels\\.\n");
}

TEST(SharedXDataTimePointDates, FindsEachOfAMillionDatesOneMicrosecondApart) {
    std::vector<TimePoint> dates;
    dates.reserve(1'000'000);
    // All million dates fall within one second, so a lookup that rounded to seconds or
    // milliseconds would merge them and return wrong indices.
    for (int i = 0; i < 1'000'000; ++i) {
        dates.push_back(at(2024y / 3 / 2) + i * 1us);
    }
    SharedXData data;
    data.handleNewXDataVector(dates);
    EXPECT_EQ(data.convertDateToIndex(std::vector<TimePoint>{dates[999'999], dates[1], dates[0], dates[500'000]}),
              (std::vector<int>{999'999, 1, 0, 500'000}));
}

TEST(SharedXDataKinds, LaterDatesOfTheSameKindReplaceLabelsAndLookups) {
    const std::vector<std::string> first{"x", "y"};
    const std::vector<std::string> second{"p", "q", "r"};
    SharedXData strings;
    strings.handleNewXDataVector(first);
    strings.handleNewXDataVector(second);
    EXPECT_EQ(strings.getDateType(), SharedXData::kStringDates);
    EXPECT_EQ(strings.getXTickLabelStr(2), "r");
    // "r" at 2 and "p" at 0 are indices into the second vector; below, "x" must be gone from the
    // lookup as well as from the labels.
    EXPECT_EQ(strings.convertDateToIndex(std::vector<std::string>{"r", "p"}), (std::vector<int>{2, 0}));
    EXPECT_EXIT(strings.convertDateToIndex(std::vector<std::string>{"x"}), testing::ExitedWithCode(1),
                "Scatterplot date string \"x\" not found");

    const std::vector<TimePoint> later{at(2030y / 6 / 15)};
    SharedXData timePoints;
    timePoints.handleNewXDataVector(kHours);
    timePoints.handleNewXDataVector(later);
    EXPECT_EQ(timePoints.getDateType(), SharedXData::kTimePointDates);
    EXPECT_EQ(timePoints.getSingleFormattedLabel(0), "15th Jun 2030, 00:00:00");
    // Index 1 was valid for the five earlier dates; an old label here would mean that they were
    // not fully replaced.
    EXPECT_EQ(timePoints.getSingleFormattedLabel(1), "");
    EXPECT_EQ(timePoints.convertDateToIndex(later), (std::vector<int>{0}));
    EXPECT_EXIT(timePoints.convertDateToIndex(std::vector<TimePoint>{kHours[0]}), testing::ExitedWithCode(1),
                "scatterplot datetime Datetime not found");
}

// A first vector fixes the kind, and a second one of the other kind must end the process.
struct KindSwitchCase {
    const char* name;
    XDates first;
    XDates second;
    // A regular expression searched for in the standard error output, hence the escaped full
    // stops.
    const char* message;
};

// Prints the case's name instead of the raw contents of both date vectors.
void PrintTo(const KindSwitchCase& c, std::ostream* os) { *os << c.name; }

class SharedXDataKindSwitch : public testing::TestWithParam<KindSwitchCase> {};

TEST_P(SharedXDataKindSwitch, EndsTheProcess) {
    const KindSwitchCase& c = GetParam();
    SharedXData data;
    data.handleNewXDataVector(c.first);
    // Only the second call belongs inside the assertion: the first must succeed in the test's own
    // process.
    EXPECT_EXIT(data.handleNewXDataVector(c.second), testing::ExitedWithCode(1), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedXDataKindSwitch,
    testing::Values(KindSwitchCase{"StringsAfterTimePoints", kHours, kRepeatingStrings,
                                   "CRITIAL ERROR: plot contains timepoint dates but we are trying to set string\\. "
                                   "This should be caught further up\\.\n"},
                    KindSwitchCase{"TimePointsAfterStrings", kRepeatingStrings, kHours,
                                   "CRITIAL ERROR: plot contains string dates but we are trying to set timepoint\\. "
                                   "This should be caught further up\\.\n"}),
    [](const testing::TestParamInfo<KindSwitchCase>& info) { return std::string(info.param.name); });

// Sets the process's time zone and C++ locale for one test and restores them.
class ForeignZoneAndLocale {
public:
    // The default-constructed std::locale is a copy of the current global one, taken before
    // anything changes.
    ForeignZoneAndLocale(const char* zone, const char* localeName) : previousLocale(std::locale()) {
        // The value is copied into a string because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* tz = std::getenv("TZ")) {
            previousZone = tz;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; std::localtime depends on it.
        tzset();
        // An exception leaving the constructor would mean that the destructor never runs, and TZ
        // would stay changed for the tests that follow.
        try {
            std::locale::global(std::locale(localeName));
        } catch (const std::runtime_error&) {
            // Not every system has the locale; the zone alone still tests something.
        }
    }
    ~ForeignZoneAndLocale() {
        if (previousZone) {
            setenv("TZ", previousZone->c_str(), 1);
        } else {
            // An empty previousZone means that TZ was not set at all, which differs from being set
            // to an empty text.
            unsetenv("TZ");
        }
        tzset();
        std::locale::global(previousLocale);
    }

private:
    std::optional<std::string> previousZone;
    std::locale previousLocale;
};

TEST(SharedXDataTimePointDates, LabelsInUtcWhateverTheProcessTimeZoneAndLocale) {
    // POSIX zone UTC+14: in it every one of these instants falls on 3 March.
    const ForeignZoneAndLocale foreign("XYZ-14", "de_DE.UTF-8");
    // With 14 hours added, 22:00 on 2 March becomes 12:00 on 3 March.
    const std::time_t lateEvening = system_clock::to_time_t(system_clock::time_point{kHours[0].time_since_epoch()});
    // Without this check the label expectations below could pass simply because the process still
    // ran in its former zone.
    ASSERT_EQ(std::localtime(&lateEvening)->tm_mday, 3) << "the zone did not take effect";

    SharedXData data;
    data.handleNewXDataVector(kHours);
    EXPECT_EQ(data.getSingleFormattedLabel(1), "2nd Mar 2024, 23:00:00");
    EXPECT_EQ(data.getXTickLabelDatetime({3, 2, 1, 0}, TimeLabelUnit::minutes),
              (std::vector<std::string>{"01:00", "Mar 3", "23:00", "Mar 2"}));
}

}  // namespace
