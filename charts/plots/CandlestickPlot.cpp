/*
 * Draws a candle series as candles in three styles or as a line through its opens or closes,
 * depending on settings.mode. Raw candles and merged buckets share one record layout, so draw only
 * has to choose a source and describe it in a Records value; the drawing methods then work the
 * same for both. Live candles go into candleData first, and uploadChanges afterwards brings the
 * raw window and the levels up to date from there.
 */
#include "plots/CandlestickPlot.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "plots/BucketSummaries.h"
#include "plots/DepthTestScope.h"
#include "plots/LineStripDrawing.h"
#include "plots/ViewUniforms.h"

namespace {

// Basis shapes as (x, y) pairs: x a fraction of the element's width, y 0 at
// the element's top and -1 at its bottom.
constexpr std::array<float, 12> kBodyBasis{0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 1.0f, -1.0f};
// Top cap, bottom cap, wick.
constexpr std::array<float, 12> kWickCapBasis{-0.5f, 0.0f, 0.5f, 0.0f,  -0.5f, -1.0f,
                                              0.5f,  -1.0f, 0.0f, 0.0f, 0.0f,  -1.0f};
constexpr std::array<float, 4> kWickBasis{0.0f, 0.0f, 0.0f, -1.0f};

// Per candle: open, close, then low, high, read as two attribute pairs; a
// bucket of candles has the same layout.
constexpr std::size_t kRecordFloats = CandleSummary::kFloats;
// A line through the opens or closes needs the segments beside the visible
// ones for their joins; a candle needs nothing beyond its own place.
constexpr int kJoinNeighbours = 3;
constexpr int kCandleNeighbours = 1;
// The shader reads the basis shape at location 0, open and close at 1, low and high at 2.
constexpr GLuint kBasisLocation = 0;
// Location, number of floats, and position of the first one in the record: open and close start at
// float 0, low and high at float 2.
constexpr InstanceAttribute kOpenClose{1, 2, 0};
constexpr InstanceAttribute kLowHigh{2, 2, 2};

// What the vertex shader stretches each basis shape between.
enum DrawMode : int {
    // These numbers are sent to the shaders as drawMode, so they have to match what the shaders
    // test for.
    kBodyMode = 0,
    kWickWithCapsMode = 1,
    kWickMode = 2,
    kCentreLineMode = 3,
    kOpenLineMode = 4,
    kCloseLineMode = 5,
};

// The values of settings.mode, numbered independently of DrawMode: 3 is the open line here but the
// centre line there. The order also indexes the table in cyclePlotType.
enum PlotType : int {
    kCandlesWithCaps = 0,
    kCandlesWithCentreLine = 1,
    kCandlesWithWicks = 2,
    kOpenLine = 3,
    kCloseLine = 4,
};

}  // namespace

// rawCandles and recordLayout have to be initialised before the shapes that are given them. The
// callback keeps this plot's address, so the plot must stay where it was built.
CandlestickPlot::CandlestickPlot(BackendCandlestickSettings settings, QOpenGLFunctions_3_3_Core& gl,
                                 ProgramRegistry& programs, const float* open, size_t nOpen, const float* high,
                                 size_t nHigh, const float* low, size_t nLow, const float* close, size_t nClose)
    : settings(settings),
      gl(gl),
      candleProgram(programs.get(ProgramKind::CandleBodies)),
      lineProgram(programs.get(ProgramKind::CandleLines)),
      candleData(open, nOpen, high, nHigh, low, nLow, close, nClose),
      rawCandles(gl, static_cast<int>(kRecordFloats),
                 [this](int first, int end, std::vector<float>& out) { writeRecords(first, end, out); }),
      recordLayout(kBasisLocation, static_cast<int>(kRecordFloats), {kOpenClose, kLowHigh}),
      bodyShape(gl, recordLayout, GL_TRIANGLES, kBodyBasis, rawCandles.buffer()),
      wickCapShape(gl, recordLayout, GL_LINES, kWickCapBasis, rawCandles.buffer()),
      wickShape(gl, recordLayout, GL_LINES, kWickBasis, rawCandles.buffer()),
      lineVao(gl),
      thickLine(gl, static_cast<int>(kRecordFloats)),
      levels(gl, candleData.numDatapoints, CandleSummary::kFloats) {
    initializeAllBuffers();
}

void CandlestickPlot::cyclePlotType() {
    // Candle styles from the most detailed to the sparsest, then the two lines.
    constexpr std::array<int, 5> kNext{kCandlesWithWicks, kOpenLine, kCandlesWithCentreLine, kCloseLine,
                                       kCandlesWithCaps};
    // From 0 the modes run 2, 1, 3, 4 and back to 0. A mode outside the table stays as it is, and
    // draw treats it as candles with a centre line.
    if (settings.mode >= 0 && settings.mode < static_cast<int>(kNext.size())) {
        settings.mode = kNext[static_cast<std::size_t>(settings.mode)];
    }
}

