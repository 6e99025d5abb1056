/*
 * Checks the function that sorts rows by date into an order of row indices, and the one that
 * applies such an order to a vector. The sort is driven by a table of day numbers turned into time
 * points.
 */
#include "RowOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

struct OrderCase {
    const char* name;
    std::vector<int> days;  // the file's dates, in days
    std::vector<std::size_t> order;
};

class OldestFirst : public testing::TestWithParam<OrderCase> {};

TEST_P(OldestFirst, PutsTheRowsInTimeOrder) {
    std::vector<TimePoint> dates;
    for (const int day : GetParam().days) {
        dates.push_back(TimePoint(std::chrono::days(day)));
    }
    EXPECT_THAT(oldestFirstOrder(dates), ElementsAreArray(GetParam().order));
}

// A file that runs newest first is expected to be reversed whole, so its equal dates at rows 1 and
// 2 come out as 2, 1. In the unsorted case equal dates keep file order: the 1s give 1, 4 and the
// 5s give 0, 2.
INSTANTIATE_TEST_SUITE_P(
    Files, OldestFirst,
    testing::Values(OrderCase{"AlreadyOldestFirst", {1, 2, 2, 5}, {0, 1, 2, 3}},
                    OrderCase{"NewestFirst", {9, 7, 7, 3}, {3, 2, 1, 0}},
                    OrderCase{"UnsortedKeepsEqualDatesInFileOrder", {5, 1, 5, 3, 1}, {1, 4, 3, 0, 2}},
                    OrderCase{"AllOneDate", {4, 4, 4}, {0, 1, 2}}, OrderCase{"OneRow", {4}, {0}},
                    OrderCase{"NoRows", {}, {}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(OldestFirst, InOrderPicksTheRowsOfAnOrder) {
    EXPECT_THAT(inOrder(std::vector<std::string>{"a", "b", "c"}, {2, 0, 1}), ElementsAreArray({"c", "a", "b"}));
}

}  // namespace
