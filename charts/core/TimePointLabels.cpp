#include "core/TimePointLabels.h"

#include <algorithm>
#include <cstdlib>
#include <locale>

namespace {

using std::chrono::nanoseconds;
using std::chrono::seconds;

// A nanosecond difference overflows for instants more than 292 years apart,
// so spans are worked out on whole seconds plus a sub-second part, neither of
// which can overflow.
struct SplitTime {
    seconds whole;         // rounded down, also before 1970
    nanoseconds fraction;  // in [0, 1 s)
};

SplitTime split(TimePoint t) {
    nanoseconds fraction = t.time_since_epoch() % seconds{1};
    if (fraction < nanoseconds::zero()) {
        fraction += seconds{1};
    }
    return {std::chrono::floor<seconds>(t.time_since_epoch()), fraction};
}

// Whole Units from one instant to another, truncated toward zero.
template <typename Unit>
long long truncatedSpan(SplitTime from, SplitTime to) {
    seconds whole = to.whole - from.whole;
    const nanoseconds fraction = to.fraction - from.fraction;
    // With both parts on the same side of zero, truncating the whole seconds
    // alone gives the truncation of the exact span.
    if (whole > seconds::zero() && fraction < nanoseconds::zero()) {
        whole -= seconds{1};
    } else if (whole < seconds::zero() && fraction > nanoseconds::zero()) {
        whole += seconds{1};
    }
    return std::chrono::duration_cast<Unit>(whole).count();
}

const char* ordinalSuffix(unsigned day) {
    if (day >= 11 && day <= 13) {
        return "th";
    }
    switch (day % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

// One instant on the zone's wall clock, rounded down to whole seconds so that
// an instant before 1970 with a sub-second part keeps its own date and a
// non-negative clock.
struct WallClock {
    date::local_seconds time;
    date::year_month_day day;

    WallClock(TimePoint t, const TimeZone& zone)
        : time(zone.toLocal(std::chrono::floor<seconds>(t))), day(std::chrono::floor<date::days>(time)) {}

    std::string format(const char* pattern) const { return date::format(std::locale::classic(), pattern, time); }
    std::string dayNumber() const { return std::to_string(static_cast<unsigned>(day.day())); }
    std::string monthAndDay() const { return format("%b ") + dayNumber(); }
    std::string year() const { return format("%Y"); }

    bool sameYear(const WallClock& other) const { return day.year() == other.day.year(); }
    bool sameMonth(const WallClock& other) const { return sameYear(other) && day.month() == other.day.month(); }
    bool sameDay(const WallClock& other) const { return day == other.day; }
};

std::string unitLabel(const WallClock& t, TimeLabelUnit unit) {
    switch (unit) {
        case TimeLabelUnit::seconds:
            return t.format("%H:%M:%S");
        case TimeLabelUnit::minutes:
            return t.format("%H:%M");
        case TimeLabelUnit::days:
            return t.dayNumber();
        case TimeLabelUnit::months:
            return t.format("%b");
        case TimeLabelUnit::years:
            break;
    }
    return t.year();
}

// The leftmost label tells where the rest lie. Seconds span too little time
// for a date to help; years are their own context.
std::string contextLabel(const WallClock& t, TimeLabelUnit unit) {
    switch (unit) {
        case TimeLabelUnit::minutes:
            return t.monthAndDay();
        case TimeLabelUnit::days:
        case TimeLabelUnit::months:
            return t.format("%b %Y");
        case TimeLabelUnit::seconds:
        case TimeLabelUnit::years:
            break;
    }
    return unitLabel(t, unit);
}

// The label of a tick that follows `left`: the largest unit that changed
// between them, where it is larger than the unit read.
std::string followingLabel(const WallClock& t, const WallClock& left, TimeLabelUnit unit) {
    if (unit == TimeLabelUnit::years) {
        return t.year();
    }
    if (!t.sameYear(left)) {
        return t.year();
    }
    if (unit == TimeLabelUnit::months) {
        return unitLabel(t, unit);
    }
    if (!t.sameMonth(left)) {
        return unit == TimeLabelUnit::days ? t.format("%b") : t.monthAndDay();
    }
    if (unit != TimeLabelUnit::days && !t.sameDay(left)) {
        return t.monthAndDay();
    }
    return unitLabel(t, unit);
}

}  // namespace

std::string utils_timePointLabel(TimePoint t, const TimeZone& zone) {
    const WallClock clock(t, zone);
    const unsigned day = static_cast<unsigned>(clock.day.day());
    return std::to_string(day) + ordinalSuffix(day) + ' ' + clock.format("%b %Y, %H:%M:%S");
}

TimeLabelUnit utils_timeLabelUnit(TimePoint first, TimePoint last, std::size_t tickCount) {
    const SplitTime from = split(first), to = split(last);
    const long long ticks = static_cast<long long>(tickCount);
    const long long spanDays = std::llabs(truncatedSpan<date::days>(from, to));
    const long long spanMinutes = std::llabs(truncatedSpan<std::chrono::minutes>(from, to));
    if (spanDays / 365 > ticks) {
        return TimeLabelUnit::years;
    }
    if (spanMinutes < ticks) {
        return TimeLabelUnit::seconds;
    }
    if (spanDays <= 6) {
        return TimeLabelUnit::minutes;
    }
    if (spanDays <= 364) {
        return TimeLabelUnit::days;
    }
    return TimeLabelUnit::months;
}

std::vector<std::string> utils_timeLabelForms(TimePoint t, TimeLabelUnit unit, const TimeZone& zone) {
    const WallClock clock(t, zone);
    return {unitLabel(clock, unit), contextLabel(clock, unit), clock.monthAndDay(), clock.format("%b"), clock.year()};
}

std::vector<std::string> utils_timePointTickLabels(const std::vector<TimePoint>& timePoints,
                                                   const std::vector<int>& tickIndices, TimeLabelUnit unit,
                                                   const TimeZone& zone) {
    std::vector<std::string> labels(tickIndices.size());
    // Ticks inside the data, from left to right.
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < tickIndices.size(); ++k) {
        if (tickIndices[k] >= 0 && static_cast<std::size_t>(tickIndices[k]) < timePoints.size()) {
            order.push_back(k);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&tickIndices](std::size_t a, std::size_t b) { return tickIndices[a] < tickIndices[b]; });
    const auto clockAt = [&](std::size_t k) {
        return WallClock(timePoints[static_cast<std::size_t>(tickIndices[k])], zone);
    };
    for (std::size_t n = 0; n < order.size(); ++n) {
        const WallClock clock = clockAt(order[n]);
        labels[order[n]] = n == 0 ? contextLabel(clock, unit) : followingLabel(clock, clockAt(order[n - 1]), unit);
    }
    return labels;
}
