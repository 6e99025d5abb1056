#pragma once

// The y range a band shows for data between `min` and `max`.
//
// With a margin above 0, the data plus that fraction of its height on each
// side. With margin 0, the whole numbers around the data (0.2 to 0.7 shows 0
// to 1), unless the data would then fill less than a quarter of the range
// (quotes at 1.0851 to 1.0860 in [1, 2]): then the data with a margin of
// kYMarginFraction, so a series of small scale is never drawn flat.
//
// A flat (or unmeasurable) range gets a height relative to its value's
// magnitude, and the result always stays finite, ordered and within float
// range, since the shaders work in float.
struct YRange {
    double bottom;
    double top;
};

inline constexpr double kYMarginFraction = 0.05;

YRange fitYRange(double min, double max, double margin);
