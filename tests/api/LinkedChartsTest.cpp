/*
 * Checks that charts with linked x axes keep showing the same stretch of data when one of them is
 * panned, zoomed or hovered. The tests send mouse events to one canvas, grab a frame, then read
 * the other canvas's view in data indices or search its pixels for the crosshair. Two plotters in
 * one window are matched by date, so their indices differ by a constant; two cells of one grid are
 * matched by the index itself.
 */
#include <QHBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "support/CanvasEvents.h"
#include "support/FrameBufferPixels.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

using std::chrono::hours;

// Consecutive n lie exactly 24 hours apart, so a distance in days equals a distance in indices.
TimePoint day(int n) { return TimePoint(hours(24 * (19000 + n))); }

std::vector<TimePoint> days(int first, int count) {
    std::vector<TimePoint> dates;
    for (int i = 0; i < count; ++i) {
        dates.push_back(day(first + i));
    }
    return dates;
}

// Saw teeth of 23 points on a gentle slope: index 22 gives 22 + 1.1 = 23.1, index 23 falls back to
// 0 + 1.15 = 1.15.
std::vector<float> wave(std::size_t count) {
    std::vector<float> y(count);
    for (std::size_t i = 0; i < count; ++i) {
        y[i] = static_cast<float>(i % 23) + static_cast<float>(i) * 0.05f;
    }
    return y;
}

CentralOpenGlWidget& canvasAt(Plotter& plotter, int index = 0) {
    return *plotter.widget()->findChildren<PlotWrapperWidget*>(Qt::FindDirectChildrenOnly).at(index)->canvas;
}

// The first band's view in data indices.
std::pair<double, double> viewOf(CentralOpenGlWidget& canvas) {
    const LinkedSubplot& band = *canvas.renderManager()->bands().front();
    // View edges are fractions and delta is the step between two points, so the quotient is an
    // index: with a step of 1/400, an edge at 0.25 is index 100.
    const double delta = band.plots().getDelta();
    return {band.view().left / delta, band.view().right / delta};
}

// A positive dx moves the mouse to the right, which brings earlier points into view and lowers
// both edges.
void dragLeft(Plotter& plotter, CentralOpenGlWidget& canvas, int dx) {
    const QPoint from = bandPoint(canvas, 0, 0.5, 0.5);
    sendMousePress(canvas, from, Qt::LeftButton);
    plotter._grabFrameBuffer(0, 0);  // the drag's first frame takes its bearings
    sendMouseMove(canvas, from + QPoint(dx, 0));
    plotter._grabFrameBuffer(0, 0);
    sendMouseRelease(canvas, from + QPoint(dx, 0), Qt::LeftButton);
}

int greenInColumn(const FrameBufferData& frame, int x) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        const auto pixel = pixelAt(frame, x, y);
        // White and grey fail the limits on red and blue, so what counts is the pure green that
        // SetUp gives the crosshair.
        count += pixel[1] > 200 && pixel[0] < 60 && pixel[2] < 60 ? 1 : 0;
    }
    return count;
}

// Two plotters side by side in one host window: daily prices, the second
// starting 100 days after the first, so day d is index d in the first chart
// and d - 100 in the second.
class TwoLinkedCharts : public testing::Test {
protected:
    void SetUp() override {
        const auto layout = new QHBoxLayout(&host);
        for (Plotter* plotter : {&first, &second}) {
            CrosshairSettings crosshair;
            crosshair.lineColor = std::vector<float>{0, 1, 0};
            plotter->setCrosshairSettings(crosshair);
            layout->addWidget(plotter->widget());
        }
        first.line(values, firstDates);
        second.line(values, secondDates);
        host.resize(1000, 400);
        host.setAttribute(Qt::WA_DontShowOnScreen, true);
        host.show();
        // Delivers the events still queued from showing and layout, so that positions are computed
        // on canvases that have been laid out.
        QApplication::sendPostedEvents();
        first.linkX(second, 0, 0, 0, 0);
    }

