#pragma once

// The y range a band shows for data between `min` and `max`: the data plus a
// margin of kMarginFraction of its height on each side, so the extremes never
// touch the band's edges. A flat (or unmeasurable) range gets a height
// relative to its value's magnitude, and the result always stays finite,
// ordered and within float range, since the shaders work in float.
struct YRange {
    double bottom;
    double top;
};

inline constexpr double kYMarginFraction = 0.05;

YRange fitYRange(double min, double max);
