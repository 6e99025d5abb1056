#include "api/XLimitPosition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SharedXData.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TimePoint utc(year_month_day day, nanoseconds timeOfDay = {}) {
    return TimePoint{sys_days{day}.time_since_epoch() + timeOfDay};
}

// Half-hour bars of two New York sessions (9:30 to 16:00, 14:30 to 21:00
// UTC in winter), then one bar out of order.
std::vector<TimePoint> sessions() {
    std::vector<TimePoint> bars;
    for (const year_month_day day : {2024y / 1 / 4, 2024y / 1 / 5}) {
        for (int bar = 0; bar < 13; ++bar) {
            bars.push_back(utc(day, 14h + 30min + bar * 30min));
        }
    }
    bars.push_back(utc(2024y / 1 / 3, 20h));
    return bars;
}

struct PositionCase {
    const char* text;
    XLimitEdge edge;
    int index;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << '"' << c.text << (c.edge == XLimitEdge::lower ? "\" lower" : "\" upper");
}

class XLimitPositionOnTimePoints : public testing::TestWithParam<PositionCase> {
protected:
    void SetUp() override {
        data.handleNewXDataVector(XDates(dates));
        data.setTimeZone(*TimeZone::named("America/New_York"));
    }

    const std::vector<TimePoint> dates = sessions();
    SharedXData data;
};

TEST_P(XLimitPositionOnTimePoints, NamesTheNearestBarInsideTheLimit) {
    const PositionCase& c = GetParam();
    EXPECT_DOUBLE_EQ(utils_xLimitPosition(std::string(c.text), c.edge, data, 0.5), 0.5 * c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XLimitPositionOnTimePoints,
    testing::Values(
        // The bar at 9:30 New York time.
        PositionCase{"2024-01-04T09:30", XLimitEdge::lower, 0}, PositionCase{"2024-01-04T09:30", XLimitEdge::upper, 0},
        // Between bars: the next one up for a lower limit, the one before for an upper.
        PositionCase{"2024-01-04T09:45", XLimitEdge::lower, 1}, PositionCase{"2024-01-04T09:45", XLimitEdge::upper, 0},
        // A date alone spans its day.
        PositionCase{"2024-01-05", XLimitEdge::lower, 13}, PositionCase{"2024-01-05", XLimitEdge::upper, 25},
        PositionCase{"2024-01-04", XLimitEdge::upper, 12},
        // Overnight between the sessions.
        PositionCase{"2024-01-04T20:00", XLimitEdge::lower, 13},
        // The bar out of order is the earliest of all.
        PositionCase{"2024-01-01", XLimitEdge::lower, 26}, PositionCase{"2024-01-03T15:00", XLimitEdge::upper, 26},
        // An offset names the instant: 14:30 UTC is the first bar.
        PositionCase{"2024-01-04T14:30Z", XLimitEdge::lower, 0}));

TEST_F(XLimitPositionOnTimePoints, RefusesStringsThatNameNoBar) {
    const auto message = [this](const char* text, XLimitEdge edge) {
        try {
            utils_xLimitPosition(std::string(text), edge, data, 1.0);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message("2024-01-05T16:01", XLimitEdge::lower),
              "No x-axis date lies at or after the x limit \"2024-01-05T16:01\" in the time zone America/New_York.");
    EXPECT_EQ(message("2024-01-03T14:59", XLimitEdge::upper),
              "No x-axis date lies at or before the x limit \"2024-01-03T14:59\" in the time zone America/New_York.");
    EXPECT_EQ(message("Jan 4", XLimitEdge::lower),
              "The x limit \"Jan 4\" is not an ISO 8601 date or date-time such as 2024-03-01 or 2024-03-01T09:30.");
}

TEST(XLimitPositionOnOtherDates, TakesStringsOnlyOnDatedAxes) {
    const SharedXData indices;
    EXPECT_THROW(utils_xLimitPosition(std::string("2024-01-04"), XLimitEdge::lower, indices, 1.0),
                 std::invalid_argument);
    EXPECT_DOUBLE_EQ(utils_xLimitPosition(7, XLimitEdge::upper, indices, 0.25), 1.75);
}

}  // namespace
