/*
 * Turns a candle file's text dates and prices into parallel columns, then derives synthetic hourly
 * points from them. seriesNamed picks a column of what dailyPricesFrom built, and intradayPoints
 * reads both. nextTradingHour continues from a last time within the same two hour limits.
 */
#include "IntradaySeries.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

using std::chrono::hours;

constexpr int kFirstHour = 9;
constexpr int kLastHour = 16;

std::optional<TimePoint> midnightOf(const std::string& date) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char end = 0;
    // The trailing %c catches leftover text: "2024-01-15" converts three fields, "2024-01-15x"
    // four and is refused.
    if (std::sscanf(date.c_str(), "%d-%u-%u%c", &year, &month, &day, &end) != 3) {
        return std::nullopt;
    }
    const std::chrono::year_month_day calendar{std::chrono::year(year), std::chrono::month(month),
                                               std::chrono::day(day)};
    if (!calendar.ok()) {
        return std::nullopt;
    }
    return TimePoint(std::chrono::sys_days(calendar).time_since_epoch());
}

}  // namespace

DailyPrices dailyPricesFrom(const CandleDataCSV& candles) {
    DailyPrices prices;
    for (std::size_t i = 0; i < candles.dates.size() && i < candles.close.size(); ++i) {
        const std::optional<TimePoint> day = midnightOf(candles.dates[i]);
        // Kept days strictly ascend; a repeated or earlier date is dropped together with its
        // prices.
        if (!day || (!prices.days.empty() && *day <= prices.days.back())) {
            continue;
        }
        prices.days.push_back(*day);
        prices.open.push_back(candles.open[i]);
        prices.high.push_back(candles.high[i]);
        prices.low.push_back(candles.low[i]);
        prices.close.push_back(candles.close[i]);
    }
    return prices;
}

const std::vector<float>& seriesNamed(const DailyPrices& prices, const std::string& name) {
    if (name == "Open") {
        return prices.open;
    }
    if (name == "High") {
        return prices.high;
    }
    if (name == "Low") {
        return prices.low;
    }
    // Any other name gives the close. The result refers into prices, which must outlive it.
    return prices.close;
}

IntradayPoints intradayPoints(const DailyPrices& prices, const std::vector<float>& series, int dayCount) {
    IntradayPoints points;
    const std::size_t days = prices.days.size();
    // Capping at the days available keeps the unsigned subtraction from wrapping: 3 days and a
    // dayCount of 5 start at 0.
    for (std::size_t d = days - std::min<std::size_t>(days, static_cast<std::size_t>(dayCount)); d < days; ++d) {
        for (int hour = kFirstHour; hour <= kLastHour; ++hour) {
            // The share runs from 0 at 9:00 to 1 at 16:00: open 100 and value 107 give 103 at
            // 12:00, before the wiggle.
            const float share = static_cast<float>(hour - kFirstHour) / (kLastHour - kFirstHour);
            const float wiggle = 0.004f * series[d] * std::sin(static_cast<float>(hour * 7 + d));
            points.values.push_back(prices.open[d] + share * (series[d] - prices.open[d]) + wiggle);
            points.times.push_back(prices.days[d] + hours(hour));
        }
    }
    return points;
}

TimePoint nextTradingHour(TimePoint last) {
    const TimePoint next = last + hours(1);
    const auto dayStart = std::chrono::floor<std::chrono::days>(next);
    const auto hour = std::chrono::duration_cast<hours>(next - dayStart).count();
    // After 16:00 comes 17:00, past the last hour, so 9:00 of the next calendar day is given.
    if (hour > kLastHour) {
        return TimePoint(dayStart + std::chrono::days(1) + hours(kFirstHour));
    }
    return next;
}
