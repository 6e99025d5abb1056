/*
 * Draws one series as a line, from its raw points or from a detail level's buckets, whichever the
 * span chosen for the frame names. draw picks the span, stretchAt turns it into a buffer and a
 * vertex range, and drawBeneath and drawRange both work from that same stretch. Value changes go
 * to lineData first; uploadChanges then carries them to the raw point window and the levels. The
 * raw and level buffers share one vertex array, whose attribute 0 is pointed anew for each use.
 */
#include "plots/LinePlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <vector>

#include "plots/BucketSummaries.h"
#include "plots/DepthTestScope.h"
#include "plots/LineStripDrawing.h"
#include "plots/ViewUniforms.h"

LinePlot::LinePlot(BackendLineSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
                   const float* y, size_t n)
    : settings(settings),
      gl(gl),
      lineProgram(programs.get(ProgramKind::Lines)),
      simpleLineProgram(programs.get(ProgramKind::ThinLines)),
      lineData(y, n),
      vao(gl),
      rawPoints(gl, 1,
                [this](int first, int end, std::vector<float>& out) {
                    // Asks lineData for the values at each call instead of keeping a pointer,
                    // since the series moves from the caller's array to its own copy when it first
                    // changes.
                    const StdPtrVector<float>& y = lineData.getYData();
                    out.insert(out.end(), y.data + first, y.data + end);
                }),
      levels(gl, lineData.numDatapoints, EnvelopeSummary::kFloats),
      thickLine(gl, 1) {
    initializeAllBuffers();
}

namespace {

// Segments beside the first and last visible ones, whose joins shape their ends.
constexpr int kJoinNeighbours = 3;

}  // namespace

void LinePlot::initializeAllBuffers() {
    vao.bind();
    const StdPtrVector<float>& y = lineData.getYData();
    rawPoints.buffer().bindAsArrayBuffer();
    gl.glVertexAttribPointer(0, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.glEnableVertexAttribArray(0);
    // Whatever binds buffers next must not record them in this layout.
    vao.unBind();
    levels.build<EnvelopeSummary>([&y](int i) { return EnvelopeSummary::fromValue(y[i]); });
}

void LinePlot::appendValues(const LivePlotValues& values) { lineData.append(values.y); }

void LinePlot::setNewestValues(const LivePlotValues& values) { lineData.setNewest(values.y.front()); }

void LinePlot::uploadChanges(int firstChanged) {
    const StdPtrVector<float>& y = lineData.getYData();
    rawPoints.pointsChanged(firstChanged);
    // On the first call liveLevels is empty, so it summarises the series from bucket 0 whatever
    // firstChanged says. Later calls recompute only the buckets from the changed points on, and
    // all of a level that has just come into being.
    liveLevels.update(lineData.numDatapoints, firstChanged, [&y](int i) { return EnvelopeSummary::fromValue(y[i]); });
    levels.upload(liveLevels);
}

void LinePlot::draw(const glm::mat4& ndcMatrix, const BandView& view) {
    // A thick line paints beyond its points by half its width and its mitre tips, so the span is
    // chosen with that reach in pixels; the one-pixel line adds none.
    const double reach = settings.simpleLine ? 0.0
                                             : utils_thickLineReachPixels(view, settings.width,
                                                                          settings.miterLimit);
    const DrawSpan span = utils_drawSpan(utils_seriesView(view, lineData.xDelta, lineData.numDatapoints),
                                         levels.levelCount(), kJoinNeighbours, reach);
    const Stretch stretch = stretchAt(span);
    drawBeneath(ndcMatrix, view, span, stretch);
    drawRange(ndcMatrix, view, stretch.vertices, stretch.range);
}

LinePlot::Stretch LinePlot::stretchAt(const DrawSpan& span) {
    // A negative level stands for the raw points: one vertex per point and a bucket width of 1, so
    // bucket and vertex numbers are the same.
    if (span.level < 0) {
        const int count = lineData.numDatapoints;
        return {{rawPoints.buffer(), 1, 1, rawPoints.cover(span.buckets, count)}, span.buckets};
    }
    constexpr int kPerBucket = EnvelopeSummary::kFloats;
    // Bucket numbers become vertex numbers, for the buffer's start as well as for the range. With
    // 2 floats per bucket, buckets 10 to 14 are vertices 20 to 29.
    return {{levels.buffer(span.level), span.bucketWidth, kPerBucket, levels.cover(span.level, span.buckets) * kPerBucket},
            {span.buckets.first * kPerBucket, span.buckets.count * kPerBucket}};
}

void LinePlot::useVertices(Program& program, const glm::mat4& ndcMatrix, const BandView& view,
                           const Vertices& vertices) {
    utils_setViewUniforms(program, lineData.xDelta, ndcMatrix, view);
    program.setUniform1i("bucketWidth", vertices.bucketWidth);
    program.setUniform1i("verticesPerBucket", vertices.perBucket);
    program.setUniform1i("lastPoint", lineData.numDatapoints - 1);
    // Vertices are drawn by their place in the buffer, which may start partway through the series;
    // this offset relates them to the series again.
    program.setUniform1i("firstVertex", vertices.bufferFirst);
    vao.bind();
    vertices.values.bindAsArrayBuffer();
    // The pointer keeps the buffer bound when it was set, so binding another buffer alone would
    // leave the vertex array reading the previous one.
    gl.glVertexAttribPointer(0, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void LinePlot::drawRange(const glm::mat4& ndcMatrix, const BandView& view, const Vertices& vertices,
                         IndexRange range) {
    // Begun after whatever lies beneath the line: the line's joints are drawn
    // once, and nothing beneath takes part in its depth test.
    const DepthTestScope depthTest(gl);
    Program& program = settings.simpleLine ? simpleLineProgram : lineProgram;
    program.bind();
    useVertices(program, ndcMatrix, view, vertices);
    program.setUniform4f("color", settings.color);
    if (settings.simpleLine) {
        utils_drawLineStrip(gl, vertices.inBuffer(range));
    } else {
        // Takes the buffer itself, not the attribute set by useVertices: the thick line binds a
        // vertex array of its own and reads the values through a texture.
        thickLine.draw(program, view, settings.width, settings.miterLimit, vertices.values, vertices.inBuffer(range));
    }
}
