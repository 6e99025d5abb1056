/*
 * Reads a whole column of date texts in one common form. parseDates tries the forms in a fixed
 * order, and each form is a function that walks a single text with a Cursor and gives a time point
 * or nothing. The forms for written dates pass their numbers through calendarDay, and two of them
 * hand the rest of the text to timeOfDay. A form must use up its text completely, so trailing
 * characters make it fail.
 */
#include "DateParsing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <functional>
#include <string_view>

namespace {

using namespace std::chrono;

// Reads text left to right; every read either consumes what it names or fails.
class Cursor {
public:
    // Holds only a view, so the text must outlive the cursor.
    explicit Cursor(std::string_view text) : rest(text) {}

    bool done() const { return rest.empty(); }
    std::size_t remaining() const { return rest.size(); }
    // Giving '\0' at the end lets callers test the next character without checking for the end
    // first.
    char peek() const { return rest.empty() ? '\0' : rest.front(); }

    bool literal(char c) {
        if (peek() != c) {
            return false;
        }
        rest.remove_prefix(1);
        return true;
    }

    // Between minDigits and maxDigits decimal digits.
    std::optional<long long> number(int minDigits, int maxDigits) {
        // Counts before consuming, so a failed read leaves the cursor where it was. Digits past
        // maxDigits stay unread: number(4, 4) on "20245" gives 2024 and leaves "5" for the next
        // read to refuse.
        int digits = 0;
        while (digits < static_cast<int>(rest.size()) && digits < maxDigits &&
               std::isdigit(static_cast<unsigned char>(rest[static_cast<std::size_t>(digits)]))) {
            ++digits;
        }
        if (digits < minDigits) {
            return std::nullopt;
        }
        long long value = 0;
        // The callers ask for at most 16 digits, which fit a long long, so the conversion cannot
        // overflow.
        std::from_chars(rest.data(), rest.data() + digits, value);
        rest.remove_prefix(static_cast<std::size_t>(digits));
        return value;
    }

