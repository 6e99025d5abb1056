/*
 * Checks that candleTicks splits a candle into four states for replay, from the open alone,
 * through its extremes, to the finished candle. A candle that closes at or above its open reaches
 * its low first, and a falling one its high.
 */
#include "CandleReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct TicksCase {
    const char* name;
    CandleTick candle;
    // The extreme the candle reaches first: its low (true) or its high.
    bool lowFirst;
};

class CandleTicks : public testing::TestWithParam<TicksCase> {};

TEST_P(CandleTicks, OpenThenBothExtremesThenTheCandleItself) {
    const CandleTick c = GetParam().candle;
    const std::vector<CandleTick> ticks = candleTicks(c.open, c.high, c.low, c.close);
    // A wrong count ends the test here, because the lines below read ticks[1] and the last
    // element.
    ASSERT_EQ(ticks.size(), 4u);
    const CandleTick& opening = ticks.front();
    EXPECT_TRUE(opening.high == c.open && opening.low == c.open && opening.close == c.open);
    const CandleTick& first = ticks[1];
    // For open 10, high 14, low 8 and close 13, the second tick has to close at 8.
    EXPECT_EQ(first.close, GetParam().lowFirst ? c.low : c.high);
    const CandleTick& last = ticks.back();
    EXPECT_TRUE(last.open == c.open && last.high == c.high && last.low == c.low && last.close == c.close);
    // The open stays fixed while the other prices move. When the rising candle stands at 8, its
    // low can be no higher than 8 and its high no lower than the open, 10.
    for (const CandleTick& tick : ticks) {
        EXPECT_EQ(tick.open, c.open);
        // Every tick is a candle of its own: low <= open, close <= high.
        EXPECT_LE(tick.low, std::min(tick.open, tick.close));
        EXPECT_GE(tick.high, std::max(tick.open, tick.close));
    }
}

INSTANTIATE_TEST_SUITE_P(Candles, CandleTicks,
                         testing::Values(TicksCase{"RisingDipsFirst", {10, 14, 8, 13}, true},
                                         TicksCase{"FallingSpikesFirst", {10, 12, 7, 8}, false},
                                         TicksCase{"FlatCountsAsRising", {10, 11, 9, 10}, true}),
                         [](const testing::TestParamInfo<TicksCase>& info) { return info.param.name; });

}  // namespace
