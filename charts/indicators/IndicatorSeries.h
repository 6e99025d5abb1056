#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/PlotterSettings.h"
#include "indicators/IndicatorInputs.h"
#include "indicators/IndicatorSteps.h"

// An indicator's outputs over a growing series, in double. New points cost
// O(1) each (O(period) for the bollinger bands' deviation and for a window's
// periodic re-summation); replacing the newest point restarts from the state
// kept before it, so live updates give exactly what a computation of the
// whole series gives.
class IndicatorSeries {
public:
    // The settings have been checked (checkIndicatorSettings).
    IndicatorSeries(IndicatorKind kind, const IndicatorSettings& settings);

    // 3 for bollinger (middle, upper, lower) and macd (line, signal,
    // histogram), else 1.
    int outputCount() const { return static_cast<int>(outputs.size()); }
    const std::vector<double>& output(int index) const { return outputs.at(static_cast<std::size_t>(index)); }
    std::size_t size() const { return outputs.front().size(); }

    // Computes the points the inputs have beyond size().
    void extend(const IndicatorInputs& inputs);
    // Computes the newest point again after it changed; the inputs have
    // size() points, at least one.
    void replaceNewest(const IndicatorInputs& inputs);

private:
    void stepAt(const IndicatorInputs& inputs, std::size_t i);

    IndicatorStep current;
    // The state before the newest point was taken in.
    IndicatorStep beforeNewest;
    std::vector<std::vector<double>> outputs;
};

// Throws std::invalid_argument naming the field at fault.
void checkIndicatorSettings(IndicatorKind kind, const IndicatorSettings& settings);
// What the legend and the value popup call it: "EMA 20", "BB 20 2", "MACD 12 26 9".
std::string indicatorLabel(IndicatorKind kind, const IndicatorSettings& settings);
// The name of one output: the label, with "upper", "lower", "signal" or
// "histogram" after it for the second and third.
std::string indicatorOutputLabel(IndicatorKind kind, const IndicatorSettings& settings, int output);
// Whether the kind reads high and low as well as close.
bool indicatorNeedsCandles(IndicatorKind kind);