void CandlestickPlot::initializeAllBuffers() {
    // This vertex array serves the simple line alone, where each record is one vertex of a strip;
    // the candle shapes are given the layout themselves.
    lineVao.bind();
    recordLayout.point(gl, rawCandles.buffer(), 0);
    recordLayout.enable(gl, false);
    // Whatever binds buffers next must not record them in this layout.
    lineVao.unBind();
    // A candle with a non-finite price becomes an all-NaN summary here, so it adds nothing to its
    // bucket.
    levels.build<CandleSummary>([this](int i) {
        const CandleValues c = candleData.candleAt(i);
        return CandleSummary::fromCandle(c.open, c.high, c.low, c.close);
    });
}

// Only the CPU copy changes here and in setNewestValues; nothing reaches the buffers before
// uploadChanges.
void CandlestickPlot::appendValues(const LivePlotValues& values) { candleData.append(values); }

void CandlestickPlot::setNewestValues(const LivePlotValues& values) { candleData.setNewest(values); }

void CandlestickPlot::uploadChanges(int firstChanged) {
    // Tells the raw window which records are out of date; the levels are handled separately below.
    rawCandles.pointsChanged(firstChanged);
    // Must summarise a candle exactly as initializeAllBuffers does, or buckets would change their
    // look once the series goes live.
    liveLevels.update(candleData.numDatapoints, firstChanged, [this](int i) {
        const CandleValues c = candleData.candleAt(i);
        return CandleSummary::fromCandle(c.open, c.high, c.low, c.close);
    });
    levels.upload(liveLevels);
}

// Appends the records of candles first up to but not including end, keeping what out already
// holds: 5 to 8 adds three records, 12 floats.
void CandlestickPlot::writeRecords(int first, int end, std::vector<float>& out) const {
    out.reserve(out.size() + static_cast<std::size_t>(end - first) * kRecordFloats);
    for (int i = first; i < end; ++i) {
        const CandleValues candle = candleData.candleAt(i);
        // Close comes second, unlike in CandleValues, to match the attribute pairs and
        // CandleSummary. Non-finite prices are written as they are, since the shader leaves such
        // candles out.
        out.insert(out.end(), {candle.open, candle.close, candle.low, candle.high});
    }
}

void CandlestickPlot::draw(const glm::mat4& ndcMatrix, const BandView& view) {
    const DepthTestScope depthTest(gl);
    const bool lineType = settings.mode == kOpenLine || settings.mode == kCloseLine;
    // A thick line's width and mitred joins extend past its points, so points somewhat outside the
    // view can still colour pixels inside it. Candles and the simple line need no such margin.
    const double reach = lineType && !settings.simpleLine
                             ? utils_thickLineReachPixels(view, settings.lineWidth,
                                                          settings.miterLimit)
                             : 0.0;
    const DrawSpan span = utils_drawSpan(utils_seriesView(view, candleData.xDelta, candleData.numDatapoints),
                                         levels.levelCount(), lineType ? kJoinNeighbours : kCandleNeighbours, reach);
    const int count = candleData.numDatapoints;
    // Only the chosen source is asked to cover the span. bufferFirst is the record its buffer
    // starts at, counted in candles for raw data and in buckets for a level, the same unit as
    // span.buckets.
    const Records records =
        span.level < 0 ? Records{rawCandles.buffer(), 1, rawCandles.cover(span.buckets, count)}
                       : Records{levels.buffer(span.level), span.bucketWidth, levels.cover(span.level, span.buckets)};
    switch (settings.mode) {
        case kOpenLine:
            drawLine(ndcMatrix, view, kOpenLineMode, records, span.buckets);
            break;
        case kCloseLine:
            drawLine(ndcMatrix, view, kCloseLineMode, records, span.buckets);
            break;
        default:
            drawCandles(ndcMatrix, view, records, span.buckets);
    }
}

void CandlestickPlot::setCommonUniforms(Program& program, const glm::mat4& ndcMatrix, const BandView& view,
                                        const Records& records) {
    utils_setViewUniforms(program, candleData.xDelta, ndcMatrix, view);
    program.setUniform1i("bucketWidth", records.bucketWidth);
    program.setUniform4f("upColor", settings.upColor);
    program.setUniform4f("downColor", settings.downColor);
}

