/*
 * Draws a handful of candles in each plot type and checks which of the two candle colours, if
 * either, shows at points picked from the prices. A drawing test builds its settings, adds the
 * plot, sets the view, grabs a frame and then probes it, mostly through expectSeen. The plot type
 * is a plain int: 0 to 4 are the known types, and others are drawn but never cycled. Because a
 * plot only views its prices, a test that changes them declares its copy before the frame, so that
 * the copy is destroyed last.
 */
#include "plots/CandlestickPlot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/BandFrame.h"

namespace {

const glm::vec4 kUp{0.0f, 0.6f, 0.2f, 1.0f};
const glm::vec4 kDown{0.9f, 0.1f, 0.1f, 1.0f};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Four parallel arrays: index i in each of them belongs to candle i, so they must have equal
// lengths.
struct Candles {
    std::vector<float> open;
    std::vector<float> high;
    std::vector<float> low;
    std::vector<float> close;
};

// 0 and 1 rise, 2 falls, 3 opens and closes at the same price. Plots view
// their data, so these outlive every plot of the tests.
const Candles& fourCandles() {
    // The order is open, high, low, close: candle 0 opens at 2, peaks at 6, bottoms at 1 and
    // closes at 4.
    static const Candles candles{{2, 4, 7, 5}, {6, 8, 9, 7}, {1, 3, 4, 3}, {4, 6, 5, 5}};
    return candles;
}

BackendCandlestickSettings candleSettings(int mode, bool simpleLine = false) {
    return {0.75, 0.5, kUp, kDown, mode, 1.0, 3.0, simpleLine};
}

// The reference returned is to the plot the frame now holds, so a test can cycle or query it after
// adding it.
CandlestickPlot& addCandles(BandFrame& frame, const Candles& c, BackendCandlestickSettings settings) {
    LinkedSubplot& band = frame.band();
    return frame.add(std::make_unique<CandlestickPlot>(settings, frame.gl(), frame.programs(), c.open.data(),
                                                       c.open.size(), c.high.data(), c.high.size(), c.low.data(),
                                                       c.low.size(), c.close.data(), c.close.size()));
}
// The plot views the candles: a temporary would be gone by the first frame.
CandlestickPlot& addCandles(BandFrame& frame, const Candles&& c, BackendCandlestickSettings settings) = delete;

// Leaves half a spacing beside the outer candles, so their bodies are not cut off: four candles
// give x from -0.125 to 0.875. Heights 0 to 10 take in the lowest low, 1, and the highest high, 9.
BandView allCandles(int n) { return {-0.5 / n, (n - 0.5) / n, 0, 10}; }

enum class Seen { up, down, nothing };

// Checks the colour near data point (index, y) of an n-candle frame, within
// one pixel for one-pixel lines.
void expectSeen(BandFrame& frame, int n, double index, double y, Seen seen, const std::string& what) {
    // The index may be fractional to probe between candles: 0.5 of four candles is x = 0.125.
    const double x = index / n;
    switch (seen) {
        case Seen::up:
            EXPECT_TRUE(colorNear(frame, x, y, kUp)) << what << ": no up colour";
            break;
        case Seen::down:
            EXPECT_TRUE(colorNear(frame, x, y, kDown)) << what << ": no down colour";
            break;
        // Fails on either colour, so a part drawn in the wrong colour is not mistaken for an
        // absent one.
        case Seen::nothing:
            EXPECT_FALSE(colorNear(frame, x, y, kUp) || colorNear(frame, x, y, kDown)) << what << ": drawn";
            break;
    }
}

// A point to look at, with index in candle spacings and y in price. Between candles the height is
// interpolated: opens 2 and 4 put the open line at 3 halfway, closes 4 and 6 put the close line at
// 5. Halfway is also clear of the bodies, which end 0.375 from their centres.
struct Probe {
    const char* what;
    double index;
    double y;
};

// Where the four candles' parts lie.
const std::array<Probe, 7> kProbes{{
    {"body of rising candle 0", 0, 3},
    {"body of falling candle 2", 2, 6},
    {"wick above candle 1", 1, 7},
    {"wick above the flat candle 3", 3, 6},
    {"cap at the high of candle 1", 1.15, 8},
    {"open line between candles 0 and 1", 0.5, 3},
    {"close line between candles 0 and 1", 0.5, 5},
}};

// One plot type and what it must show. The entries of seen follow the order of kProbes, so a probe
// added or moved there shifts the meaning of each row.
struct ModeCase {
    const char* label;
    int mode;
    bool simpleLine;
    std::array<Seen, 7> seen;  // per probe
};

// Single letters keep the rows of expectations below short enough to read as a table.
constexpr Seen U = Seen::up;
constexpr Seen D = Seen::down;
constexpr Seen N = Seen::nothing;

class CandlestickMode : public testing::TestWithParam<ModeCase> {};

TEST_P(CandlestickMode, DrawsThePartsOfItsPlotType) {
    const ModeCase& c = GetParam();
    BandFrame frame;
    addCandles(frame, fourCandles(), candleSettings(c.mode, c.simpleLine));
    frame.setView(allCandles(4));
    frame.grab();
    for (std::size_t i = 0; i < kProbes.size(); ++i) {
        expectSeen(frame, 4, kProbes[i].index, kProbes[i].y, c.seen[i], kProbes[i].what);
    }
}

// In the wick modes the fourth entry is down because candle 3 closes where it opens, and only a
// close above the open counts as rising. The line segment probed joins two rising candles, hence
// up. Type 7 must give the same row as type 1.
INSTANTIATE_TEST_SUITE_P(Modes, CandlestickMode,
                         testing::Values(ModeCase{"WicksWithCaps", 0, false, {U, D, U, D, U, N, N}},
                                         ModeCase{"CentreLines", 1, false, {U, D, N, N, N, N, N}},
                                         ModeCase{"Wicks", 2, false, {U, D, U, D, N, N, N}},
                                         ModeCase{"OpenLine", 3, false, {N, N, N, N, N, U, N}},
                                         ModeCase{"CloseLine", 4, false, {N, N, N, N, N, N, U}},
                                         ModeCase{"SimpleOpenLine", 3, true, {N, N, N, N, N, U, N}},
                                         ModeCase{"SimpleCloseLine", 4, true, {N, N, N, N, N, N, U}},
                                         ModeCase{"UnknownDrawsCentreLines", 7, false, {U, D, N, N, N, N, N}}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.label); });

