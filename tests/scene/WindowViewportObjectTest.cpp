/*
 * Checks the rectangles and transforms that place bands and axes on a canvas of known size, with
 * the y axis on either side. The fixture fixes the size after building the plotter; the tests then
 * set a viewport and read it back from GL, or ask for a rectangle without setting it. Doubled
 * pixel ratios are checked in a child process, because the scale factor must be in place before Qt
 * starts.
 */
#include "scene/WindowViewportObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <QOpenGLFunctions_3_3_Core>

#include "support/PlotterWidgets.h"

namespace {

using testing::ElementsAre;
using testing::FloatEq;

// A plotter whose canvas is pinned to 800 x 600 device pixels.
class ViewportLayout : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        PlotterArgs args;
        args.yAxisOnRight = GetParam();
        plotter = std::make_unique<Plotter>(args);
        renderManager = &firstRenderManager();
        renderManager->updateWindowSize(800, 600);
    }

    WindowViewportObject& viewport() { return renderManager->viewport(); }

    // Returns x, y, width and height as GL holds them, with the origin at the bottom left.
    std::vector<int> glViewport() {
        GLint v[4];
        renderManager->gl().glGetIntegerv(GL_VIEWPORT, v);
        return {v[0], v[1], v[2], v[3]};
    }

    bool axisOnRight() const { return GetParam(); }

    std::unique_ptr<Plotter> plotter;
    // Not owned: valid while plotter lives, and set in SetUp once the plotter exists.
    RenderManager* renderManager = nullptr;
};

TEST_P(ViewportLayout, OneBandFillsThePlottingArea) {
    ASSERT_EQ(viewport().pixelRatio(), 1.0) << "these numbers assume a device pixel ratio of 1";
    const int left = axisOnRight() ? 0 : 50;

    viewport().setForLinkedSubplotPlot(0.0, 1.0);
    EXPECT_THAT(glViewport(), ElementsAre(left, 25, 750, 575));

    // The y axis viewport spans the full width so labels can reach the margin, and the matrix
    // squeezes x back onto the plotting columns. With the axis on the right their centre is 375,
    // and 375 / 400 - 1 = -50 / 800. glm indexes columns first, so [3][0] is the x shift.
    const glm::mat4 yAxis = viewport().setForLinkedSubplotYAxis(0.0, 1.0);
    EXPECT_THAT(glViewport(), ElementsAre(0, 25, 800, 575));
    EXPECT_THAT(yAxis[0][0], FloatEq(750.0f / 800.0f));
    EXPECT_THAT(yAxis[1][1], FloatEq(1.0f));
    EXPECT_THAT(yAxis[3][0], FloatEq((axisOnRight() ? -50.0f : 50.0f) / 800.0f));
    EXPECT_THAT(yAxis[3][1], FloatEq(0.0f));

    const glm::mat4 shared = viewport().setForSharedXAxis();
    EXPECT_THAT(glViewport(), ElementsAre(0, 0, 800, 600));
    EXPECT_THAT(shared[1][1], FloatEq(575.0f / 600.0f));
    EXPECT_THAT(shared[3][0], FloatEq((axisOnRight() ? -50.0f : 50.0f) / 800.0f));
    EXPECT_THAT(shared[3][1], FloatEq(25.0f / 600.0f));

    // The transform puts [-1, 1] exactly on the plotting columns.
    const float plotLeft = axisOnRight() ? 0.0f : 50.0f;
    // Adding 1 and multiplying by half the canvas size turns clip coordinates into pixels.
    const glm::vec4 leftEdge = shared * glm::vec4(-1, -1, 0, 1);
    const glm::vec4 rightEdge = shared * glm::vec4(1, 1, 0, 1);
    EXPECT_NEAR((leftEdge.x + 1) * 400, plotLeft, 1e-3);
    EXPECT_NEAR((rightEdge.x + 1) * 400, plotLeft + 750, 1e-3);
    EXPECT_NEAR((leftEdge.y + 1) * 300, 25.0, 1e-3);
    EXPECT_NEAR((rightEdge.y + 1) * 300, 600.0, 1e-3);
}

TEST_P(ViewportLayout, StackedBandsTruncateTheirEdges) {
    const int left = axisOnRight() ? 0 : 50;
    // 25 + 0.3 * 575 = 197.5, 0.7 * 575 = 402.5, 0.3 * 575 = 172.5
    EXPECT_EQ(viewport().linkedSubplotPlotRect(0.3, 0.7), (ViewportRect{left, 197, 750, 402}));
    // Start and height are truncated separately. This band ends at 25 + 172 = 197, where the upper
    // one starts.
    EXPECT_EQ(viewport().linkedSubplotPlotRect(0.0, 0.3), (ViewportRect{left, 25, 750, 172}));
    viewport().setForLinkedSubplotPlot(0.3, 0.7);
    EXPECT_THAT(glViewport(), ElementsAre(left, 197, 750, 402));
}

TEST_P(ViewportLayout, CanvasSmallerThanItsMarginsGetsEmptyRectangles) {
    // The margins of 50 and 25 exceed this canvas; plain subtraction would give -10 by -5, and
    // glViewport rejects negative sizes.
    renderManager->updateWindowSize(40, 20);
    const ViewportRect plot = viewport().linkedSubplotPlotRect(0.0, 1.0);
    EXPECT_EQ(plot.width, 0);
    EXPECT_EQ(plot.height, 0);
    // The transform divides by the canvas size, so an empty canvas gets the identity.
    renderManager->updateWindowSize(0, 0);
    EXPECT_EQ(viewport().getFullViewportTransform(50, 25), glm::mat4(1.0f));
}

// Ends the process: 0 means both rectangles match, 2 that one differs, 3 that the ratio of 2 did
// not take effect.
void checkMarginsAtPixelRatioTwo() {
    setenv("QT_SCALE_FACTOR", "2", 1);
    Plotter plotter;
    RenderManager& renderManager = firstRenderManager();
    if (renderManager.viewport().pixelRatio() != 2.0) {
        std::exit(3);
    }
    renderManager.updateWindowSize(1600, 1200);  // device pixels
    const bool plot = renderManager.viewport().linkedSubplotPlotRect(0.0, 1.0) == ViewportRect{0, 50, 1500, 1150};
    // The margins become 100 and 50 pixels, so the strip starts at 50 + 0.3 * 1150 = 395 and is
    // 0.7 * 1150 = 805 tall.
    const bool strip = renderManager.viewport().linkedSubplotYAxisRect(0.3, 0.7) == ViewportRect{0, 395, 1600, 805};
    std::exit(plot && strip ? 0 : 2);
}

// Margins are configured in logical pixels and double in device pixels.
TEST(ViewportLayoutHighDpi, MarginsScaleWithThePixelRatio) {
    EXPECT_EXIT(checkMarginsAtPixelRatioTwo(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(YAxisSide, ViewportLayout, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Right" : "Left"; });

}  // namespace
