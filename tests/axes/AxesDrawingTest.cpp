#include "axes/AxesObject.h"

#include <QOpenGLFunctions_3_3_Core>

#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/FrameBufferPixels.h"
#include "support/PlottedBand.h"
#include "support/PlotterWidgets.h"

namespace {

// Light-mode colours as bytes.
constexpr int kBackground = 255;
constexpr int kGridline = 224;
constexpr int kAxis = 74;
// Label text is the axis colour blended over the background by glyph coverage.
constexpr int kInk = 160;

// Strips of the default layout at device pixel ratio 1.
constexpr int kYStrip = 50;
constexpr int kXStrip = 25;

LinkedSubplot& bandAt(std::size_t index) { return firstRenderManager().band(index); }

// The view the first plot of 150 points had before it got room around the
// data: 150 points ending at the newest next to a right-hand y axis, or
// starting at the oldest next to a left-hand one, and y from 0 to 100.
void giveFirstPlotShowingAll(LinkedSubplot& band, const std::vector<float>& values) {
    // The newest value's tag would cover the labels and the axis line these
    // tests read.
    changeYAxis(band, [](BackendAxisSettings& y) { y.showLastValue = false; });
    const double count = static_cast<double>(values.size());
    const double first = firstRenderManager().configs().plotOptions.yAxisOnRight ? count - 151.0 : 0.0;
    giveFirstPlotInView(band, values, first, first + 150.0, 0.0, 100.0);
}

PlotterArgs withYAxisOnRight(bool onRight) {
    PlotterArgs args;
    args.yAxisOnRight = onRight;
    return args;
}

// 150 points, so the first view shows them all; 50 but for a 0 and a 100, so
// its y range is [0, 100].
std::vector<float> zeroToHundred(int count = 150) {
    std::vector<float> values(static_cast<std::size_t>(count), 50.0f);
    values[values.size() - 10] = 0.0f;
    values[values.size() - 9] = 100.0f;
    return values;
}

// Where things of a band showing y in [0, 100] and the first view of 150
// points land in a frame, in image pixels (rows from the top).
struct Layout {
    const FrameBufferData& frame;
    bool yAxisOnRight;
    double bandTop = 0.0;     // proportions of the plotting height, from its top
    double bandBottom = 1.0;

