/*
 * Checks indicators by their numbers, by the plots and legend entries they add, and by rendered
 * pixels. An indicator() call returns an id, which indicatorValues() takes together with an output
 * number, as Bollinger bands and MACD have three outputs. Live data arrives through
 * appendPoints(), which adds a point, and updateNewestPoint(), which replaces the last one; values
 * and plots must follow both. The helpers build repeatable prices, so two charts can be compared
 * value by value.
 */
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "overlays/Legend.h"
#include "plots/OneValueData.h"
#include "support/BandFrame.h"
#include "support/ExpectThrown.h"
#include "support/PlotterWidgets.h"

namespace {

// One live point for one plot: candle() fills the four price fields, while values() fills the
// fifth, which line and bar plots read. A live call lists these in the order of the chart's plots.
LivePlotValues candle(float open, float high, float low, float close) { return {{open}, {high}, {low}, {close}, {}}; }
LivePlotValues values(std::vector<float> y) { return {{}, {}, {}, {}, std::move(y)}; }

IndicatorSettings period(int p) {
    IndicatorSettings settings;
    settings.period = p;
    return settings;
}

// The period is 0, which a moving average refuses, but a VWAP is accepted with it. The volume
// index counts plots through the bands, so 1 can name a bar plot in the lower band.
IndicatorSettings vwapOf(int volumePlotIdx) {
    IndicatorSettings settings;
    settings.period = 0;
    settings.volumePlotIdx = volumePlotIdx;
    return settings;
}

// Five series that must stay equally long; add() extends them together.
struct Prices {
    std::vector<float> open, high, low, close, volume;

    void add(float o, float h, float l, float c, float v) {
        open.push_back(o);
        high.push_back(h);
        low.push_back(l);
        close.push_back(c);
        volume.push_back(v);
    }
};

// A sine of height 10 around 100 on a slope of 0.1 per point, with nothing random, so equal counts
// give equal series. Index 0 has open 99.5, high 101.5, low 98, close 100 and volume 1000. The low
// and high always enclose open and close.
Prices wavyPrices(int count) {
    Prices prices;
    for (int i = 0; i < count; ++i) {
        const float c = 100.0f + 10.0f * std::sin(0.3f * static_cast<float>(i)) + 0.1f * static_cast<float>(i);
        prices.add(c - 0.5f, c + 1.5f, c - 2.0f, c, 1000.0f + 37.0f * static_cast<float>(i % 11));
    }
    return prices;
}

// Candles on the top band, their volume below, and every kind of indicator.
std::vector<int> chartWithEveryIndicator(Plotter& plotter, Prices& prices) {
    // The order of these plots fixes their numbers: the candles are source 0 and the volume is 1,
    // which vwapOf(1) relies on below.
    plotter.candlestick(prices.open, prices.high, prices.low, prices.close);
    plotter.addLinkedSubplot(0.25);
    plotter.bar(prices.volume, std::nullopt, std::nullopt, 1);
    IndicatorSettings bands = period(20);
    bands.stdDevs = 2.5;
    // The ids come back in the order written, since a braced list is evaluated from left to right.
    // The live test keeps a list of output counts in this same order, so a change here needs one
    // there. The two trailing numbers are the source plot and the band to draw in.
    return {plotter.indicator(IndicatorKind::sma, period(10)),
            plotter.indicator(IndicatorKind::ema, period(10)),
            plotter.indicator(IndicatorKind::wma, period(10)),
            plotter.indicator(IndicatorKind::bollinger, bands),
            plotter.indicator(IndicatorKind::rsi, period(14), 0, 1),
            plotter.indicator(IndicatorKind::macd, IndicatorSettings{}, 0, 1),
            plotter.indicator(IndicatorKind::vwap, vwapOf(1)),
            plotter.indicator(IndicatorKind::atr, period(14), 0, 1)};
}

// Counts the plots that indicators add as well as the caller's own, which is how the tests see
// that a refused call added none.
int plotsIn(std::size_t band) {
    return static_cast<int>(firstRenderManager().bands().at(band)->plots().plots.size());
}

}  // namespace

