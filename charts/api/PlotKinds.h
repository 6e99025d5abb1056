#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/PlotterSettings.h"
#include "core/XDataTypes.h"
#include "plots/PlotFactory.h"
#include "plots/PlotKind.h"

// The plot kinds as the plot calls take them, one record each: the public
// settings record, the caller's arrays as the facade hands them on (Values),
// the kind's own checks of both, and the factory that converts the settings
// and builds the plot. The kind's name and live input are its plot class's
// (kKind); what the band asks of a plot once it exists is BasePlot's.
// Plotter::Impl::plot takes every kind that lies on the x axis down one path
// to LinkedSubplot::addPlot.
//
// checkValues and checkSettings throw std::invalid_argument; factory converts
// the settings at once, where an invalid colour ends the process, so it runs
// after every check that can throw.

// One value per point.
struct SeriesValues {
    const float* y;
    std::size_t n;
};

// Four prices per point.
struct CandleArrays {
    const float* open;
    std::size_t nOpen;
    const float* high;
    std::size_t nHigh;
    const float* low;
    std::size_t nLow;
    const float* close;
    std::size_t nClose;
};

// Markers at points of the x axis, given by index or by date.
struct MarkerValues {
    ScatterX x;
    const float* y;
    std::size_t n;
};

// Points the values give the x axis.
inline std::size_t utils_pointCount(const SeriesValues& values) { return values.n; }
inline std::size_t utils_pointCount(const CandleArrays& values) { return values.nOpen; }

struct LineKind {
    using Settings = LineSettings;
    using Values = SeriesValues;
    static void checkValues(const Values& /*values*/) {}
    static void checkSettings(const Settings& /*settings*/) {}
    static PlotFactory factory(const Settings& settings, const Values& values);
};

struct BarKind {
    using Settings = BarSettings;
    using Values = SeriesValues;
    static void checkValues(const Values& /*values*/) {}
    static void checkSettings(const Settings& settings);
    static PlotFactory factory(const Settings& settings, const Values& values);
};

struct CandlestickKind {
    using Settings = CandlestickSettings;
    using Values = CandleArrays;
    // The four arrays have one size.
    static void checkValues(const Values& values);
    static void checkSettings(const Settings& settings);
    static PlotFactory factory(const Settings& settings, const Values& values);
};

struct AreaKind {
    using Settings = AreaSettings;
    using Values = SeriesValues;
    static void checkValues(const Values& /*values*/) {}
    static void checkSettings(const Settings& settings);
    static PlotFactory factory(const Settings& settings, const Values& values);
};

// Markers lie over a band's plots rather than on the x axis: the scatter call
// checks them against the axis itself (ScatterArgsValidation.h).
struct ScatterKind {
    using Settings = ScatterSettings;
    using Values = MarkerValues;
    static PlotFactory factory(const Settings& settings, const Values& values);
};

// The names of the kinds whose plots take the live input, in the order the
// library gained the kinds, joined for a message: "line, bar or area"
// (conjunction "or").
std::string utils_kindNames(LiveInput input, std::string_view conjunction);
// The same for the kinds appendPoints feeds points to: "line, bar,
// candlestick and area" (conjunction "and").
std::string utils_fedKindNames(std::string_view conjunction);
