#include "api/XLimitPosition.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "api/Utf8Escape.h"
#include "core/SharedXData.h"

namespace {

// The data point index one x limit names.
struct LimitIndex {
    const SharedXData& xData;
    const std::string& what;

    int operator()(int index) const { return index; }

    int operator()(const std::string& date) const {
        if (xData.getDateType() != SharedXData::kStringDates) {
            throw std::invalid_argument("A string " + what + " needs string dates on the x axis.");
        }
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

double utils_xLimitPosition(const XLimit& limit, const SharedXData& xData, double delta) {
    return utils_xIndexOf(limit, xData, "x limit") * delta;
}

int utils_xIndexOf(const XLimit& x, const SharedXData& xData, const std::string& what) {
    return std::visit(LimitIndex{xData, what}, x);
}
