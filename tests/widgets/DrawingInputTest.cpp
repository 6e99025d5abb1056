/*
 * Drives the drawing tools on a canvas through mouse and key events and checks the resulting
 * drawings, selection and view. The fixture holds both bands at a known view, which lets tests
 * name places by data index and price and turn them into canvas points. Comparing the view edges
 * before and after shows whether a gesture went to a drawing or to the view. Positions that come
 * from the mouse are compared within about a pixel, untouched or restored ones exactly.
 */
#include <QTest>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <vector>

#include "support/PlottedBand.h"
#include "support/CanvasEvents.h"
#include "support/PlotterWidgets.h"

namespace {

constexpr int kCanvasHeight = 256;
constexpr int kPoints = 300;

// Candles in the top half, a line in the bottom half, both views fixed
// where input leaves them: every point, y from 0 to 100.
class DrawingInput : public testing::Test {
protected:
    void SetUp() override {
        // The second band has to exist before the line is plotted into band 1.
        plotter.addLinkedSubplot(0.5);
        plotter.candlestick(open, high, low, close, CandlestickSettings{}, 0);
        plotter.line(close, LineSettings{}, 1);
        for (std::size_t i : {0u, 1u}) {
            holdView(band(i), {0.0, 1.0, 0.0, 100.0});
        }
        // The height changes after plotting, so a frame follows to bring the band screens up to
        // date before a test computes points from them.
        canvas().resize(canvas().width(), kCanvasHeight);
        frame();
    }

    CentralOpenGlWidget& canvas() { return *firstSubplot().canvas; }
    LinkedSubplot& band(std::size_t index) { return *firstRenderManager().bands().at(index); }
    DrawingSet& drawings() { return firstRenderManager().drawings(); }
    // The one drawing there should be; a default one when there is none.
    Drawing only() {
        // ASSERT_EQ cannot be used in a function that returns a value, so a wrong count is
        // recorded as a failure and the test goes on with a default or the first drawing.
        EXPECT_EQ(drawings().entries().size(), 1u);
        return drawings().entries().empty() ? Drawing{} : drawings().entries().front().drawing;
    }
    void frame() { plotter._grabFrameBuffer(0, 0); }
    BandScreen screen(std::size_t index) { return canvas().bandScreens().at(index); }
    // The canvas point of a data index and price in a band.
    QPointF at(std::size_t index, double dataIndex, double price) {
        const BandScreen s = screen(index);
        return {s.xOfIndex(dataIndex), s.yOfPrice(price)};
    }
    // One pixel of the band in prices.
    double pricePerPixel(std::size_t index) { return 100.0 / screen(index).height; }

    void click(QPointF point) {
        // The move comes first so the canvas knows where the mouse is before the button goes down.
        // It is rounded to whole pixels, by at most half a pixel each way, which the one-pixel
        // tolerance covers.
        sendMouseMove(canvas(), point.toPoint());
        sendMousePress(canvas(), point, Qt::LeftButton);
        sendMouseRelease(canvas(), point, Qt::LeftButton);
    }
    void drag(QPointF from, QPointF to) {
        sendMouseMove(canvas(), from.toPoint());
        sendMousePress(canvas(), from, Qt::LeftButton);
        // The halfway stop gives the drag two moves, so a test can tell whether they are undone
        // together or one by one.
        sendMouseMove(canvas(), ((from + to) / 2.0).toPoint());
        sendMouseMove(canvas(), to.toPoint());
        sendMouseRelease(canvas(), to, Qt::LeftButton);
    }
    std::vector<double> viewEdges() {
        const Camera& c = band(0).view();
        return {c.left, c.right, c.bottom, c.top};
    }

