/*
 * Runs one indicator over a growing price series and keeps its outputs in step with the inputs. A
 * variant holds the calculation for the chosen kind; extend feeds it the points not yet taken in,
 * one at a time and in order, and stores what it writes. The state is copied just before the
 * newest point, so replaceNewest can go back by one point and calculate it again. The constructor
 * does not check the settings, so checkIndicatorSettings has to pass first.
 */
#include "indicators/IndicatorSeries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace {

constexpr int kMaxPeriod = 100000;

int outputCountOf(IndicatorKind kind) {
    // Must match how many elements the kind's step writes, because stepAt sizes the output span
    // from this count.
    return kind == IndicatorKind::bollinger || kind == IndicatorKind::macd ? 3 : 1;
}

void checkPeriod(const char* field, int value, int lowest) {
    if (value < lowest || value > kMaxPeriod) {
        throw std::invalid_argument(
            fmt::format("Indicator {} must lie in {} to {}, got {}.", field, lowest, kMaxPeriod, value));
    }
}

}  // namespace

IndicatorSeries::IndicatorSeries(IndicatorKind kind, const IndicatorSettings& settings)
    : current(makeIndicatorStep(kind, settings)),
      beforeNewest(current),
      outputs(static_cast<std::size_t>(outputCountOf(kind))) {}

void IndicatorSeries::stepAt(const IndicatorInputs& inputs, std::size_t i) {
    std::array<double, 3> values{};
    const std::span<double> out(values.data(), outputs.size());
    std::visit([&](auto& step) { step.step(inputs, i, out); }, current);
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        if (outputs[o].size() == i) {
            outputs[o].push_back(values[o]);
        } else {
            outputs[o][i] = values[o];
        }
    }
}

void IndicatorSeries::extend(const IndicatorInputs& inputs) {
    const std::size_t end = inputs.size();
    for (auto& output : outputs) {
        // Geometric growth: a tick's few points must not copy the whole series.
        if (end > output.capacity()) {
            output.reserve(std::max(end, 2 * output.capacity()));
        }
    }
    for (std::size_t i = size(); i < end; ++i) {
        // The copy has to be taken before stepAt takes in the last point. Growing from 5 to 8
        // points steps 5, 6 and 7 and copies the state between 6 and 7; with nothing new the loop
        // does not run and the earlier copy stays.
        if (i + 1 == end) {
            beforeNewest = current;
        }
        stepAt(inputs, i);
    }
}

void IndicatorSeries::replaceNewest(const IndicatorInputs& inputs) {
    // beforeNewest is left as it is, so the same point can be replaced again and again. stepAt
    // then finds a value stored at this index and overwrites it instead of appending.
    current = beforeNewest;
    stepAt(inputs, size() - 1);
}

void checkIndicatorSettings(IndicatorKind kind, const IndicatorSettings& settings) {
    switch (kind) {
        case IndicatorKind::sma:
        case IndicatorKind::ema:
        case IndicatorKind::wma:
        case IndicatorKind::rsi:
        case IndicatorKind::atr:
            // The window sums take a remainder by the period and the means of RSI and ATR divide
            // by it, so 0 is ruled out.
            checkPeriod("period", settings.period, 1);
            return;
        case IndicatorKind::bollinger:
            checkPeriod("period", settings.period, 2);
            // NaN compares false with 0, so it needs the finiteness test to be caught.
            if (!std::isfinite(settings.stdDevs) || settings.stdDevs <= 0.0) {
                throw std::invalid_argument(
                    fmt::format("Bollinger stdDevs must be finite and above 0, got {}.", settings.stdDevs));
            }
            return;
        case IndicatorKind::macd:
            checkPeriod("fastPeriod", settings.fastPeriod, 1);
            checkPeriod("slowPeriod", settings.slowPeriod, 1);
            checkPeriod("signalPeriod", settings.signalPeriod, 1);
            if (settings.fastPeriod >= settings.slowPeriod) {
                throw std::invalid_argument(fmt::format("MACD fastPeriod ({}) must lie below slowPeriod ({}).",
                                                        settings.fastPeriod, settings.slowPeriod));
            }
            return;
        case IndicatorKind::vwap:
            // 0 is a valid choice here: it selects running totals from the first point on instead
            // of a window.
            checkPeriod("period", settings.period, 0);
            return;
    }
    throw std::invalid_argument(fmt::format("Unknown indicator kind {}.", static_cast<int>(kind)));
}

std::string indicatorLabel(IndicatorKind kind, const IndicatorSettings& settings) {
    switch (kind) {
        case IndicatorKind::sma:
            return fmt::format("SMA {}", settings.period);
        case IndicatorKind::ema:
            return fmt::format("EMA {}", settings.period);
        case IndicatorKind::wma:
            return fmt::format("WMA {}", settings.period);
        case IndicatorKind::bollinger:
            return fmt::format("BB {} {}", settings.period, settings.stdDevs);
        case IndicatorKind::rsi:
            return fmt::format("RSI {}", settings.period);
        case IndicatorKind::macd:
            return fmt::format("MACD {} {} {}", settings.fastPeriod, settings.slowPeriod, settings.signalPeriod);
        case IndicatorKind::vwap:
            return settings.period == 0 ? std::string("VWAP") : fmt::format("VWAP {}", settings.period);
        case IndicatorKind::atr:
            break;
    }
    return fmt::format("ATR {}", settings.period);
}

std::string indicatorOutputLabel(IndicatorKind kind, const IndicatorSettings& settings, int output) {
    const std::string label = indicatorLabel(kind, settings);
    if (output == 0) {
        return label;
    }
    static constexpr std::array<const char*, 2> kBandNames{"upper", "lower"};
    static constexpr std::array<const char*, 2> kMacdNames{"signal", "histogram"};
    const auto& names = kind == IndicatorKind::macd ? kMacdNames : kBandNames;
    // Output 0 has returned already, so the names start at output 1: MACD output 2 reads
    // names.at(1), "histogram". An output outside 0 to 2 makes at() throw std::out_of_range.
    return label + " " + names.at(static_cast<std::size_t>(output - 1));
}

bool indicatorNeedsCandles(IndicatorKind kind) { return kind == IndicatorKind::vwap || kind == IndicatorKind::atr; }
