#include "plots/BarPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>
#include <cstdint>

#include "plots/DepthTestScope.h"
#include "plots/ViewUniforms.h"

namespace {

// (x, y) pairs: x a fraction of the bar's width, y 0 at the base and 1 at the value.
constexpr std::array<float, 8> kBarBasis{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};
constexpr std::array<float, 4> kEdgeBasis{0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLsizei kBasisStride = 2 * sizeof(float);

enum DrawMode : int { kFilledBar = 0, kLeftEdge = 1 };

GLsizei vertexCount(std::span<const float> basisVertices) { return static_cast<GLsizei>(basisVertices.size() / 2); }

}  // namespace

BarPlot::BarPlot(BackendBarSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
                 const float* y, size_t n)
    : settings(settings),
      gl(gl),
      barProgram(programs.get(ProgramKind::Bars)),
      barData(settings.minValue, y, n),
      barVao(gl),
      edgeVao(gl),
      yVbo(gl),
      barBasisVbo(gl),
      edgeBasisVbo(gl) {
    initializeAllBuffers();
}

void BarPlot::initializeAllBuffers() {
    const StdPtrVector<float>& values = barData.getYData();
    yVbo.uploadStatic(std::span<const float>(values.data, values.size));
    setupLayout(barVao, barBasisVbo, kBarBasis);
    setupLayout(edgeVao, edgeBasisVbo, kEdgeBasis);
    // Whatever binds buffers next must not record them in these layouts.
    edgeVao.unBind();
}

void BarPlot::setupLayout(VertexArrayObject& vao, GlBuffer& basisVbo, std::span<const float> basisVertices) {
    vao.setup();
    pointValueAttribute(0);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribDivisor(0, 1);
    basisVbo.uploadStatic(basisVertices);
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kBasisStride, nullptr);
    gl.glEnableVertexAttribArray(1);
}

void BarPlot::pointValueAttribute(int firstBar) {
    // Instance attributes are fetched from the attribute's start, whatever the
    // draw's first instance: a part of the bars starts here instead.
    yVbo.bindAsArrayBuffer();
    const std::uintptr_t start = static_cast<std::uintptr_t>(firstBar) * sizeof(float);
    gl.glVertexAttribPointer(0, 1, GL_FLOAT, GL_FALSE, sizeof(float), reinterpret_cast<const void*>(start));
}

void BarPlot::draw(glm::mat4& ndcMatrix, Camera& camera) {
    drawRange(ndcMatrix, camera, {0, barData.numDatapoints});
}

void BarPlot::drawRange(const glm::mat4& ndcMatrix, const Camera& camera, IndexRange range) {
    if (range.count <= 0) {
        return;
    }
    const DepthTestScope depthTest(gl);
    barProgram.bind();
    utils_setViewUniforms(barProgram, barData.xDelta, ndcMatrix, camera);
    barProgram.setUniform1f("minValue", barData.minValue);
    barProgram.setUniform4f("color", settings.color);
    barProgram.setUniform1f("widthRatio", static_cast<float>(settings.widthRatio));
    barProgram.setUniform1i("firstIndex", range.first);
    drawInstances(barVao, GL_TRIANGLE_STRIP, kBarBasis, kFilledBar, range);
    drawInstances(edgeVao, GL_LINES, kEdgeBasis, kLeftEdge, range);
}

void BarPlot::drawInstances(VertexArrayObject& vao, GLenum primitive, std::span<const float> basisVertices,
                            int drawMode, IndexRange range) {
    barProgram.setUniform1i("drawMode", drawMode);
    vao.bind();
    pointValueAttribute(range.first);
    gl.glDrawArraysInstanced(primitive, 0, vertexCount(basisVertices), range.count);
}
