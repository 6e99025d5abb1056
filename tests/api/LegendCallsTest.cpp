/*
 * Checks which labels, items and settings setLegend() refuses, and that an accepted legend appears
 * with the next frame. The main fixture holds a plotter with two line plots, so a valid call on it
 * brings two labels; the parameterised tests derive from it. A call checks its arguments at once
 * and throws, or queues the legend, which _grabFrameBuffer() then builds while drawing. Tests
 * therefore grab a frame before they read shownLegend().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ExpectThrown.h"
#include "support/PlotterWidgets.h"

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct RefusalCase {
    const char* name;
    std::function<void(Plotter&)> call;
    Thrown thrown;
    std::string message;
};

const std::string kColorLength = "Color must be an array of length 1-4 (RGBA)";
const std::string kColorRange = "Color RGBA entries must be a value between 0 and 1.";
// The accented letter is two bytes in UTF-8, C3 and A9, and the refusal names the first of them.
// In the message below, the literal is split before 127 because a hex escape takes in every hex
// digit that follows it.
const std::string kCafe = "Caf\xC3\xA9";
// The lone byte shows escaped, so the message itself is valid UTF-8.
const std::string kNotAscii = "The character \\xC3in string " + kCafe +
                              " is not valid. Only basic ASCII characters (0\xE2\x80\x93" "127) are supported.";
const std::string kOneForTwo =
    "The number of labels in the legend being set must equal the number of plots. \nThere are 1 labels, but 2 plots.";

// The default colours are valid one-entry lists, so a case can spoil one argument and leave the
// rest acceptable.
LegendItem item(std::string label, std::vector<float> left = {1.0f}, std::vector<float> right = {1.0f}) {
    return {std::move(label), std::move(left), std::move(right)};
}

LegendSettings withFontColor(std::vector<float> color) {
    LegendSettings settings;
    settings.fontColor = std::move(color);
    return settings;
}

LegendSettings withBackground(std::vector<float> color) {
    LegendSettings settings;
    settings.backgroundColor = std::move(color);
    return settings;
}

// The cast lets a case pass a number that names no font, such as 2 or 7. The default size is
// valid, so the font is then the only fault.
LegendSettings withFont(int font, int size = 15) {
    LegendSettings settings;
    settings.font = static_cast<Font>(font);
    settings.fontSize = size;
    return settings;
}

using Labels = std::vector<std::string>;
using Items = std::vector<LegendItem>;

// A canvas with two line plots in its one band.
class LegendCalls : public testing::Test {
protected:
    // Two plots of the same values are enough, since these tests depend on the number of plots and
    // not on their shape.
    LegendCalls() {
        plotter.line(values);
        plotter.line(values);
    }

    // at() throws on a band that does not exist, so a wrong index fails the test instead of
    // reading past the end.
    LinkedSubplot& band(int index = 0) { return *firstRenderManager().bands().at(index); }

    const std::vector<float> values = std::vector<float>(10, 1.0f);
    Plotter plotter;
};

class LegendRefusal : public LegendCalls, public testing::WithParamInterface<RefusalCase> {};

TEST_P(LegendRefusal, ThrowsItsMessageAndQueuesNoLegend) {
    const RefusalCase& c = GetParam();
    expectThrown([&] { c.call(plotter); }, c.thrown, c.message);
    // Checked before the grab, as drawing a frame would run the queue and hide a call left in it.
    // The frame is then drawn to show that no legend comes of it.
    EXPECT_FALSE(firstSubplot().canvas->frames().hasQueuedCalls());
    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(band().shownLegend(), nullptr);
}

// The cases with "Before" in their names carry two faults, and the message expected tells which
// check comes first. The order is characters, number of labels, item colours (left before right),
// colours of the settings, then the font. Reordering these checks changes which error a caller
// sees.
INSTANTIATE_TEST_SUITE_P(
    Calls, LegendRefusal,
    testing::Values(
        RefusalCase{"LabelCount", [](Plotter& p) { p.setLegend(Labels{"one"}); }, Thrown::invalidArgument, kOneForTwo},
        RefusalCase{"ItemCount", [](Plotter& p) { p.setLegend(Items{item("one")}); }, Thrown::invalidArgument,
                    kOneForTwo},
        RefusalCase{"NotAscii", [](Plotter& p) { p.setLegend(Labels{"plain", kCafe}); }, Thrown::runtimeError,
                    kNotAscii},
        RefusalCase{"NotAsciiItem", [](Plotter& p) { p.setLegend(Items{item(kCafe), item("plain")}); },
                    Thrown::runtimeError, kNotAscii},
        RefusalCase{"NotAsciiBeforeCount", [](Plotter& p) { p.setLegend(Labels{kCafe}); }, Thrown::runtimeError,
                    kNotAscii},
        RefusalCase{"LeftColourLength", [](Plotter& p) { p.setLegend(Items{item("a"), item("b", {}, {1.0f})}); },
                    Thrown::invalidArgument, kColorLength},
        RefusalCase{"RightColourRange", [](Plotter& p) { p.setLegend(Items{item("a", {1.0f}, {1.5f}), item("b")}); },
                    Thrown::invalidArgument, kColorRange},
        RefusalCase{"LeftColourBeforeRight",
                    [](Plotter& p) { p.setLegend(Items{item("a", {2.0f}, {1, 1, 1, 1, 1}), item("b")}); },
                    Thrown::invalidArgument, kColorRange},
        RefusalCase{"CountBeforeItemColours", [](Plotter& p) { p.setLegend(Items{item("a", {}, {})}); },
                    Thrown::invalidArgument, kOneForTwo},
        RefusalCase{"FontColour", [](Plotter& p) { p.setLegend(Labels{"a", "b"}, withFontColor({0.5f, 2.0f})); },
                    Thrown::invalidArgument, kColorRange},
        RefusalCase{"BackgroundColour", [](Plotter& p) { p.setLegend(Labels{"a", "b"}, withBackground({})); },
                    Thrown::invalidArgument, kColorLength},
        RefusalCase{"ItemColoursBeforeSettings",
                    [](Plotter& p) { p.setLegend(Items{item("a", {-1.0f}), item("b")}, withBackground({})); },
                    Thrown::invalidArgument, kColorRange},
        RefusalCase{"Font", [](Plotter& p) { p.setLegend(Labels{"a", "b"}, withFont(2)); }, Thrown::invalidArgument,
                    "Invalid font."},
        RefusalCase{"FontSize", [](Plotter& p) { p.setLegend(Labels{"a", "b"}, withFont(1, 0)); },
                    Thrown::invalidArgument, "LegendSettings.fontSize must be greater than 0."},
        RefusalCase{"FontSizeAboveTheCap", [](Plotter& p) { p.setLegend(Labels{"a", "b"}, withFont(1, 65535)); },
                    Thrown::invalidArgument, "LegendSettings.fontSize must be at most 500."},
        RefusalCase{"ColoursBeforeFont",
                    [](Plotter& p) {
                        // Font 7 and the background value 3 are both invalid; the colour must be
                        // the one reported.
                        LegendSettings settings = withFont(7);
                        settings.backgroundColor = {3.0f};
                        p.setLegend(Labels{"a", "b"}, settings);
                    },
                    Thrown::invalidArgument, kColorRange}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A scatter plot is a plot like any other: it takes a label of its own.
struct CountCase {
    const char* name;
    Labels labels;
    std::string refusal;  // empty: accepted
};

// Builds on the fixture's two lines; the test adds the scatter plot as the third.
class LegendCountWithMarkers : public LegendCalls, public testing::WithParamInterface<CountCase> {};

TEST_P(LegendCountWithMarkers, CountsEveryPlot) {
    const std::vector<int> x{2, 5};
    const std::vector<float> y{1.0f, 1.0f};
    ScatterSettings markers;
    // Blue, so that the legend entry's colour can be traced to these settings and not to a
    // default.
    markers.color = {0.0f, 0.0f, 1.0f, 1.0f};
    plotter.scatter(x, y, markers);
    const CountCase& c = GetParam();
    // A refused case ends here, as there is no legend to look at. The expected text joins the
    // shared first sentence to the case's own counts.
    if (!c.refusal.empty()) {
        expectThrown([&] { plotter.setLegend(c.labels); }, Thrown::invalidArgument,
                     "The number of labels in the legend being set must equal the number of plots. \n" + c.refusal);
        return;
    }
    plotter.setLegend(c.labels);
    plotter._grabFrameBuffer(0, 0);
    // Stops the test on a null legend, which the lines below dereference.
    ASSERT_NE(band().shownLegend(), nullptr);
    ASSERT_EQ(band().shownLegend()->getItems().size(), 3u);
    // Entries follow the order in which the plots were added, so the scatter plot's is the last.
    EXPECT_EQ(band().shownLegend()->getItems().back().label, "markers");
    EXPECT_EQ(band().shownLegend()->getItems().back().leftColor, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Legend, LegendCountWithMarkers,
    testing::Values(CountCase{"OneLabelForEachPlot", {"one", "two", "markers"}, ""},
                    CountCase{"MarkersLeftOut", {"one", "two"}, "There are 2 labels, but 3 plots."},
                    CountCase{"OneTooMany", {"one", "two", "markers", "more"}, "There are 4 labels, but 3 plots."}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// Uses a plotter of its own, because the fixture's two lines would add to the count. Four price
// series make one candlestick plot, so with the scatter plot two labels are right.
TEST(LegendCount, CandlesAndSignalsTakeTwoLabels) {
    Plotter plotter;
    const std::vector<float> open{1, 2, 3}, high{2, 3, 4}, low{0, 1, 2}, close{2, 1, 3};
    plotter.candlestick(open, high, low, close);
    const std::vector<int> x{1};
    const std::vector<float> y{3.5f};
    plotter.scatter(x, y);
    plotter.setLegend({"Price", "Signals"});
    plotter._grabFrameBuffer(0, 0);
    LinkedSubplot& band = *firstRenderManager().bands().front();
    ASSERT_NE(band.shownLegend(), nullptr);
    EXPECT_EQ(band.shownLegend()->getItems().size(), 2u);
}

// A canvas whose GL set-up failed has no bands to resolve the index against;
// the call is refused like every plot call instead of ending the process.
TEST_F(LegendCalls, ACanvasWithoutOpenGlIsRefused) {
    // The context is made current first, since GL objects can be deleted only in a current
    // context. The labels are valid, so the lack of a canvas is the only reason to refuse.
    firstSubplot().canvas->makeCurrent();
    firstSubplot().canvas->releaseScene();
    expectThrown([&] { plotter.setLegend(Labels{"a", "b"}); }, Thrown::runtimeError,
                 "The active subplot has no OpenGL canvas to draw into.");
    EXPECT_FALSE(firstSubplot().canvas->frames().hasQueuedCalls());
}

TEST_F(LegendCalls, ALegendIsBuiltAtTheNextFrame) {
    plotter.setLegend(Labels{"first", "second"});
    // The call has succeeded but no frame has been drawn since, so nothing is shown yet.
    EXPECT_EQ(band().shownLegend(), nullptr);
    plotter._grabFrameBuffer(0, 0);
    ASSERT_NE(band().shownLegend(), nullptr);
    EXPECT_EQ(band().shownLegend()->getItems().size(), 2u);
}

// Largely a test that the calls compile: plain strings in braces must select the overload for
// labels, and groups of a label and two colours the one for items. The second call also replaces
// the legend of the first.
TEST_F(LegendCalls, BracedListsNeedNoSpelledOutVector) {
    plotter.setLegend({"first", "second"});
    plotter._grabFrameBuffer(0, 0);
    ASSERT_NE(band().shownLegend(), nullptr);
    EXPECT_EQ(band().shownLegend()->getItems().back().label, "second");

    plotter.setLegend({{"red", {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}}, {"white", {1.0f}, {1.0f}}});
    plotter._grabFrameBuffer(0, 0);
    ASSERT_NE(band().shownLegend(), nullptr);
    EXPECT_EQ(band().shownLegend()->getItems().front().label, "red");
    EXPECT_EQ(band().shownLegend()->getItems().front().leftColor, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(LegendCalls, ANegativeIndexCountsFromTheBottomBand) {
    plotter.addLinkedSubplot(0.3);
    plotter.line(values, std::nullopt, 1);
    // With two bands, -1 is band 1. One item suits its single plot, whereas the top band with two
    // plots would refuse it, so a wrongly resolved index would throw.
    plotter.setLegend(Items{item("bottom")}, std::nullopt, -1);
    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(band(0).shownLegend(), nullptr);
    ASSERT_NE(band(1).shownLegend(), nullptr);
    EXPECT_EQ(band(1).shownLegend()->getItems().front().label, "bottom");
}

}  // namespace