// One chart starts with 60 points and receives 20 live, the other gets all 80 at once. Both must
// end with the same values for each output.
TEST(IndicatorCalls, LiveUpdatesEqualAnIndicatorOfTheWholeSeries) {
    Prices whole = wavyPrices(80);
    Prices first = whole;
    // Cuts the copies to the starting length; the full series stays in whole as the source of the
    // live points.
    for (auto* series : {&first.open, &first.high, &first.low, &first.close, &first.volume}) {
        series->resize(60);
    }
    Plotter live;
    const std::vector<int> ids = chartWithEveryIndicator(live, first);
    for (std::size_t i = 60; i < whole.close.size(); ++i) {
        // The candle opens at other prices, then closes at its own.
        live.appendPoints({{candle(whole.open[i], whole.high[i] + 5, whole.low[i], whole.close[i] + 3),
                            values({whole.volume[i] * 2})}});
        // Replaces the provisional point, whose high was 5 and close 3 too large and whose volume
        // was doubled. An indicator that kept any of that in a running sum or average would differ
        // from the fresh one from here on.
        live.updateNewestPoint({{candle(whole.open[i], whole.high[i], whole.low[i], whole.close[i]),
                                 values({whole.volume[i]})}});
    }
    // Outputs per indicator in the order of the ids: three for Bollinger and for MACD, one for the
    // others, 12 series in total.
    const std::vector<int> outputs = {1, 1, 1, 3, 1, 3, 1, 1};
    std::vector<std::vector<double>> liveValues;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        for (int o = 0; o < outputs[k]; ++o) {
            liveValues.push_back(live.indicatorValues(ids[k], o));
        }
    }

    Plotter fresh;
    const std::vector<int> freshIds = chartWithEveryIndicator(fresh, whole);
    // liveValues is flat, by indicator and then by output. This counter walks it in the same
    // nested order, so both loops must keep matching.
    std::size_t next = 0;
    for (std::size_t k = 0; k < freshIds.size(); ++k) {
        for (int o = 0; o < outputs[k]; ++o) {
            const std::vector<double> expected = fresh.indicatorValues(freshIds[k], o);
            const std::vector<double>& actual = liveValues[next++];
            // Stops on a wrong length, as the loop below indexes the live values by the positions
            // of the expected ones.
            ASSERT_EQ(actual.size(), whole.close.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // The first points, before a period is full, are NaN. NaN equals nothing, itself
                // included, so both sides are tested for it.
                if (std::isnan(expected[i])) {
                    EXPECT_TRUE(std::isnan(actual[i])) << k << "/" << o << " at " << i;
                } else {
                    // The tolerance is relative: an expected 100 allows a difference of 1e-7, and
                    // an expected 0 allows none.
                    EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::abs(expected[i])) << k << "/" << o << " at " << i;
                }
            }
        }
    }
}

// What the plots draw follows the indicator's values after live points.
TEST(IndicatorCalls, ThePlotsDrawTheValuesAfterLivePoints) {
    std::vector<float> y = {1, 2, 3, 4};
    Plotter plotter;
    plotter.line(y);
    const int id = plotter.indicator(IndicatorKind::sma, period(2));
    // With period 2 the appended 7 gives (4 + 7) / 2 = 5.5; the update to 6 must turn that into (4
    // + 6) / 2 = 5.
    plotter.appendPoints({{values({7})}});
    plotter.updateNewestPoint({{values({6})}});
    const std::vector<double> sma = plotter.indicatorValues(id);
    // The first value has no predecessor to average with. It is checked apart, because a NaN would
    // make the vector comparison fail.
    EXPECT_TRUE(std::isnan(sma[0]));
    EXPECT_EQ(std::vector<double>(sma.begin() + 1, sma.end()), (std::vector<double>{1.5, 2.5, 3.5, 5}));
    // Plot 0 is the caller's line and plot 1 the indicator's. The static_cast is unchecked and
    // relies on that plot holding one value per point.
    const auto& drawn = firstRenderManager().bands().front()->plots().plots.at(1);
    const StdPtrVector<float>& points = static_cast<const OneValueData*>(drawn->getPlotData())->getYData();
    ASSERT_EQ(points.size, 5u);
    EXPECT_EQ(points[4], 5.0f);
    EXPECT_EQ(drawn->derivedName(), std::optional<std::string>("SMA 2"));
}

