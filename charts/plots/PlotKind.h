#pragma once

#include <string_view>

// What the live calls give a plot of a kind: a y value per point (line, bar,
// area), open, high, low and close per point (candlestick), or markers at
// points of the x axis (scatter).
enum class LiveInput { values, candles, markers };

// What the rest of the library says of a plot kind by name rather than by
// asking a plot: its name in messages ("line"), and the live input its plots
// take. One constant per kind, kept by its plot class (kKind).
struct PlotKind {
    std::string_view name;
    LiveInput live;
};
