/*
 * Draws the translucent fill that goes with a line plot, from the vertices the line plot hands
 * over for the same frame. drawBeneath sets up blending and chooses the fill: across to another
 * line once fillTowards has named one, otherwise down to the base value or the band's bottom edge.
 * Both fills draw a plain line strip over the same range of vertices as the line and leave it to
 * their program to widen each segment into an area.
 */
#include "plots/AreaPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <cstddef>

#include "plots/LineStripDrawing.h"

AreaPlot::AreaPlot(BackendAreaSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
                   const float* y, size_t n)
    : LinePlot(settings.line, gl, programs, y, n),
      gl(gl),
      fillProgram(programs.get(ProgramKind::AreaFill)),
      betweenProgram(programs.get(ProgramKind::BandFill)),
      betweenVao(gl),
      fillColor(glm::vec3(settings.line.color), settings.line.color.a * settings.fillAlpha),
      base(settings.base) {}

std::optional<SwatchColors> AreaPlot::legendSwatch() const { return SwatchColors{getPlotColor(), fillColor}; }

void AreaPlot::drawBeneath(const glm::mat4& ndcMatrix, const BandView& view, const DrawSpan& span,
                           const Stretch& stretch) {
    gl.glEnable(GL_BLEND);
    // Alpha as the other translucent layers blend it, so the frame stays opaque.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (otherLine != nullptr) {
        fillBetween(ndcMatrix, view, span, stretch);
    } else {
        fillToBase(ndcMatrix, view, stretch);
    }
    // Reached on each path, also when fillBetween returns without drawing, so blending does not
    // stay on for what is drawn next.
    gl.glDisable(GL_BLEND);
}

void AreaPlot::fillToBase(const glm::mat4& ndcMatrix, const BandView& view, const Stretch& stretch) {
    fillProgram.bind();
    useVertices(fillProgram, ndcMatrix, view, stretch.vertices);
    fillProgram.setUniform4f("color", fillColor);
    // Without a base the uniform below still gets a number, 0; this flag is what tells that case
    // from a real base of 0.
    fillProgram.setUniform1i("fillToBottom", base ? 0 : 1);
    fillProgram.setUniform1f("base", base.value_or(0.0f));
    // Each segment of the plain strip becomes the fill beneath it.
    utils_drawLineStrip(gl, stretch.vertices.inBuffer(stretch.range));
}

void AreaPlot::fillBetween(const glm::mat4& ndcMatrix, const BandView& view, const DrawSpan& span,
                           const Stretch& stretch) {
    // The two lines are paired by index, so with different lengths the same index would lie at
    // different x positions. Nothing is filled then.
    if (otherLine->getPlotData()->numDatapoints != getPlotData()->numDatapoints) {
        return;
    }
    // Asking with this line's span gives the other line's vertices for the same detail level and
    // range.
    const Stretch other = otherLine->stretchAt(span);
    betweenProgram.bind();
    useVertices(betweenProgram, ndcMatrix, view, stretch.vertices);
    betweenProgram.setUniform4f("color", fillColor);
    // Each line's buffer starts at a point of its own (raw points are kept
    // around the view): the draw numbers vertices from the later start, where
    // both buffers hold the points.
    const int first = std::max(stretch.vertices.bufferFirst, other.vertices.bufferFirst);
    betweenProgram.setUniform1i("firstVertex", first);
    betweenVao.bind();
    // Byte offset of vertex `first` in a line's buffer, never negative because first is the larger
    // start. With buffers starting at 100 and 120, first is 120: the one skips 20 floats (80
    // bytes), the other none.
    const auto offsetFor = [first](const Vertices& v) {
        return reinterpret_cast<const void*>(static_cast<std::ptrdiff_t>(first - v.bufferFirst) * sizeof(float));
    };
    // An attribute pointer takes the array buffer bound at the time of the call, so each line's
    // buffer is bound right before its own pointer.
    stretch.vertices.values.bindAsArrayBuffer();
    gl.glVertexAttribPointer(0, 1, GL_FLOAT, GL_FALSE, 0, offsetFor(stretch.vertices));
    gl.glEnableVertexAttribArray(0);
    other.vertices.values.bindAsArrayBuffer();
    gl.glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 0, offsetFor(other.vertices));
    gl.glEnableVertexAttribArray(1);
    // The range counts from the series' start, the attributes from first: with first at 120, a
    // range starting at 150 is drawn from vertex 30.
    utils_drawLineStrip(gl, {stretch.range.first - first, stretch.range.count});
    betweenVao.unBind();
}