TEST(IndicatorCalls, RefusedCallsThrowClearMessagesAndAddNothing) {
    Prices prices = wavyPrices(30);
    Plotter plotter;
    // Made before any plot exists, so there is no source to compute from.
    expectThrown([&] { plotter.indicator(IndicatorKind::sma, period(5)); }, Thrown::invalidArgument,
                 "The active subplot has no line, bar, candlestick or area plot to compute an indicator of.");
    // A line in the top band and a bar in the lower one: source plots 0 and 1 are valid, while 2
    // and -1 lie just outside.
    plotter.line(prices.close);
    plotter.addLinkedSubplot(0.3);
    plotter.bar(prices.volume, std::nullopt, std::nullopt, 1);
    IndicatorSettings badMacd;
    // 30 is above the slow period's default of 26, the order that MACD refuses.
    badMacd.fastPeriod = 30;
    struct Refused {
        std::function<void()> call;
        std::string message;
    };
    // The ATR case fails because plot 0 is a line without highs and lows. The last case expects a
    // count of 0 indicators, so it also shows that the refused calls before it registered none.
    const std::vector<Refused> cases = {
        {[&] { plotter.indicator(IndicatorKind::ema, period(0)); }, "Indicator period must lie in 1 to 100000, got 0."},
        {[&] { plotter.indicator(IndicatorKind::macd, badMacd); }, "MACD fastPeriod (30) must lie below slowPeriod (26)."},
        {[&] { plotter.indicator(IndicatorKind::sma, period(5), 2); },
         "sourcePlotIdx 2 is out of range: the subplot has 2 line, bar, candlestick or area plots, numbered from 0."},
        {[&] { plotter.indicator(IndicatorKind::sma, period(5), -1); },
         "sourcePlotIdx -1 is out of range: the subplot has 2 line, bar, candlestick or area plots, numbered from 0."},
        {[&] { plotter.indicator(IndicatorKind::atr, period(5)); },
         "ATR 5 needs the high and low of a candlestick plot: plot 0 is a line."},
        {[&] { plotter.indicator(IndicatorKind::sma, period(5), 0, 2); },
         "linkedSubplotIdx: 2is larger than the number of plots: 2"},
        {[&] { plotter.indicatorValues(0); }, "No indicator 0 in the active subplot, which has 0."},
    };
    for (const Refused& c : cases) {
        expectThrown(c.call, Thrown::invalidArgument, c.message);
    }
    EXPECT_EQ(plotsIn(0), 1);
    EXPECT_EQ(plotsIn(1), 1);

    // The id is 0 although several calls failed before, so refusals use up no ids. The three
    // Bollinger outputs bring the top band from one plot to four.
    const int id = plotter.indicator(IndicatorKind::bollinger, period(5));
    expectThrown([&] { plotter.indicatorValues(id, 3); }, Thrown::invalidArgument,
                 "Indicator 0 has outputs 0 to 2, not 3.");
    EXPECT_EQ(plotsIn(0), 4);
}

TEST(IndicatorCalls, VwapTakesItsVolumeFromALineOrBarPlot) {
    Prices prices = wavyPrices(30);
    Plotter plotter;
    // The candles alone offer no volume: plot 0 is of the wrong kind and -1 names nothing. Adding
    // the line below creates plot 1, and the same kind of call then succeeds.
    plotter.candlestick(prices.open, prices.high, prices.low, prices.close);
    expectThrown([&] { plotter.indicator(IndicatorKind::vwap, vwapOf(0)); }, Thrown::invalidArgument,
                 "VWAP takes its volume from a line, bar or area plot: plot 0 is a candlestick.");
    expectThrown([&] { plotter.indicator(IndicatorKind::vwap, vwapOf(-1)); }, Thrown::invalidArgument,
                 "volumePlotIdx -1 is out of range: the subplot has 1 line, bar, candlestick or area plots, numbered from 0.");
    plotter.line(prices.volume);
    const int id = plotter.indicator(IndicatorKind::vwap, vwapOf(1));
    // At the first point the volume cancels out, which leaves the typical price: (101.5 + 98 +
    // 100) / 3, about 99.83. The cast makes the sum run in double, in keeping with the narrow
    // tolerance.
    const double typical = (prices.high[0] + static_cast<double>(prices.low[0]) + prices.close[0]) / 3.0;
    EXPECT_NEAR(plotter.indicatorValues(id)[0], typical, 1e-12 * typical);
}

