/*
 * Checks how a plotter takes new data after its plots were created: points appended at the end,
 * the newest point replaced, and bad input refused. A feeding call checks its arguments and throws
 * at once, while accepted points wait until the next frame applies them. The tests therefore feed,
 * grab a frame, and then read counts, values, bounds and views from the render manager, or look at
 * the pixels. Further tests cover x limits, the moving view, feeding from many threads and the
 * order of dates.
 */
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "settings/Configs.h"
#include "plots/OneValueData.h"
#include "core/SharedXData.h"
#include "support/BandFrame.h"
#include "support/ExpectThrown.h"
#include "support/LiveCalls.h"
#include "support/PlotterWidgets.h"

namespace {

// Each field holds one value per point, so this is a single candle. The fifth field, y, stays
// empty, because an entry for a candlestick plot that gives y is refused.
LivePlotValues candle(float open, float high, float low, float close) { return {{open}, {high}, {low}, {close}, {}}; }
// The counterpart for line, bar and area plots: y alone is filled, and its length is the number of
// points.
LivePlotValues values(std::vector<float> y) { return {{}, {}, {}, {}, std::move(y)}; }

// Applies whatever was fed, as the next frame does.
int pointsAfterNextFrame(Plotter& plotter) {
    // The pixels are dropped; the grab is made for its side effect of moving the waiting points
    // into the plots.
    plotter._grabFrameBuffer(0, 0);
    // This counts the top band alone, so a test with a second band has to read that one's count
    // itself.
    return firstRenderManager().bands().front()->plots().getNumDatapoints();
}

// The cast is unchecked: the chosen plot must hold one value per point, as lines and bars do. In
// the fixture below, band 0 starts with the candlestick plot, so its tests ask for band 1.
const StdPtrVector<float>& lineValues(std::size_t band = 0, std::size_t plot = 0) {
    const auto& plots = firstRenderManager().bands().at(band)->plots().plots;
    return static_cast<const OneValueData*>(plots.at(plot)->getPlotData())->getYData();
}

// A candlestick plot on the top band and a line below it, dated by strings.
struct CandlesAndVolume : testing::Test {
    void SetUp() override {
        plotter.candlestick(open, high, low, close, dates);
        plotter.addLinkedSubplot(0.3);
        // The final 1 puts the line on the band just added, which is where the tests look for it.
        plotter.line(volume, std::nullopt, std::nullopt, 1);
    }

