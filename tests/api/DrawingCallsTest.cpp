/*
 * Draws price lines, trend lines and notes on a real chart and judges them mostly by the colour of
 * rendered pixels. The fixture sets up 100 points on string dates and a known view, so an index
 * and a price convert to a place in the frame. The drawing tests change the drawings, grab a new
 * frame and then probe it; a probe without a new grab would say nothing about the change. A
 * parameterised fixture on the same chart covers calls that must throw, and compares the saved
 * drawings before and after the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/BandFrame.h"

namespace {

// Each colour exists in two forms that must stay equal: the vec4 is compared with pixels, the list
// goes into the settings.
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const std::vector<float> kRedList{1.0f, 0.0f, 0.0f, 1.0f};
const std::vector<float> kBlueList{0.0f, 0.0f, 1.0f, 1.0f};

// A nullopt colour leaves the setting unset, so a case can spoil the width alone.
PriceLineSettings priceLine(std::optional<std::vector<float>> color, float width = 0.25f, std::string label = "") {
    PriceLineSettings settings;
    settings.color = std::move(color);
    settings.width = width;
    settings.label = std::move(label);
    return settings;
}

// Counting from 1000 keeps the names at four digits and ties them to indices: index 20 is "d1020",
// index 80 is "d1080".
std::vector<std::string> dayDates(int count) {
    std::vector<std::string> dates;
    for (int i = 0; i < count; ++i) {
        dates.push_back("d" + std::to_string(1000 + i));
    }
    return dates;
}

// 100 flat points on string dates; y from 0 to 10 over indices 0 to 100.
class DrawingCalls : public testing::Test {
protected:
    // The plot is light grey so that it cannot pass for the red or blue drawings. It has to be
    // added before showIndices(), which takes its delta from the plots.
    void SetUp() override {
        frame.plotter.line(flat, dates, LineSettings{{0.9f, 0.9f, 0.9f, 1.0f}, 0.5, 3.0, true});
        showIndices(0.0, 100.0);
    }

    // Turns indices into the view's x range by the current delta. The delta is read at each call,
    // so after an append the call must be repeated to show the same candles.
    void showIndices(double first, double last) {
        const double delta = frame.band().plots().getDelta();
        frame.setView({first * delta, last * delta, 0.0, 10.0});
    }
    double xOf(double index) { return index * frame.band().plots().getDelta(); }

    // Declared before frame, so both exist when the plotter is built and outlive it, as members
    // are destroyed in reverse order.
    const std::vector<float> flat = std::vector<float>(100, 1.0f);
    const std::vector<std::string> dates = dayDates(100);
    BandFrame frame;
};

// The price 7 lies well away from the flat plot at 1. Three probes across the view show that the
// line runs over its width and not just near one point.
TEST_F(DrawingCalls, APriceLineLiesAtItsPriceWithItsLabelOnTheYAxis) {
    const int id = frame.plotter.addPriceLine(7.0, priceLine(kRedList, 1.0f, "STOP"));
    EXPECT_GT(id, 0);
    frame.grab();
    for (double index : {5.0, 50.0, 95.0}) {
        EXPECT_TRUE(colorNear(frame, xOf(index), 7.0, kRed)) << "at index " << index;
    }
    // One price unit lower must not be red; otherwise a frame filled with red would pass too.
    EXPECT_FALSE(colorNear(frame, xOf(50.0), 6.0, kRed, 2));
    // The label's box fills the y-axis strip at the line's row.
    const int row = frame.pixelOf(0.0, 7.0)[1];
    const int stripStart = static_cast<int>(frame.plotWidth());
    int red = 0;
    for (int column = stripStart; column < frame.frame.width; ++column) {
        // testing::Value() yields a bool instead of recording a failure, so columns covered by the
        // label's text may miss the colour.
        red += testing::Value(pixelAt(frame.frame, column, row), IsColor(kRed)) ? 1 : 0;
    }
    // A third is enough because the text covers part of the box: a strip of 90 columns needs at
    // least 31 red ones.
    EXPECT_GT(red, (frame.frame.width - stripStart) / 3);
}

// The line runs from index 20 at price 2 to index 80 at price 8, so its price is the index divided
// by 10: 3 at index 30 and 5 at index 50.
TEST_F(DrawingCalls, ATrendLineStaysOnItsDatesAfterAReloadAndAfterAppends) {
    frame.plotter.addTrendLine({std::string("d1020"), 2.0}, {std::string("d1080"), 8.0},
                               DrawLineSettings{1.0f, kRedList});
    // Grabs afresh and calls xOf() each time, so it stays right after the delta changes. Index 90
    // at price 9 is where the line would pass if it ran on beyond its end date.
    const auto onItsDates = [&] {
        frame.grab();
        return colorNear(frame, xOf(50.0), 5.0, kRed) && colorNear(frame, xOf(30.0), 3.0, kRed) &&
               !colorNear(frame, xOf(90.0), 9.0, kRed, 3);
    };
    EXPECT_TRUE(onItsDates());

    const std::string saved = frame.plotter.saveDrawings();
    // Clearing first, and seeing the line gone, means that the next success can come only from
    // loadDrawings().
    frame.plotter.clearDrawings();
    frame.grab();
    EXPECT_FALSE(colorNear(frame, xOf(50.0), 5.0, kRed, 2));
    frame.plotter.loadDrawings(saved);
    EXPECT_TRUE(onItsDates()) << saved;

    // 200 more points with the dates d1100 to d1299 bring the axis to 300 without renaming the
    // candles the line is tied to.
    LivePlotValues appended;
    appended.y.assign(200, 1.0f);
    std::vector<std::string> later;
    for (int i = 100; i < 300; ++i) {
        later.push_back("d" + std::to_string(1000 + i));
    }
    frame.plotter.appendPoints(LivePoints{{appended}, later, {}});
    frame.grab();
    ASSERT_EQ(frame.band().plots().getNumDatapoints(), 300);
    // The x of an index depends on the delta, so the view is set again to cover indices 0 to 100
    // of the longer axis.
    showIndices(0.0, 100.0);
    EXPECT_TRUE(onItsDates());
    // Loaded on the longer axis, the saved text still names the same candles.
    frame.plotter.loadDrawings(saved);
    EXPECT_TRUE(onItsDates());
}

TEST_F(DrawingCalls, ANoteShowsItsMarkerAtItsPoint) {
    frame.plotter.addNote({std::string("d1040"), 4.0}, "Earnings", NoteSettings{kBlueList, 10});
    frame.grab();
    EXPECT_TRUE(colorNear(frame, xOf(40.0), 4.0, kBlue));
    EXPECT_FALSE(colorNear(frame, xOf(20.0), 4.0, kBlue, 3));
}

// The two lines differ in colour and price, so the frame shows which one went: removal by id must
// leave the other in place.
TEST_F(DrawingCalls, RemovedDrawingsAreGone) {
    const int kept = frame.plotter.addPriceLine(3.0, priceLine(kBlueList));
    const int removed = frame.plotter.addPriceLine(7.0, priceLine(kRedList));
    frame.plotter.removeDrawing(removed);
    frame.grab();
    EXPECT_FALSE(colorNear(frame, xOf(50.0), 7.0, kRed, 2));
    EXPECT_TRUE(colorNear(frame, xOf(50.0), 3.0, kBlue));
    EXPECT_NE(kept, removed);
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. The message need only be a part of the exception's text.
struct RefusedCall {
    const char* name;
    std::function<void(Plotter&)> call;
    std::string message;
};

class RefusedDrawingCall : public DrawingCalls, public testing::WithParamInterface<RefusedCall> {};

TEST_P(RefusedDrawingCall, ThrowsAndChangesNothing) {
    // Gives the saved text a drawing to hold, so a refused call that dropped or altered it would
    // show in the comparison.
    frame.plotter.addPriceLine(5.0);
    const std::string before = frame.plotter.saveDrawings();
    try {
        GetParam().call(frame.plotter);
        // Reached only if the call returns. An exception of another type passes the handler and
        // fails the test through the framework.
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().message));
    }
    EXPECT_EQ(frame.plotter.saveDrawings(), before);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The chart has one band, numbered 0, which is why 3, -2 and the JSON's band 1 are refused. Its
// dates are strings, so a time point cannot be matched, and "x" is none of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDrawingCall,
    testing::Values(
        RefusedCall{"BandBeyond", [](Plotter& p) { p.addPriceLine(1.0, {}, 3); }, "linkedSubplotIdx 3 names no band"},
        RefusedCall{"NegativeBandBeyond", [](Plotter& p) { p.addPriceLine(1.0, {}, -2); },
                    "linkedSubplotIdx -2 names no band"},
        RefusedCall{"NaNPrice", [](Plotter& p) { p.addPriceLine(kNaN); }, "must be a finite number"},
        RefusedCall{"BadWidth", [](Plotter& p) { p.addPriceLine(1.0, priceLine(std::nullopt, -1.0f)); },
                    "PriceLineSettings.width"},
        RefusedCall{"BadColour", [](Plotter& p) { p.addPriceLine(1.0, priceLine(std::vector<float>{2.0f})); },
                    "between 0 and 1"},
        RefusedCall{"DateNotOnTheAxis",
                    [](Plotter& p) { p.addTrendLine({std::string("d1020"), 1.0}, {std::string("x"), 2.0}); },
                    "The trend line end date \"x\" is not among the x-axis dates."},
        RefusedCall{"TimePointOnAStringAxis", [](Plotter& p) { p.addNote({TimePoint{}, 1.0}, "n"); },
                    "A time point note needs time point dates on the x axis."},
        RefusedCall{"NaNNotePrice", [](Plotter& p) { p.addNote({10, kNaN}, "n"); }, 
                    "The price of the note must be a finite number."},
        RefusedCall{"EmptyNote", [](Plotter& p) { p.addNote({10, 1.0}, ""); }, "A note needs a text."},
        RefusedCall{"UnknownId", [](Plotter& p) { p.removeDrawing(99); }, "no drawing with id 99"},
        RefusedCall{"MalformedJson", [](Plotter& p) { p.loadDrawings("{"); }, "not valid JSON"},
        RefusedCall{"JsonBandBeyond",
                    [](Plotter& p) {
                        // This text is well-formed JSON, unlike the case before it, so it is
                        // refused for its content.
                        p.loadDrawings(R"({"version": 1, "drawings": [{"type": "price_line", "price": 1,
                                          "band": 1, "color": [0, 0, 0, 1]}]})");
                    },
                    "drawings[0].band 1 lies outside 0 to 0"}),
    [](const testing::TestParamInfo<RefusedCall>& info) { return std::string(info.param.name); });

}  // namespace
