#include "scene/LastValueTag.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "axes/YTickLabelText.h"
#include "support/BandFrame.h"
#include "support/TickedView.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const std::vector<float> kUpColor{0.0f, 0.6f, 0.2f, 1.0f};
const std::vector<float> kDownColor{0.9f, 0.1f, 0.1f, 1.0f};
const std::vector<float> kLineColor{0.1f, 0.2f, 0.8f, 1.0f};
const std::vector<float> kBarColor{0.8f, 0.5f, 0.0f, 1.0f};

// Expects four components, red, green, blue and alpha, and does not check the length.
glm::vec4 vec(const std::vector<float>& c) { return {c[0], c[1], c[2], c[3]}; }

LivePlotValues candle(float open, float high, float low, float close) { return {{open}, {high}, {low}, {close}, {}}; }
// Fills just the last list, the one for plots with a single value per point; the four candle lists
// stay empty.
LivePlotValues values(std::vector<float> y) { return {{}, {}, {}, {}, std::move(y)}; }

// The tag is on by default; BandFrame turns it off for the other tests.
void showLastValueTags(BandFrame& frame) { frame.plotter.setYAxisSettings(YAxisSettings{}); }

// Reads the tag and its dotted line off a grabbed frame of a band showing y
// from 0 to 10; the y axis is on the right.
class TagFrame {
public:
    // The band index decides which row a value falls on. The colour checks themselves read the
    // whole canvas width or height.
    explicit TagFrame(BandFrame& frame, std::size_t bandIndex = 0) : frame(frame), bandIndex(bandIndex) {}

    // The frame row the value falls on.
    int rowOf(double value) { return frame.pixelOf(0.5, value, bandIndex)[1]; }

    // The strip's outermost column at the value's row, and a few rows either
    // side (the box is taller than a line of digits), show the colour.
    bool tagAt(double value, glm::vec4 color) {
        // Reads the rightmost canvas column, so this works for an axis on the right; the test with
        // a left-hand axis reads its pixels itself.
        const int row = rowOf(value);
        for (const int dy : {-4, 0, 4}) {
            // testing::Value gives the matcher's answer as a bool without recording a failure, so
            // callers can also expect the tag to be absent.
            if (!testing::Value(pixelAt(frame.frame, frame.frame.width - 1, row + dy), IsColor(color))) {
                return false;
            }
        }
        return true;
    }

    // Rows of the strip's outermost column in the colour.
    int tagRows(glm::vec4 color) {
        // Counts over the full canvas height, across all bands, so a second tag in the same colour
        // would raise the number.
        int rows = 0;
        for (int row = 0; row < frame.frame.height; ++row) {
            rows += testing::Value(pixelAt(frame.frame, frame.frame.width - 1, row), IsColor(color)) ? 1 : 0;
        }
        return rows;
    }

    // Share of the plotting area's columns in the colour along the value's
    // row (or the row next to it, where the line's row rounds the other way).
    double dottedShare(double value, glm::vec4 color) {
        const int row = rowOf(value);
        // Stops at the plotting area's edge, which keeps the tag's own box out of the share.
        const int columns = static_cast<int>(frame.plotWidth());
        double best = 0.0;
        for (const int r : {row - 1, row, row + 1}) {
            int coloured = 0;
            for (int column = 0; column < columns; ++column) {
                coloured += testing::Value(pixelAt(frame.frame, column, r), IsColor(color)) ? 1 : 0;
            }
            // Takes the best single row instead of a sum, so a line one row off still counts once
            // and is not diluted by its empty neighbours.
            best = std::max(best, static_cast<double>(coloured) / columns);
        }
        return best;
    }

private:
    BandFrame& frame;
    std::size_t bandIndex;
};

// Twenty points of the first plot kind a band can have, the newest at 6.
struct KindCase {
    const char* name;
    std::function<void(Plotter&)> plot;
    glm::vec4 color;
};

// Goes in 19 equal steps from 2 to the given last value; for 6 a step is about 0.21. A last value
// below 2, as used for the lows, makes the series fall.
std::vector<float> rising(float last) {
    std::vector<float> y(20);
    for (std::size_t i = 0; i < y.size(); ++i) {
        y[i] = 2.0f + static_cast<float>(i) * (last - 2.0f) / 19.0f;
    }
    return y;
}

