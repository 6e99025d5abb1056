/*
 * Checks scatter markers that are fed together with live points or on their own. Markers travel as
 * the third part of a live call, with one entry of x indices and y values per scatter plot, and
 * take effect with the next frame. Appending adds markers to new or older points, while updating
 * the newest point replaces the markers on it. The tests look at pixels, at bounds and at error
 * messages, and finally compare a band fed by random calls with one built at once from the
 * resulting data.
 */
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plots/ScatterplotData.h"
#include "support/BandFrame.h"
#include "support/ExpectThrown.h"
#include "support/LiveCalls.h"
#include "support/PlotterWidgets.h"

namespace {

LivePlotValues values(std::vector<float> y) { return {{}, {}, {}, {}, std::move(y)}; }

// Applies the calls made so far; the model must not be read for their effect before this.
void nextFrame(Plotter& plotter) { plotter._grabFrameBuffer(0, 0); }

// The number counts all plots of the top band, so scatter plots start at 1 when a line was added
// first. The cast is unchecked: asking for the line would be undefined behaviour.
const ScatterplotData& scatterData(std::size_t plot) {
    const auto& plots = firstRenderManager().bands().front()->plots().plots;
    return *static_cast<const ScatterplotData*>(plots.at(plot)->getPlotData());
}

const glm::vec4 kMarker{0.8f, 0.3f, 0.1f, 1.0f};

// A flat line of four points and one marker on point 1 at y = 5; gridlines
// off, so only the markers colour the band.
struct MarkerFrame : BandFrame {
    // The base class has built the plotter and the arrays below have their values by the time this
    // body runs. The line comes first, as it gives the axis the four points the marker's index
    // refers to.
    MarkerFrame() {
        plotter.line(flat);
        ScatterSettings settings;
        settings.color = {kMarker.r, kMarker.g, kMarker.b, kMarker.a};
        settings.shape = 0;
        plotter.scatter(x, y, settings);
        hideGridlines();
    }

    // Every one of `points` points in view, y from -10 to 10.
    void grabAll(int points) {
        // The first grab applies waiting points, so that the view is set against the final count;
        // the second draws with that view. For 6 points it runs from -0.5/6 to 5.5/6.
        grab();
        setView({-0.5 / points, (points - 0.5) / points, -10, 10});
        grab();
    }

    bool markerAt(int points, int index, double value) {
        // Points sit at index / count, so the caller must pass the same count as to grabAll: point
        // 4 of 6 is at 4/6.
        return colorNear(*this, static_cast<double>(index) / points, value, kMarker, 2);
    }