    std::vector<float> open{1, 2, 3};
    std::vector<float> high{2, 3, 4};
    std::vector<float> low{0, 1, 2};
    std::vector<float> close{2, 3, 4};
    std::vector<float> volume{10, 20, 30};
    std::vector<std::string> dates{"a", "b", "c"};
    // Declared last and so destroyed first: the plotter reads the arrays above in place until the
    // data grows, and they must outlive it.
    Plotter plotter;
};

TEST_F(CandlesAndVolume, AppendGrowsEveryPlotAndTheDatesTogether) {
    // Entries follow the plots from the top band down: the candle goes to band 0 and the 40 to the
    // line on band 1. The string dates the one new point they share.
    plotter.appendPoints({{candle(4, 6, 3, 5), values({40})}, std::vector<std::string>{"d"}});
    EXPECT_EQ(pointsAfterNextFrame(plotter), 4);
    EXPECT_EQ(firstRenderManager().band(1).plots().getNumDatapoints(), 4);
    EXPECT_EQ(lineValues(1)[3], 40.0f);
    EXPECT_EQ(firstRenderManager().sharedXData().getSingleFormattedLabel(3), "d");
    EXPECT_EQ(firstRenderManager().band(0).plots().getDataMaxY(), 6.0);
}

TEST_F(CandlesAndVolume, TheCallersArraysAreNoLongerReadOnceTheDataGrew) {
    plotter.appendPoints({{candle(4, 6, 3, 5), values({40})}, std::vector<std::string>{"d"}});
    pointsAfterNextFrame(plotter);
    // The assignments change the arrays the plots were created from. A plot still reading them
    // would now show -1, and the axis label "x".
    volume = {-1, -1, -1};
    dates = {"x", "y", "z"};
    EXPECT_EQ(lineValues(1)[0], 10.0f);
    EXPECT_EQ(firstRenderManager().sharedXData().getSingleFormattedLabel(0), "a");
}

TEST_F(CandlesAndVolume, UpdateReplacesTheNewestPointOfEveryPlot) {
    // The dates are left empty, since a replaced point keeps its own. The high of 9 takes the
    // place of 4, so the band's maximum has to rise with it.
    plotter.updateNewestPoint({{candle(3, 9, 2, 8), values({35})}, {}});
    EXPECT_EQ(pointsAfterNextFrame(plotter), 3);
    EXPECT_EQ(lineValues(1)[2], 35.0f);
    EXPECT_EQ(firstRenderManager().band(0).plots().getDataMaxY(), 9.0);
}

// One bad call and the error it must raise. The name becomes part of the test's name, so it has to
// be unique and free of spaces and punctuation.
struct RefusedCase {
    const char* name;
    LivePoints points;
    bool newestOnly;
    Thrown thrown;
    const char* message;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class RefusedLivePoints : public CandlesAndVolume, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLivePoints, ThrowAClearMessageAndChangeNothing) {
    const RefusedCase& c = GetParam();
    expectThrown([&] { sendLivePoints(plotter, c.points, c.newestOnly); }, c.thrown, c.message);
    // A frame is grabbed after the exception to show that no part of the refused call was left
    // waiting: there are still 3 points, and the newest is still 30.
    EXPECT_EQ(pointsAfterNextFrame(plotter), 3);
    EXPECT_EQ(lineValues(1)[2], 30.0f);
}

const std::vector<std::string> kOneDate{"d"};

// Each row breaks one rule for a subplot with a candlestick plot and a line, and pins the whole
// message. In PlotsOfDifferentLengths, for instance, both entries have the right fields, but the
// first holds one point and the second two.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLivePoints,
    testing::Values(
        RefusedCase{"OneEntryTooFew", {{candle(1, 2, 0, 1)}, kOneDate}, false, Thrown::invalidArgument,
                    "1 plot entries were given, but the subplot has 2 line, bar, candlestick and area plots: give one "
                    "entry per plot, top band first, each band's in the order they were added."},
        RefusedCase{"CandlesGivenAsY", {{values({1}), values({1})}, kOneDate}, false, Thrown::invalidArgument,
                    "Plot entry 0 is a candlestick plot: give open, high, low and close of one length, and no y."},
        RefusedCase{"CandleFieldsOfTwoLengths",
                    {{{{1, 2}, {2}, {0}, {1}, {}}, values({1})}, kOneDate},
                    false,
                    Thrown::invalidArgument,
                    "Plot entry 0 is a candlestick plot: give open, high, low and close of one length, and no y."},
        RefusedCase{"LineGivenACandle", {{candle(1, 2, 0, 1), candle(1, 2, 0, 1)}, kOneDate}, false,
                    Thrown::invalidArgument,
                    "Plot entry 1 is a line, bar or area plot: give y, and no open, high, low or close."},
        RefusedCase{"PlotsOfDifferentLengths", {{candle(1, 2, 0, 1), values({1, 2})}, kOneDate}, false,
                    Thrown::invalidArgument,
                    "Plot entry 1 has 2 points, but entry 0 has 1: every plot gets the same number of points."},
        RefusedCase{"NoDatesOnADatedAxis", {{candle(1, 2, 0, 1), values({1})}, {}}, false, Thrown::invalidArgument,
                    "The x axis is labelled by string dates: give 1 string dates, one per point."},
        RefusedCase{"TimePointsOnAStringAxis",
                    {{candle(1, 2, 0, 1), values({1})}, std::vector<TimePoint>{TimePoint{}}},
                    false,
                    Thrown::invalidArgument,
                    "The x axis is labelled by string dates: give 1 string dates, one per point."},
        RefusedCase{"NothingToAppend", {{{}, values({})}, std::vector<std::string>{}}, false,
                    Thrown::invalidArgument, "appendPoints needs at least one point per plot."},
        RefusedCase{"TwoNewestPoints", {{{{1, 1}, {2, 2}, {0, 0}, {1, 1}, {}}, values({1, 1})}, {}}, true,
                    Thrown::invalidArgument, "updateNewestPoint takes exactly one point per plot, got 2."},
        RefusedCase{"ANewDateForTheNewestPoint", {{candle(1, 2, 0, 1), values({1})}, kOneDate}, true,
                    Thrown::invalidArgument, "updateNewestPoint keeps the newest point's date: give no dates."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

const std::vector<float> kUpColor{0.0f, 0.6f, 0.2f, 1.0f};
const std::vector<float> kDownColor{0.9f, 0.1f, 0.1f, 1.0f};

// Four candles, the newest flat at 5 with its wick from 3 to 7, then the
// forming candle's ticks: it falls to 2, then rises to 9.
TEST(LiveData, TheNewestCandleIsRedrawnWithEachTick) {
    BandFrame frame;
    std::vector<float> open{2, 4, 7, 5};
    std::vector<float> high{6, 8, 9, 7};
    std::vector<float> low{1, 3, 4, 3};
    std::vector<float> close{4, 6, 5, 5};
    CandlestickSettings settings;
    settings.upColor = kUpColor;
    settings.downColor = kDownColor;
    frame.plotter.candlestick(open, high, low, close, settings);
    // Horizontal positions are fractions of the point count: candle i sits at i / 4, and half a
    // step on either side keeps the outer candles whole. Vertically the view runs from 0 to 10.
    const BandView view{-0.5 / 4, 3.5 / 4, 0, 10};
    const glm::vec4 up{0.0f, 0.6f, 0.2f, 1.0f};
    const glm::vec4 down{0.9f, 0.1f, 0.1f, 1.0f};

    frame.setView(view);
    frame.grab();
    // The wick ends at 3, so 2.5 must be empty now; it would otherwise prove nothing about the
    // tick that falls to 2.
    EXPECT_FALSE(colorNear(frame, 3.0 / 4, 2.5, down)) << "below the flat candle";

    // Open 5 and close 2.5 make a falling body that covers 3.5. The high stays at 7, so nothing
    // may be drawn at 8.5.
    frame.plotter.updateNewestPoint({{candle(5, 7, 2, 2.5f)}, {}});
    frame.grab();
    EXPECT_TRUE(colorNear(frame, 3.0 / 4, 3.5, down)) << "body of the falling candle";
    EXPECT_FALSE(colorNear(frame, 3.0 / 4, 8.5, up) || colorNear(frame, 3.0 / 4, 8.5, down)) << "above it";

    // The close is now above the open, so the body turns to the rising colour and spans 5 to 9,
    // which covers 8.5.
    frame.plotter.updateNewestPoint({{candle(5, 9.5f, 2, 9)}, {}});
    frame.grab();
    EXPECT_TRUE(colorNear(frame, 3.0 / 4, 8.5, up)) << "body of the rising candle";
    EXPECT_TRUE(colorNear(frame, 2.0 / 4, 6.0, down)) << "the candle before it stays";
}

TEST(LiveData, AnAppendedCandleIsDrawnInItsPlace) {
    BandFrame frame;
    std::vector<float> open{2, 4};
    std::vector<float> high{6, 8};
    std::vector<float> low{1, 3};
    std::vector<float> close{4, 6};
    CandlestickSettings settings;
    settings.upColor = kUpColor;
    settings.downColor = kDownColor;
    frame.plotter.candlestick(open, high, low, close, settings);
    // Two candles in one entry: candle 2 opens at 7 and closes at 5, candle 3 is flat at 5.
    frame.plotter.appendPoints({{{{7, 5}, {9, 7}, {4, 3}, {5, 5}, {}}}, {}});
    // This frame applies the appended candles before the view is set, because the view below is
    // given in fourths and the plot has two points until then.
    frame.grab();
    frame.setView({-0.5 / 4, 3.5 / 4, 0, 10});
    frame.grab();
    EXPECT_TRUE(colorNear(frame, 2.0 / 4, 6.0, glm::vec4{0.9f, 0.1f, 0.1f, 1.0f})) << "body of appended candle 2";
}

// Candles and a line in one band: the joint bounds of both follow each change.
TEST(LiveData, TheJointBoundsOfABandFollowEveryPlot) {
    Plotter plotter;
    std::vector<float> open{1, 2};
    std::vector<float> high{3, 4};
    std::vector<float> low{0, 1};
    std::vector<float> close{2, 3};
    std::vector<float> average{2, 2};
    plotter.candlestick(open, high, low, close);
    plotter.line(average);
    const JointPlotData& band = firstRenderManager().band(0).plots();

    // The line's 50 sets the maximum, well above the candle's high of 5.
    plotter.appendPoints({{candle(3, 5, 2, 4), values({50})}, {}});
    ASSERT_EQ(pointsAfterNextFrame(plotter), 3);
    EXPECT_EQ(band.getDataMaxY(), 50.0);
    // Bounds must shrink as well as grow: once the 50 is replaced by 1, the maximum falls back to
    // the candle's high of 6, and its low of -2 becomes the minimum.
    plotter.updateNewestPoint({{candle(3, 6, -2, 4), values({1})}, {}});
    pointsAfterNextFrame(plotter);
    EXPECT_EQ(band.getDataMaxY(), 6.0);
    EXPECT_EQ(band.getDataMinY(), -2.0);
    // Index 2 of 3 points. Using it for both ends gives a window that holds just the newest point;
    // the result is the maximum first, then the minimum.
    const double newest = 2.0 / 3;
    EXPECT_EQ(band.getMinMaxInViewRange(newest, newest), std::make_pair(6.0, -2.0));
}

TEST(LiveData, XLimitsKeepTheirFirstPointAndFollowTheNewest) {
    Plotter plotter;
    std::vector<float> start(100, 1.0f);
    plotter.line(start);
    // With no right limit given, the right end is the newest point, and it has to move when points
    // are added.
    plotter.setXLimits(10, std::nullopt);
    plotter.appendPoints({{values(std::vector<float>(20, 2.0f))}, {}});
    ASSERT_EQ(pointsAfterNextFrame(plotter), 120);
    const std::optional<std::pair<double, double>>& limits = canvasState(firstSubplot()).xLimits();
    ASSERT_TRUE(limits.has_value());
    // Limits are kept as fractions, so they must be rescaled: point 10 was 10/100 and is now
    // 10/120, while the right end moves from index 99 to 119.
    EXPECT_NEAR(limits->first * 120, 10.0, 1e-9);
    EXPECT_NEAR(limits->second * 120, 119.0, 1e-9);
}

TEST(LiveData, ASubplotWithoutPlotsTakesNoPoints) {
    // Here the subplot is at fault and not the shape of the entries, hence a runtime error where
    // malformed entries give an invalid argument.
    Plotter plotter;
    expectThrown([&] { plotter.appendPoints({{values({1})}, {}}); }, Thrown::runtimeError,
                 "Cannot give points to the subplot at row 0, col 0: it has no line, bar, candlestick or area plot.");
}

TEST(LiveData, ManyThreadsLoseNothingAndKeepEachThreadsOrder) {
    Plotter plotter;
    std::vector<float> start{0.0f};
    plotter.line(start);
    constexpr int kThreads = 8;
    // The largest value fed is 8 * 100000 + 1999 = 801999, far below 2^24, up to which a float
    // holds each whole number exactly.
    constexpr int kPerThread = 2000;
    std::vector<std::thread> feeders;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop variable changes while the
        // threads run.
        feeders.emplace_back([&plotter, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Thread in the thousands of thousands, order below: exact in a float.
                plotter.appendPoints({{values({static_cast<float>((t + 1) * 100000 + i)})}, {}});
            }
        });
    }
    // All feeders must have finished before the frame is grabbed, or the count below would depend
    // on timing.
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    ASSERT_EQ(pointsAfterNextFrame(plotter), 1 + kThreads * kPerThread);
    // Threads may interleave in any way, but the points of one thread must keep their order. The
    // value 300005 belongs to thread 300005 / 100000 - 1 = 2 and has to be that thread's point
    // number 5, counted from 0.
    std::vector<int> nextOfThread(kThreads, 0);
    const StdPtrVector<float>& y = lineValues();
    // Point 0 is the starting value 0, fed by no thread; it would give thread index -1.
    for (int i = 1; i < static_cast<int>(y.size); ++i) {
        const int value = static_cast<int>(y[i]);
        const int thread = value / 100000 - 1;
        ASSERT_EQ(value % 100000, nextOfThread[static_cast<std::size_t>(thread)]) << "point " << i;
        ++nextOfThread[static_cast<std::size_t>(thread)];
    }
}

TEST(LiveData, ABurstOfUpdatesLeavesTheLastOne) {
    Plotter plotter;
    std::vector<float> start{1.0f, 2.0f};
    plotter.bar(start);
    // No frame is grabbed in between, so all the updates wait together and each one replaces the
    // same point, index 1.
    for (int i = 0; i < 100000; ++i) {
        plotter.updateNewestPoint({{values({static_cast<float>(i)})}, {}});
    }
    EXPECT_EQ(pointsAfterNextFrame(plotter), 2);
    EXPECT_EQ(lineValues()[1], 99999.0f);
    EXPECT_EQ(firstRenderManager().band(0).plots().getDataMaxY(), 99999.0);
}

// The view follows appended points while it shows the newest one, and stays
// on the same points once the user panned back into history.
TEST(LiveData, TheViewFollowsTheNewestPointUnlessPannedBack) {
    Plotter plotter;
    std::vector<float> start(1000, 1.0f);
    plotter.line(start);
    LinkedSubplot& band = firstRenderManager().band(0);
    // A reference, so the checks after each frame read the current view.
    const Camera& camera = band.view();
    const double newestBefore = 999.0 / 1000;
    // Edges are turned into points before they are compared, because the same fraction means
    // another point once the count has grown.
    const double rightInPoints = camera.right * 1000;
    const double widthInPoints = camera.getViewWidth() * 1000;
    // The view must start out showing the newest point, index 999, for the following to apply.
    ASSERT_GE(camera.right, newestBefore);

    plotter.appendPoints({{values(std::vector<float>(10, 2.0f))}, {}});
    ASSERT_EQ(pointsAfterNextFrame(plotter), 1010);
    // Ten new points move the right edge ten points on, and the width in points stays the same:
    // the view slides and does not stretch.
    EXPECT_NEAR(camera.right * 1010, rightInPoints + 10, 1e-6);
    EXPECT_NEAR(camera.getViewWidth() * 1010, widthInPoints, 1e-6);

    // Shows points 100 to 200, with the newest, index 1009, out of sight. The five points that
    // follow must leave the same points in view, so 100/1010 has to become 100/1015.
    band.setXRange(100.0 / 1010, 200.0 / 1010);
    plotter.appendPoints({{values(std::vector<float>(5, 3.0f))}, {}});
    ASSERT_EQ(pointsAfterNextFrame(plotter), 1015);
    EXPECT_NEAR(camera.left * 1015, 100.0, 1e-6);
    EXPECT_NEAR(camera.right * 1015, 200.0, 1e-6);
}

}  // namespace

