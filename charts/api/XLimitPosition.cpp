/*
 * Resolves an x limit, held as an index, a date string or a time point, to a data point index, and
 * scales that by the data spacing for a camera position. A visitor chooses the lookup from the
 * alternative held and the kind of dates on the axis. Strings on time-point dates go through a
 * nearest-date search; other dates have to be among the axis's own. Failures throw
 * std::invalid_argument, with the caller's text escaped.
 */
#include "api/XLimitPosition.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/Utf8Escape.h"
#include "core/IsoDateTime.h"
#include "core/SharedXData.h"

namespace {

// The data point nearest inside an ISO date or date-time on time-point dates,
// which need not be in order: the earliest at or after it for a lower limit,
// the latest at or before it (through its whole day for a date alone) for an
// upper one.
int timePointIndexOf(const std::string& text, XLimitEdge edge, const SharedXData& xData, const std::string& what) {
    const std::optional<IsoDateTime> parsed = utils_parseIsoDateTime(text);
    if (!parsed) {
        throw std::invalid_argument("The " + what + " \"" + utils_escapeInvalidUtf8(text) +
                                    "\" is not an ISO 8601 date or date-time such as 2024-03-01 or "
                                    "2024-03-01T09:30.");
    }
    const bool lower = edge == XLimitEdge::lower;
    const TimePoint bound = lower ? parsed->instant(xData.timeZone()) : parsed->lastInstant(xData.timeZone());
    const std::vector<TimePoint>& dates = xData.timePoints();
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const bool inside = lower ? dates[i] >= bound : dates[i] <= bound;
        // The strict comparison keeps the first of equal dates. With a lower bound of 5 and dates
        // 9, 3, 6, 6, best moves from index 0 to 2 and stays there.
        const bool nearer = !best || (lower ? dates[i] < dates[*best] : dates[i] > dates[*best]);
        if (inside && nearer) {
            best = i;
        }
    }
    // Reached too when the axis has no dates at all, so best is set before it is dereferenced.
    if (!best) {
        throw std::invalid_argument("No x-axis date lies " + std::string(lower ? "at or after" : "at or before") +
                                    " the " + what + " \"" + utils_escapeInvalidUtf8(text) + "\" in the time zone " +
                                    xData.timeZone().name() + ".");
    }
    return static_cast<int>(*best);
}

// The data point index one x limit names.
struct LimitIndex {
    // Held by reference, so the visitor must not outlive the call whose arguments it was built
    // from.
    const SharedXData& xData;
    XLimitEdge edge;
    const std::string& what;

    // No range check: a negative index or one past the last data point is returned as given.
    int operator()(int index) const { return index; }

    int operator()(const std::string& date) const {
        if (xData.getDateType() == SharedXData::kTimePointDates) {
            return timePointIndexOf(date, edge, xData, what);
        }
        if (xData.getDateType() != SharedXData::kStringDates) {
            throw std::invalid_argument("A string " + what + " needs string or time point dates on the x axis.");
        }
        // Checked before the conversion, so an unknown date gets this message and never reaches
        // the lookup.
        if (!xData.containsDate(date)) {
            throw std::invalid_argument("The " + what + " date \"" + utils_escapeInvalidUtf8(date) +
                                        "\" is not among the x-axis dates.");
        }
        return xData.convertDateToIndex(std::vector<std::string>{date}).front();
    }

    int operator()(const TimePoint& date) const {
        if (xData.getDateType() != SharedXData::kTimePointDates) {
            throw std::invalid_argument("A time point " + what + " needs time point dates on the x axis.");
        }
        if (!xData.containsDate(date)) {
            throw std::invalid_argument("The " + what + " time point " +
                                        std::to_string(date.time_since_epoch().count()) +
                                        " ns after the epoch is not among the x-axis dates.");
        }
        return xData.convertDateToIndex(std::vector<TimePoint>{date}).front();
    }
};

}  // namespace

double utils_xLimitPosition(const XLimit& limit, XLimitEdge edge, const SharedXData& xData, double delta) {
    // Index 3 with a spacing of 0.5 lies at 1.5.
    return utils_xIndexOf(limit, edge, xData, "x limit") * delta;
}

int utils_xIndexOf(const XLimit& x, XLimitEdge edge, const SharedXData& xData, const std::string& what) {
    // The held alternative selects the overload, so a type added to XLimit needs its own; one that
    // converts implicitly to int would otherwise be taken as an index.
    return std::visit(LimitIndex{xData, edge, what}, x);
}