    std::vector<float> flat = std::vector<float>(4, 0.0f);
    std::vector<int> x{1};
    std::vector<float> y{5.0f};
};

TEST(LiveMarkers, AppendedMarkersAreDrawnOnTheirPointsOldAndNew) {
    MarkerFrame frame;
    // Two new points; one marker on the first of them, one back in history.
    frame.plotter.appendPoints({{values({0, 0})}, {}, {{{4, 2}, {-5, 7}}}});
    // Four points at first and two appended make six, and the new markers refer to indices of that
    // longer axis.
    frame.grabAll(6);
    EXPECT_TRUE(frame.markerAt(6, 1, 5)) << "the marker given at first";
    EXPECT_TRUE(frame.markerAt(6, 4, -5)) << "on an appended point";
    EXPECT_TRUE(frame.markerAt(6, 2, 7)) << "on a point of the history";
    EXPECT_FALSE(frame.markerAt(6, 5, 5)) << "nothing on the newest point yet";
}

TEST(LiveMarkers, TheNewestPointsMarkersAreReplacedAndRemoved) {
    MarkerFrame frame;
    frame.plotter.appendPoints({{values({0})}, {}, {{{4}, {-5}}}});
    // No frame lies between the two calls, so the update has to replace a marker that is itself
    // still waiting.
    frame.plotter.updateNewestPoint({{values({1})}, {}, {{{4}, {6}}}});
    frame.grabAll(5);
    EXPECT_TRUE(frame.markerAt(5, 4, 6)) << "moved with the forming point";
    EXPECT_FALSE(frame.markerAt(5, 4, -5)) << "where it was first";

    // Markers alone: no plot entries, the newest point's markers removed.
    frame.plotter.updateNewestPoint({{}, {}, {{{}, {}}}});
    frame.grabAll(5);
    EXPECT_FALSE(frame.markerAt(5, 4, 6));
    EXPECT_TRUE(frame.markerAt(5, 1, 5)) << "markers of older points stay";
}

TEST(LiveMarkers, MarkersRaiseTheBoundsOfTheirBand) {
    Plotter plotter;
    std::vector<float> line{1, 2, 3};
    std::vector<int> x{0};
    std::vector<float> y{4};
    plotter.line(line);
    plotter.scatter(x, y);
    const JointPlotData& band = firstRenderManager().band(0).plots();
    // A marker alone on point 1 lifts the band's maximum from 4 to 40.
    plotter.appendPoints({{}, {}, {{{1}, {40}}}});
    nextFrame(plotter);
    EXPECT_EQ(band.getDataMaxY(), 40.0);
    EXPECT_EQ(band.getNumDatapoints(), 3) << "markers alone add no points";
    plotter.updateNewestPoint({{values({3})}, {}, {{{2}, {-8}}}});
    nextFrame(plotter);
    EXPECT_EQ(band.getDataMinY(), -8.0);
    // The entry for the scatter plot is there but empty, which removes the marker at -8. The
    // minimum must then be found anew from what is left, the line's lowest value of 1.
    plotter.updateNewestPoint({{values({3})}, {}, {{{}, {}}}});
    nextFrame(plotter);
    EXPECT_EQ(band.getDataMinY(), 1.0) << "the bound of a removed marker goes with it";
}

// One bad call with its message. There is no field for the exception type, as all rows expect an
// invalid argument.
struct RefusedMarkersCase {
    const char* name;
    LivePoints points;
    bool newestOnly;
    const char* message;
};

class RefusedLiveMarkers : public testing::TestWithParam<RefusedMarkersCase> {};

// A line of three points with two scatter plots over it.
TEST_P(RefusedLiveMarkers, ThrowAClearMessageAndChangeNothing) {
    Plotter plotter;
    std::vector<float> line{1, 2, 3};
    std::vector<int> x{0};
    std::vector<float> y{4};
    plotter.line(line);
    plotter.scatter(x, y);
    // A second scatter plot, so that the cases can check which entry a message names.
    plotter.scatter(x, y);
    const RefusedMarkersCase& c = GetParam();
    expectThrown([&] { sendLivePoints(plotter, c.points, c.newestOnly); }, Thrown::invalidArgument, c.message);
    nextFrame(plotter);
    EXPECT_EQ(firstRenderManager().band(0).plots().getNumDatapoints(), 3);
    // Plot 0 is the line, so 1 and 2 are the scatter plots. Each must still have its one marker,
    // even where the other's entry was valid.
    EXPECT_EQ(scatterData(1).getXIndices().size, 1u);
    EXPECT_EQ(scatterData(2).getXIndices().size, 1u);
}

// The allowed range counts the points that come with the call: three points and one appended allow
// 0 to 3, so 4 is refused, while without new points the range ends at 2. In
// NewestMarkerOnAnOlderPoint, entry 0 is right with index 2, and entry 1 fails with index 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLiveMarkers,
    testing::Values(
        RefusedMarkersCase{"OneEntryTooFew", {{values({1})}, {}, {{{3}, {1}}}}, false,
                           "1 marker entries were given, but the subplot has 2 scatter plots: give one entry per "
                           "scatter plot, top band first, each band's in the order they were added, or none."},
        RefusedMarkersCase{"XAndYOfTwoLengths", {{values({1})}, {}, {{{3}, {1}}, {{3, 2}, {1}}}}, false,
                           "Marker entry 1 has 2 x values and 1 y values: give one x and one y per marker."},
        RefusedMarkersCase{"BeyondTheAppendedPoints", {{values({1})}, {}, {{{4}, {1}}, {}}}, false,
                           "Marker entry 0: index 4 lies outside the x axis, whose points are 0 to 3."},
        RefusedMarkersCase{"BeforeTheFirstPoint", {{}, {}, {{}, {{-1}, {1}}}}, false,
                           "Marker entry 1: index -1 lies outside the x axis, whose points are 0 to 2."},
        RefusedMarkersCase{"NewestMarkerOnAnOlderPoint", {{values({1})}, {}, {{{2}, {1}}, {{1}, {1}}}}, true,
                           "Marker entry 1: updateNewestPoint places markers on the newest point, index 2, not on 1."},
        RefusedMarkersCase{"DatesWithMarkersAlone", {{}, std::vector<std::string>{"d"}, {{}, {}}}, false,
                           "Markers alone add no points to the x axis: give no dates."}),
    [](const testing::TestParamInfo<RefusedMarkersCase>& info) { return info.param.name; });

