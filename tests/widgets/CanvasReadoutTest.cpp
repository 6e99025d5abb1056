/*
 * Checks the crosshair and value popup that a chart canvas shows for the mouse, mostly by grabbing
 * rendered frames and measuring where given colours appear. The painting tests build a chart,
 * adjust its settings, send mouse events and then grab a frame, in that order, because the
 * expectations describe the frame that follows the events. Pixel helpers turn a frame into counts,
 * bounds and outline checks, and expected box sizes come from font metrics taken on the same
 * canvas. The last tests skip painting and call the value finder directly on bands filled with
 * known series, to pin down which plot answers and how the turn counter moves.
 */
#include <QFontMetrics>
#include <QRect>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support/BandFrame.h"
#include "support/CanvasEvents.h"
#include "support/FakeSeriesPlot.h"
#include "support/PlottedBand.h"
#include "support/OverlaySettings.h"
#include "support/PlotterWidgets.h"
#include "widgets/CrosshairPainter.h"
#include "widgets/HoverValueFinder.h"
#include "widgets/PainterUtils.h"
#include "widgets/ValuePopupPainter.h"

namespace {

// Each painted part under test gets a colour of its own with channels fully on or off, so a pixel
// can be traced to one part. The chart's grey line matches none of these.
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kYellow{1, 1, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kMagenta{1, 0, 1, 1};

// A point outside the frame counts as not having the colour, and the range check runs before
// pixelAt is reached. expectOutline and the counting helpers rely on this when a box touches the
// frame's edge and they probe one pixel beyond it.
bool hasColor(const FrameBufferData& frame, int x, int y, glm::vec4 color) {
    return x >= 0 && y >= 0 && x < frame.width && y < frame.height &&
           testing::Value(pixelAt(frame, x, y), IsColor(color));
}

// The smallest rectangle holding every pixel of the colour; empty when none has it.
QRect colorBounds(const FrameBufferData& frame, glm::vec4 color) {
    QRect bounds;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (hasColor(frame, x, y, color)) {
                // Uniting with a null QRect gives the other rectangle, so the first hit sets the
                // bounds and later ones stretch them. Hits at (3, 4) and (7, 5) give left 3, top
                // 4, width 5 and height 2.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Every border pixel of the box has the colour; the pixels just outside the
// middle of each side do not.
void expectOutline(const FrameBufferData& frame, const QRect& box, glm::vec4 color) {
    // Misses are summed and reported in one expectation, so a box that is off by a pixel gives one
    // message instead of one per border pixel. Both loops visit the corners, so a bad corner
    // counts twice, which is harmless as the sum must be zero.
    int misses = 0;
    // QRect's right() and bottom() are the last column and row inside the box, hence the inclusive
    // comparisons here and below.
    for (int x = box.left(); x <= box.right(); ++x) {
        misses += hasColor(frame, x, box.top(), color) ? 0 : 1;
        misses += hasColor(frame, x, box.bottom(), color) ? 0 : 1;
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        misses += hasColor(frame, box.left(), y, color) ? 0 : 1;
        misses += hasColor(frame, box.right(), y, color) ? 0 : 1;
    }
    EXPECT_EQ(misses, 0) << "border pixels of " << box.left() << ".." << box.right() << " x " << box.top() << ".."
                         << box.bottom() << " without the colour";
    // Together with the border check this pins the size: a border thicker than one pixel outwards,
    // or a box larger than expected, would show its colour at one of these four points.
    const QPoint centre = box.center();
    EXPECT_FALSE(hasColor(frame, box.left() - 1, centre.y(), color));
    EXPECT_FALSE(hasColor(frame, box.right() + 1, centre.y(), color));
    EXPECT_FALSE(hasColor(frame, centre.x(), box.top() - 1, color));
    EXPECT_FALSE(hasColor(frame, centre.x(), box.bottom() + 1, color));
}

// Counts over the half-open range from fromRow up to but not including toRow, so a caller can pass
// the crossing row, or a row short of it, as the end. Rows outside the frame add nothing.
int countInColumn(const FrameBufferData& frame, int x, int fromRow, int toRow, glm::vec4 color) {
    int count = 0;
    for (int y = fromRow; y < toRow; ++y) {
        count += hasColor(frame, x, y, color) ? 1 : 0;
    }
    return count;
}

int countInRow(const FrameBufferData& frame, int y, int fromColumn, int toColumn, glm::vec4 color) {
    int count = 0;
    for (int x = fromColumn; x < toColumn; ++x) {
        count += hasColor(frame, x, y, color) ? 1 : 0;
    }
    return count;
}

// A plot whose value lookup finds nothing anywhere, or fails.
class LookupFailureData : public OneValueData {
public:
    LookupFailureData(const std::vector<float>& values, bool throws) : view{values.data(), values.size()}, throws(throws) {
        numDatapoints = static_cast<int>(values.size());
        // The points share a width of 1, so ten values are 0.1 apart, which matches the finder
        // tests asking for index 4 at x 0.4. The vector must not be empty, since the step divides
        // by its size.
        xDelta = 1.0 / numDatapoints;
    }

    // The two outcomes are kept apart because they lead to different results: an empty value lets
    // an earlier plot answer, while an exception leaves the canvas without a popup.
    HoverValue getDataUnderMouse(int, double, double, bool, std::optional<double>) const override {
        if (throws) {
            throw std::runtime_error("lookup failed");
        }
        return std::nullopt;
    }
    // The series serves as its own minimum and maximum, so one view answers all three getters.
    const StdPtrVector<float>& getYData() const override { return view; }
    const StdPtrVector<float>& getMinVector() const override { return view; }
    const StdPtrVector<float>& getMaxVector() const override { return view; }

private:
    StdPtrVector<float> view;
    bool throws;
};

// Wraps the failing data as a plot that can be added to a band beside working ones. It draws
// nothing, so it adds no pixels that could be mistaken for a read-out.
class LookupFailurePlot : public OneValuePlot {
public:
    LookupFailurePlot(const std::vector<float>& values, bool throws) : data(values, throws) {}

    void draw(const glm::mat4&, const BandView&) override {}
    const OneValueData* getPlotData() const override { return &data; }
    glm::vec4 getPlotColor() const override { return {0, 0, 0, 1}; }
    const PlotKind& kind() const override { return kKind; }

private:
    // Static because kind() hands out a reference, which then stays valid whatever happens to a
    // single plot.
    static constexpr PlotKind kKind{"failing lookup", LiveInput::values};
    LookupFailureData data;
};

// A canvas with an empty top band and a flat grey line at 50 in the bottom
// band, which reaches down to the x-axis strip. The crosshair is green with
// blue text on yellow boxes; the popup has a red border, a magenta fill and
// black text.
class ReadoutCanvas {
public:
    explicit ReadoutCanvas(PlotterArgs args = {}) : plotter(args) {
        // The second band has to exist before the line is added to it by index 1. The flat series
        // is already filled here although it is declared after the plotter, since all members are
        // initialised before the constructor's body runs.
        plotter.addLinkedSubplot(0.5);
        LineSettings line;
        line.color = std::vector<float>{0.5f, 0.5f, 0.5f};
        plotter.line(flat, line, 1);
        CrosshairSettings crosshair;
        crosshair.lineColor = std::vector<float>{0, 1, 0};
        crosshair.backgroundColor = std::vector<float>{1, 1, 0};
        crosshair.fontColor = std::vector<float>{0, 0, 1};
        canvas().setCrosshairSettings(crosshair);
        HoverValueSettings popup;
        popup.borderColor = std::vector<float>{1, 0, 0};
        popup.backgroundColor = std::vector<float>{1, 0, 1};
        popup.fontColor = std::vector<float>{0, 0, 0};
        canvas().setHoverValueSettings(popup);
    }

    // firstSubplot and firstRenderManager are not told which plotter is meant. The tests keep at
    // most one plotter alive at a time, and a second one beside this chart could make these
    // lookups ambiguous.
    CentralOpenGlWidget& canvas() { return *firstSubplot().canvas; }
    // Index 0 is the empty top band and 1 the band with the line; at() throws for an index past
    // the end.
    LinkedSubplot& band(std::size_t index) { return *firstRenderManager().bands().at(index); }

    // The mouse enters the canvas at a point and stays there.
    FrameBufferData frameWithMouseAt(QPoint at) {
        sendEnter(canvas(), at);
        sendMouseMove(canvas(), at);
        return plotter._grabFrameBuffer(0, 0);
    }

    // Passing the canvas makes Qt measure for that paint device, so the sizes fit what is painted
    // on it and not some default screen.
    QFontMetrics metrics(QFont font) { return QFontMetrics(font, &canvas()); }

    Plotter plotter;
    // With a constant series the popup's text is 50.00 wherever the mouse is, so its box has the
    // same size in each case.
    const std::vector<float> flat = std::vector<float>(300, 50.0f);
};

TEST(CanvasCrosshair, LinesCrossAtTheMouseAndTheBoxesSitInTheStrips) {
    // An odd strip width still ends the y box in the last column.
    for (int stripWidth : {50, 51}) {
        SCOPED_TRACE(stripWidth);
        PlotterArgs args;
        args.yAxisMarginPx = stripWidth;
        ReadoutCanvas chart(args);
        // Mode 2 turns the popup off, so its box cannot cover the lines and boxes measured here.
        changeHoverValue(chart.canvas(), [](BackendHoverValueSettings& s) { s.mode = 2; });
        const QPoint at = bandPoint(chart.canvas(), 1, 0.4, 0.6);
        const FrameBufferData frame = chart.frameWithMouseAt(at);

        // Dashed lines on exactly the mouse's column and row.
        EXPECT_GT(countInColumn(frame, at.x(), 0, at.y() - 2, kGreen), at.y() / 2);
        EXPECT_GT(countInRow(frame, at.y(), 0, at.x() - 2, kGreen), at.x() / 2);
        // The neighbouring column and row must be free of green, which shows the line is one pixel
        // wide. The ranges stop short of the mouse because the other line crosses there and would
        // be counted.
        for (int side : {-1, 1}) {
            EXPECT_EQ(countInColumn(frame, at.x() + side, 0, at.y() - 2, kGreen), 0);
            EXPECT_EQ(countInRow(frame, at.y() + side, 0, at.x() - 2, kGreen), 0);
        }

        QFont font = utils_overlayFont(Font::Arial, 10);
        font.setStyleStrategy(QFont::PreferAntialias);
        const QFontMetrics metrics = chart.metrics(font);
        // The text is taken from the canvas's read-out after the frame was grabbed, so the
        // expected box follows the value really shown and not one worked out again here.
        const QString yText = CrosshairPainter::yValueText(chart.canvas().readOut().yValue);
        const int yTextHeight = metrics.boundingRect(QRect(), Qt::AlignCenter, yText).height();
        // Centres the box on the mouse's row, with the spare row of an even height going below. At
        // row 200 a height of 15 gives rows 193 to 207, and 16 gives 193 to 208.
        const int yTop = at.y() - (yTextHeight - 1) / 2;
        // Both corner points belong to the rectangle. In a frame 800 wide with a strip of 50 the
        // box spans columns 751 to 799, leaving the strip's first column free. The probe to its
        // right falls outside the frame and passes.
        const QRect yBox(QPoint(frame.width - stripWidth + 1, yTop), QPoint(frame.width - 1, yTop + yTextHeight - 1));
        expectOutline(frame, yBox, kBlue);
        EXPECT_THAT(pixelAt(frame, yBox.left() + 1, yBox.top() + 1), IsColor(kYellow));

        const QString xText = QString::fromStdString(chart.canvas().readOut().xLabel);
        // Without a label the text size below would describe no box, so the test stops here.
        ASSERT_FALSE(xText.isEmpty());
        const QSize xTextSize = metrics.boundingRect(QRect(), Qt::AlignCenter, xText).size();
        const int xLeft = at.x() - (xTextSize.width() - 1) / 2;
        // The box is 24 rows high whatever the text, but its bottom moves up a row when the text
        // height is odd. In a frame 600 high, a text height of 16 gives rows 575 to 598 and 15
        // gives 574 to 597.
        const int xBottom = frame.height - 2 - xTextSize.height() % 2;
        const QRect xBox(QPoint(xLeft, xBottom - 23), QPoint(xLeft + xTextSize.width() - 1, xBottom));
        expectOutline(frame, xBox, kBlue);
        EXPECT_THAT(pixelAt(frame, xBox.left() + 1, xBox.top() + 1), IsColor(kYellow));
    }
}

// The dashed lines cover the mouse's column and row in device pixels, as wide
// as the setting at the canvas's pixel ratio, centred on the mouse's pixel, in
// dashes of four widths and gaps of two from the canvas's top and left edges.
TEST(CanvasCrosshair, LinesCoverTheMousePixelsAtEachPixelRatioAndWidth) {
    struct Case {
        double ratio;
        double width;
        // The first device column and row the lines cover, less the mouse's
        // scaled by the ratio, and how many they cover.
        int firstOffset;
        int devicePixels;
    };
    // The lines cover ratio times width device pixels, here 1, 2, 3 and 4. With the mouse at
    // column 100, ratio 1 and width 3 cover 99 to 101, while ratio 2 and width 2 cover 199 to 202,
    // centred on the mouse's own pair 200 and 201.
    for (const Case& c : {Case{1.0, 1.0, 0, 1}, Case{2.0, 1.0, 0, 2}, Case{1.0, 3.0, -1, 3}, Case{2.0, 2.0, -1, 4}}) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", width " << c.width);
        ReadoutCanvas chart;
        changeHoverValue(chart.canvas(), [](BackendHoverValueSettings& s) { s.mode = 2; });
        changeCrosshair(chart.canvas(), [&](BackendCrosshairSettings& s) { s.lineWidth = c.width; });
        chart.canvas().setDensityScale(c.ratio);
        const QPoint at = bandPoint(chart.canvas(), 1, 0.4, 0.6);
        const FrameBufferData frame = chart.frameWithMouseAt(at);
        const int ratio = static_cast<int>(c.ratio);
        // The mouse's position is in canvas units while the frame is in device pixels, so it is
        // scaled before the offset is added.
        const int firstColumn = at.x() * ratio + c.firstOffset;
        const int firstRow = at.y() * ratio + c.firstOffset;
        // Ratio 2 and width 2 give dashes of 16 in a period of 24, so four periods span 96 pixels,
        // 64 of them green.
        const int dash = static_cast<int>(4 * c.width * c.ratio);
        const int period = static_cast<int>(6 * c.width * c.ratio);
        const int periods = 4;
        // The counted stretch must end before the crossing, or the other line's pixels would upset
        // the exact counts. The row is checked as the tighter of the two limits for this mouse
        // position.
        ASSERT_LT(periods * period, firstRow - 2);
        for (int i = 0; i < c.devicePixels; ++i) {
            EXPECT_EQ(countInColumn(frame, firstColumn + i, 0, periods * period, kGreen), periods * dash) << i;
            EXPECT_EQ(countInRow(frame, firstRow + i, 0, periods * period, kGreen), periods * dash) << i;
        }
        EXPECT_EQ(countInColumn(frame, firstColumn - 1, 0, firstRow - 2, kGreen), 0);
        EXPECT_EQ(countInColumn(frame, firstColumn + c.devicePixels, 0, firstRow - 2, kGreen), 0);
        EXPECT_EQ(countInRow(frame, firstRow - 1, 0, firstColumn - 2, kGreen), 0);
        EXPECT_EQ(countInRow(frame, firstRow + c.devicePixels, 0, firstColumn - 2, kGreen), 0);
    }
}

TEST(CanvasCrosshair, NoReadOutBeforeTheMouseEntersThenAtWhereItEntered) {
    ReadoutCanvas chart;
    // Grabbed before any mouse event, so a read-out colour found here would mean something is
    // painted without a pointer.
    const FrameBufferData untouched = chart.plotter._grabFrameBuffer(0, 0);
    for (glm::vec4 color : {kGreen, kBlue, kYellow, kRed, kMagenta}) {
        EXPECT_TRUE(colorBounds(untouched, color).isEmpty());
    }

    // Entering without a move: the pointer rests where it came in.
    const QPoint at = bandPoint(chart.canvas(), 1, 0.4, 0.6);
    sendEnter(chart.canvas(), at);
    const FrameBufferData entered = chart.plotter._grabFrameBuffer(0, 0);
    EXPECT_GT(countInColumn(entered, at.x(), 0, at.y() - 2, kGreen), at.y() / 2);
    EXPECT_EQ(countInColumn(entered, 0, 0, at.y() - 2, kGreen), 0) << "no vertical line at the canvas's left edge";
    // The mouse sits on a whole pixel, so its height in the band can differ slightly from the
    // fraction 0.6; the tolerance allows for that.
    EXPECT_NEAR(chart.canvas().readOut().yValue, chart.band(1).view().getYValueUnderMouse(0.6), 0.02);
}

TEST(CanvasCrosshair, FramesWithReadOutsRepeatExactly) {
    ReadoutCanvas chart;
    const QPoint at = bandPoint(chart.canvas(), 1, 0.6, 0.5);
    const FrameBufferData first = chart.frameWithMouseAt(at);
    // No event is sent between the two frames, so any difference can come only from painting the
    // first one.
    const FrameBufferData second = chart.plotter._grabFrameBuffer(0, 0);
    // Makes sure that both the popup and the crosshair were painted; otherwise two frames without
    // read-outs would match and prove nothing.
    EXPECT_FALSE(colorBounds(first, kRed).isEmpty());
    EXPECT_FALSE(colorBounds(first, kBlue).isEmpty());
    EXPECT_TRUE(first.bytes == second.bytes) << "painting over a frame must leave the GL state of the next intact";
}

TEST(CanvasValuePopup, EndsLeftOfAndBelowTheMouseAndStaysInsideTheCanvas) {
    ReadoutCanvas chart;
    // With the crosshair off, its lines and boxes cannot paint over the popup's red border, from
    // which the box is measured.
    changeCrosshair(chart.canvas(), [](BackendCrosshairSettings& s) { s.on = false; });
    const QFontMetrics metrics = chart.metrics(utils_overlayFont(Font::Arial, 10));
    // The box adds ten pixels to the text in each direction, so a text of 34 by 16 gives a box of
    // 44 by 26.
    const QSize boxSize(metrics.boundingRect("50.00").width() + 10, metrics.height() + 10);
    const int height = chart.canvas().height();
    const QPoint middle = bandPoint(chart.canvas(), 1, 0.5, 0.5);
    const int lowRow = height - 27;  // two rows above the x-axis strip

    struct Case {
        const char* where;
        QPoint at;
        bool clampedLeft;
        bool clampedBottom;
    };
    // The third position is the first row at which the box no longer fits. With a canvas 600 high
    // and a box of 26 the mouse is at row 565, so the box would span 575 to 600, one past the last
    // row, and is moved up to end at 599.
    for (const Case& c : {Case{"middle", middle, false, false}, Case{"left edge", {4, middle.y()}, true, false},
                          Case{"bottom edge", {middle.x(), lowRow}, false, true},
                          Case{"one row past the bottom", {middle.x(), height - 9 - boxSize.height()}, false, true},
                          Case{"bottom left corner", {4, lowRow}, true, true}}) {
        SCOPED_TRACE(c.where);
        const FrameBufferData frame = chart.frameWithMouseAt(c.at);
        const QRect box = colorBounds(frame, kRed);
        EXPECT_EQ(box.size(), boxSize);
        // A box pushed against the left edge starts at column 1, not 0. Otherwise it ends eleven
        // columns left of the mouse, and its top is ten rows below it unless the bottom edge gets
        // in the way.
        if (c.clampedLeft) {
            EXPECT_EQ(box.left(), 1);
        } else {
            EXPECT_EQ(box.right(), c.at.x() - 11);
        }
        if (c.clampedBottom) {
            EXPECT_EQ(box.bottom(), height - 1);
        } else {
            EXPECT_EQ(box.top(), c.at.y() + 10);
        }
        expectOutline(frame, box, kRed);
        EXPECT_THAT(pixelAt(frame, box.left() + 1, box.top() + 1), IsColor(kMagenta));
    }
}

TEST(CanvasValuePopup, AppearsOnlyWithAValueToShow) {
    ReadoutCanvas chart;
    changeCrosshair(chart.canvas(), [](BackendCrosshairSettings& s) { s.on = false; });
    const int width = chart.canvas().width();
    struct Case {
        const char* what;
        int mode;
        QPoint at;
        bool shown;
    };
    const QPoint onLine = bandPoint(chart.canvas(), 1, 0.5, 0.5);
    const QPoint farAbove = bandPoint(chart.canvas(), 1, 0.5, 0.95);
    // The cases show what each mode means: 0 shows a value at any distance, 1 needs the mouse near
    // the plot, and 2 shows none. Even mode 0 needs a plot in the hovered band and a mouse outside
    // the y-axis strip.
    for (const Case& c : {Case{"always mode, far from the line", 0, farAbove, true},
                          Case{"near mode, on the line", 1, onLine, true},
                          Case{"near mode, far from the line", 1, farAbove, false},
                          Case{"popup off", 2, onLine, false},
                          Case{"band without plots", 0, bandPoint(chart.canvas(), 0, 0.5, 0.5), false},
                          Case{"over the y-axis strip", 0, {width - 20, onLine.y()}, false}}) {
        SCOPED_TRACE(c.what);
        // The mode is set before the mouse events and the grab, so each frame is painted under its
        // own case although all of them share one chart.
        changeHoverValue(chart.canvas(), [&](BackendHoverValueSettings& s) { s.mode = c.mode; });
        EXPECT_EQ(!colorBounds(chart.frameWithMouseAt(c.at), kRed).isEmpty(), c.shown);
    }
}

TEST(CanvasValuePopup, ShowsTheFourPricesOfTheCandleUnderTheMouse) {
    Plotter plotter;
    const std::vector<float> open(200, 10.0f);
    const std::vector<float> high(200, 12.5f);
    const std::vector<float> low(200, 9.25f);
    const std::vector<float> close(200, 11.0f);
    plotter.candlestick(open, high, low, close, CandlestickSettings{});
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    HoverValueSettings popup;
    popup.borderColor = std::vector<float>{1, 0, 0};
    canvas.setHoverValueSettings(popup);
    CrosshairSettings crosshair;
    crosshair.on = false;
    canvas.setCrosshairSettings(crosshair);

    const QPoint at = bandPoint(canvas, 0, 0.5, 0.9);
    sendEnter(canvas, at);
    sendMouseMove(canvas, at);
    const QRect box = colorBounds(plotter._grabFrameBuffer(0, 0), kRed);
    const QFontMetrics metrics(utils_overlayFont(Font::Arial, 10), &canvas);
    // Four lines of text plus the ten pixels of padding; a line height of 16 gives a box 74 high.
    EXPECT_EQ(box.height(), 4 * metrics.height() + 10);

    const CanvasReadOut& readOut = canvas.readOut();
    // A copy is needed because find takes the turn by reference and may change it, while the
    // canvas's read-out is const.
    int cycle = readOut.popupPlotCycle;
    // Repeats the lookup with the canvas's own index, position and turn, which gives the popup's
    // words without having to read them from pixels.
    const HoverValue shown = HoverValueFinder(canvas.hoveredLinkedSubplot(), canvas.overlay().hoverValueSettings().mode)
                                 .find(readOut.dataIndex, readOut.xValue, readOut.yValue, cycle);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(ValuePopupPainter::text(*shown), "Open: 10.00\nHigh: 12.50\nLow: 9.25\nClose: 11.00");
}

TEST(ReadoutTexts, ShowFixedDecimals) {
    // The popup rounds to two decimals and the crosshair to three, so 12.3456 reads 12.346, and
    // trailing zeros are kept.
    EXPECT_EQ(ValuePopupPainter::text(1234.5), "1234.50");
    EXPECT_EQ(CrosshairPainter::yValueText(12.3456), "12.346");
    EXPECT_EQ(CrosshairPainter::yValueText(7.0), "7.000");
}

TEST(CanvasReadouts, BadLookValuesFallBackAtPaintTime) {
    ReadoutCanvas chart;
    CentralOpenGlWidget& canvas = chart.canvas();
    // These values lie outside what the painters can use: an unknown font, a size of zero and a
    // width that is not a number. NaN makes ordering comparisons false, so a plain check for too
    // small a width would let it through.
    changeCrosshair(canvas, [](BackendCrosshairSettings& s) {
        s.font = static_cast<Font>(7);
        s.fontSize = 0;
        s.lineWidth = std::numeric_limits<double>::quiet_NaN();
    });
    changeHoverValue(canvas, [](BackendHoverValueSettings& s) {
        s.font = static_cast<Font>(-1);
        s.fontSize = -3;
    });
    const QPoint at = bandPoint(canvas, 1, 0.5, 0.5);
    const FrameBufferData frame = chart.frameWithMouseAt(at);

    EXPECT_GT(countInColumn(frame, at.x(), 0, at.y() - 2, kGreen), at.y() / 2);
    // The mouse's row in the last column lies on the right border of the y box, so blue there
    // shows that the box was still painted.
    EXPECT_THAT(pixelAt(frame, frame.width - 1, at.y()), IsColor(kBlue));
    const QFontMetrics fallback = chart.metrics(utils_overlayFont(Font::Arial, 10));
    // The popup's height matches one line of Arial at size 10, which is how the fallback for both
    // the bad font and the bad size shows.
    EXPECT_EQ(colorBounds(frame, kRed).height(), fallback.height() + 10);
}

TEST(CanvasReadouts, AFailingValueLookupStillLeavesTheCrosshair) {
    ReadoutCanvas chart;
    // Added after the line, this plot is the first to be asked. Its exception costs the whole
    // popup: the line's value is not shown in its place, yet the crosshair's box is still painted.
    addBuiltPlot(chart.band(1), std::make_unique<LookupFailurePlot>(chart.flat, true));
    const QPoint at = bandPoint(chart.canvas(), 1, 0.5, 0.5);
    const FrameBufferData frame = chart.frameWithMouseAt(at);
    EXPECT_TRUE(colorBounds(frame, kRed).isEmpty());
    EXPECT_THAT(pixelAt(frame, frame.width - 1, at.y()), IsColor(kBlue));
}

TEST(HoverValueFinder, PopupCycleStepsFromTheLastPlotTowardsTheFirstAndWraps) {
    Plotter plotter;
    LinkedSubplot& band = *firstRenderManager().bands().front();
    const std::vector<float> first(10, 1.0f);
    const std::vector<float> second(10, 2.0f);
    const std::vector<float> third(10, 3.0f);
    // The list holds pointers because a braced list of vectors would copy each series.
    for (const std::vector<float>* values : {&first, &second, &third}) {
        addBuiltPlot(band, std::make_unique<FakeSeriesPlot>(*values));
    }

    struct Case {
        int mode;
        int cycle;
        double value;
        int cycleAfter;
    };
    // Turn 1 means the plot added last, so turns 1, 2 and 3 give 3.0, 2.0 and 1.0. Turn 4 is past
    // the three plots and wraps to 3.0, and 0 is taken as 1; in both cases the turn is written
    // back as 1. In mode 1, turn 3 also ends at 3.0 with the turn back at 1.
    for (const Case& c : {Case{0, 1, 3.0, 1}, Case{0, 2, 2.0, 2}, Case{0, 3, 1.0, 3}, Case{0, 4, 3.0, 1},
                          Case{0, 0, 3.0, 1}, Case{1, 3, 3.0, 1}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", cycle " << c.cycle);
        int cycle = c.cycle;
        const HoverValue value = HoverValueFinder(band, c.mode).find(4, 0.4, 0.0, cycle);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(std::get<double>(*value), c.value);
        EXPECT_EQ(cycle, c.cycleAfter);
    }
}

TEST(HoverValueFinder, AnIndicatorAnswersUnderItsName) {
    Plotter plotter;
    const std::vector<float> values(10, 4.0f);
    plotter.line(values);
    IndicatorSettings average;
    average.period = 3;
    plotter.indicator(IndicatorKind::sma, average);
    const LinkedSubplot& band = *firstRenderManager().bands().front();
    // The indicator was added last and so answers turn 1, and the line answers turn 2. A mean of
    // constant values is 4.00 as well, so the name alone tells the two apart.
    for (const auto& [cycle, text] : {std::pair{1, "SMA 3: 4.00"}, std::pair{2, "4.00"}}) {
        int turn = cycle;
        // Starts with a leftover so that turn 2 shows the finder resetting the name: the line's
        // text must come back without any prefix.
        std::string name = "stale";
        const HoverValue value = HoverValueFinder(band, 0).find(4, 0.4, 0.0, turn, &name);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(ValuePopupPainter::text(*value, QString::fromStdString(name)), text);
    }
}

TEST(HoverValueFinder, AnAreaReadsOutItsLineBetweenItsPoints) {
    Plotter plotter;
    const std::vector<float> values{0, 2, 4, 6, 8, 10, 12, 14, 16, 18};
    plotter.area(values);
    const LinkedSubplot& band = *firstRenderManager().bands().front();
    int turn = 1;
    // Half way from point 4 to point 5.
    const HoverValue value = HoverValueFinder(band, 0).find(4, 0.45, 0.0, turn);
    ASSERT_TRUE(value.has_value());
    // The values at points 4 and 5 are 8 and 10, and half way between them is 9. Taking the
    // nearest stored point would give 8 or 10.
    EXPECT_NEAR(std::get<double>(*value), 9.0, 1e-6);
}

TEST(HoverValueFinder, APlotWithoutAValueThereHandsTheTurnToTheOneAddedBeforeIt) {
    Plotter plotter;
    LinkedSubplot& band = *firstRenderManager().bands().front();
    int cycle = 1;
    EXPECT_FALSE(HoverValueFinder(band, 0).find(4, 0.4, 0.0, cycle).has_value()) << "a band without plots";

    const std::vector<float> values(10, 7.0f);
    addBuiltPlot(band, std::make_unique<FakeSeriesPlot>(values));
    // Added last and returning no value, this plot is asked first on turn 1, so the 7.0 below can
    // come only from the series added before it.
    addBuiltPlot(band, std::make_unique<LookupFailurePlot>(values, false));
    const HoverValue value = HoverValueFinder(band, 0).find(4, 0.4, 0.0, cycle);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::get<double>(*value), 7.0);
}

}  // namespace
