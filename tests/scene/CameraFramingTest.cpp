#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "support/FrameBufferPixels.h"
#include "support/LastValueTagOff.h"

// What a trader sees first: the data filling the band, and with the room
// settings on, the newest candle whole and clear of the y axis. Default
// canvas: 800 x 600 device pixels, the y-axis strip (50) on the right and the
// x-axis strip (25) at the bottom.
namespace {

constexpr int kYStrip = 50;
constexpr int kXStrip = 25;

using PixelTest = std::function<bool(const std::array<int, 4>&)>;

PixelTest near(int r, int g, int b) {
    return [r, g, b](const std::array<int, 4>& p) {
        return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
    };
}

const PixelTest kUpCandle = near(8, 153, 129);
const PixelTest kDownCandle = near(244, 52, 68);
const PixelTest kAnyCandle = [](const std::array<int, 4>& p) { return kUpCandle(p) || kDownCandle(p); };

// The bounding box of the pixels that pass inside the plotting area.
struct Ink {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

Ink inkOf(const FrameBufferData& frame, const PixelTest& test) {
    Ink ink;
    for (int y = 0; y < frame.height - kXStrip; ++y) {
        for (int x = 0; x < frame.width - kYStrip; ++x) {
            if (!test(pixelAt(frame, x, y))) {
                continue;
            }
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    return ink;
}

void useRoomSettings(Plotter& plotter) {
    CameraSettings camera;
    camera.newestRoomPoints = 3.0;
    camera.showShortSeriesWhole = true;
    plotter.setCameraSettings(camera);
}

struct Candles {
    std::vector<float> open, high, low, close;
};

// Alternating rising and falling candles around a slow wave.
Candles candles(int count, double base, double scale) {
    Candles c;
    for (int i = 0; i < count; ++i) {
        const double middle = base + scale * std::sin(i / 7.0);
        const double half = scale * 0.1;
        const bool rising = i % 2 == 0;
        c.open.push_back(static_cast<float>(rising ? middle - half : middle + half));
        c.close.push_back(static_cast<float>(rising ? middle + half : middle - half));
        c.high.push_back(static_cast<float>(middle + 2 * half));
        c.low.push_back(static_cast<float>(middle - 2 * half));
    }
    return c;
}

TEST(CameraFraming, ASeriesOfSmallScaleFillsTheBandsHeight) {
    Plotter plotter;
    hideLastValueTags(plotter);
    // Quotes between about 1.0851 and 1.0860.
    const Candles quotes = candles(300, 1.08555, 0.00035);
    plotter.candlestick(quotes.open, quotes.high, quotes.low, quotes.close);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const Ink ink = inkOf(frame, kAnyCandle);
    ASSERT_GE(ink.top, 0) << "no candles drawn";
    const double plotHeight = frame.height - kXStrip;
    EXPECT_GT((ink.bottom - ink.top) / plotHeight, 0.85);
    // Extremes never touch the band's edges.
    EXPECT_GT(ink.top, 5);
    EXPECT_LT(ink.bottom, plotHeight - 5);
}

TEST(CameraFraming, AShortSeriesSpansTheWidthOfTheFirstView) {
    Plotter plotter;
    hideLastValueTags(plotter);
    useRoomSettings(plotter);
    const Candles few = candles(30, 100.0, 5.0);
    plotter.candlestick(few.open, few.high, few.low, few.close);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const Ink ink = inkOf(frame, kAnyCandle);
    ASSERT_GE(ink.left, 0) << "no candles drawn";
    const double plotWidth = frame.width - kYStrip;
    EXPECT_GT((ink.right - ink.left) / plotWidth, 0.85);
    EXPECT_LT(ink.left, plotWidth * 0.05) << "the oldest candle starts the view";
}

class NewestCandle : public testing::TestWithParam<int> {};

TEST_P(NewestCandle, StandsWholeAndClearOfTheYAxis) {
    Plotter plotter;
    hideLastValueTags(plotter);
    useRoomSettings(plotter);
    const Candles series = candles(GetParam(), 100.0, 5.0);
    plotter.candlestick(series.open, series.high, series.low, series.close);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const Ink ink = inkOf(frame, kAnyCandle);
    ASSERT_GE(ink.right, 0) << "no candles drawn";
    const int axisColumn = frame.width - kYStrip;
    // The first view holds at most 150 points and so many spacings of room.
    const double spacing = (frame.width - kYStrip) / (std::min(GetParam(), 150) + 3.75);
    const int gap = axisColumn - 1 - ink.right;
    EXPECT_GT(gap, 1.5 * spacing) << "the newest candle touches the axis";
    EXPECT_LT(gap, 5.0 * spacing) << "the newest candle is lost from view";
}

INSTANTIATE_TEST_SUITE_P(Lengths, NewestCandle, testing::Values(40, 150, 5000));

}  // namespace
