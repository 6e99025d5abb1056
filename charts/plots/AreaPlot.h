#pragma once

#include <cstddef>
#include <optional>

#include "settings/BackendSettings.h"
#include "plots/LinePlot.h"

class QOpenGLFunctions_3_3_Core;

// A line with the area between it and its base filled in the line's colour,
// translucent: the base a value, or the band's bottom edge. Everything but
// the fill is the line plot's (its line, detail levels, live points, value
// read-out and tag); the fill is drawn under the line from the vertices the
// line is drawn from in the same frame, so at every zoom it meets the line,
// and a gap in the line is a gap in the fill.
class AreaPlot : public LinePlot {
public:
    // Needs the canvas's GL context current. The caller's array must stay
    // alive and unchanged while the plot exists.
    AreaPlot(BackendAreaSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs, const float* y,
             size_t n);

    static constexpr PlotKind kKind{"area", LiveInput::values};
    const PlotKind& kind() const override { return kKind; }
    // From the line's colour on the left to the fill's on the right.
    std::optional<SwatchColors> legendSwatch() const override;

private:
    void drawBeneath(const glm::mat4& ndcMatrix, const BandView& view, const Vertices& vertices,
                     IndexRange range) override;

    QOpenGLFunctions_3_3_Core& gl;
    Program& fillProgram;
    glm::vec4 fillColor;
    std::optional<float> base;
};
