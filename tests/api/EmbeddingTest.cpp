/*
 * Places the chart's widget in a Qt window of the caller's and checks drawing, mouse input and
 * both orders of destruction. Host::place() adds the widget to the window's layout, which makes it
 * a child of that window, so deleting the window deletes the chart under a living Plotter. The
 * tests create the Plotter before the Host, because a QWidget needs the application that the
 * Plotter brings. No event loop runs, so posted events are delivered by hand.
 */
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CanvasEvents.h"
#include "support/ExpectThrown.h"
#include "support/FrameBufferPixels.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

const std::string kHostGone =
    "The plotter's chart widget was deleted with the host window it was placed in; the plotter cannot draw any "
    "more.";

// A host window of the caller's, realised off screen like the plotter's own,
// with a label above the place the chart goes.
struct Host {
    // The window must be built before the layout that takes it as parent, which the order of the
    // members ensures. The label becomes item 0 of the layout, so the chart will be item 1. With
    // WA_DontShowOnScreen, show() makes the widgets visible to Qt without a window on the screen.
    Host() : window(std::make_unique<QWidget>()), layout(new QVBoxLayout(window.get())) {
        layout->addWidget(new QLabel("Quotes"));
        window->resize(640, 480);
        window->setAttribute(Qt::WA_DontShowOnScreen, true);
    }

    // addWidget() reparents the chart into the window. Sending the posted events afterwards lets
    // pending layout work finish before a test reads sizes.
    void place(Plotter& plotter) {
        layout->addWidget(plotter.widget());
        window->show();
        QApplication::sendPostedEvents();
    }

    // The window owns the layout as its child, so the raw pointer is valid just as long as the
    // window lives.
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout;
};

// front() needs at least one plot wrapper directly under the chart's widget; the canvas is that of
// the first.
CentralOpenGlWidget& canvasOf(Plotter& plotter) {
    return *plotter.widget()->findChildren<PlotWrapperWidget*>(Qt::FindDirectChildrenOnly).front()->canvas;
}

// The limits leave room for blended edges; channels run from 0 to 255.
bool isRed(const std::array<int, 4>& pixel) { return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60; }

int redPixels(const FrameBufferData& frame) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            count += isRed(pixelAt(frame, x, y)) ? 1 : 0;
        }
    }
    return count;
}

LineSettings red() {
    LineSettings line;
    line.color = std::vector<float>{1, 0, 0};
    line.width = 3;
    return line;
}

// A sawtooth on a slope: index 16 gives 16 + 1.6 = 17.6 and index 17 falls back to 0 + 1.7 = 1.7.
// The steep drops give the line many pixels to count.
const std::vector<float> kRising = [] {
    std::vector<float> y(200);
    for (std::size_t i = 0; i < y.size(); ++i) {
        y[i] = static_cast<float>(i % 17) + static_cast<float>(i) * 0.1f;
    }
    return y;
}();

// One plot is made before the widget moves into the host and one after, since the move must
// neither lose what was drawn nor stop new plots.
TEST(Embedding, PlotsMadeBeforeAndAfterPlacingItDrawInTheHostsWindow) {
    Plotter plotter;
    plotter.line(kRising, red());
    Host host;
    host.place(plotter);
    EXPECT_EQ(plotter.widget(), host.layout->itemAt(1)->widget()) << "one widget, every call";
    EXPECT_EQ(plotter.widget()->window(), host.window.get());
    EXPECT_TRUE(plotter.widget()->isVisible());

    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const CentralOpenGlWidget& canvas = canvasOf(plotter);
    EXPECT_EQ(frame.width, canvas.width());
    EXPECT_LT(frame.width, 640) << "the chart is sized by the host's layout";
    EXPECT_GT(redPixels(frame), 200) << "the plot made before the chart moved into the host survived";

    // The bar goes into band 1, which is itself created after the move.
    plotter.addLinkedSubplot(0.3);
    plotter.bar(kRising, std::nullopt, std::nullopt, 1);
    plotter.setTitle("Embedded");
    EXPECT_GT(redPixels(plotter._grabFrameBuffer(0, 0)), 100);
    EXPECT_THROW(plotter.start(), std::runtime_error) << "the host's loop drives the chart";
}

