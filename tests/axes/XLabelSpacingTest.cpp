/*
 * Checks how x tick labels are thinned so that neighbours keep clear of each other. The arithmetic
 * comes first: a stride is worked out from label width, gap and tick spacing, and then the labels
 * whose tick number is no multiple of it are blanked. The last test runs the same concern through
 * a Plotter: it draws a narrow chart, reads back the label texts and measures those that remain in
 * pixels.
 */
#include "axes/XLabelSpacing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <vexmira/Plotter.h>

#include "scene/LinkedSubplot.h"
#include "scene/WindowViewportObject.h"
#include "support/PlotterWidgets.h"
#include "support/TickedView.h"

namespace {

using testing::ElementsAre;

struct StrideCase {
    const char* name;
    double widest;
    double gap;
    double spacing;
    int stride;
};

class XLabelStride : public testing::TestWithParam<StrideCase> {};

TEST_P(XLabelStride, LeavesRoomForTheWidestLabelAndAGap) {
    // The stride is the smallest whole number of ticks whose spacing holds the widest label plus
    // the gap. With 60 + 6 = 66 pixels needed, a spacing of 66 gives 1 but 65 gives 2; 70 + 6 = 76
    // at a spacing of 30 needs 3 ticks, 90 pixels. A spacing of zero or NaN yields 1, which thins
    // nothing.
    EXPECT_EQ(utils_xLabelStride(GetParam().widest, GetParam().gap, GetParam().spacing), GetParam().stride);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XLabelStride,
    testing::Values(StrideCase{"RoomEnough", 60, 6, 80, 1}, StrideCase{"ExactlyEnough", 60, 6, 66, 1},
                    StrideCase{"JustTooNarrow", 60, 6, 65, 2}, StrideCase{"ThreeTicksPerLabel", 70, 6, 30, 3},
                    StrideCase{"NoSpacing", 60, 6, 0, 1},
                    StrideCase{"NaNSpacing", 60, 6, std::numeric_limits<double>::quiet_NaN(), 1},
                    StrideCase{"NoLabels", 0, 0, 10, 1}),
    [](const testing::TestParamInfo<StrideCase>& info) { return std::string(info.param.name); });

TEST(XLabelThinning, KeepsTheTicksThatAreMultiplesOfTheStride) {
    std::vector<std::string> rightToLeft{"t10", "t9", "t8", "t7", "t6"};
    // The first label belongs to tick 10 and each next one to a tick lower by 1, so stride 2 keeps
    // 10, 8 and 6. Dropped labels become empty strings in place, which leaves every index matched
    // to its tick.
    utils_thinXLabels(rightToLeft, 10.0, -1, 2);
    EXPECT_THAT(rightToLeft, ElementsAre("t10", "", "t8", "", "t6"));

    // Panned by one tick: the same ticks keep their labels.
    std::vector<std::string> leftToRight{"t-1", "t0", "t1", "t2", "t3"};
    // Ticks -1 to 3 with stride 3: only 0 and 3 are multiples. Counting from the first label
    // instead would keep -1 and 2, and labels would jump while panning.
    utils_thinXLabels(leftToRight, -1.0, 1, 3);
    EXPECT_THAT(leftToRight, ElementsAre("", "t0", "", "", "t3"));

    std::vector<std::string> untouched{"a", "b"};
    utils_thinXLabels(untouched, 3.0, 1, 1);
    EXPECT_THAT(untouched, ElementsAre("a", "b"));
}

// Daily dates in a narrow chart, as date strings or as time points: the
// labels that remain, measured with the glyphs they are drawn with, leave
// room between each other, and some remain.
struct NarrowChartCase {
    const char* name;
    int width;
    bool timePoints;
};

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class XLabelsInANarrowChart : public testing::TestWithParam<NarrowChartCase> {};

TEST_P(XLabelsInANarrowChart, NeverOverlap) {
    const NarrowChartCase& c = GetParam();
    PlotterArgs args;
    args.width = c.width;
    Plotter plotter(args);
    constexpr int kDays = 2000;
    std::vector<std::string> dates;
    std::vector<TimePoint> times;
    for (int day = 0; day < kDays; ++day) {
        // Months of 28 days and years of 336 = 12 * 28 keep each string a real date in ascending
        // order: day 335 is 2020-12-28 and day 336 is 2021-01-01.
        dates.push_back(std::to_string(2020 + day / 336) + "-" + twoDigits(1 + day / 28 % 12) + "-" +
                        twoDigits(1 + day % 28));
        times.push_back(TimePoint(std::chrono::hours(24 * (19000 + day))));
    }
    const std::vector<float> values(kDays, 1.0f);
    if (c.timePoints) {
        plotter.line(values, times);
    } else {
        plotter.line(values, dates);
    }
    // The picture is dropped; the draw comes first because the label texts and tick spacing are
    // read from the band afterwards.
    plotter._grabFrameBuffer(0, 0);

    LinkedSubplot& band = *firstRenderManager().bands().front();
    const std::vector<std::string> labels = band.ticks().xTickLabelTexts();
    const ViewportRect area =
        firstRenderManager().viewport().linkedSubplotPlotRect(band.startProportion(), band.heightProportion());
    // Spacing over view width is the share of the plot between two ticks; times the plot's width
    // it becomes pixels.
    const double spacingPx = band.ticks().xTickSpacing / band.view().getViewWidth() * area.width;
    BandLabelFont font(band);
    int shown = 0;
    std::optional<std::size_t> previous;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].empty()) {
            continue;
        }
        ++shown;
        if (previous) {
            const AxisTickLabels& glyphs = font.labels();
            const double halfWidths = (glyphs.xLabelWidth(labels[*previous]) + glyphs.xLabelWidth(labels[i])) / 2.0;
            // Half of each label reaches into the room between the two ticks. Blank labels in
            // between widen that room: from index 2 to index 5 it is three spacings.
            EXPECT_GE(static_cast<double>(i - *previous) * spacingPx, halfWidths + glyphs.xLabelGap())
                << labels[*previous] << " and " << labels[i];
        }
        previous = i;
    }
    // Blanking everything would pass the loop above, so at least one neighbouring pair must exist.
    EXPECT_GE(shown, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, XLabelsInANarrowChart,
                         testing::Values(NarrowChartCase{"DateStringsAt386", 386, false},
                                         NarrowChartCase{"DateStringsAt586", 586, false},
                                         NarrowChartCase{"TimePointsAt386", 386, true},
                                         NarrowChartCase{"DateStringsAt200", 200, false}),
                         [](const testing::TestParamInfo<NarrowChartCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
