#include "plots/CandlestickPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>
#include <cstdint>

#include "plots/DepthTestScope.h"
#include "plots/LineStripDrawing.h"
#include "plots/ViewUniforms.h"
#include "scene/LinkedSubplot.h"

namespace {

// Basis shapes as (x, y) pairs: x a fraction of the element's width, y 0 at
// the element's top and -1 at its bottom.
constexpr std::array<float, 8> kBodyBasis{0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, -1.0f};
// Top cap, bottom cap, wick.
constexpr std::array<float, 12> kWickCapBasis{-0.5f, 0.0f, 0.5f, 0.0f,  -0.5f, -1.0f,
                                              0.5f,  -1.0f, 0.0f, 0.0f, 0.0f,  -1.0f};
constexpr std::array<float, 4> kWickBasis{0.0f, 0.0f, 0.0f, -1.0f};
constexpr GLsizei kBasisStride = 2 * sizeof(float);

// Per candle: open, close, then low, high, read as two attribute pairs.
constexpr std::size_t kRecordFloats = 4;
constexpr GLsizei kRecordStride = kRecordFloats * sizeof(float);
constexpr std::uintptr_t kLowHighOffset = 2 * sizeof(float);

// What the vertex shader stretches each basis shape between.
enum DrawMode : int {
    kBodyMode = 0,
    kWickWithCapsMode = 1,
    kWickMode = 2,
    kCentreLineMode = 3,
    kOpenLineMode = 4,
    kCloseLineMode = 5,
};

enum PlotType : int {
    kCandlesWithCaps = 0,
    kCandlesWithCentreLine = 1,
    kCandlesWithWicks = 2,
    kOpenLine = 3,
    kCloseLine = 4,
};

GLsizei vertexCount(std::span<const float> basisVertices) { return static_cast<GLsizei>(basisVertices.size() / 2); }

}  // namespace

CandlestickPlot::CandlestickPlot(Configs& /*configs*/, LinkedSubplot& linkedSubplot,
                                 BackendCandlestickSettings settings, QOpenGLFunctions_3_3_Core& gl,
                                 const float* open, size_t nOpen, const float* high, size_t nHigh, const float* low,
                                 size_t nLow, const float* close, size_t nClose)
    : linkedSubplot(linkedSubplot),
      settings(settings),
      gl(gl),
      candleProgram(linkedSubplot.programs.get(ProgramKind::CandleBodies)),
      lineProgram(linkedSubplot.programs.get(ProgramKind::CandleLines)),
      candleData(open, nOpen, high, nHigh, low, nLow, close, nClose),
      bodyVao(gl),
      wickCapVao(gl),
      wickVao(gl),
      lineVao(gl),
      instanceVbo(gl),
      bodyBasisVbo(gl),
      wickCapBasisVbo(gl),
      wickBasisVbo(gl) {
    initializeAllBuffers();
}

void CandlestickPlot::cyclePlotType() {
    // Candle styles from the most detailed to the sparsest, then the two lines.
    constexpr std::array<int, 5> kNext{kCandlesWithWicks, kOpenLine, kCandlesWithCentreLine, kCloseLine,
                                       kCandlesWithCaps};
    if (settings.mode >= 0 && settings.mode < static_cast<int>(kNext.size())) {
        settings.mode = kNext[static_cast<std::size_t>(settings.mode)];
    }
}

void CandlestickPlot::initializeAllBuffers() {
    instanceVbo.uploadStatic(instanceRecords());
    setupBasisLayout(bodyVao, bodyBasisVbo, kBodyBasis);
    setupBasisLayout(wickCapVao, wickCapBasisVbo, kWickCapBasis);
    setupBasisLayout(wickVao, wickBasisVbo, kWickBasis);
    lineVao.setup();
    rebindInstanceBuffer(false);
    // Whatever binds buffers next must not record them in these layouts.
    lineVao.unBind();
}

std::vector<float> CandlestickPlot::instanceRecords() const {
    std::vector<float> records;
    records.reserve(static_cast<std::size_t>(candleData.numDatapoints) * kRecordFloats);
    for (int i = 0; i < candleData.numDatapoints; ++i) {
        const CandleValues candle = candleData.candleAt(i);
        records.insert(records.end(), {candle.open, candle.close, candle.low, candle.high});
    }
    return records;
}

