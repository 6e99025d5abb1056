/*
 * Runs scatter calls against a live plotter through two parameterised suites, one for calls that
 * must be refused and one for calls that must be accepted. Each case names the axis to plot first
 * and holds a lambda that then makes the call with the fixture's data. A refusal is judged by
 * exception kind, message and an unchanged plot count; an accepted call must add one plot and
 * leave the axis's date type alone. Several refusals break two rules at once, so they also fix the
 * order of the checks. A colour of the wrong length is tested apart, because it ends the process
 * instead of throwing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SharedXData.h"
#include "support/ExpectThrown.h"
#include "support/PlotterWidgets.h"

namespace {

// What labels the canvas's x axis before the scatter call: nothing (no plot
// yet), or a plot of ten points with index, string or time-point dates.
enum class Axis { none, index, strings, timePoints };

struct ScatterData {
    // Ten values to pair with the ten dates or time points below; y1 and y2 pair with x arrays of
    // one and two entries.
    std::vector<float> y10 = std::vector<float>(10, 1.0f);
    std::vector<std::string> strings10 = dates("d");
    std::vector<TimePoint> times10 = timePoints(10);
    std::vector<float> y1{1.0f};
    std::vector<float> y2{1.0f, 2.0f};
    // Kept here: accepted plots view their arrays for as long as they exist.
    std::vector<int> firstAndLast{0, 9};
    std::vector<int> fifth{4};
    std::vector<int> noIndices;
    std::vector<float> noValues;

    // Yields prefix0 to prefix9. With the prefix "d" the first name that is not on the axis is
    // therefore "d10", which a refusal case relies on.
    static std::vector<std::string> dates(const std::string& prefix) {
        std::vector<std::string> result;
        for (int i = 0; i < 10; ++i) {
            result.push_back(prefix + std::to_string(i));
        }
        return result;
    }
    // One point per day from the epoch, so a count of 10 covers hours 0 to 216 and entry 2 lies at
    // 48 hours.
    static std::vector<TimePoint> timePoints(int count) {
        std::vector<TimePoint> result;
        for (int i = 0; i < count; ++i) {
            result.push_back(TimePoint(std::chrono::hours(24 * i)));
        }
        return result;
    }
};

// The call runs only after the axis has been plotted. The message is a std::string because some
// cases join it from a shared prefix and their own ending.
struct RefusalCase {
    const char* name;
    Axis axis;
    std::function<void(Plotter&, const ScatterData&)> call;
    Thrown thrown;
    std::string message;
};

// Counts the plots on band 0 of the first canvas. The axis plot and the scatter both land there,
// since neither call names a band.
int plotCount() { return static_cast<int>(firstRenderManager().band(0).plots().plots.size()); }

// With Axis::none the canvas stays empty. The other three kinds plot the same ten values, so the
// valid scatter indices are 0 to 9 on each of them.
void plotAxis(Plotter& plotter, const ScatterData& d, Axis axis) {
    switch (axis) {
        case Axis::none:
            break;
        case Axis::index:
            plotter.line(d.y10);
            break;
        case Axis::strings:
            plotter.line(d.y10, XDates(d.strings10));
            break;
        case Axis::timePoints:
            plotter.line(d.y10, XDates(d.times10));
            break;
    }
}

// Passes the number on unchecked, so that values such as 4 and -1 reach the scatter call itself.
ScatterSettings shape(int value) {
    ScatterSettings settings;
    settings.shape = value;
    return settings;
}

// Cases append the axis's kind and the kind of data passed, for example "an index, but string data
// was passed."
const std::string kKindMessage = "The x-axis data must always be string, index or chrono timepoint. Currently it is ";
const std::string kFirstPlotMessage = "`scatter` cannot be the first plot. It must be overlaid onto another plot.";

// GoogleTest builds a new fixture for each case, so no plot carries over from one case to the
// next.
class ScatterRefusal : public testing::TestWithParam<RefusalCase> {
protected:
    Plotter plotter;
    ScatterData data;
};

TEST_P(ScatterRefusal, ThrowsItsMessageAndAddsNothing) {
    const RefusalCase& c = GetParam();
    plotAxis(plotter, data, c.axis);
    // Read after the axis plot: 0 for Axis::none and 1 otherwise. Comparing with this count lets
    // one test body serve both situations.
    const int plotsBefore = plotCount();
    expectThrown([&] { c.call(plotter, data); }, c.thrown, c.message);
    EXPECT_EQ(plotCount(), plotsBefore);
}

// Taken together, the cases with two broken rules fix this order of checks: lengths, shape,
// presence of a first plot, kind of x data, and last whether the dates are on the axis. Reordering
// the checks in the scatter call changes which message a caller gets and fails these cases.
INSTANTIATE_TEST_SUITE_P(
    Calls, ScatterRefusal,
    testing::Values(
        RefusalCase{"FirstPlot", Axis::none,
                    [](Plotter& p, const ScatterData& d) {
                        // One x value against one y value, so the empty canvas is the only reason
                        // left to refuse the call.
                        static const std::vector<int> x{1};
                        p.scatter(x, d.y1);
                    },
                    Thrown::runtimeError, kFirstPlotMessage},
        RefusalCase{"LengthsBeforeFirstPlot", Axis::none,
                    [](Plotter& p, const ScatterData& d) {
                        // Breaks two rules, with three x values for two y values on an empty
                        // canvas. The length message is expected, so lengths are compared first.
                        static const std::vector<int> x{1, 2, 3};
                        p.scatter(x, d.y2);
                    },
                    Thrown::invalidArgument, "Scatter x and y must have the same length, but x has 3 values and y has 2."},
        RefusalCase{"LengthsOfPointers", Axis::index,
                    [](Plotter& p, const ScatterData& d) {
                        // The pointer form takes a length after each pointer, so the 2 and 10 in
                        // the message come from the arguments.
                        const int x[] = {1, 2};
                        p.scatter(x, 2, d.y10.data(), 10);
                    },
                    Thrown::invalidArgument, "Scatter x and y must have the same length, but x has 2 values and y has 10."},
        RefusalCase{"LengthsOfDates", Axis::strings,
                    [](Plotter& p, const ScatterData& d) { p.scatter(d.strings10, d.y2); }, Thrown::invalidArgument,
                    "Scatter x and y must have the same length, but x has 10 values and y has 2."},
        RefusalCase{"LengthsBeforeShape", Axis::index,
                    [](Plotter& p, const ScatterData& d) {
                        // Both the lengths and the shape are wrong here; the length message has to
                        // win.
                        static const std::vector<int> x{1, 2, 3};
                        p.scatter(x, d.y2, shape(9));
                    },
                    Thrown::invalidArgument, "Scatter x and y must have the same length, but x has 3 values and y has 2."},
        RefusalCase{"ShapeBeforeFirstPlot", Axis::none,
                    [](Plotter& p, const ScatterData& d) {
                        // Shape 4 is one past the highest valid shape, 3. The canvas is empty as
                        // well, yet the shape is what gets reported.
                        static const std::vector<int> x{1};
                        p.scatter(x, d.y1, shape(4));
                    },
                    Thrown::invalidArgument,
                    "Scatter shape must be 0 (circle), 1 (triangle up), 2 (triangle down) or 3 (cross), but it is 4."},
        RefusalCase{"NegativeShape", Axis::index,
                    [](Plotter& p, const ScatterData& d) {
                        static const std::vector<int> x{1};
                        p.scatter(x, d.y1, shape(-1));
                    },
                    Thrown::invalidArgument,
                    "Scatter shape must be 0 (circle), 1 (triangle up), 2 (triangle down) or 3 (cross), but it is -1."},
        RefusalCase{"IndexPastTheData", Axis::index,
                    [](Plotter& p, const ScatterData& d) {
                        // Index 0 is valid and 10 is one past the last point, 9. The message
                        // counts positions from zero, so the second entry is position 1.
                        static const std::vector<int> x{0, 10};
                        p.scatter(x, d.y2);
                    },
                    Thrown::invalidArgument, "Scatter x index 10 at position 1 is outside the data points 0 to 9."},
        RefusalCase{"NegativeIndexOnADateAxis", Axis::strings,
                    [](Plotter& p, const ScatterData& d) {
                        // Integers are taken as data point indices on a string axis too, so the
                        // complaint is about the range and not about the kind of data.
                        static const std::vector<int> x{-1};
                        p.scatter(x, d.y1);
                    },
                    Thrown::invalidArgument, "Scatter x index -1 at position 0 is outside the data points 0 to 9."},
        RefusalCase{"DateNotOnTheAxis", Axis::strings,
                    [](Plotter& p, const ScatterData& d) {
                        // "d3" is on the axis and "d10" is not, so the message must name the
                        // second entry.
                        static const std::vector<std::string> x{"d3", "d10"};
                        p.scatter(x, d.y2);
                    },
                    Thrown::invalidArgument, "Scatter x date \"d10\" at position 1 is not a date of the x axis."},
        RefusalCase{"TimePointNotOnTheAxis", Axis::timePoints,
                    [](Plotter& p, const ScatterData& d) {
                        // Day 2 is on the axis. Day 99 after 1 January 1970 is 10 April, since 31
                        // + 28 + 31 = 90 days lead to 1 April.
                        static const std::vector<TimePoint> x{TimePoint(std::chrono::hours(24 * 2)),
                                                              TimePoint(std::chrono::hours(24 * 99))};
                        p.scatter(x, d.y2);
                    },
                    Thrown::invalidArgument,
                    "Scatter x time point 10th Apr 1970, 00:00:00 at position 1 is not a date of the x axis."},
        RefusalCase{"StringsOnAnIndexAxis", Axis::index,
                    [](Plotter& p, const ScatterData& d) { p.scatter(d.strings10, d.y10); }, Thrown::runtimeError,
                    kKindMessage + "an index, but string data was passed."},
        RefusalCase{"StringsOnATimePointAxis", Axis::timePoints,
                    [](Plotter& p, const ScatterData& d) { p.scatter(d.strings10, d.y10.data(), 10); },
                    Thrown::runtimeError, kKindMessage + "timepoint, but string data was passed."},
        RefusalCase{"TimePointsOnAnIndexAxis", Axis::index,
                    [](Plotter& p, const ScatterData& d) { p.scatter(d.times10, d.y10); }, Thrown::runtimeError,
                    kKindMessage + "an index, but timepoint data was passed."},
        RefusalCase{"TimePointsOnAStringAxis", Axis::strings,
                    [](Plotter& p, const ScatterData& d) { p.scatter(d.times10, d.y10.data(), 10); },
                    Thrown::runtimeError, kKindMessage + "string, but timepoint data was passed."},
        RefusalCase{"FirstPlotBeforeKind", Axis::none,
                    [](Plotter& p, const ScatterData& d) { p.scatter(d.strings10, d.y10); }, Thrown::runtimeError,
                    kFirstPlotMessage},
        RefusalCase{"KindBeforeUnknownDates", Axis::index,
                    [](Plotter& p, const ScatterData& d) {
                        // The date is unknown and the axis has no dates at all; the mismatch of
                        // kinds is reported first.
                        static const std::vector<std::string> x{"nowhere"};
                        p.scatter(x, d.y1);
                    },
                    Thrown::runtimeError, kKindMessage + "an index, but string data was passed."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

struct AcceptedCase {
    const char* name;
    Axis axis;
    std::function<void(Plotter&, const ScatterData&)> call;
};

class ScatterAccepted : public testing::TestWithParam<AcceptedCase> {
protected:
    Plotter plotter;
    ScatterData data;
};

// The axis plot and the scatter make two plots, which is why no accepted case may use Axis::none.
TEST_P(ScatterAccepted, AddsAPlotAndLeavesTheAxisAlone) {
    const AcceptedCase& c = GetParam();
    plotAxis(plotter, data, c.axis);
    // Read before the call, so the comparison notices a scatter that relabels the axis, as integer
    // x values on a date axis might.
    const int kind = firstRenderManager().sharedXData().getDateType();
    c.call(plotter, data);
    EXPECT_EQ(plotCount(), 2);
    EXPECT_EQ(firstRenderManager().sharedXData().getDateType(), kind);
}

// The indices 0 and 9 cover both ends of the valid range. Empty x and y have equal lengths and are
// accepted, and they still count as a plot.
INSTANTIATE_TEST_SUITE_P(
    Calls, ScatterAccepted,
    testing::Values(AcceptedCase{"IndicesOnAStringAxis", Axis::strings,
                                 [](Plotter& p, const ScatterData& d) { p.scatter(d.firstAndLast, d.y2); }},
                    AcceptedCase{"IndicesOnATimePointAxis", Axis::timePoints,
                                 [](Plotter& p, const ScatterData& d) { p.scatter(d.fifth, d.y1); }},
                    AcceptedCase{"Strings", Axis::strings,
                                 [](Plotter& p, const ScatterData& d) { p.scatter(d.strings10, d.y10); }},
                    AcceptedCase{"TimePoints", Axis::timePoints,
                                 [](Plotter& p, const ScatterData& d) { p.scatter(d.times10, d.y10.data(), 10); }},
                    AcceptedCase{"NoPoints", Axis::index,
                                 [](Plotter& p, const ScatterData& d) { p.scatter(d.noIndices, d.noValues); }}),
    [](const testing::TestParamInfo<AcceptedCase>& info) { return std::string(info.param.name); });

TEST(ScatterCalls, AnInvalidColourEndsTheProcessLikeALineColour) {
    Plotter plotter;
    const std::vector<float> y(10, 1.0f);
    plotter.line(y);
    ScatterSettings settings;
    // Five entries are one more than RGBA can hold.
    settings.color = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    const std::vector<int> x{1};
    const std::vector<float> markerY{1.0f};
    // EXPECT_EXIT runs the call in a child process and matches its exit code and error output, so
    // the test program itself survives the exit.
    EXPECT_EXIT(plotter.scatter(x, markerY, settings), testing::ExitedWithCode(1),
                "CRITICAL ERROR: Color must be an array of size");
}

}  // namespace