    int plotLeft() const { return yAxisOnRight ? 0 : kYStrip; }
    int plotWidth() const { return frame.width - kYStrip; }
    int axisColumn() const { return yAxisOnRight ? frame.width - kYStrip : kYStrip; }
    int plotBottomRow() const { return frame.height - kXStrip; }
    // The first view spans points -1 to 149 with the y axis on the right, 0 to 150 on the left.
    int columnOf(double index) const {
        const double first = yAxisOnRight ? -1.0 : 0.0;
        return plotLeft() + static_cast<int>((index - first) / 150.0 * plotWidth());
    }
    int rowOf(double value) const {
        const double top = bandTop * plotBottomRow();
        const double bottom = bandBottom * plotBottomRow();
        return static_cast<int>(bottom - value / 100.0 * (bottom - top));
    }
    // The inside of the y-axis strip, where the labels are.
    std::pair<int, int> yLabelColumns() const {
        return yAxisOnRight ? std::pair{axisColumn() + 3, frame.width - 1} : std::pair{0, axisColumn() - 3};
    }
};

using PixelTest = std::function<bool(const std::array<int, 4>&)>;

PixelTest grey(int level) {
    return [level](const std::array<int, 4>& p) { return std::abs(p[0] - level) <= 2 && p[0] == p[1] && p[1] == p[2]; };
}

const PixelTest kInked = [](const std::array<int, 4>& p) { return p[0] < kInk; };

// Whether a pixel of the rectangle of columns [x0, x1] and rows [y0, y1] passes.
bool anyIn(const FrameBufferData& frame, int x0, int x1, int y0, int y1, const PixelTest& test) {
    for (int y = std::max(0, y0); y <= std::min(frame.height - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(frame.width - 1, x1); ++x) {
            if (test(pixelAt(frame, x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool nearPoint(const FrameBufferData& frame, int x, int y, const PixelTest& test) {
    return anyIn(frame, x - 1, x + 1, y - 1, y + 1, test);
}

GLenum glErrorAfterFrame() {
    QOpenGLFunctions_3_3_Core& gl = firstRenderManager().gl();
    GLenum first = GL_NO_ERROR;
    for (GLenum error = gl.glGetError(); error != GL_NO_ERROR; error = gl.glGetError()) {
        first = first == GL_NO_ERROR ? error : first;
    }
    return first;
}

class AxesDrawing : public testing::TestWithParam<bool> {
protected:
    bool yAxisOnRight = GetParam();
    Plotter plotter{withYAxisOnRight(yAxisOnRight)};
    std::vector<float> values = zeroToHundred();

    FrameBufferData frameWithData() {
        giveFirstPlotShowingAll(bandAt(0), values);
        return plotter._grabFrameBuffer(0, 0);
    }
    // Ticks of the first view: every 18 points from the anchor next to the y axis.
    std::vector<double> xTicks() const {
        return yAxisOnRight ? std::vector<double>{132, 60, 6} : std::vector<double>{18, 72, 126};
    }
};

TEST_P(AxesDrawing, GridlinesAndTicksLieWhereTheTicksAre) {
    const FrameBufferData frame = frameWithData();
    const Layout at{frame, yAxisOnRight};
    const int betweenXTicks = at.columnOf(xTicks().front() + 9);
    const int betweenYTicks = at.rowOf(49.5);
    // y ticks every 9 from 0.
    for (const double value : {9.0, 45.0, 90.0}) {
        EXPECT_TRUE(nearPoint(frame, betweenXTicks, at.rowOf(value), grey(kGridline))) << "y gridline " << value;
    }
    for (const double index : xTicks()) {
        EXPECT_TRUE(nearPoint(frame, at.columnOf(index), betweenYTicks, grey(kGridline))) << "x gridline " << index;
        // x ticks point down into the x-axis strip.
        EXPECT_TRUE(nearPoint(frame, at.columnOf(index), at.plotBottomRow() + 2, grey(kAxis))) << "x tick " << index;
    }
    EXPECT_TRUE(nearPoint(frame, betweenXTicks, betweenYTicks, grey(kBackground)));
    EXPECT_TRUE(nearPoint(frame, at.axisColumn(), betweenYTicks, grey(kAxis))) << "y axis line";
    EXPECT_TRUE(nearPoint(frame, betweenXTicks, at.plotBottomRow(), grey(kAxis))) << "x axis line";
    EXPECT_EQ(glErrorAfterFrame(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(AxesDrawing, LabelsAreInTheAxisStripsAtTheirTicks) {
    const FrameBufferData frame = frameWithData();
    const Layout at{frame, yAxisOnRight};
    const auto [left, right] = at.yLabelColumns();
    for (const double value : {9.0, 45.0, 90.0}) {
        EXPECT_TRUE(anyIn(frame, left, right, at.rowOf(value) - 4, at.rowOf(value) + 4, kInked)) << value;
        // Labels are a line of digits tall: nothing halfway to the next tick.
        EXPECT_FALSE(anyIn(frame, left, right, at.rowOf(value + 4.5) - 2, at.rowOf(value + 4.5) + 2, kInked)) << value;
    }
    const int top = at.plotBottomRow() + 3;
    const int bottom = frame.height - 1;
    for (const double index : xTicks()) {
        const int column = at.columnOf(index);
        EXPECT_TRUE(anyIn(frame, column - 4, column + 4, top, bottom, kInked)) << index;
        EXPECT_FALSE(anyIn(frame, at.columnOf(index + 9) - 4, at.columnOf(index + 9) + 4, top, bottom, kInked))
            << index;
    }
    // The plotting area holds no text.
    EXPECT_FALSE(anyIn(frame, at.columnOf(20), at.columnOf(120), at.rowOf(95), at.rowOf(5), kInked));
}

TEST_P(AxesDrawing, GridlineToggleSwitchesBothDirections) {
    giveFirstPlotShowingAll(bandAt(0), values);
    for (const bool shown : {false, true}) {
        bandAt(0).toggleGridlines();
        const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
        const Layout at{frame, yAxisOnRight};
        const int betweenXTicks = at.columnOf(xTicks().front() + 9);
        EXPECT_EQ(nearPoint(frame, betweenXTicks, at.rowOf(45), grey(kGridline)), shown);
        EXPECT_EQ(nearPoint(frame, at.columnOf(xTicks().back()), at.rowOf(49.5), grey(kGridline)), shown);
        // Ticks and labels stay.
        EXPECT_TRUE(nearPoint(frame, at.columnOf(xTicks().back()), at.plotBottomRow() + 2, grey(kAxis)));
        const auto [left, right] = at.yLabelColumns();
        EXPECT_TRUE(anyIn(frame, left, right, at.rowOf(45) - 4, at.rowOf(45) + 4, kInked));
    }
}

INSTANTIATE_TEST_SUITE_P(YAxisSides, AxesDrawing, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Right" : "Left"; });

TEST(SharedXAxis, ComesFromTheFirstBandWithPlots) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.5);
    const std::vector<float> values = zeroToHundred();
    giveFirstPlotShowingAll(bandAt(1), values);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const Layout upper{frame, true, 0.0, 0.5};
    const Layout lower{frame, true, 0.5, 1.0};
    const int column = lower.columnOf(132);
    EXPECT_TRUE(nearPoint(frame, lower.columnOf(141), lower.plotBottomRow(), grey(kAxis))) << "x axis line";
    EXPECT_TRUE(anyIn(frame, column - 4, column + 4, lower.plotBottomRow() + 3, frame.height - 1, kInked));
    // Vertical gridlines cross every band; the empty band has no y axis or labels.
    EXPECT_TRUE(nearPoint(frame, column, upper.rowOf(49.5), grey(kGridline)));
    EXPECT_TRUE(nearPoint(frame, lower.axisColumn(), lower.rowOf(49.5), grey(kAxis)));
    EXPECT_FALSE(nearPoint(frame, upper.axisColumn(), upper.rowOf(49.5), grey(kAxis)));
    const auto [left, right] = upper.yLabelColumns();
    EXPECT_FALSE(anyIn(frame, left, right, 0, upper.rowOf(0) - 8, kInked));
}

TEST(AxesBuffers, HoldTheMostTicksTheSettingsAllow) {
    // Small labels: fifty of them fit the band's height.
    PlotterArgs args;
    args.fontSize = 5;
    Plotter plotter(args);
    const std::vector<float> values = zeroToHundred();
    LinkedSubplot& band = bandAt(0);
    giveFirstPlotShowingAll(band, values);
    changeYAxis(band, [](BackendAxisSettings& y) {
        y.minNumTicks = 40;
        y.maxNumTicks = AxesObject::kMaxNumTicks;
        y.initNumTicks = AxesObject::kMaxNumTicks;
    });
    band.retickY();
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const Layout at{frame, true};
    EXPECT_EQ(band.ticks().getNumTicksShown(TickAxis::Y), 50);
    // Every 2 from 0: the last ticks are drawn too.
    for (const double value : {62.0, 80.0, 98.0}) {
        EXPECT_TRUE(nearPoint(frame, at.columnOf(141), at.rowOf(value), grey(kGridline))) << value;
    }
    EXPECT_EQ(glErrorAfterFrame(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(AxesBuffers, LabelTextLongerThanTheFirstBufferIsDrawnWhole) {
    Plotter plotter;
    const std::vector<float> values = zeroToHundred();
    LinkedSubplot& band = bandAt(0);
    giveFirstPlotShowingAll(band, values);
    // 12 labels of over 60 characters: the top one starts beyond character 700.
    changeYAxis(band, [](BackendAxisSettings& y) { y.tickLabelDecimalPlaces = 64; });
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const Layout at{frame, true};
    const auto [left, right] = at.yLabelColumns();
    for (const double value : {9.0, 99.0}) {
        EXPECT_TRUE(anyIn(frame, left, right, at.rowOf(value) - 4, at.rowOf(value) + 4, kInked)) << value;
    }
    EXPECT_EQ(glErrorAfterFrame(), static_cast<GLenum>(GL_NO_ERROR));
}

// A vertical line: one column whose pixels all pass at rows spread over the
// plotting height.
bool verticalLineIn(const FrameBufferData& frame, int x0, int x1, int top, int bottom, const PixelTest& test) {
    for (int x = x0; x <= x1; ++x) {
        bool line = true;
        for (int y = top; y <= bottom && line; y += std::max(1, (bottom - top) / 8)) {
            line = test(pixelAt(frame, x, y));
        }
        if (line) {
            return true;
        }
    }
    return false;
}

TEST(AxesAfterAPan, NoTickOrGridlineStraysIntoTheYAxisStrip) {
    Plotter plotter;
    const std::vector<float> values = zeroToHundred(1000);
    LinkedSubplot& band = bandAt(0);
    giveFirstPlotShowingAll(band, values);
    plotter._grabFrameBuffer(0, 0);
    // 40 points to the left, more than two tick spacings, in one frame: a
    // single spacing back would leave the anchor tick 5 points right of the view.
    const auto [left, right] = *band.viewInDataIndices();
    band.showDataIndices(left - 40, right - 40);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const Layout at{frame, true};
    const int stripStart = at.axisColumn() + 2;
    EXPECT_FALSE(verticalLineIn(frame, stripStart, frame.width - 1, 0, at.plotBottomRow() - 1, grey(kGridline)));
    // Tick marks are the only thing in the two rows under the x axis line.
    EXPECT_FALSE(anyIn(frame, stripStart, frame.width - 1, at.plotBottomRow() + 1, at.plotBottomRow() + 2,
                       grey(kAxis)));
    // The plotting area still has its gridlines.
    EXPECT_TRUE(verticalLineIn(frame, 0, at.axisColumn() - 2, 0, at.plotBottomRow() - 1, grey(kGridline)));
}

}  // namespace
