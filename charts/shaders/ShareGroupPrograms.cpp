/*
 * Compiles and links each program kind once per GL share group and hands the same program to later
 * callers. get() uses the kind as index into both the source table and the cache, so a repeated
 * request makes no GL calls.
 */
#include "shaders/ShareGroupPrograms.h"

#include <QOpenGLFunctions_3_3_Core>

#include "shaders/ShareGroupState.h"

namespace {

struct ProgramSources {
    const char* vertex;
    const char* fragment;
    const char* geometry;  // empty: no geometry stage
};

// In the order of ProgramKind.
constexpr std::array<ProgramSources, 12> kSources{{
    {"axes_vertex.shader", "axes_fragment.shader", ""},
    {"axes_tick_vertex.shader", "axes_fragment.shader", ""},
    {"font_vertex.shader", "font_fragment.shader", ""},
    {"candlestick_vertex.shader", "candlestick_fragment.shader", ""},
    {"candlestick_vertex.shader", "candlestick_line_fragment.shader", "line_geometry.shader"},
    {"line_vertex.shader", "line_fragment.shader", "line_geometry.shader"},
    {"line_vertex.shader", "line_fragment.shader", ""},
    {"bar_vertex.shader", "bar_fragment.shader", ""},
    {"scatterplot_vertex.shader", "scatterplot_fragment.shader", ""},
    {"legend_vertex.shader", "legend_fragment.shader", ""},
    {"legend_text_vertex.shader", "font_fragment.shader", ""},
    {"simple_line_vertex.shader", "simple_line_fragment.shader", "simple_line_geomtry.shader"},
}};
// A new kind needs its row at the same position in the table: this checks the size, not the order.
static_assert(kSources.size() == kProgramKindCount, "one set of sources per program kind");

}  // namespace

std::shared_ptr<ShareGroupPrograms> ShareGroupPrograms::of(QOpenGLContext* context) {
    return utils_shareGroupState<ShareGroupPrograms>(context);
}

std::shared_ptr<const LinkedProgram> ShareGroupPrograms::get(ProgramKind kind, QOpenGLFunctions_3_3_Core& gl) {
    std::shared_ptr<const LinkedProgram>& program = programs[static_cast<std::size_t>(kind)];
    if (!program) {
        // For example, CandleLines has the value 4 and picks the fifth row, the candlestick vertex
        // stage with line_geometry.shader.
        const ProgramSources& sources = kSources[static_cast<std::size_t>(kind)];
        program = std::make_shared<const LinkedProgram>(
            utils_linkProgram(sources.vertex, sources.fragment, sources.geometry, gl));
        // Only a first request resets the current program; a cached one leaves the caller's
        // binding as it was.
        gl.glUseProgram(0);
        // Other contexts of the group see a new object once this one's commands are flushed.
        gl.glFlush();
        ++linked;
    }
    return program;
}
