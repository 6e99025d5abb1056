#include "overlays/DrawLine.h"

#include <QOpenGLFunctions_3_3_Core>
#include <gtest/gtest.h>

#include <vector>

#include "support/BandFrame.h"

namespace {

const glm::vec4 kLineColor{0.8f, 0.1f, 0.6f, 1.0f};

// A band with a flat series, a fixed view x in [0, 1], y in [0, 10], and one
// drawn line from (0.2, 2) to (0.8, 8).
class DrawnLine : public testing::Test {
protected:
    void SetUp() override {
        frame.plotter.line(flat, LineSettings{{0.9f, 0.9f, 0.9f, 1.0f}, 0.5, 3.0, true});
        frame.setView({0.0, 1.0, 0.0, 10.0});
        LinkedSubplot& band = frame.band();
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
    EXPECT_TRUE(colorNear(frame, 0.5, 5.0, kLineColor));
    EXPECT_FALSE(band.isDrawingLine);
}

TEST_F(DrawnLine, CoincidingEndsDrawNothing) {
    LinkedSubplot& band = frame.band();
    band.startLineDraw(0.5, 9.0, {2.0, kLineColor});
    frame.grab();
    EXPECT_FALSE(colorNear(frame, 0.5, 9.0, kLineColor, 3));
    firstSubplot().canvas->makeCurrent();
    EXPECT_EQ(band.gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DrawnLine, TranslucentLineBlendsOverTheBackground) {
    LinkedSubplot& band = frame.band();
    band.startLineDraw(0.1, 9.0, {2.0, {1.0f, 0.0f, 0.0f, 0.5f}});
    band.mouseMoveLineDrawA(0.9, 9.0);
    frame.grab();
    // Half red over white.
    EXPECT_TRUE(colorNear(frame, 0.5, 9.0, {1.0f, 0.5f, 0.5f, 1.0f}));
}

struct HoverCase {
    const char* name;
    double x0, y0, x1, y1;
    double mouseX, mouseY;
    bool ignoreDistance;
    HoverValue expected;
};

class DrawnLineHover : public testing::TestWithParam<HoverCase> {};

TEST_P(DrawnLineHover, AnswersWithItsOwnValueBetweenItsEnds) {
    BandFrame frame;
    const std::vector<float> flat(10, 5.0f);
    frame.plotter.line(flat);
    const HoverCase& c = GetParam();
    LinkedSubplot& band = frame.band();
    band.startLineDraw(c.x0, c.y0, {1.0, kLineColor});
    band.mouseMoveLineDrawA(c.x1, c.y1);
    EXPECT_EQ(band.drawLines.back()->getDataUnderMouse(c.mouseX, c.mouseY, 0.5, c.ignoreDistance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnLineHover,
    testing::Values(HoverCase{"OnTheLine", 0.0, 0.0, 1.0, 10.0, 0.5, 5.2, false, 5.0},
                    HoverCase{"TooFarAbove", 0.0, 0.0, 1.0, 10.0, 0.5, 5.5, false, std::nullopt},
                    HoverCase{"IgnoringDistance", 0.0, 0.0, 1.0, 10.0, 0.5, 9.0, true, 5.0},
                    HoverCase{"DrawnRightToLeft", 1.0, 10.0, 0.0, 0.0, 0.25, 2.5, false, 2.5},
                    HoverCase{"BeyondItsEnd", 0.0, 0.0, 0.5, 5.0, 0.75, 7.5, false, std::nullopt},
                    HoverCase{"Vertical", 0.5, 0.0, 0.5, 10.0, 0.5, 5.0, true, std::nullopt}),
    [](const testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

}  // namespace
