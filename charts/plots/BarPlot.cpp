/*
 * Draws a bar series as instanced rectangles with a line along each left edge. draw picks between
 * the raw values and a level of merged buckets, has the chosen buffer cover the bars in view, and
 * passes both cases to drawRange in one form. Live values reach barData first, through
 * appendValues or setNewestValues; uploadChanges then reads them back from there to refresh the
 * raw window and the levels, so it has to come after them.
 */
#include "plots/BarPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>
#include <vector>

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

// Members are initialised in the order the class declares them: barData has to precede rawValues
// and levels, and rawValues and valueLayout the two shapes that are given them. The callback holds
// this plot's address, which is valid as long as the plot is not copied or moved.
BarPlot::BarPlot(BackendBarSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
                 const float* y, size_t n)
    : settings(settings),
      gl(gl),
      barProgram(programs.get(ProgramKind::Bars)),
      barData(settings.minValue, y, n),
      rawValues(gl, 1,
                [this](int first, int end, std::vector<float>& out) {
                    const StdPtrVector<float>& y = barData.getYData();
                    out.insert(out.end(), y.data + first, y.data + end);
                }),
      valueLayout(kBasisLocation, 1, {{kValueLocation, 1, 0}}),
      barShape(gl, valueLayout, GL_TRIANGLES, kBarBasis, rawValues.buffer()),
      edgeShape(gl, valueLayout, GL_LINES, kEdgeBasis, rawValues.buffer()),
      levels(gl, barData.numDatapoints, BarSummary::kFloats) {
    initializeAllBuffers();
}

void BarPlot::initializeAllBuffers() {
    const StdPtrVector<float>& values = barData.getYData();
    levels.build<BarSummary>(
        [&values, base = barData.minValue](int i) { return BarSummary::fromValue(values[i], base); });
}

// Changes the CPU side only; the buffers keep the old series until uploadChanges.
void BarPlot::appendValues(const LivePlotValues& values) { barData.append(values.y); }

// Takes the first value alone, so values.y must not be empty.
void BarPlot::setNewestValues(const LivePlotValues& values) { barData.setNewest(values.y.front()); }

void BarPlot::uploadChanges(int firstChanged) {
    const StdPtrVector<float>& y = barData.getYData();
    rawValues.pointsChanged(firstChanged);
    // The summaries are computed from the grown series with the same base as in the first build,
    // so a value falls on the same side of the base in both.
    liveLevels.update(barData.numDatapoints, firstChanged,
                      [&y, base = barData.minValue](int i) { return BarSummary::fromValue(y[i], base); });
    levels.upload(liveLevels);
}

void BarPlot::draw(const glm::mat4& ndcMatrix, const BandView& view) {
    const DrawSpan span = utils_drawSpan(utils_seriesView(view, barData.xDelta, barData.numDatapoints),
                                         levels.levelCount(), kBarNeighbours, 0.0);
    // A negative level means the bars are far enough apart to draw each point: one bar a bucket,
    // and buckets are then plain data indices.
    if (span.level < 0) {
        drawRange(ndcMatrix, view, {rawValues.buffer(), 1, 1, rawValues.cover(span.buckets, barData.numDatapoints)},
                  span.buckets);
        return;
    }
    constexpr int kPerBucket = BarSummary::kFloats;
    // Levels are counted in buckets, drawRange in bars, and a bucket holds two: one below the
    // base, one above. Buckets 10 to 14 become first bar 20 and count 10, and a buffer starting at
    // bucket 8 starts at bar 16.
    const int bufferFirst = levels.cover(span.level, span.buckets) * kPerBucket;
    drawRange(ndcMatrix, view, {levels.buffer(span.level), span.bucketWidth, kPerBucket, bufferFirst},
              {span.buckets.first * kPerBucket, span.buckets.count * kPerBucket});
}

void BarPlot::drawRange(const glm::mat4& ndcMatrix, const BandView& view, const Bars& bars, IndexRange range) {
    if (range.count <= 0) {
        return;
    }
    // Held until the function returns, so that it spans both draws below.
    const DepthTestScope depthTest(gl);
    barProgram.bind();
    utils_setViewUniforms(barProgram, barData.xDelta, ndcMatrix, view);
    barProgram.setUniform1f("minValue", barData.minValue);
    barProgram.setUniform4f("color", settings.color);
    barProgram.setUniform1f("widthRatio", static_cast<float>(settings.widthRatio));
    // Instances are numbered from 0 in each draw, so the shader needs the first bar's index to
    // place them along x.
    barProgram.setUniform1i("firstIndex", range.first);
    barProgram.setUniform1i("bucketWidth", bars.bucketWidth);
    barProgram.setUniform1i("barsPerBucket", bars.perBucket);
    barProgram.setUniform1i("drawMode", kFilledBar);
    barShape.draw(barProgram, bars.values, range, bars.bufferFirst);
    // The edges reuse all the uniforms set for the filled bars; only the mode and the basis shape
    // differ.
    barProgram.setUniform1i("drawMode", kLeftEdge);
    edgeShape.draw(barProgram, bars.values, range, bars.bufferFirst);
}
