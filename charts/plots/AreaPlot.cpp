#include "plots/AreaPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include "plots/LineStripDrawing.h"

AreaPlot::AreaPlot(BackendAreaSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
                   const float* y, size_t n)
    : LinePlot(settings.line, gl, programs, y, n),
      gl(gl),
      fillProgram(programs.get(ProgramKind::AreaFill)),
      fillColor(glm::vec3(settings.line.color), settings.line.color.a * settings.fillAlpha),
      base(settings.base) {}

std::optional<SwatchColors> AreaPlot::legendSwatch() const { return SwatchColors{getPlotColor(), fillColor}; }

void AreaPlot::drawBeneath(const glm::mat4& ndcMatrix, const BandView& view, const Vertices& vertices,
                           IndexRange range) {
    fillProgram.bind();
    useVertices(fillProgram, ndcMatrix, view, vertices);
    fillProgram.setUniform4f("color", fillColor);
    fillProgram.setUniform1i("fillToBottom", base ? 0 : 1);
    fillProgram.setUniform1f("base", base.value_or(0.0f));
    gl.glEnable(GL_BLEND);
    // Alpha as the other translucent layers blend it, so the frame stays opaque.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Each segment of the plain strip becomes the fill beneath it.
    utils_drawLineStrip(gl, false, vertices.inBuffer(range));
    gl.glDisable(GL_BLEND);
}
