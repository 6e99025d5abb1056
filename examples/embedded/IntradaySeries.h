#pragma once

#include <string>
#include <vector>
#include <vexmira/Plotter.h>

// Daily prices of one series (a column of a candle file) and an intraday
// view made from them: hourly points through each of the last days' trading
// hours, from the day's open towards the series' value, and onwards as time
// goes on for the live feed.
struct DailyPrices {
    std::vector<float> open;
    std::vector<float> high;
    std::vector<float> low;
    std::vector<float> close;
    std::vector<TimePoint> days;
};

// The file's candles with their dates as time points at midnight UTC; rows
// whose date is not YYYY-MM-DD are left out.
DailyPrices dailyPricesFrom(const CandleDataCSV& candles);

// The series a name of the dock's list stands for.
const std::vector<float>& seriesNamed(const DailyPrices& prices, const std::string& name);

struct IntradayPoints {
    std::vector<float> values;
    std::vector<TimePoint> times;
};

// Trading hours 9:00 to 16:00 of the last `dayCount` days.
IntradayPoints intradayPoints(const DailyPrices& prices, const std::vector<float>& series, int dayCount);

// The hour after `last` within the trading hours, skipping nights.
TimePoint nextTradingHour(TimePoint last);