// The caller labels their own plots; the indicators bring their names.
TEST(IndicatorCalls, TheLegendListsIndicatorsByName) {
    std::vector<float> y = {1, 2, 3, 4, 5, 6};
    Plotter plotter;
    plotter.line(y);
    // Set while the chart has one plot, so one label is enough. The indicators added later must
    // extend this legend with names of their own.
    plotter.setLegend({"Close"});
    plotter.indicator(IndicatorKind::ema, period(3));
    IndicatorSettings bands = period(3);
    plotter.indicator(IndicatorKind::bollinger, bands);
    // The legend is built when a frame is drawn, so it can be read only after this.
    plotter._grabFrameBuffer(0, 0);
    const Legend& legend = *firstRenderManager().bands().front()->shownLegend();
    std::vector<std::string> labels;
    for (const LegendItemGlm& item : legend.getItems()) {
        labels.push_back(item.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Close", "EMA 3", "BB 3 2", "BB 3 2 upper", "BB 3 2 lower"}));
}

// An oscillator in a band of its own, with its guide lines.
TEST(IndicatorCalls, RsiIsDrawnInTheBandGivenWithItsGuides) {
    // A series that only rises has no losses, so its RSI stands at 100 once the period is full.
    std::vector<float> rising(20);
    for (std::size_t i = 0; i < rising.size(); ++i) {
        rising[i] = static_cast<float>(i);
    }
    BandFrame chart;
    chart.plotter.line(rising);
    chart.plotter.addLinkedSubplot(0.4);
    chart.plotter.indicator(IndicatorKind::rsi, period(2), 0, 1);
    // The view of band 1 reaches 110, which keeps the line at 100 clear of the band's edge. The x
    // range 0 to 1 holds the whole series.
    chart.setView({0.0, 1.0, 0.0, 110.0}, 1);
    chart.grab();
    const glm::vec4 purple{0.56f, 0.27f, 0.68f, 1.0f};
    const glm::vec4 guide{0.62f, 0.62f, 0.62f, 1.0f};
    // The x of a point is its index over the number of points, here index 10 of 20.
    const double x = 10.0 / 20.0;
    EXPECT_TRUE(colorNear(chart, x, 100.0, purple, 2, 1));
    EXPECT_TRUE(colorNear(chart, x, 70.0, guide, 1, 1));
    EXPECT_TRUE(colorNear(chart, x, 30.0, guide, 1, 1));
    // No purple midway between the guides shows that the line is at 100 and not simply everywhere.
    EXPECT_FALSE(colorNear(chart, x, 50.0, purple, 2, 1));
}

// Averages over the prices must tell apart in the chart and in the legend,
// of one kind or of two that start at one colour (SMA orange, as the second
// EMA would be); the first of each kind keeps the kind's own colour.
TEST(IndicatorCalls, IndicatorsOfABandTakeColoursOfTheirOwn) {
    std::vector<float> y = {1, 2, 3, 4, 5, 6};
    Plotter plotter;
    plotter.line(y);
    plotter.addLinkedSubplot(0.3);
    plotter.indicator(IndicatorKind::ema, period(2));
    plotter.indicator(IndicatorKind::sma, period(2));
    plotter.indicator(IndicatorKind::ema, period(3));
    plotter.indicator(IndicatorKind::sma, period(3));
    plotter.indicator(IndicatorKind::ema, period(4), 0, 1);  // another band starts afresh
    plotter._grabFrameBuffer(0, 0);
    // Pairs each legend label with its colour, so a failed comparison names the indicator
    // concerned.
    const auto swatchesOf = [](std::size_t band) {
        std::vector<std::pair<std::string, glm::vec4>> swatches;
        for (const LegendItemGlm& item : firstRenderManager().bands().at(band)->shownLegend()->getItems()) {
            swatches.emplace_back(item.label, item.leftColor);
        }
        return swatches;
    };
    const auto top = swatchesOf(0);
    // Four entries for five plots: the price line was given no label and does not appear.
    ASSERT_EQ(top.size(), 4u);
    const glm::vec4 blue{0.16f, 0.50f, 0.73f, 1.0f};
    const glm::vec4 orange{0.96f, 0.62f, 0.04f, 1.0f};
    EXPECT_EQ(top[0], std::make_pair(std::string("EMA 2"), blue));
    EXPECT_EQ(top[1], std::make_pair(std::string("SMA 2"), orange));
    // Compares each pair once, six pairs for four entries.
    for (std::size_t i = 0; i < top.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(top[i].second, top[j].second) << top[i].first << " and " << top[j].first;
        }
    }
    // The first EMA of band 1 is blue again, although EMA 2 in the top band already has that
    // colour.
    EXPECT_EQ(swatchesOf(1), (std::vector<std::pair<std::string, glm::vec4>>{{"EMA 4", blue}}));
}

// MACD's histogram stands as bars from zero, beside its two lines.
TEST(IndicatorCalls, MacdDrawsItsHistogramAsBars) {
    Prices prices = wavyPrices(60);
    BandFrame chart;
    chart.plotter.candlestick(prices.open, prices.high, prices.low, prices.close);
    chart.plotter.addLinkedSubplot(0.4);
    const int id = chart.plotter.indicator(IndicatorKind::macd, IndicatorSettings{}, 0, 1);
    // Band 1 holds nothing but MACD's plots, so their positions match its output numbers: 0 and 1
    // are the lines, 2 is the histogram.
    const auto& plots = chart.band(1).plots().plots;
    std::vector<std::string> kinds;
    for (const auto& plot : plots) {
        kinds.emplace_back(plot->kind().name);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"line", "line", "bar"}));
    EXPECT_EQ(plots.at(2)->derivedName(), std::optional<std::string>("MACD 12 26 9 histogram"));

    const std::vector<double> histogram = chart.plotter.indicatorValues(id, 2);
    // Index 0 may itself be NaN, and comparisons with NaN are false. Without the test of the
    // current tallest, the search would never leave it. If there were no number at all, the
    // assertion on the height would fail.
    std::size_t tallest = 0;
    for (std::size_t i = 0; i < histogram.size(); ++i) {
        if (!std::isnan(histogram[i]) && (std::isnan(histogram[tallest]) || std::abs(histogram[i]) > std::abs(histogram[tallest]))) {
            tallest = i;
        }
    }
    const double height = histogram[tallest];
    ASSERT_GT(std::abs(height), 0.1);
    // The view is symmetrical about zero, so the bar covers half of its side whichever sign it
    // has. For a height of -0.8 the view is -1.6 to 1.6, with probes at -0.4 inside the bar and at
    // 0.4 opposite it.
    chart.setView({0.0, 1.0, -2.0 * std::abs(height), 2.0 * std::abs(height)}, 1);
    chart.grab();
    const glm::vec4 bars{0.55f, 0.64f, 0.72f, 1.0f};
    const double x = static_cast<double>(tallest) / static_cast<double>(histogram.size());
    EXPECT_TRUE(colorNear(chart, x, height / 2, bars, 1, 1)) << "inside the bar";
    EXPECT_FALSE(colorNear(chart, x, -height / 2, bars, 1, 1)) << "on the other side of zero";
}

