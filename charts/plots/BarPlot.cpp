#include "plots/BarPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>
#include <cstdint>

#include "plots/BucketSummaries.h"
#include "plots/DepthTestScope.h"
#include "plots/ViewUniforms.h"

namespace {

// (x, y) pairs: x a fraction of the bar's width, y 0 at the base and 1 at the value.
constexpr std::array<float, 8> kBarBasis{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};
constexpr std::array<float, 4> kEdgeBasis{0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLsizei kBasisStride = 2 * sizeof(float);

enum DrawMode : int { kFilledBar = 0, kLeftEdge = 1 };

// A bar needs nothing beyond its own place.
constexpr int kBarNeighbours = 1;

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
      edgeBasisVbo(gl),
      levels(gl, barData.numDatapoints, BarSummary::kFloats),
      yVboRoom(barData.getYData().size) {
    initializeAllBuffers();
}

void BarPlot::initializeAllBuffers() {
    const StdPtrVector<float>& values = barData.getYData();
    yVbo.uploadStatic(std::span<const float>(values.data, values.size));
    setupLayout(barVao, barBasisVbo, kBarBasis);
    setupLayout(edgeVao, edgeBasisVbo, kEdgeBasis);
    // Whatever binds buffers next must not record them in these layouts.
    edgeVao.unBind();
    levels.build<BarSummary>(
        [&values, base = barData.minValue](int i) { return BarSummary::fromValue(values[i], base); });
}

void BarPlot::appendValues(const LivePlotValues& values) { barData.append(values.y); }

void BarPlot::setNewestValues(const LivePlotValues& values) { barData.setNewest(values.y.front()); }

void BarPlot::uploadChanges(int firstChanged) {
    const StdPtrVector<float>& y = barData.getYData();
    utils_writeSeriesTail(yVbo, yVboRoom, y, firstChanged);
    liveLevels.update(barData.numDatapoints, firstChanged,
                      [&y, base = barData.minValue](int i) { return BarSummary::fromValue(y[i], base); });
    levels.upload(liveLevels);
}

void BarPlot::setupLayout(VertexArrayObject& vao, GlBuffer& basisVbo, std::span<const float> basisVertices) {
    vao.setup();
    pointValueAttribute(yVbo, 0);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribDivisor(0, 1);
    basisVbo.uploadStatic(basisVertices);
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kBasisStride, nullptr);
    gl.glEnableVertexAttribArray(1);
}

void BarPlot::pointValueAttribute(GlBuffer& values, int firstBar) {
    // Instance attributes are fetched from the attribute's start, whatever the
    // draw's first instance: a part of the bars starts here instead.
    values.bindAsArrayBuffer();
    const std::uintptr_t start = static_cast<std::uintptr_t>(firstBar) * sizeof(float);
    gl.glVertexAttribPointer(0, 1, GL_FLOAT, GL_FALSE, sizeof(float), reinterpret_cast<const void*>(start));
}

void BarPlot::draw(glm::mat4& ndcMatrix, Camera& camera) {
    const DrawSpan span = utils_drawSpan(utils_seriesView(camera, barData.xDelta, barData.numDatapoints),
                                         levels.levelCount(), kBarNeighbours, 0.0);
    if (span.level < 0) {
        drawRange(ndcMatrix, camera, {yVbo, 1, 1}, span.buckets);
        return;
    }
    constexpr int kPerBucket = BarSummary::kFloats;
    drawRange(ndcMatrix, camera, {levels.buffer(span.level), span.bucketWidth, kPerBucket},
              {span.buckets.first * kPerBucket, span.buckets.count * kPerBucket});
}

void BarPlot::drawRange(const glm::mat4& ndcMatrix, const Camera& camera, const Bars& bars, IndexRange range) {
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
    barProgram.setUniform1i("bucketWidth", bars.bucketWidth);
    barProgram.setUniform1i("barsPerBucket", bars.perBucket);
    drawInstances(barVao, GL_TRIANGLE_STRIP, kBarBasis, kFilledBar, bars.values, range);
    drawInstances(edgeVao, GL_LINES, kEdgeBasis, kLeftEdge, bars.values, range);
}

void BarPlot::drawInstances(VertexArrayObject& vao, GLenum primitive, std::span<const float> basisVertices,
                            int drawMode, GlBuffer& values, IndexRange range) {
    barProgram.setUniform1i("drawMode", drawMode);
    vao.bind();
    pointValueAttribute(values, range.first);
    gl.glDrawArraysInstanced(primitive, 0, vertexCount(basisVertices), range.count);
}
