#pragma once

#include <cstddef>
#include <vector>

#include "settings/BackendSettings.h"
#include "plots/CandlestickData.h"
#include "plots/BucketSummaries.h"
#include "plots/DetailLevelBuffers.h"
#include "plots/GrowingLevels.h"
#include "plots/GrowingPlot.h"
#include "plots/FourValuePlot.h"
#include "plots/IndexRange.h"
#include "plots/InstancedShape.h"
#include "plots/LineStripDrawing.h"
#include "plots/RawRecordWindow.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"
#include "shaders/GlBuffer.h"

class QOpenGLFunctions_3_3_Core;

// Open/high/low/close data in one of five plot types: candles with wicks and
// caps (0), with a centre line over each body (1), with wicks (2), or a line
// through the opens (3) or through the closes (4); any other type draws like 1.
// Each candle is one instance of a few basis vertices that the vertex shader
// stretches between the candle's values; a candle with a non-finite value is
// left out, and leaves a gap in the lines. Each frame draws only the candles
// in view; where more than a candle falls in a pixel column it draws buckets
// of candles instead (BucketSummaries.h), whose lines run through the
// buckets' opens or closes.
class CandlestickPlot : public FourValuePlot, public GrowingPlot {
public:
    // Needs the canvas's GL context current. The caller's arrays must stay
    // alive and unchanged while the plot exists.
    CandlestickPlot(BackendCandlestickSettings settings, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
                    const float* open, size_t nOpen, const float* high, size_t nHigh, const float* low, size_t nLow,
                    const float* close, size_t nClose);

    CandlestickPlot(const CandlestickPlot&) = delete;
    CandlestickPlot& operator=(const CandlestickPlot&) = delete;

    void draw(const glm::mat4& ndcMatrix, const BandView& view) override;
    const CandlestickData* getPlotData() const override { return &candleData; }
    UpDownColors getPlotColor() const override { return {settings.upColor, settings.downColor}; }
    static constexpr PlotKind kKind{"candlestick", LiveInput::candles};
    const PlotKind& kind() const override { return kKind; }
    GrowingPlot* growingSeries() override { return this; }
    // The close, in the colour of its candle; a candle with a non-finite
    // price is not drawn and has no mark.
    std::optional<ValueMark> valueMarkAt(int index) const override;
    // Off: every point in view is drawn however many share a pixel column,
    // the reference the aggregated drawing is held to.
    void setDetailLevelsEnabled(bool on) { levels.setEnabled(on); }

    void appendValues(const LivePlotValues& values) override;
    void setNewestValues(const LivePlotValues& values) override;
    void uploadChanges(int firstChanged) override;

    // Steps the plot type 0 → 2 → 1 → 3 → 4 → 0; a type outside 0 to 4 stays.
    void cyclePlotType() override;
    int getPlotType() const { return settings.mode; }

private:
    // Candle records of one buffer: raw candles, or the buckets of a level.
    struct Records {
        GlBuffer& values;
        int bucketWidth;
        // Record (candle or bucket) index of the buffer's first record.
        int bufferFirst;
    };

    void initializeAllBuffers();
    // The records of candles [first, end), appended to out.
    void writeRecords(int first, int end, std::vector<float>& out) const;

    void setCommonUniforms(Program& program, const glm::mat4& ndcMatrix, const BandView& view,
                           const Records& records);
    // Whether bodies (and caps) are narrower than a pixel here: each then
    // covers no more than the one column its wick or centre line covers, and
    // within the rows the line covers, so the line alone draws the candle.
    bool linesCoverBodies(const BandView& view, const Records& records) const;
    void drawCandles(const glm::mat4& ndcMatrix, const BandView& view, const Records& records, IndexRange range);
    void drawInstances(InstancedShape& shape, int drawMode, const Records& records, IndexRange range);
    void drawLine(const glm::mat4& ndcMatrix, const BandView& view, int drawMode, const Records& records,
                  IndexRange range);

    BackendCandlestickSettings settings;
    QOpenGLFunctions_3_3_Core& gl;
    // Bodies, wicks and centre lines, and the plain open and close lines.
    Program& candleProgram;
    // The thick open and close lines (ThickLineStrip).
    Program& lineProgram;
    CandlestickData candleData;
    // Raw candles around the view only: zoomed out, the levels are drawn.
    RawRecordWindow rawCandles;
    InstanceLayout recordLayout;
    InstancedShape bodyShape;
    InstancedShape wickCapShape;
    InstancedShape wickShape;
    // The records as plain vertices, for the thin lines through opens or closes.
    VertexArrayObject lineVao;
    ThickLineStrip thickLine;
    DetailLevelBuffers levels;
    // Filled the first time the candles change.
    GrowingLevels<CandleSummary> liveLevels;
};
