#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "support/LastValueTagOff.h"

namespace {

constexpr int kCount = 1'000'000;

// A walk with a one-point spike now and then, so a bucket that lost one shows.
struct Series {
    std::vector<float> open, high, low, close, line, volume;

    Series() {
        float price = 500.0f;
        for (int i = 0; i < kCount; ++i) {
            open.push_back(price);
            price += std::sin(static_cast<float>(i) * 0.013f) * 0.4f + (i % 5 == 0 ? 0.3f : -0.07f);
            const float spike = i % 1'777 == 300 ? 25.0f : 0.0f;
            close.push_back(price + spike);
            high.push_back(std::max(open.back(), close.back()) + 0.8f);
            low.push_back(std::min(open.back(), close.back()) - 0.8f);
            line.push_back(price + (i % 2'003 == 11 ? -30.0f : 1.0f));
            volume.push_back(static_cast<float>(1 + i % 13));
        }
    }
};

// Candles with a line over them, and bars in a band below: each kind with
// detail levels. The series must outlive it.
struct Chart {
    Chart(const Series& s, int candleMode) : plotter(PlotterArgs{400, 300}) {
        hideLastValueTags(plotter);
        CandlestickSettings candles;
        candles.mode = candleMode;
        plotter.candlestick(s.open, s.high, s.low, s.close, candles);
        plotter.line(s.line);
        plotter.addLinkedSubplot(0.3);
        plotter.bar(s.volume, std::nullopt, std::nullopt, 1);
    }

    // The newest point set to what it is: the series is the same, but from
    // now on every plot keeps its levels whole, as a growing series does.
    void keepWholeLevels(const Series& s) {
        plotter.updateNewestPoint({{{{s.open.back()}, {s.high.back()}, {s.low.back()}, {s.close.back()}, {}},
                                    {{}, {}, {}, {}, {s.line.back()}},
                                    {{}, {}, {}, {}, {s.volume.back()}}},
                                   {}});
    }

    std::vector<unsigned char> at(int first, int last) {
        plotter.setXLimits(first, last);
        return plotter._grabFrameBuffer(0, 0).bytes;
    }

    Plotter plotter;
};

class LevelWindow : public testing::TestWithParam<int> {};

// Zoomed so that the finest levels are drawn (about 4 to 64 points a pixel
// column on a plot some 350 pixels wide), at the start, the middle and the
// end of a million points, then all of them: a chart drawing those levels
// from windows made from the points looks as one holding its levels whole,
// pixel for pixel.
TEST_P(LevelWindow, DrawsAsTheWholeLevels) {
    const Series series;
    Chart windowed(series, GetParam());
    Chart whole(series, GetParam());
    whole.keepWholeLevels(series);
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
