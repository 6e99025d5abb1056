/*
 * Tests the indicator calculations in three ways: against values worked out by hand, by feeding
 * the same candles live and in one go and comparing the results, and over a long series where
 * rounding errors could build up. Candles holds the input columns and hands out views of their
 * first points, which is how the live test lets a series grow. NaN stands for a missing input and
 * for an output that has no value, so comparisons test for it separately. The last tests pin the
 * messages for refused settings and the label texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "indicators/IndicatorSeries.h"

namespace {

// A missing input point, a float like the candle columns. kNone is its double counterpart for
// expected outputs.
constexpr float kGap = std::numeric_limits<float>::quiet_NaN();
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct Candles {
    std::vector<float> close;
    std::vector<float> high;
    std::vector<float> low;
    std::vector<float> volume;

    // The spans point into these vectors, so this object must outlive them and its vectors must
    // not be resized meanwhile. An empty column stays empty at any count; for the others count
    // must not exceed their size.
    IndicatorInputs inputs(std::size_t count) const {
        const auto first = [count](const std::vector<float>& v) {
            return std::span<const float>(v.data(), v.empty() ? 0 : count);
        };
        return {first(close), first(high), first(low), first(volume)};
    }
    // Uses the length of close for every column, so each column that is not empty must be at least
    // as long.
    IndicatorInputs inputs() const { return inputs(close.size()); }
};

IndicatorSettings withPeriod(int period) {
    IndicatorSettings settings;
    settings.period = period;
    return settings;
}

IndicatorSettings macdSettings(int fast, int slow, int signal) {
    IndicatorSettings settings;
    settings.fastPeriod = fast;
    settings.slowPeriod = slow;
    settings.signalPeriod = signal;
    return settings;
}

IndicatorSettings bollingerSettings(int period, double stdDevs) {
    IndicatorSettings settings = withPeriod(period);
    settings.stdDevs = stdDevs;
    return settings;
}

// NaN never equals NaN, so it is tested by isnan. A failed size check returns from this helper
// only, before anything is indexed, and the calling loop goes on.
void expectSeries(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(actual[i])) << what << " at " << i << ": " << actual[i];
        } else {
            // The tolerance is relative above 1 but never smaller than 1e-12, so an expected 0, as
            // in the lower Bollinger band, does not demand an exact match.
            EXPECT_NEAR(actual[i], expected[i], 1e-12 * std::max(1.0, std::abs(expected[i]))) << what << " at " << i;
        }
    }
}

struct KnownCase {
    std::string name;
    IndicatorKind kind;
    IndicatorSettings settings;
    Candles candles;
    // Indexed by output first, then by point, with kNone wherever the output has no value.
    std::vector<std::vector<double>> expected;  // one per output
};

std::vector<KnownCase> knownCases() {
    // Used for the plain averages: period 3 has its first full window at index 2, where (1 + 2 +
    // 3) / 3 = 2.
    const Candles rising{{1, 2, 3, 4, 5}, {}, {}, {}};
    // The EMA of period 3 weights the new value by 2 / (3 + 1) = 0.5 and starts from the first
    // value: 2, 3, 4.5, 6.25, with the first two withheld. MACD 1/3/2 subtracts that from the
    // closes, giving 1.5 and 1.75, and its signal moves 2/3 of the way to 5/3.
    const Candles evens{{2, 4, 6, 8}, {}, {}, {}};
    // True ranges are 2, then 5 - 2 = 3, then 4.5 - 1 = 3.5, the last two measured from the
    // previous close. With period 2 the ATR starts at (2 + 3) / 2 = 2.5 and goes on to (2.5 + 3.5)
    // / 2 = 3.
    const Candles bars{{2, 4.5f, 2}, {3, 5, 4}, {1, 4, 1}, {}};
    // Typical prices (high + low + close) / 3 are 2, 4, 4 and 1. From the first point VWAP is 2,
    // then (2 + 12) / 4 = 3.5, nothing at the volume gap, then (14 + 2) / 6. A window of two has
    // no value while it holds the gap.
    const Candles traded{{2, 3, 3, 1}, {3, 6, 6, 1}, {1, 3, 3, 1}, {1, 3, kGap, 2}};
    // Gaps act in two ways: window averages have no value until the gap has left the window, while
    // EMA and ATR repeat their last value. For RSI over 1, 2, 4, 3 the changes are +1, +2, -1:
    // average gain 1.5 and loss 0 give 100, then 0.75 and 0.5 give 60.
    return {
        {"sma", IndicatorKind::sma, withPeriod(3), rising, {{kNone, kNone, 2, 3, 4}}},
        {"sma window with a gap", IndicatorKind::sma, withPeriod(2), {{1, kGap, 3, 4, 5}, {}, {}, {}},
         {{kNone, kNone, kNone, 3.5, 4.5}}},
        {"sma period 1", IndicatorKind::sma, withPeriod(1), rising, {{1, 2, 3, 4, 5}}},
        {"sma longer than the data", IndicatorKind::sma, withPeriod(9), rising,
         {{kNone, kNone, kNone, kNone, kNone}}},
        {"ema", IndicatorKind::ema, withPeriod(3), evens, {{kNone, kNone, 4.5, 6.25}}},
        {"ema skips a gap", IndicatorKind::ema, withPeriod(3), {{2, kGap, 4, 6, kGap}, {}, {}, {}},
         {{kNone, kNone, kNone, 4.5, 4.5}}},
        {"wma", IndicatorKind::wma, withPeriod(3), evens, {{kNone, kNone, 28.0 / 6, 40.0 / 6}}},
        {"wma window with a gap", IndicatorKind::wma, withPeriod(2), {{2, kGap, 4, 6, 8}, {}, {}, {}},
         {{kNone, kNone, kNone, 16.0 / 3, 22.0 / 3}}},
        {"bollinger", IndicatorKind::bollinger, bollingerSettings(2, 2), {{1, 3, 5}, {}, {}, {}},
         {{kNone, 2, 4}, {kNone, 4, 6}, {kNone, 0, 2}}},
        {"bollinger flat", IndicatorKind::bollinger, bollingerSettings(2, 3), {{7, 7, 7}, {}, {}, {}},
         {{kNone, 7, 7}, {kNone, 7, 7}, {kNone, 7, 7}}},
        {"rsi", IndicatorKind::rsi, withPeriod(2), {{1, 2, 4, 3}, {}, {}, {}}, {{kNone, kNone, 100, 60}}},
        {"rsi without movement", IndicatorKind::rsi, withPeriod(2), {{5, 5, 5}, {}, {}, {}}, {{kNone, kNone, 50}}},
        {"rsi skips the changes next to a gap", IndicatorKind::rsi, withPeriod(2),
         {{1, 2, kGap, 4, 3, 5}, {}, {}, {}},
         {{kNone, kNone, kNone, kNone, 100 - 100 / (1 + 0.5 / 0.5), 100 - 100 / (1 + 1.25 / 0.25)}}},
        {"macd", IndicatorKind::macd, macdSettings(1, 3, 2), evens,
         {{kNone, kNone, 1.5, 1.75}, {kNone, kNone, kNone, 1.5 / 3 + 3.5 / 3}, {kNone, kNone, kNone, 1.75 - 5.0 / 3}}},
        {"vwap from the first point", IndicatorKind::vwap, withPeriod(0), traded, {{2, 3.5, kNone, 16.0 / 6}}},
        {"vwap over one point", IndicatorKind::vwap, withPeriod(1), traded, {{2, 4, kNone, 1}}},
        {"vwap over two points", IndicatorKind::vwap, withPeriod(2), traded, {{kNone, 3.5, kNone, kNone}}},
        {"atr", IndicatorKind::atr, withPeriod(2), bars, {{kNone, 2.5, 3}}},
        {"atr skips a gap", IndicatorKind::atr, withPeriod(1), {{2, 4.5f, 2}, {3, kGap, 4}, {1, 4, 1}, {}},
         {{2, 2, 3.5}}},
    };
}

}  // namespace

TEST(IndicatorSeriesTest, KnownValuesWarmUpAndGaps) {
    for (const KnownCase& c : knownCases()) {
        IndicatorSeries series(c.kind, c.settings);
        series.extend(c.candles.inputs());
        // Must hold before the loop, which uses the output number as an index into the expected
        // lists.
        ASSERT_EQ(series.outputCount(), static_cast<int>(c.expected.size())) << c.name;
        for (int o = 0; o < series.outputCount(); ++o) {
            expectSeries(series.output(o), c.expected[static_cast<std::size_t>(o)], c.name + " output " + std::to_string(o));
        }
    }
}

namespace {

// A random walk of daily candles with a few missing closes and volumes.
Candles randomCandles(std::size_t count, unsigned seed) {
    // A fixed seed repeats the same candles within one standard library, but the distributions may
    // differ between libraries. Tests should therefore compare results with each other, not with
    // stored numbers.
    std::mt19937 random(seed);
    std::normal_distribution<double> move(0.0, 1.5);
    std::uniform_real_distribution<double> spread(0.0, 2.0);
    std::uniform_real_distribution<double> traded(100.0, 5000.0);
    Candles candles;
    double price = 1000.0;
    for (std::size_t i = 0; i < count; ++i) {
        price += move(random);
        candles.close.push_back(static_cast<float>(price));
        candles.high.push_back(static_cast<float>(price + spread(random)));
        candles.low.push_back(static_cast<float>(price - spread(random)));
        candles.volume.push_back(static_cast<float>(traded(random)));
    }
    // These indices are written without a check, so count must be at least 212. Two gaps in a row
    // and a single one are both covered.
    for (std::size_t i : {37u, 38u, 211u}) {
        candles.close[i] = kGap;
    }
    candles.volume[150] = kGap;
    return candles;
}

struct LiveCase {
    IndicatorKind kind;
    IndicatorSettings settings;
};

void expectEqualWithin(const IndicatorSeries& live, const IndicatorSeries& whole, const std::string& what) {
    ASSERT_EQ(live.size(), whole.size()) << what;
    for (int o = 0; o < whole.outputCount(); ++o) {
        for (std::size_t i = 0; i < whole.size(); ++i) {
            const double expected = whole.output(o)[i];
            const double actual = live.output(o)[i];
            if (std::isnan(expected)) {
                ASSERT_TRUE(std::isnan(actual)) << what << " output " << o << " at " << i;
            } else {
                // Purely relative, without the floor that expectSeries has: an expected 0 must be
                // matched exactly.
                ASSERT_NEAR(actual, expected, 1e-9 * std::abs(expected)) << what << " output " << o << " at " << i;
            }
        }
    }
}

}  // namespace

// Points arrive one or a few at a time, and the newest candle keeps changing
// before the next one opens, as a live feed delivers them.
TEST(IndicatorSeriesTest, LiveUpdatesEqualTheWholeComputation) {
    const Candles final = randomCandles(600, 7);
    const std::vector<LiveCase> cases = {
        {IndicatorKind::sma, withPeriod(20)},      {IndicatorKind::ema, withPeriod(20)},
        {IndicatorKind::wma, withPeriod(10)},      {IndicatorKind::bollinger, bollingerSettings(20, 2)},
        {IndicatorKind::rsi, withPeriod(14)},      {IndicatorKind::macd, macdSettings(12, 26, 9)},
        {IndicatorKind::vwap, withPeriod(0)},      {IndicatorKind::vwap, withPeriod(30)},
        {IndicatorKind::atr, withPeriod(14)},
    };
    for (const LiveCase& c : cases) {
        const std::string what = indicatorLabel(c.kind, c.settings);
        IndicatorSeries whole(c.kind, c.settings);
        whole.extend(final.inputs());

        // The copy already holds every later candle, but inputs(count) shows the series only the
        // first count of them.
        Candles feed = final;
        IndicatorSeries live(c.kind, c.settings);
        live.extend(feed.inputs(1));
        std::size_t count = 1;
        while (count < final.close.size()) {
            // Starting from 1, count goes 3, 4, 6, 7, 9 and so on, so bursts of two and one
            // alternate. The minimum keeps count from passing the end.
            const std::size_t burst = std::min<std::size_t>(1 + count % 3, final.close.size() - count);
            count += burst;
            // The newest candle first shows other prices, then its final ones.
            const std::size_t newest = count - 1;
            feed.close[newest] = final.close[newest] + 3.0f;
            feed.high[newest] = final.high[newest] + 4.0f;
            feed.volume[newest] = final.volume[newest] / 2;
            live.extend(feed.inputs(count));
            // Replacing the newest point with the same values must change nothing; the second
            // replacement below then has to remove every trace of the provisional prices. A
            // missing close or volume stays NaN throughout, since arithmetic on NaN gives NaN.
            live.replaceNewest(feed.inputs(count));
            feed.close[newest] = final.close[newest];
            feed.high[newest] = final.high[newest];
            feed.volume[newest] = final.volume[newest];
            live.replaceNewest(feed.inputs(count));
        }
        expectEqualWithin(live, whole, what);
    }
}

// A long series far from zero with a small spread: running sums must not
// drift from the window's own sum.
TEST(IndicatorSeriesTest, LongSeriesStayWithinRoundingOfTheWindow) {
    Candles candles;
    for (int i = 0; i < 100000; ++i) {
        // Multiples of 0.25 near 50000 are exact in a float, so the inputs bring in no rounding of
        // their own.
        candles.close.push_back(50000.0f + static_cast<float>(i % 7) * 0.25f);
    }
    IndicatorSeries sma(IndicatorKind::sma, withPeriod(7));
    IndicatorSeries wma(IndicatorKind::wma, withPeriod(7));
    IndicatorSeries bands(IndicatorKind::bollinger, bollingerSettings(7, 2));
    sma.extend(candles.inputs());
    wma.extend(candles.inputs());
    bands.extend(candles.inputs());
    // Any seven closes in a row hold each step 0 to 6 once, so every full window has the same
    // mean, 3 steps above 50000.
    const double mean = 50000.0 + 0.25 * 3;
    const double deviation = 0.25 * 2;  // population deviation of 0..6
    // Index 6 is the first full window and 99999 the last point, where drift would have had the
    // longest time to grow.
    for (std::size_t i : {6u, 1000u, 99999u}) {
        EXPECT_NEAR(sma.output(0)[i], mean, 1e-9 * mean) << i;
        // Upper band minus middle is stdDevs times the deviation, here 2 * 0.5 = 1.
        EXPECT_NEAR(bands.output(1)[i] - bands.output(0)[i], 2 * deviation, 1e-7) << i;
    }
    // The newest point (i % 7 == 6) has the top weight.
    const double newestWeighted = 50000.0 + 0.25 * (1 * 0 + 2 * 1 + 3 * 2 + 4 * 3 + 5 * 4 + 6 * 5 + 7 * 6) / 28.0;
    EXPECT_NEAR(wma.output(0)[99994], newestWeighted, 1e-9 * newestWeighted);
}

TEST(IndicatorSeriesTest, RefusesBadSettings) {
    struct Bad {
        IndicatorKind kind;
        IndicatorSettings settings;
        std::string message;
    };
    // The lowest period allowed depends on the kind: 1 for most, 2 for Bollinger bands and 0 for
    // VWAP, where it means from the first point.
    const std::vector<Bad> cases = {
        {IndicatorKind::sma, withPeriod(0), "Indicator period must lie in 1 to 100000, got 0."},
        {IndicatorKind::ema, withPeriod(-3), "Indicator period must lie in 1 to 100000, got -3."},
        {IndicatorKind::rsi, withPeriod(100001), "Indicator period must lie in 1 to 100000, got 100001."},
        {IndicatorKind::bollinger, withPeriod(1), "Indicator period must lie in 2 to 100000, got 1."},
        {IndicatorKind::bollinger, bollingerSettings(20, 0), "Bollinger stdDevs must be finite and above 0, got 0."},
        {IndicatorKind::bollinger, bollingerSettings(20, kNone), "Bollinger stdDevs must be finite and above 0, got nan."},
        {IndicatorKind::macd, macdSettings(26, 12, 9), "MACD fastPeriod (26) must lie below slowPeriod (12)."},
        {IndicatorKind::macd, macdSettings(12, 26, 0), "Indicator signalPeriod must lie in 1 to 100000, got 0."},
        {IndicatorKind::vwap, withPeriod(-1), "Indicator period must lie in 0 to 100000, got -1."},
        {static_cast<IndicatorKind>(42), withPeriod(5), "Unknown indicator kind 42."},
    };
    for (const Bad& c : cases) {
        try {
            checkIndicatorSettings(c.kind, c.settings);
            // Reached only if the check did not throw. An exception of another type is not caught
            // here and fails the test.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(IndicatorSeriesTest, LabelsNameTheParameters) {
    EXPECT_EQ(indicatorLabel(IndicatorKind::ema, withPeriod(20)), "EMA 20");
    EXPECT_EQ(indicatorLabel(IndicatorKind::bollinger, bollingerSettings(20, 2.5)), "BB 20 2.5");
    EXPECT_EQ(indicatorLabel(IndicatorKind::macd, macdSettings(12, 26, 9)), "MACD 12 26 9");
    // Period 0 leaves the number out of the label.
    EXPECT_EQ(indicatorLabel(IndicatorKind::vwap, withPeriod(0)), "VWAP");
    EXPECT_EQ(indicatorLabel(IndicatorKind::atr, withPeriod(14)), "ATR 14");
}

TEST(IndicatorSeriesTest, OutputLabelsNameTheLines) {
    // Output 0 carries the plain label and the others add a word. The numbering is that of the
    // expected lists in knownCases: middle, upper, lower for the bands and line, signal, histogram
    // for MACD.
    EXPECT_EQ(indicatorOutputLabel(IndicatorKind::bollinger, bollingerSettings(20, 2), 0), "BB 20 2");
    EXPECT_EQ(indicatorOutputLabel(IndicatorKind::bollinger, bollingerSettings(20, 2), 2), "BB 20 2 lower");
    EXPECT_EQ(indicatorOutputLabel(IndicatorKind::macd, macdSettings(12, 26, 9), 1), "MACD 12 26 9 signal");
    EXPECT_EQ(indicatorOutputLabel(IndicatorKind::macd, macdSettings(12, 26, 9), 2), "MACD 12 26 9 histogram");
}
