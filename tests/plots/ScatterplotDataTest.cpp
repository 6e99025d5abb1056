/*
 * Checks which value ScatterplotData reports at an x index, how text labels become indices, and
 * what happens when x and y differ in length. Each test creates the vectors and the SharedXData
 * before the object and keeps them alive while it is used. Unlike a line, a scatter plot is looked
 * up by index and needs no mouse x.
 */
#include "plots/ScatterplotData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/SharedXData.h"

namespace {

struct HoverCase {
    const char* name;
    int xIndex;
    double mouseY;
    bool ignoreDistance;
    HoverValue expected;
};

class ScatterHover : public testing::TestWithParam<HoverCase> {};

// Points at indices 4, 7, 4 and 9 with values 1, 2, 3 and NaN.
TEST_P(ScatterHover, ReportsTheFirstPointAtTheIndexWithinTheTolerance) {
    const std::vector<int> x{4, 7, 4, 9};
    const std::vector<float> y{1.0f, 2.0f, 3.0f, std::numeric_limits<float>::quiet_NaN()};
    const SharedXData xData;
    const ScatterplotData data(StdPtrVector<int>{x.data(), x.size()}, y.data(), y.size(), xData);
    const HoverCase& c = GetParam();
    // The tolerance of 0.5 is exclusive: at index 7, with value 2, a mouse at 2.4 hits and one at
    // 2.5 misses. At index 4 only the first point, 1, is compared, so a mouse at 3 finds nothing
    // although the second point is right there.
    EXPECT_EQ(data.getDataUnderMouse(c.xIndex, c.mouseY, 0.5, c.ignoreDistance, std::nullopt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ScatterHover,
    testing::Values(HoverCase{"Near", 7, 2.4, false, 2.0}, HoverCase{"OnTheBandEdge", 7, 2.5, false, std::nullopt},
                    HoverCase{"FirstOfTwoAtOneIndex", 4, 1.2, false, 1.0},
                    HoverCase{"SecondOfTwoIsNeverReported", 4, 3.0, false, std::nullopt},
                    HoverCase{"FarButDistanceIgnored", 7, 100.0, true, 2.0},
                    HoverCase{"NoPointEvenIgnoringDistance", 5, 2.0, true, std::nullopt},
                    HoverCase{"MissingValue", 9, 0.0, true, std::nullopt}),
    [](const testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

TEST(ScatterplotData, DatesBecomeTheIndicesThatTheyLabel) {
    const std::vector<std::string> axisDates{"a", "b", "c", "d"};
    SharedXData xData;
    // The axis labels have to be known before the data is built, because its constructor looks
    // them up.
    xData.handleNewXDataVector(axisDates);
    const std::vector<std::string> x{"d", "b"};
    const std::vector<float> y{5.0f, 6.0f};
    const ScatterplotData data(std::cref(x), y.data(), y.size(), xData);
    const StdPtrVector<int>& indices = data.getXIndices();
    ASSERT_EQ(indices.size, 2u);
    // The indices keep the order of the input, "d" then "b", and are not sorted, so each still
    // belongs to the y value at its position.
    EXPECT_EQ(indices[0], 3);
    EXPECT_EQ(indices[1], 1);
    EXPECT_EQ(data.getDataUnderMouse(3, 0.0, 0.1, true, std::nullopt), HoverValue(5.0));
}

TEST(ScatterplotData, PairsXAndYUpToTheShorter) {
    const std::vector<int> x{1, 2, 3};
    const std::vector<float> y{5.0f, 6.0f};
    const SharedXData xData;
    const ScatterplotData data(StdPtrVector<int>{x.data(), x.size()}, y.data(), y.size(), xData);
    EXPECT_EQ(data.getXIndices().size, 2u);
    EXPECT_EQ(data.getYData().size, 2u);
    // The third x has no y and is dropped, so index 3 has no point to report even with the
    // distance ignored.
    EXPECT_EQ(data.getDataUnderMouse(3, 0.0, 0.1, true, std::nullopt), std::nullopt);
}

}  // namespace
