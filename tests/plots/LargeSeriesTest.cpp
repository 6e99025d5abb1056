#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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
    frame.add(std::make_unique<CandlestickPlot>(BackendCandlestickSettings{0.75, 0.5, kUp, kDown, 0, 1.0, 3.0, false},
                                                frame.gl(), frame.programs(), open.data(), open.size(), high.data(),
                                                high.size(), low.data(), low.size(), close.data(), close.size()));
    frame.setView(lastFour());
    frame.grab();

    const double threePixels = 3.0 / frame.xScale();
    const glm::vec4 background = firstRenderManager().configs().backgroundColor;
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
    frame.add(std::make_unique<LinePlot>(BackendLineSettings{kDown, 1.0, 3.0, true}, frame.gl(), frame.programs(),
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

// The frame rows, from the top, of the pixels in x's column that match the
// predicate, averaged; nothing when none does.
template <typename Matches>
std::optional<double> meanRow(BandFrame& frame, double x, Matches matches) {
    const int column = frame.pixelOf(x, 0.0)[0];
    double sum = 0.0;
    int count = 0;
    for (int row = 0; row < frame.frame.height; ++row) {
        if (matches(pixelAt(frame.frame, column, row), row)) {
            sum += row;
            ++count;
        }
    }
    return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
}

// Prices near 100 000 in a view three units tall: next to such a price the
// next float is more than a pixel away, so a view placed by its bottom and top
// as floats puts the line off its row, by a different amount at each step of
// a pan. The gridline at the same price is placed in double.
TEST(LargeSeries, PricesFarFromZeroStayOnTheirRowWhilePanningAShortView) {
    constexpr float kPrice = 100000.0f;
    constexpr int kPoints = 10;
    constexpr double kDeltaX = 1.0 / kPoints;
    const std::vector<float> y(kPoints, kPrice);
    BandFrame frame;
    LinkedSubplot& band = frame.band();
    frame.add(std::make_unique<LinePlot>(BackendLineSettings{kDown, 1.0, 3.0, true}, frame.gl(), frame.programs(),
                                         y.data(), y.size()));
    const std::array<int, 4> background = rgba(firstRenderManager().configs().backgroundColor);
    // The line fills the left half of the view, the right half shows the gridline alone.
    const auto viewAt = [](int step) {
        const double bottom = 99998.6 + 0.0137 * step;
        return BandView{-0.5 * kDeltaX, (2 * kPoints - 0.5) * kDeltaX, bottom, bottom + 3.0};
    };
    // Six ticks over the three units shown: gridlines every half unit, so
    // one lies at the price whatever the view.
    changeYAxis(band, [](BackendAxisSettings& y) {
        y.showGridlines = true;
        y.initNumTicks = 6;
        y.minNumTicks = 6;
        y.maxNumTicks = 6;
    });
    frame.setView(viewAt(0));
    band.retickY();
    for (int step = 0; step < 8; ++step) {
        const double bottom = viewAt(step).bottom;
        frame.setView(viewAt(step));
        frame.grab();
        ASSERT_EQ(band.ticks().yTickSpacing, 0.5) << "bottom " << bottom;
        ASSERT_EQ(std::fmod(band.ticks().yTickStart, 0.5), 0.0) << "bottom " << bottom;

        const double expected = frame.pixelOf(0.5, kPrice)[1];
        const auto line = meanRow(frame, 0.45, [](std::array<int, 4> pixel, int) {
            return testing::Value(pixel, IsColor(kDown));
        });
        const auto gridline = meanRow(frame, 1.5, [&](std::array<int, 4> pixel, int row) {
            return std::abs(row - expected) <= 4 && pixel != background;
        });
        ASSERT_TRUE(line) << "bottom " << bottom;
        ASSERT_TRUE(gridline) << "bottom " << bottom;
        EXPECT_LE(std::abs(*line - expected), 1.0) << "bottom " << bottom;
        EXPECT_LE(std::abs(*line - *gridline), 1.0) << "bottom " << bottom;
    }
}

}  // namespace
