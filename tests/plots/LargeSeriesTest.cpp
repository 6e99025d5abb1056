#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plots/CandlestickPlot.h"
#include "plots/LinePlot.h"
#include "support/BandFrame.h"

namespace {

// Millions of points, viewed at their last few: one spacing is far below what
// a float near 1 resolves, yet every point must land in its own place.
constexpr int kCount = 3000017;
constexpr double kDelta = 1.0 / kCount;
const glm::vec4 kUp{0.0f, 0.6f, 0.2f, 1.0f};
const glm::vec4 kDown{0.9f, 0.1f, 0.1f, 1.0f};

// The last four points, and pixels per spacing.
BandView lastFour() { return {(kCount - 4.5) * kDelta, (kCount - 0.5) * kDelta, 0, 10}; }

TEST(LargeSeries, CandlesKeepTheirPlaceAtTheEnd) {
    const std::vector<float> open(kCount, 4.0f);
    const std::vector<float> high(kCount, 7.0f);
    const std::vector<float> low(kCount, 3.0f);
    const std::vector<float> close(kCount, 6.0f);
    BandFrame frame;
    LinkedSubplot& band = frame.band();
    frame.add(std::make_unique<CandlestickPlot>(band.configs, band,
                                                BackendCandlestickSettings{0.75, 0.5, kUp, kDown, 0, 1.0, 3.0, false},
                                                band.gl, open.data(), open.size(), high.data(), high.size(),
                                                low.data(), low.size(), close.data(), close.size()));
    frame.setView(lastFour());
    frame.grab();

    const double threePixels = 3.0 / frame.xScale();
    const glm::vec4 background = band.configs.backgroundColor;
    for (int i = kCount - 4; i < kCount; ++i) {
        for (double edge : {(i - 0.375) * kDelta, (i + 0.375) * kDelta}) {
            const double inward = edge < i * kDelta ? threePixels : -threePixels;
            EXPECT_THAT(frame.at(edge + inward, 5), IsColor(kUp)) << "inside candle " << i;
            EXPECT_THAT(frame.at(edge - inward, 5), IsColor(background)) << "outside candle " << i;
        }
    }
}

TEST(LargeSeries, LinePointsKeepTheirPlaceAtTheEnd) {
    std::vector<float> y(kCount);
    for (int i = 0; i < kCount; ++i) {
        y[static_cast<std::size_t>(i)] = i % 2 == 0 ? 2.0f : 8.0f;
    }
    BandFrame frame;
    LinkedSubplot& band = frame.band();
    frame.add(std::make_unique<LinePlot>(band.configs, BackendLineSettings{kDown, 1.0, 3.0, true}, band, band.gl,
                                         y.data(), y.size()));
    frame.setView(lastFour());
    frame.grab();

    // A quarter of the way along each steep segment.
    for (int i = kCount - 4; i + 1 < kCount; ++i) {
        const double from = y[static_cast<std::size_t>(i)];
        const double to = y[static_cast<std::size_t>(i) + 1];
        EXPECT_TRUE(colorNear(frame, (i + 0.25) * kDelta, from + 0.25 * (to - from), kDown)) << "segment " << i;
    }
}

}  // namespace
