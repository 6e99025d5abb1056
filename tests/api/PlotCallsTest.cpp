/*
 * Drives the plotting calls of a Plotter and checks what they accept, the text of what they
 * refuse, and that a refused call leaves the plots and the dates as they were. Small generators
 * make the series, the calls go through the public Plotter, and the results are read back from
 * firstRenderManager(): its bands hold the plots, its shared x data holds the dates. The fixture
 * offers lengths of 100 and 99, so a mismatch is off by one point. Two parameterised suites repeat
 * one check over the plot kinds and over bad area settings. Calls that end the process instead of
 * throwing run in a death test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/SharedXData.h"
#include "support/PlotterWidgets.h"

namespace {

using testing::HasSubstr;

// Values cycle through 10 to 16 with a period of 7, so index 6 holds 16 and index 7 is back at 10.
// From 7 points on the range is exactly 10 to 16, which the view test at the end relies on. The
// count must not be negative, since it is cast to an unsigned size.
std::vector<float> ramp(int count) {
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[static_cast<size_t>(i)] = 10.0f + static_cast<float>(i % 7);
    }
    return values;
}

// Labels are d0, d1, d2 and so on, one per point and all different.
std::vector<std::string> stringDates(int count) {
    std::vector<std::string> dates;
    for (int i = 0; i < count; ++i) {
        dates.push_back("d" + std::to_string(i));
    }
    return dates;
}

// One day apart from the clock's epoch on, so the dates strictly increase and pass the order check
// unless a test swaps some.
std::vector<TimePoint> timePoints(int count) {
    std::vector<TimePoint> dates;
    for (int i = 0; i < count; ++i) {
        dates.push_back(TimePoint(std::chrono::hours(24 * i)));
    }
    return dates;
}

// Compares the whole message, not a part of it, so a reworded error breaks the tests that expect
// it. A missing exception is a non-fatal failure and the test goes on; an exception of another
// type is not caught here and fails the test in the framework.
void expectInvalidArgument(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), message);
    }
}

// Reads the first render manager, so the tests in this file keep just one Plotter alive at a time.
// The cast to int allows comparison with plain literals.
int plotCount(int band) { return static_cast<int>(firstRenderManager().band(band).plots().plots.size()); }

// The framework builds a new fixture for each test, so a case starts with one band, no plots and
// index dates, whatever earlier cases did.
class PlotCalls : public testing::Test {
protected:
    Plotter plotter;
    const std::vector<float> y100 = ramp(100);
    const std::vector<float> y99 = ramp(99);
    const std::vector<std::string> strings100 = stringDates(100);
    const std::vector<std::string> strings99 = stringDates(99);
    const std::vector<TimePoint> times100 = timePoints(100);
};

// The first line fixes both the length and the kind of dates. The second brings no dates and must
// not reset that kind to index dates.
TEST_F(PlotCalls, LinesOfTheSameLengthShareABand) {
    plotter.line(y100, XDates(strings100));
    plotter.line(y100);
    EXPECT_EQ(plotCount(0), 2);
    EXPECT_EQ(firstRenderManager().sharedXData().getDateType(), SharedXData::kStringDates);
    expectInvalidArgument([&] { plotter.line(y99); },
                          "ySize: 99 does not match the number of datapoints on the plot 100. All plots must have "
                          "the same number of data points.");
    EXPECT_EQ(plotCount(0), 2);
}

// Only band 1 holds a plot when the shorter line is sent to the empty band 0, so the refusal must
// come from a length kept for the whole canvas, not for one band.
TEST_F(PlotCalls, EveryBandOfACanvasHasTheSameLength) {
    plotter.addLinkedSubplot(0.3);
    plotter.line(y100, std::nullopt, std::nullopt, 1);
    expectInvalidArgument([&] { plotter.line(y99, std::nullopt, std::nullopt, 0); },
                          "ySize: 99 does not match the number of datapoints on the plot 100. All plots must have "
                          "the same number of data points.");
    EXPECT_EQ(plotCount(0), 0);
}

// With one band the only index from zero up is 0, so index 1 tests the bound itself: an index
// equal to the number of bands is already too large.
TEST_F(PlotCalls, RefusesIndicesBeyondTheBandsAndDatesOfAnotherLength) {
    expectInvalidArgument([&] { plotter.line(y100, std::nullopt, std::nullopt, 1); },
                          "linkedSubplotIdx: 1is larger than the number of plots: 1");
    // No plot has fixed a length yet, so the dates are measured against the values of the same
    // call.
    expectInvalidArgument([&] { plotter.line(y100, XDates(strings99)); },
                          "Size of dates: 99 is different from the data size: 100");
    // The index is checked before the dates.
    expectInvalidArgument([&] { plotter.bar(y100, XDates(strings99), std::nullopt, 4); },
                          "linkedSubplotIdx: 4is larger than the number of plots: 1");
    EXPECT_EQ(plotCount(0), 0);
}

// Four empty candlestick vectors agree in length, so the check for unequal lengths cannot be what
// refuses them: emptiness needs a check of its own.
TEST_F(PlotCalls, EmptyDataIsRefusedByEveryKind) {
    const std::vector<float> empty;
    EXPECT_THROW(plotter.line(empty), std::invalid_argument);
    EXPECT_THROW(plotter.bar(empty), std::invalid_argument);
    EXPECT_THROW(plotter.candlestick(empty, empty, empty, empty), std::invalid_argument);
    EXPECT_THROW(plotter.area(empty), std::invalid_argument);
    EXPECT_EQ(plotCount(0), 0);
}

TEST_F(PlotCalls, NegativeIndicesCountFromTheBottomBand) {
    plotter.addLinkedSubplot(0.3);
    // With two bands, -1 means 2 - 1 = 1, the lower band.
    plotter.line(y100, std::nullopt, std::nullopt, -1);
    EXPECT_EQ(plotCount(1), 1);
    // Here 2 - 3 = -1 lies above the top band. This call exits with code 1 rather than throwing,
    // so it runs in a child process, and the text is searched for in what the child wrote to
    // stderr.
    EXPECT_EXIT(plotter.line(y100, std::nullopt, std::nullopt, -3), testing::ExitedWithCode(1),
                "The negative index -3is bigger than the number of subplots: 2");
}

TEST_F(PlotCalls, DatesOfTheOtherKindAreRefusedAndOfTheSameKindReplaced) {
    plotter.line(y100, XDates(strings100));
    expectInvalidArgument([&] { plotter.candlestick(y100, y100, y100, y100, times100); },
                          "Dates are already set with string labels. Cannot now set a timepoint vector as dates.");

    // Capturing starts only now, so that output of the earlier calls cannot mix into the exact
    // comparison below.
    testing::internal::CaptureStderr();
    plotter.bar(y100, XDates(strings100));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: string dates already exist on the plot. Dates will be updated.\n");
}

// The reverse order of the case above. The refused strings must leave the time points in place, or
// the last call would be refused as the other kind instead of giving the warning.
TEST(PlotCallsTimePoints, StringDatesAfterTimePointsAreRefused) {
    Plotter plotter;
    const std::vector<float> y = ramp(10);
    const std::vector<TimePoint> times = timePoints(10);
    const std::vector<std::string> strings = stringDates(10);
    plotter.line(y, XDates(times));
    expectInvalidArgument([&] { plotter.line(y, XDates(strings)); },
                          "Dates are already set with timepoint labels. Cannot now set a string vector as dates.");
    testing::internal::CaptureStderr();
    plotter.line(y, XDates(times));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: timepoint dates already exist on the plot. Dates will be updated.\n");
}

// Wraps one plotting call behind a common signature, so that one test body serves calls with
// different parameters. The name becomes the end of the test's name and must be unique and
// alphanumeric.
struct DatedPlotCall {
    const char* name;
    std::function<void(Plotter&, const std::vector<float>&, const std::vector<TimePoint>&)> plot;
};

class PlotCallsDateOrder : public testing::TestWithParam<DatedPlotCall> {};

// There are two steps back, 4 to 3 and 3 to 2. The message has to name the first, so the check
// must stop there. The dates must also be checked before they are stored, as the kind stays at
// index dates.
TEST_P(PlotCallsDateOrder, DecreasingTimePointsAreRefusedAtTheFirstStepBack) {
    Plotter plotter;
    const std::vector<float> y = ramp(6);
    std::vector<TimePoint> dates = timePoints(6);
    std::swap(dates[2], dates[4]);  // 0 1 4 3 2 5: the first step back is from date 2 to date 3
    expectInvalidArgument([&] { GetParam().plot(plotter, y, dates); },
                          "Time-point dates must not decrease: date 3 is earlier than date 2. Sort the rows oldest "
                          "first.");
    EXPECT_EQ(plotCount(0), 0);
    EXPECT_EQ(firstRenderManager().sharedXData().getDateType(), SharedXData::kIndexDates);
}

// Hours 1, 1, 2, 2 show that the rule is "not decreasing" and not "strictly increasing".
TEST_P(PlotCallsDateOrder, EqualNeighboursAreAllowed) {
    Plotter plotter;
    const std::vector<float> y = ramp(4);
    const std::vector<TimePoint> dates = {TimePoint(std::chrono::hours(1)), TimePoint(std::chrono::hours(1)),
                                          TimePoint(std::chrono::hours(2)), TimePoint(std::chrono::hours(2))};
    GetParam().plot(plotter, y, dates);
    EXPECT_EQ(plotCount(0), 1);
}

// Candlestick takes the time points directly and uses one series for all four prices; the others
// wrap the dates in XDates. The last lambda turns the name into the test suffix, such as Line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlotCallsDateOrder,
    testing::Values(
        DatedPlotCall{"Line", [](Plotter& p, const auto& y, const auto& d) { p.line(y, XDates(d)); }},
        DatedPlotCall{"Bar", [](Plotter& p, const auto& y, const auto& d) { p.bar(y, XDates(d)); }},
        DatedPlotCall{"Candlestick", [](Plotter& p, const auto& y, const auto& d) { p.candlestick(y, y, y, y, d); }},
        DatedPlotCall{"Area", [](Plotter& p, const auto& y, const auto& d) { p.area(y, XDates(d)); }}),
    [](const testing::TestParamInfo<DatedPlotCall>& info) { return std::string(info.param.name); });

// The index 5 is wrong as well, but the message expected is the one about lengths, which pins the
// order of the two checks.
TEST_F(PlotCalls, CandlestickLengthsAreCheckedFirst) {
    expectInvalidArgument([&] { plotter.candlestick(y100, y100, y99, y100, std::nullopt, 5); },
                          "Candlestick open, high, low, close vectors are not all the same size.");
    CandlestickSettings settings;
    settings.downColor = {0.1f, 0.2f, 1.2f};
    expectInvalidArgument([&] { plotter.candlestick(y100, y100, y100, y100, settings); },
                          "Color RGBA entries must be a value between 0 and 1.");
    EXPECT_EQ(plotCount(0), 0);
}

// Five entries are one more than RGBA has. The same bad colour gives an exception from bar but
// exit code 1 from line, so the second needs a death test.
TEST_F(PlotCalls, BarColourIsRefusedButALineColourEndsTheProcess) {
    BarSettings bar;
    bar.color = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    expectInvalidArgument([&] { plotter.bar(y100, bar); }, "Color must be an array of length 1-4 (RGBA)");
    LineSettings line;
    line.color = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    EXPECT_EXIT(plotter.line(y100, line), testing::ExitedWithCode(1), "CRITICAL ERROR: Color must be an array of size");
}

TEST_F(PlotCalls, ShapesThatCannotBeDrawnAreRefusedBeforeAnythingChanges) {
    CandlestickSettings style;
    style.mode = 9;
    expectInvalidArgument([&] { plotter.candlestick(y100, y100, y100, y100, style); },
                          "CandlestickSettings.mode must be a candle style from 0 to 4, got 9.");
    CandlestickSettings body;
    body.candleWidthRatio = -1.0;
    // This call brings valid string dates along with the bad ratio. The kind of dates checked at
    // the end therefore shows that settings are checked before dates are stored.
    expectInvalidArgument([&] { plotter.candlestick(y100, y100, y100, y100, strings100, body); },
                          "CandlestickSettings.candleWidthRatio must lie in (0, 1], got -1.");
    BarSettings bar;
    bar.widthRatio = 1.5;
    expectInvalidArgument([&] { plotter.bar(y100, bar); }, "BarSettings.widthRatio must lie in (0, 1], got 1.5.");
    EXPECT_EQ(plotCount(0), 0);
    EXPECT_EQ(firstRenderManager().sharedXData().getDateType(), SharedXData::kIndexDates);
}

TEST_F(PlotCalls, HeightsBeyondTheWholeAreRefusedAndTheBandsKeepTheirs) {
    plotter.addLinkedSubplot(0.3);
    // Copies the proportions at the moment of the call, so an earlier result is a snapshot that
    // later resizing cannot alter.
    const auto heights = [] {
        std::vector<double> result;
        for (const auto& band : firstRenderManager().bands()) {
            result.push_back(band->heightProportion());
        }
        return result;
    };
    const std::vector<double> before = heights();
    expectInvalidArgument([&] { plotter.resizeLinkedSubplots({0.7, 0.7}); },
                          "Linked subplot heights must not sum to more than 1, got 1.4.");
    EXPECT_EQ(heights(), before);
    // Both values are exact in binary, so they can be compared with plain equality.
    plotter.resizeLinkedSubplots({0.75, 0.25});
    EXPECT_EQ(heights(), (std::vector<double>{0.75, 0.25}));
}

// The line fixes 100 points and string dates; the area calls then break length, date length, date
// kind and band index in turn, and only the line may remain.
TEST_F(PlotCalls, AnAreaIsCheckedAgainstTheAxisAsALineIs) {
    plotter.line(y100, XDates(strings100));
    expectInvalidArgument([&] { plotter.area(y99); },
                          "ySize: 99 does not match the number of datapoints on the plot 100. All plots must have "
                          "the same number of data points.");
    expectInvalidArgument([&] { plotter.area(y100, XDates(strings99)); },
                          "Size of dates: 99 is different from the data size: 100");
    expectInvalidArgument([&] { plotter.area(y100, XDates(times100)); },
                          "Dates are already set with string labels. Cannot now set a timepoint vector as dates.");
    expectInvalidArgument([&] { plotter.area(y100, std::nullopt, std::nullopt, 1); },
                          "linkedSubplotIdx: 1is larger than the number of plots: 1");
    EXPECT_EQ(plotCount(0), 1);
}

// The change is applied to default settings, so the field it sets is the one thing that differs
// from a plain area call.
struct AreaRefusal {
    const char* name;
    std::function<void(AreaSettings&)> change;
    const char* message;
};

class AreaSettingsRefused : public testing::TestWithParam<AreaRefusal> {};

TEST_P(AreaSettingsRefused, WithAClearMessageAndNothingAdded) {
    Plotter plotter;
    const std::vector<float> y = ramp(10);
    AreaSettings settings;
    GetParam().change(settings);
    expectInvalidArgument([&] { plotter.area(y, settings); }, GetParam().message);
    EXPECT_EQ(plotCount(0), 0);
    EXPECT_EQ(firstRenderManager().sharedXData().getDateType(), SharedXData::kIndexDates);
}

// NaN has cases of its own because comparisons such as NaN < 0 and NaN > 1 are both false, so a
// check for being outside the range would let it through. -1e39 is finite as a double but beyond
// the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaSettingsRefused,
    testing::Values(
        AreaRefusal{"FillAlphaAboveOne", [](AreaSettings& s) { s.fillAlpha = 1.5; },
                    "AreaSettings.fillAlpha must lie in [0, 1], got 1.5."},
        AreaRefusal{"NegativeFillAlpha", [](AreaSettings& s) { s.fillAlpha = -0.1; },
                    "AreaSettings.fillAlpha must lie in [0, 1], got -0.1."},
        AreaRefusal{"NaNFillAlpha", [](AreaSettings& s) { s.fillAlpha = std::nan(""); },
                    "AreaSettings.fillAlpha must lie in [0, 1], got nan."},
        AreaRefusal{"InfiniteBase", [](AreaSettings& s) { s.base = HUGE_VAL; },
                    "AreaSettings.base must be a finite number within the range of a float, got inf."},
        AreaRefusal{"BaseBeyondAFloat", [](AreaSettings& s) { s.base = -1e39; },
                    "AreaSettings.base must be a finite number within the range of a float, got -1e+39."},
        AreaRefusal{"NegativeWidth", [](AreaSettings& s) { s.width = -1.0; },
                    "AreaSettings.width must be a finite number of at least 0, got -1."},
        AreaRefusal{"NaNMiterLimit", [](AreaSettings& s) { s.miterLimit = std::nan(""); },
                    "AreaSettings.miterLimit must be a finite number of at least 0, got nan."},
        AreaRefusal{"ColourOfFiveEntries", [](AreaSettings& s) { s.color = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}; },
                    "Color must be an array of length 1-4 (RGBA)"},
        AreaRefusal{"ColourBeyondOne", [](AreaSettings& s) { s.color = {0.1f, 1.5f, 0.1f}; },
                    "Color RGBA entries must be a value between 0 and 1."}),
    [](const testing::TestParamInfo<AreaRefusal>& info) { return std::string(info.param.name); });

TEST_F(PlotCalls, AnAreaIsNumberedAmongTheFedPlotsTopBandFirst) {
    plotter.line(y100);
    EXPECT_EQ(plotter.area(y100), 1);
    plotter.addLinkedSubplot(0.3);
    EXPECT_EQ(plotter.area(y100, std::nullopt, std::nullopt, 1), 2);
    // Before the lower band's plots, which move on by one.
    EXPECT_EQ(plotter.area(y100, std::nullopt, std::nullopt, 0), 2);
    EXPECT_EQ(firstRenderManager().fedPlots().size(), 4u);
}

// A bare std::nullopt after the values means "no dates".
TEST_F(PlotCalls, NulloptAfterTheValuesPlotsWithoutDates) {
    // The second argument may be dates or settings, so a bare nullopt has to select the form with
    // dates. That these calls compile is part of the test.
    plotter.line(y100, std::nullopt);
    LineSettings wide;
    wide.width = 2.0;
    plotter.line(y100, std::nullopt, wide);
    plotter.bar(y100, std::nullopt);
    plotter.area(y100, std::nullopt);
    EXPECT_EQ(plotCount(0), 4);
    EXPECT_EQ(firstRenderManager().sharedXData().getDateType(), SharedXData::kIndexDates);
}

TEST_F(PlotCalls, FirstPlotSetsUpTheView) {
    plotter.candlestick(y100, y100, y100, y100);
    const Camera& camera = firstRenderManager().band(0).view();
    // The first view is 150 points wide and ends at the newest of the 100;
    // y spans the whole numbers around the data.
    EXPECT_NEAR(camera.left, -0.51, 1e-9);
    // A point takes 0.01 units, so index 99 lies at 0.99; 150 points take 1.5 units, which puts
    // the left edge at 0.99 - 1.5 = -0.51.
    EXPECT_NEAR(camera.right, 0.99, 1e-9);
    EXPECT_DOUBLE_EQ(camera.bottom, 10.0);
    EXPECT_DOUBLE_EQ(camera.top, 16.0);
}

}  // namespace