namespace {

TimePoint day(int n) { return TimePoint{} + std::chrono::hours(24 * n); }

}  // namespace

// Points queued but not yet drawn count as the axis's newest too: the
// feeding thread's next call may come before the next frame.
TEST(LiveData, TimePointsRunningBackwardsAreRefused) {
    Plotter plotter;
    std::vector<float> y{1, 2, 3};
    std::vector<TimePoint> days{day(0), day(1), day(2)};
    plotter.line(y, days);
    struct Refused {
        std::vector<TimePoint> dates;
        const char* message;
    };
    const auto refusedNow = [&](const Refused& c) {
        // As many values as dates, so the call can fail over the order of the dates and nothing
        // else.
        const std::vector<float> added(c.dates.size(), 9.0f);
        expectThrown([&] { plotter.appendPoints({{values(added)}, c.dates}); }, Thrown::invalidArgument, c.message);
    };
    // The first case is earlier than day 2, the newest on the axis. The second starts well after
    // it but steps back within the call itself.
    const std::vector<Refused> cases = {
        {{day(1)}, "Time-point dates must not decrease: date 0 is earlier than the newest date of the x axis."},
        {{day(4), day(3)}, "Time-point dates must not decrease: date 1 is earlier than date 0."},
    };
    for (const Refused& c : cases) {
        refusedNow(c);
    }
    plotter.appendPoints({{values({4, 5})}, std::vector<TimePoint>{day(2), day(5)}});  // equal neighbours are fine
    refusedNow(cases[0]);
    // Day 4 is later than day 2, the newest date drawn so far, but earlier than day 5, which is
    // still waiting, so it has to be refused before the next frame as well.
    refusedNow({{day(4)}, "Time-point dates must not decrease: date 0 is earlier than the newest date of the x axis."});
    // The three first points and the two accepted ones: the refused calls added none.
    EXPECT_EQ(pointsAfterNextFrame(plotter), 5);
    refusedNow(cases[0]);
    plotter.appendPoints({{values({6})}, std::vector<TimePoint>{day(5)}});
    EXPECT_EQ(pointsAfterNextFrame(plotter), 6);
}