// The plot calls view their arrays: they live as long as the test program.
const std::vector<float> kLine = rising(6.0f);
// The closes end at 6, so opens ending at 5 make the newest candle rise and opens ending at 7 make
// it fall, with the same highs and lows for both.
const std::vector<float> kOpenRising = rising(5.0f);
const std::vector<float> kOpenFalling = rising(7.0f);
const std::vector<float> kHigh = rising(7.5f);
const std::vector<float> kLow = rising(1.5f);

class LastValueTagKinds : public testing::TestWithParam<KindCase> {};

TEST_P(LastValueTagKinds, TagAndDottedLineInTheNewestPointsColour) {
    BandFrame frame;
    showLastValueTags(frame);
    GetParam().plot(frame.plotter);
    // Points are at i / 20, so this leaves half a spacing on either side of the first and the
    // newest point. With y from 0 to 10 the value 6 is well inside the band, away from its edges.
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    TagFrame tag(frame);
    EXPECT_TRUE(tag.tagAt(6.0, GetParam().color));
    // A box a line of digits and its paddings tall, not the whole strip.
    EXPECT_GT(tag.tagRows(GetParam().color), 10);
    EXPECT_LT(tag.tagRows(GetParam().color), 30);
    // Dots two pixels long with gaps as long: about half the row.
    EXPECT_GT(tag.dottedShare(6.0, GetParam().color), 0.4);
    EXPECT_LT(tag.dottedShare(6.0, GetParam().color), 0.6);
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, LastValueTagKinds,
    testing::Values(KindCase{"RisingCandle",
                             [](Plotter& p) {
                                 CandlestickSettings s;
                                 s.upColor = kUpColor;
                                 s.downColor = kDownColor;
                                 p.candlestick(kOpenRising, kHigh, kLow, kLine, s);
                             },
                             vec(kUpColor)},
                    KindCase{"FallingCandle",
                             [](Plotter& p) {
                                 CandlestickSettings s;
                                 s.upColor = kUpColor;
                                 s.downColor = kDownColor;
                                 p.candlestick(kOpenFalling, kHigh, kLow, kLine, s);
                             },
                             vec(kDownColor)},
                    KindCase{"Line",
                             [](Plotter& p) {
                                 LineSettings s;
                                 s.color = kLineColor;
                                 p.line(kLine, s);
                             },
                             vec(kLineColor)},
                    KindCase{"Area",
                             [](Plotter& p) {
                                 AreaSettings s;
                                 s.color = kLineColor;
                                 p.area(kLine, s);
                             },
                             vec(kLineColor)},
                    KindCase{"Bars",
                             [](Plotter& p) {
                                 BarSettings s;
                                 s.color = kBarColor;
                                 p.bar(kLine, s);
                             },
                             vec(kBarColor)}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The array must outlive the plotter's use of it; callers pass arrays with static lifetime.
void plotLine(Plotter& plotter, const std::vector<float>& y) {
    LineSettings settings;
    settings.color = kLineColor;
    plotter.line(y, settings);
}

TEST(LastValueTag, TheSettingTurnsItOff) {
    BandFrame frame;
    showLastValueTags(frame);
    plotLine(frame.plotter, kLine);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    TagFrame tag(frame);
    // Proves that the tag was there first; without this, the zero count below could come from a
    // frame that never showed one.
    ASSERT_TRUE(tag.tagAt(6.0, vec(kLineColor))) << "on by default";
    YAxisSettings settings;
    settings.showLastValue = false;
    frame.plotter.setYAxisSettings(settings);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    EXPECT_EQ(tag.tagRows(vec(kLineColor)), 0);
    EXPECT_LT(tag.dottedShare(6.0, vec(kLineColor)), 0.05) << "only the line itself crosses the row";
}

TEST(LastValueTag, OnALeftHandAxisTheBoxRunsFromTheCanvasEdgeToTheAxis) {
    PlotterArgs args;
    args.yAxisOnRight = false;
    BandFrame frame(args);
    showLastValueTags(frame);
    plotLine(frame.plotter, kLine);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    // Used for its row alone, since its colour checks look at the right-hand edge.
    const int row = TagFrame(frame).rowOf(6.0);
    EXPECT_THAT(pixelAt(frame.frame, 0, row), IsColor(vec(kLineColor)));
    // The box is less than 30 rows tall and centred on the value, so 20 rows higher is outside it.
    EXPECT_THAT(pixelAt(frame.frame, 0, row - 20), testing::Not(IsColor(vec(kLineColor))));
}

TEST(LastValueTag, TheTextContrastsWithTheBox) {
    BandFrame frame;
    showLastValueTags(frame);
    plotLine(frame.plotter, kLine);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    TagFrame tag(frame);
    ASSERT_TRUE(tag.tagAt(6.0, vec(kLineColor)));
    const int row = tag.rowOf(6.0);
    // Inside the box, whose red and green are low: pixels mostly covered by
    // white glyphs.
    int light = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int column = static_cast<int>(frame.plotWidth()) + 1; column < frame.frame.width; ++column) {
            const std::array<int, 4> p = pixelAt(frame.frame, column, row + dy);
            // The box colour has red near 26 and green near 51 out of 255. Both exceed 150 only
            // where white covers a little more than half of the pixel.
            light += p[0] > 150 && p[1] > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 10) << "white digits on the dark blue box";
}

TEST(LastValueTag, FollowsUpdatedAndAppendedPointsOnTheNextFrame) {
    BandFrame frame;
    showLastValueTags(frame);
    plotLine(frame.plotter, kLine);
    const glm::vec4 color = vec(kLineColor);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    TagFrame tag(frame);
    ASSERT_TRUE(tag.tagAt(6.0, color));

    // Replaces the newest value and keeps the count at 20, so the same x range still fits.
    frame.plotter.updateNewestPoint({{values({8.0f})}, {}});
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    EXPECT_TRUE(tag.tagAt(8.0, color)) << "after the update";
    EXPECT_FALSE(tag.tagAt(6.0, color));
    EXPECT_GT(tag.dottedShare(8.0, color), 0.4);

    // Two points are added, so the count becomes 22 and the spacing 1 / 22. A frame is grabbed
    // first, then the view is set for the new count and a second frame is read. The tag must
    // follow the last of the two values, 2.5, not 3.
    frame.plotter.appendPoints({{values({3.0f, 2.5f})}, {}});
    frame.grab();
    frame.setView({-0.5 / 22, 21.5 / 22, 0, 10});
    frame.grab();
    EXPECT_TRUE(tag.tagAt(2.5, color)) << "after the append";
    EXPECT_FALSE(tag.tagAt(8.0, color));
}

TEST(LastValueTag, TrailingNaNPointsAreSkipped) {
    BandFrame frame;
    showLastValueTags(frame);
    // Static because a plain local declared after the frame would be destroyed before it, while
    // the plot still views the array. The newest finite value is the 4 at index 4, and the larger
    // 5 before it must not be taken.
    static const std::vector<float> withGap{2, 3, 4, 5, 4, kNaN, kNaN};
    plotLine(frame.plotter, withGap);
    frame.setView({-0.5 / 7, 6.5 / 7, 0, 10});
    frame.grab();
    EXPECT_TRUE(TagFrame(frame).tagAt(4.0, vec(kLineColor)));
}

TEST(LastValueTag, NoTagWithoutAFiniteValue) {
    BandFrame frame;
    showLastValueTags(frame);
    static const std::vector<float> none{kNaN, kNaN, kNaN};
    plotLine(frame.plotter, none);
    frame.setView({-0.5 / 3, 2.5 / 3, 0, 10});
    frame.grab();
    // Counting rows over the whole strip leaves no place for a stray box, wherever it might have
    // been drawn.
    EXPECT_EQ(TagFrame(frame).tagRows(vec(kLineColor)), 0);
}

TEST(LastValueTag, AValueAboveTheViewIsPinnedToTheBandsTopWithoutALine) {
    BandFrame frame;
    showLastValueTags(frame);
    plotLine(frame.plotter, kLine);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 4});
    frame.grab();
    TagFrame tag(frame);
    // 3.97 lies 0.03 of 4, under one percent of the height, below the top edge. That is close
    // enough to hit the pinned box and leaves some space for the check a few rows higher.
    EXPECT_TRUE(tag.tagAt(3.97, vec(kLineColor))) << "at the top of the band";
    EXPECT_LT(tag.tagRows(vec(kLineColor)), 30);
    // The series crosses this height on its way to 6, so a few coloured pixels are allowed; a
    // dotted line would give about half.
    EXPECT_LT(tag.dottedShare(3.97, vec(kLineColor)), 0.05);
}