    std::optional<unsigned> monthName() {
        static constexpr std::array<std::string_view, 12> kNames{"jan", "feb", "mar", "apr", "may", "jun",
                                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
        if (rest.size() < 3) {
            return std::nullopt;
        }
        std::string lower(rest.substr(0, 3));
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto found = std::find(kNames.begin(), kNames.end(), lower);
        if (found == kNames.end()) {
            return std::nullopt;
        }
        // Exactly three letters are taken; "Sept" leaves a "t" that the caller's '-' then refuses.
        rest.remove_prefix(3);
        return static_cast<unsigned>(found - kNames.begin()) + 1;
    }

private:
    std::string_view rest;
};

std::optional<sys_days> calendarDay(long long year, long long month, long long day) {
    const year_month_day date{std::chrono::year(static_cast<int>(year)), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Ranges are tested on the original numbers because month and day need not preserve values
    // above 255. The ok() call then refuses days a month lacks, such as 30 February.
    if (month < 1 || month > 12 || day < 1 || day > 31 || !date.ok()) {
        return std::nullopt;
    }
    return sys_days(date);
}

long long fullYear(long long twoDigits) { return twoDigits < 69 ? 2000 + twoDigits : 1900 + twoDigits; }

// "HH:MM[:SS[.fff]]" then "Z", "+hh:mm", "-hh:mm" or nothing; the offset is
// subtracted, so the result is UTC.
std::optional<nanoseconds> timeOfDay(Cursor& in) {
    const auto hours = in.number(1, 2);
    if (!hours || *hours > 23 || !in.literal(':')) {
        return std::nullopt;
    }
    const auto minutes = in.number(2, 2);
    if (!minutes || *minutes > 59) {
        return std::nullopt;
    }
    // The chrono types are written in full because the local hours and minutes hide their names.
    nanoseconds time = std::chrono::hours(*hours) + std::chrono::minutes(*minutes);
    if (in.literal(':')) {
        const auto seconds = in.number(2, 2);
        // 60 admits a leap second; 23:59:60 comes out as midnight of the next day.
        if (!seconds || *seconds > 60) {
            return std::nullopt;
        }
        time += std::chrono::seconds(*seconds);
        if (in.literal('.')) {
            long long fraction = 0;
            int digits = 0;
            while (std::isdigit(static_cast<unsigned char>(in.peek()))) {
                const long long digit = *in.number(1, 1);
                // Digits after the ninth are consumed but dropped, as nanoseconds cannot hold
                // them.
                if (digits < 9) {
                    fraction = fraction * 10 + digit;
                    ++digits;
                }
            }
            if (digits == 0) {
                return std::nullopt;
            }
            // Pads to nine digits so the number counts nanoseconds: ".25" becomes 25, then
            // 250000000.
            for (; digits < 9; ++digits) {
                fraction *= 10;
            }
            time += nanoseconds(fraction);
        }
    }
    if (in.literal('Z')) {
        return time;
    }
    const char sign = in.peek();
    if (sign == '+' || sign == '-') {
        in.literal(sign);
        const auto offsetHours = in.number(2, 2);
        // The result is ignored on purpose of form: the colon is optional, so "+0530" reads like
        // "+05:30".
        in.literal(':');
        const auto offsetMinutes = in.number(2, 2);
        if (!offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) {
            return std::nullopt;
        }
        const nanoseconds offset = std::chrono::hours(*offsetHours) + std::chrono::minutes(*offsetMinutes);
        // The result may leave the range of one day, which moves the date once the caller adds it:
        // 01:00+02:00 is minus one hour, 23:00 of the day before.
        time += sign == '+' ? -offset : offset;
    }
    return time;
}

std::optional<TimePoint> isoDate(std::string_view text) {
    Cursor in(text);
    const auto year = in.number(4, 4);
    if (!year || !in.literal('-')) {
        return std::nullopt;
    }
    const auto month = in.number(2, 2);
    if (!month || !in.literal('-')) {
        return std::nullopt;
    }
    const auto day = in.number(2, 2);
    if (!day) {
        return std::nullopt;
    }
    const auto date = calendarDay(*year, *month, *day);
    if (!date) {
        return std::nullopt;
    }
    TimePoint point = TimePoint(*date);
    // Once a separator is consumed a time must follow, so a date with a trailing space fails.
    if (in.literal('T') || in.literal(' ')) {
        const auto time = timeOfDay(in);
        if (!time) {
            return std::nullopt;
        }
        point += *time;
    }
    return in.done() ? std::optional(point) : std::nullopt;
}

// "19-Sep-03", "19-Sep-2003".
std::optional<TimePoint> dayMonthNameYear(std::string_view text) {
    Cursor in(text);
    const auto day = in.number(1, 2);
    if (!day || !in.literal('-')) {
        return std::nullopt;
    }
    const auto month = in.monthName();
    if (!month || !in.literal('-')) {
        return std::nullopt;
    }
    const std::size_t before = in.remaining();
    const auto year = in.number(2, 4);
    // The digit count is needed because the value alone cannot tell "03" from "0003"; only two
    // digits go through fullYear.
    const std::size_t yearDigits = before - in.remaining();
    if (!year || !in.done() || yearDigits == 3) {
        return std::nullopt;
    }
    const auto date = calendarDay(yearDigits == 2 ? fullYear(*year) : *year, *month, *day);
    return date ? std::optional(TimePoint(*date)) : std::nullopt;
}

// "09/19/2003" month first, or day first, optionally followed by a clock
// time as exchanges export intraday bars: "11/5/2019 9:30", "11/5/2019 9:30:15".
std::optional<TimePoint> slashedDate(std::string_view text, bool monthFirst) {
    Cursor in(text);
    const auto first = in.number(1, 2);
    if (!first || !in.literal('/')) {
        return std::nullopt;
    }
    const auto second = in.number(1, 2);
    if (!second || !in.literal('/')) {
        return std::nullopt;
    }
    const auto year = in.number(4, 4);
    if (!year) {
        return std::nullopt;
    }
    // A wrong reading of the order often shows up here: 13/05/2019 has no month 13 and fails as
    // month first.
    const auto date = monthFirst ? calendarDay(*year, *first, *second) : calendarDay(*year, *second, *first);
    if (!date) {
        return std::nullopt;
    }
    TimePoint point = TimePoint(*date);
    if (in.literal(' ')) {
        const auto time = timeOfDay(in);
        if (!time) {
            return std::nullopt;
        }
        point += *time;
    }
    return in.done() ? std::optional(point) : std::nullopt;
}

// Nine digits and more: 1973 on in seconds; from 1e11 on the same instants in
// milliseconds. Shorter numbers are more likely row numbers or years.
std::optional<TimePoint> unixTime(std::string_view text) {
    Cursor in(text);
    // A seventeenth digit would stay unread and fail the done() test.
    const auto value = in.number(9, 16);
    if (!value || !in.done()) {
        return std::nullopt;
    }
    // 1700000000 is taken as seconds and 1700000000000 as milliseconds, both the same instant.
    if (*value < 100'000'000'000LL) {
        return TimePoint(seconds(*value));
    }
    return TimePoint(milliseconds(*value));
}

using DateForm = std::function<std::optional<TimePoint>(std::string_view)>;

}  // namespace

std::optional<std::vector<TimePoint>> parseDates(const std::vector<std::string>& dates) {
    if (dates.empty()) {
        return std::nullopt;
    }
    // Order matters where several forms fit: month first precedes day first, so a column holding
    // just 01/02/2024 means 2 January. Adding 13/02/2024 fails that form, and the whole column is
    // reread day first, making the former 1 February.
    const std::array<DateForm, 5> forms{isoDate, dayMonthNameYear,
                                        [](std::string_view t) { return slashedDate(t, true); },
                                        [](std::string_view t) { return slashedDate(t, false); }, unixTime};
    for (const DateForm& form : forms) {
        std::vector<TimePoint> points;
        points.reserve(dates.size());
        for (const std::string& date : dates) {
            const std::optional<TimePoint> point = form(date);
            if (!point) {
                break;
            }
            points.push_back(*point);
        }
        // A shorter list means the form failed on some date; its points are discarded, so forms
        // never mix.
        if (points.size() == dates.size()) {
            return points;
        }
    }
    return std::nullopt;
}
