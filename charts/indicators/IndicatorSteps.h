#pragma once

#include <cstddef>
#include <span>
#include <variant>

#include "settings/PlotterSettings.h"
#include "indicators/EwmMean.h"
#include "indicators/IndicatorInputs.h"
#include "indicators/WindowSum.h"

// One calculation per indicator kind. Each holds only its running state and
// reads the inputs' history for what leaves its window, so a copy of it is a
// cheap snapshot. step(inputs, i, out) takes in point i (every point before it
// has been stepped, in order) and writes the kind's outputs at that point,
// NaN for the warm-up and for windows with a gap.

class SmaStep {
public:
    explicit SmaStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    WindowSum window;
};

class EmaStep {
public:
    explicit EmaStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    EwmMean mean;
};

// Weights 1 for the oldest point of the window up to period for the newest.
class WmaStep {
public:
    explicit WmaStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    WindowSum window;
    // Sum of weight times value over the window, missing values as 0.
    double weighted = 0.0;
};

// Outputs: middle, upper, lower.
class BollingerStep {
public:
    explicit BollingerStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    WindowSum window;
    double stdDevs;
};

// 100 with only gains, 50 with no movement at all.
class RsiStep {
public:
    explicit RsiStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    EwmMean gains;
    EwmMean losses;
};

// Outputs: line, signal, histogram.
class MacdStep {
public:
    explicit MacdStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    EwmMean fast;
    EwmMean slow;
    EwmMean signal;
};

class VwapStep {
public:
    explicit VwapStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    // Over the last `period` points; from the first point on for period 0.
    std::size_t period;
    WindowSum priceVolume;
    WindowSum volume;
    double totalPriceVolume = 0.0;
    double totalVolume = 0.0;
};

class AtrStep {
public:
    explicit AtrStep(const IndicatorSettings& settings);
    void step(const IndicatorInputs& in, std::size_t i, std::span<double> out);

private:
    EwmMean mean;
};

using IndicatorStep = std::variant<SmaStep, EmaStep, WmaStep, BollingerStep, RsiStep, MacdStep, VwapStep, AtrStep>;

// The step for a kind; the settings have been checked.
IndicatorStep makeIndicatorStep(IndicatorKind kind, const IndicatorSettings& settings);
