/*
 * Maps each ProgramKind to the shader files it is linked from and has the compiler prove the map
 * complete. The static_assert runs eachKindOnce over the table, and utils_programSources relies on
 * that result, since it dereferences what its search finds without testing for a miss. A new kind
 * therefore needs its entry here before anything that includes this header builds.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "shaders/ProgramKind.h"

// The shader files of one program kind.
struct ProgramSources {
    // The key that both the check and the lookup compare; the position in the table means nothing.
    ProgramKind kind;
    const char* vertex;
    const char* fragment;
    const char* geometry;  // empty: no geometry stage
};

// Each entry names its kind, so the entries may stand in any order; a kind
// without sources, or with two sets, does not compile.
inline constexpr std::array kProgramSources{
    ProgramSources{ProgramKind::AxisLines, "axes_vertex.shader", "axes_fragment.shader", ""},
    ProgramSources{ProgramKind::AxisTicks, "axes_tick_vertex.shader", "axes_fragment.shader", ""},
    ProgramSources{ProgramKind::TickLabels, "font_vertex.shader", "font_fragment.shader", ""},
    ProgramSources{ProgramKind::CandleBodies, "candlestick_vertex.shader", "candlestick_fragment.shader", ""},
    ProgramSources{ProgramKind::CandleLines, "candle_line_vertex.shader", "candlestick_fragment.shader", ""},
    ProgramSources{ProgramKind::Lines, "thick_line_vertex.shader", "line_fragment.shader", ""},
    ProgramSources{ProgramKind::ThinLines, "line_vertex.shader", "line_fragment.shader", ""},
    // The line's own vertices, so the fill meets the line wherever it runs.
    ProgramSources{ProgramKind::AreaFill, "line_vertex.shader", "line_fragment.shader", "area_fill_geometry.shader"},
    ProgramSources{ProgramKind::BandFill, "band_fill_vertex.shader", "line_fragment.shader",
                   "band_fill_geometry.shader"},
    ProgramSources{ProgramKind::Bars, "bar_vertex.shader", "bar_fragment.shader", ""},
    ProgramSources{ProgramKind::Markers, "scatterplot_vertex.shader", "scatterplot_fragment.shader", ""},
    ProgramSources{ProgramKind::LegendBoxes, "legend_vertex.shader", "legend_fragment.shader", ""},
    ProgramSources{ProgramKind::LegendText, "legend_text_vertex.shader", "font_fragment.shader", ""},
    ProgramSources{ProgramKind::DrawnLines, "simple_line_vertex.shader", "simple_line_fragment.shader",
                   "simple_line_geomtry.shader"},
};

namespace program_sources_detail {

// Counts the entries of each kind: a forgotten kind gives 0 and a repeated one 2, and either fails
// the check. The table's length follows its entries, so leaving one out shortens it rather than
// adding a blank one.
constexpr bool eachKindOnce() {
    for (std::size_t kind = 0; kind < kProgramKindCount; ++kind) {
        const auto entries = std::count_if(kProgramSources.begin(), kProgramSources.end(), [kind](const auto& s) {
            return static_cast<std::size_t>(s.kind) == kind;
        });
        if (entries != 1) {
            return false;
        }
    }
    // The loop visits only the values 0 to 13, so an entry with a kind cast from some other number
    // would slip past it; the size comparison catches that one, as 15 entries against 14 kinds.
    return kProgramSources.size() == kProgramKindCount;
}

}  // namespace program_sources_detail

static_assert(program_sources_detail::eachKindOnce(), "every program kind has exactly one set of sources");

// Returns a reference into the table, which has static storage, so it stays valid for the whole
// run. The kind must be one of the enumerators.
constexpr const ProgramSources& utils_programSources(ProgramKind kind) {
    return *std::find_if(kProgramSources.begin(), kProgramSources.end(),
                         [kind](const ProgramSources& s) { return s.kind == kind; });
}
