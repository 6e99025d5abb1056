#pragma once

#include <cstddef>

#include "settings/BackendSettings.h"
#include "plots/BarData.h"
#include "plots/BucketSummaries.h"
#include "plots/DetailLevelBuffers.h"
#include "plots/GrowingLevels.h"
#include "plots/GrowingPlot.h"
#include "plots/IndexRange.h"
#include "plots/InstancedShape.h"
#include "plots/RawRecordWindow.h"
#include "plots/OneValuePlot.h"
#include "shaders/GlBuffer.h"
#include "shaders/ProgramRegistry.h"

class QOpenGLFunctions_3_3_Core;

// One vertical bar per data point, from the base value to the point's value,
// plus a one-pixel line along each bar's left edge so that bars narrower than
// a pixel still show. Each bar is one instance of a shared basis shape. Each
// frame draws only the bars in view; where more than a bar falls in a pixel
// column it draws, per bucket of bars, the one reaching farthest below the
// base and the one reaching farthest above it (BucketSummaries.h).
class BarPlot : public OneValuePlot, public GrowingPlot {
public:
    // Needs the canvas's GL context current and its programs. The caller's array
    // must stay alive and unchanged while the plot exists.
    BarPlot(BackendBarSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs, const float* y,
            size_t n);

    BarPlot(const BarPlot&) = delete;
    BarPlot& operator=(const BarPlot&) = delete;

    void draw(const glm::mat4& ndcMatrix, const BandView& view) override;
    const BarData* getPlotData() const override { return &barData; }
    glm::vec4 getPlotColor() const override { return settings.color; }
    static constexpr PlotKind kKind{"bar", LiveInput::values};
    const PlotKind& kind() const override { return kKind; }
    GrowingPlot* growingSeries() override { return this; }
    // Off: every point in view is drawn however many share a pixel column,
    // the reference the aggregated drawing is held to.
    void setDetailLevelsEnabled(bool on) { levels.setEnabled(on); }

    void appendValues(const LivePlotValues& values) override;
    void setNewestValues(const LivePlotValues& values) override;
    void uploadChanges(int firstChanged) override;

private:
    // Bar values of one buffer: raw values, or the buckets of a level.
    struct Bars {
        GlBuffer& values;
        int bucketWidth;
        int perBucket;
        // Bar index of the buffer's first value.
        int bufferFirst;
    };

    void initializeAllBuffers();
    void drawRange(const glm::mat4& ndcMatrix, const BandView& view, const Bars& bars, IndexRange range);

    BackendBarSettings settings;
    QOpenGLFunctions_3_3_Core& gl;
    Program& barProgram;
    BarData barData;
    // Raw values around the view only: zoomed out, the levels are drawn.
    RawRecordWindow rawValues;
    InstanceLayout valueLayout;
    InstancedShape barShape;
    InstancedShape edgeShape;
    DetailLevelBuffers levels;
    // Filled the first time the series changes.
    GrowingLevels<BarSummary> liveLevels;
};