// Bollinger bands wash the space between the upper and lower lines in the
// bands' colour, faintly, and leave the band's background beyond them; the
// wash follows the lines as points arrive.
TEST(IndicatorCalls, BollingerFillsBetweenItsUpperAndLowerLines) {
    Prices prices = wavyPrices(60);
    BandFrame chart;
    chart.plotter.line(prices.close);
    chart.plotter.addLinkedSubplot(0.5);
    const int id = chart.plotter.indicator(IndicatorKind::bollinger, period(5), 0, 1);
    const glm::vec4 background = chart.configs().backgroundColor;
    // The colour is first lightened, 45 parts to 55 of white: red becomes 0.45 * 0.16 + 0.55 =
    // 0.622.
    const glm::vec4 shade = 0.45f * glm::vec4{0.16f, 0.50f, 0.73f, 1.0f} + 0.55f * glm::vec4(1.0f);
    // A quarter of the shade over the background, made opaque for the comparison. On white, red
    // would be 0.75 + 0.25 * 0.622 = 0.9055.
    const glm::vec4 wash{glm::vec3(glm::mix(background, shade, 0.25f)), 1.0f};

    // Takes the point count as well as the index, because the x of a point changes when the series
    // grows.
    const auto expectWashedBetweenTheLinesAt = [&](std::size_t i, std::size_t count) {
        const std::vector<double> upper = chart.plotter.indicatorValues(id, 1);
        const std::vector<double> lower = chart.plotter.indicatorValues(id, 2);
        const double gap = upper.at(i) - lower.at(i);
        // A narrow gap would put the probes on the lines themselves. A fatal assertion leaves just
        // this lambda, not the test.
        ASSERT_GT(gap, 1.0);
        // With lines at 100 and 110 the view is 80 to 130. The probes at 108 and 102 lie between
        // the lines but off the middle one at 105, and those at 120 and 90 lie outside.
        chart.setView({0.0, 1.0, lower[i] - 2.0 * gap, upper[i] + 2.0 * gap}, 1);
        chart.grab();
        const double x = static_cast<double>(i) / static_cast<double>(count);
        EXPECT_TRUE(colorNear(chart, x, upper[i] - 0.2 * gap, wash, 0, 1)) << "between the lines at " << i;
        EXPECT_TRUE(colorNear(chart, x, lower[i] + 0.2 * gap, wash, 0, 1)) << "between the lines at " << i;
        EXPECT_TRUE(colorNear(chart, x, upper[i] + gap, background, 0, 1)) << "above the upper line at " << i;
        EXPECT_TRUE(colorNear(chart, x, lower[i] - gap, background, 0, 1)) << "below the lower line at " << i;
    };
    expectWashedBetweenTheLinesAt(40, 60);

    // A jump widens the newest band: the wash reaches the new lines.
    chart.plotter.appendPoints({{values({160.0f})}, {}});
    chart.grab();
    expectWashedBetweenTheLinesAt(60, 61);
}
