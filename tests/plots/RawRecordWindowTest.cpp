#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "support/CandleLineBarChart.h"

namespace {

constexpr int kCount = 20'000;

using Series = CandleLineBarSeries;
using Chart = CandleLineBarChart;

Series makeSeries() {
    Series s;
    for (int i = 0; i < kCount; ++i) {
        const float price = 100.0f + 10.0f * std::sin(static_cast<float>(i) * 0.05f) + static_cast<float>(i % 7);
        const float close = price + (i % 3 == 0 ? 2.0f : -1.5f);
        s.add(price, std::max(price, close) + 1.0f, std::min(price, close) - 1.0f, close, price + 0.5f,
              static_cast<float>(1 + i % 11));
    }
    return s;
}

class RawWindow : public testing::TestWithParam<int> {};

// One chart visits views far apart, so each moves its windows; a fresh chart
// shown each view straight away must look the same, pixel for pixel.
TEST_P(RawWindow, AViewReachedByPanningDrawsAsAFreshChartShowsIt) {
    const Series series = makeSeries();
    Chart panned(series, GetParam());
    const std::vector<std::pair<int, int>> views{{0, 149}, {9'000, 9'149}, {9'400, 9'549}, {19'850, 19'999},
                                                 {5'000, 5'600}};
    for (const auto& [first, last] : views) {
        const std::vector<unsigned char> drawn = panned.at(first, last);
        Chart fresh(series, GetParam());
        EXPECT_EQ(drawn, fresh.at(first, last)) << "points " << first << " to " << last;
    }
}

// The newest points arrive one by one while the view shows the newest 150,
// and the newest changes once more: the windows grow and change in place and
// end as a chart given every point at once.
TEST_P(RawWindow, PointsAppendedInViewDrawAsAChartGivenThemAtOnce) {
    const Series start = makeSeries();
    Series whole = start;
    Chart live(start, GetParam());
    live.at(kCount - 150, kCount - 1);
    constexpr int kAppended = 40;
    for (int k = 0; k < kAppended; ++k) {
        const float price = 95.0f + static_cast<float>(k % 9);
        const float volume = static_cast<float>(k % 5 + 1);
        whole.add(price, price + 3.0f, price - 2.0f, price + 1.0f, price - 0.5f, volume);
        live.plotter.appendPoints(
            {{{{price}, {price + 3.0f}, {price - 2.0f}, {price + 1.0f}, {}}, {{}, {}, {}, {}, {price - 0.5f}},
              {{}, {}, {}, {}, {volume}}},
             {}});
        live.plotter._grabFrameBuffer(0, 0);
    }
    live.plotter.updateNewestPoint(
        {{{{90.0f}, {99.0f}, {89.0f}, {97.0f}, {}}, {{}, {}, {}, {}, {93.0f}}, {{}, {}, {}, {}, {4.0f}}}, {}});
    for (auto [values, value] : {std::pair{&whole.open, 90.0f}, {&whole.high, 99.0f}, {&whole.low, 89.0f},
                                 {&whole.close, 97.0f}, {&whole.line, 93.0f}, {&whole.volume, 4.0f}}) {
        values->back() = value;
    }
    Chart given(whole, GetParam());
    const int count = kCount + kAppended;
    EXPECT_EQ(live.at(count - 150, count - 1), given.at(count - 150, count - 1));
}

// Candles with wicks and caps, and the thick line through the closes.
INSTANTIATE_TEST_SUITE_P(CandleModes, RawWindow, testing::Values(0, 4));

}  // namespace