TEST(CandlestickPlot, CyclingVisitsEveryPlotTypeAndLeavesUnknownTypes) {
    BandFrame frame;
    CandlestickPlot& plot = addCandles(frame, fourCandles(), candleSettings(0));
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        plot.cyclePlotType();
        visited.push_back(plot.getPlotType());
    }
    // The cycle does not follow the numbers: 0 goes to 2, 1, 3, 4 and back to 0, so five steps
    // come full circle.
    EXPECT_THAT(visited, testing::ElementsAre(2, 1, 3, 4, 0));

    for (int unknown : {7, -1}) {
        CandlestickPlot& other = addCandles(frame, fourCandles(), candleSettings(unknown));
        other.cyclePlotType();
        EXPECT_EQ(other.getPlotType(), unknown);
    }
}

TEST(CandlestickPlot, TheBandCyclesEachOfItsCandlestickPlots) {
    BandFrame frame;
    CandlestickPlot& first = addCandles(frame, fourCandles(), candleSettings(0));
    CandlestickPlot& second = addCandles(frame, fourCandles(), candleSettings(3));
    // Each plot steps on from its own type, 0 to 2 and 3 to 4, rather than both being set to a
    // common one.
    frame.band().cycleCandlestickLook();
    EXPECT_EQ(first.getPlotType(), 2);
    EXPECT_EQ(second.getPlotType(), 4);
}

TEST(CandlestickPlot, CyclingChangesWhatTheNextFrameShows) {
    BandFrame frame;
    CandlestickPlot& plot = addCandles(frame, fourCandles(), candleSettings(0));
    frame.setView(allCandles(4));
    plot.cyclePlotType();  // 2: wicks, no caps
    plot.cyclePlotType();  // 1: centre lines
    plot.cyclePlotType();  // 3: open line
    frame.grab();
    // Type 3 has no bodies, so the middle of candle 0's body is bare, while the open line passes
    // through 3 halfway to candle 1.
    expectSeen(frame, 4, 0, 3, Seen::nothing, "body of candle 0");
    expectSeen(frame, 4, 0.5, 3, Seen::up, "open line");
}