TEST(LastValueTag, EachBandShowsItsOwnFirstPlotsTag) {
    BandFrame frame;
    showLastValueTags(frame);
    CandlestickSettings candles;
    candles.upColor = kUpColor;
    candles.downColor = kDownColor;
    frame.plotter.candlestick(kOpenRising, kHigh, kLow, kLine, candles);
    // Creates the second band, which the later calls address as index 1; it must exist before the
    // bars are added to it.
    frame.plotter.addLinkedSubplot(0.4);
    static const std::vector<float> volume = rising(3.0f);
    BarSettings bars;
    bars.color = kBarColor;
    frame.plotter.bar(volume, bars, 1);
    // Each band gets a view of its own, here with the same limits, so 6 and 3 land on rows that
    // depend on the band.
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10}, 0);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10}, 1);
    frame.grab();
    TagFrame top(frame, 0);
    TagFrame bottom(frame, 1);
    EXPECT_TRUE(top.tagAt(6.0, vec(kUpColor)));
    EXPECT_TRUE(bottom.tagAt(3.0, vec(kBarColor)));
    EXPECT_GT(bottom.dottedShare(3.0, vec(kBarColor)), 0.3);
    EXPECT_FALSE(top.tagAt(3.0, vec(kBarColor))) << "the volume's tag stays in its band";
    EXPECT_LT(bottom.tagRows(vec(kBarColor)), 30) << "one tag of the volume's colour";
}

}  // namespace

