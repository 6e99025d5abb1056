/*
 * Checks how linked bands share a canvas's height and what a grabbed frame draws and leaves behind
 * in the GL state. The layout tests change the bands through Plotter and read them back as start
 * and height pairs; refused calls must leave those pairs unchanged. The frame tests grab a canvas
 * first, then look at its pixels, a fake plot's draw count or the GL state.
 */
#include "scene/RenderManager.h"

#include <QOpenGLFunctions_3_3_Core>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <limits>
#include <stdexcept>

#include "support/FakeSeriesPlot.h"
#include "support/FrameBufferPixels.h"
#include "support/PlotterWidgets.h"

namespace {

using testing::DoubleEq;
using testing::ElementsAre;

// Both are proportions of the stacked height, with start measured from the bottom, so the lowest
// band starts at 0.
struct BandLayout {
    double start;
    double height;
};

std::vector<BandLayout> bandLayout() {
    std::vector<BandLayout> layout;
    for (const auto& band : firstRenderManager().bands()) {
        layout.push_back({band->startProportion(), band->heightProportion()});
    }
    return layout;
}

// Heights come from subtractions that round in binary, such as 0.7 - 0.2, so they are compared
// within a tolerance.
MATCHER_P2(IsBand, start, height, "") {
    return std::abs(arg.start - start) < 1e-12 && std::abs(arg.height - height) < 1e-12;
}

TEST(LinkedSubplots, TopBandPaysForEachNewBandAndShortBandsGetFewerTicks) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.3);
    EXPECT_THAT(bandLayout(), ElementsAre(IsBand(0.3, 0.7), IsBand(0.0, 0.3)));

    // The new band goes to the bottom and takes its 0.2 from the top band alone (0.7 to 0.5); the
    // middle one keeps its height and moves up to start at 0.2.
    plotter.addLinkedSubplot(0.2);
    EXPECT_THAT(bandLayout(), ElementsAre(IsBand(0.5, 0.5), IsBand(0.2, 0.3), IsBand(0.0, 0.2)));

    const auto& bands = firstRenderManager().bands();
    EXPECT_EQ(bands[0]->settings().yAxis.minNumTicks, 6);
    EXPECT_EQ(bands[0]->settings().yAxis.maxNumTicks, 12);
    EXPECT_EQ(bands[1]->settings().yAxis.minNumTicks, 4);
    EXPECT_EQ(bands[1]->settings().yAxis.maxNumTicks, 8);
    EXPECT_EQ(bands[2]->settings().yAxis.minNumTicks, 4);
    EXPECT_EQ(bands[2]->settings().yAxis.maxNumTicks, 6);
}

TEST(LinkedSubplots, ResizeSetsHeightsTopFirstAndRestacks) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.3);
    plotter.addLinkedSubplot(0.3);
    // Starts add up the heights below: 0 for the last band, 0.25 for the middle one and 0.5 for
    // the top.
    plotter.resizeLinkedSubplots({0.5, 0.25, 0.25});
    EXPECT_THAT(bandLayout(), ElementsAre(IsBand(0.5, 0.5), IsBand(0.25, 0.25), IsBand(0.0, 0.25)));
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class RefusedBandHeight : public testing::TestWithParam<double> {};

TEST_P(RefusedBandHeight, LeavesTheBandsAsTheyWere) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.4);  // the top band now has 0.6 left
    EXPECT_THROW(plotter.addLinkedSubplot(GetParam()), std::invalid_argument);
    EXPECT_THAT(bandLayout(), ElementsAre(IsBand(0.4, 0.6), IsBand(0.0, 0.4)));
}

// 0.6 is the boundary case: it would use up all the top band has left. NaN needs its own case
// because it compares false with any limit.
INSTANTIATE_TEST_SUITE_P(Heights, RefusedBandHeight, testing::Values(kNaN, kInf, 0.0, -0.1, 0.6, 0.9));

TEST(LinkedSubplots, ResizeRefusesWrongCountsAndHeightsAndChangesNothing) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.3);
    // A wrong count is a runtime_error and a bad height an invalid_argument; neither type derives
    // from the other, so this catch cannot mistake one for the other.
    try {
        plotter.resizeLinkedSubplots({1.0});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Number of subplot heights must match the number of subplots");
    }
    // The last pair adds up to 1, so checking the sum alone would let its negative height through.
    for (const std::vector<double>& heights : std::vector<std::vector<double>>{
             {0.7, kNaN}, {kInf, 0.3}, {0.7, 0.0}, {1.2, -0.2}}) {
        EXPECT_THROW(plotter.resizeLinkedSubplots(heights), std::invalid_argument);
    }
    EXPECT_THAT(bandLayout(), ElementsAre(IsBand(0.3, 0.7), IsBand(0.0, 0.3)));
}

TEST(RenderManager, FreshCanvasesShowOnlyTheirOwnBackground) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.4);
    plotter.addSubplot(0, 1, 1, 1);
    // Each subplot window's canvas owns its state: changing one leaves the other.
    canvasState(*subplotWindows().back()).setBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});

    const FrameBufferData light = plotter._grabFrameBuffer(0, 0);
    const FrameBufferData red = plotter._grabFrameBuffer(0, 1);
    for (auto [fx, fy] : {std::pair{0.02, 0.02}, {0.5, 0.5}, {0.98, 0.98}, {0.5, 0.8}}) {
        EXPECT_THAT(pixelAt(light, int(fx * light.width), int(fy * light.height)), ElementsAre(255, 255, 255, 255));
        EXPECT_THAT(pixelAt(red, int(fx * red.width), int(fy * red.height)), ElementsAre(255, 0, 0, 255));
    }
}

TEST(RenderManager, LowerBandsAreDrawnWhileTheTopBandIsEmpty) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.5);
    const std::vector<float> values{1, 2, 3};
    auto plot = std::make_unique<FakeSeriesPlot>(values);
    // The band takes over the plot below, so the raw pointer is kept beforehand to read the draw
    // count afterwards.
    FakeSeriesPlot* lower = plot.get();
    LinkedSubplot& band = firstRenderManager().band(1);
    // The factory moves the plot out, so it can deliver it just once.
    band.addPlot(std::nullopt, [&plot](const PlotContext&) { return std::move(plot); });

    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(lower->draws, 1);
}

TEST(RenderManager, FrameLeavesTheViewportOnTheWholeCanvas) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.5);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    RenderManager& renderManager = firstRenderManager();
    GLint viewport[4];
    renderManager.gl().glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_THAT(viewport, ElementsAre(0, 0, frame.width, frame.height));
    // A scissor test left on would also clip the next frame's clear to one band's rectangle.
    EXPECT_FALSE(renderManager.gl().glIsEnabled(GL_SCISSOR_TEST));
}

}  // namespace
