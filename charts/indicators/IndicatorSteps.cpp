/*
 * Calculates the indicators point by point, each step class carrying its own window sums, means or
 * totals from one call to the next. makeIndicatorStep picks the class for a kind, and the caller
 * then steps it through the points in order, since a skipped or repeated point would corrupt the
 * running state. Missing inputs travel as NaN: the window-based steps count them and give no value
 * while one is inside the window, and the others pass them on to their means or leave them out of
 * their totals.
 */
#include "indicators/IndicatorSteps.h"

#include <algorithm>
#include <cmath>

using indicator_detail::kMissing;
using indicator_detail::present;

namespace {

// A period of 9 gives 2 / 10 = 0.2, and a period of 1 gives 1. RSI and ATR use 1 / period instead,
// which reacts more slowly for the same period above 1.
double smoothingOfSpan(int period) { return 2.0 / (period + 1.0); }

auto closeAt(const IndicatorInputs& in) {
    // The reader refers to the inputs rather than copying them, so it must not outlive them.
    return [&in](std::size_t j) { return present(in.close[j]); };
}

double typicalPrice(const IndicatorInputs& in, std::size_t j) {
    return (present(in.high[j]) + present(in.low[j]) + present(in.close[j])) / 3.0;
}

// Missing when any of its parts is.
double typicalPriceVolume(const IndicatorInputs& in, std::size_t j) {
    return typicalPrice(in, j) * present(in.volume[j]);
}

// Leaves out the volume of a point without a typical price, so that the divisor covers the same
// points as the price-volume sum.
double volumeWhereTraded(const IndicatorInputs& in, std::size_t j) {
    return std::isnan(typicalPrice(in, j)) ? kMissing : present(in.volume[j]);
}

}  // namespace

SmaStep::SmaStep(const IndicatorSettings& settings) : window(static_cast<std::size_t>(settings.period)) {}

void SmaStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    window.add(i, closeAt(in));
    out[0] = window.complete(i) ? window.sum() / static_cast<double>(window.size()) : kMissing;
}

EmaStep::EmaStep(const IndicatorSettings& settings) : mean(smoothingOfSpan(settings.period), settings.period) {}

void EmaStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    out[0] = mean.add(present(in.close[i]));
}

WmaStep::WmaStep(const IndicatorSettings& settings) : window(static_cast<std::size_t>(settings.period)) {}

// With period 3 and closes 1, 2, 3, 4 the weighted sum runs 3, 8, 14. The fourth point adds 3 * 4
// and takes off the old window's sum of 6, giving 20 = 1 * 2 + 2 * 3 + 3 * 4, and the output is 20
// / 6. window.sum() must therefore be read before window.add moves the window on.
void WmaStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    const auto n = static_cast<double>(window.size());
    const double x = present(in.close[i]);
    // Every weight drops by one as the window moves: the old window's sum
    // leaves, the new value comes in at the top weight.
    weighted += (std::isnan(x) ? 0.0 : n * x) - window.sum();
    window.add(i, closeAt(in));
    // Summed afresh once per period, at the same points as the window's own total, so rounding
    // errors do not pile up. The first time is at i = period - 1, so i - k never goes below 0.
    if ((i + 1) % window.size() == 0) {
        weighted = 0.0;
        for (std::size_t k = 0; k < window.size(); ++k) {
            const double value = present(in.close[i - k]);
            weighted += std::isnan(value) ? 0.0 : (n - static_cast<double>(k)) * value;
        }
    }
    out[0] = window.complete(i) ? weighted / (n * (n + 1.0) / 2.0) : kMissing;
}

BollingerStep::BollingerStep(const IndicatorSettings& settings)
    : window(static_cast<std::size_t>(settings.period)), stdDevs(settings.stdDevs) {}

void BollingerStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    window.add(i, closeAt(in));
    if (!window.complete(i)) {
        std::fill(out.begin(), out.end(), kMissing);
        return;
    }
    const auto n = static_cast<double>(window.size());
    const double mean = window.sum() / n;
    // Two passes rather than a running sum of squares, which cancels
    // catastrophically for prices far from zero with small spread.
    double squares = 0.0;
    for (std::size_t j = i + 1 - window.size(); j <= i; ++j) {
        // The window is complete here, so each close in it is present and can be read directly.
        const double deviation = in.close[j] - mean;
        squares += deviation * deviation;
    }
    // Divides by n, not n - 1. Closes 1 and 3 with stdDevs 2 have mean 2 and deviation 1, so the
    // bands lie at 4 and 0.
    const double width = stdDevs * std::sqrt(squares / n);
    out[0] = mean;
    out[1] = mean + width;
    out[2] = mean - width;
}

