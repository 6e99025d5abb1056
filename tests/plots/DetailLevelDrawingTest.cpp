#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "plots/AreaPlot.h"
#include "plots/BarPlot.h"
#include "plots/CandlestickPlot.h"
#include "plots/LinePlot.h"
#include "support/BandFrame.h"

namespace {

const glm::vec4 kUp{0.0f, 0.6f, 0.2f, 1.0f};
const glm::vec4 kDown{0.9f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kInk{0.1f, 0.3f, 0.8f, 1.0f};

// A random walk with one-point spikes, so that a bucket hiding a spike shows.
struct Series {
    std::vector<float> open, high, low, close;

    explicit Series(int count) {
        std::mt19937 rng(7);
        std::normal_distribution<float> step(0.0f, 0.3f);
        float price = 0.0f;
        for (int i = 0; i < count; ++i) {
            open.push_back(price);
            price += step(rng);
            // Now and then a close far off, back on the walk at the next point.
            const float spike = i % 997 == 500 ? (i % 2 == 0 ? 40.0f : -40.0f) : 0.0f;
            close.push_back(price + spike);
            high.push_back(std::max(open.back(), close.back()) + 0.5f);
            low.push_back(std::min(open.back(), close.back()) - 0.5f);
        }
        // Gaps, inside buckets and as a whole bucket's worth.
        for (int i = 3000; i < 3400; ++i) {
            close[static_cast<std::size_t>(i)] = std::nanf("");
        }
        close[1234] = std::nanf("");
    }
};

// Topmost and bottommost row of ink in one frame column; none when top > bottom.
struct ColumnInk {
    int top = INT_MAX;
    int bottom = INT_MIN;
};

std::vector<ColumnInk> inkColumns(BandFrame& frame, const std::vector<glm::vec4>& colors) {
    const int width = static_cast<int>(frame.plotWidth());
    const int rows = frame.frame.height - static_cast<int>(std::ceil(frame.xAxisMargin()));
    std::vector<ColumnInk> columns(static_cast<std::size_t>(width));
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < rows; ++row) {
            const auto pixel = pixelAt(frame.frame, column, row);
            const bool ink = std::any_of(colors.begin(), colors.end(), [&pixel](glm::vec4 color) {
                return testing::Value(pixel, IsColor(color));
            });
            if (ink) {
                ColumnInk& c = columns[static_cast<std::size_t>(column)];
                c.top = std::min(c.top, row);
                c.bottom = std::max(c.bottom, row);
            }
        }
    }
    return columns;
}

// Each column's ink lies within the reference's, to within `tolerance` pixels
// up or down and one column either way (buckets are aligned to indices, not to
// pixel columns, so a bucket's point may show one column over).
void expectInkWithin(const std::vector<ColumnInk>& drawn, const std::vector<ColumnInk>& reference, int tolerance,
                     const char* what) {
    const int width = static_cast<int>(drawn.size());
    int inked = 0;
    for (int column = 0; column < width; ++column) {
        const ColumnInk& c = drawn[static_cast<std::size_t>(column)];
        if (c.top > c.bottom) {
            continue;
        }
        ++inked;
        ColumnInk near;
        for (int k = std::max(column - 1, 0); k <= std::min(column + 1, width - 1); ++k) {
            near.top = std::min(near.top, reference[static_cast<std::size_t>(k)].top);
            near.bottom = std::max(near.bottom, reference[static_cast<std::size_t>(k)].bottom);
        }
        EXPECT_GE(c.top, near.top - tolerance) << what << " column " << column;
        EXPECT_LE(c.bottom, near.bottom + tolerance) << what << " column " << column;
    }
    EXPECT_GT(inked, width / 2) << what;
}

struct KindCase {
    const char* name;
    // One pixel, but for thick lines, whose joins differ where the envelope
    // turns: a mitre reaches up to 3 half-widths of 1.5 pixels past its point
    // where a square end reaches one, so 3 pixels and one of rounding.
    // Adds the plot and returns its colours and its level switch.
    int tolerance;
    std::function<std::vector<glm::vec4>(BandFrame&, const Series&, std::function<void(bool)>&)> add;
};

