/*
 * Decides whether the points of one live call fit the layout of the canvas they are meant for, and
 * throws at the first mismatch. checkLivePoints steers: it either takes the markers-only path, or
 * measures each plot entry with pointsOf, compares the lengths and goes down the newest-point or
 * the append path. Every path that succeeds ends in checkMarkers. Nothing is stored or changed, so
 * a rejected call leaves its arguments as they were. The order matters, because the date and
 * marker checks use the point count settled before them.
 */
#include "api/LivePointsValidation.h"

#include <climits>
#include <fmt/format.h>
#include <stdexcept>

#include "api/PlotKinds.h"
#include "core/SharedXData.h"

namespace {

// Gives the length of the fields that belong to the entry's kind, once the other kind's fields are
// known to be empty. An entry with no values at all passes and yields 0; whether 0 is acceptable
// is left to checkLivePoints.
std::size_t pointsOf(const LivePlotValues& values, bool candles, std::size_t entry) {
    if (candles) {
        const std::size_t n = values.open.size();
        // Comparing the other three with open is enough to show that all four agree: sizes 3, 3,
        // 2, 3 throw because of low.
        if (values.high.size() != n || values.low.size() != n || values.close.size() != n || !values.y.empty()) {
            throw std::invalid_argument(
                fmt::format("Plot entry {} is a {} plot: give open, high, low and close of one length, and no y.",
                            entry, utils_kindNames(LiveInput::candles, "or")));
        }
        return n;
    }
    if (!values.open.empty() || !values.high.empty() || !values.low.empty() || !values.close.empty()) {
        throw std::invalid_argument(fmt::format("Plot entry {} is a {} plot: give y, and no open, high, low or close.",
                                                entry, utils_kindNames(LiveInput::values, "or")));
    }
    return values.y.size();
}

// A live feed that steps back in time would draw its candles out of order.
void checkTimePointsGoOn(const std::vector<TimePoint>& times, const std::optional<TimePoint>& newest) {
    // Only the first new date is compared with the axis, since the loop below shows that no later
    // one precedes it. Equal dates pass.
    if (newest && !times.empty() && times.front() < *newest) {
        throw std::invalid_argument(
            "Time-point dates must not decrease: date 0 is earlier than the newest date of the x axis.");
    }
    // Starts at 1 so that i - 1 exists; an empty or one-element vector skips the loop. Dates 5, 7,
    // 7 pass, while 5, 7, 6 throw and name dates 2 and 1.
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (times[i] < times[i - 1]) {
            throw std::invalid_argument(
                fmt::format("Time-point dates must not decrease: date {} is earlier than date {}.", i, i - 1));
        }
    }
}

// The axis's label kind picks the one alternative that dates may hold. A wrong alternative and a
// wrong length both fall through to the same throw, so one message covers both.
void checkDates(const LiveDates& dates, int dateKind, std::size_t count, const std::optional<TimePoint>& newest) {
    switch (dateKind) {
        case SharedXData::kStringDates:
            if (const auto* strings = std::get_if<std::vector<std::string>>(&dates)) {
                if (strings->size() == count) {
                    return;
                }
            }
            throw std::invalid_argument(
                fmt::format("The x axis is labelled by string dates: give {} string dates, one per point.", count));
        case SharedXData::kTimePointDates:
            if (const auto* times = std::get_if<std::vector<TimePoint>>(&dates)) {
                if (times->size() == count) {
                    // The order is looked at only once the count fits, so a wrong count is
                    // reported first.
                    checkTimePointsGoOn(*times, newest);
                    return;
                }
            }
            throw std::invalid_argument(
                fmt::format("The x axis is labelled by time points: give {} time points, one per point.", count));
        default:
            if (!std::holds_alternative<std::monostate>(dates)) {
                throw std::invalid_argument("The x axis is labelled by index: give no dates.");
            }
    }
}