namespace {

// A tag of the same configs over a band of the first canvas, reading the band
// as its own tag does; made and released with the canvas's context current.
struct TagReading {
    explicit TagReading(const LinkedSubplot& band)
        : font(band),
          tag(band, font.labels(), firstRenderManager().viewport(), firstRenderManager().configs(),
              firstRenderManager().programs(), firstRenderManager().gl()) {}
    ~TagReading() { firstSubplot().canvas->makeCurrent(); }

    BandLabelFont font;
    LastValueTag tag;
};

// The tag's box reaching halfway over a tick label hides the whole label:
// no ink of it shows above or below the box.
TEST(LastValueTag, HidesTheWholeTickLabelItCovers) {
    BandFrame frame;
    showLastValueTags(frame);
    std::vector<float> y = rising(6.0f);
    plotLine(frame.plotter, y);
    frame.setView({-0.5 / 20, 19.5 / 20, 0, 10});
    frame.grab();
    LinkedSubplot& band = frame.band();
    TagReading reading(band);
    const std::optional<LastValueTagPlacement> before = reading.tag.placement();
    ASSERT_TRUE(before.has_value());
    // The tick above the newest value, and a newest value that puts the box's
    // top edge on that tick's middle.
    const double spacing = band.ticks().yTickSpacing;
    const double tick = band.ticks().yTickStart + std::ceil((6.0 - band.ticks().yTickStart) / spacing) * spacing;
    const double pixelsPerUnit = frame.yScale();
    y.back() = static_cast<float>(tick - 0.5 * before->height / pixelsPerUnit);
    frame.grab();
    const std::optional<LastValueTagPlacement> tag = reading.tag.placement();
    ASSERT_TRUE(tag.has_value());
    const int lineHeight = reading.font.labels().lineHeight();
    const double tickRow = band.yScale().pixelsOf(tick, frame.bandHeight());
    ASSERT_TRUE(yLabelMeetsRows(tickRow, lineHeight, tag->bottomRow, tag->bottomRow + tag->height));
    // Rows of the strip above the box where the label would reach, from the top of the frame.
    const glm::vec4 background = firstRenderManager().configs().backgroundColor;
    const int boxTop = frame.frame.height - 1 - static_cast<int>(frame.xAxisMargin()) - (tag->bottomRow + tag->height);
    int ink = 0;
    for (int row = boxTop - lineHeight / 2 - 1; row < boxTop - 1; ++row) {
        for (int column = static_cast<int>(frame.plotWidth()) + 1; column < frame.frame.width; ++column) {
            ink += testing::Value(pixelAt(frame.frame, column, row), IsColor(background)) ? 0 : 1;
        }
    }
    EXPECT_EQ(ink, 0) << "part of the label at " << tick << " shows above the tag";
}

}  // namespace