// Tells whether bodies, and caps where the style has them, are all under one pixel wide, so that
// lines alone can stand for the candles.
bool CandlestickPlot::linesCoverBodies(const BandView& view, const Records& records) const {
    // Written as a negation so that a NaN width is refused along with zero and negative ones,
    // before the division below.
    if (!(view.width() > 0.0)) {
        return false;
    }
    // For 1000 candles, a width ratio of 0.8 and a view of width 1 over 600 pixels, a raw body is
    // 0.001 * 0.8 * 600 = 0.48 pixels. At a view width of 0.1 it is 4.8, and bodies are drawn
    // again.
    const double bodyPixels =
        candleData.xDelta * records.bucketWidth * settings.candleWidthRatio * view.plotWidthPixels / view.width();
    // Caps can be wider than bodies: a 0.8 pixel body with a cap ratio of 1.5 has 1.2 pixel caps,
    // which keeps the full drawing. Other styles have no caps, hence 0.
    const double capPixels = settings.mode == kCandlesWithCaps ? bodyPixels * settings.capWidthRatio : 0.0;
    return bodyPixels < 1.0 && capPixels < 1.0;
}

void CandlestickPlot::drawCandles(const glm::mat4& ndcMatrix, const BandView& view, const Records& records,
                                  IndexRange range) {
    candleProgram.bind();
    setCommonUniforms(candleProgram, ndcMatrix, view, records);
    candleProgram.setUniform1f("candleWidthRatio", static_cast<float>(settings.candleWidthRatio));
    candleProgram.setUniform1f("capWidthRatio", static_cast<float>(settings.capWidthRatio));
    // Narrower than a pixel, the line alone: one primitive a candle instead of up to five.
    const bool linesOnly = linesCoverBodies(view, records);
    if (!linesOnly) {
        drawInstances(bodyShape, kBodyMode, records, range);
    }
    switch (settings.mode) {
        case kCandlesWithCaps:
            // Caps under a pixel would not show beside the wick, so the plain wick replaces the
            // capped shape. Shape and mode have to switch together, as the mode tells the shader
            // how to stretch the shape.
            drawInstances(linesOnly ? wickShape : wickCapShape, linesOnly ? kWickMode : kWickWithCapsMode, records,
                          range);
            break;
        case kCandlesWithWicks:
            drawInstances(wickShape, kWickMode, records, range);
            break;
        default:
            // Keeps a candle visible when its body is narrower than a pixel.
            drawInstances(wickShape, kCentreLineMode, records, range);
    }
}

void CandlestickPlot::drawInstances(InstancedShape& shape, int drawMode, const Records& records, IndexRange range) {
    // Set for each shape, because one frame may draw bodies and wicks in turn with the same
    // program.
    candleProgram.setUniform1i("drawMode", drawMode);
    candleProgram.setUniform1i("firstIndex", range.first);
    shape.draw(candleProgram, records.values, range, records.bufferFirst);
}

void CandlestickPlot::drawLine(const glm::mat4& ndcMatrix, const BandView& view, int drawMode,
                               const Records& records, IndexRange range) {
    // The simple line borrows the candle program, with the open or close mode choosing the price;
    // the thick line has a program of its own.
    Program& program = settings.simpleLine ? candleProgram : lineProgram;
    program.bind();
    setCommonUniforms(program, ndcMatrix, view, records);
    program.setUniform1i("drawMode", drawMode);
    program.setUniform1i("firstVertex", records.bufferFirst);
    // Vertices are counted from the buffer's start, not the series': with a buffer starting at
    // record 100, a range from 120 starts at vertex 20. firstVertex gives the shader the 100 to
    // add back for x.
    const IndexRange local{range.first - records.bufferFirst, range.count};
    if (!settings.simpleLine) {
        thickLine.draw(program, view, settings.lineWidth, settings.miterLimit, records.values, local);
        return;
    }
    program.setUniform1i("pulledRecords", 0);
    lineVao.bind();
    // Pointed anew at each draw, since the records may come from the raw window in one frame and
    // from a level's buffer in the next.
    recordLayout.point(gl, records.values, 0);
    utils_drawLineStrip(gl, local);
}

// index must be a valid data index, as candleAt requires. One non-finite price is enough for no
// mark, even if the close is a number, because such a candle is not drawn either.
std::optional<ValueMark> CandlestickPlot::valueMarkAt(int index) const {
    const CandleValues candle = candleData.candleAt(index);
    for (const float price : {candle.open, candle.high, candle.low, candle.close}) {
        if (!std::isfinite(price)) {
            return std::nullopt;
        }
    }
    // As the candle shader decides: a candle that closes at its open falls.
    return ValueMark{candle.close, candle.close > candle.open ? settings.upColor : settings.downColor};
}