RsiStep::RsiStep(const IndicatorSettings& settings)
    : gains(1.0 / settings.period, settings.period), losses(1.0 / settings.period, settings.period) {}

void RsiStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    // The first point has no earlier close, so both means are given a missing value for it.
    const double change = i == 0 ? kMissing : present(in.close[i]) - present(in.close[i - 1]);
    const double gain = gains.add(std::isnan(change) ? kMissing : std::max(change, 0.0));
    const double loss = losses.add(std::isnan(change) ? kMissing : std::max(-change, 0.0));
    if (std::isnan(gain) || std::isnan(loss)) {
        out[0] = kMissing;
    } else if (loss == 0.0) {
        // Kept apart because the ratio below would divide by zero. With a gain of 3 and a loss of
        // 1 that formula gives 100 - 100 / 4 = 75.
        out[0] = gain == 0.0 ? 50.0 : 100.0;
    } else {
        out[0] = 100.0 - 100.0 / (1.0 + gain / loss);
    }
}

MacdStep::MacdStep(const IndicatorSettings& settings)
    : fast(smoothingOfSpan(settings.fastPeriod), settings.fastPeriod),
      slow(smoothingOfSpan(settings.slowPeriod), settings.slowPeriod),
      signal(smoothingOfSpan(settings.signalPeriod), settings.signalPeriod) {}

void MacdStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    const double x = present(in.close[i]);
    const double line = fast.add(x) - slow.add(x);
    // The signal averages the line, not the closes, so the line's missing values are handed on to
    // it.
    const double signalValue = signal.add(line);
    out[0] = line;
    out[1] = signalValue;
    out[2] = line - signalValue;
}

// The windows get at least 1 because a WindowSum of size 0 would take a remainder by zero. With
// period 0 they stay unused and the totals do the work.
VwapStep::VwapStep(const IndicatorSettings& settings)
    : period(static_cast<std::size_t>(settings.period)),
      priceVolume(std::max<std::size_t>(period, 1)),
      volume(std::max<std::size_t>(period, 1)) {}

void VwapStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    if (period > 0) {
        priceVolume.add(i, [&in](std::size_t j) { return typicalPriceVolume(in, j); });
        volume.add(i, [&in](std::size_t j) { return volumeWhereTraded(in, j); });
        // Typical prices 10 and 12 with volumes 1 and 3 give 46 / 4 = 11.5. A window without
        // volume has no average.
        const bool defined = priceVolume.complete(i) && volume.complete(i) && volume.sum() != 0.0;
        out[0] = defined ? priceVolume.sum() / volume.sum() : kMissing;
        return;
    }
    const double tradedValue = typicalPriceVolume(in, i);
    // A gap blanks only its own point and leaves the totals alone, whereas in the windowed case it
    // blanks the output until it has left the window.
    if (std::isnan(tradedValue)) {
        out[0] = kMissing;
        return;
    }
    totalPriceVolume += tradedValue;
    totalVolume += present(in.volume[i]);
    out[0] = totalVolume != 0.0 ? totalPriceVolume / totalVolume : kMissing;
}

AtrStep::AtrStep(const IndicatorSettings& settings) : mean(1.0 / settings.period, settings.period) {}

void AtrStep::step(const IndicatorInputs& in, std::size_t i, std::span<double> out) {
    const double high = present(in.high[i]);
    const double low = present(in.low[i]);
    double range = high - low;
    const double previousClose = i == 0 ? kMissing : present(in.close[i - 1]);
    // Without a previous close the day's own range is the true range.
    if (!std::isnan(range) && !std::isnan(previousClose)) {
        // Counts a jump from the previous close: high 10, low 8 and previous close 12 give max(2,
        // 2, 4) = 4.
        range = std::max({range, std::abs(high - previousClose), std::abs(low - previousClose)});
    }
    out[0] = mean.add(range);
}

IndicatorStep makeIndicatorStep(IndicatorKind kind, const IndicatorSettings& settings) {
    switch (kind) {
        case IndicatorKind::sma:
            return SmaStep(settings);
        case IndicatorKind::ema:
            return EmaStep(settings);
        case IndicatorKind::wma:
            return WmaStep(settings);
        case IndicatorKind::bollinger:
            return BollingerStep(settings);
        case IndicatorKind::rsi:
            return RsiStep(settings);
        case IndicatorKind::macd:
            return MacdStep(settings);
        case IndicatorKind::vwap:
            return VwapStep(settings);
        case IndicatorKind::atr:
            break;
    }
    return AtrStep(settings);
}
