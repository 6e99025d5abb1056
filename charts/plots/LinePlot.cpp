#include "plots/LinePlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <span>

#include "plots/DepthTestScope.h"
#include "plots/LineStripDrawing.h"
#include "plots/ViewUniforms.h"
#include "scene/LinkedSubplot.h"

LinePlot::LinePlot(Configs& /*configs*/, BackendLineSettings settings, LinkedSubplot& linkedSubplot,
                   QOpenGLFunctions_3_3_Core& gl, const float* y, size_t n)
    : settings(settings),
      linkedSubplot(linkedSubplot),
      gl(gl),
      lineProgram(linkedSubplot.programs.get(ProgramKind::Lines)),
      simpleLineProgram(linkedSubplot.programs.get(ProgramKind::ThinLines)),
      lineData(y, n),
      vao(gl),
      vbo(gl) {
    initializeAllBuffers();
}

void LinePlot::initializeAllBuffers() {
    vao.setup();
    const StdPtrVector<float>& y = lineData.getYData();
    vbo.uploadStatic(std::span<const float>(y.data, y.size));
    gl.glVertexAttribPointer(0, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.glEnableVertexAttribArray(0);
    // Whatever binds buffers next must not record them in this layout.
    vao.unBind();
}

void LinePlot::draw(glm::mat4& ndcMatrix, Camera& camera) {
    const DepthTestScope depthTest(gl);
    drawRange(ndcMatrix, camera, {0, lineData.numDatapoints});
}

void LinePlot::drawRange(const glm::mat4& ndcMatrix, const Camera& camera, IndexRange range) {
    const bool thick = utils_isThickLine(settings.simpleLine, range);
    Program& program = thick ? lineProgram : simpleLineProgram;
    program.bind();
    utils_setViewUniforms(program, lineData.xDelta, ndcMatrix, camera);
    program.setUniform4f("color", settings.color);
    if (thick) {
        utils_setThickLineUniforms(program, camera, linkedSubplot, settings.width, settings.miterLimit, range);
    }
    vao.bind();
    utils_drawLineStrip(gl, thick, range);
}