TEST(Embedding, InputReachesTheChartInTheHost) {
    Plotter plotter;
    plotter.line(kRising, red());
    CrosshairSettings crosshair;
    crosshair.lineColor = std::vector<float>{0, 1, 0};
    plotter.setCrosshairSettings(crosshair);
    Host host;
    host.place(plotter);
    CentralOpenGlWidget& canvas = canvasOf(plotter);
    // A reference to the live view, so reading the width again after the wheel turn gives the new
    // value.
    const Camera& camera = canvas.renderManager()->bands().front()->view();

    const double widthBefore = camera.getViewWidth();
    const QPoint at = bandPoint(canvas, 0, 0.5, 0.5);
    // 120 is one notch of a common mouse wheel in Qt's units.
    turnWheel(canvas, at, 120);
    EXPECT_LT(camera.getViewWidth(), widthBefore) << "the wheel zoomed in";

    sendEnter(canvas, at);
    sendMouseMove(canvas, at);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    int green = 0;
    // Counts green in the mouse's column from the top to just above the pointer. With the pointer
    // at row 150, rows 0 to 147 are read and at least 51 must be green.
    for (int y = 0; y < at.y() - 2; ++y) {
        const auto pixel = pixelAt(frame, at.x(), y);
        green += pixel[1] > 200 && pixel[0] < 60 && pixel[2] < 60 ? 1 : 0;
    }
    EXPECT_GT(green, at.y() / 3) << "the crosshair follows the mouse over the embedded chart";
}

TEST(Embedding, HostDeletedFirstLeavesAPlotterThatSaysWhy) {
    Plotter plotter;
    plotter.line(kRising, red());
    {
        // The inner block ends the host's life first, and the window takes the chart's widget with
        // it.
        Host host;
        host.place(plotter);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "vexmira-host-gone.png").string();
    // The calls range from plotting and live data to saving, grabbing and starting. Each must
    // throw the same runtime error instead of reaching the deleted widget.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"setTitle", [&] { plotter.setTitle("late"); }},
        {"line", [&] { plotter.line(kRising); }},
        {"appendPoints", [&] { plotter.appendPoints({{LivePlotValues{{}, {}, {}, {}, {1.0f}}}, {}, {}}); }},
        {"saveImage", [&] { plotter.saveImage(path, 5, 5); }},
        {"grab", [&] { plotter._grabFrameBuffer(0, 0); }},
        {"widget", [&] { plotter.widget(); }},
        {"start", [&] { plotter.start(); }},
    };
    for (const auto& [name, call] : calls) {
        // Names the call in a failure, as the loop's line number would be the same for each of
        // them.
        SCOPED_TRACE(name);
        expectThrown(call, Thrown::runtimeError, kHostGone);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Embedding, PlotterDestroyedFirstLeavesTheHostsLayout) {
    auto plotter = std::make_unique<Plotter>();  // first: its application exists before any widget
    Host host;
    plotter->line(kRising, red());
    host.place(*plotter);
    ASSERT_EQ(host.layout->count(), 2);

    // Destroys the plotter while the window lives. The chart must leave the layout, which falls
    // from two items to the label alone.
    plotter.reset();
    EXPECT_EQ(host.layout->count(), 1);
    EXPECT_TRUE(host.window->findChildren<PlotWrapperWidget*>().isEmpty());
    // The host goes on laying out and painting without the chart.
    host.window->resize(700, 500);
    QApplication::sendPostedEvents();
    EXPECT_FALSE(host.window->grab().isNull());
}

}  // namespace