TEST(CandlestickPlot, ACandleNarrowerThanAPixelStaysVisibleByItsCentreLine) {
    BandFrame frame;
    BackendCandlestickSettings settings = candleSettings(1);
    // The body is 0.0001 of a spacing wide, too thin to cover a pixel, so any colour found must
    // come from the centre line.
    settings.candleWidthRatio = 0.0001;
    addCandles(frame, fourCandles(), settings);
    frame.setView(allCandles(4));
    frame.grab();
    expectSeen(frame, 4, 0, 3, Seen::up, "candle 0");
    expectSeen(frame, 4, 2, 6, Seen::down, "candle 2");
}

// Candles far narrower than a pixel, as zoomed out over many: each shows as
// its one-pixel line, the wick from low to high or the centre line over the
// body, in its own colour.
struct NarrowCase {
    const char* label;
    int mode;
    bool wick;  // else the centre line
};

class NarrowCandles : public testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowCandles, ShowTheirLineInTheirColour) {
    const NarrowCase& c = GetParam();
    BandFrame frame;
    BackendCandlestickSettings settings = candleSettings(c.mode);
    settings.candleWidthRatio = 0.01;
    const Candles& candles = fourCandles();
    addCandles(frame, candles, settings);
    frame.setView(allCandles(4));
    frame.grab();
    // Candle 3 is left out: it opens and closes at 5, so its body has no height to measure.
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec4 colour = candles.close[i] > candles.open[i] ? kUp : kDown;
        const double span = c.wick ? candles.high[i] - candles.low[i] : std::abs(candles.close[i] - candles.open[i]);
        // The count of coloured pixels must match the line's length, which also catches a line
        // drawn too long. Candle 0 has a wick of 6 - 1 = 5 units and a body of 4 - 2 = 2, scaled
        // to pixels; the 1.5 leaves room for rounding at the ends.
        EXPECT_NEAR(frame.countInColumn(static_cast<double>(i) / 4, colour), span * frame.yScale(), 1.5)
            << "candle " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, NarrowCandles,
                         testing::Values(NarrowCase{"WithCaps", 0, true}, NarrowCase{"WithWicks", 2, true},
                                         NarrowCase{"WithCentreLines", 1, false}),
                         [](const testing::TestParamInfo<NarrowCase>& info) { return std::string(info.param.label); });

// Candle 1 of four gets a NaN in one of its values.
class CandleWithGap : public testing::TestWithParam<int> {};

// A NaN in any one value drops the whole candle, even where the remaining values would be enough
// for its wick or its body.
TEST_P(CandleWithGap, IsLeftOutAndItsNeighboursAreDrawn) {
    Candles candles = fourCandles();
    // The parameter indexes this array and kFieldNames alike, so both must keep the same order.
    std::array<std::vector<float>*, 4> fields{&candles.open, &candles.high, &candles.low, &candles.close};
    (*fields[static_cast<std::size_t>(GetParam())])[1] = kNaN;
    BandFrame frame;
    addCandles(frame, candles, candleSettings(0));
    frame.setView(allCandles(4));
    frame.grab();
    expectSeen(frame, 4, 1, 5, Seen::nothing, "body of candle 1");
    expectSeen(frame, 4, 1, 7, Seen::nothing, "wick of candle 1");
    expectSeen(frame, 4, 0, 3, Seen::up, "body of candle 0");
    expectSeen(frame, 4, 2, 6, Seen::down, "body of candle 2");
}

const char* const kFieldNames[] = {"Open", "High", "Low", "Close"};

// Range excludes its end, so the parameter runs from 0 to 3, one for each field name.
INSTANTIATE_TEST_SUITE_P(Fields, CandleWithGap, testing::Range(0, 4), [](const testing::TestParamInfo<int>& info) {
    return std::string(kFieldNames[info.param]);
});