class AggregatedInk : public testing::TestWithParam<KindCase> {};

// Zoomed out to all of 40 000 points on a canvas about 250 pixels wide: more
// than a hundred points a column, drawn as buckets.
TEST_P(AggregatedInk, EveryColumnMatchesTheRawDrawWithinAPixel) {
    constexpr int kCount = 40'000;
    const Series series(kCount);
    PlotterArgs args;
    args.width = 320;
    args.height = 240;
    BandFrame frame(args);
    std::function<void(bool)> useLevels;
    const std::vector<glm::vec4> colors = GetParam().add(frame, series, useLevels);
    const double delta = 1.0 / kCount;
    const float lowest = *std::min_element(series.low.begin(), series.low.end());
    const float highest = *std::max_element(series.high.begin(), series.high.end());
    frame.setView({-0.5 * delta, 1.0 - 0.5 * delta, std::min(lowest, 0.0f) - 5.0, std::max(highest, 0.0f) + 5.0});

    frame.grab();
    const std::vector<ColumnInk> aggregated = inkColumns(frame, colors);
    useLevels(false);
    frame.grab();
    const std::vector<ColumnInk> raw = inkColumns(frame, colors);

    expectInkWithin(aggregated, raw, GetParam().tolerance, "aggregated within raw:");
    expectInkWithin(raw, aggregated, GetParam().tolerance, "raw within aggregated:");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AggregatedInk,
    testing::Values(
        KindCase{"PlainLine", 1,
                 [](BandFrame& frame, const Series& s, std::function<void(bool)>& useLevels) {
                     LinkedSubplot& band = frame.band();
                     auto& plot = frame.add(std::make_unique<LinePlot>(BackendLineSettings{kInk, 0.5, 3.0, true},
                                                                       frame.gl(), frame.programs(), s.close.data(),
                                                                       s.close.size()));
                     useLevels = [&plot](bool on) { plot.setDetailLevelsEnabled(on); };
                     return std::vector<glm::vec4>{kInk};
                 }},
        KindCase{"ThickLine", 4,
                 [](BandFrame& frame, const Series& s, std::function<void(bool)>& useLevels) {
                     LinkedSubplot& band = frame.band();
                     auto& plot = frame.add(std::make_unique<LinePlot>(BackendLineSettings{kInk, 3.0, 3.0, false},
                                                                       frame.gl(), frame.programs(), s.close.data(),
                                                                       s.close.size()));
                     useLevels = [&plot](bool on) { plot.setDetailLevelsEnabled(on); };
                     return std::vector<glm::vec4>{kInk};
                 }},
        KindCase{"Candles", 1,
                 [](BandFrame& frame, const Series& s, std::function<void(bool)>& useLevels) {
                     LinkedSubplot& band = frame.band();
                     auto& plot = frame.add(std::make_unique<CandlestickPlot>(
                         BackendCandlestickSettings{0.75, 0.5, kUp, kDown, 0, 1.0, 3.0, false}, frame.gl(),
                         frame.programs(), s.open.data(), s.open.size(), s.high.data(), s.high.size(), s.low.data(),
                         s.low.size(), s.close.data(), s.close.size()));
                     useLevels = [&plot](bool on) { plot.setDetailLevelsEnabled(on); };
                     return std::vector<glm::vec4>{kUp, kDown};
                 }},
        KindCase{"AreaOverItsBase", 1,
                 [](BandFrame& frame, const Series& s, std::function<void(bool)>& useLevels) {
                     // An opaque fill, so line and fill are one ink from the line to the base.
                     auto& plot = frame.add(std::make_unique<AreaPlot>(
                         BackendAreaSettings{{kInk, 0.5, 3.0, true}, 1.0f, 0.0f}, frame.gl(),
                         frame.programs(), s.close.data(), s.close.size()));
                     useLevels = [&plot](bool on) { plot.setDetailLevelsEnabled(on); };
                     return std::vector<glm::vec4>{kInk};
                 }},
        KindCase{"Bars", 1,
                 [](BandFrame& frame, const Series& s, std::function<void(bool)>& useLevels) {
                     auto& plot = frame.add(std::make_unique<BarPlot>(BackendBarSettings{kInk, 0.75, 0.0f},
                                                                      frame.gl(), frame.programs(),
                                                                      s.close.data(), s.close.size()));
                     useLevels = [&plot](bool on) { plot.setDetailLevelsEnabled(on); };
                     return std::vector<glm::vec4>{kInk};
                 }}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Where the driver's buffer textures are too short for the range's place in
// its buffer, the thick line reads a copy of the range instead: the same
// pixels, raw points and a level's envelope alike, gaps included.
struct CopyCase {
    const char* label;
    // The view's edges, in points.
    double left;
    double right;
    long long texels;
};

class CopiedLineRange : public testing::TestWithParam<CopyCase> {};

TEST_P(CopiedLineRange, DrawsWhatTheWholeBufferDraws) {
    const CopyCase& c = GetParam();
    constexpr int kCount = 100'000;
    const Series series(kCount);
    BandFrame frame;
    auto& plot = frame.add(std::make_unique<LinePlot>(BackendLineSettings{kInk, 3.0, 3.0, false}, frame.gl(),
                                                      frame.programs(), series.close.data(), series.close.size()));
    float lowest = 0.0f;
    float highest = 0.0f;
    for (auto i = static_cast<std::size_t>(c.left); i <= static_cast<std::size_t>(c.right); ++i) {
        if (std::isfinite(series.close[i])) {
            lowest = std::min(lowest, series.close[i]);
            highest = std::max(highest, series.close[i]);
        }
    }
    const double delta = 1.0 / kCount;
    frame.setView({c.left * delta, c.right * delta, lowest - 1.0, highest + 1.0});
    frame.grab();
    const FrameBufferData whole = frame.frame;
    plot.limitLineTextureTexels(c.texels);
    frame.grab();

    ASSERT_EQ(frame.frame.width, whole.width);
    ASSERT_EQ(frame.frame.height, whole.height);
    int inked = 0;
    int differing = 0;
    for (int row = 0; row < whole.height; ++row) {
        for (int column = 0; column < whole.width; ++column) {
            const auto pixel = pixelAt(frame.frame, column, row);
            inked += testing::Value(pixel, IsColor(kInk)) ? 1 : 0;
            differing += pixel == pixelAt(whole, column, row) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, whole.width / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopiedLineRange,
                         testing::Values(
                             // About twenty points around the start of a gap.
                             CopyCase{"RawPoints", 2990.0, 3010.0, 40},
                             // Buckets of 16 points or more, the range thousands of vertices into the level.
                             CopyCase{"LevelEnvelope", 40'000.0, 60'000.0, 4096}),
                         [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.label); });

TEST(PartialDraw, AThickLineZoomedInReachesBothEdgesOfTheView) {
    constexpr int kCount = 1000;
    std::vector<float> y;
    for (int i = 0; i < kCount; ++i) {
        y.push_back(i % 2 == 0 ? -5.0f : 5.0f);
    }
    BandFrame frame;
    LinkedSubplot& band = frame.band();
    frame.add(std::make_unique<LinePlot>(BackendLineSettings{kInk, 0.5, 3.0, false}, frame.gl(), frame.programs(),
                                         y.data(), y.size()));
    const double delta = 1.0 / kCount;
    // Points 500 to 510, both edges a third of the way along a segment.
    frame.setView({499.33 * delta, 510.33 * delta, -10, 10});
    frame.grab();

    const double pixel = 1.0 / frame.xScale();
    for (double x : {499.33 * delta + pixel, 510.33 * delta - pixel}) {
        const double t = x / delta - std::floor(x / delta);
        const auto i = static_cast<std::size_t>(std::floor(x / delta));
        const double value = y[i] + t * (y[i + 1] - y[i]);
        EXPECT_TRUE(colorNear(frame, x, value, kInk, 2)) << "at x " << x / delta;
    }
}

}  // namespace
