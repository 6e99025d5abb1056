/*
 * Checks that a line drawn by hand belongs to the data and not to the screen, through panning,
 * late mouse moves, equal ends, translucency and appended points. Lines are made by a start, moves
 * of the second end and, where drawing must stop, an end call. Tests then grab a frame and compare
 * pixels at data positions, so a grab has to follow each change before colours are read.
 */
#include "overlays/DrawLine.h"

#include <QOpenGLFunctions_3_3_Core>
#include <gtest/gtest.h>

#include <vector>

#include "support/BandFrame.h"

namespace {

// Far from both the light grey series and the white background, so neither passes for the line.
const glm::vec4 kLineColor{0.8f, 0.1f, 0.6f, 1.0f};

// A band with a flat series, a fixed view x in [0, 1], y in [0, 10], and one
// drawn line from (0.2, 2) to (0.8, 8).
class DrawnLine : public testing::Test {
protected:
    void SetUp() override {
        // The series at y = 5 crosses the line's middle at (0.5, 5), where colours are checked,
        // hence its pale colour.
        frame.plotter.line(flat, LineSettings{{0.9f, 0.9f, 0.9f, 1.0f}, 0.5, 3.0, true});
        frame.setView({0.0, 1.0, 0.0, 10.0});
        LinkedSubplot& band = frame.band();
        // Both ends start at this point; the move sets the second, and endLineDraw stops it from
        // following the mouse.
        band.startLineDraw(0.2, 2.0, {2.0, kLineColor});
        band.mouseMoveLineDrawA(0.8, 8.0);
        band.endLineDraw();
    }

    const std::vector<float> flat = std::vector<float>(100, 5.0f);
    BandFrame frame;
};

TEST_F(DrawnLine, IsDrawnAlongItsDataCoordinatesAndFollowsThePan) {
    frame.grab();
    EXPECT_TRUE(colorNear(frame, 0.5, 5.0, kLineColor));
    EXPECT_TRUE(colorNear(frame, 0.3, 3.0, kLineColor));
    // The line is y = 10x, so (0.3, 3) lies on it, (0.3, 7) does not, and (0.9, 9) is on its
    // extension past the end at 0.8.
    EXPECT_FALSE(colorNear(frame, 0.3, 7.0, kLineColor, 3));
    EXPECT_FALSE(colorNear(frame, 0.9, 9.0, kLineColor, 3)) << "beyond its end";

    frame.setView({0.1, 1.1, 0.0, 10.0});  // panned by a tenth
    frame.grab();
    EXPECT_TRUE(colorNear(frame, 0.5, 5.0, kLineColor));
    EXPECT_TRUE(colorNear(frame, 0.7, 7.0, kLineColor));
}

TEST_F(DrawnLine, MovesOnlyWhileItsBandIsDrawing) {
    LinkedSubplot& band = frame.band();
    band.mouseMoveLineDrawA(0.8, 2.0);  // drawing has ended: ignored
    frame.grab();
    // Had the move counted, the line would run flat at y = 2 and miss this point.
    EXPECT_TRUE(colorNear(frame, 0.5, 5.0, kLineColor));
    EXPECT_FALSE(band.isDrawingLine());
}

TEST_F(DrawnLine, CoincidingEndsDrawNothing) {
    LinkedSubplot& band = frame.band();
    // Without a move the ends coincide, leaving a line with no length and no direction.
    band.startLineDraw(0.5, 9.0, {2.0, kLineColor});
    frame.grab();
    EXPECT_FALSE(colorNear(frame, 0.5, 9.0, kLineColor, 3));
    // glGetError reports on the current context, so the canvas's own must be made current first.
    firstSubplot().canvas->makeCurrent();
    EXPECT_EQ(frame.gl().glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DrawnLine, TranslucentLineBlendsOverTheBackground) {
    LinkedSubplot& band = frame.band();
    band.startLineDraw(0.1, 9.0, {2.0, {1.0f, 0.0f, 0.0f, 0.5f}});
    band.mouseMoveLineDrawA(0.9, 9.0);
    frame.grab();
    // Half red over white.
    EXPECT_TRUE(colorNear(frame, 0.5, 9.0, {1.0f, 0.5f, 0.5f, 1.0f}));
}

// 100 points, a line drawn by hand from index 19 to index 77, then 200
// points appended: the line stays on the points it was drawn on.
TEST(DrawnLineOnLiveData, StaysOnItsPointsWhenPointsAreAppended) {
    BandFrame frame;
    std::vector<float> rising(100);
    for (std::size_t i = 0; i < rising.size(); ++i) {
        rising[i] = static_cast<float>(i);
    }
    frame.plotter.line(rising, LineSettings{{0.9f, 0.9f, 0.9f, 1.0f}, 0.5, 3.0, true});
    LinkedSubplot& band = frame.band();
    const double before = band.plots().getDelta();
    // x is a point's index times the step, and appending changes the step, so positions use the
    // step valid at the time: before here, after for the later view.
    band.startLineDraw(19 * before, 40.0, {2.0, kLineColor});
    band.mouseMoveLineDrawA(77 * before, 60.0);
    band.endLineDraw();

    LivePlotValues appended;
    appended.y.assign(200, 50.0f);
    frame.plotter.appendPoints(LivePoints{{appended}, {}, {}});
    frame.grab();  // applies the appended points
    const double after = band.plots().getDelta();
    ASSERT_EQ(band.plots().getNumDatapoints(), 300);
    const Drawing& line = firstRenderManager().drawings().entries().back().drawing;
    EXPECT_NEAR(line.from.index, 19.0, 1e-9);
    EXPECT_NEAR(line.to.index, 77.0, 1e-9);

    frame.setView({0.0, 100 * after, 0.0, 100.0});
    frame.grab();
    // The middle of the ends is (19 + 77) / 2 = 48 and (40 + 60) / 2 = 50. The appended points,
    // also at 50, start at index 100, at the view's right edge.
    EXPECT_TRUE(colorNear(frame, 48 * after, 50.0, kLineColor, 2)) << "its middle, at index 48";
    EXPECT_FALSE(colorNear(frame, 48 * after * 3.0, 50.0, kLineColor, 3)) << "where x scaled by the count lands";
}

}  // namespace