    // The plotters first: the first one's application exists before any widget.
    Plotter first;
    Plotter second;
    QWidget host;
    const std::vector<float> values = wave(300);
    const std::vector<TimePoint> firstDates = days(0, 300);
    const std::vector<TimePoint> secondDates = days(100, 300);
};

TEST_F(TwoLinkedCharts, FollowAPanByDate) {
    const auto [left, right] = viewOf(canvasAt(first));
    EXPECT_NEAR(viewOf(canvasAt(second)).first, left - 100, 1e-6) << "linking aligns the views at once";

    dragLeft(first, canvasAt(first), 120);
    const auto panned = viewOf(canvasAt(first));
    ASSERT_LT(panned.first, left - 1) << "the drag panned back in time";
    EXPECT_NEAR(viewOf(canvasAt(second)).first, panned.first - 100, 1e-6);
    EXPECT_NEAR(viewOf(canvasAt(second)).second, panned.second - 100, 1e-6);

    // Either one leads.
    turnWheel(canvasAt(second), bandPoint(canvasAt(second), 0, 0.5, 0.5), 240);
    second._grabFrameBuffer(0, 0);
    EXPECT_NEAR(viewOf(canvasAt(first)).first, viewOf(canvasAt(second)).first + 100, 1e-6);
    EXPECT_NEAR(viewOf(canvasAt(first)).second, viewOf(canvasAt(second)).second + 100, 1e-6);
}

TEST_F(TwoLinkedCharts, HoverShowsTheCrosshairAtTheSameDateInTheOther) {
    CentralOpenGlWidget& leader = canvasAt(first);
    const QPoint at = bandPoint(leader, 0, 0.7, 0.5);
    sendEnter(leader, at);
    // No frame of the leader is grabbed: the follower's own next frame has to show the line.
    sendMouseMove(leader, at);

    // Same views shifted by 100 days on canvases of one width (give or take
    // the layout's odd pixel): the same column.
    const FrameBufferData followed = second._grabFrameBuffer(0, 0);
    int lineColumns = 0;
    for (int x = 0; x < followed.width; ++x) {
        if (greenInColumn(followed, x) > followed.height / 3) {
            EXPECT_NEAR(x, at.x(), 1);
            ++lineColumns;
        }
    }
    EXPECT_EQ(lineColumns, 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&leader, &leave);
    EXPECT_EQ(greenInColumn(second._grabFrameBuffer(0, 0), at.x()), 0) << "gone with the mouse";
}

TEST(LinkedSubplots, CellsOfOneGridFollowByIndexUntilUnlinked) {
    Plotter plotter;
    // Index 100 is 0.25 of 400 points but 0.4 of 250, so the linked views agree in indices and not
    // in fractions.
    const std::vector<float> longer = wave(400);
    const std::vector<float> shorter = wave(250);
    plotter.line(longer);
    plotter.addSubplot(0, 1, 1, 1);
    plotter.line(shorter);
    // A cell can't be linked to itself, and a cell that does not exist is reported by another
    // exception type.
    EXPECT_THROW(plotter.linkX(plotter, 0, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(plotter.linkX(plotter, 0, 0, 3, 3), std::runtime_error);
    plotter.linkX(plotter, 0, 0, 0, 1);

    CentralOpenGlWidget& leader = canvasAt(plotter, 0);
    CentralOpenGlWidget& follower = canvasAt(plotter, 1);
    turnWheel(leader, bandPoint(leader, 0, 0.3, 0.5), 360);
    plotter._grabFrameBuffer(0, 0);
    EXPECT_NEAR(viewOf(follower).first, viewOf(leader).first, 1e-6);
    EXPECT_NEAR(viewOf(follower).second, viewOf(leader).second, 1e-6);

    plotter.unlinkX(0, 1);
    const auto kept = viewOf(follower);
    dragLeft(plotter, leader, 80);
    EXPECT_NE(viewOf(leader).first, kept.first);
    // Exact equality, with no tolerance: after unlinking, the leader's drag must leave this view
    // untouched.
    EXPECT_EQ(viewOf(follower), kept);
}

}  // namespace
