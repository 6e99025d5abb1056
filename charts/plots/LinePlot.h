#pragma once

#include <cstddef>

#include "settings/BackendSettings.h"
#include "plots/BucketSummaries.h"
#include "plots/DetailLevelBuffers.h"
#include "plots/DrawSpan.h"
#include "plots/GrowingLevels.h"
#include "plots/GrowingPlot.h"
#include "plots/IndexRange.h"
#include "plots/LineData.h"
#include "plots/LineStripDrawing.h"
#include "plots/OneValuePlot.h"
#include "plots/RawRecordWindow.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"
#include "shaders/GlBuffer.h"

class QOpenGLFunctions_3_3_Core;

// One series as a thick line with mitred joints, widened on the GPU
// (ThickLineStrip), or as a plain one-pixel line strip when its settings ask
// for it. A non-finite value
// leaves a gap. Only y values are uploaded, of the points around the view
// (RawRecordWindow); x comes from the point index.
// Each frame draws only the points in view; where more than a point falls in
// a pixel column it draws the envelope of the points instead (each bucket's
// lowest and highest value, BucketSummaries.h), so no spike is lost.
class LinePlot : public OneValuePlot, public GrowingPlot {
public:
    // Needs the canvas's GL context current. The caller's array must stay
    // alive and unchanged while the plot exists.
    LinePlot(BackendLineSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs, const float* y,
             size_t n);

    LinePlot(const LinePlot&) = delete;
    LinePlot& operator=(const LinePlot&) = delete;

    void draw(const glm::mat4& ndcMatrix, const BandView& view) override;
    const LineData* getPlotData() const override { return &lineData; }
    glm::vec4 getPlotColor() const override { return settings.color; }
    static constexpr PlotKind kKind{"line", LiveInput::values};
    const PlotKind& kind() const override { return kKind; }
    GrowingPlot* growingSeries() override { return this; }
    // A line interpolates between points, so it needs the exact mouse x.
    HoverValue valueUnderMouse(int dataIndex, double mouseX, double mouseY, double tolerance,
                               bool ignoreDistance) const override {
        return lineData.getDataUnderMouse(dataIndex, mouseY, tolerance, ignoreDistance, mouseX);
    }
    // Off: every point in view is drawn however many share a pixel column,
    // the reference the aggregated drawing is held to.
    void setDetailLevelsEnabled(bool on) { levels.setEnabled(on); }
    // The thick line drawn as where the driver's buffer textures hold no more
    // than `texels` (ThickLineStrip::limitTextureTexels).
    void limitLineTextureTexels(long long texels) { thickLine.limitTextureTexels(texels); }

    void appendValues(const LivePlotValues& values) override;
    void setNewestValues(const LivePlotValues& values) override;
    void uploadChanges(int firstChanged) override;

    // How the vertices of one buffer stand for the series' points.
    struct Vertices {
        GlBuffer& values;
        int bucketWidth;
        int perBucket;
        // Vertex number of the buffer's first vertex.
        int bufferFirst;

        // The range as the buffer numbers its vertices.
        IndexRange inBuffer(IndexRange range) const { return {range.first - bufferFirst, range.count}; }
    };
    // What one frame draws of the line: the vertices and the range of them.
    struct Stretch {
        Vertices vertices;
        IndexRange range;
    };

    // The vertices and range the span draws, the raw points around it made
    // ready when it draws raw points. Another plot of the same length drawing
    // beside this one (a filled band between two lines) takes the same span.
    Stretch stretchAt(const DrawSpan& span);

protected:
    // Drawn before the line, under it, from the stretch the line is drawn
    // from this frame (raw points or a detail level's); a line draws nothing there.
    virtual void drawBeneath(const glm::mat4& /*ndcMatrix*/, const BandView& /*view*/, const DrawSpan& /*span*/,
                             const Stretch& /*stretch*/) {}
    // Sets the uniforms that place the vertices (line_vertex.shader) on the
    // bound program, and binds the vertex array to them.
    void useVertices(Program& program, const glm::mat4& ndcMatrix, const BandView& view, const Vertices& vertices);

private:
    void initializeAllBuffers();
    void drawRange(const glm::mat4& ndcMatrix, const BandView& view, const Vertices& vertices, IndexRange range);

    BackendLineSettings settings;
    QOpenGLFunctions_3_3_Core& gl;
    Program& lineProgram;
    Program& simpleLineProgram;
    LineData lineData;
    VertexArrayObject vao;
    // Raw points around the view only: zoomed out, the levels are drawn.
    RawRecordWindow rawPoints;
    DetailLevelBuffers levels;
    ThickLineStrip thickLine;
    // Filled the first time the series changes.
    GrowingLevels<EnvelopeSummary> liveLevels;
};
