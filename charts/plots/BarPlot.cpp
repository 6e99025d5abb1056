#include "plots/BarPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>
#include <span>

#include "plots/BucketSummaries.h"
#include "plots/DepthTestScope.h"
#include "plots/ViewUniforms.h"

namespace {

// (x, y) pairs: x a fraction of the bar's width, y 0 at the base and 1 at the value.
constexpr std::array<float, 12> kBarBasis{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
constexpr std::array<float, 4> kEdgeBasis{0.0f, 0.0f, 0.0f, 1.0f};
// The shader reads a bar's value at location 0 and the basis shape at 1.
constexpr GLuint kValueLocation = 0;
constexpr GLuint kBasisLocation = 1;

enum DrawMode : int { kFilledBar = 0, kLeftEdge = 1 };

// A bar needs nothing beyond its own place.
constexpr int kBarNeighbours = 1;

}  // namespace

BarPlot::BarPlot(BackendBarSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
                 const float* y, size_t n)
    : settings(settings),
      gl(gl),
      barProgram(programs.get(ProgramKind::Bars)),
      barData(settings.minValue, y, n),
      yVbo(gl),
      valueLayout(kBasisLocation, 1, {{kValueLocation, 1, 0}}),
      barShape(gl, valueLayout, GL_TRIANGLES, kBarBasis, yVbo),
      edgeShape(gl, valueLayout, GL_LINES, kEdgeBasis, yVbo),
      levels(gl, barData.numDatapoints, BarSummary::kFloats),
      yVboRoom(barData.getYData().size) {
    initializeAllBuffers();
}

void BarPlot::initializeAllBuffers() {
    const StdPtrVector<float>& values = barData.getYData();
    yVbo.uploadStatic(std::span<const float>(values.data, values.size));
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

void BarPlot::draw(const glm::mat4& ndcMatrix, const BandView& view) {
    const DrawSpan span = utils_drawSpan(utils_seriesView(view, barData.xDelta, barData.numDatapoints),
                                         levels.levelCount(), kBarNeighbours, 0.0);
    if (span.level < 0) {
        drawRange(ndcMatrix, view, {yVbo, 1, 1}, span.buckets);
        return;
    }
    constexpr int kPerBucket = BarSummary::kFloats;
    drawRange(ndcMatrix, view, {levels.buffer(span.level), span.bucketWidth, kPerBucket},
              {span.buckets.first * kPerBucket, span.buckets.count * kPerBucket});
}

void BarPlot::drawRange(const glm::mat4& ndcMatrix, const BandView& view, const Bars& bars, IndexRange range) {
    if (range.count <= 0) {
        return;
    }
    const DepthTestScope depthTest(gl);
    barProgram.bind();
    utils_setViewUniforms(barProgram, barData.xDelta, ndcMatrix, view);
    barProgram.setUniform1f("minValue", barData.minValue);
    barProgram.setUniform4f("color", settings.color);
    barProgram.setUniform1f("widthRatio", static_cast<float>(settings.widthRatio));
    barProgram.setUniform1i("firstIndex", range.first);
    barProgram.setUniform1i("bucketWidth", bars.bucketWidth);
    barProgram.setUniform1i("barsPerBucket", bars.perBucket);
    barProgram.setUniform1i("drawMode", kFilledBar);
    barShape.draw(barProgram, bars.values, range);
    barProgram.setUniform1i("drawMode", kLeftEdge);
    edgeShape.draw(barProgram, bars.values, range);
}
