#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "support/CandleLineBarChart.h"

namespace {

constexpr int kCount = 1'000'000;

// A walk with a one-point spike now and then, so a bucket that lost one shows.
CandleLineBarSeries makeSeries() {
    CandleLineBarSeries s;
    float price = 500.0f;
    for (int i = 0; i < kCount; ++i) {
        const float open = price;
        price += std::sin(static_cast<float>(i) * 0.013f) * 0.4f + (i % 5 == 0 ? 0.3f : -0.07f);
        const float close = price + (i % 1'777 == 300 ? 25.0f : 0.0f);
        s.add(open, std::max(open, close) + 0.8f, std::min(open, close) - 0.8f, close,
              price + (i % 2'003 == 11 ? -30.0f : 1.0f), static_cast<float>(1 + i % 13));
    }
    return s;
}

// The newest point set to what it is: the series is the same, but from now on
// every plot keeps its levels whole, as a growing series does.
void keepWholeLevels(Plotter& plotter, const CandleLineBarSeries& s) {
    plotter.updateNewestPoint({{{{s.open.back()}, {s.high.back()}, {s.low.back()}, {s.close.back()}, {}},
                                {{}, {}, {}, {}, {s.line.back()}},
                                {{}, {}, {}, {}, {s.volume.back()}}},
                               {}});
}

class LevelWindow : public testing::TestWithParam<int> {};

// Zoomed so that the finest levels are drawn (about 4 to 64 points a pixel
// column on a plot some 350 pixels wide), at the start, the middle and the
// end of a million points, then all of them: a chart drawing those levels
// from windows made from the points looks as one holding its levels whole,
// pixel for pixel.
TEST_P(LevelWindow, DrawsAsTheWholeLevels) {
    const CandleLineBarSeries series = makeSeries();
    CandleLineBarChart windowed(series, GetParam());
    CandleLineBarChart whole(series, GetParam());
    keepWholeLevels(whole.plotter, series);
    const std::vector<std::pair<int, int>> views{
        {0, 1'999},         {500'000, 501'999}, {501'200, 503'199}, {998'000, 999'999}, {0, 3'999},
        {700'001, 704'000}, {996'000, 999'999}, {0, 7'999},         {333'333, 341'332}, {0, 15'999},
        {600'000, 615'999}, {984'000, 999'999}, {0, 999'999}};
    for (const auto& [first, last] : views) {
        EXPECT_EQ(windowed.at(first, last), whole.at(first, last)) << "points " << first << " to " << last;
    }
}

// Candles with wicks and caps, and the thick line through the closes.
INSTANTIATE_TEST_SUITE_P(CandleModes, LevelWindow, testing::Values(0, 4));

}  // namespace