void CandlestickPlot::setupBasisLayout(VertexArrayObject& vao, GlBuffer& basisVbo,
                                       std::span<const float> basisVertices) {
    vao.setup();
    basisVbo.uploadStatic(basisVertices);
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kBasisStride, nullptr);
    gl.glEnableVertexAttribArray(0);
    rebindInstanceBuffer(true);
}

void CandlestickPlot::rebindInstanceBuffer(bool instanced) {
    pointInstanceAttributes(0);
    gl.glEnableVertexAttribArray(1);
    gl.glEnableVertexAttribArray(2);
    if (instanced) {
        gl.glVertexAttribDivisor(1, 1);
        gl.glVertexAttribDivisor(2, 1);
    }
}

void CandlestickPlot::pointInstanceAttributes(int firstRecord) {
    // Instance attributes are fetched from the attribute's start, whatever
    // the draw's first instance: a part of the candles starts here instead.
    instanceVbo.bindAsArrayBuffer();
    const std::uintptr_t start = static_cast<std::uintptr_t>(firstRecord) * kRecordStride;
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kRecordStride, reinterpret_cast<const void*>(start));
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kRecordStride,
                             reinterpret_cast<const void*>(start + kLowHighOffset));
}

void CandlestickPlot::draw(glm::mat4& ndcMatrix, Camera& camera) {
    const DepthTestScope depthTest(gl);
    const IndexRange all{0, candleData.numDatapoints};
    switch (settings.mode) {
        case kOpenLine:
            drawLine(ndcMatrix, camera, kOpenLineMode, all);
            break;
        case kCloseLine:
            drawLine(ndcMatrix, camera, kCloseLineMode, all);
            break;
        default:
            drawCandles(ndcMatrix, camera, all);
    }
}

void CandlestickPlot::setCommonUniforms(Program& program, const glm::mat4& ndcMatrix, const Camera& camera) {
    utils_setViewUniforms(program, candleData.xDelta, ndcMatrix, camera);
    program.setUniform4f("upColor", settings.upColor);
    program.setUniform4f("downColor", settings.downColor);
}

void CandlestickPlot::drawCandles(const glm::mat4& ndcMatrix, const Camera& camera, IndexRange range) {
    candleProgram.bind();
    setCommonUniforms(candleProgram, ndcMatrix, camera);
    candleProgram.setUniform1f("candleWidthRatio", static_cast<float>(settings.candleWidthRatio));
    candleProgram.setUniform1f("capWidthRatio", static_cast<float>(settings.capWidthRatio));
    drawInstances(bodyVao, GL_TRIANGLE_STRIP, kBodyBasis, kBodyMode, range);
    switch (settings.mode) {
        case kCandlesWithCaps:
            drawInstances(wickCapVao, GL_LINES, kWickCapBasis, kWickWithCapsMode, range);
            break;
        case kCandlesWithWicks:
            drawInstances(wickVao, GL_LINES, kWickBasis, kWickMode, range);
            break;
        default:
            // Keeps a candle visible when its body is narrower than a pixel.
            drawInstances(wickVao, GL_LINES, kWickBasis, kCentreLineMode, range);
    }
}

void CandlestickPlot::drawInstances(VertexArrayObject& vao, GLenum primitive, std::span<const float> basisVertices,
                                    int drawMode, IndexRange range) {
    if (range.count <= 0) {
        return;
    }
    candleProgram.setUniform1i("drawMode", drawMode);
    candleProgram.setUniform1i("firstIndex", range.first);
    vao.bind();
    pointInstanceAttributes(range.first);
    gl.glDrawArraysInstanced(primitive, 0, vertexCount(basisVertices), range.count);
}

void CandlestickPlot::drawLine(const glm::mat4& ndcMatrix, const Camera& camera, int drawMode, IndexRange range) {
    const bool thick = utils_isThickLine(settings.simpleLine, range);
    Program& program = thick ? lineProgram : candleProgram;
    program.bind();
    setCommonUniforms(program, ndcMatrix, camera);
    program.setUniform1i("drawMode", drawMode);
    if (thick) {
        program.setUniform1i("useColor", 1);
        utils_setThickLineUniforms(program, camera, linkedSubplot, settings.lineWidth, settings.miterLimit, range);
    }
    lineVao.bind();
    utils_drawLineStrip(gl, thick, range);
}
