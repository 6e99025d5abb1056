#pragma once

#include <array>

// What one bucket of consecutive data points is drawn as when the view is too
// narrow to tell them apart. Each kind is built from one raw point and merged
// with the bucket that follows it; a summary of nothing but gaps (non-finite
// values) is all NaN and draws nothing. Each kind is laid out exactly as its
// plot's vertex data: kFloats floats per bucket.

// Candles: the open of the first candle with four finite prices, the close of
// the last, the highest high and the lowest low.
struct CandleSummary {
    static constexpr int kFloats = 4;
    // In the plot's record order.
    float open;
    float close;
    float low;
    float high;

    static CandleSummary fromCandle(float open, float high, float low, float close);
    static CandleSummary merge(const CandleSummary& earlier, const CandleSummary& later);
    std::array<float, kFloats> floats() const { return {open, close, low, high}; }
};

// Lines: the lowest and highest value of the bucket in the order they occur,
// drawn as two vertices so the line sweeps the bucket's whole extent and a
// one-point spike is never lost.
struct EnvelopeSummary {
    static constexpr int kFloats = 2;
    float first;
    float second;

    static EnvelopeSummary fromValue(float value);
    static EnvelopeSummary merge(const EnvelopeSummary& earlier, const EnvelopeSummary& later);
    std::array<float, kFloats> floats() const { return {first, second}; }
};

// Bars: the value farthest below the base and the one farthest above it (or
// at it), each drawn as a bar of its own; NaN for a side without a value.
struct BarSummary {
    static constexpr int kFloats = 2;
    float below;
    float above;

    static BarSummary fromValue(float value, float base);
    static BarSummary merge(const BarSummary& earlier, const BarSummary& later);
    std::array<float, kFloats> floats() const { return {below, above}; }
};
