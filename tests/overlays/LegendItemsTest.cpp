/*
 * Checks how legend items are built, either from plain labels paired with a band's plots or from
 * explicit entries that bring their own colours. In the first form the swatch colours come from
 * the plots, in the second from the entries alone.
 */
#include "overlays/LegendItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeSeriesPlot.h"

namespace {

struct PairingCase {
    const char* name;
    std::vector<std::string> labels;
    std::vector<std::string> expected;
};

class LegendLabelPairing : public testing::TestWithParam<PairingCase> {};

TEST_P(LegendLabelPairing, LabelsPairWithThePlotsInOrderAndUnpairedOnesAreLeftOut) {
    // Both plots share the same values, so only the labels and their order can tell the items
    // apart.
    const std::vector<float> values{1, 2, 3};
    std::vector<std::unique_ptr<BasePlot>> plots;
    plots.push_back(std::make_unique<FakeSeriesPlot>(values));
    plots.push_back(std::make_unique<FakeSeriesPlot>(values));

    const std::vector<LegendItemGlm> items = utils_legendItems(GetParam().labels, plots);
    std::vector<std::string> labels;
    for (const LegendItemGlm& item : items) {
        labels.push_back(item.label);
        // A one-value plot gives both ends of its swatch its colour.
        EXPECT_EQ(item.leftColor, glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(item.rightColor, glm::vec4(0, 0, 0, 1));
    }
    EXPECT_EQ(labels, GetParam().expected);
}

// Pairing stops at the shorter list: with two plots a third label is dropped, and a single label
// leaves the second plot without an item.
INSTANTIATE_TEST_SUITE_P(
    TwoPlots, LegendLabelPairing,
    testing::Values(PairingCase{"ThreeLabels", {"a", "b", "c"}, {"a", "b"}}, PairingCase{"OneLabel", {"a"}, {"a"}},
                    PairingCase{"NoLabels", {}, {}}),
    [](const testing::TestParamInfo<PairingCase>& info) { return std::string(info.param.name); });

TEST(LegendItems, ExplicitEntriesKeepTheirColoursAndFillMissingComponents) {
    const std::vector<std::unique_ptr<BasePlot>> noPlots;
    // The right colour has only its first component. Missing colour parts become 0 and a missing
    // alpha becomes 1, so it ends up as an opaque 0.5, 0, 0. No plots are needed for explicit
    // entries.
    const std::vector<LegendItem> entries{{"up and down", {0.1f, 0.2f, 0.3f, 0.4f}, {0.5f}}};
    const std::vector<LegendItemGlm> items = utils_legendItems(entries, noPlots);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, "up and down");
    EXPECT_EQ(items[0].leftColor, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(items[0].rightColor, glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
