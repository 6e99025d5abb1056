/*
 * Checks the data behind a candlestick plot without drawing anything: the hover lookup by index
 * and height, the arrays that bound the y range, and the handling of uneven, gappy or empty input.
 * A shared fixture holds two candles for the table of hover cases and the range test, while the
 * odd inputs build their own data.
 */
#include "plots/CandlestickData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares exactly, so a candle holding a NaN does not equal even itself; the test with a gap
// compares only the close for that reason.
bool sameCandle(const CandleValues& a, const CandleValues& b) {
    return a.open == b.open && a.high == b.high && a.low == b.low && a.close == b.close;
}

// Candles: 0 (open 2, high 8, low 1, close 6), 1 (5, 9, 4, 4).
class CandleHover : public testing::Test {
protected:
    const std::vector<float> open{2, 5};
    const std::vector<float> high{8, 9};
    const std::vector<float> low{1, 4};
    const std::vector<float> close{6, 4};
    // The data refers to the vectors above instead of copying the lows and highs, as the pointer
    // checks further down show. Members are built in declaration order, so the vectors must stay
    // ahead of it.
    const CandlestickData data{open.data(), open.size(), high.data(), high.size(),
                               low.data(),  low.size(),  close.data(), close.size()};
};

struct CandleHoverCase {
    const char* label;
    int xIndex;
    double mouseY;
    bool ignoreDistance;
    std::optional<CandleValues> expected;
};

class CandleHoverBand : public CandleHover, public testing::WithParamInterface<CandleHoverCase> {};

TEST_P(CandleHoverBand, AnswersWithinTheLowToHighSpanWidenedByTheTolerance) {
    const CandleHoverCase& c = GetParam();
    // With tolerance 0.5 candle 0 answers between 1 - 0.5 = 0.5 and 8 + 0.5 = 8.5, and candle 1
    // between 3.5 and 9.5. Both ends are excluded, so 0.6 hits and 0.5 does not.
    const HoverValue value = data.getDataUnderMouse(c.xIndex, c.mouseY, 0.5, c.ignoreDistance, std::nullopt);
    // Stops the test here on a mismatch, since the next step dereferences the value.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_TRUE(sameCandle(std::get<CandleValues>(*value), *c.expected));
    }
}

// Values run in the order open, high, low, close.
const CandleValues kFirst{2, 8, 1, 6};
const CandleValues kSecond{5, 9, 4, 4};

// The two index cases ignore the distance on purpose: an index outside the data must be refused
// even then. A NaN height fails every comparison and so finds nothing.
const CandleHoverCase kCandleHoverCases[] = {
    {"InsideTheBody", 0, 4, false, kFirst},
    {"OnTheWick", 0, 7.9, false, kFirst},
    {"WithinToleranceBelowTheLow", 0, 0.6, false, kFirst},
    {"WithinToleranceAboveTheHigh", 1, 9.4, false, kSecond},
    {"LowerBandEdgeIsOpen", 0, 0.5, false, std::nullopt},
    {"UpperBandEdgeIsOpen", 1, 9.5, false, std::nullopt},
    {"FarAbove", 0, 100, false, std::nullopt},
    {"FarAboveIgnoringDistance", 0, 100, true, kFirst},
    {"NaNMouseY", 0, std::numeric_limits<double>::quiet_NaN(), false, std::nullopt},
    {"IndexBeforeTheData", -1, 4, true, std::nullopt},
    {"IndexAfterTheData", 2, 4, true, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, CandleHoverBand, testing::ValuesIn(kCandleHoverCases),
                         [](const testing::TestParamInfo<CandleHoverCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(CandleHover, BoundsOfTheYRangeAreTheLowsAndHighs) {
    EXPECT_EQ(data.getMinVector().data, low.data());
    EXPECT_EQ(data.getMaxVector().data, high.data());
    EXPECT_EQ(data.numDatapoints, 2);
    // Two candles share an x range of length 1, which makes the spacing 1 / 2.
    EXPECT_DOUBLE_EQ(data.xDelta, 0.5);
}

TEST(CandlestickData, ArraysOfDifferentLengthsAreReadOnlyUpToTheShortest) {
    const std::vector<float> open{1, 2, 3};
    const std::vector<float> high{5, 6, 7};
    const std::vector<float> low{0, 1};
    const std::vector<float> close{2, 3, 4};
    const CandlestickData data(open.data(), open.size(), high.data(), high.size(), low.data(), low.size(),
                               close.data(), close.size());
    // The low has two entries and the others three, so index 2 has no complete candle and is
    // refused even with the distance ignored.
    EXPECT_EQ(data.numDatapoints, 2);
    EXPECT_EQ(data.getMaxVector().size, 2u);
    EXPECT_TRUE(data.getDataUnderMouse(1, 0, 1, true, std::nullopt).has_value());
    EXPECT_FALSE(data.getDataUnderMouse(2, 0, 1, true, std::nullopt).has_value());
}

TEST(CandlestickData, ACandleWithAGapIsFoundOnlyWhenDistanceIsIgnored) {
    const std::vector<float> open{1};
    const std::vector<float> high{kNaN};
    const std::vector<float> low{0};
    const std::vector<float> close{2};
    const CandlestickData data(open.data(), 1, high.data(), 1, low.data(), 1, close.data(), 1);
    // The high is NaN, so no height can be found to lie below it. Ignoring the distance skips that
    // comparison and returns the candle with its gap.
    EXPECT_FALSE(data.getDataUnderMouse(0, 1, 1, false, std::nullopt).has_value());
    const HoverValue value = data.getDataUnderMouse(0, 1, 1, true, std::nullopt);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::get<CandleValues>(*value).close, 2.0f);
}

TEST(CandlestickData, EmptyDataHasNoSpacingAndNoCandle) {
    const CandlestickData data(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
    // The spacing is a plain 0 here, not the result of dividing by a count of zero.
    EXPECT_EQ(data.xDelta, 0.0);
    EXPECT_FALSE(data.getDataUnderMouse(0, 0, 1, true, std::nullopt).has_value());
}

}  // namespace