    Plotter plotter;
    const std::vector<float> open = std::vector<float>(kPoints, 40.0f);
    const std::vector<float> close = std::vector<float>(kPoints, 60.0f);
    const std::vector<float> high = std::vector<float>(kPoints, 70.0f);
    const std::vector<float> low = std::vector<float>(kPoints, 30.0f);
};

TEST_F(DrawingInput, HAndAClickAddPriceLineAtTheClickedPriceWithoutPanning) {
    const std::vector<double> before = viewEdges();
    QTest::keyPress(&canvas(), Qt::Key_H);
    // H is held for the whole click; the press then places a line instead of starting a pan, which
    // is why the view edges below must be unchanged.
    click(at(0, 100, 25.0));
    QTest::keyRelease(&canvas(), Qt::Key_H);
    frame();
    const Drawing line = only();
    EXPECT_EQ(line.kind, DrawingKind::PriceLine);
    EXPECT_EQ(line.band, 0);
    EXPECT_NEAR(line.from.price, 25.0, pricePerPixel(0));
    EXPECT_EQ(drawings().selected(), drawings().entries().front().id);
    EXPECT_EQ(viewEdges(), before);
}

TEST_F(DrawingInput, AClickSelectsADrawingAndADragMovesItAsOneUndoableStep) {
    const int id = plotter.addPriceLine(50.0);
    const std::vector<double> before = viewEdges();
    click(at(0, 100, 50.0));
    EXPECT_EQ(drawings().selected(), id);

    // A price line has no place in x, so only the price matters here: it goes from 50 to 75 while
    // the index change from 100 to 150 has no effect.
    drag(at(0, 100, 50.0), at(0, 150, 75.0));
    EXPECT_NEAR(only().from.price, 75.0, pricePerPixel(0));
    EXPECT_FALSE(canvas().input().leftHeld());
    frame();
    EXPECT_EQ(viewEdges(), before) << "the drag went to the drawing, not the view";

    // Adding the line was a step of its own. One undo must therefore take back both moves of the
    // drag and stop at 50, with the line still there.
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(only().from.price, 50.0);
}

TEST_F(DrawingInput, DraggingAnEndMovesOnlyThatEnd) {
    plotter.addTrendLine({60, 20.0}, {240, 80.0});
    // The press lands on the end at index 240. The other end is then compared exactly, since the
    // mouse must not have touched it.
    drag(at(0, 240, 80.0), at(0, 200, 40.0));
    const Drawing line = only();
    EXPECT_DOUBLE_EQ(line.from.index, 60.0);
    EXPECT_DOUBLE_EQ(line.from.price, 20.0);
    // One pixel spans 300 / width indexes, so 2 indexes equal a pixel on a canvas 150 pixels wide
    // and more than one on a wider canvas.
    EXPECT_NEAR(line.to.index, 200.0, 2.0);
    EXPECT_NEAR(line.to.price, 40.0, pricePerPixel(0));
}

TEST_F(DrawingInput, DeleteRemovesTheSelectedAndUndoAndRedoWalkEveryChange) {
    plotter.addPriceLine(30.0);
    plotter.addPriceLine(70.0);
    // Selecting is not a step in the history: the undos below go from the delete straight to the
    // adding of the second line.
    click(at(0, 100, 70.0));
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    ASSERT_EQ(only().from.price, 30.0);

    const std::vector<double> before = viewEdges();
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(drawings().entries().size(), 2u);
    // Redo repeats the delete, leaving only the line at 30. The two undos after it bring back the
    // line at 70 and then take away its adding.
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(only().from.price, 30.0);
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);  // the delete
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);  // the second line
    EXPECT_EQ(only().from.price, 30.0) << "back to the first added line";
    frame();
    EXPECT_EQ(viewEdges(), before) << "Ctrl+Z does not zoom as Z does";
    EXPECT_FALSE(canvas().input().held(KeyRole::zoomXIn));
}

TEST_F(DrawingInput, APressAwayFromTheDrawingsClearsTheSelectionAndPans) {
    const int id = plotter.addPriceLine(50.0);
    click(at(0, 100, 50.0));
    ASSERT_EQ(drawings().selected(), id);
    // 40 price units above the line, well out of its reach. The checks come before the release
    // because the press alone must clear the selection and start the pan.
    sendMousePress(canvas(), at(0, 100, 90.0), Qt::LeftButton);
    EXPECT_EQ(drawings().selected(), std::nullopt);
    EXPECT_TRUE(canvas().input().leftHeld());
    sendMouseRelease(canvas(), at(0, 100, 90.0), Qt::LeftButton);
}

TEST_F(DrawingInput, AnMLineWhoseEndClickLandsInAnotherBandStaysInItsFirstBand) {
    const QPointF start = at(0, 50, 50.0);
    const QPointF inFirst = at(0, 150, 60.0);
    const QPointF inSecond = at(1, 250, 20.0);
    sendMouseMove(canvas(), start.toPoint());
    QTest::keyPress(&canvas(), Qt::Key_M);
    // The first click with M held sets the start; the line then follows the mouse through the
    // frames drawn after each move until the second click ends it.
    click(start);
    frame();
    sendMouseMove(canvas(), inFirst.toPoint());
    frame();
    sendMouseMove(canvas(), inSecond.toPoint());
    frame();
    // The closing click falls in band 1, where index 250 and price 20 mean nothing to a line of
    // band 0, so the end stays at index 150 and price 60.
    click(inSecond);
    QTest::keyRelease(&canvas(), Qt::Key_M);
    frame();
    const Drawing line = only();
    EXPECT_EQ(line.band, 0);
    EXPECT_NEAR(line.to.index, 150.0, 2.0) << "its end where the mouse last was over its band";
    EXPECT_NEAR(line.to.price, 60.0, pricePerPixel(0));
    // Neither band may be left drawing, including the second, which received the closing click.
    EXPECT_FALSE(band(0).isDrawingLine());
    EXPECT_FALSE(band(1).isDrawingLine());
}

}  // namespace