TEST(LiveMarkers, ASubplotWithoutScatterPlotsTakesNoMarkers) {
    Plotter plotter;
    std::vector<float> line{1, 2, 3};
    plotter.line(line);
    // With no scatter plot, even a single entry is one too many, and the message is the one for a
    // wrong count.
    expectThrown([&] { plotter.appendPoints({{values({1})}, {}, {{{0}, {1}}}}); }, Thrown::invalidArgument,
                 "1 marker entries were given, but the subplot has 0 scatter plots: give one entry per scatter plot, "
                 "top band first, each band's in the order they were added, or none.");
}

// What a band shows: its markers in drawing order, the joint bounds over
// index windows, and the hovered marker at every index.
struct BandState {
    // Index and value of each marker.
    std::vector<std::pair<int, float>> markers;
    // Maximum and minimum per window, in that order.
    std::vector<std::pair<double, double>> windowBounds;
    // One element per point of the axis, empty where no marker is hit.
    std::vector<std::optional<double>> hovered;
    double minY = 0;
    double maxY = 0;
};

// Takes no plotter: it reads the first render manager and expects the line as plot 0 and the
// scatter plot as plot 1.
BandState stateOfBand() {
    const JointPlotData& band = firstRenderManager().band(0).plots();
    const ScatterplotData& data = scatterData(1);
    BandState state;
    for (std::size_t i = 0; i < data.getXIndices().size; ++i) {
        state.markers.emplace_back(data.getXIndices().data[i], data.getYData().data[i]);
    }
    // Drawing order is index order, those of one index as they came.
    std::stable_sort(state.markers.begin(), state.markers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = band.getNumDatapoints();
    // A spread of windows and not all of them: with 10 points these are 0 to 0, 0 to 7, 3 to 3, 6
    // to 6 and 9 to 9. Each start also gives a window of a single point.
    for (int first = 0; first < n; first += 3) {
        for (int last = first; last < n; last += 7) {
            state.windowBounds.push_back(
                band.getMinMaxInViewRange(static_cast<double>(first) / n, static_cast<double>(last) / n));
        }
    }
    for (int i = 0; i < n; ++i) {
        const HoverValue hovered = data.getDataUnderMouse(i, 0.0, 0.0, true, std::nullopt);
        state.hovered.push_back(hovered ? std::optional(std::get<double>(*hovered)) : std::nullopt);
    }
    state.minY = band.getDataMinY();
    state.maxY = band.getDataMaxY();
    return state;
}

struct MarkerSequence {
    // The seed is fixed, so a failing sequence can be run again.
    unsigned seed;
    int steps;
    // One frame per this many calls: the calls between are applied as one burst.
    int callsPerFrame;
};

class LiveMarkersRebuild : public testing::TestWithParam<MarkerSequence> {};

// Random appends (markers on new points and back in history, alone or with
// points) and replacements of the newest point's markers: the band ends as
// one built from scratch with the final series and markers.
TEST_P(LiveMarkersRebuild, EqualsTheBandBuiltFromTheFinalData) {
    const MarkerSequence& sequence = GetParam();
    std::mt19937 random(sequence.seed);
    // Both ends are included.
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Whole numbers are exact in a float, which lets the results be compared without a tolerance.
    auto value = [&] { return static_cast<float>(uniform(-50, 50)); };

    std::vector<float> line{3, -1, 4, 1, 5};
    // Out of order on purpose, with two markers on point 0 and one on the newest point, 4:
    // sorting, ties and replacement are all met from the start.
    std::vector<int> x{4, 0, 2, 0};
    std::vector<float> y{9, -9, 2, 7};
    // The markers as a rebuild is given them: in the order they came.
    std::vector<std::pair<int, float>> markers;
    for (std::size_t i = 0; i < x.size(); ++i) {
        markers.emplace_back(x[i], y[i]);
    }
    BandState live;
    {
        // The plotter views its arrays until the first change: the model grows a copy.
        const std::vector<float> plotted = line;
        Plotter plotter;
        plotter.line(plotted);
        plotter.scatter(x, y);
        for (int step = 0; step < sequence.steps; ++step) {
            // The count before this step; the first appended point gets this index.
            const int count = static_cast<int>(line.size());
            LiveMarkers newMarkers;
            // Two steps in three append on average, the others replace the newest point.
            if (uniform(0, 2) != 0) {
                const int added = uniform(0, 3);
                std::vector<float> points;
                for (int p = 0; p < added; ++p) {
                    points.push_back(value());
                }
                for (int m = uniform(0, 3); m > 0; --m) {
                    // From the last four existing points up to the last new one: with 5 points and
                    // 2 added, indices 1 to 6. The max keeps the lower end from going below 0.
                    newMarkers.x.push_back(uniform(std::max(0, count - 4), count + added - 1));
                    newMarkers.y.push_back(value());
                }
                // Neither points nor markers were drawn, so there is nothing to send.
                if (added == 0 && newMarkers.x.empty()) {
                    continue;
                }
                // The expected data is changed alongside each call; it is what the second plotter
                // is built from.
                line.insert(line.end(), points.begin(), points.end());
                for (std::size_t m = 0; m < newMarkers.x.size(); ++m) {
                    markers.emplace_back(newMarkers.x[m], newMarkers.y[m]);
                }
                // Without points, the list of plot entries must itself be empty, which is the form
                // for markers alone; an entry with an empty y would still be a plot entry.
                plotter.appendPoints({added == 0 ? std::vector<LivePlotValues>{} : std::vector{values(points)},
                                      {},
                                      {newMarkers}});
            } else {
                const float newest = value();
                line.back() = newest;
                // An update replaces all markers on the newest point, including those given at
                // creation, so they are dropped here before the new ones are added. The others
                // keep their order, which decides ties on one index.
                std::erase_if(markers, [&](const auto& marker) { return marker.first == count - 1; });
                for (int m = uniform(0, 2); m > 0; --m) {
                    newMarkers.x.push_back(count - 1);
                    newMarkers.y.push_back(value());
                    markers.emplace_back(count - 1, newMarkers.y.back());
                }
                // If no marker was drawn, the entry is empty and the newest point ends up without
                // any.
                plotter.updateNewestPoint({{values({newest})}, {}, {newMarkers}});
            }
            // Step 0 gets a frame whenever it is not skipped. With 1000 calls per frame and 300
            // steps no later step does, and the rest is applied in one burst after the loop.
            if (step % sequence.callsPerFrame == 0) {
                nextFrame(plotter);
            }
        }
        nextFrame(plotter);
        // Copied into plain values, because the plotter is gone at the end of this block. The next
        // call of stateOfBand then finds the rebuilt one as the first.
        live = stateOfBand();
    }
    std::vector<int> finalX;
    std::vector<float> finalY;
    for (const auto& [index, v] : markers) {
        finalX.push_back(index);
        finalY.push_back(v);
    }
    Plotter rebuilt;
    rebuilt.line(line);
    rebuilt.scatter(finalX, finalY);
    const BandState fresh = stateOfBand();
    // Exact comparisons: feeding in steps must give the very values of a build in one go, down to
    // the order of markers on the same point.
    EXPECT_EQ(live.markers, fresh.markers);
    EXPECT_EQ(live.windowBounds, fresh.windowBounds);
    EXPECT_EQ(live.hovered, fresh.hovered);
    EXPECT_EQ(live.minY, fresh.minY);
    EXPECT_EQ(live.maxY, fresh.maxY);
}

// From a frame after each call to nearly all calls in one burst, so that changes are applied both
// singly and together.
INSTANTIATE_TEST_SUITE_P(Sequences, LiveMarkersRebuild,
                         testing::Values(MarkerSequence{1, 60, 1}, MarkerSequence{2, 200, 7},
                                         MarkerSequence{3, 400, 50}, MarkerSequence{4, 300, 1000}),
                         [](const testing::TestParamInfo<MarkerSequence>& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Steps" +
                                    std::to_string(info.param.steps) + "Burst" +
                                    std::to_string(info.param.callsPerFrame);
                         });

}  // namespace
