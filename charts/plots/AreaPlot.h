#pragma once

#include <cstddef>
#include <optional>

#include "settings/BackendSettings.h"
#include "plots/LinePlot.h"
#include "shaders/VertexArrayObject.h"

class QOpenGLFunctions_3_3_Core;

// A line with the area between it and its base filled in the line's colour,
// translucent: the base a value, the band's bottom edge, or another line of
// the same length (the band between two lines, as of Bollinger bands). Everything but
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

    // Fills between this line and `other` instead of down to the base, where
    // both have the same number of points; other must outlive this plot.
    void fillTowards(LinePlot& other) { otherLine = &other; }

private:
    void drawBeneath(const glm::mat4& ndcMatrix, const BandView& view, const DrawSpan& span,
                     const Stretch& stretch) override;
    void fillToBase(const glm::mat4& ndcMatrix, const BandView& view, const Stretch& stretch);
    void fillBetween(const glm::mat4& ndcMatrix, const BandView& view, const DrawSpan& span, const Stretch& stretch);

    QOpenGLFunctions_3_3_Core& gl;
    Program& fillProgram;
    Program& betweenProgram;
    // The two lines' values side by side, for the fill between them.
    VertexArrayObject betweenVao;
    glm::vec4 fillColor;
    std::optional<float> base;
    LinePlot* otherLine = nullptr;
};
