/*
 * Checks how a band converts between data indices, proportions of its width and its view, and how
 * it picks the drawing close to a point. Each test builds a Plotter, fetches bands through the
 * first render manager and calls them directly, without grabbing a frame.
 */
#include "scene/LinkedSubplot.h"

#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "scene/RenderManager.h"
#include "support/PlotterWidgets.h"

namespace {

// Index 0 is the top band; at() throws when the band does not exist.
LinkedSubplot& band(std::size_t index) { return *firstRenderManager().bands().at(index); }

const std::vector<float> kRising = [] {
    std::vector<float> values(200);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<float>(i) * 0.05f;
    }
    return values;
}();

struct IndexView {
    double left;
    double right;
};

class BandDataIndices : public testing::TestWithParam<IndexView> {};

TEST_P(BandDataIndices, AViewShownInDataIndicesReadsBackAcrossThePlottingWidth) {
    Plotter plotter;
    plotter.line(kRising);
    const IndexView shown = GetParam();
    LinkedSubplot& b = band(0);
    b.showDataIndices(shown.left, shown.right);

    const std::optional<std::pair<double, double>> view = b.viewInDataIndices();
    ASSERT_TRUE(view.has_value());
    EXPECT_NEAR(view->first, shown.left, 1e-9);
    EXPECT_NEAR(view->second, shown.right, 1e-9);
    const double width = shown.right - shown.left;
    for (const double proportion : {0.0, 0.25, 0.5, 0.9}) {
        const double index = shown.left + proportion * width;
        // A view of 50 to 60 has index 52.5 at proportion 0.25. An empty optional becomes NAN,
        // which fails EXPECT_NEAR instead of throwing.
        EXPECT_NEAR(b.dataIndexUnder(proportion).value_or(NAN), index, 1e-9) << proportion;
        EXPECT_NEAR(b.xProportionOfIndex(index), proportion, 1e-9) << proportion;
    }
    EXPECT_GE(b.xProportionOfIndex(shown.right + 1.0), 1.0) << "right of the view";
    EXPECT_LT(b.xProportionOfIndex(shown.left - 1.0), 0.0) << "left of the view";
}

// The data ends at index 199: the third view starts before the first point, at a fraction, and the
// last runs past the newest.
INSTANTIATE_TEST_SUITE_P(Views, BandDataIndices,
                         testing::Values(IndexView{0.0, 199.0}, IndexView{50.0, 60.0}, IndexView{-20.5, 30.25},
                                         IndexView{190.0, 260.0}));

TEST(BandDataIndices, ABandWithoutPlotsHasNoIndicesAndKeepsItsView) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.5);
    plotter.line(kRising, LineSettings{}, 0);
    LinkedSubplot& empty = band(1);
    // Without a plot there is no point spacing to convert with, so the call must leave the view at
    // 0 to 1.
    empty.showDataIndices(10.0, 20.0);
    EXPECT_FALSE(empty.viewInDataIndices().has_value());
    EXPECT_FALSE(empty.dataIndexUnder(0.5).has_value());
    EXPECT_EQ(empty.view().left, 0.0);
    EXPECT_EQ(empty.view().right, 1.0);
}

TEST(BandDrawingHitTest, TheNewestDrawingNearTheMouseAnswersInItsOwnBandOnly) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.5);
    plotter.line(kRising, LineSettings{}, 0);
    plotter.line(kRising, LineSettings{}, 1);
    plotter.addPriceLine(5.0, {}, 0);
    plotter.addTrendLine({10, 2.0}, {20, 4.0}, {}, 0);
    plotter.addPriceLine(3.05, {}, 0);
    const LinkedSubplot& top = band(0);
    const double x15 = 15 * top.plots().getDelta();

    EXPECT_EQ(top.drawingPriceNear(x15, 5.02, 0.1), 5.0);
    // The trend line passes 3.0 at point 15, under the newer price line at 3.05.
    EXPECT_EQ(top.drawingPriceNear(x15, 3.02, 0.1), 3.05);
    // The newer line at 3.05 is 0.09 away, outside the tolerance of 0.05, so the older trend line
    // answers. At 3.02 both were in reach and the newer won, although the trend line was nearer.
    EXPECT_NEAR(top.drawingPriceNear(x15, 2.96, 0.05).value_or(NAN), 3.0, 1e-9);
    EXPECT_FALSE(top.drawingPriceNear(x15, 4.0, 0.1).has_value()) << "between the lines";
    EXPECT_FALSE(band(1).drawingPriceNear(x15, 5.0, 0.1).has_value()) << "the lines are the top band's";
}

}  // namespace
