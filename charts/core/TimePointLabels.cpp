#include "core/TimePointLabels.h"

#include <date/date.h>

#include <cstdlib>
#include <locale>

namespace {

using std::chrono::nanoseconds;
using std::chrono::seconds;

// A nanosecond difference overflows for instants more than 292 years apart,
// so spans and neighbouring ticks are worked out on whole seconds plus a
// sub-second part, neither of which can overflow.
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

// t moved by the step from stepFrom to stepTo, rounded down to whole seconds.
date::sys_seconds shiftedFloor(SplitTime t, SplitTime stepFrom, SplitTime stepTo) {
    seconds whole = t.whole + (stepTo.whole - stepFrom.whole);
    const nanoseconds fraction = t.fraction + (stepTo.fraction - stepFrom.fraction);  // in (-1 s, 2 s)
    if (fraction < nanoseconds::zero()) {
        whole -= seconds{1};
    } else if (fraction >= seconds{1}) {
        whole += seconds{1};
    }
    return date::sys_seconds{whole};
}

std::string formatUtc(const char* format, date::sys_seconds t) {
    return date::format(std::locale::classic(), format, t);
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

date::year_month_day civilDate(date::sys_seconds t) { return date::year_month_day{std::chrono::floor<date::days>(t)}; }

bool alwaysSame(date::sys_seconds, date::sys_seconds) { return true; }

bool sameDay(date::sys_seconds a, date::sys_seconds b) {
    return std::chrono::floor<date::days>(a) == std::chrono::floor<date::days>(b);
}

bool sameMonth(date::sys_seconds a, date::sys_seconds b) {
    const date::year_month_day x = civilDate(a), y = civilDate(b);
    return x.year() == y.year() && x.month() == y.month();
}

bool sameYear(date::sys_seconds a, date::sys_seconds b) { return civilDate(a).year() == civilDate(b).year(); }

// Ticks repeat only what changes within the visible span; the first tick of a
// new period spells out the larger unit so the reader can place the rest.
struct TickFormat {
    const char* samePeriod;
    const char* newPeriod;
    bool (*inSamePeriod)(date::sys_seconds, date::sys_seconds);

    std::string label(date::sys_seconds t, date::sys_seconds neighbour) const {
        return formatUtc(inSamePeriod(t, neighbour) ? samePeriod : newPeriod, t);
    }
};

constexpr TickFormat kSecondsFormat{"%H:%M:%S", "%H:%M:%S", alwaysSame};
constexpr TickFormat kTimeFormat{"%H:%M", "%b %d %H:%M", sameDay};
constexpr TickFormat kDaysFormat{"%d", "%b %d", sameMonth};
constexpr TickFormat kMonthsFormat{"%b", "%Y %b", sameYear};
constexpr TickFormat kYearsFormat{"%Y", "%Y", alwaysSame};

const TickFormat& chooseTickFormat(SplitTime first, SplitTime last, size_t tickCount) {
    const long long ticks = static_cast<long long>(tickCount);
    const long long spanDays = std::llabs(truncatedSpan<date::days>(first, last));
    const long long spanMinutes = std::llabs(truncatedSpan<std::chrono::minutes>(first, last));
    if (spanDays / 365 > ticks) {
        return kYearsFormat;
    }
    if (spanMinutes < ticks) {
        return kSecondsFormat;
    }
    if (spanDays <= 6) {
        return kTimeFormat;
    }
    if (spanDays <= 364) {
        return kDaysFormat;
    }
    return kMonthsFormat;
}

}  // namespace

std::string utils_timePointLabel(TimePoint t) {
    // Day and clock both round down, so an instant before 1970 with a
    // sub-second part keeps its own date and a non-negative clock.
    const date::sys_seconds wholeSeconds = std::chrono::floor<seconds>(t);
    const unsigned day = static_cast<unsigned>(civilDate(wholeSeconds).day());
    return std::to_string(day) + ordinalSuffix(day) + ' ' + formatUtc("%b %Y, %H:%M:%S", wholeSeconds);
}

std::vector<std::string> utils_timePointTickLabels(const std::vector<TimePoint>& timePoints,
                                                   const std::vector<int>& tickIndices) {
    const auto inRange = [&timePoints](int index) {
        return index >= 0 && static_cast<size_t>(index) < timePoints.size();
    };
    const auto at = [&timePoints](int index) { return split(timePoints[static_cast<size_t>(index)]); };
    // The step between labels needs two ticks. The list may run in either
    // direction, so the first, second and last ticks are each checked.
    if (tickIndices.size() < 2 || !inRange(tickIndices[0]) || !inRange(tickIndices[1]) ||
        !inRange(tickIndices.back())) {
        return {};
    }
    const SplitTime first = at(tickIndices[0]);
    const SplitTime second = at(tickIndices[1]);
    const TickFormat& format = chooseTickFormat(first, at(tickIndices.back()), tickIndices.size());

    std::vector<std::string> labels;
    labels.reserve(tickIndices.size());
    for (const int index : tickIndices) {
        if (!inRange(index)) {
            labels.emplace_back();
            continue;
        }
        const SplitTime t = at(index);
        labels.push_back(format.label(date::sys_seconds{t.whole}, shiftedFloor(t, first, second)));
    }
    return labels;
}