// pointsAfter: the points of the x axis once the call's own points are in.
void checkMarkers(const std::vector<LiveMarkers>& markers, int scatterPlots, long long pointsAfter, bool newestOnly) {
    if (markers.empty()) {
        return;
    }
    // A scatter plot that gets no marker in this call still needs its entry, with x and y both
    // empty; such an entry passes the checks below.
    if (markers.size() != static_cast<std::size_t>(scatterPlots)) {
        throw std::invalid_argument(
            fmt::format("{} marker entries were given, but the subplot has {} scatter plots: give one entry per "
                        "scatter plot, top band first, each band's in the order they were added, or none.",
                        markers.size(), scatterPlots));
    }
    for (std::size_t entry = 0; entry < markers.size(); ++entry) {
        const LiveMarkers& m = markers[entry];
        if (m.x.size() != m.y.size()) {
            throw std::invalid_argument(fmt::format(
                "Marker entry {} has {} x values and {} y values: give one x and one y per marker.", entry,
                m.x.size(), m.y.size()));
        }
        for (const int x : m.x) {
            // With 10 points only index 9 passes. On an empty axis -1 gets past this test but
            // fails the range test that follows, so no index is accepted there.
            if (newestOnly && x != pointsAfter - 1) {
                throw std::invalid_argument(fmt::format(
                    "Marker entry {}: updateNewestPoint places markers on the newest point, index {}, not on {}.",
                    entry, pointsAfter - 1, x));
            }
            // pointsAfter is one past the last valid index. Appending 2 points to 8 allows 0 to 9,
            // so markers may lie on points that arrive in the same call.
            if (x < 0 || x >= pointsAfter) {
                throw std::invalid_argument(fmt::format(
                    "Marker entry {}: index {} lies outside the x axis, whose points are 0 to {}.", entry, x,
                    pointsAfter - 1));
            }
        }
    }
}

}  // namespace

void checkLivePoints(const LivePoints& points, const LiveLayout& layout, bool newestOnly) {
    const std::size_t plotCount = layout.candlePlots.size();
    // Comes before everything else, so markers alone are refused too on a canvas without fed
    // plots. It also guarantees the first element that front() reads below.
    if (plotCount == 0) {
        throw std::runtime_error(
            fmt::format("The subplot has no {} plot to give points to.", utils_fedKindNames("or")));
    }
    // When plots and markers are both empty, this branch is skipped and the plot count check below
    // throws, as plotCount is at least 1.
    if (points.plots.empty() && !points.markers.empty()) {
        if (!std::holds_alternative<std::monostate>(points.dates)) {
            throw std::invalid_argument("Markers alone add no points to the x axis: give no dates.");
        }
        checkMarkers(points.markers, layout.scatterPlots, layout.pointCount, newestOnly);
        return;
    }
    if (points.plots.size() != plotCount) {
        throw std::invalid_argument(fmt::format(
            "{} plot entries were given, but the subplot has {} {} plots: give one entry per plot, top band first, "
            "each band's in the order they were added.",
            points.plots.size(), plotCount, utils_fedKindNames("and")));
    }
    // Entry 0 sets the length the others must match: lengths 5, 5, 4 throw at entry 2. The sizes
    // compared above let plots and candlePlots share one index.
    const std::size_t count = pointsOf(points.plots.front(), layout.candlePlots.front(), 0);
    for (std::size_t entry = 1; entry < plotCount; ++entry) {
        const std::size_t n = pointsOf(points.plots[entry], layout.candlePlots[entry], entry);
        if (n != count) {
            throw std::invalid_argument(fmt::format(
                "Plot entry {} has {} points, but entry 0 has {}: every plot gets the same number of points.", entry,
                n, count));
        }
    }
    if (newestOnly) {
        if (count != 1) {
            throw std::invalid_argument(
                fmt::format("updateNewestPoint takes exactly one point per plot, got {}.", count));
        }
        if (!std::holds_alternative<std::monostate>(points.dates)) {
            throw std::invalid_argument("updateNewestPoint keeps the newest point's date: give no dates.");
        }
        checkMarkers(points.markers, layout.scatterPlots, layout.pointCount, true);
        return;
    }
    if (count == 0) {
        throw std::invalid_argument("appendPoints needs at least one point per plot.");
    }
    // Summed in long long, because int would overflow right at the limit: 2147483640 points plus 7
    // pass, plus 8 throw.
    if (layout.pointCount + static_cast<long long>(count) > INT_MAX) {
        throw std::invalid_argument(fmt::format("The subplot would hold more than {} points.", INT_MAX));
    }
    checkDates(points.dates, layout.dateKind, count, layout.newestTimePoint);
    checkMarkers(points.markers, layout.scatterPlots, layout.pointCount + static_cast<long long>(count), false);
}
