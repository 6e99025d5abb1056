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

    int operator()(int index) const { return index; }

    int operator()(const std::string& date) const {
        if (xData.getDateType() != SharedXData::kStringDates) {
            throw std::invalid_argument("A string x limit needs string dates on the x axis.");
        }
        if (!xData.containsDate(date)) {
            throw std::invalid_argument("The x limit date \"" + utils_escapeInvalidUtf8(date) +
                                        "\" is not among the x-axis dates.");
        }
        return xData.convertDateToIndex(std::vector<std::string>{date}).front();
    }

    int operator()(const TimePoint& date) const {
        if (xData.getDateType() != SharedXData::kTimePointDates) {
            throw std::invalid_argument("A time point x limit needs time point dates on the x axis.");
        }
        if (!xData.containsDate(date)) {
            throw std::invalid_argument("The x limit time point " +
                                        std::to_string(date.time_since_epoch().count()) +
                                        " ns after the epoch is not among the x-axis dates.");
        }
        return xData.convertDateToIndex(std::vector<TimePoint>{date}).front();
    }
};

}  // namespace

double utils_xLimitPosition(const XLimit& limit, const SharedXData& xData, double delta) {
    return std::visit(LimitIndex{xData}, limit) * delta;
}
