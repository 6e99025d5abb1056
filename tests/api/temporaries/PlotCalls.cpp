// One plot call per case, chosen by a compile definition; see CMakeLists.txt.
#include <vexmira/Plotter.h>

// Gives the preprocessor a set of branches, of which a build compiles just the first whose macro
// is defined; with none defined it stops at the error. The first branch mostly passes the
// parameters themselves or reference wrappers around them, which outlive each call. Every later
// branch puts a temporary or a braced list in place of one named vector, and that object is gone
// when the statement ends.
void plotCase(Plotter& p, const std::vector<float>& y, const std::vector<std::string>& dates,
              const std::vector<TimePoint>& times, const std::vector<int>& indices) {
#if defined(NAMED_VECTORS)
    p.line(y);
    p.line(y, dates);
    p.line(y, XDates(times), LineSettings{}, 0);
    p.line(y, std::nullopt);
    p.line(y, std::nullopt, LineSettings{}, 0);
    p.area(y);
    p.area(y, dates);
    p.area(y, XDates(std::cref(times)), AreaSettings{}, 0);
    p.area(y, std::nullopt, AreaSettings{});
    p.bar(y, std::nullopt, BarSettings{});
    p.candlestick(y, y, y, y, dates);
    p.candlestick(y, y, y, y, times, CandlestickSettings{});
    p.candlestick(y, y, y, y, std::nullopt, 0);
    p.scatter(indices, y);
    p.scatter(dates, y);
    // Scatter dates are turned into indices at once, so they may be temporaries.
    p.scatter(std::vector<std::string>(dates), y.data(), y.size());
    // A reference wrapper names the caller's vector as plainly as the vector.
    p.line(y, XDates(std::cref(dates)));
    p.line(y, XDates(std::cref(times)), LineSettings{}, 0);
    p.candlestick(y, y, y, y, std::cref(times));
    const XDates wrapped(std::cref(dates));
    // Only types are checked: decltype leaves std::get unevaluated, so this pins the first
    // alternative to handing out a const reference to the strings.
    static_assert(std::is_same_v<decltype(std::get<0>(wrapped).get()), const std::vector<std::string>&>);
#elif defined(TEMPORARY_STRING_DATES)
    p.candlestick(y, y, y, y, std::vector<std::string>(dates));
#elif defined(TEMPORARY_TIME_POINT_DATES)
    p.candlestick(y, y, y, y, std::vector<TimePoint>(times));
#elif defined(BRACED_DATES)
    p.candlestick(y, y, y, y, {"2024-01-01"});
#elif defined(TEMPORARY_XDATES)
    p.line(y, std::vector<std::string>(dates));
#elif defined(TEMPORARY_XDATES_VARIANT)
    // The XDates object is a temporary in the named calls too; what differs here is the vector
    // inside it.
    p.line(y, XDates(std::vector<TimePoint>(times)));
#elif defined(TEMPORARY_VALUES)
    p.line(std::vector<float>(y), LineSettings{});
#elif defined(TEMPORARY_AREA_VALUES)
    p.area(std::vector<float>(y), AreaSettings{});
#elif defined(TEMPORARY_AREA_DATES)
    p.area(y, std::vector<TimePoint>(times));
#elif defined(BRACED_VALUES)
    p.bar({1.0f, 2.0f, 3.0f});
#elif defined(TEMPORARY_CANDLE_PRICES)
    // One temporary among four prices, so the case rests on the third argument alone.
    p.candlestick(y, y, std::vector<float>(y), y);
#elif defined(TEMPORARY_SCATTER_VALUES)
    p.scatter(dates, std::vector<float>(y));
#elif defined(TEMPORARY_SCATTER_INDICES)
    p.scatter(std::vector<int>(indices), y);
#else
#error "no case chosen"
#endif
}