// Candle 1's missing open removes both segments that touch it. The probes sit where these would
// have run with the open of 4: at 3, and at 5.5 on the way to 7. The segment from 7 to 5 stays and
// is seen at 6, in the down colour as neither of its candles rises.
TEST(CandlestickPlot, ANaNOpenLeavesAGapOnlyInTheOpenLine) {
    for (bool simpleLine : {false, true}) {
        Candles candles = fourCandles();
        candles.open[1] = kNaN;
        BandFrame frame;
        addCandles(frame, candles, candleSettings(3, simpleLine));
        frame.setView(allCandles(4));
        frame.grab();
        const std::string mode = simpleLine ? "simple: " : "thick: ";
        expectSeen(frame, 4, 0.5, 3, Seen::nothing, mode + "open line 0 to 1");
        expectSeen(frame, 4, 1.5, 5.5, Seen::nothing, mode + "open line 1 to 2");
        expectSeen(frame, 4, 2.5, 6, Seen::down, mode + "open line 2 to 3");
    }
}

TEST(CandlestickPlot, OneCandleIsDrawnWholeAtTheCentre) {
    // With a single candle the spacing is the whole view, x from -0.5 to 0.5. The body spans 2 to
    // 6, so 7 can only be the wick and 9 is past the high.
    const Candles one{{2}, {8}, {1}, {6}};
    BandFrame frame;
    addCandles(frame, one, candleSettings(0));
    frame.setView(allCandles(1));
    frame.grab();
    expectSeen(frame, 1, 0, 4, Seen::up, "body");
    expectSeen(frame, 1, 0, 7, Seen::up, "wick");
    // Body edges at 0.375 spacings from the centre.
    expectSeen(frame, 1, -0.42, 4, Seen::nothing, "left of the body");
    expectSeen(frame, 1, 0.42, 4, Seen::nothing, "right of the body");
    expectSeen(frame, 1, 0, 9, Seen::nothing, "above the high");
}

// How far a pixel's colour is from the up colour, as a share of the way to the down colour.
double shareOfDown(const std::array<int, 4>& pixel) {
    const std::array<int, 4> up = rgba(kUp);
    const std::array<int, 4> down = rgba(kDown);
    // Red alone is enough, as it runs from 0 in the up colour to 0.9 in the down colour: a pixel
    // halfway between gives about 0.5. The cast keeps the division from truncating to 0 or 1.
    return static_cast<double>(pixel[0] - up[0]) / (down[0] - up[0]);
}

TEST(CandlestickPlot, ThickLineBlendsEachSegmentFromItsStartCandleToItsEndCandle) {
    // Only candle 0 rises, so only the first segment starts with the up colour;
    // the first segment is emitted apart from the others.
    Candles candles{{5, 5, 5, 5, 5}, {9, 9, 9, 9, 9}, {1, 1, 1, 1, 1}, {6, 4, 4, 4, 4}};
    BandFrame frame;
    BackendCandlestickSettings settings = candleSettings(4);
    settings.lineWidth = 3.0;
    addCandles(frame, candles, settings);
    frame.setView(allCandles(5));
    frame.grab();
    // The close falls from 6 to 4 over the first segment, so the line is at 5.8 after a tenth of
    // it and at 4.2 after nine tenths; the share of down must grow with the same fractions. At 2.5
    // both ends are falling candles, so nothing is blended.
    EXPECT_NEAR(shareOfDown(frame.at(0.1 / 5, 5.8)), 0.1, 0.05);
    EXPECT_NEAR(shareOfDown(frame.at(0.9 / 5, 4.2)), 0.9, 0.05);
    EXPECT_NEAR(shareOfDown(frame.at(2.5 / 5, 4.0)), 1.0, 0.02);
}

// Needs no grab: the colours and the number of candles are known as soon as the plot is built.
TEST(CandlestickPlot, ColoursAreUpThenDown) {
    BandFrame frame;
    const CandlestickPlot& plot = addCandles(frame, fourCandles(), candleSettings(0));
    const UpDownColors colors = plot.getPlotColor();
    EXPECT_EQ(colors.up, kUp);
    EXPECT_EQ(colors.down, kDown);
    EXPECT_EQ(plot.getPlotData()->numDatapoints, 4);
}

}  // namespace
