#pragma once

#include <cstddef>

// What a program draws; each kind is one set of shader sources
// (ProgramSources.h, keyed by kind).
enum class ProgramKind : std::size_t {
    AxisLines,
    AxisTicks,
    TickLabels,
    CandleBodies,  // bodies, wicks, centre lines and the thin open and close lines
    CandleLines,   // thick open and close lines
    Lines,         // thick, mitred
    ThinLines,
    AreaFill,      // the area between a line and its base
    BandFill,      // the area between two lines
    Bars,
    Markers,
    LegendBoxes,
    LegendText,
    DrawnLines,
};

inline constexpr std::size_t kProgramKindCount = static_cast<std::size_t>(ProgramKind::DrawnLines) + 1;
