/*
 * Checks the search for the highest high and lowest low against a table of small series, comparing
 * indices rather than prices. One parameterized test runs each row, and an empty optional stands
 * for a series with no answer.
 */
#include "PriceExtremes.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct ExtremesCase {
    const char* name;
    std::vector<float> high;
    std::vector<float> low;
    std::optional<PriceExtremes> expected;
};

class PriceExtremesTest : public testing::TestWithParam<ExtremesCase> {};

TEST_P(PriceExtremesTest, FindsTheHighestHighAndLowestLow) {
    const std::optional<PriceExtremes> found = findPriceExtremes(GetParam().high, GetParam().low);
    // Stops here on a mismatch, since the lines below read the expected value whenever something
    // was found.
    ASSERT_EQ(found.has_value(), GetParam().expected.has_value());
    if (found) {
        EXPECT_EQ(found->highestHighIndex, GetParam().expected->highestHighIndex);
        EXPECT_EQ(found->lowestLowIndex, GetParam().expected->lowestLowIndex);
    }
}

// In "nonFiniteSkipped" the finite highs are 2 at index 1 and 1 at index 3, giving 1; the finite
// lows are 1 and 0.5, giving 3.
INSTANTIATE_TEST_SUITE_P(
    Series, PriceExtremesTest,
    testing::Values(ExtremesCase{"plain", {3, 5, 4}, {2, 1, 3}, PriceExtremes{1, 1}},
                    ExtremesCase{"nonFiniteSkipped", {kNaN, 2, kInf, 1}, {-kInf, 1, kNaN, 0.5f}, PriceExtremes{1, 3}},
                    ExtremesCase{"firstOfEqualWins", {7, 7, 7}, {1, 1, 1}, PriceExtremes{0, 0}},
                    ExtremesCase{"onePoint", {2}, {1}, PriceExtremes{0, 0}},
                    ExtremesCase{"noFiniteHigh", {kNaN, kNaN}, {1, 2}, std::nullopt},
                    ExtremesCase{"empty", {}, {}, std::nullopt}),
    [](const testing::TestParamInfo<ExtremesCase>& info) { return std::string(info.param.name); });

}  // namespace
